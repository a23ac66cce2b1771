#pragma once
// Drives the widgets from the frame loop: at the start of each frame (input
// applied, before any component runs) it lays out the canvases and delivers
// pointer events; after the late frame it lays them out again and fills the
// UI draw list for the renderer. Attached by the first canvas to wake.

#include "engine/core/Engine.h"
#include "engine/ui/PointerInput.h"

#include <vector>

namespace engine::ui {

class Canvas;

class UiSystem : public EngineSystem {
public:
    static UiSystem& Instance();
    void AttachTo(Engine& engine) { engine.AddSystem(this); }

    void FrameStart() override;
    void AfterLateFrame() override;
    void BeforeSceneChange() override { pointers_.Reset(); }

    PointerInput& Pointers() { return pointers_; }
    // True while pointer events are delivered right after a layout pass, so hit
    // tests need not lay out again.
    bool LayoutIsFresh() const { return layoutFresh_; }

    static void LayOutAll();
    // Rebuilds CurrentUiDrawList() from the canvases as they are now.
    static void BuildDrawList();

private:
    PointerInput pointers_;
    bool layoutFresh_ = false;
};

}  // namespace engine::ui
