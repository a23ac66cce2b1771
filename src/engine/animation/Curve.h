#pragma once
// A curve of keys (time, value, in and out tangents), evaluated with cubic
// Hermite pieces; before the first and after the last key it holds the end values
// unless it loops. Authored as [[t, v], ...] or [[t, v, inTangent, outTangent], ...].

#include "engine/core/FieldCodec.h"

#include <vector>

namespace engine {

struct CurveKey {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

class Curve {
public:
    Curve() = default;
    explicit Curve(std::vector<CurveKey> keys, bool loop = false) : keys_(std::move(keys)), loop_(loop) {}
    // Straight line from (t0, v0) to (t1, v1).
    static Curve Linear(float t0, float v0, float t1, float v1);
    // Smooth ease from (t0, v0) to (t1, v1) with flat ends.
    static Curve EaseInOut(float t0, float v0, float t1, float v1);

    float Evaluate(float time) const;
    bool Empty() const { return keys_.empty(); }
    float Length() const { return keys_.empty() ? 0.0f : keys_.back().time - keys_.front().time; }
    const std::vector<CurveKey>& Keys() const { return keys_; }
    bool Loops() const { return loop_; }
    void SetLoop(bool on) { loop_ = on; }

private:
    std::vector<CurveKey> keys_;
    bool loop_ = false;
};

// Authored as an array of keys, or {"keys": [...], "loop": true}.
template <>
struct FieldCodec<Curve> {
    static void Read(const nlohmann::json& j, Curve& out, ReadContext& ctx);
};

}  // namespace engine
