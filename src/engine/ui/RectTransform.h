#pragma once
// The rectangle of a widget, placed relative to the rectangle of its nearest
// ancestor that has one (the Transform parent chain is the hierarchy).
//
// The anchors are fractions of the parent rectangle; with both anchors equal
// the widget keeps sizeDelta as its size, with them apart it stretches.
// anchoredPosition places the pivot relative to the anchors. World space of a
// screen canvas is screen pixels (origin bottom-left), so code may also move a
// widget through its Transform (drag and drop); the next layout pass then
// derives anchoredPosition from where the Transform was put.

#include "engine/core/Component.h"
#include "engine/ui/NodeParts.h"

#include <glm/glm.hpp>

#include <array>

namespace engine::ui {

class Canvas;

class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f, 0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};

    // The rectangle in this object's local space: min corner and size.
    struct Rect {
        glm::vec2 min{0.0f};
        glm::vec2 size{0.0f};
        glm::vec2 Max() const { return min + size; }
        glm::vec2 Center() const { return min + size * 0.5f; }
        bool Contains(glm::vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y; }
    };
    Rect GetRect() const;
    glm::vec2 Size() const { return GetRect().size; }
    // The same, placed in a parent rectangle of that size (the walks pass it down).
    Rect RectIn(glm::vec2 parentSize) const;

    // Bottom-left, top-left, top-right, bottom-right, in world space (screen pixels
    // for a screen canvas). Brings this widget and its ancestors up to date first
    // unless told not to (the UI's own passes, which have just laid everything out).
    std::array<glm::vec3, 4> GetWorldCorners(bool bringUpToDate = true);
    // Screen pixels into this widget's local space (the rectangle's space).
    glm::vec2 ScreenToLocal(glm::vec2 screen, bool bringUpToDate = true);
    bool ContainsScreenPoint(glm::vec2 screen, bool bringUpToDate = true) {
        return GetRect().Contains(ScreenToLocal(screen, bringUpToDate));
    }

    // Corners and the screen-to-local mapping for a rectangle under a given
    // local-to-world matrix (the UI's walks, which carry the matrix down).
    static std::array<glm::vec3, 4> CornersOf(const Rect& r, const glm::mat4& toWorld);
    static glm::vec2 ScreenToLocalOf(glm::vec2 screen, const glm::mat4& toWorld);

    // Sets the position and writes it through to the Transform at once, or at
    // the next layout pass (layout controllers, which run inside one).
    void SetAnchoredPosition(glm::vec2 p, bool writeThroughNow = true);
    void SetSizeDelta(glm::vec2 s) { sizeDelta = s; }

    // The rectangle this one is placed in (nearest ancestor with a RectTransform), or null.
    RectTransform* ParentRect() const;
    // The root canvas that sizes this rectangle, when this object holds one.
    Canvas* DrivingCanvas() const;

    // Reconciles anchoredPosition and the Transform (the layout pass calls it
    // top-down, giving the parent's rectangle; null looks it up).
    void Sync(const Rect* parentRect = nullptr);
    // Syncs every ancestor first, then this one.
    void SyncChain();

    // The RectTransform of `o`, added when it has none.
    static RectTransform& Require(SceneObject& o);
    // The UI components on this object, kept up to date.
    const NodeParts& Parts() const {
        parts_.Update(GetSceneObject());
        return parts_;
    }

private:
    glm::vec2 AnchorReference(const Rect& parent) const;

    bool synced_ = false;
    bool anchoredDirty_ = false;
    glm::vec2 lastLocal_{0.0f};
    const Transform* lastParent_ = nullptr;
    mutable NodeParts parts_;
    mutable const Transform* parentOf_ = nullptr;  // the parent for which parentRect_ was found
    mutable Ref<RectTransform> parentRect_;
};

}  // namespace engine::ui
