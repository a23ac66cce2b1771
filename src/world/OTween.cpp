/*
 * Runs value animations as components. ValueTo checks the values, adds and fills a tween, lists it
 * and starts Launch, which waits out the delay and stamps the start time. From then on OnFrame
 * turns elapsed real time into a value through ValueAt and Ease and messages it to the target. A
 * tween with an end message destroys itself after sending it, and OnDestroy takes it off the
 * shared list.
 */
#include "world/OTween.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <random>

namespace world {
namespace {

using Ease = OTween::EaseType;

// The shared list is built on first use, so it does not depend on the order in which static
// objects are initialised.
std::vector<engine::Ref<OTween>>& Tweens() {
    static std::vector<engine::Ref<OTween>> tweens;
    return tweens;
}

// Four parabolas of the same steepness, 2.75 squared, each reaching 1 where it meets the next.
// Their low points rise through 0.75, 0.9375 and 0.984375. At u = 0.5 the second applies: w is
// about -0.045 and v about 0.766.
float BounceOut(float t, float b, float c, float d) {
    const float u = t / d;
    float v = 0.0f;
    if (u < 1.0f / 2.75f) {
        v = 7.5625f * u * u;
    } else if (u < 2.0f / 2.75f) {
        const float w = u - 1.5f / 2.75f;
        v = 7.5625f * w * w + 0.75f;
    } else if (u < 2.5f / 2.75f) {
        const float w = u - 2.25f / 2.75f;
        v = 7.5625f * w * w + 0.9375f;
    } else {
        const float w = u - 2.625f / 2.75f;
        v = 7.5625f * w * w + 0.984375f;
    }
    return c * v + b;
}

// A random version-4 identifier: ids are only handed back to callers, so they
// take nothing from the game's seeded draws.
std::string NewId() {
    static std::mt19937_64 draw{std::random_device{}()};
    // Clears the four version bits and sets them to 4; the next line does the same for the two
    // variant bits, which become binary 10.
    const unsigned long long hi = (draw() & 0xffffffffffff0fffULL) | 0x4000ULL;
    const unsigned long long lo = (draw() & 0x3fffffffffffffffULL) | 0x8000000000000000ULL;
    // 32 hex digits, 4 hyphens and the closing null.
    char text[37];
    // The shifts and masks keep each group within its printed width; a wider number would push the
    // text past the buffer and be cut short.
    std::snprintf(text, sizeof text, "%08llx-%04llx-%04llx-%04llx-%012llx", hi >> 32, (hi >> 16) & 0xffff, hi & 0xffff,
                  lo >> 48, lo & 0xffffffffffffULL);
    return text;
}

// The components a boxed value carries, and how many.
int Components(const engine::Value& v, std::array<float, 3>& out) {
    // Unused places are filled with zeros. The count doubles as the value's kind, and 0 stands for
    // a type that cannot be tweened.
    if (const float* f = std::get_if<float>(&v.v)) {
        out = {*f, 0.0f, 0.0f};
        return 1;
    }
    if (const glm::vec2* x = std::get_if<glm::vec2>(&v.v)) {
        out = {x->x, x->y, 0.0f};
        return 2;
    }
    if (const glm::vec3* x = std::get_if<glm::vec3>(&v.v)) {
        out = {x->x, x->y, x->z};
        return 3;
    }
    return 0;
}

}  // namespace

ENGINE_COMPONENT(OTween, "OTween") {
    c.Field("id", &OTween::id);
    c.Field("target", &OTween::target);
    c.Field("easeType", &OTween::easeType);
    c.Field("delayToStart", &OTween::delayToStart);
    c.Field("duration", &OTween::duration);
    c.Field("isStart", &OTween::isStart);
    c.Field("startCallBack", &OTween::startCallBack);
    c.Field("updateCallBack", &OTween::updateCallBack);
    c.Field("endCallBack", &OTween::endCallBack);
}

float OTween::Ease(EaseType type, float t, float b, float c, float d) {
    if (d <= 0.0f || t >= d) return b + c;  // a finished (or empty) run is exactly its end
    // Gives the start exactly. ElasticIn's own formula would miss it by about 0.0005 of the change
    // at t = 0.
    if (t <= 0.0f) return b;
    constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
    switch (type) {
        case Ease::Linear: return c * t / d + b;
        // Slow at first: halfway through the time, an eighth of the change is done.
        case Ease::CubicIn: {
            const float u = t / d;
            return c * u * u * u + b;
        }
        // The mirror of CubicIn: halfway through the time, seven eighths of the change is done.
        case Ease::CubicOut: {
            const float u = t / d - 1.0f;
            return c * (u * u * u + 1.0f) + b;
        }
        case Ease::BounceOut: return BounceOut(t, b, c, d);
        // BounceOut played backwards in time and value: at half time it gives 1 - 0.766, about
        // 0.234 of the change.
        case Ease::BounceIn: return c - BounceOut(d - t, 0.0f, c, d) + b;
        case Ease::ElasticIn: {
            // A sine with a period of 0.3 of the run, shifted by a quarter period and growing from
            // 1/1024 to full strength.
            const float p = 0.3f * d, s = p / 4.0f, u = t / d - 1.0f;
            return b - c * std::exp2(10.0f * u) * std::sin((u * d - s) * kTwoPi / p);
        }
        case Ease::ElasticOut: {
            // Here the swing dies away instead. It would still be about 0.0005 of the change past
            // the end at t = d, so the early return above is what lands it exactly.
            const float p = 0.3f * d, s = p / 4.0f, u = t / d;
            return c * std::exp2(-10.0f * u) * std::sin((u * d - s) * kTwoPi / p) + c + b;
        }
    }
    return b + c;
}

std::string OTween::ValueTo(engine::SceneObject& obj, EaseType easeType, const engine::Value& startValue,
                            const engine::Value& endValue, float duration, float delaytToStart,
                            std::string startCallBack, std::string updateCallBack, std::string endCallBack) {
    std::array<float, 3> from{}, to{};
    const int kind = Components(startValue, from);
    // Checked before the component is added, so a refused call leaves the object untouched.
    if (kind == 0 || Components(endValue, to) != kind) return "";  // nothing to animate between
    OTween* tween = obj.AddComponent<OTween>();
    tween->target.Reset(&obj);
    tween->easeType = easeType;
    tween->duration = duration;
    tween->delayToStart = delaytToStart;
    // Keeps OnFrame idle until Launch has passed the delay.
    tween->isStart = false;
    tween->startCallBack = std::move(startCallBack);
    tween->updateCallBack = std::move(updateCallBack);
    tween->endCallBack = std::move(endCallBack);
    tween->id = NewId();
    // Mapped by hand because the enum's numbers do not match the component counts: V3 is 1 and V2
    // is 2.
    tween->variableType = kind == 1 ? VariableType::Float : kind == 2 ? VariableType::V2 : VariableType::V3;
    tween->start_ = from;
    tween->end_ = to;
    Tweens().emplace_back(tween);
    // Comes after the fields are filled, since Launch reads the delay and the start message from
    // them.
    tween->StartRoutine(tween->Launch());
    return tween->id;
}

std::vector<OTween*> OTween::Running() {
    auto& all = Tweens();
    // Drops references to tweens that are gone, so no null is handed out. The returned pointers
    // hold only while their tweens live.
    std::erase_if(all, [](const engine::Ref<OTween>& t) { return !t; });
    std::vector<OTween*> out;
    for (const auto& t : all) out.push_back(t.Get());
    return out;
}

engine::Routine OTween::Launch() {
    if (delayToStart > 0.0f) co_await engine::WaitSeconds(delayToStart);
    isStart = true;
    // Stamped after the wait, so the delay is not part of the elapsed time.
    startTime_ = engine::Time::RealSinceStartup();
    if (!startCallBack.empty() && target) target->SendMessage(startCallBack);
}

engine::Value OTween::ValueAt(float elapsed) const {
    std::array<float, 3> v{};
    // Ease wants a change, not an end. From 2 to 10 over 4 seconds, Linear at 1 second gives 8 * 1
    // / 4 + 2 = 4. Unused components go from 0 to 0.
    for (int i = 0; i < 3; ++i) v[i] = Ease(easeType, elapsed, start_[i], end_[i] - start_[i], duration);
    switch (variableType) {
        case VariableType::Float: return engine::Value(v[0]);
        case VariableType::V2: return engine::Value(glm::vec2(v[0], v[1]));
        case VariableType::V3: return engine::Value(glm::vec3(v[0], v[1], v[2]));
    }
    return engine::Value(v[0]);
}

void OTween::OnFrame() {
    if (!isStart) return;
    const float elapsed = engine::Time::RealSinceStartup() - startTime_;
    const bool over = elapsed >= duration;
    // A late frame is held to the duration: at 1.02 seconds of a 1 second run the target still
    // gets the exact end value.
    if (target && !updateCallBack.empty()) target->SendMessage(updateCallBack, ValueAt(over ? duration : elapsed));
    if (!over || endCallBack.empty()) return;  // without an end name it keeps sending the end
    // Cleared before the end message and the destruction, so a further OnFrame would send nothing.
    isStart = false;
    if (target) target->SendMessage(endCallBack);
    engine::Engine::Get().Destroy(this);  // leaves the list as it goes
}

void OTween::OnDestroy() {
    std::erase_if(Tweens(), [this](const engine::Ref<OTween>& t) { return !t || t.Get() == this; });
}

}  // namespace world
