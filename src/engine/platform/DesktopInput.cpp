/*
 * Turns SDL window, keyboard, mouse and finger events into a list of input calls, which a separate
 * step then plays into the engine's input. Between events it remembers the held keys, the mouse
 * button, the fingers on the screen and the last reported buttons and axes, so that only changes
 * are reported. Key changes update the held set first, and buttons and axes are then worked out
 * from that set. Losing focus runs the same key path to let everything go. Events must therefore
 * reach one instance in the order they happened.
 */
#include "engine/platform/DesktopInput.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

std::string KeyName(SDL_Keycode key) {
    std::string name = SDL_GetKeyName(key);
    // The unsigned char parameter matters: SDL names can hold UTF-8 bytes, and tolower is
    // undefined for negative values.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char ch) { return std::tolower(ch); });
    return name;
}

const char* PhaseName(TouchPhase p) {
    switch (p) {
        case TouchPhase::Began: return "began";
        case TouchPhase::Moved: return "moved";
        case TouchPhase::Stationary: return "stationary";
        case TouchPhase::Ended: return "ended";
        case TouchPhase::Cancelled: return "cancelled";
    }
    return "?";
}

InputCall TouchCall(int finger, TouchPhase phase, glm::vec2 position) {
    InputCall c;
    c.kind = InputCall::Kind::Touch;
    c.finger = finger;
    c.phase = phase;
    c.position = position;
    return c;
}

// No position means the hover is off; the zero position stored then is only a filler, and Apply
// checks the flag before using it.
InputCall HoverCall(std::optional<glm::vec2> position) {
    InputCall c;
    c.kind = InputCall::Kind::Hover;
    c.off = !position;
    c.position = position.value_or(glm::vec2(0.0f));
    return c;
}

}  // namespace

std::string InputCall::ToString() const {
    switch (kind) {
        case Kind::Touch: return fmt::format("touch {} {} {:g},{:g}", finger, PhaseName(phase), position.x, position.y);
        case Kind::Hover: return off ? std::string("hover off") : fmt::format("hover {:g},{:g}", position.x, position.y);
        case Kind::Axis: return fmt::format("axis {} {:g}", name, value);
        case Kind::Button: return fmt::format("button {} {}", name, down ? "down" : "up");
        case Kind::Key: return fmt::format("key {} {}", name, down ? "down" : "up");
        case Kind::Quit: return "quit";
    }
    return "?";
}

std::set<std::string> DesktopInput::KeyNames() {
    // Goes from scancode to name to keycode so that each entry gets the same lower-case spelling
    // as a reported key. Scancodes without a name or a matching keycode are skipped, and the set
    // merges duplicates.
    std::set<std::string> names;
    // Every key of the standard layout, by the name OnKey reports it with.
    for (int sc = SDL_SCANCODE_UNKNOWN + 1; sc < SDL_NUM_SCANCODES; ++sc) {
        const char* scancodeName = SDL_GetScancodeName(static_cast<SDL_Scancode>(sc));
        if (scancodeName == nullptr || *scancodeName == '\0') continue;
        const SDL_Keycode key = SDL_GetKeyFromName(scancodeName);
        if (key != SDLK_UNKNOWN) names.insert(KeyName(key));
    }
    return names;
}

std::vector<InputCall> DesktopInput::Map(const SDL_Event& e, const Surface& s) {
    std::vector<InputCall> out;
    // Window points, top-left origin, to pixels with the origin at the bottom-left.
    auto fromPoints = [&](int x, int y) {
        // With 2 pixels per point and a surface 1200 pixels high, the point (10, 100) becomes (20,
        // 1000).
        return glm::vec2(x * s.pixelsPerPoint, s.heightPixels - y * s.pixelsPerPoint);
    };
    switch (e.type) {
        case SDL_QUIT:
        // A default InputCall is a Quit call, so nothing needs filling in.
        case SDL_APP_TERMINATING: out.push_back(InputCall{}); break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) out.push_back(InputCall{});
            // The releases come first and the hover call below is appended to them, so this
            // assignment has to stay ahead of it.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) out = ReleaseAll();
            if (e.window.event == SDL_WINDOWEVENT_LEAVE || e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                out.push_back(HoverCall(std::nullopt));
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (e.key.repeat == 0) OnKey(e.key.keysym.sym, e.type == SDL_KEYDOWN, out);
            break;
        case SDL_MOUSEBUTTONDOWN:
            // Touches also arrive as mouse events; they are handled as touches.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || mouseDown_) break;
            mouseDown_ = true;
            lastMouse_ = fromPoints(e.button.x, e.button.y);
            // Hover ends before the touch begins, so the two are not active together for the one
            // pointer.
            out.push_back(HoverCall(std::nullopt));
            out.push_back(TouchCall(0, TouchPhase::Began, lastMouse_));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            if (!mouseDown_) {
                out.push_back(HoverCall(fromPoints(e.motion.x, e.motion.y)));
                break;
            }
            lastMouse_ = fromPoints(e.motion.x, e.motion.y);
            out.push_back(TouchCall(0, TouchPhase::Moved, lastMouse_));
            break;
        case SDL_MOUSEBUTTONUP:
            // A release without a recorded press is dropped. This happens when ReleaseAll has
            // already cancelled the touch, and finger 0 must not end a second time.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
            mouseDown_ = false;
            out.push_back(TouchCall(0, TouchPhase::Ended, fromPoints(e.button.x, e.button.y)));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // The mouse also arrives as touches on some systems; it is finger 0 already.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            // Touch positions are 0..1 of the window, top-left origin.
            const glm::vec2 p(e.tfinger.x * s.widthPixels, (1.0f - e.tfinger.y) * s.heightPixels);
            if (e.type == SDL_FINGERDOWN) {
                if (fingers_.contains(e.tfinger.fingerId)) break;
                // The number is chosen before the map entry is made, since a new entry starts with
                // id 1 and would count as taken.
                const int finger = FreeFinger();
                fingers_[e.tfinger.fingerId] = {finger, p};
                out.push_back(TouchCall(finger, TouchPhase::Began, p));
            } else if (auto it = fingers_.find(e.tfinger.fingerId); it != fingers_.end()) {
                // Motion or lifting of an unknown finger never gets here, for instance after
                // ReleaseAll has cleared the map. The stored position is what a later cancel
                // reports.
                it->second.last = p;
                out.push_back(TouchCall(it->second.id, e.type == SDL_FINGERUP ? TouchPhase::Ended : TouchPhase::Moved, p));
                // Erased last, because the call above still reads the finger's number through the
                // iterator.
                if (e.type == SDL_FINGERUP) fingers_.erase(it);
            }
            break;
        }
        default: break;
    }
    return out;
}

std::vector<InputCall> DesktopInput::Key(SDL_Keycode key, bool down) {
    std::vector<InputCall> out;
    OnKey(key, down, out);
    return out;
}

// With fingers 1 and 3 down the next one gets 2. Number 0 is left to the mouse.
int DesktopInput::FreeFinger() const {
    // The lowest free number from 1, so fingers stay small and reusable.
    int n = 1;
    while (std::any_of(fingers_.begin(), fingers_.end(), [n](const auto& f) { return f.second.id == n; })) ++n;
    return n;
}

void DesktopInput::OnKey(SDL_Keycode key, bool down, std::vector<InputCall>& out) {
    // Drops a press of a key already held and a release of one that is not, so each call past this
    // point is a real change.
    if (down == held_.contains(key)) return;
    if (down) held_.insert(key);
    else held_.erase(key);

    InputCall k;
    k.kind = InputCall::Kind::Key;
    k.name = KeyName(key);
    k.down = down;
    out.push_back(k);

    for (const ButtonKeys& b : bindings_) {
        if (std::find(b.keys.begin(), b.keys.end(), key) == b.keys.end()) continue;
        // A button stays down while any of its keys is held. With two keys bound, pressing the
        // second or letting go of just one reports nothing.
        const bool anyHeld = std::any_of(b.keys.begin(), b.keys.end(), [&](SDL_Keycode k2) { return held_.contains(k2); });
        // A button seen for the first time starts as false here, so its first press counts as a
        // change.
        bool& last = buttons_[b.button];
        if (anyHeld == last) continue;
        last = anyHeld;
        InputCall c;
        c.kind = InputCall::Kind::Button;
        c.name = b.button;
        c.down = anyHeld;
        out.push_back(c);
    }
    EmitAxes(out);
}

void DesktopInput::EmitAxes(std::vector<InputCall>& out) {
    auto any = [&](SDL_Keycode a, SDL_Keycode b) { return held_.contains(a) || held_.contains(b) ? 1.0f : 0.0f; };
    // Opposite keys cancel: D with A gives 0, while D with the right arrow still gives 1, not 2.
    const glm::vec2 now(any(SDLK_d, SDLK_RIGHT) - any(SDLK_a, SDLK_LEFT), any(SDLK_w, SDLK_UP) - any(SDLK_s, SDLK_DOWN));
    const char* names[2] = {"Horizontal", "Vertical"};
    for (int i = 0; i < 2; ++i) {
        // Exact comparison is fine, as the values can only be -1, 0 or 1.
        if (now[i] == axes_[i]) continue;
        axes_[i] = now[i];
        InputCall c;
        c.kind = InputCall::Kind::Axis;
        c.name = names[i];
        c.value = now[i];
        out.push_back(c);
    }
}

std::vector<InputCall> DesktopInput::ReleaseAll() {
    std::vector<InputCall> out;
    // A copy is walked because OnKey erases from held_ during the loop.
    const std::set<SDL_Keycode> keys = held_;
    // Going through OnKey also brings the bound buttons and axes back to rest. Steps in between
    // can show up: with A and D held, releasing A first reports Horizontal 1, then releasing D
    // reports 0.
    for (SDL_Keycode k : keys) OnKey(k, false, out);
    if (mouseDown_) {
        mouseDown_ = false;
        out.push_back(TouchCall(0, TouchPhase::Cancelled, lastMouse_));
    }
    // Each finger is cancelled where it was last seen, as no event supplies a position here.
    for (const auto& [_, f] : fingers_) out.push_back(TouchCall(f.id, TouchPhase::Cancelled, f.last));
    fingers_.clear();
    return out;
}

void DesktopInput::Apply(const std::vector<InputCall>& calls, Input& input) {
    for (const InputCall& c : calls) {
        switch (c.kind) {
            case InputCall::Kind::Touch: input.QueueTouch(c.finger, c.phase, c.position); break;
            case InputCall::Kind::Hover:
                input.SetHover(c.off ? std::nullopt : std::optional<glm::vec2>(c.position));
                break;
            case InputCall::Kind::Axis: input.SetAxis(c.name, c.value); break;
            case InputCall::Kind::Button: input.QueueButton(c.name, c.down); break;
            case InputCall::Kind::Key: input.QueueKey(c.name, c.down); break;
            // Quit changes nothing in the input, so the caller has to look for it in the list
            // itself.
            case InputCall::Kind::Quit: break;
        }
    }
}

}  // namespace engine
