#pragma once
// What the game controller reaches in higher folders: the bed its sleep button
// starts a sleep in, and the things of the world that hold still while the world
// is switched off (TurnEverythingOn; animals, turrets, helicopters implement it as
// they come).

namespace records {

// On the object the controller's `bbed` names.
class Bed {
public:
    virtual ~Bed() = default;
    virtual void Sleeeep() = 0;
};

class WorldSwitch {
public:
    virtual ~WorldSwitch() = default;
    // A dead animal stays dead: it is not switched either way.
    virtual bool CanSwitch() const = 0;
    virtual void SetWorldActive(bool on) = 0;
};

}  // namespace records
