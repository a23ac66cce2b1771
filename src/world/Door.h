#pragma once
// A sliding door: told to open, it slides `translateValue` against its own right
// direction over `easeTime` along the `ease` curve, stays open `waitTime` seconds
// of play and slides back to where it stood. The slides are tweens (OTween) that
// report to the door through its messages; an audio source on the door plays with
// each slide.
//
// Told to open again while it moves or stands open, a door runs one slide at a
// time: opening, it goes on; open, its wait starts again; closing, it turns back
// from where it is. Two slides at once would fight over the door. While a holder
// (its trigger, with someone inside) keeps it, it does not close on them.

#include "engine/core/Component.h"
#include "world/OTween.h"

#include <glm/glm.hpp>

#include <string>

namespace world {

class Door : public engine::Component {
public:
    enum class State { Closed, Opening, Open, Closing };

    float translateValue = 2.0f;
    float easeTime = 1.0f;
    OTween::EaseType ease = OTween::EaseType::CubicOut;
    float waitTime = 3.0f;

    void OpenDoor();
    // The tweens' messages.
    void UpdateOpenDoor(float f);
    void UpdateCloseDoor(float f);
    void EndOpen();
    void EndClose();

    // Someone stands in the doorway: the door waits for the last to go before it closes.
    void Hold() { ++holders_; }
    void Release() { holders_ = holders_ > 0 ? holders_ - 1 : 0; }

    State GetState() const { return state_; }
    // Times it has opened, for the run report.
    int Openings() const { return openings_; }

    void OnFirstFrame() override;

private:
    engine::Routine CloseLater();
    void Slide(float from, float to, float seconds, const char* start, const char* update, const char* end);
    void PlaySound();

    glm::vec3 StartlocalPos{0.0f};
    glm::vec3 endlocalPos{0.0f};
    bool placed_ = false;  // StartlocalPos taken
    State state_ = State::Closed;
    float offset_ = 0.0f;  // along the right direction: 0 closed, -translateValue open
    std::string slide_;    // the running slide's tween
    engine::RoutineHandle closing_;
    int holders_ = 0;
    int openings_ = 0;
};

}  // namespace world
