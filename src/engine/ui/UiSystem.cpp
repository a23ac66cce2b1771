/*
 * Runs the UI's two steps in a frame: layout and pointer events at the start, then a second layout
 * and the draw list after the late frame. The second layout picks up what components moved in
 * between.
 */
#include "engine/ui/UiSystem.h"

#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasTree.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiDrawBuilder.h"
#include "engine/ui/UiDrawList.h"

namespace engine::ui {

UiSystem& UiSystem::Instance() {
    static UiSystem system;
    return system;
}

void UiSystem::LayOutAll() {
    for (Canvas* c : Canvas::RootsInDrawingOrder()) LayOutCanvas(*c);
}

void UiSystem::FrameStart() {
    LayOutAll();
    // True only during pointer delivery, because components that run later may move widgets.
    layoutFresh_ = true;
    pointers_.Update();
    layoutFresh_ = false;
}

void UiSystem::AfterLateFrame() {
    LayOutAll();
    BuildDrawList();
}

void UiSystem::BuildDrawList() {
    UiDrawList& list = CurrentUiDrawList();
    list.Clear();
    Font::StartDrawPass();
    UiDrawBuilder out(list);
    for (Canvas* canvas : Canvas::RootsInDrawingOrder()) {
        for (const PlacedGraphic& p : CollectGraphics(*canvas)) {
            GraphicPlacement at{p.rect, p.toWorld, p.graphic->color * p.graphic->tint};
            // Alphas multiply: colour 0.8, tint 0.5 and inherited 0.5 give 0.2. Graphics at zero
            // or below are skipped.
            at.color.a *= p.alpha;
            if (at.color.a <= 0.0f) continue;
            at.color = glm::clamp(at.color, glm::vec4(0.0f), glm::vec4(1.0f));
            out.SetClip(p.clip);
            // A graphic that throws is logged, and the remaining ones are still drawn.
            try {
                p.graphic->Populate(out, at);
            } catch (const std::exception& e) {
                Log::ErrorAt(p.graphic, "{0}", e.what());
            }
        }
    }
    Font::StampVersions(list);
}

}  // namespace engine::ui
