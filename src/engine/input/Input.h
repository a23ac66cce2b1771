#pragma once
// The input model the game reads each frame: touches, the virtual joystick's
// axes, touch buttons and keys. Platform code and input files feed it through
// the Queue* calls; the engine applies the queue at the start of each frame.

#include <glm/glm.hpp>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};       // pixels, origin bottom-left
    glm::vec2 deltaPosition{0.0f};  // movement since the last frame
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    static Input& Get();

    // --- reading (game code) ---
    // Where the mouse points while it moves over the window with no button held
    // (none on a touch screen, while a button is held, or once it leaves the window).
    static std::optional<glm::vec2> Hover() { return Get().hover_; }
    static int TouchCount() { return static_cast<int>(Get().touches_.size()); }
    static const Touch& GetTouch(int index) { return Get().touches_.at(index); }
    static const std::vector<Touch>& Touches() { return Get().touches_; }
    // "Horizontal" and "Vertical": -1..1; unknown axes read 0.
    static float Axis(std::string_view name);
    // Touch buttons (by the names the game gives them) and keys ("p", "space", "escape", ...).
    static bool ButtonDown(std::string_view name);  // went down this frame
    static bool Button(std::string_view name);      // held
    static bool ButtonUp(std::string_view name);    // released this frame
    static bool KeyDown(std::string_view name);
    static bool Key(std::string_view name);
    static bool KeyUp(std::string_view name);

    // --- feeding (platform, widgets, input files) ---
    void QueueTouch(int finger, TouchPhase phase, glm::vec2 position);
    void SetHover(std::optional<glm::vec2> position) { hover_ = position; }
    void SetAxis(const std::string& name, float value);
    void QueueButton(const std::string& name, bool down);
    // Takes effect at once, for this frame's readers (touch buttons).
    void SetButton(const std::string& name, bool down);
    // Down this frame, released on the next.
    void QueueButtonTap(const std::string& name);
    void QueueKey(const std::string& name, bool down);
    void QueueKeyTap(const std::string& name);

    // Applies the queue; called by the engine at the start of each frame.
    void BeginFrame();
    void Reset();

private:
    struct State {
        bool held = false;
        bool down = false;
        bool up = false;
    };
    struct Event {
        enum Kind { TouchEv, ButtonEv, KeyEv } kind = TouchEv;
        int finger = 0;
        TouchPhase phase = TouchPhase::Began;
        glm::vec2 position{0.0f};
        std::string name;
        bool down = false;
    };
    static void Apply(std::map<std::string, State, std::less<>>& table, const Event& e);
    static Event Press(Event::Kind kind, const std::string& name, bool down);

    std::vector<Touch> touches_;
    std::optional<glm::vec2> hover_;
    std::map<std::string, float, std::less<>> axes_;
    std::map<std::string, State, std::less<>> buttons_;
    std::map<std::string, State, std::less<>> keys_;
    std::vector<Event> queue_;
    std::vector<Event> nextFrame_;  // releases of taps queued this frame
    std::vector<Event> releases_;   // releases of last frame's taps
};

}  // namespace engine
