/*
 * Turns each frame's touches into press, move and release steps, and sends the matching handler
 * calls to widgets. Update keeps one Finger per touch id from press to release. Each step first
 * refreshes what lies under the finger and then dispatches, so handlers see current hits. The
 * targets for press, click and drag are chosen once, in Press, and the later steps work with
 * those.
 */
#include "engine/ui/PointerInput.h"

#include "engine/core/Component.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerDispatch.h"

#include <algorithm>
#include <set>

namespace engine::ui {
namespace {

void Refresh(PointerEvent& e) {
    const std::vector<RaycastResult> hits = PointerInput::RaycastAll(e.position);
    e.currentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    e.hovered = PointerInput::HoveredFrom(hits);
}

}  // namespace

// Canvases are visited in reverse drawing order, so hits on the canvas drawn last come first.
// Refresh relies on this when it takes the front hit as the topmost.
std::vector<RaycastResult> PointerInput::RaycastAll(glm::vec2 screenPosition) {
    std::vector<RaycastResult> all;
    const std::vector<Canvas*> canvases = Canvas::RootsInDrawingOrder();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        std::vector<RaycastResult> hits = (*it)->Raycast(screenPosition);
        all.insert(all.end(), std::make_move_iterator(hits.begin()), std::make_move_iterator(hits.end()));
    }
    return all;
}

std::vector<Ref<SceneObject>> PointerInput::HoveredFrom(const std::vector<RaycastResult>& hits) {
    std::vector<Ref<SceneObject>> out;
    std::set<const SceneObject*> seen;
    for (const RaycastResult& r : hits) {
        for (Transform* t = r.Object() != nullptr ? &r.Object()->GetTransform() : nullptr; t != nullptr; t = t->Parent()) {
            // Shared ancestors are listed once, at their first appearance: if A and B are hit and
            // both sit under a root P, the result is A, P, B.
            if (seen.insert(&t->GetSceneObject()).second) out.emplace_back(&t->GetSceneObject());
        }
    }
    return out;
}

// Answers for the moment of the press: overWidget is set in Press and does not change as the
// finger moves.
bool PointerInput::IsOverWidget(int fingerId) const {
    auto it = fingers_.find(fingerId);
    return it != fingers_.end() && it->second.overWidget;
}

const PointerEvent* PointerInput::Find(int fingerId) const {
    auto it = fingers_.find(fingerId);
    return it != fingers_.end() ? &it->second.ev : nullptr;
}

void PointerInput::Update() {
    std::set<int> present;
    for (const Touch& t : Input::Touches()) {
        present.insert(t.fingerId);
        const bool ending = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled;
        auto it = fingers_.find(t.fingerId);
        if (it == fingers_.end()) {
            // A finger that was already down before any canvas listened is not ours;
            // one that came and went within a frame is a tap.
            if (t.phase != TouchPhase::Began && !ending) continue;
            it = fingers_.emplace(t.fingerId, Finger{}).first;
            // A touch first seen as it ends gets its press here and its release further down, in
            // the same update.
            Press(it->second, t);
        } else if (t.position != it->second.ev.position) {
            // This runs before the release, so a last movement still reaches the drag handlers.
            Move(it->second, t.position);
        }
        if (ending) {
            Release(it->second, t.position, t.phase == TouchPhase::Cancelled);
            fingers_.erase(t.fingerId);
        }
    }
    // A finger that vanished from the touch list without an end phase is released as cancelled:
    // its handlers get the up and end-drag calls, but no click or drop.
    for (auto it = fingers_.begin(); it != fingers_.end();) {
        if (present.count(it->first) != 0) {
            ++it;
            continue;
        }
        Release(it->second, it->second.ev.position, true);
        it = fingers_.erase(it);
    }
}

void PointerInput::Press(Finger& f, const Touch& t) {
    PointerEvent& e = f.ev;
    e = PointerEvent{};
    e.pointerId = t.fingerId;
    e.position = e.pressPosition = t.position;
    Refresh(e);
    e.pressRaycast = e.currentRaycast;
    f.overWidget = e.currentRaycast.IsValid();

    SceneObject* hit = e.currentRaycast.Object();
    SceneObject* down = FindHandler<PointerDownHandler>(hit);
    f.clickTarget.Reset(FindHandler<PointerClickHandler>(hit));
    // Without a down handler the click target counts as pressed, so it still receives the up call.
    e.pressed.Reset(down != nullptr ? down : f.clickTarget.Get());
    e.dragged.Reset(FindHandler<DragHandler>(hit));
    e.eligibleForClick = true;
    Send<PointerDownHandler>(down, e, [&](PointerDownHandler& h) { h.OnPointerDown(e); });
}

void PointerInput::Move(Finger& f, glm::vec2 position) {
    PointerEvent& e = f.ev;
    e.delta = position - e.position;
    e.position = position;
    Refresh(e);
    // The threshold is measured from the press position, not from the last event, so slow movement
    // adds up. The move that starts the drag sends OnBeginDrag and then OnDrag.
    if (e.dragged && !e.dragging &&
        (!e.useDragThreshold || glm::length(position - e.pressPosition) >= kDragThreshold)) {
        e.dragging = true;
        Send<BeginDragHandler>(e.dragged.Get(), e, [&](BeginDragHandler& h) { h.OnBeginDrag(e); });
        Refresh(e);  // the drag may have stopped the dragged widget catching hits
        // When one object is both pressed and dragged it keeps its press and may still be clicked
        // on release.
        if (e.pressed != e.dragged) {
            // Dragging something other than what was pressed releases the press.
            Send<PointerUpHandler>(e.pressed.Get(), e, [&](PointerUpHandler& h) { h.OnPointerUp(e); });
            e.eligibleForClick = false;
            e.pressed.Reset();
        }
    }
    if (e.dragging) Send<DragHandler>(e.dragged.Get(), e, [&](DragHandler& h) { h.OnDrag(e); });
}

// The order is up, click, drop, end drag. End drag is also sent on cancel, so a handler that saw
// the drag begin can clean up.
void PointerInput::Release(Finger& f, glm::vec2 position, bool cancelled) {
    PointerEvent& e = f.ev;
    e.delta = position - e.position;
    e.position = position;
    Refresh(e);
    Send<PointerUpHandler>(e.pressed.Get(), e, [&](PointerUpHandler& h) { h.OnPointerUp(e); });

    bool tapUsed = false;
    SceneObject* hit = e.currentRaycast.Object();
    // The object under the finger must still resolve to the click target chosen at the press, so
    // sliding off a button before lifting gives no click.
    if (!cancelled && e.eligibleForClick && f.clickTarget && FindHandler<PointerClickHandler>(hit) == f.clickTarget.Get()) {
        Send<PointerClickHandler>(f.clickTarget.Get(), e, [&](PointerClickHandler& h) { h.OnPointerClick(e); });
        // Copied only after a click was sent, because e.used may otherwise hold the answer of the
        // up handler. A click that was used suppresses the drop.
        tapUsed = e.used;
    }
    if (!cancelled && e.dragging && !tapUsed) {
        Send<DropHandler>(FindHandler<DropHandler>(hit), e, [&](DropHandler& h) { h.OnDrop(e); });
    }
    if (e.dragging) Send<EndDragHandler>(e.dragged.Get(), e, [&](EndDragHandler& h) { h.OnEndDrag(e); });
    e.dragging = false;
    e.pressed.Reset();
}

}  // namespace engine::ui
