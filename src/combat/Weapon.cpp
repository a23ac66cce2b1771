/*
 * Runs the weapon in the hands of the player or a bot. Fire starts the FireAction routine, where
 * each kind of weapon has its step, and FireType plays the attack and opens the melee volume,
 * throws the grenade or sends the gun's ray to Dispatch. They share canFire: a step closes it, and
 * its wait, a release or a reload opens it again. OnFrame runs the timers in between, such as the
 * swing, the bow's pull and the wait for a fish; bowIsPulled serves both the bow and the rod. An
 * emptied gun or bow calls Recharge.
 */
#include "combat/Weapon.h"

#include "combat/Arrow.h"
#include "combat/HitDispatch.h"
#include "combat/WeaponController.h"
#include "core/GameController.h"
#include "core/ItemActions.h"
#include "core/PlayerController.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "lifetime/Pool.h"
#include "records/Inventory.h"
#include "records/ItemsDictionary.h"
#include "records/ItemsSetup.h"
#include "records/JournalLine.h"
#include "services/GameServices.h"
#include "survival/PlayerData.h"

#include <glm/gtc/quaternion.hpp>

namespace combat {

ENGINE_COMPONENT(Weapon, "Weapon") {
    c.Field("itemType", &Weapon::itemType);
    c.Field("weaponType", &Weapon::weaponType);
    c.Field("animationType", &Weapon::animationType);
    c.Field("isBot", &Weapon::isBot);
    c.Field("damage", &Weapon::damage);
    c.Field("attackDistance", &Weapon::attackDistance);
    c.Field("weight", &Weapon::weight);
    c.Field("bulletsInMag", &Weapon::bulletsInMag);
    c.Field("bulletsMagSize", &Weapon::bulletsMagSize, engine::Within(0, 100000));
    c.Field("bulletsMag", &Weapon::bulletsMag);
    c.Field("shootDelay", &Weapon::shootDelay);
    c.Field("rechargeDelay", &Weapon::rechargeDelay);
    c.Field("swingTime", &Weapon::swingTime);
    c.Field("arrowPlace", &Weapon::arrowPlace);
    c.Field("arrowTemplate", &Weapon::arrowTemplate);
    c.Field("bowPullTime", &Weapon::bowPullTime);
    c.Field("tipCollider", &Weapon::tipCollider);
    c.Field("fishTime", &Weapon::fishTime);
    c.Field("fishingChance", &Weapon::fishingChance);
    c.Field("playerRbody", &Weapon::playerRbody);
    c.Field("fishTemplate", &Weapon::fishTemplate);
    c.Field("fishPlace", &Weapon::fishPlace);
    c.Field("bulletTemplate", &Weapon::bulletTemplate);
    c.Field("weaponGranade_force", &Weapon::weaponGranade_force);
    c.Field("weaponGranade_forceH", &Weapon::weaponGranade_forceH);
    c.Field("weaponGranade_rotation", &Weapon::weaponGranade_rotation);
    c.Field("OFFSET", &Weapon::OFFSET);
    c.Field("isMiniGun", &Weapon::isMiniGun);
    c.Field("MiniGun_gun", &Weapon::MiniGun_gun);
    c.Field("MiniGun_speed", &Weapon::MiniGun_speed);
    c.Field("fireBall", &Weapon::fireBall);
    c.Field("fireP", &Weapon::fireP);
    c.Field("weaponObject", &Weapon::weaponObject);
    c.Field("animator", &Weapon::animator);
    c.Field("hasSound", &Weapon::hasSound);
    c.Field("soundFire", &Weapon::soundFire);
    c.Field("soundRecharge", &Weapon::soundRecharge);
    c.Field("soundEmpty", &Weapon::soundEmpty);
    c.Method("Fire", &Weapon::Fire);
    c.Method("ReleaseBow", &Weapon::ReleaseBow);
    c.Method("Recharge", &Weapon::Recharge);
    c.Method("WeaponRechargeNow", &Weapon::WeaponRechargeNow);
}

// Null when there is no setup service; Carried turns that into a count of 0.
const records::ItemStats* CatalogueRecord(records::ItemType type) {
    records::ItemsSetup* setup = services::Get<records::ItemsSetup>();
    return setup != nullptr ? setup->itemsDictionary().Find(type) : nullptr;
}

namespace {

// The reload outlives the weapon's selection: it runs on the game controller
// and gives up only when the weapon itself is gone.
engine::Routine WeaponRecharge(engine::Ref<Weapon> self, std::function<void()> sound) {
    // Closed for the whole reload, so Fire starts no shot until the magazine is full.
    self->canFire = false;
    sound();
    engine::Transform& t = self->GetTransform();
    const glm::vec3 rest = t.localPosition;
    const float delay = self->rechargeDelay;
    // With a rechargeDelay of 2 the step is 0.05 down. Each pass makes five steps 0.1 seconds
    // apart, so the weapon sinks 0.25 and comes back up in about one second altogether.
    const glm::vec3 step(0.0f, -0.05f * 0.5f * delay, 0.0f);
    for (int pass = 0; pass < 2; ++pass) {
        const glm::vec3 move = pass == 0 ? step : -step;
        for (float i = 0.0f; i < delay * 0.5f; i += delay / 10.0f) {
            self->GetTransform().localPosition += move;
            co_await engine::WaitSeconds(delay / 20.0f);
            // The weapon may be destroyed during the wait, so the reference is tested after each
            // one, before it is used again.
            if (!self) co_return;
        }
    }
    // Set to the saved position rather than left to the steps, whose sums can be off by rounding.
    self->GetTransform().localPosition = rest;
    self->canFire = true;
    self->bulletsInMag = self->bulletsMagSize;
}

// A copy of the template held at the place: it moves with it. Arrows come from the pool.
engine::SceneObject* HangAt(const engine::Template& what, engine::Transform& place, bool pooled = false) {
    engine::SceneObject* o = pooled ? lifetime::Spawn(what, place.Position(), place.Rotation(), &place)
                                    : engine::Engine::Get().Instantiate(what, place.Position(), place.Rotation(), &place);
    // Cleared after parenting, so the copy sits exactly on the place with no offset of its own.
    o->GetTransform().localPosition = glm::vec3(0.0f);
    o->GetTransform().localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    return o;
}

}  // namespace

void Weapon::OnCreate() {
    sound.Reset(GetComponent<engine::AudioSource>());
    wp.Reset(GetComponentInParent<WeaponController>());
    // A bot's weapon needs only the sound and the controller found above; what follows serves the
    // player.
    if (isBot) return;
    if (wp) playerController.Reset(wp->GetComponent<core::PlayerController>());
    if (weaponType == WeaponType::Bow && !arrowTemplate) {
        arrowTemplate = engine::Template::Load("templates/combat/Arrow");
    }
    // OnFrame reads this body's speed to tell whether the angler moves. One that is already set is
    // kept.
    if (weaponType == WeaponType::FishingRod && !playerRbody && playerController) {
        playerRbody.Reset(playerController->GetComponent<engine::Rigidbody>());
    }
}

void Weapon::PlaySound(const engine::AudioClip& clip) {
    if (!hasSound || !sound) return;
    sound->clip = clip;
    sound->Play();
}

// Callers pass the weapon's own pose for drawing the bow or casting, and that pose plus one for
// loosing or reeling in. The marker goes only to the log.
void Weapon::AttackAnimation(int pose, const char* marker) {
    if (!animator) return;
    animator->SetTrigger("Attack");
    animator->SetFloat("Pose", static_cast<float>(pose));
    engine::Log::DebugAt(this, "{0}", marker);
}

// Counts the item that the catalogue names as this weapon's ammunition, not the weapon itself; 0
// when the record or the store is absent.
int Weapon::Carried() const {
    const records::ItemStats* record = CatalogueRecord(itemType);
    const records::Inventory* store = services::Get<records::PlayerStore>();
    return record != nullptr && store != nullptr ? store->GetItemsCount(record->bullettype) : 0;
}

void Weapon::ShowHeld() {
    if (isBot || weaponType != WeaponType::Grenade) return;
    // For grenades bulletsMag only mirrors the backpack, so it is read afresh before deciding
    // whether the hand is empty.
    bulletsMag = Carried();
    if (isActive && weaponObject) weaponObject->SetActive(bulletsMag > 0);
}

void Weapon::SetActive(bool on) {
    isActive = on;
    if (!on) TakeFishOffTheLine();
    // The model first: a state machine that has never been shown starts on showing.
    if (weaponObject) weaponObject->SetActive(on);
    // Has to follow the showing above, because it hides the model again when no grenade is left.
    ShowHeld();
    if (on && animator) {
        animator->SetTrigger("ChangeWeapon");
        animator->SetFloat("Pose", static_cast<float>(animationType));
        engine::Log::DebugAt(this, "Chg wp: {0}", AnimationTypeName(animationType));
    }
}

void Weapon::Fire() {
    if (!isActive) return;
    // The player's gun with nothing left to shoot clicks, now and then while the button is held.
    if (!isBot && weaponType == WeaponType::Gun && bulletsInMag == 0 && !Reloading() && emptyClickTimer <= 0.0f) {
        // OnFrame runs this down while the weapon is active, so a held button clicks at most twice
        // a second.
        emptyClickTimer = 0.5f;
        PlaySound(soundEmpty);
    }
    if (canFire) StartRoutine(FireAction());
}

void Weapon::ReleaseBow() {
    // Does not ask canFire, which has been closed since the arrow was nocked or the line cast; the
    // finished pull is the condition instead. The rod comes this way too when its wait ends.
    if (bowIsPulled) StartRoutine(FireAction());
}

engine::Routine Weapon::FireAction() {
    // 1. A gun shot.
    if (bulletsInMag >= 1 && weaponType == WeaponType::Gun) {
        // Closed before the first wait, so a second call of Fire meanwhile starts no other shot.
        canFire = false;
        if (fireBall && fireP) {
            // Starts the flash's time; OnFrame hides fireP again when it has run out.
            _ft_s = _ft_max;
            engine::Transform& flash = fireP->GetTransform();
            const float turn = static_cast<float>(engine::Random::Range(0, 180));
            // The turn about its own z axis is added to the last one, so the flash changes its
            // angle from shot to shot.
            flash.localRotation = flash.localRotation * glm::angleAxis(glm::radians(turn), glm::vec3(0, 0, 1));
            fireP->SetActive(true);
        }
        PlaySound(soundFire);
        FireType();
        --bulletsInMag;
        co_await engine::WaitSeconds(shootDelay);
        // After the last round canFire stays closed and the reload opens it. If Recharge finds no
        // magazine to take, the gun stays shut until WeaponRechargeNow loads it.
        if (bulletsInMag != 0) canFire = true;
        else Recharge();
    }
    // 2. A bot's attack, or the player's melee swing while energy lasts.
    if (isBot) {
        canFire = false;
        PlaySound(soundFire);
        FireType();
        co_await engine::WaitSeconds(shootDelay);
        canFire = true;
    } else if (weaponType == WeaponType::Melee) {
        survival::PlayerData* vitals = services::Get<survival::PlayerData>();
        // The energy must be more than the weight, not equal to it: with a weight of 5, an energy
        // of 5 gives no swing and 6 leaves 1.
        if (vitals != nullptr && vitals->energyCurrent > static_cast<float>(weight)) {
            canFire = false;
            PlaySound(soundFire);
            FireType();
            vitals->ChangeEnergy(-static_cast<float>(weight));
            co_await engine::WaitSeconds(shootDelay);
            canFire = true;
        }
    }
    // 3. The bow: loose a drawn arrow, or nock one.
    if (weaponType == WeaponType::Bow && bulletsInMag >= 1) {
        if (bowIsPulled) {
            if (Arrow* a = arrowObject ? arrowObject->GetComponentInChildren<Arrow>() : nullptr) a->Shoot();
            // The arrow has been shot, so the bow lets go of it before the next one is nocked.
            arrowObject.Reset();
            bowIsPulled = false;
            PlaySound(soundFire);
            AttackAnimation(static_cast<int>(animationType) + 1, "1");
            --bulletsInMag;
            co_await engine::WaitSeconds(shootDelay);
            if (bulletsInMag != 0) canFire = true;
            else Recharge();
        } else if (arrowTemplate && arrowPlace) {
            arrowObject.Reset(HangAt(arrowTemplate, *arrowPlace, true));
            // No wait follows to open this again. The pull timer sets bowIsPulled, and only
            // loosing the arrow through ReleaseBow leads on to the next shot.
            canFire = false;
            PlaySound(soundFire);
            AttackAnimation(static_cast<int>(animationType), "2");
            bowPullTimer = bowPullTime;
        }
    }
    // 4. The player's grenade: one from the backpack leaves the hand.
    if (!isBot && weaponType == WeaponType::Grenade && Carried() > 0) {
        canFire = false;
        Throw();
        co_await engine::WaitSeconds(shootDelay);
        canFire = true;
    }
    // 5. The fishing rod: reel in a line that is out, or cast one.
    if (weaponType == WeaponType::FishingRod) {
        if (bowIsPulled) {
            ReelIn();
        } else {
            // The fish of the last catch may still hang there when a new cast begins.
            TakeFishOffTheLine();
            canFire = false;
            PlaySound(soundFire);
            AttackAnimation(static_cast<int>(animationType), "4");
            bowPullTimer = bowPullTime;
            // The tip's collider is on only while the line is out; ReelIn switches it off.
            if (tipCollider) tipCollider->SetEnabled(true);
        }
    }
}

void Weapon::Throw() {
    const records::ItemStats* record = CatalogueRecord(itemType);
    records::Inventory* store = services::Get<records::PlayerStore>();
    // Nothing is thrown unless the store really gave up one item, so a throw can't happen without
    // its cost.
    if (record == nullptr || store == nullptr || store->RemoveItem(record->bullettype, 1) != 1) return;
    PlaySound(soundFire);
    FireType();
    // The last one thrown leaves the fists in hand, as the game starts.
    if (Carried() == 0) {
        if (auto* actions = services::Get<core::ItemActions>()) actions->Equip(records::ItemType::Fists);
    }
}

void Weapon::ReelIn() {
    // The flag is set by OnFrame when the wait ends well, and cleared here so that one catch gives
    // one fish.
    if (fishIsCaught) {
        engine::Log::DebugAt(this, "Fish is caught!!!");
        if (auto* actions = services::Get<core::ItemActions>()) actions->LootTheItem(records::ItemType::Fish, 1);
        fishIsCaught = false;
        ShowCaughtFish();
    }
    bowIsPulled = false;
    PlaySound(soundFire);
    AttackAnimation(static_cast<int>(animationType) + 1, "3");
    // Opened at once, without the shootDelay that the other attacks wait for.
    canFire = true;
    if (tipCollider) tipCollider->SetEnabled(false);
}

// The fish went into the backpack; the one on the line is only a sight, with no
// loot and no collider, gone after its seconds of play (FishItem).
void Weapon::ShowCaughtFish() {
    // The tip of the rod stands in when no place for the fish is set; with neither, no fish is
    // shown, though it is already in the backpack.
    engine::Transform* place = fishPlace ? fishPlace.Get() : tipCollider ? &tipCollider->GetTransform() : nullptr;
    if (!fishTemplate || place == nullptr) return;
    TakeFishOffTheLine();
    caughtFish.Reset(HangAt(fishTemplate, *place));
}

// A new cast, or the rod put away, takes the last fish off the line early.
void Weapon::TakeFishOffTheLine() {
    if (caughtFish) engine::Engine::Get().Destroy(caughtFish.Get());
    caughtFish.Reset(nullptr);
}

void Weapon::FireType() {
    if (animator) {
        animator->SetTrigger("Attack");
        animator->SetFloat("Pose", static_cast<float>(animationType));
    }
    switch (weaponType) {
        case WeaponType::Melee:
            if (wp) wp->SwitchMeleeTrigger(true);
            // Starts a new swing: OnFrame raises isAttacking while swingTimer runs, then lowers it
            // and sets swingDone.
            swingDone = false;
            swingTimer = swingTime;
            break;
        case WeaponType::Grenade: {
            engine::Log::DebugAt(this, "granade");
            if (!bulletTemplate) break;
            engine::Transform& t = GetTransform();
            const glm::vec3 forward = t.Forward();
            engine::SceneObject* g = engine::Engine::Get().Instantiate(bulletTemplate, t.Position() + forward, t.Rotation());
            // WGranade dispatches its impact on a vehicle only when it carries this tag.
            g->tag = "PlayerBullet";
            if (auto* body = g->GetComponent<engine::Rigidbody>()) {
                // The upward part is half of weaponGranade_forceH: a value of 100 adds 50.
                body->AddForce(forward * weaponGranade_force + glm::vec3(0.0f, 0.5f, 0.0f) * weaponGranade_forceH);
                if (weaponGranade_rotation != 0.0f) {
                    const glm::vec3 r(engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f),
                                      engine::Random::Range(-1.0f, 1.0f));
                    body->AddTorque(r * weaponGranade_rotation);
                }
            }
            // The grenade starts 1 unit ahead and looks at a point 5 units ahead, so it faces the
            // way it is thrown.
            g->GetTransform().LookAt(t.Position() + forward * 5.0f);
            break;
        }
        case WeaponType::Gun: GunShot(); break;
        default: break;
    }
}

void Weapon::GunShot() {
    // Each shot adds spin, which OnFrame wears down and holds to MiniGun_speed.
    if (isMiniGun) _minigunA += 1.75f;
    engine::Transform& t = GetTransform();
    const glm::vec3 spread(engine::Random::Range(-1.0f, 1.0f) * OFFSET, engine::Random::Range(-1.0f, 1.0f) * OFFSET,
                           engine::Random::Range(-1.0f, 1.0f) * OFFSET);
    // The spread shifts the start of the ray, not its direction, so shots run parallel. An OFFSET
    // of 0.02 moves the start by at most 0.02 on each axis, whatever the distance to the target.
    const glm::vec3 origin = t.Position() + t.Forward() * 0.25f + spread;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(origin, t.Forward(), hit, attackDistance)) return;
    const HitSide side = isBot ? HitSide::Bot : HitSide::Player;
    // The flare marks only hits that no kind has taken, such as one on a wall.
    if (!Dispatch({HitWay::Ray, side, *hit.sceneObject, *this, damage, this}).took && isFlare) ShowFlare(hit.point);
}

void Weapon::ShowFlare(const glm::vec3& at) {
    // Counted in frames, not seconds: OnFrame takes off one each time, so 10 last about a sixth of
    // a second at 60 frames a second.
    flareTime = 10;
    if (!wp || !wp->fireFlare) return;
    if (!wp->fireFlare->ActiveSelf()) wp->fireFlare->SetActive(true);
    wp->fireFlare->GetTransform().SetPosition(at);
}

void Weapon::OnFrame() {
    const float dt = engine::Time::Delta();
    // A paused game or a weapon put away freezes these timers where they are. The flare is handled
    // outside this block, so it still goes out.
    if (engine::Time::Scale() > 0.0f && isActive) {
        if (isMiniGun) {
            // The spin loses 1.5 percent a frame, so 10 becomes 9.85, and the result is used as
            // degrees turned in that frame.
            _minigunA = std::min(_minigunA * 0.985f, MiniGun_speed);
            if (MiniGun_gun) {
                engine::Transform& barrel = *MiniGun_gun;
                barrel.localRotation = barrel.localRotation * glm::angleAxis(glm::radians(_minigunA), glm::vec3(0, 1, 0));
            }
        }
        if (fireBall && _ft_s > 0.0f) {
            _ft_s -= dt;
            if (_ft_s <= 0.0f && fireP) fireP->SetActive(false);
        }
        if (emptyClickTimer > 0.0f) emptyClickTimer -= dt;
        if (weaponType == WeaponType::Melee && wp) {
            if (swingTimer > 0.0f) {
                swingTimer -= dt;
                // swingDone keeps a finished swing from being raised again before FireType starts
                // the next one.
                if (!wp->isAttacking && !swingDone) wp->isAttacking = true;
            } else if (wp->isAttacking) {
                wp->isAttacking = false;
                swingDone = true;
            }
        }
        if (weaponType == WeaponType::Bow || weaponType == WeaponType::FishingRod) {
            if (bowPullTimer > 0.0f) {
                bowPullTimer -= dt;
                // Reached once for each pull, in the frame where the timer crosses zero.
                if (bowPullTimer <= 0.0f) bowIsPulled = true;
            }
        }
        if (weaponType == WeaponType::FishingRod && bowIsPulled && fishTimer > 0.0f) {
            // The squared speed is compared, so the limit is about 0.32 units a second. Moving
            // faster loses the fish and reels the line in.
            if (playerRbody && glm::dot(playerRbody->velocity, playerRbody->velocity) > 0.1f) {
                fishIsCaught = false;
                // Cleared before the release, so the next frame does not reel in a second time.
                fishTimer = 0.0f;
                ReleaseBow();
            } else {
                fishTimer -= dt;
                if (fishTimer <= 0.0f) {
                    // A draw above fishingChance is a catch, so 0.3 gives a fish about seven times
                    // in ten and a larger value gives fewer.
                    if (engine::Random::Value() > fishingChance) {
                        fishIsCaught = true;
                    } else {
                        records::JournalLine::Add("Fail...", true);
                    }
                    // Fish or not, the line comes in through FireAction, where ReelIn reads
                    // fishIsCaught.
                    ReleaseBow();
                }
            }
        }
    }
    if (isFlare) {
        if (flareTime > 0) {
            --flareTime;
        } else if (wp && wp->fireFlare && wp->fireFlare->ActiveSelf()) {
            wp->fireFlare->SetActive(false);
        }
    }
}

void Weapon::Recharge() {
    const records::ItemStats* record = CatalogueRecord(itemType);
    if (record == nullptr) {
        engine::Log::ErrorAt(this, "No catalogue record for {0}", records::ItemTypeName(itemType));
        return;
    }
    core::GameController* host = services::Get<core::GameController>();  // the reload runs on it
    // A reload already running is left alone, so one empty magazine does not cost two.
    if (Reloading() || host == nullptr) return;
    if (bulletsMag > 0) --bulletsMag;
    records::Inventory* store = services::Get<records::PlayerStore>();
    // A bot reloads without a store; the player's reload starts only if one magazine could be
    // taken from it.
    if (isBot || (store != nullptr && store->RemoveItem(record->bullettype, 1) == 1)) {
        // Holds a reference that can be tested, not a bare pointer, because the routine runs on
        // another object and may outlive the weapon.
        auto sound = [self = engine::Ref<Weapon>(this)] {
            if (self) self->PlaySound(self->soundRecharge);
        };
        // The handle is kept so that WeaponRechargeNow can stop this reload.
        rechargeCoroutine = host->StartRoutine(WeaponRecharge(engine::Ref<Weapon>(this), sound));
        engine::Log::DebugAt(this, "recharging...");
    }
}

void Weapon::WeaponRechargeNow() {
    // Stopped first, as the routine would otherwise go on moving the weapon and fill the magazine
    // a second time.
    if (Reloading()) rechargeCoroutine.Stop();
    rechargeCoroutine = {};
    // A bot goes by its own bulletsMag; for the player the count in the store replaces it.
    int count = bulletsMag;
    records::Inventory* store = services::Get<records::PlayerStore>();
    const records::ItemStats* record = isBot ? nullptr : CatalogueRecord(itemType);
    if (!isBot) {
        count = Carried();
        bulletsMag = count;
    }
    if (count <= 0) return;
    // Loaded before the store is told: the rack, seeing an empty magazine on the
    // change, would start a second reload and take another magazine.
    canFire = true;
    bulletsInMag = bulletsMagSize;
    if (!isBot) {
        // Neither pointer is tested here: Carried gives more than 0 only when both the store and
        // the record exist.
        store->RemoveItem(record->bullettype, 1);
        // Read back from the store, since other code may act on the removal.
        bulletsMag = store->GetItemsCount(record->bullettype);
    }
    engine::Log::ErrorAt(this, "Recharged!!!");
}

}  // namespace combat
