#pragma once
// The alarm that turns hostile people aggressive, and the counters of the
// people and animals about: provocations raise the alarm a step at a time,
// and it clears after the player has hidden from every hunter for a while.

#include "engine/core/Component.h"

#include <set>

namespace core {

class Alarm : public engine::Component {
public:
    int status = 0;           // 0 to 5; above 0 hostile people are alarmed
    int agression = 0;        // provocations since the alarm last cleared
    float multiple = 0.0f;    // provocations per alarm step
    float aggroCount = 0.0f;  // hostile people hunting the player now
    bool hide = false;        // the count-down to a clear alarm runs
    float time2hide = 15.0f;

    int botMax = 0;      // hostile people alive at once, at most
    int botNum = 0;      // hostile people alive now
    int botCounter = 0;  // cycles 0, 1, 2, 3

    // Once a frame: at most one step up, and the count-down while nobody hunts the player.
    void AgreessionControl();
    void AddBotCounter();
    bool CanMakeBot() const;
    // Each hunter counts once in aggroCount, however often it starts or stops: a
    // hunter that stops twice, or never started, cannot drive the count below the
    // hunters there are. True when the count changed.
    bool StartHunting(const void* hunter);
    bool StopHunting(const void* hunter);
    bool IsHunting(const void* hunter) const { return hunters_.contains(hunter); }
    int Hunters() const { return static_cast<int>(hunters_.size()); }

    void OnFrame() override;

private:
    bool doMakeBots = false;  // nothing switches it on yet
    std::set<const void*> hunters_;
};

}  // namespace core
