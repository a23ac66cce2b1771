/*
 * Moves the journal to match the newest enabled spot. Spots add and remove themselves in a shared
 * list as they are enabled and disabled, and the placement reads the last one on each late frame.
 * It then takes that spot's rectangle, or returns to the one saved on creation.
 */
#include "inventory_ui/JournalPlacement.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <vector>

namespace inventory_ui {
namespace {
// Newest last.
std::vector<engine::Ref<JournalSpot>>& Shown() {
    static std::vector<engine::Ref<JournalSpot>> spots;
    return spots;
}
}  // namespace

ENGINE_COMPONENT(JournalSpot, "JournalSpot") { c.Field("hides", &JournalSpot::hides); }

ENGINE_COMPONENT(JournalPlacement, "JournalPlacement") {}

JournalSpot* JournalSpot::Top() {
    auto& spots = Shown();
    std::erase_if(spots, [](const engine::Ref<JournalSpot>& s) { return !s; });
    return spots.empty() ? nullptr : spots.back().Get();
}

void JournalSpot::OnEnable() {
    // Removing first keeps a spot from being listed twice and makes a spot enabled again the
    // newest.
    OnDisable();
    Shown().emplace_back(this);
}

void JournalSpot::OnDisable() {
    std::erase_if(Shown(), [this](const engine::Ref<JournalSpot>& s) { return !s || s.Get() == this; });
}

void JournalPlacement::OnCreate() {
    const engine::ui::RectTransform& rt = engine::ui::RectTransform::Require(GetSceneObject());
    // Saved before any placement has changed the rectangle, as GoHome restores from it.
    home_ = {rt.anchorMin, rt.anchorMax, rt.pivot, rt.anchoredPosition, rt.sizeDelta};
}

void JournalPlacement::OnLateFrame() {
    JournalSpot* spot = JournalSpot::Top();
    if (auto* group = GetSceneObject().GetComponent<engine::ui::CanvasGroup>()) {
        group->alpha = spot != nullptr && spot->hides ? 0.0f : 1.0f;
    }
    // A hiding spot also sends the journal home, so it is already in place when the alpha returns
    // to 1.
    if (spot == nullptr || spot->hides) {
        GoHome();
    } else {
        PlaceOver(*spot);
    }
}

void JournalPlacement::GoHome() {
    if (atHome_) return;
    atHome_ = true;
    placedOver_.Reset();
    engine::ui::RectTransform& rt = engine::ui::RectTransform::Require(GetSceneObject());
    rt.anchorMin = home_.anchorMin;
    rt.anchorMax = home_.anchorMax;
    rt.pivot = home_.pivot;
    rt.SetSizeDelta(home_.sizeDelta);
    rt.SetAnchoredPosition(home_.anchoredPosition);
}

void JournalPlacement::PlaceOver(JournalSpot& spot) {
    engine::ui::RectTransform& rt = engine::ui::RectTransform::Require(GetSceneObject());
    engine::ui::RectTransform* parent = rt.ParentRect();
    auto* spotRect = spot.GetSceneObject().GetComponent<engine::ui::RectTransform>();
    if (parent == nullptr || spotRect == nullptr) return;
    // The spot's corners, in screen pixels, into the journal's parent: the spot may sit at any depth.
    const auto corners = spotRect->GetWorldCorners();
    const glm::vec2 lo = parent->ScreenToLocal(glm::vec2(corners[0]));
    const glm::vec2 hi = parent->ScreenToLocal(glm::vec2(corners[2]));
    const glm::vec2 size = glm::max(hi - lo, glm::vec2(0.0f));
    // With anchors and pivot at zero, the position is measured from the parent's lower corner. If
    // the parent's minimum is (-960, -540) and the corners are (-200, -100) and (200, 100), the
    // size is (400, 200) and the position (760, 440).
    const glm::vec2 at = glm::min(lo, hi) - parent->GetRect().min;
    // Laid out again only when the spot or the screen changed.
    if (!atHome_ && placedOver_.Get() == &spot && rt.sizeDelta == size && rt.anchoredPosition == at) return;
    atHome_ = false;
    placedOver_.Reset(&spot);
    rt.anchorMin = rt.anchorMax = glm::vec2(0.0f);
    rt.pivot = glm::vec2(0.0f);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(at);
}

}  // namespace inventory_ui
