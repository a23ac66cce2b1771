// Per-frame cost of the widgets: an inventory-sized canvas laid out, hit
// tested by a dragging finger and turned into the draw list every frame.
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"

#include <benchmark/benchmark.h>

namespace {

namespace ui = engine::ui;

engine::SceneObject* Child(engine::Engine& e, engine::SceneObject* parent, const std::string& name) {
    engine::SceneObject* o = e.CreateObject(name);
    o->GetTransform().SetParent(&parent->GetTransform(), false);
    return o;
}

// Four panels of 40 tiles, each tile an image with an icon image and a count text.
void BuildInventory(engine::Engine& e) {
    engine::SceneObject* root = e.CreateObject("Canvas");
    root->AddComponent<ui::Canvas>();
    for (int p = 0; p < 4; ++p) {
        engine::SceneObject* panel = Child(e, root, "Panel" + std::to_string(p));
        panel->AddComponent<ui::Image>();
        auto* grid = panel->AddComponent<ui::GridLayoutGroup>();
        grid->constraint = ui::GridConstraint::FixedColumnCount;
        grid->constraintCount = 8;
        grid->cellSize = {60, 60};
        panel->GetComponent<ui::RectTransform>()->sizeDelta = {500, 320};
        for (int t = 0; t < 40; ++t) {
            engine::SceneObject* tile = Child(e, panel, "Tile");
            tile->AddComponent<ui::Image>();
            Child(e, tile, "Icon")->AddComponent<ui::Image>();
            auto* count = Child(e, tile, "Count")->AddComponent<ui::Text>();
            count->text = std::to_string(t * 7);
        }
    }
}

void BM_InventoryCanvasFrame(benchmark::State& state) {
    engine::Engine e;
    BuildInventory(e);
    e.Frame(1.0 / 60.0);
    engine::Input::Get().QueueTouch(0, engine::TouchPhase::Began, {640, 360});
    e.Frame(1.0 / 60.0);
    float x = 0.0f;
    for (auto _ : state) {
        x = x > 600.0f ? 0.0f : x + 7.0f;
        engine::Input::Get().QueueTouch(0, engine::TouchPhase::Moved, {340 + x, 360});
        e.Frame(1.0 / 60.0);
    }
    state.counters["triangles"] = static_cast<double>(engine::CurrentUiDrawList().indices.size() / 3);
}
BENCHMARK(BM_InventoryCanvasFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
