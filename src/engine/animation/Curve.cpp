/*
 * Evaluates a curve through timed keys by cubic Hermite interpolation, and reads such curves from
 * JSON. A key's in and out tangents are slopes, in value per unit of time. Evaluate needs the keys
 * in time order: Read checks this, while Linear and EaseInOut store their two keys as given.
 */
#include "engine/animation/Curve.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace engine {

Curve Curve::Linear(float t0, float v0, float t1, float v1) {
    // From (0, 0) to (2, 6) the slope is 3, and using it at both ends makes the cubic a straight
    // line. Equal times give 0 instead of a division by zero.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return Curve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

// Zero slopes make the curve leave and arrive flat.
Curve Curve::EaseInOut(float t0, float v0, float t1, float v1) { return Curve({{t0, v0, 0, 0}, {t1, v1, 0, 0}}); }

float Curve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (keys_.size() == 1) return keys_[0].value;
    const float start = keys_.front().time;
    const float end = keys_.back().time;
    if (loop_ && end > start) {
        // fmod keeps the sign of its input, so times before the start need one more period: with
        // keys from 1 to 3, time 0 gives 0 and then 2.
        time = start + std::fmod(time - start, end - start);
        if (time < start) time += end - start;
    }
    if (time <= start) return keys_.front().value;
    if (time >= end) return keys_.back().value;
    // The time now lies strictly between the first and last key, so the search stops at the last
    // key at the latest.
    size_t i = 1;
    while (keys_[i].time < time) ++i;
    const CurveKey& a = keys_[i - 1];
    const CurveKey& b = keys_[i];
    const float dt = b.time - a.time;
    if (dt <= 0.0f) return b.value;
    const float t = (time - a.time) / dt;
    const float t2 = t * t, t3 = t2 * t;
    // Halfway, the weights are 0.5 for both values and 0.125 and -0.125 for the tangents. These
    // are multiplied by dt because t runs from 0 to 1 while the slopes are per unit of time.
    const float h00 = 2 * t3 - 3 * t2 + 1, h10 = t3 - 2 * t2 + t, h01 = -2 * t3 + 3 * t2, h11 = t3 - t2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

// Takes either a bare array of keys or an object with keys and an optional loop flag. The lines
// after each check rely on it having passed.
void FieldCodec<Curve>::Read(const nlohmann::json& j, Curve& out, ReadContext& ctx) {
    const nlohmann::json* keys = &j;
    bool loop = false;
    if (j.is_object()) {
        if (!j.contains("keys")) ctx.Fail("a curve object needs \"keys\"");
        keys = &j["keys"];
        if (j.contains("loop")) FieldCodec<bool>::Read(j["loop"], loop, ctx);
    }
    if (!keys->is_array()) ctx.Fail("a curve is an array of [time, value] keys");
    std::vector<CurveKey> ks;
    for (const auto& k : *keys) {
        if (!k.is_array() || (k.size() != 2 && k.size() != 4)) ctx.Fail("a curve key is [time, value] or [time, value, in, out]");
        for (const auto& n : k) {
            if (!n.is_number()) ctx.Fail("curve keys hold numbers");
        }
        CurveKey key{k[0].get<float>(), k[1].get<float>()};
        if (k.size() == 4) {
            key.inTangent = k[2].get<float>();
            key.outTangent = k[3].get<float>();
        }
        // Equal times are allowed and make the value jump.
        if (!ks.empty() && key.time < ks.back().time) ctx.Fail("curve keys must be in time order");
        ks.push_back(key);
    }
    // Keys given without tangents get straight-line tangents to their neighbours.
    for (size_t i = 0; i < ks.size(); ++i) {
        if ((*keys)[i].size() == 4) continue;
        const CurveKey& prev = ks[i > 0 ? i - 1 : i];
        const CurveKey& next = ks[i + 1 < ks.size() ? i + 1 : i];
        const float span = next.time - prev.time;
        const float slope = span > 0 ? (next.value - prev.value) / span : 0.0f;
        ks[i].inTangent = ks[i].outTangent = slope;
    }
    out = Curve(std::move(ks), loop);
}

}  // namespace engine
