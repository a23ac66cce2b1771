// Curves and the animation state machine.
#include "engine/animation/Animator.h"
#include "engine/camera/CameraEffects.h"
#include "engine/core/SceneFile.h"
#include "support/TestComponents.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

// Evaluates curves at chosen times, then runs an animator and the camera's bobbing in small fixed
// steps and compares the results with values worked out by hand. The animator is built from a JSON
// template and sends its tracks and events as named messages to a Flash component on the same
// object, which records them for the test to read. A trigger set between frames is acted on in the
// next one.
TEST(Curve, InterpolatesHoldsItsEndsAndLoops) {
    engine::Curve line = engine::Curve::Linear(0, 0, 2, 4);
    // The line rises by 2 per unit of time, so time 1 gives 2. Before 0 and after 2 the end values
    // 0 and 4 hold.
    EXPECT_FLOAT_EQ(line.Evaluate(1), 2);
    EXPECT_FLOAT_EQ(line.Evaluate(-5), 0);
    EXPECT_FLOAT_EQ(line.Evaluate(9), 4);
    line.SetLoop(true);
    // Looping wraps time 3 round the length of 2 to time 1, which gives 2 again.
    EXPECT_NEAR(line.Evaluate(3), 2, 1e-5f);
    engine::Curve ease = engine::Curve::EaseInOut(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
    EXPECT_LT(ease.Evaluate(0.1f), 0.1f);  // starts slowly
}

// Receives the state machine's messages.
struct Flash : engine::Component {
    std::vector<float> alphas;
    int events = 0;
    void SetAlpha(float a) { alphas.push_back(a); }
    void Hit() { ++events; }
};
ENGINE_COMPONENT(Flash, "TestFlash") {
    // Messages are found by these names, so they must match the "message" entries in the template
    // below.
    c.Method("SetAlpha", &Flash::SetAlpha);
    c.Method("Hit", &Flash::Hit);
}

const char* kFlash = R"({"name": "Effect", "components": [
  {"class": "TestFlash"},
  {"class": "Animator", "defaultState": "Idle",
   "parameters": [{"name": "AnimateRed", "type": "trigger"}, {"name": "Hurt", "type": "bool"}],
   "states": [{"name": "Idle"},
              {"name": "Red", "length": 0.5, "tracks": [{"message": "SetAlpha", "curve": [[0, 1], [0.5, 0]]}],
               "events": [{"time": 0.25, "message": "Hit"}],
               "transitions": [{"to": "Idle", "atEnd": true}]},
              {"name": "Limp", "loop": true}],
   "anyState": [{"to": "Red", "conditions": [{"parameter": "AnimateRed", "mode": "if"}]}]}]})";

TEST(Animator, TriggersStartAStateThatPlaysItsTracksAndReturns) {
    testing_support::QuietLog log;
    engine::Engine e;
    engine::SceneObject* o = e.Instantiate(engine::Template::FromJson(nlohmann::json::parse(kFlash)));
    auto* anim = o->GetComponent<engine::Animator>();
    auto* flash = o->GetComponent<Flash>();
    e.Frame(0.1);
    EXPECT_EQ(anim->CurrentState(), "Idle");
    anim->SetTrigger("AnimateRed");
    e.Frame(0.1);
    EXPECT_EQ(anim->CurrentState(), "Red");
    EXPECT_FALSE(anim->GetBool("AnimateRed"));  // the transition used the trigger up
    ASSERT_FALSE(flash->alphas.empty());
    // The state starts at its time 0 in the frame that takes the trigger, so the first alpha is
    // the curve's start.
    EXPECT_FLOAT_EQ(flash->alphas.back(), 1.0f);
    // Three steps bring the state to 0.3 seconds: the event at 0.25 has passed once, and alpha is
    // 1 - 0.3 / 0.5 = 0.4.
    testing_support::RunFrames(e, 3, 0.1);
    EXPECT_EQ(flash->events, 1);
    EXPECT_LT(flash->alphas.back(), 0.5f);
    // Three more steps pass the length of 0.5, so the state goes back to Idle. The last alpha must
    // still be the curve's end value 0, not the one from the step before.
    testing_support::RunFrames(e, 3, 0.1);
    EXPECT_EQ(anim->CurrentState(), "Idle");
    EXPECT_FLOAT_EQ(flash->alphas.back(), 0.0f);
    anim->SetTrigger("Nope");
    EXPECT_EQ(log.Warnings(), 1);
}

TEST(CameraEffects, HeadBobStaysInRangeAndLandingDipReturnsToZero) {
    engine::HeadBob bob;
    bob.Setup({0, 1.8f, 0}, 2.0f);
    // Both start outside any height the bob reaches around 1.8, so the first sample replaces them.
    float lowest = 10, highest = -10;
    for (int i = 0; i < 200; ++i) {
        glm::vec3 p = bob.DoHeadBob(5.0f, 0.02f);
        lowest = std::min(lowest, p.y);
        highest = std::max(highest, p.y);
        EXPECT_LE(std::abs(p.x), bob.horizontalBobRange + 1e-4f);
    }
    EXPECT_NEAR(highest - lowest, 2 * bob.verticalBobRange, 0.02f);

    engine::Engine e;
    // The dip is a routine and needs a component to run on; this one does nothing else.
    struct Host : engine::Component {};
    auto* h = e.CreateObject()->AddComponent<Host>();
    engine::LandingDip dip;
    h->StartRoutine(dip.DoBobCycle());
    float deepest = 0;
    for (int i = 0; i < 30; ++i) {
        e.Frame(0.02);
        deepest = std::max(deepest, dip.Offset());
    }
    // The offset is only seen once per frame, so the deepest sample may fall slightly short of the
    // true peak. The 30 frames make 0.6 seconds, by which time the dip must be over.
    EXPECT_NEAR(deepest, dip.bobAmount, 0.02f);
    EXPECT_FLOAT_EQ(dip.Offset(), 0.0f);
}

}  // namespace
