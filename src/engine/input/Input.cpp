/*
 * Turns queued events into per-frame state in one shared Input. Queue calls only record;
 * BeginFrame clears the previous frame's edges, applies the releases of earlier taps and then the
 * queued events in order. SetAxis and SetButton skip the queue and change the tables directly.
 * Readers therefore see steady queued input between two BeginFrame calls.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace engine {

Input& Input::Get() {
    static Input input;
    return input;
}

namespace {
template <typename Table>
auto Lookup(const Table& t, std::string_view name) {
    // find does not insert, so asking for an unknown name leaves the table alone and gives 0 or an
    // all-false state.
    auto it = t.find(name);
    return it != t.end() ? it->second : typename Table::mapped_type{};
}
}  // namespace

float Input::Axis(std::string_view name) { return Lookup(Get().axes_, name); }
bool Input::ButtonDown(std::string_view name) { return Lookup(Get().buttons_, name).down; }
bool Input::Button(std::string_view name) { return Lookup(Get().buttons_, name).held; }
bool Input::ButtonUp(std::string_view name) { return Lookup(Get().buttons_, name).up; }
bool Input::KeyDown(std::string_view name) { return Lookup(Get().keys_, name).down; }
bool Input::Key(std::string_view name) { return Lookup(Get().keys_, name).held; }
bool Input::KeyUp(std::string_view name) { return Lookup(Get().keys_, name).up; }

void Input::QueueTouch(int finger, TouchPhase phase, glm::vec2 position) {
    Event e;  // a touch
    e.finger = finger;
    e.phase = phase;
    e.position = position;
    queue_.push_back(e);
}

// The value persists until it is set again, since BeginFrame leaves axes alone; a released stick
// must be set back to 0.
void Input::SetAxis(const std::string& name, float value) { axes_[name] = std::clamp(value, -1.0f, 1.0f); }

Input::Event Input::Press(Event::Kind kind, const std::string& name, bool down) {
    Event e;
    e.kind = kind;
    e.name = name;
    e.down = down;
    return e;
}

void Input::QueueButton(const std::string& name, bool down) { queue_.push_back(Press(Event::ButtonEv, name, down)); }

// The down or up edge set here lasts until the next BeginFrame clears it.
void Input::SetButton(const std::string& name, bool down) { Apply(buttons_, Press(Event::ButtonEv, name, down)); }

// The release waits in a separate list: if both went into queue_, one BeginFrame would apply them
// together and held would never be seen. BeginFrame N applies the press and moves the release to
// releases_; BeginFrame N+1 applies it.
void Input::QueueButtonTap(const std::string& name) {
    QueueButton(name, true);
    nextFrame_.push_back(Press(Event::ButtonEv, name, false));
}

void Input::QueueKey(const std::string& name, bool down) { queue_.push_back(Press(Event::KeyEv, name, down)); }

void Input::QueueKeyTap(const std::string& name) {
    QueueKey(name, true);
    nextFrame_.push_back(Press(Event::KeyEv, name, false));
}

// Edges are set only when held changes, so repeated down events from a key kept pressed do not
// raise down again.
void Input::Apply(std::map<std::string, State, std::less<>>& table, const Event& e) {
    State& s = table[e.name];
    if (e.down && !s.held) s.down = true;
    if (!e.down && s.held) s.up = true;
    s.held = e.down;
}

void Input::BeginFrame() {
    // A lifted finger stays listed for the frame of its "ended" phase only.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled;
    });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = glm::vec2(0.0f);
    }
    for (auto& [_, s] : buttons_) s.down = s.up = false;
    for (auto& [_, s] : keys_) s.down = s.up = false;

    std::vector<Event> events;
    events.swap(queue_);
    // Releases of last frame's taps come first, so a tap repeated at once still reads as down.
    std::vector<Event> releases;
    // releases_ has to be emptied before it takes over nextFrame_; swapped the other way round, a
    // tap would be released in the same frame as its press.
    releases.swap(releases_);
    releases_.swap(nextFrame_);
    for (const Event& e : releases) Apply(e.kind == Event::ButtonEv ? buttons_ : keys_, e);
    for (auto& [_, s] : buttons_) s.up = false;
    for (auto& [_, s] : keys_) s.up = false;

    for (const Event& e : events) {
        if (e.kind == Event::ButtonEv) {
            Apply(buttons_, e);
            continue;
        }
        if (e.kind == Event::KeyEv) {
            Apply(keys_, e);
            continue;
        }
        // Lifted entries are skipped, so a finger id that lands again within the same frame gets a
        // new entry beside its ended one.
        auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) {
            return t.fingerId == e.finger && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Cancelled;
        });
        if (e.phase == TouchPhase::Began) {
            if (it != touches_.end()) continue;  // already down
            touches_.push_back(Touch{e.finger, e.position, glm::vec2(0.0f), TouchPhase::Began});
            continue;
        }
        if (it == touches_.end()) continue;  // move or lift of an unknown finger
        // Several moves in one frame add up: from x 10 to 14 to 20 gives 4 + 6 = 10.
        it->deltaPosition += e.position - it->position;
        it->position = e.position;
        if (e.phase == TouchPhase::Moved) {
            // A finger that lands and moves in the same frame stays Began, so readers do not miss
            // the touch starting.
            if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
        } else {
            it->phase = e.phase;
        }
    }
}

// Assigning a fresh object also drops held buttons, axes and pending tap releases, without raising
// any up edge.
void Input::Reset() { *this = Input(); }

}  // namespace engine
