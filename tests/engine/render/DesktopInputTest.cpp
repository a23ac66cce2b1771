// Desktop controls: the mouse as finger 0, touches as fingers 1+, keys as axes,
// touch buttons by the bindings given and key names; reading a bindings file.
#include "engine/platform/DesktopInput.h"
#include "engine/resources/Resources.h"
#include "support/TestComponents.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

using engine::DesktopInput;

namespace {

// Hand-built SDL events go through DesktopInput::Map with a surface size, and the returned calls
// are compared as text, so no window or device is needed. DesktopInput remembers held keys and
// fingers between Map calls, which makes the order of events part of what is tested. One test goes
// further and applies the calls to the shared engine::Input, then reads them back through its
// queries. The bindings tests parse JSON into a key table and check the exact text of the errors.
SDL_Event Key(SDL_Keycode k, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = k;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// Coordinates are window points counted from the top-left, as SDL reports them. Passing
// SDL_TOUCH_MOUSEID as `which` marks an event that SDL made from a touch.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union, so only the member that matches the type is filled. A motion event
    // ignores the `button` argument.
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.which = which;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.button = button;
        e.button.which = which;
    }
    return e;
}

// Positions are fractions of the window from the top-left, not pixels: (0.5, 0.25) on an 800 by
// 600 surface comes out as 400,450, because y is flipped to 600 - 150. The default device only has
// to differ from SDL_MOUSE_TOUCHID, which marks touches made from the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event Window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

// The buttons these tests press; a game hands over its own table.
engine::KeyBindings TestBindings() {
    // Dive has two keys so that a case can check a button shared between them. The second argument
    // is the source name that error messages start with.
    return engine::ReadKeyBindings(nlohmann::json::parse(R"({
        "Jump": ["Space"], "Dive": ["C", "Left Ctrl"], "Fire": ["F"], "Loot": ["E"],
        "Inventory": ["I", "Tab"], "Pause": ["Escape"]})"),
                                   "test bindings");
}

// All events of a case pass through one DesktopInput in order. An empty `expected` means the
// events must produce no call at all.
struct Case {
    const char* name;
    std::vector<SDL_Event> events;
    std::vector<std::string> expected;  // every call made, in order
};

}  // namespace

// Shared controls change only when their combined state does. With A held the axis is -1, adding D
// gives 0, and releasing A leaves 1; Dive goes up only once both C and Left Ctrl are released.
// Finger numbers are reused: 900 takes 1 and 901 takes 2, then lifting 900 frees 1 for 902. In the
// focus case the late mouse release adds no "ended", since touch 0 was already cancelled.
TEST(DesktopInputTest, MapsEventsToInputCalls) {
    const Case cases[] = {
        {"mouse drag is finger 0 with a bottom-left origin",
         {Mouse(SDL_MOUSEBUTTONDOWN, 10, 20), Mouse(SDL_MOUSEMOTION, 30, 40), Mouse(SDL_MOUSEBUTTONUP, 30, 40)},
         {"hover off", "touch 0 began 10,580", "touch 0 moved 30,560", "touch 0 ended 30,560"}},
        {"motion without a press hovers; other buttons are not touches; leaving ends the hover",
         {Mouse(SDL_MOUSEMOTION, 5, 5), Mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT), Window(SDL_WINDOWEVENT_LEAVE)},
         {"hover 5,595", "hover off"}},
        {"mouse events made from touches are left to the touch events",
         {Mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)},
         {}},
        {"touches are fingers 1 and up, numbers reused",
         {Finger(SDL_FINGERDOWN, 900, 0.5f, 0.25f), Finger(SDL_FINGERDOWN, 901, 0.0f, 1.0f),
          Finger(SDL_FINGERMOTION, 901, 0.1f, 1.0f), Finger(SDL_FINGERUP, 900, 0.5f, 0.5f),
          Finger(SDL_FINGERDOWN, 902, 1.0f, 0.0f)},
         {"touch 1 began 400,450", "touch 2 began 0,0", "touch 2 moved 80,0", "touch 1 ended 400,300",
          "touch 1 began 800,600"}},
        {"touches made from the mouse are ignored",
         {Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)},
         {}},
        {"W and Up both drive Vertical; releasing one keeps it",
         {Key(SDLK_w, true), Key(SDLK_UP, true), Key(SDLK_w, false), Key(SDLK_UP, false)},
         {"key w down", "axis Vertical 1", "key up down", "key w up", "key up up", "axis Vertical 0"}},
        {"opposite keys cancel",
         {Key(SDLK_a, true), Key(SDLK_d, true), Key(SDLK_a, false)},
         {"key a down", "axis Horizontal -1", "key d down", "axis Horizontal 0", "key a up", "axis Horizontal 1"}},
        {"S and Left arrow",
         {Key(SDLK_s, true), Key(SDLK_LEFT, true)},
         {"key s down", "axis Vertical -1", "key left down", "axis Horizontal -1"}},
        {"touch buttons with their keys; key repeats are dropped",
         {Key(SDLK_SPACE, true), Key(SDLK_SPACE, true, true), Key(SDLK_SPACE, false), Key(SDLK_f, true),
          Key(SDLK_e, true), Key(SDLK_TAB, true), Key(SDLK_ESCAPE, true)},
         {"key space down", "button Jump down", "key space up", "button Jump up", "key f down", "button Fire down",
          "key e down", "button Loot down", "key tab down", "button Inventory down", "key escape down",
          "button Pause down"}},
        {"C and Left Ctrl are one Dive button",
         {Key(SDLK_c, true), Key(SDLK_LCTRL, true), Key(SDLK_c, false), Key(SDLK_LCTRL, false)},
         {"key c down", "button Dive down", "key left ctrl down", "key c up", "key left ctrl up", "button Dive up"}},
        {"I opens the inventory too; other keys only report their name",
         {Key(SDLK_i, true), Key(SDLK_p, true)},
         {"key i down", "button Inventory down", "key p down"}},
        {"closing the window quits",
         {Window(SDL_WINDOWEVENT_CLOSE)},
         {"quit"}},
        {"losing focus lets go of everything held",
         {Key(SDLK_w, true), Mouse(SDL_MOUSEBUTTONDOWN, 10, 10), Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f),
          Window(SDL_WINDOWEVENT_FOCUS_LOST), Mouse(SDL_MOUSEBUTTONUP, 10, 10)},
         {"key w down", "axis Vertical 1", "hover off", "touch 0 began 10,590", "touch 1 began 400,300", "key w up",
          "axis Vertical 0", "touch 0 cancelled 10,590", "touch 1 cancelled 400,300", "hover off"}},
    };
    // A scale of 1 keeps points equal to pixels, so only the flip of y shows: mouse y 20 becomes
    // 600 - 20 = 580.
    const DesktopInput::Surface surface{800, 600, 1.0f};
    for (const Case& c : cases) {
        // Each case needs a fresh mapper, because several end with keys still held and those would
        // leak into the next case's axes and buttons.
        DesktopInput input(TestBindings());
        std::vector<std::string> got;
        for (const SDL_Event& e : c.events) {
            // One event can give several calls or none. They are joined into one list, so their
            // order is checked but not which event produced which call.
            for (const auto& call : input.Map(e, surface)) got.push_back(call.ToString());
        }
        EXPECT_EQ(got, c.expected) << c.name;
    }
}

// Mouse points are scaled before y is flipped: (100, 50) at scale 2 is (200, 100) in pixels, and
// 1200 - 100 gives 1100.
TEST(DesktopInputTest, HighDensityWindowsScalePointsToPixels) {
    DesktopInput input;
    const DesktopInput::Surface surface{1600, 1200, 2.0f};
    const auto hover = input.Map(Mouse(SDL_MOUSEMOTION, 100, 50), surface);
    ASSERT_EQ(hover.size(), 1u);
    EXPECT_EQ(hover[0].ToString(), "hover 200,1100");
    const auto calls = input.Map(Mouse(SDL_MOUSEBUTTONDOWN, 100, 50), surface);
    // A press gives two calls, the end of the hover and then the touch, so the touch is at index
    // 1. The ASSERT stops the test before a shorter list is indexed.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].ToString(), "touch 0 began 200,1100");
}

TEST(DesktopInputTest, AppliedCallsReachTheGame) {
    engine::Input& in = engine::Input::Get();
    // engine::Input is one shared instance, so it is cleared here and again at the end to keep
    // held keys and touches from crossing between tests.
    in.Reset();
    DesktopInput input(TestBindings());
    const DesktopInput::Surface surface{800, 600, 1.0f};
    DesktopInput::Apply(input.Map(Mouse(SDL_MOUSEMOTION, 100, 100), surface), in);
    EXPECT_EQ(engine::Input::Hover(), glm::vec2(100, 500));
    for (const SDL_Event& e : {Key(SDLK_d, true), Key(SDLK_SPACE, true), Key(SDLK_p, true),
                               Mouse(SDL_MOUSEBUTTONDOWN, 100, 100)}) {
        DesktopInput::Apply(input.Map(e, surface), in);
    }
    EXPECT_FALSE(engine::Input::Hover()) << "a held button ends the hover";
    // The hover is read straight after Apply, while the axis, button, key and touch are read once
    // a frame has begun.
    in.BeginFrame();
    EXPECT_FLOAT_EQ(engine::Input::Axis("Horizontal"), 1.0f);
    EXPECT_TRUE(engine::Input::ButtonDown("Jump"));
    EXPECT_TRUE(engine::Input::KeyDown("p"));
    ASSERT_EQ(engine::Input::TouchCount(), 1);
    EXPECT_EQ(engine::Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(engine::Input::GetTouch(0).position, glm::vec2(100, 500));
    in.Reset();
}

// Good and bad texts share one loop, and an empty `mustSay` marks the good one. Every text is
// valid JSON, so the faults are in its shape or key names and not in its syntax.
TEST(KeyBindingsTest, ReadsButtonsAndKeysAndNamesTheFileAndEntryOfAFault) {
    const struct {
        const char* text;
        const char* mustSay;  // "" when the file is good
    } cases[] = {
        {R"({"Jump": ["Space"], "Dive": ["c", "Left Ctrl"], "Overlay": ["F3"], "Idle": []})", ""},
        {R"({"Jump": ["Spacebar"]})", "keys.json: button 'Jump': unknown key 'Spacebar'"},
        {R"({"Jump": [""]})", "keys.json: button 'Jump': unknown key ''"},
        {R"({"Jump": "Space"})", "keys.json: button 'Jump': expected a list of key names"},
        {R"({"Jump": [32]})", "keys.json: button 'Jump': expected a list of key names"},
        {R"(["Jump", "Space"])", "keys.json: expected an object of button names and key lists"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            const engine::KeyBindings b = engine::ReadKeyBindings(nlohmann::json::parse(c.text), "keys.json");
            // Reached only when nothing was thrown, so a bad text that is accepted fails here.
            EXPECT_STREQ(c.mustSay, "");
            // Idle counts although its key list is empty. In name order the entries are Dive,
            // Idle, Jump, Overlay, which puts Jump at index 2 and Overlay at 3.
            ASSERT_EQ(b.size(), 4u);
            EXPECT_EQ(b[0].button, "Dive");  // in name order
            EXPECT_EQ(b[0].keys, (std::vector<SDL_Keycode>{SDLK_c, SDLK_LCTRL}));
            EXPECT_EQ(b[2].keys, std::vector<SDL_Keycode>{SDLK_SPACE});
            EXPECT_EQ(b[3].keys, std::vector<SDL_Keycode>{SDLK_F3});
        } catch (const engine::ResourceError& e) {
            // This also covers the good text: if it throws, its message cannot equal the empty
            // `mustSay`.
            EXPECT_EQ(std::string(e.what()), c.mustSay);
        }
    }
}

TEST(KeyBindingsTest, TheGamesFileReadsAndAMissingFileIsNamed) {
    testing_support::QuietLog quiet;
    engine::Resources::SetRoot(DRIFTWOOD_ASSETS_DIR);
    const engine::KeyBindings game = engine::LoadKeyBindings("settings/bindings.json");
    // Only checks that something was read, so the game's bindings can change without touching this
    // test.
    EXPECT_FALSE(game.empty());
    try {
        engine::LoadKeyBindings("settings/none.json");
        ADD_FAILURE() << "read a file that is not there";
    } catch (const engine::ResourceError& e) {
        // rfind with position 0 tests for a prefix, which leaves the rest of the message free to
        // vary.
        EXPECT_EQ(std::string(e.what()).rfind("settings/none.json: no such file", 0), 0u) << e.what();
    }
}
