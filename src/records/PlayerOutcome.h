#pragma once
// What the vitals need of the player's outcome component (the one that shows
// the lose screen): whether it is live, and the death that switches it off.
// The vitals find it among the scene's components by this interface, so they
// run the death once per life and skip it when the scene has no such component.

namespace records {

class PlayerOutcome {
public:
    virtual ~PlayerOutcome() = default;
    virtual bool IsActive() const = 0;
    // Freezes play and shows the lose screen; leaves IsActive() false.
    virtual void Death() = 0;
};

}  // namespace records
