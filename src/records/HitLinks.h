#pragma once
// What weapons, arrows, grenades and traps reach in the things they hit. The
// combat folder sits below the creatures and the world, so it finds these
// among the hit object's components instead of naming the classes.

#include <string>

namespace engine {
class Transform;
}

namespace records {

// An animal (wolf, boar, fish …).
class AnimalTarget {
public:
    virtual ~AnimalTarget() = default;
    // Health goes down by the damage, held between 0 and full; a death follows on the animal's next frame.
    virtual void GetHit(int damage) = 0;
    // A trap: health straight to 0, so the animal dies on its next frame.
    virtual void Kill() = 0;
    virtual bool IsAlive() const = 0;
    // Where an arrow sticks; none means the hit object itself.
    virtual engine::Transform* Spine() = 0;
};

// A tree or a water source, struck by a melee swing.
class StrikeTarget {
public:
    virtual ~StrikeTarget() = default;
    virtual bool IsWaterSource() const = 0;
    // A tree loses health (a strike is -1); a water source yields on every strike.
    virtual void ChangeHealth(int delta) = 0;
    // What the player calls it in reach ("Spring"); the reach offers only water sources.
    virtual std::string ShownName() const { return {}; }
};

// A garden plot, struck by a melee swing: an empty one sows a seed the player holds.
class PlantTarget {
public:
    virtual ~PlantTarget() = default;
    virtual void Strike() = 0;
};

}  // namespace records
