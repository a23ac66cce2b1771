#pragma once
// Turns the view by dragging one finger: sideways drags turn `trX` (yaw),
// vertical drags tilt `trY` (pitch) within limits. Angles are computed from the
// values at touch-down, so the view turns by exactly the drag whatever the frame rate.
// On a desktop the pointer is held while the look is on, and its motion turns
// the view with no button held; the pointer is let go whenever the look is off
// (a panel is open or anything else holds play).

#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace core {
class GamePause;
}

namespace survival {

class MouseLook : public engine::Component {
public:
    float sensitivityX = 15.0f;  // degrees per screen width
    float sensitivityY = 15.0f;  // degrees per screen height
    float minimumY = -60.0f;
    float maximumY = 60.0f;
    glm::vec2 mOld{0.0f};
    glm::vec2 mNew{0.0f};
    glm::vec2 mDv{0.0f};
    bool onMouse = false;
    float sizeW = 0.0f;
    float sizeH = 0.0f;
    float oldXr = 0.0f;
    float oldYr = 0.0f;
    int fingerID = 0;
    bool isOn = false;  // follows play: off while anything holds it
    engine::Ref<engine::Transform> trX;
    engine::Ref<engine::Transform> trY;
    float pointerSensitivity = 0.15f;  // degrees per window point of held-pointer motion

    void SetOn(bool on);

    void OnFirstFrame() override;
    void OnDestroy() override;
    void OnFrame() override;

private:
    void TurnByPointer();

    engine::Ref<core::GamePause> pause_;  // the look follows its pause
    int pauseToken_ = 0;
};

}  // namespace survival
