#include "engine/ui/CanvasTree.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {
namespace {

// A switched-off canvas inside another hides its branch.
bool BranchShown(const SceneObject& o, bool isRoot) {
    if (!o.ActiveSelf()) return false;
    if (isRoot) return true;
    const Canvas* c = o.GetComponent<Canvas>();
    return c == nullptr || c->Enabled();
}

void LayOutNode(Transform& t, bool isRoot) {
    SceneObject& o = t.GetSceneObject();
    if (!BranchShown(o, isRoot)) return;
    if (auto* rt = o.GetComponent<RectTransform>()) rt->Sync();
    for (Component* c : o.GetComponents<Component>()) {
        if (auto* lc = dynamic_cast<LayoutController*>(c); lc != nullptr && c->IsActiveAndEnabled()) lc->ApplyLayout();
    }
    const std::vector<Transform*> children = t.Children();
    for (Transform* child : children) LayOutNode(*child, false);
}

// Screen bounds of a rectangle as x0, y0, x1, y1.
glm::vec4 ScreenBounds(RectTransform& rt) {
    const auto c = rt.GetWorldCorners(false);
    glm::vec2 lo(c[0]), hi(c[0]);
    for (const auto& p : c) {
        lo = glm::min(lo, glm::vec2(p));
        hi = glm::max(hi, glm::vec2(p));
    }
    return {lo, hi};
}

struct Walk {
    std::vector<PlacedGraphic>& out;

    void Node(Transform& t, bool isRoot, float alpha, bool blocks, bool clipped, glm::vec4 clip) {
        SceneObject& o = t.GetSceneObject();
        if (!BranchShown(o, isRoot)) return;
        for (CanvasGroup* g : o.GetComponents<CanvasGroup>()) {
            if (!g->Enabled()) continue;
            alpha *= g->alpha;
            blocks = blocks && g->blocksRaycasts;
        }
        if (auto* m = o.GetComponent<RectMask>(); m != nullptr && m->Enabled()) {
            const glm::vec4 b = ScreenBounds(RectTransform::Require(o));
            clip = clipped ? glm::vec4(glm::max(glm::vec2(clip), glm::vec2(b)), glm::min(glm::vec2(clip.z, clip.w), glm::vec2(b.z, b.w)))
                           : b;
            clipped = true;
            if (clip.z <= clip.x || clip.w <= clip.y) return;  // nothing of the branch can be seen
        }
        glm::ivec4 pixels{0};
        if (clipped) {
            const int x0 = static_cast<int>(std::floor(clip.x));
            const int y0 = static_cast<int>(std::floor(clip.y));
            pixels = {x0, y0, static_cast<int>(std::ceil(clip.z)) - x0, static_cast<int>(std::ceil(clip.w)) - y0};
        }
        for (Graphic* g : o.GetComponents<Graphic>()) {
            if (g->Enabled()) out.push_back(PlacedGraphic{g, alpha, blocks, pixels});
        }
        for (Transform* child : t.Children()) Node(*child, false, alpha, blocks, clipped, clip);
    }
};

}  // namespace

void LayOutCanvas(Canvas& root) {
    root.PlaceOnScreen();
    LayOutNode(root.GetTransform(), true);
}

std::vector<PlacedGraphic> CollectGraphics(Canvas& root) {
    std::vector<PlacedGraphic> out;
    Walk{out}.Node(root.GetTransform(), true, 1.0f, true, false, glm::vec4(0.0f));
    return out;
}

}  // namespace engine::ui
