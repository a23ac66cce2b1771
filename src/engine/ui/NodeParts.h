#pragma once
// The components of one scene object that the UI's walks look at (graphics,
// groups, mask, canvas, layout controllers), found once and kept until the
// object's components change, so a frame's walks need no type lookups.

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

#include <utility>
#include <vector>

namespace engine::ui {

class Canvas;
class CanvasGroup;
class Graphic;
class LayoutController;
class RectMask;

struct NodeParts {
    std::vector<Ref<Graphic>> graphics;
    std::vector<Ref<CanvasGroup>> groups;
    std::vector<std::pair<Ref<Component>, LayoutController*>> layout;
    Ref<Canvas> canvas;
    Ref<RectMask> mask;

    // Looks again when the object's components are no longer the ones found.
    void Update(const SceneObject& o);

private:
    bool Stale(const SceneObject& o) const;
    size_t componentCount_ = static_cast<size_t>(-1);
    int found_ = 0;
};

}  // namespace engine::ui
