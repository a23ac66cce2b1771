// Clocks, the fixed physics step and routines.
#include "engine/input/Input.h"
#include "support/TestComponents.h"

#include <gtest/gtest.h>

using engine::Engine;
using engine::Time;
using testing_support::RunFrames;

namespace {

// Covers the clocks, the fixed physics step and routines, with two small components that record
// what the engine did to them. StepCounter counts physics steps, and Host offers routines that
// note the frame in which each wait ended. The tests feed frames of a chosen length, so the
// expected steps and frame numbers can be worked out by hand.
struct StepCounter : engine::Component {
    int steps = 0;
    int keyDownSteps = 0;
    float stepDelta = 0;
    void OnPhysicsStep() override {
        ++steps;
        // Inside a step this reads the fixed step length, not the length of the frame.
        stepDelta = Time::Delta();
        if (engine::Input::KeyDown("p")) ++keyDownSteps;
    }
};

TEST(Time, PhysicsStepsComeFromAnAccumulatorOfScaledTime) {
    Engine e;
    auto* c = e.CreateObject()->AddComponent<StepCounter>();
    e.Frame(0.05);  // 2 steps, 0.01 left over
    EXPECT_EQ(c->steps, 2);
    EXPECT_FLOAT_EQ(c->stepDelta, 0.02f);
    e.Frame(0.01);  // leftover completes a third
    EXPECT_EQ(c->steps, 3);
    Time::SetScale(0.0f);
    RunFrames(e, 10, 0.05);
    EXPECT_EQ(c->steps, 3);
    EXPECT_FLOAT_EQ(Time::Delta(), 0.0f);
    // Scaled time stops at 0.05 + 0.01 = 0.06, while real time adds ten frames of 0.05 and reaches
    // 0.56. Frames are counted while paused too: 1 + 1 + 10 = 12.
    EXPECT_NEAR(Time::SinceStart(), 0.06f, 1e-5f);
    EXPECT_NEAR(Time::RealSinceStartup(), 0.56f, 1e-5f);
    EXPECT_EQ(Time::FrameCount(), 12);
}

TEST(Time, AKeyThatWentDownCountsInEveryStepOfThatFrameOnly) {
    Engine e;
    auto* c = e.CreateObject()->AddComponent<StepCounter>();
    engine::Input::Get().QueueKeyTap("p");
    e.Frame(0.06);  // three steps
    e.Frame(0.06);
    // Six steps ran in the two frames, but the key went down in the first, so its three count.
    EXPECT_EQ(c->keyDownSteps, 3);
}

// A routine host that records what its routines did.
struct Host : engine::Component {
    std::vector<std::string> log;
    engine::Routine Sequence() {
        log.push_back("start");
        co_await engine::NextFrame();
        log.push_back("next@" + std::to_string(Time::FrameCount()));
        co_await engine::WaitSeconds(1.0);
        log.push_back("scaled@" + std::to_string(Time::FrameCount()));
        // The condition is read through this, so the routine must not outlive its component.
        co_await engine::WaitUntil([this] { return flag; });
        log.push_back("until");
        co_await engine::EndOfFrame();
        log.push_back("end");
    }
    engine::Routine RealWait() {
        co_await engine::WaitRealSeconds(0.5);
        log.push_back("real@" + std::to_string(Time::FrameCount()));
    }
    engine::Routine Forever() {
        while (true) {
            // Counts before waiting, so starting the routine already adds one tick.
            ++ticks;
            co_await engine::NextFrame();
        }
    }
    bool flag = false;
    int ticks = 0;
};

TEST(Routine, RunsAtOnceToItsFirstWaitThenFollowsItsWaits) {
    Engine e;
    auto* h = e.CreateObject()->AddComponent<Host>();
    h->StartRoutine(h->Sequence());
    EXPECT_EQ(h->log, (std::vector<std::string>{"start"}));
    RunFrames(e, 1, 0.25);  // frame 1
    EXPECT_EQ(h->log.back(), "next@1");
    // Four frames of 0.25 make the 1 s wait that began in frame 1, so it ends in frame 5.
    RunFrames(e, 4, 0.25);  // frames 2..5: 1 s of scaled time after frame 1
    EXPECT_EQ(h->log.back(), "scaled@5");
    RunFrames(e, 3, 0.25);
    EXPECT_EQ(h->log.size(), 3u);
    h->flag = true;
    e.Frame(0.25);
    // One frame adds both "until" and "end": the condition is met during the frame and its end
    // follows in the same one.
    EXPECT_EQ(h->log, (std::vector<std::string>{"start", "next@1", "scaled@5", "until", "end"}));
}

TEST(Routine, RealTimeWaitsRunWhilePausedScaledOnesDoNot) {
    Engine e;
    auto* h = e.CreateObject()->AddComponent<Host>();
    Time::SetScale(0.0f);
    h->StartRoutine(h->RealWait());
    h->StartRoutine(h->Sequence());
    RunFrames(e, 10, 0.125);
    // 0.5 s of real time is four frames of 0.125. The length is exact in binary, so no rounding
    // can move the wake-up to a neighbouring frame.
    EXPECT_NE(std::find(h->log.begin(), h->log.end(), "real@4"), h->log.end());
    // Ten frames are 1.25 s of real time, enough to end the 1 s wait if it ran on the real clock.
    // rfind from position 0 tests whether the entry starts with "scaled".
    EXPECT_EQ(h->log.back().rfind("scaled", 0), std::string::npos);
}

TEST(Routine, StopsByHandleWithItsComponentAndWithItsObject) {
    Engine e;
    engine::SceneObject* o = e.CreateObject();
    auto* h = o->AddComponent<Host>();
    engine::RoutineHandle a = h->StartRoutine(h->Forever());
    RunFrames(e, 3);
    // One tick at the start and one in each of three frames.
    EXPECT_EQ(h->ticks, 4);
    a.Stop();
    RunFrames(e, 3);
    EXPECT_EQ(h->ticks, 4);
    EXPECT_FALSE(a.IsRunning());

    h->StartRoutine(h->Forever());
    o->SetActive(false);  // deactivating the object ends its routines
    o->SetActive(true);
    RunFrames(e, 3);
    // The new start adds the fifth tick. Switching the object back on does not revive the routine.
    EXPECT_EQ(h->ticks, 5);

    engine::RoutineHandle b = h->StartRoutine(h->Forever());
    e.Destroy(h);
    RunFrames(e, 2);
    // The handle can still be asked after its component is gone; h itself must not be used any
    // more.
    EXPECT_FALSE(b.IsRunning());
}

TEST(Routine, RepeatCallsAfterDelayThenEveryRate) {
    Engine e;
    auto* h = e.CreateObject()->AddComponent<Host>();
    int calls = 0;
    h->Repeat([&] { ++calls; }, 1.0f, 0.5f);
    RunFrames(e, 7, 0.125);  // 0.875 s
    EXPECT_EQ(calls, 0);
    RunFrames(e, 9, 0.125);  // 2.0 s: at 1.0, 1.5, 2.0
    EXPECT_EQ(calls, 3);
    h->CancelRepeats();
    // 1.25 s more would have brought calls at 2.5 and 3.0 had the repeat still been running.
    RunFrames(e, 10, 0.125);
    EXPECT_EQ(calls, 3);
}

}  // namespace
