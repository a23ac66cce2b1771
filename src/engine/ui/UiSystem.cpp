#include "engine/ui/UiSystem.h"

#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasTree.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiDrawBuilder.h"
#include "engine/ui/UiDrawList.h"

#include <algorithm>

namespace engine::ui {

UiSystem& UiSystem::Instance() {
    static UiSystem system;
    return system;
}

std::vector<Canvas*> UiSystem::RootCanvases() {
    std::vector<Canvas*> out;
    if (!Engine::Exists()) return out;
    for (Canvas* c : Engine::Get().FindAll<Canvas>()) {
        if (c->IsActiveAndEnabled() && c->IsRoot()) out.push_back(c);
    }
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    return out;
}

void UiSystem::LayOutAll() {
    for (Canvas* c : RootCanvases()) LayOutCanvas(*c);
}

void UiSystem::FrameStart() {
    LayOutAll();
    pointers_.Update();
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
    for (Canvas* canvas : RootCanvases()) {
        for (const PlacedGraphic& p : CollectGraphics(*canvas)) {
            glm::vec4 color = p.graphic->color * p.graphic->tint;
            color.a *= p.alpha;
            if (color.a <= 0.0f) continue;
            out.SetClip(p.clip);
            try {
                p.graphic->Populate(out, glm::clamp(color, glm::vec4(0.0f), glm::vec4(1.0f)));
            } catch (const std::exception& e) {
                Log::ErrorAt(p.graphic, "{0}", e.what());
            }
        }
    }
    Font::StampVersions(list);
}

}  // namespace engine::ui
