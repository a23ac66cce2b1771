/*
 * Plays one state at a time and moves between states by testing named values. OnCreate loads the
 * defaults into values_ and picks the first state, and the setters change values_ from outside.
 * OnFrame tests the any-state transitions, advances the time, sends events and track values
 * through Drive, then tests the state's own transitions. Holds decides whether a transition fires,
 * Consume clears the triggers it used, and Enter starts the target. OnFrame itself takes at most
 * one transition per call.
 */
#include "engine/animation/Animator.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"

namespace engine {

void AnimatorParameter::DescribeRecord(RecordBuilder<AnimatorParameter>& r) {
    r.Field("name", &AnimatorParameter::name);
    r.Field("type", &AnimatorParameter::type);
    // The key differs from the member name because default is a C++ keyword.
    r.Field("default", &AnimatorParameter::defaultValue);
}
void AnimatorCondition::DescribeRecord(RecordBuilder<AnimatorCondition>& r) {
    r.Field("parameter", &AnimatorCondition::parameter);
    r.Field("mode", &AnimatorCondition::mode);
    r.Field("threshold", &AnimatorCondition::threshold);
}
void AnimatorTransition::DescribeRecord(RecordBuilder<AnimatorTransition>& r) {
    r.Field("to", &AnimatorTransition::to);
    r.Field("conditions", &AnimatorTransition::conditions);
    r.Field("atEnd", &AnimatorTransition::atEnd);
}
void AnimatorTrack::DescribeRecord(RecordBuilder<AnimatorTrack>& r) {
    r.Field("message", &AnimatorTrack::message);
    r.Field("curve", &AnimatorTrack::curve);
}
void AnimatorEvent::DescribeRecord(RecordBuilder<AnimatorEvent>& r) {
    r.Field("time", &AnimatorEvent::time);
    r.Field("message", &AnimatorEvent::message);
}
void AnimatorState::DescribeRecord(RecordBuilder<AnimatorState>& r) {
    r.Field("name", &AnimatorState::name);
    r.Field("length", &AnimatorState::length);
    r.Field("loop", &AnimatorState::loop);
    r.Field("tracks", &AnimatorState::tracks);
    r.Field("events", &AnimatorState::events);
    r.Field("transitions", &AnimatorState::transitions);
}

const std::vector<std::pair<AnimatorParameterType, const char*>>& EnumNames<AnimatorParameterType>::Get() {
    // Built once on the first call and returned by reference, so it is ready even while other
    // globals are being initialised.
    static const std::vector<std::pair<AnimatorParameterType, const char*>> n = {
        {AnimatorParameterType::Trigger, "trigger"},
        {AnimatorParameterType::Bool, "bool"},
        {AnimatorParameterType::Int, "int"},
        {AnimatorParameterType::Float, "float"}};
    return n;
}
const std::vector<std::pair<AnimatorCondition::Mode, const char*>>& EnumNames<AnimatorCondition::Mode>::Get() {
    using M = AnimatorCondition::Mode;
    static const std::vector<std::pair<M, const char*>> n = {{M::If, "if"},       {M::IfNot, "ifNot"},
                                                            {M::Greater, "greater"}, {M::Less, "less"},
                                                            {M::Equals, "equals"}, {M::NotEqual, "notEqual"}};
    return n;
}

ENGINE_COMPONENT(Animator, "Animator") {
    c.Field("parameters", &Animator::parameters);
    c.Field("states", &Animator::states);
    c.Field("anyState", &Animator::anyState);
    c.Field("defaultState", &Animator::defaultState);
    c.Field("speed", &Animator::speed);
    c.Method("SetTrigger", &Animator::SetTrigger);
    c.Method("Play", &Animator::Play);
}

// The first state of that name wins. The pointer leads into the states vector, so adding or
// removing states makes it invalid.
const AnimatorState* Animator::FindState(const std::string& name) const {
    for (const auto& s : states) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

AnimatorParameter* Animator::FindParameter(const std::string& name) {
    for (auto& p : parameters) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

const AnimatorParameter* Animator::FindParameter(const std::string& name) const {
    // The cast is allowed here because the other overload only reads, and it saves writing the
    // search twice.
    return const_cast<Animator*>(this)->FindParameter(name);
}

void Animator::OnCreate() {
    // Every type is kept as a float: a bool as 0 or 1, and whole numbers exactly up to 16777216.
    for (const auto& p : parameters) values_[p.name] = p.defaultValue;
    // With no default state named, the first in the list is used; with no states at all the name
    // stays empty. Nothing is sent yet, unlike in Enter.
    current_ = defaultState.empty() && !states.empty() ? states.front().name : defaultState;
    stateTime_ = 0.0f;
}

namespace {
void Unknown(const Animator* a, const std::string& name) {
    Log::WarningAt(a, "Animator has no parameter '{0}'", name);
}
}  // namespace

// Stays at 1 until a transition that tests it is taken or ResetTrigger is called, so a trigger set
// too early waits for its turn. The setters check that the name exists, not that the type fits.
void Animator::SetTrigger(const std::string& name) {
    if (!FindParameter(name)) return Unknown(this, name);
    values_[name] = 1.0f;
}
void Animator::ResetTrigger(const std::string& name) {
    if (!FindParameter(name)) return Unknown(this, name);
    values_[name] = 0.0f;
}
void Animator::SetBool(const std::string& name, bool value) {
    if (!FindParameter(name)) return Unknown(this, name);
    values_[name] = value ? 1.0f : 0.0f;
}
void Animator::SetInteger(const std::string& name, int value) {
    if (!FindParameter(name)) return Unknown(this, name);
    values_[name] = static_cast<float>(value);
}
void Animator::SetFloat(const std::string& name, float value) {
    if (!FindParameter(name)) return Unknown(this, name);
    values_[name] = value;
}
bool Animator::GetBool(const std::string& name) const { return GetFloat(name) != 0.0f; }
// The cast drops the fraction, so 2.9 reads as 2.
int Animator::GetInteger(const std::string& name) const { return static_cast<int>(GetFloat(name)); }
// The other getters go through here, so an unknown name reads as 0 or false, without the warning
// the setters give.
float Animator::GetFloat(const std::string& name) const {
    auto it = values_.find(name);
    return it != values_.end() ? it->second : 0.0f;
}

// All conditions must hold together. A transition marked atEnd with no conditions fires as soon as
// the state has ended.
bool Animator::Holds(const AnimatorTransition& t, bool ended) {
    if (t.atEnd && !ended) return false;
    if (!t.atEnd && t.conditions.empty()) return false;  // would fire every frame
    for (const auto& c : t.conditions) {
        const float v = GetFloat(c.parameter);
        using M = AnimatorCondition::Mode;
        bool ok = false;
        switch (c.mode) {
            case M::If: ok = v != 0.0f; break;
            case M::IfNot: ok = v == 0.0f; break;
            case M::Greater: ok = v > c.threshold; break;
            case M::Less: ok = v < c.threshold; break;
            // An exact comparison, which suits whole numbers and bools; a real value that was
            // computed may miss the threshold by a rounding error.
            case M::Equals: ok = v == c.threshold; break;
            case M::NotEqual: ok = v != c.threshold; break;
        }
        if (!ok) return false;
    }
    return true;
}

// Clears only parameters of type Trigger; bools and numbers keep their values. It runs before
// Enter, so a trigger set again by a message from the new state is not lost.
void Animator::Consume(const AnimatorTransition& t) {
    for (const auto& c : t.conditions) {
        const AnimatorParameter* p = FindParameter(c.parameter);
        if (p != nullptr && p->type == AnimatorParameterType::Trigger) values_[c.parameter] = 0.0f;
    }
}

void Animator::Play(const std::string& state) {
    if (FindState(state) == nullptr) {
        Log::WarningAt(this, "Animator has no state '{0}'", state);
        return;
    }
    // A direct jump tests no conditions and leaves waiting triggers as they are.
    Enter(state);
}

// Starting from -1 lets events at time 0 through, since Drive sends only those later than its
// start. The tracks send their opening values at once, without waiting for the next frame.
void Animator::Enter(const std::string& state) {
    current_ = state;
    stateTime_ = 0.0f;
    if (const AnimatorState* s = FindState(state)) Drive(*s, -1.0f, 0.0f);
}

// The window leaves out its start and includes its end, so neighbouring frames never send an event
// twice: for steps 0.4 to 0.5 and 0.5 to 0.6, an event at 0.5 belongs to the first. Tracks send
// only their value at the end of the window.
void Animator::Drive(const AnimatorState& s, float from, float to) {
    SceneObject& o = GetSceneObject();
    for (const auto& e : s.events) {
        if (e.time > from && e.time <= to) o.SendMessage(e.message);
    }
    for (const auto& t : s.tracks) o.SendMessage(t.message, t.curve.Evaluate(to));
}

void Animator::OnFrame() {
    const AnimatorState* s = FindState(current_);
    // Tested before the state's own transitions, and with ended as false, so one marked atEnd does
    // not fire from here.
    for (const auto& t : anyState) {
        // Entering the state already playing from "any state" restarts it, as a trigger asks.
        if (Holds(t, false)) {
            Consume(t);
            Enter(t.to);
            return;
        }
    }
    // Comes after the loop above, so an animator whose current state is unknown can still be
    // brought into one from any state.
    if (s == nullptr) return;
    const float before = stateTime_;
    stateTime_ += Time::Delta() * speed;
    float shown = stateTime_;
    if (s->loop && s->length > 0.0f && stateTime_ >= s->length) {
        // Takes off whole loops and keeps the rest. With length 2, going from 1.9 to 2.2 leaves
        // 0.2: the first Drive covers 1.9 to 2, the second the new loop up to 0.2. Over several
        // loops in one frame, the ones between are not replayed.
        stateTime_ -= s->length * static_cast<int>(stateTime_ / s->length);
        shown = stateTime_;
        Drive(*s, before, s->length);
        Drive(*s, -1.0f, shown);
    } else {
        // Time is held at the length, so a finished state keeps sending its last track values and
        // no further events.
        Drive(*s, before, std::min(shown, s->length));
    }
    // A looping state never ends, so its atEnd transitions do not fire.
    const bool ended = !s->loop && stateTime_ >= s->length;
    // The first that holds is taken, so the order in the data is the priority.
    for (const auto& t : s->transitions) {
        if (Holds(t, ended)) {
            Consume(t);
            Enter(t.to);
            return;
        }
    }
}

}  // namespace engine
