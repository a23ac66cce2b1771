/*
 * Computes camera motion in three ways: a field of view written through the caller's functions, a
 * bobbing position returned per call, and a dip offset left for the caller to read. The kick and
 * dip are coroutines that keep their elapsed time in a local, so each start begins at zero. The
 * kicks do nothing until Setup has supplied their functions.
 */
#include "engine/camera/CameraEffects.h"

#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

void FovKick::DescribeRecord(RecordBuilder<FovKick>& r) {
    r.Field("fovIncrease", &FovKick::fovIncrease)
        .Field("timeToIncrease", &FovKick::timeToIncrease)
        .Field("timeToDecrease", &FovKick::timeToDecrease)
        .Field("increaseCurve", &FovKick::increaseCurve);
}

void HeadBob::DescribeRecord(RecordBuilder<HeadBob>& r) {
    r.Field("horizontalBobRange", &HeadBob::horizontalBobRange)
        .Field("verticalBobRange", &HeadBob::verticalBobRange)
        .Field("verticalToHorizontalRatio", &HeadBob::verticalToHorizontalRatio)
        .Field("bobCurve", &HeadBob::bobCurve);
}

void LandingDip::DescribeRecord(RecordBuilder<LandingDip>& r) {
    r.Field("bobDuration", &LandingDip::bobDuration).Field("bobAmount", &LandingDip::bobAmount);
}

void FovKick::Setup(std::function<float()> get, std::function<void(float)> set) {
    get_ = std::move(get);
    set_ = std::move(set);
    // Both kicks build on this value, so Setup must run while the view is at its normal width.
    if (get_) originalFov_ = get_();
}

Routine FovKick::KickUp() {
    float t = 0.0f;
    // A zero timeToIncrease skips the loop, which also avoids the division by zero inside.
    while (t < timeToIncrease && set_) {
        set_(originalFov_ + increaseCurve.Evaluate(t / timeToIncrease) * fovIncrease);
        t += Time::Delta();
        co_await NextFrame();
    }
}

Routine FovKick::KickDown() {
    float t = 0.0f;
    while (true) {
        if (!set_ || !get_) co_return;
        const float from = get_() - originalFov_;
        // Nothing to ease when the view is already at or below its original width or no time is
        // given; the line after the loop sets it directly.
        if (from <= 0.0f || timeToDecrease <= 0.0f) break;
        t += Time::Delta();
        // Runs the increase curve backwards: a quarter of the way through, it is read at 0.75. The
        // max holds the last step at 0 when t overshoots.
        set_(originalFov_ + increaseCurve.Evaluate(std::max(0.0f, 1.0f - t / timeToDecrease)) * fovIncrease);
        if (t >= timeToDecrease) break;
        co_await NextFrame();
    }
    if (set_) set_(originalFov_);
}

void HeadBob::Setup(const glm::vec3& originalLocalPosition, float bobBaseInterval) {
    original_ = originalLocalPosition;
    // The interval is a divisor in DoHeadBob, so zero or less falls back to 1.
    interval_ = bobBaseInterval > 0.0f ? bobBaseInterval : 1.0f;
    cycleX_ = cycleY_ = 0.0f;
}

glm::vec3 HeadBob::DoHeadBob(float speed, float dt) {
    const float length = bobCurve.Length() > 0.0f ? bobCurve.Length() : 1.0f;
    // The position is read before the cycles advance, so the first call after Setup uses the
    // curve's start.
    const float x = original_.x + bobCurve.Evaluate(cycleX_) * horizontalBobRange;
    const float y = original_.y + bobCurve.Evaluate(cycleY_) * verticalBobRange;
    cycleX_ += speed * dt / interval_;
    // At speed 5, dt 0.02 and interval 5, x advances 0.02 and y 0.04 with the default ratio of 2,
    // giving two vertical cycles per horizontal one.
    cycleY_ += speed * dt / interval_ * verticalToHorizontalRatio;
    // Subtracting keeps the remainder, so 2.03 on a curve of length 2 goes on at 0.03. It wraps
    // once per call, so one step must stay shorter than the curve.
    if (cycleX_ > length) cycleX_ -= length;
    if (cycleY_ > length) cycleY_ -= length;
    return {x, y, original_.z};
}

Routine LandingDip::DoBobCycle() {
    const float half = bobDuration * 0.5f;
    float t = 0.0f;
    while (t < half) {
        // With the defaults, half is 0.1, so t = 0.05 gives an offset of 0.05.
        offset_ = bobAmount * (t / half);
        t += Time::Delta();
        co_await NextPhysicsStep();
    }
    t = 0.0f;
    while (t < half) {
        offset_ = bobAmount * (1.0f - t / half);
        t += Time::Delta();
        co_await NextPhysicsStep();
    }
    // The loop ends before its formula reaches zero, so the rest position is set exactly.
    offset_ = 0.0f;
}

}  // namespace engine
