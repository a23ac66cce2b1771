#pragma once
// What the game core needs of components that live in other folders, each as
// a narrow interface the component implements. Core finds them among the
// scene's components, so it does not depend on those folders and keeps
// working in a scene that lacks one of them.

#include <glm/vec3.hpp>

namespace engine {
class SceneObject;
}

namespace records {

// The building saver: the autosave writes the placed buildings through it, and a
// placed piece that goes (a felled tree, a sprung trap) is forgotten through it.
class BuildingSave {
public:
    virtual ~BuildingSave() = default;
    virtual void SaveAllBuilds() = 0;
    // Every record of that object becomes empty; an object never placed changes nothing.
    virtual void ClearBuild(engine::SceneObject* target2destroy) = 0;
};

// The day-night clock (on the object named "DayNightSurvival"): a save records its time.
class DayClock {
public:
    virtual ~DayClock() = default;
    // Brightness, 0 at midnight to 1 at noon (the same at dawn and at dusk).
    virtual float DayTime() const = 0;
    // Where the sun is on its path, 0 to 360 degrees: tells dawn from dusk.
    virtual float DayAngle() const = 0;
};

// The island's ground: a restored position must lie over it and not under it.
class Ground {
public:
    virtual ~Ground() = default;
    // Whether the point lies over the island (its height is not looked at).
    virtual bool Contains(const glm::vec3& worldPoint) = 0;
    // World height of the ground under the point.
    virtual float GroundHeight(const glm::vec3& worldPoint) = 0;
};

// The weapon controller as the ammunition texts read it: the selected slot and
// the rounds of the weapon in each slot (none for a slot out of range).
class WeaponSlots {
public:
    virtual ~WeaponSlots() = default;
    virtual int CurrentWeaponId() const = 0;
    virtual int BulletsInMag(int slot) const = 0;
    // Magazines carried times the magazine's size.
    virtual int BulletsCarried(int slot) const = 0;
    // The player's store holds the weapon of that slot.
    virtual bool Carries(int slot) const = 0;
};

// A hostile person's controller: the switch that freezes or wakes it.
class BotSwitch {
public:
    virtual ~BotSwitch() = default;
    virtual void SetBotActive(bool on) = 0;
};

}  // namespace records
