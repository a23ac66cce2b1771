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

// The UI parts of a node, cached on its RectTransform when it has one.
const NodeParts& PartsOf(const SceneObject& o, const RectTransform* rt, NodeParts& scratch) {
    if (rt != nullptr) return rt->Parts();
    scratch.Update(o);
    return scratch;
}

// A switched-off canvas inside another hides its branch.
bool BranchShown(const SceneObject& o, const NodeParts& parts, bool isRoot) {
    if (!o.ActiveSelf()) return false;
    return isRoot || !parts.canvas || parts.canvas->Enabled();
}

// `parentRect`: the rectangle of the nearest ancestor that has one.
void LayOutNode(Transform& t, bool isRoot, const RectTransform::Rect& parentRect) {
    SceneObject& o = t.GetSceneObject();
    auto* rt = o.GetComponent<RectTransform>();
    NodeParts scratch;
    const NodeParts& parts = PartsOf(o, rt, scratch);
    if (!BranchShown(o, parts, isRoot)) return;
    if (rt != nullptr) rt->Sync(&parentRect);
    const auto layout = parts.layout;  // a controller may change the object's components
    for (const auto& [component, controller] : layout) {
        // The walk only enters active branches, so enabled is enough.
        if (component && component->Enabled()) controller->ApplyLayout();
    }
    const RectTransform::Rect rect = rt != nullptr ? rt->RectIn(parentRect.size) : parentRect;
    const std::vector<Transform*> children = t.Children().ToVector();
    for (Transform* child : children) LayOutNode(*child, false, rect);
}

// Screen bounds of a rectangle as x0, y0, x1, y1.
glm::vec4 ScreenBounds(const RectTransform::Rect& r, const glm::mat4& toWorld) {
    const auto c = RectTransform::CornersOf(r, toWorld);
    glm::vec2 lo(c[0]), hi(c[0]);
    for (const auto& p : c) {
        lo = glm::min(lo, glm::vec2(p));
        hi = glm::max(hi, glm::vec2(p));
    }
    return {lo, hi};
}

// What a branch inherits from the nodes above it.
struct Inherited {
    float alpha = 1.0f;
    bool blocks = true;
    bool clipped = false;
    glm::vec4 clip{0.0f};  // x0, y0, x1, y1
    RectTransform::Rect rect;
    glm::mat4 toWorld{1.0f};
};

struct Walk {
    std::vector<PlacedGraphic>& out;

    void Node(Transform& t, bool isRoot, Inherited in) {
        SceneObject& o = t.GetSceneObject();
        auto* rt = o.GetComponent<RectTransform>();
        NodeParts scratch;
        const NodeParts& parts = PartsOf(o, rt, scratch);
        if (!BranchShown(o, parts, isRoot)) return;
        in.toWorld = isRoot ? t.LocalToWorld() : in.toWorld * t.LocalMatrix();
        if (rt != nullptr) in.rect = rt->RectIn(in.rect.size);
        for (const auto& g : parts.groups) {
            if (!g || !g->Enabled()) continue;
            in.alpha *= g->alpha;
            in.blocks = in.blocks && g->blocksRaycasts;
        }
        if (RectMask* m = parts.mask.Get(); m != nullptr && m->Enabled()) {
            const glm::vec4 b = ScreenBounds(in.rect, in.toWorld);
            in.clip = in.clipped ? glm::vec4(glm::max(glm::vec2(in.clip), glm::vec2(b)),
                                             glm::min(glm::vec2(in.clip.z, in.clip.w), glm::vec2(b.z, b.w)))
                                 : b;
            in.clipped = true;
            if (in.clip.z <= in.clip.x || in.clip.w <= in.clip.y) return;  // nothing of the branch can be seen
        }
        glm::ivec4 pixels{0};
        if (in.clipped) {
            const int x0 = static_cast<int>(std::floor(in.clip.x));
            const int y0 = static_cast<int>(std::floor(in.clip.y));
            pixels = {x0, y0, static_cast<int>(std::ceil(in.clip.z)) - x0, static_cast<int>(std::ceil(in.clip.w)) - y0};
        }
        for (const auto& g : parts.graphics) {
            if (g && g->Enabled()) out.push_back(PlacedGraphic{g.Get(), in.alpha, in.blocks, pixels, in.rect, in.toWorld});
        }
        for (Transform* child : t.Children()) Node(*child, false, in);
    }
};

}  // namespace

void LayOutCanvas(Canvas& root) {
    root.PlaceOnScreen();
    LayOutNode(root.GetTransform(), true, RectTransform::Rect{});
}

std::vector<PlacedGraphic> CollectGraphics(Canvas& root) {
    std::vector<PlacedGraphic> out;
    Walk{out}.Node(root.GetTransform(), true, Inherited{});
    return out;
}

}  // namespace engine::ui
