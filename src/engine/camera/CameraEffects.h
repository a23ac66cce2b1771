#pragma once
// Small camera effects for a first-person body: a field-of-view kick when
// speeding up, a curve-driven head bob while walking, and a short dip on landing.
// Each is a plain settings-and-state object owned by the controller that uses it.

#include "engine/animation/Curve.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Routine.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <functional>

namespace engine {

// Widens the field of view over `timeToIncrease` and narrows it back over `timeToDecrease`.
class FovKick {
public:
    float fovIncrease = 3.0f;
    float timeToIncrease = 1.0f;
    float timeToDecrease = 1.0f;
    Curve increaseCurve = Curve::EaseInOut(0, 0, 1, 1);

    static void DescribeRecord(RecordBuilder<FovKick>& r);
    // `get` and `set` reach the camera's field of view.
    void Setup(std::function<float()> get, std::function<void(float)> set);
    float OriginalFov() const { return originalFov_; }
    // Routines: start one on the controller with StartRoutine.
    Routine KickUp();
    Routine KickDown();

private:
    std::function<float()> get_;
    std::function<void(float)> set_;
    float originalFov_ = 60.0f;
};

// Moves the camera in a figure of eight as the body walks.
class HeadBob {
public:
    float horizontalBobRange = 0.1f;
    float verticalBobRange = 0.1f;
    float verticalToHorizontalRatio = 2.0f;  // the vertical bob runs this much faster
    Curve bobCurve = Curve({{0.0f, 0.0f, 0, 0}, {0.5f, 1.0f, 0, 0}, {1.0f, 0.0f, 0, 0}, {1.5f, -1.0f, 0, 0}, {2.0f, 0.0f, 0, 0}});

    static void DescribeRecord(RecordBuilder<HeadBob>& r);
    void Setup(const glm::vec3& originalLocalPosition, float bobBaseInterval);
    // The camera's local position after walking at `speed` for dt seconds.
    glm::vec3 DoHeadBob(float speed, float dt);

private:
    glm::vec3 original_{0.0f};
    float interval_ = 1.0f;
    float cycleX_ = 0.0f;
    float cycleY_ = 0.0f;
};

// A dip of the camera that eases down and back up (landing after a fall).
class LandingDip {
public:
    float bobDuration = 0.2f;
    float bobAmount = 0.1f;

    static void DescribeRecord(RecordBuilder<LandingDip>& r);
    float Offset() const { return offset_; }
    // A routine: start it on the controller with StartRoutine.
    Routine DoBobCycle();

private:
    float offset_ = 0.0f;
};

// The rotations a first-person view turns its body (yaw) and camera (pitch)
// toward. Only the starting pose is kept: where a touch look turns the view,
// nothing else needs to run.
class ViewRotation {
public:
    glm::quat bodyTarget{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat cameraTarget{1.0f, 0.0f, 0.0f, 0.0f};

    void Setup(const glm::quat& bodyLocal, const glm::quat& cameraLocal) {
        bodyTarget = bodyLocal;
        cameraTarget = cameraLocal;
    }
};

}  // namespace engine
