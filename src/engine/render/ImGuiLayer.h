#pragma once
// Dear ImGui on the renderer's GL context: feeds it the display size, time and
// mouse, runs the immediate-mode callbacks and the debug overlay, and draws the result.

#include "engine/render/DebugOverlay.h"

#include <glm/glm.hpp>

struct ImGuiContext;

namespace engine {

struct GuiMouse {
    glm::vec2 position{-1.0f};  // pixels from the top-left; negative when outside
    bool buttons[3] = {false, false, false};
    float wheel = 0.0f;
};

class ImGuiLayer {
public:
    // Needs a current GL context; `glslVersionLine` is "#version 300 es" or "#version 330 core".
    explicit ImGuiLayer(const char* glslVersionLine);
    ~ImGuiLayer();
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;

    // One GUI frame drawn into the bound framebuffer.
    void Frame(glm::ivec2 size, float frameSeconds, const GuiMouse& mouse, const RenderStats& stats);
    // True when the GUI is under the mouse (the game should not take the press).
    bool WantsMouse() const;

    DebugOverlay overlay;

private:
    ImGuiContext* context_ = nullptr;
};

}  // namespace engine
