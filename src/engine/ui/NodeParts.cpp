/*
 * Caches an object's UI components and rescans only when a cheap count no longer agrees. Update is
 * to be called before the lists are read, since Stale is checked nowhere else.
 */
#include "engine/ui/NodeParts.h"

#include "engine/core/Component.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/RectMask.h"

namespace engine::ui {

bool NodeParts::Stale(const SceneObject& o) const {
    if (o.Components().size() != componentCount_) return true;
    // A removed part reads as none; together with the count this catches a swap.
    int alive = 0;
    for (const auto& g : graphics) alive += g ? 1 : 0;
    for (const auto& g : groups) alive += g ? 1 : 0;
    for (const auto& l : layout) alive += l.first ? 1 : 0;
    alive += canvas ? 1 : 0;
    alive += mask ? 1 : 0;
    return alive != found_;
}

void NodeParts::Update(const SceneObject& o) {
    if (!Stale(o)) return;
    *this = NodeParts();
    // The casts are independent, so a component that is both a Graphic and a LayoutController
    // lands in both lists and counts twice, here and in Stale alike. For canvas and mask the first
    // one found is kept.
    for (const auto& c : o.Components()) {
        Component* p = c.get();
        if (auto* g = dynamic_cast<Graphic*>(p)) graphics.emplace_back(g);
        if (auto* g = dynamic_cast<CanvasGroup*>(p)) groups.emplace_back(g);
        // The Ref tells whether the component still lives; check it before using the raw pointer
        // beside it.
        if (auto* l = dynamic_cast<LayoutController*>(p)) layout.emplace_back(Ref<Component>(p), l);
        if (auto* k = dynamic_cast<Canvas*>(p); k != nullptr && !canvas) canvas.Reset(k);
        if (auto* m = dynamic_cast<RectMask*>(p); m != nullptr && !mask) mask.Reset(m);
    }
    componentCount_ = o.Components().size();
    found_ = static_cast<int>(graphics.size() + groups.size() + layout.size()) + (canvas ? 1 : 0) + (mask ? 1 : 0);
}

}  // namespace engine::ui
