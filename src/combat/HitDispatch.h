#pragma once
// What a hit touched, told in one place for every way of hitting: a swing of
// the melee hit volume, an arrow, a gun's ray, a grenade's blast or impact, a
// trap. Each kind of target is one entry of a table: the tag (or the part) that
// tells one, whose hits reach it, and how it takes each way's hit. The ways keep
// their own damage rules (the weapon's roll, the blast's fall-off); a kind keeps
// what it does with a hit (a water source yields to fists only, an arrow sticks
// in an animal's spine). A way a kind does not take reaches it as it reaches
// anything else.

#include <cstdint>
#include <functional>
#include <set>
#include <string>

#include <glm/vec3.hpp>

namespace engine {
class Component;
class SceneObject;
class Transform;
}  // namespace engine

namespace combat {

class Weapon;

enum class HitWay : std::uint8_t { Swing, Arrow, Ray, Blast, Impact, Trap };

// Whose hit it is. A blast, a grenade's impact and a trap are anyone's.
enum class HitSide : std::uint8_t { Player, Bot, Anyone };

struct Hit {
    HitWay way;
    HitSide side;
    engine::SceneObject& touched;
    const engine::Component& by;     // what dealt it (the volume, arrow, gun, grenade or trap), for the log
    int damage = 0;                  // the weapon's or the arrow's, drawn by Roll(); a blast's as it lands
    const Weapon* weapon = nullptr;  // the one swung or shot
    std::set<const void*>* reached = nullptr;  // a blast's bodies so far

    // A fresh damage roll of `damage`.
    int Roll() const;
    // The weapon's name, or what dealt the hit.
    std::string ByName() const;
    // A body may carry the tag on several parts: only its first reach by a blast counts.
    bool FirstReach(const void* body) const;
};

struct HitOutcome {
    bool took = false;  // as the thing it is: the swing ends, the ray leaves no flare, the trap springs
    engine::Transform* stickTo = nullptr;  // where an arrow sticks; none: nowhere
};

using HitReaction = std::function<HitOutcome(const Hit&)>;

struct TargetKind {
    std::string name{};
    std::string tag{};  // what tells one, and what a blast looks for; empty: `carries` tells
    std::function<bool(const engine::SceneObject&)> carries{};
    HitSide reachedBy = HitSide::Player;  // Anyone: every side's hits reach it
    HitReaction swing{}, arrow{}, ray{}, blast{}, impact{}, trap{};  // empty: as on anything else

    bool Tells(const engine::SceneObject& touched) const;
    const HitReaction& On(HitWay way) const;
};

// A kind of the caller's, told after the game's own and before anything else.
void AddTargetKind(TargetKind kind);
void RemoveTargetKind(const std::string& name);

// The first kind a hit from that side reaches that tells `touched`; "other" when none does.
const TargetKind& TargetOf(const engine::SceneObject& touched, HitSide side);

HitOutcome Dispatch(const Hit& hit);

// A blast by `by` at `at` on every target of a kind that takes blasts, each body
// once; `damageAt(distance)` is what it deals there, none from its reach outward.
void DispatchBlast(const engine::Component& by, const glm::vec3& at, const std::function<int(float)>& damageAt);

}  // namespace combat
