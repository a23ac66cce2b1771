#pragma once
// The engine's clocks. Scaled time stops while the time scale is 0; real time never does.

namespace engine {

struct TimeState {
    double delta = 0.0;          // this frame's scaled duration (the fixed step inside a physics step)
    double unscaledDelta = 0.0;  // this frame's real duration
    double timeScale = 1.0;
    double fixedStep = 0.02;
    double time = 0.0;           // scaled time since start
    double fixedTime = 0.0;      // scaled time of the physics steps
    double realtime = 0.0;       // real time since start-up
    double maxDelta = 1.0 / 3.0; // a long frame is cut to this, so physics cannot spiral
    long long frameCount = 0;
    bool inPhysicsStep = false;
};

class Time {
public:
    static float Delta();
    static float UnscaledDelta();
    static float Scale();
    static void SetScale(float scale);
    static float FixedStep();
    static void SetFixedStep(float step);
    static float SinceStart();
    static float RealSinceStartup();
    static long long FrameCount();
    static bool InPhysicsStep();
    static TimeState& State();
};

}  // namespace engine
