#include "survival/MouseLook.h"

#include "core/GamePause.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/PointerLock.h"
#include "engine/ui/UI.h"
#include "services/GameServices.h"

#include <algorithm>

namespace survival {

ENGINE_COMPONENT(MouseLook, "MouseLook") {
    c.Field("sensitivityX", &MouseLook::sensitivityX);
    c.Field("sensitivityY", &MouseLook::sensitivityY);
    c.Field("minimumY", &MouseLook::minimumY);
    c.Field("maximumY", &MouseLook::maximumY);
    c.Field("isOn", &MouseLook::isOn);
    c.Field("trX", &MouseLook::trX);
    c.Field("trY", &MouseLook::trY);
    c.Field("pointerSensitivity", &MouseLook::pointerSensitivity);
    c.Method("SetOn", &MouseLook::SetOn);
}

void MouseLook::SetOn(bool on) {
    isOn = on;
    onMouse = false;
    engine::PointerLock::Want(on);
}

void MouseLook::OnDestroy() {
    if (pause_) pause_->PausedChanged.Remove(pauseToken_);
    engine::PointerLock::Want(false);
}

void MouseLook::OnFirstFrame() {
    // Drags on a panel, the intro or the lose screen must not turn the view.
    pause_.Reset(services::Get<core::GamePause>());
    if (pause_) pauseToken_ = pause_->PausedChanged.Add([this](bool paused) { SetOn(!paused); });
    SetOn(isOn && !(pause_ && pause_->AnyHeld()));
    sizeW = static_cast<float>(engine::Screen::Width());
    sizeH = static_cast<float>(engine::Screen::Height());
}

void MouseLook::OnFrame() {
    if (!isOn || !trX || !trY) return;
    TurnByPointer();
    const auto& touches = engine::Input::Touches();
    if (!onMouse) {
        // When several fingers begin at once the last one is followed.
        for (const engine::Touch& t : touches) {
            if (t.phase != engine::TouchPhase::Began) continue;
            // A finger that lands on the joystick or a button drives that widget, not the view;
            // without this a player could not walk and look around at the same time.
            if (engine::ui::IsPointerOverWidget(t.fingerId)) continue;
            onMouse = true;
            mNew = t.position;
            oldXr = trX->Euler().y;
            oldYr = trY->LocalEuler().x;
            if (oldYr > 180.0f) oldYr -= 360.0f;
            fingerID = t.fingerId;
        }
        return;
    }
    for (const engine::Touch& t : touches) {
        if (t.fingerId != fingerID) continue;
        mOld = t.position;
        mDv = glm::vec2((mNew.x - mOld.x) / sizeW, (mOld.y - mNew.y) / sizeH);
        trX->SetEuler({0.0f, oldXr - sensitivityX * mDv.x, 0.0f});
        const float pitch = std::clamp(oldYr - sensitivityY * mDv.y, minimumY, maximumY);
        trY->SetLocalEuler({pitch, 0.0f, 0.0f});
        return;
    }
    // The followed finger is gone: the next touch-down starts a new drag.
    mDv = glm::vec2(0.0f);
    onMouse = false;
}

void MouseLook::TurnByPointer() {
    const glm::vec2 motion = engine::PointerLock::Motion();
    if (motion == glm::vec2(0.0f)) return;
    trX->SetEuler({0.0f, trX->Euler().y + pointerSensitivity * motion.x, 0.0f});
    float pitch = trY->LocalEuler().x;
    if (pitch > 180.0f) pitch -= 360.0f;
    // Moving the pointer up looks up, as a drag upward does.
    pitch = std::clamp(pitch - pointerSensitivity * motion.y, minimumY, maximumY);
    trY->SetLocalEuler({pitch, 0.0f, 0.0f});
}

}  // namespace survival
