/*
 * Works out a widget's rectangle from its parent's size and keeps anchoredPosition in agreement
 * with the Transform's local position. Sizes are computed on demand: GetRect climbs the parent
 * chain until it meets a root canvas, which supplies its own size, or runs out of ancestors.
 * Positions are stored, so Sync has to run before a world matrix is read; SyncChain does that for
 * one widget and its ancestors.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/ClassRegistry.h"
#include "engine/ui/Canvas.h"

#include <cmath>
#include <limits>
#include <vector>

namespace engine::ui {

ENGINE_COMPONENT(RectTransform, "RectTransform") {
    c.Field("anchorMin", &RectTransform::anchorMin);
    c.Field("anchorMax", &RectTransform::anchorMax);
    c.Field("pivot", &RectTransform::pivot);
    c.Field("anchoredPosition", &RectTransform::anchoredPosition);
    c.Field("sizeDelta", &RectTransform::sizeDelta);
}

RectTransform& RectTransform::Require(SceneObject& o) {
    if (auto* rt = o.GetComponent<RectTransform>()) return *rt;
    return *o.AddComponent<RectTransform>();
}

Canvas* RectTransform::DrivingCanvas() const {
    Canvas* c = Parts().canvas.Get();
    // A canvas that is not a root gives null here, so its rectangle follows its anchors like that
    // of an ordinary widget.
    return c != nullptr && c->IsRoot() ? c : nullptr;
}

RectTransform* RectTransform::ParentRect() const {
    const Transform* parent = GetTransform().Parent();
    if (parent != nullptr && parent == parentOf_ && parentRect_) return parentRect_.Get();
    for (const Transform* t = parent; t != nullptr; t = t->Parent()) {
        if (auto* rt = t->GetSceneObject().GetComponent<RectTransform>()) {
            if (t == parent) {
                parentOf_ = parent;  // remembered only for a direct parent: nothing between can change
                parentRect_.Reset(rt);
            }
            return rt;
        }
    }
    return nullptr;
}

RectTransform::Rect RectTransform::RectIn(glm::vec2 parentSize) const {
    if (Canvas* c = DrivingCanvas()) {
        const glm::vec2 size = c->SizeInUnits();
        return Rect{-0.5f * size, size};
    }
    // With a parent 400 wide, anchors at 0.25 and 0.75 and a sizeDelta of 20, the width is 20 +
    // 400 * 0.5 = 220. The local origin is the pivot, so a pivot of 0.5 puts the left edge at
    // -110.
    const glm::vec2 size = sizeDelta + parentSize * (anchorMax - anchorMin);
    return Rect{-pivot * size, size};
}

RectTransform::Rect RectTransform::GetRect() const {
    const RectTransform* parent = DrivingCanvas() == nullptr ? ParentRect() : nullptr;
    // Without a parent rectangle the anchors stretch over nothing and sizeDelta alone is the size.
    return RectIn(parent != nullptr ? parent->Size() : glm::vec2(0.0f));
}

glm::vec2 RectTransform::AnchorReference(const Rect& parent) const {
    const glm::vec2 lo = parent.min + parent.size * anchorMin;
    const glm::vec2 hi = parent.min + parent.size * anchorMax;
    // When the anchors are apart, the pivot also picks the point between them from which
    // anchoredPosition is measured.
    return lo + (hi - lo) * pivot;
}

void RectTransform::Sync(const Rect* parentRect) {
    if (DrivingCanvas() != nullptr) return;  // the canvas places itself on the screen
    Rect parent;
    if (parentRect != nullptr) parent = *parentRect;
    else if (const RectTransform* p = ParentRect()) parent = p->GetRect();
    Transform& t = GetTransform();
    const glm::vec2 local(t.localPosition);
    // A new parent counts as a move even if the local position is unchanged, because the anchors
    // now refer to another rectangle.
    const bool moved = synced_ && (local != lastLocal_ || t.Parent() != lastParent_);
    // The Transform wins only if it moved since the last sync and SetAnchoredPosition was not
    // called meanwhile. With the reference at 50, dragging local x to 80 makes anchoredPosition.x
    // 30; otherwise a resized parent moves the widget and leaves anchoredPosition alone.
    if (moved && !anchoredDirty_) {
        anchoredPosition = local - AnchorReference(parent);
    } else {
        const glm::vec2 p = AnchorReference(parent) + anchoredPosition;
        t.localPosition.x = p.x;
        t.localPosition.y = p.y;
    }
    synced_ = true;
    anchoredDirty_ = false;
    // Remember the position just written, or the next sync would take it for a move made by other
    // code.
    lastLocal_ = glm::vec2(t.localPosition);
    lastParent_ = t.Parent();
}

void RectTransform::SyncChain() {
    std::vector<RectTransform*> chain{this};
    for (RectTransform* p = ParentRect(); p != nullptr; p = p->ParentRect()) chain.push_back(p);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (Canvas* c = (*it)->DrivingCanvas()) c->PlaceOnScreen();
        (*it)->Sync();
    }
}

void RectTransform::SetAnchoredPosition(glm::vec2 p, bool writeThroughNow) {
    anchoredPosition = p;
    anchoredDirty_ = true;
    if (writeThroughNow) SyncChain();
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners(bool bringUpToDate) {
    if (bringUpToDate) SyncChain();
    return CornersOf(GetRect(), GetTransform().LocalToWorld());
}

glm::vec2 RectTransform::ScreenToLocal(glm::vec2 screen, bool bringUpToDate) {
    if (bringUpToDate) SyncChain();
    return ScreenToLocalOf(screen, GetTransform().LocalToWorld());
}

std::array<glm::vec3, 4> RectTransform::CornersOf(const Rect& r, const glm::mat4& toWorld) {
    auto at = [&](float x, float y) { return glm::vec3(toWorld * glm::vec4(x, y, 0.0f, 1.0f)); };
    const glm::vec2 a = r.min;
    const glm::vec2 b = r.Max();
    return {at(a.x, a.y), at(a.x, b.y), at(b.x, b.y), at(b.x, a.y)};
}

glm::vec2 RectTransform::ScreenToLocalOf(glm::vec2 screen, const glm::mat4& toWorld) {
    // A widget shrunk to nothing (scale 0 hides it) contains no point.
    if (std::abs(glm::determinant(toWorld)) < 1e-12f) return glm::vec2(std::numeric_limits<float>::quiet_NaN());
    // Screen canvases lie in a plane of constant depth seen straight on; depth is ignored.
    const glm::vec4 world(screen, toWorld[3].z, 1.0f);
    // For the zero-scale case above, NaN fails the comparisons in Rect::Contains, so the widget is
    // not hit.
    return glm::vec2(glm::inverse(toWorld) * world);
}

}  // namespace engine::ui
