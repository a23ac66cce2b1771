#include "engine/ui/RectTransform.h"

#include "engine/core/ClassRegistry.h"
#include "engine/ui/Canvas.h"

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
    Canvas* c = GetComponent<Canvas>();
    return c != nullptr && c->IsRoot() ? c : nullptr;
}

RectTransform* RectTransform::ParentRect() const {
    for (Transform* t = GetTransform().Parent(); t != nullptr; t = t->Parent()) {
        if (auto* rt = t->GetSceneObject().GetComponent<RectTransform>()) return rt;
    }
    return nullptr;
}

RectTransform::Rect RectTransform::GetRect() const {
    glm::vec2 size = sizeDelta;
    glm::vec2 p = pivot;
    if (Canvas* c = DrivingCanvas()) {
        size = c->SizeInUnits();
        p = glm::vec2(0.5f);
    } else if (RectTransform* parent = ParentRect()) {
        size += parent->Size() * (anchorMax - anchorMin);
    }
    return Rect{-p * size, size};
}

glm::vec2 RectTransform::AnchorReference() const {
    RectTransform* parent = ParentRect();
    if (parent == nullptr) return glm::vec2(0.0f);
    const Rect pr = parent->GetRect();
    const glm::vec2 lo = pr.min + pr.size * anchorMin;
    const glm::vec2 hi = pr.min + pr.size * anchorMax;
    return lo + (hi - lo) * pivot;
}

void RectTransform::Sync() {
    if (DrivingCanvas() != nullptr) return;  // the canvas places itself on the screen
    Transform& t = GetTransform();
    const glm::vec2 local(t.localPosition);
    const bool moved = synced_ && (local != lastLocal_ || t.Parent() != lastParent_);
    if (moved && !anchoredDirty_) {
        anchoredPosition = local - AnchorReference();
    } else {
        const glm::vec2 p = AnchorReference() + anchoredPosition;
        t.localPosition.x = p.x;
        t.localPosition.y = p.y;
    }
    synced_ = true;
    anchoredDirty_ = false;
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

void RectTransform::SetAnchoredPosition(glm::vec2 p) {
    anchoredPosition = p;
    anchoredDirty_ = true;
    SyncChain();
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners(bool bringUpToDate) {
    if (bringUpToDate) SyncChain();
    const Rect r = GetRect();
    const glm::mat4 m = GetTransform().LocalToWorld();
    auto at = [&](float x, float y) { return glm::vec3(m * glm::vec4(x, y, 0.0f, 1.0f)); };
    const glm::vec2 a = r.min;
    const glm::vec2 b = r.Max();
    return {at(a.x, a.y), at(a.x, b.y), at(b.x, b.y), at(b.x, a.y)};
}

glm::vec2 RectTransform::ScreenToLocal(glm::vec2 screen, bool bringUpToDate) {
    if (bringUpToDate) SyncChain();
    const glm::mat4 inv = glm::inverse(GetTransform().LocalToWorld());
    // Screen canvases lie in the z = 0 plane seen straight on; depth is ignored.
    const glm::vec3 world(screen, GetTransform().Position().z);
    return glm::vec2(inv * glm::vec4(world, 1.0f));
}

}  // namespace engine::ui
