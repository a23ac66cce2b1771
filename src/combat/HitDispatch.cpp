/*
 * Routes a hit to the reaction of whatever it touched. Dispatch asks TargetOf for the first entry
 * of the Kinds table that the hit's side reaches and that tells the object, then runs that entry's
 * reaction for the hit's way, or the last entry's when it has none. DispatchBlast starts from the
 * other end: it looks up the tagged objects of the kinds that take blasts, works out the damage by
 * distance and passes them through Dispatch. The table is shared and can change at run time, but
 * its last entry must stay the catch-all, since lookup, insertion and removal count on it.
 */
#include "combat/HitDispatch.h"

#include "combat/HitTarget.h"
#include "combat/Weapon.h"
#include "combat/WeaponKinds.h"
#include "core/Alarm.h"
#include "core/Player.h"
#include "core/PlayerController.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/log/Log.h"
#include "engine/physics/Rigidbody.h"
#include "records/HitLinks.h"
#include "records/Vitals.h"
#include "services/GameServices.h"
#include "survival/PlayerData.h"

#include <glm/glm.hpp>

#include <string_view>
#include <vector>

namespace combat {
namespace {

constexpr const char* kFireTemplate = "templates/combat/Fx_fire";

HitOutcome Took(engine::Transform* stickTo = nullptr) { return {true, stickTo}; }

// False for a hit with no weapon, so a reaction that has passed this test may read hit.weapon.
bool Melee(const Hit& hit) { return hit.weapon != nullptr && hit.weapon->weaponType == WeaponType::Melee; }

records::AnimalTarget* AnimalOf(const engine::SceneObject& o) { return o.GetComponentInParent<records::AnimalTarget>(); }

// Looks on the object itself only, unlike AnimalOf, which also searches its ancestors.
core::Player* PersonOf(const engine::SceneObject& o) { return o.GetComponent<core::Player>(); }

void RaiseAlarm() {
    if (auto* alarm = services::Get<core::Alarm>()) ++alarm->agression;
}

// The bar of the health of whatever was hit last, showing `current` of `max` for 4 seconds.
void ShowTargetBar(int current, int max) {
    if (survival::PlayerData* vitals = services::Get<survival::PlayerData>()) vitals->ShowTargetBar(current, max, 4);
}

// ---------------------------------------------------------------- the player's body

HitOutcome HurtPlayer(const Hit& hit) {
    // The hit counts as taken even if no controller is found; the tag alone has decided what was
    // hit.
    if (auto* outcome = hit.touched.GetComponent<core::PlayerController>()) outcome->GetHit(hit.Roll());
    return Took();
}

HitOutcome BlastPlayer(const Hit& hit) {
    records::Vitals* vitals = services::Get<records::Vitals>();
    // The key is the vitals record and not the touched object, so several objects tagged as the
    // player lose health once per blast.
    if (!hit.FirstReach(vitals)) return {};
    // A blast's damage already has the distance worked in, so it is applied as it stands, with no
    // roll.
    if (vitals != nullptr) vitals->ChangeHealth(-static_cast<float>(hit.damage));
    return Took();
}

// ---------------------------------------------------------------- animals

HitOutcome HurtAnimal(const Hit& hit) {
    if (records::AnimalTarget* animal = AnimalOf(hit.touched)) animal->GetHit(hit.Roll());
    return Took();
}

HitOutcome ArrowInAnimal(const Hit& hit) {
    records::AnimalTarget* animal = AnimalOf(hit.touched);
    if (animal == nullptr) return Took();
    // Drawn once and kept, since a second Roll() could log another number than the one dealt.
    const int roll = hit.Roll();
    animal->GetHit(roll);
    engine::Log::InfoAt(&hit.by, "Animal {0} suffers {1} damage", hit.touched.name, roll);
    return Took(animal->Spine() != nullptr ? animal->Spine() : &hit.touched.GetTransform());
}

HitOutcome BlastAnimal(const Hit& hit) {
    records::AnimalTarget* animal = AnimalOf(hit.touched);
    // The null test comes first, so a tagged object with no animal never enters the set of reached
    // bodies.
    if (animal == nullptr || !hit.FirstReach(animal)) return {};
    animal->GetHit(hit.damage);
    return Took();
}

HitOutcome TrapAnimal(const Hit& hit) {
    if (records::AnimalTarget* animal = AnimalOf(hit.touched)) animal->Kill();
    return Took();
}

// ---------------------------------------------------------------- hostile people and cars (their health records)

HitOutcome SwingAtPerson(const Hit& hit) {
    // Raised before the record is looked for, so a blow at a tagged object without one still
    // counts.
    RaiseAlarm();
    engine::Log::InfoAt(&hit.by, "AGAIN : {0}", hit.touched.name);
    if (core::Player* body = PersonOf(hit.touched)) {
        const int roll = hit.Roll();
        ShowTargetBar(body->health, body->maxhealth);
        body->timer = 5.0f;  // the record hides the bar again
        body->hit = true;
        body->health -= roll;
    }
    return Took();
}

HitOutcome ShootPerson(const Hit& hit) {
    RaiseAlarm();
    if (core::Player* body = PersonOf(hit.touched)) {
        // Taken off before the bar is shown, so the bar has what is left: 100 with a roll of 12
        // shows 88.
        body->health -= hit.Roll();
        ShowTargetBar(body->health, body->maxhealth);
    }
    return Took();
}

// An arrow raises no alarm and shows no bar.
HitOutcome ArrowInPerson(const Hit& hit) {
    core::Player* body = PersonOf(hit.touched);
    if (body == nullptr) return Took();
    const int roll = hit.Roll();
    body->health -= roll;
    engine::Log::InfoAt(&hit.by, "Animal {0} suffers {1} damage", hit.touched.name, roll);
    return Took(&hit.touched.GetTransform());
}

HitOutcome BlastPerson(const Hit& hit) {
    core::Player* record = PersonOf(hit.touched);
    // Only a record marked isBot is hurt; for the rest the blast is reported as not taken.
    if (record == nullptr || !record->isBot) return {};
    record->health -= hit.damage;
    return Took();
}

// ---------------------------------------------------------------- vehicles

HitOutcome KnockTankLoose(const Hit& hit) {
    // A kinematic body ignores forces, so clearing the flag hands the tank over to the physics.
    if (auto* body = hit.touched.GetComponent<engine::Rigidbody>()) body->isKinematic = false;
    return Took();
}

// Switches off the vehicle parts of that class on the object and below it, if there are any.
void SwitchOff(engine::SceneObject& root, std::string_view className) {
    for (engine::Component* c : root.GetComponentsInChildren<engine::Component>(true)) {
        // Matched by class name as text, so no header of those parts is needed here. They are
        // disabled, not destroyed.
        if (c->ClassName() == className) c->SetEnabled(false);
    }
}

void SetOnFire(const engine::Component& by, engine::SceneObject& helicopter) {
    const engine::Template fire = engine::Template::TryLoad(kFireTemplate);
    if (!fire) {
        engine::Log::WarningAt(&by, "No {0} to set {1} on fire", kFireTemplate, helicopter.name);
        return;
    }
    const glm::vec3 at = helicopter.GetTransform().Position();
    // The bound is drawn again before each pass, so the number of fires is not one even draw. It
    // is at least 1, so the first fire is always lit.
    for (int fires = 0; fires < engine::Random::Range(1, 5); ++fires) {
        const glm::vec3 offset(static_cast<float>(engine::Random::Range(0, 5)), 0.0f,
                               static_cast<float>(engine::Random::Range(-5, 5)));
        // Parented to the helicopter, so the fire moves with it as it falls.
        engine::Engine::Get().Instantiate(fire, at + offset, glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                                          &helicopter.GetTransform());
    }
}

HitOutcome BringHelicopterDown(const Hit& hit) {
    if (auto* body = hit.touched.GetComponent<engine::Rigidbody>()) body->useGravity = true;
    SetOnFire(hit.by, hit.touched);
    SwitchOff(hit.touched, "helicmove");
    SwitchOff(hit.touched, "helicfire");
    return Took();
}

// ---------------------------------------------------------------- trees, water sources and plants

HitOutcome StrikeTree(const Hit& hit) {
    if (!Melee(hit)) return {};
    if (auto* strike = hit.touched.GetComponentInParent<records::StrikeTarget>()) {
        // A water source yields to bare hands only; a tree loses one a strike, whatever the weapon.
        if (!strike->IsWaterSource()) strike->ChangeHealth(-1);
        else if (hit.weapon->itemType == records::ItemType::Fists) strike->ChangeHealth(hit.damage);
    }
    return Took();
}

HitOutcome StrikePlant(const Hit& hit) {
    if (!Melee(hit)) return {};
    // Needs no null test: Dispatch picks this kind only after `carries` has found a PlantTarget by
    // the same search.
    hit.touched.GetComponentInParent<records::PlantTarget>()->Strike();
    return Took();
}

// ---------------------------------------------------------------- anything else

// The stand-in target of the test scenes hears of it; the roll is drawn whether or
// not one is there, so runs draw the same numbers as ever.
HitOutcome SwingAtOther(const Hit& hit) {
    // A bot's swing is dropped before the roll, so it uses up no random number.
    if (hit.side == HitSide::Bot || !Melee(hit)) return {};
    return {HitTarget::Report(hit.touched, hit.Roll(), hit.ByName())};
}

HitOutcome ArrowInOther(const Hit& hit) {
    HitTarget::Report(hit.touched, hit.Roll(), hit.ByName());
    // Reported as not taken, yet it still names the touched object as the place where the arrow
    // sticks.
    return {false, &hit.touched.GetTransform()};
}

HitOutcome ShootOther(const Hit& hit) {
    HitTarget::Report(hit.touched, hit.Roll(), hit.ByName());
    // Not taken even when a HitTarget counted the shot, so GunShot may still show its flare there.
    return {};
}

// The game's kinds in the order they are told apart; the last one is anything else.
std::vector<TargetKind>& Kinds() {
    // Built on the first call, so other files can add kinds from their own start-up code. The
    // order matters: the first match wins, the tags are tried before the plant's search through
    // the ancestors, and "other" has to be last.
    static std::vector<TargetKind> kinds{
        {.name = "player", .tag = "Player", .reachedBy = HitSide::Bot,
         .swing = HurtPlayer, .ray = HurtPlayer, .blast = BlastPlayer},
        {.name = "animal", .tag = "Animal",
         .swing = HurtAnimal, .arrow = ArrowInAnimal, .ray = HurtAnimal, .blast = BlastAnimal, .trap = TrapAnimal},
        {.name = "person", .tag = "bot",
         .swing = SwingAtPerson, .arrow = ArrowInPerson, .ray = ShootPerson, .blast = BlastPerson},
        {.name = "tank", .tag = "tank", .impact = KnockTankLoose},
        {.name = "helicopter", .tag = "Helic", .impact = BringHelicopterDown},
        {.name = "tree", .tag = "Tree", .swing = StrikeTree},
        {.name = "plant",
         .carries = [](const engine::SceneObject& o) { return o.GetComponentInParent<records::PlantTarget>() != nullptr; },
         .swing = StrikePlant},
        {.name = "other", .swing = SwingAtOther, .arrow = ArrowInOther, .ray = ShootOther},
    };
    return kinds;
}

const TargetKind& Other() { return Kinds().back(); }

bool Reaches(HitSide kindSide, HitSide hitSide) {
    // A bot's shot at an animal compares Player with Bot and fails, so it ends at "other"; a
    // blast, being Anyone's, reaches the player and the animal alike.
    return hitSide == HitSide::Anyone || kindSide == HitSide::Anyone || kindSide == hitSide;
}

}  // namespace

int Hit::Roll() const { return DamageRoll(damage); }

std::string Hit::ByName() const { return weapon != nullptr ? weapon->Name() : by.Name(); }

// The insertion reports false for a pointer already in the set. Without a set each call counts as
// a first reach.
bool Hit::FirstReach(const void* body) const { return reached == nullptr || reached->insert(body).second; }

bool TargetKind::Tells(const engine::SceneObject& touched) const {
    // A kind with a tag goes by the tag alone and its `carries` is not asked. A kind with neither
    // matches nothing here, which is why TargetOf returns the last entry without testing it.
    if (!tag.empty()) return touched.CompareTag(tag);
    return carries && carries(touched);
}

// Returns the kind's own function, which may be empty, so the caller has to test it before
// calling.
const HitReaction& TargetKind::On(HitWay way) const {
    switch (way) {
        case HitWay::Swing: return swing;
        case HitWay::Arrow: return arrow;
        case HitWay::Ray: return ray;
        case HitWay::Blast: return blast;
        case HitWay::Impact: return impact;
        case HitWay::Trap: break;
    }
    return trap;
}

void AddTargetKind(TargetKind kind) {
    std::vector<TargetKind>& kinds = Kinds();
    // Placed just before the last entry, which keeps Other() right. The insertion may move the
    // table, so a reference got from TargetOf or On must not be kept across it.
    kinds.insert(kinds.end() - 1, std::move(kind));
}

void RemoveTargetKind(const std::string& name) {
    std::vector<TargetKind>& kinds = Kinds();
    // Takes out each kind of that name, the game's own included. The address test spares the last
    // entry, even when the name given is "other".
    std::erase_if(kinds, [&](const TargetKind& k) { return k.name == name && &k != &kinds.back(); });
}

const TargetKind& TargetOf(const engine::SceneObject& touched, HitSide side) {
    const std::vector<TargetKind>& kinds = Kinds();
    for (auto k = kinds.begin(); k + 1 != kinds.end(); ++k) {
        if (Reaches(k->reachedBy, side) && k->Tells(touched)) return *k;
    }
    return Other();
}

HitOutcome Dispatch(const Hit& hit) {
    const HitReaction& own = TargetOf(hit.touched, hit.side).On(hit.way);
    // An arrow in a tank finds no arrow reaction there and runs ArrowInOther; a grenade's impact
    // on a tree finds none in either entry and gives an outcome that is not taken.
    const HitReaction& react = own ? own : Other().On(hit.way);
    return react ? react(hit) : HitOutcome{};
}

void DispatchBlast(const engine::Component& by, const glm::vec3& at, const std::function<int(float)>& damageAt) {
    std::set<const void*> reached;
    for (const TargetKind& kind : Kinds()) {
        // Targets are looked up by tag, so a kind told by `carries` is passed over here whatever
        // reactions it has.
        if (kind.tag.empty() || !kind.blast) continue;
        for (engine::SceneObject* o : engine::Engine::Get().FindAllWithTag(kind.tag)) {
            // The source of the blast is skipped even if it carries one of the tags.
            if (o == &by.GetSceneObject()) continue;
            const int damage = damageAt(glm::distance(o->GetTransform().Position(), at));
            // No damage means no dispatch, so objects out of reach stay out of `reached`. The one
            // set serves all the kinds of this blast.
            if (damage > 0) Dispatch({HitWay::Blast, HitSide::Anyone, *o, by, damage, nullptr, &reached});
        }
    }
}

}  // namespace combat
