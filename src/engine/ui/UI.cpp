/*
 * Gives game code free functions over the shared UiSystem and its pointer state, and lets scripted
 * input press a widget by object name without a finger.
 */
#include "engine/ui/UI.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerDispatch.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

bool IsPointerOverWidget(int fingerId) { return UiSystem::Instance().Pointers().IsOverWidget(fingerId); }

const PointerEvent* CurrentPointer(int fingerId) { return UiSystem::Instance().Pointers().Find(fingerId); }

std::vector<RaycastResult> RaycastAll(glm::vec2 screenPosition) { return PointerInput::RaycastAll(screenPosition); }

void LayOutNow() { UiSystem::LayOutAll(); }

// Tries Buttons first, then objects that handle clicks. The first match ends the search, and true
// means that a target was found, even if the Button declined the press.
bool PressObject(const std::string& objectName) {
    if (!Engine::Exists()) return false;
    Engine& engine = Engine::Get();
    for (Button* b : engine.FindAll<Button>()) {
        if (b->Name() != objectName || !b->IsActiveAndEnabled()) continue;
        b->Press();  // a button that cannot be used now says so itself
        return true;
    }
    // Another widget that answers taps (an item tile): a tap at its centre.
    for (const auto& o : engine.Objects()) {
        if (!o || o->name != objectName || !o->ActiveInHierarchy() || o->IsDestroyRequested()) continue;
        // The object must handle the click itself. If the handler found is another object, this
        // one is skipped.
        if (FindHandler<PointerClickHandler>(o.get()) != o.get()) continue;
        PointerEvent e;
        e.pointerId = -1;
        if (auto* rt = o->GetComponent<RectTransform>()) {
            // The midpoint of two opposite corners is the centre: (10,20) and (110,60) give
            // (60,40).
            const auto c = rt->GetWorldCorners();
            e.position = e.pressPosition = glm::vec2(c[0] + c[2]) * 0.5f;
        }
        e.pressed.Reset(o.get());
        e.eligibleForClick = true;
        Send<PointerClickHandler>(o.get(), e, [&](PointerClickHandler& h) { h.OnPointerClick(e); });
        return true;
    }
    return false;
}

}  // namespace engine::ui
