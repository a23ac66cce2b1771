/*
 * Runs the door as a four-state machine whose movement comes from tweens that call back by the
 * names registered here. An opening slide feeds UpdateOpenDoor and finishes in EndOpen, which
 * starts the CloseLater routine; that waits, then starts the closing slide, finished by EndClose.
 * The callbacks check the state first, so a message from a slide since turned back moves nothing.
 */
#include "world/Door.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"

#include <cmath>

namespace world {

ENGINE_COMPONENT(Door, "Door") {
    c.Field("translateValue", &Door::translateValue);
    c.Field("easeTime", &Door::easeTime);
    c.Field("ease", &Door::ease);
    c.Field("waitTime", &Door::waitTime);
    c.Method("OpenDoor", &Door::OpenDoor);
    c.Method("UpdateOpenDoor", &Door::UpdateOpenDoor);
    c.Method("UpdateCloseDoor", &Door::UpdateCloseDoor);
    c.Method("EndOpen", &Door::EndOpen);
    c.Method("EndClose", &Door::EndClose);
}

void Door::OnFirstFrame() {
    // An early OpenDoor may already have taken the closed place; taking it again in mid-slide
    // would shift it.
    if (placed_) return;
    StartlocalPos = GetTransform().localPosition;
    placed_ = true;
}

void Door::OpenDoor() {
    OnFirstFrame();  // told to open before its first frame, it still knows where it closes
    switch (state_) {
        case State::Opening: return;
        case State::Open:
            // Without the stop, the earlier wait would still run out and close the door too soon.
            closing_.Stop();
            closing_ = StartRoutine(CloseLater());
            return;
        case State::Closing:
        case State::Closed: break;
    }
    // From a closing door's place, the rest of the way takes its share of the time.
    const float left = translateValue != 0.0f ? std::abs((translateValue + offset_) / translateValue) : 1.0f;
    state_ = State::Opening;
    ++openings_;
    // With translateValue 2, a door turned back at offset -0.5 has 1.5 of 2 left to go, so it
    // takes 0.75 of easeTime.
    Slide(offset_, -translateValue, easeTime * left, "StartOpen", "UpdateOpenDoor", "EndOpen");
}

void Door::UpdateOpenDoor(float f) {
    if (state_ != State::Opening) return;
    offset_ = f;
    GetTransform().localPosition = StartlocalPos + GetTransform().Right() * f;
}

void Door::EndOpen() {
    if (state_ != State::Opening) return;
    state_ = State::Open;
    endlocalPos = GetTransform().localPosition;
    closing_ = StartRoutine(CloseLater());
}

engine::Routine Door::CloseLater() {
    co_await engine::WaitSeconds(waitTime);
    while (holders_ > 0) co_await engine::NextFrame();
    // Set before the slide starts, as UpdateCloseDoor and EndClose ignore messages in other
    // states.
    state_ = State::Closing;
    Slide(0.0f, translateValue, easeTime, "StartClose", "UpdateCloseDoor", "EndClose");
}

void Door::UpdateCloseDoor(float f) {
    if (state_ != State::Closing) return;
    offset_ = f - translateValue;
    GetTransform().localPosition = endlocalPos - GetTransform().DirectionToWorld(glm::vec3(-f, 0.0f, 0.0f));
}

void Door::EndClose() {
    if (state_ != State::Closing) return;
    state_ = State::Closed;
    offset_ = 0.0f;
    // Put back exactly, so rounding in the slides does not add up over many openings.
    GetTransform().localPosition = StartlocalPos;
}

void Door::Slide(float from, float to, float seconds, const char* start, const char* update, const char* end) {
    // The slide before (a closing turned back) stops, so one tween moves the door.
    for (OTween* t : GetComponents<OTween>()) {
        if (t->id == slide_) engine::Engine::Get().Destroy(t);
    }
    slide_ = OTween::ValueTo(GetSceneObject(), ease, from, to, seconds, 0.0f, start, update, end);
    PlaySound();
}

void Door::PlaySound() {
    if (auto* sound = GetComponent<engine::AudioSource>()) sound->Play();
}

}  // namespace world
