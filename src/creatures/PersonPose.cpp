/*
 * Poses a simple figure in code from the animator's parameters. OnCreate stores the rest pose of
 * the parts it finds; OnLateFrame then reads the parameters, advances the punch, fall and walk
 * timers, and writes the parts. Rotations are built from the stored rest, not the last frame's
 * result, so errors don't pile up.
 */
#include "creatures/PersonPose.h"

#include "engine/animation/Animator.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace creatures {

ENGINE_COMPONENT(PersonPose, "PersonPose") {
    c.Field("stride", &PersonPose::stride);
    c.Field("dead", &PersonPose::dead);
}

namespace {
constexpr float kRunGait = 0.6f;
constexpr float kStepsPerSecond = 3.2f;  // at full gait
constexpr float kFallSeconds = 0.6f;
constexpr float kPunchSeconds = 0.3f;
const glm::vec3 kSide(1.0f, 0.0f, 0.0f);
}  // namespace

void PersonPose::OnCreate() {
    // The part constants index this list, so its order must match theirs. A path that isn't found
    // leaves an empty reference, and that part is skipped when posing.
    static constexpr std::array<const char*, kParts> kPaths{"Model", "Model/LegL", "Model/LegR",
                                                            "Model/ArmL", "Model/ArmR", "Model/Aim"};
    for (size_t i = 0; i < parts_.size(); ++i) {
        Part& p = parts_[i];
        p.t.Reset(GetTransform().Find(kPaths[i]));
        if (p.t) {
            p.position = p.t->localPosition;
            p.rotation = p.t->localRotation;
        }
    }
    animator_.Reset(GetComponent<engine::Animator>());
}

void PersonPose::Turn(int part, float pitchDegrees) {
    Part& p = parts_[static_cast<size_t>(part)];
    if (p.t) p.t->localRotation = p.rotation * glm::angleAxis(glm::radians(pitchDegrees), kSide);
}

void PersonPose::OnLateFrame() {
    const float dt = engine::Time::Delta();
    engine::Animator* a = animator_.Get();
    bool dying = dead;
    gait_ = 0.0f;
    aiming_ = false;
    if (a != nullptr) {
        gait_ = std::max(a->GetFloat("Speed_f"), a->GetFloat("speed"));
        if (a->CurrentState() == "run") gait_ = std::max(gait_, kRunGait);
        aiming_ = a->GetBool("Shoot_b") || a->GetInteger("WeaponType_int") > 0 || a->CurrentState() == "Fire_standing";
        dying = dying || a->GetBool("Death_b");
        if (a->GetBool("punch")) {
            // Consumed here, or the punch would be wound up again on the next frame and never
            // finish.
            a->ResetTrigger("punch");
            punch_ = kPunchSeconds;
        }
    }
    punch_ = std::max(punch_ - dt, 0.0f);
    if (dying) {
        // Nothing here lowers fall_, so a figure that has begun to fall never rises, even if dead
        // is cleared.
        fall_ = std::min(fall_ + dt / kFallSeconds, 1.0f);
        gait_ = 0.0f;
    }
    // A gait of 1 makes 3.2 full swings a second. Wrapping at a full turn keeps the phase small,
    // so it stays precise in a long run.
    phase_ = std::fmod(phase_ + dt * kStepsPerSecond * gait_ * 2.0f * 3.14159265f, 2.0f * 3.14159265f);
    // The swing grows with the gait: 0.3 gives half the stride, 0.6 the whole, and from 0.9 on it
    // is held at 1.5 times.
    const float swing = std::sin(phase_) * stride * std::min(gait_ / kRunGait, 1.5f);
    Turn(kLegL, swing);
    Turn(kLegR, -swing);
    Turn(kArmL, -swing * 0.8f);
    // The right arm points where the aim looks (its rest hangs down: a quarter turn up).
    const Part& aim = parts_[kAim];
    // Aiming comes before the punch and hides it, though the punch timer still runs down.
    if (aiming_ && aim.t && parts_[kArmR].t) {
        parts_[kArmR].t->localRotation = aim.t->localRotation * glm::angleAxis(glm::radians(-90.0f), kSide);
    } else if (punch_ > 0.0f) {
        // The arm goes out and back: 0 at the start, -90 degrees with 0.15 s left, and 0 again at
        // the end.
        Turn(kArmR, -90.0f * std::sin(punch_ / kPunchSeconds * 3.14159265f));
    } else {
        Turn(kArmR, swing * 0.8f);
    }
    // Falls on its back about the heels, and settles on the ground.
    Part& m = parts_[kModel];
    if (m.t) {
        // Smooths the fall at both ends: half way, 0.25 * 2 = 0.5, so the model is tipped 44
        // degrees and raised by 0.06.
        const float eased = fall_ * fall_ * (3.0f - 2.0f * fall_);
        m.t->localRotation = m.rotation * glm::angleAxis(glm::radians(-88.0f * eased), kSide);
        // The absolute value gives two rises per swing, one for each step. A dying figure has gait
        // 0 and doesn't bob.
        const float bob = std::abs(std::sin(phase_)) * 0.04f * std::min(gait_, 1.0f);
        m.t->localPosition = m.position + glm::vec3(0.0f, bob + 0.12f * eased, 0.0f);
    }
}

}  // namespace creatures
