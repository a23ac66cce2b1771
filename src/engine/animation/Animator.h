#pragma once
// A small animation state machine: named trigger, boolean, integer and real
// parameters; states that play for a length of time; transitions on
// conditions or at the end of a state. A state drives its object through
// messages: each track sends its curve's value every frame, each event sends
// once when its time passes.
//
//   {"class": "Animator", "defaultState": "Idle",
//    "parameters": [{"name": "AnimateRed", "type": "trigger"}],
//    "states": [{"name": "Idle"},
//               {"name": "Red", "length": 0.5,
//                "tracks": [{"message": "SetAlpha", "curve": [[0, 0.6], [0.5, 0]]}],
//                "transitions": [{"to": "Idle", "atEnd": true}]}],
//    "anyState": [{"to": "Red", "conditions": [{"parameter": "AnimateRed", "mode": "if"}]}]}

#include "engine/animation/Curve.h"
#include "engine/core/Component.h"

#include <map>
#include <string>
#include <vector>

namespace engine {

enum class AnimatorParameterType { Trigger, Bool, Int, Float };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    float defaultValue = 0.0f;
    static void DescribeRecord(RecordBuilder<AnimatorParameter>& r);
};

struct AnimatorCondition {
    enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
    std::string parameter;
    Mode mode = Mode::If;
    float threshold = 0.0f;
    static void DescribeRecord(RecordBuilder<AnimatorCondition>& r);
};

struct AnimatorTransition {
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool atEnd = false;  // only once the state has played its length
    static void DescribeRecord(RecordBuilder<AnimatorTransition>& r);
};

struct AnimatorTrack {
    std::string message;
    Curve curve;
    static void DescribeRecord(RecordBuilder<AnimatorTrack>& r);
};

struct AnimatorEvent {
    float time = 0.0f;
    std::string message;
    static void DescribeRecord(RecordBuilder<AnimatorEvent>& r);
};

struct AnimatorState {
    std::string name;
    float length = 1.0f;
    bool loop = false;
    std::vector<AnimatorTrack> tracks;
    std::vector<AnimatorEvent> events;
    std::vector<AnimatorTransition> transitions;
    static void DescribeRecord(RecordBuilder<AnimatorState>& r);
};

template <>
struct EnumNames<AnimatorParameterType> {
    static constexpr bool defined = true;
    static const std::vector<std::pair<AnimatorParameterType, const char*>>& Get();
};
template <>
struct EnumNames<AnimatorCondition::Mode> {
    static constexpr bool defined = true;
    static const std::vector<std::pair<AnimatorCondition::Mode, const char*>>& Get();
};

class Animator : public Component {
public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyState;
    std::string defaultState;
    float speed = 1.0f;

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    void SetInteger(const std::string& name, int value);
    void SetFloat(const std::string& name, float value);
    bool GetBool(const std::string& name) const;
    int GetInteger(const std::string& name) const;
    float GetFloat(const std::string& name) const;
    // The state playing now, and how far into it (seconds).
    const std::string& CurrentState() const { return current_; }
    float StateTime() const { return stateTime_; }
    // Jumps to a state at once.
    void Play(const std::string& state);

    void OnCreate() override;
    void OnFrame() override;

private:
    const AnimatorState* FindState(const std::string& name) const;
    AnimatorParameter* FindParameter(const std::string& name);
    const AnimatorParameter* FindParameter(const std::string& name) const;
    bool Holds(const AnimatorTransition& t, bool ended);
    void Consume(const AnimatorTransition& t);
    void Enter(const std::string& state);
    void Drive(const AnimatorState& s, float from, float to);

    std::map<std::string, float> values_;
    std::string current_;
    float stateTime_ = 0.0f;
};

}  // namespace engine
