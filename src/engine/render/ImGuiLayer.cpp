/*
 * Owns one Dear ImGui context with its OpenGL 3 backend and runs a whole GUI frame in each call to
 * Frame: input goes into ImGuiIO, callbacks and overlay issue their widgets, and the draw data
 * goes to GL. ImGui keeps its current context in a global, so each method selects context_ before
 * using it.
 */
#include "engine/render/ImGuiLayer.h"

#include "engine/render/ImmediateGui.h"

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

namespace engine {

ImGuiLayer::ImGuiLayer(const char* glslVersionLine) {
    IMGUI_CHECKVERSION();
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no imgui.ini beside the game
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    ImGui_ImplOpenGL3_Init(glslVersionLine);
}

ImGuiLayer::~ImGuiLayer() {
    ImGui::SetCurrentContext(context_);
    // The backend is shut down first because its state hangs on the ImGui context, and it still
    // needs GL to delete its objects.
    ImGui_ImplOpenGL3_Shutdown();
    ImGui::DestroyContext(context_);
}

bool ImGuiLayer::WantsMouse() const {
    ImGui::SetCurrentContext(context_);
    return ImGui::GetIO().WantCaptureMouse;
}

void ImGuiLayer::Frame(glm::ivec2 size, float frameSeconds, const GuiMouse& mouse, const RenderStats& stats) {
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(size.x), static_cast<float>(size.y));
    io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
    // ImGui needs a positive time step, so a zero or negative one becomes 1/60 s.
    io.DeltaTime = frameSeconds > 0.0f ? frameSeconds : 1.0f / 60.0f;
    // This ImGui predates its event queue: the mouse is set directly each frame.
    io.MousePos = mouse.position.x >= 0 ? ImVec2(mouse.position.x, mouse.position.y) : ImVec2(-FLT_MAX, -FLT_MAX);
    for (int i = 0; i < 3; ++i) io.MouseDown[i] = mouse.buttons[i];
    io.MouseWheel = mouse.wheel;

    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    // Widgets may be issued only between NewFrame and Render.
    ImmediateGui::DrawAll();
    overlay.Draw(stats, frameSeconds);
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace engine
