/*
 * Turns the first valid contact of a swing into a single hit. OnFirstFrame finds the controller;
 * OnTriggerEnter then asks it for the current weapon and picks a branch by the touched object's
 * tag. A branch that accepts the contact runs on to the shared end, which switches the trigger off
 * and sets swingDone, while a refused contact returns early and changes neither.
 */
#include "combat/WeaponTrigger.h"

#include "combat/HitLinksFind.h"
#include "combat/HitTarget.h"
#include "combat/Weapon.h"
#include "combat/WeaponController.h"
#include "core/Alarm.h"
#include "core/Player.h"
#include "core/PlayerController.h"
#include "engine/core/ClassRegistry.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "records/HitLinks.h"

namespace combat {

ENGINE_COMPONENT(WeaponTrigger, "WeaponTrigger") {
    c.Field("weaponController", &WeaponTrigger::weaponController);
    c.Field("IsBot", &WeaponTrigger::IsBot);
}

void WeaponTrigger::OnFirstFrame() {
    // A reference that is already set wins over the search; while it is null, contacts are
    // ignored.
    if (!weaponController) weaponController.Reset(GetComponentInParent<WeaponController>());
}

void WeaponTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!weaponController) return;
    // A volume switched off by an earlier hit of this swing hears nothing more.
    if (weaponController->meleeTrigger && !weaponController->meleeTrigger->Enabled()) return;
    Weapon* weapon = weaponController->Current();
    if (weapon == nullptr) return;
    engine::SceneObject& touched = other.GetSceneObject();
    const int d = weapon->damage;
    if (IsBot) {
        // The tag alone spends the swing, here and in the tagged branches below: an object with
        // the tag but without the component takes no damage, yet the code still runs on to
        // swingDone.
        if (!touched.CompareTag("Player")) return;
        weaponController->SwitchMeleeTrigger(false);
        if (auto* player = touched.GetComponent<core::PlayerController>()) player->GetHit(DamageRoll(d));
    } else if (touched.CompareTag("Animal")) {
        weaponController->SwitchMeleeTrigger(false);
        if (records::AnimalTarget* animal = FindAnimal(touched)) animal->GetHit(DamageRoll(d));
    } else if (touched.CompareTag("bot")) {
        if (core::Alarm* alarm = core::Alarm::Instance()) ++alarm->agression;
        engine::Log::InfoAt(this, "AGAIN : {0}", touched.name);
        weaponController->SwitchMeleeTrigger(false);
        if (auto* body = touched.GetComponent<core::Player>()) {
            const int roll = DamageRoll(d);
            ShowTargetBar(body->health, body->maxhealth);
            body->timer = 5.0f;
            body->hit = true;
            body->health -= roll;
        }
    } else if (touched.CompareTag("Tree") && weapon->weaponType == WeaponType::Melee) {
        if (records::StrikeTarget* strike = FindStrike(touched)) {
            // A water source yields to bare hands only; a tree loses one a strike, whatever the weapon.
            if (!strike->IsWaterSource()) strike->ChangeHealth(-1);
            else if (weapon->itemType == records::ItemType::Fists) strike->ChangeHealth(d);
        }
    } else if (weapon->weaponType != WeaponType::Melee ||
               !HitTarget::Report(touched, DamageRoll(d), weapon->Name())) {
        // Weapons that are not melee also end here on a tree, because the branch above wants both
        // the tag and a melee weapon.
        return;  // not something a swing hits: the volume stays on
    }
    weaponController->SwitchMeleeTrigger(false);
    weapon->swingDone = true;
}

}  // namespace combat
