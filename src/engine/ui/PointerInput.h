#pragma once
// Turns the engine's touches (the mouse is finger 0) into pointer events for
// widgets, one state per finger:
//   down   -> OnPointerDown on the first object, from the hit upward, that handles it
//   move   -> past the drag threshold OnBeginDrag, then OnDrag each move
//   up     -> OnPointerUp; OnPointerClick when released over the pressed object;
//             OnDrop on the object under the finger (unless the tap was used); OnEndDrag
// A finger that vanishes without lifting ends like a cancel (no click, no drop).

#include "engine/input/Input.h"
#include "engine/ui/PointerEvent.h"

#include <map>
#include <vector>

namespace engine::ui {

class PointerInput {
public:
    static constexpr float kDragThreshold = 10.0f;  // pixels

    // Reads Input::Touches() and delivers this frame's events.
    void Update();
    // Forgets every finger without calling anyone (the scene is going away).
    void Reset() { fingers_.clear(); }

    // The finger is down and went down on a widget.
    bool IsOverWidget(int fingerId) const;
    // The finger's event state while it is down, or null.
    const PointerEvent* Find(int fingerId) const;

    // Every widget under the point, topmost first, over all canvases.
    static std::vector<RaycastResult> RaycastAll(glm::vec2 screenPosition);
    // The hit objects with their ancestors, topmost first, each once.
    static std::vector<Ref<SceneObject>> HoveredFrom(const std::vector<RaycastResult>& hits);

private:
    struct Finger {
        PointerEvent ev;
        Ref<SceneObject> clickTarget;
        bool overWidget = false;
    };
    void Press(Finger& f, const Touch& t);
    void Move(Finger& f, glm::vec2 position);
    void Release(Finger& f, glm::vec2 position, bool cancelled);

    std::map<int, Finger> fingers_;
};

}  // namespace engine::ui
