#pragma once
// A value tween: one float, or a two- or three-component vector, from a start to
// an end over a duration along one of seven curves. It is a component added to the
// animated object at run time, and it tells its target how it goes by messages
// (SendMessage by method name: nobody answering is no fault). The wait before the
// start runs in scaled time, the tween itself in real time, so a tween begun goes
// on while the game is paused.

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Value.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace world {

class OTween : public engine::Component {
public:
    enum class EaseType : std::int32_t { Linear = 0, CubicIn, CubicOut, BounceIn, BounceOut, ElasticIn, ElasticOut };
    enum class VariableType : std::int32_t { Float = 0, V3 = 1, V2 = 2 };

    std::string id;
    engine::Ref<engine::SceneObject> target;
    EaseType easeType = EaseType::Linear;
    float delayToStart = 0.0f;
    float duration = 0.0f;
    bool isStart = false;
    std::string startCallBack, updateCallBack, endCallBack;

    // The curve's value at time t of d, from b by the change c (Penner's equations).
    // A length of 0 or less is over at once: the end value.
    static float Ease(EaseType type, float t, float b, float c, float d);

    // Starts a tween on `obj` (a float, a vec2 or a vec3; `endValue` of the same kind)
    // and returns its id; none ("") for a start and an end of different kinds.
    static std::string ValueTo(engine::SceneObject& obj, EaseType easeType, const engine::Value& startValue,
                               const engine::Value& endValue, float duration, float delaytToStart,
                               std::string startCallBack, std::string updateCallBack, std::string endCallBack);
    // The tweens running (or waiting, or holding their end value).
    static std::vector<OTween*> Running();

    // The value the tween reports at `elapsed` seconds of its run.
    engine::Value ValueAt(float elapsed) const;

    void OnFrame() override;
    void OnDestroy() override;

private:
    engine::Routine Launch();

    std::array<float, 3> start_{}, end_{};
    float startTime_ = 0.0f;
    VariableType variableType = VariableType::Float;
};

inline constexpr std::array<std::pair<OTween::EaseType, std::string_view>, 7> kEaseTypeNames{{
    {OTween::EaseType::Linear, "Linear"},
    {OTween::EaseType::CubicIn, "CubicIn"},
    {OTween::EaseType::CubicOut, "CubicOut"},
    {OTween::EaseType::BounceIn, "BounceIn"},
    {OTween::EaseType::BounceOut, "BounceOut"},
    {OTween::EaseType::ElasticIn, "ElasticIn"},
    {OTween::EaseType::ElasticOut, "ElasticOut"},
}};

}  // namespace world

template <>
struct engine::EnumNames<world::OTween::EaseType> {
    static constexpr bool defined = true;
    static const auto& Get() { return world::kEaseTypeNames; }
};
