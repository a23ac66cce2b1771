/*
 * Decides when a tile's tooltip shows and builds it anew each time. The tile reports presses,
 * releases and drags, and OnFrame turns them into time: one clock runs while the tile is pressed,
 * another while the mouse rests on it, and a third counts down after a release. Show creates the
 * box under the root and Hide destroys it, with `tip` telling whether one is up. After a long
 * press the tile must call TakeLongPress to learn that the click is not a tap.
 */
#include "inventory_ui/ItemTooltip.h"

#include "inventory_ui/InventoryItemView.h"
#include "inventory_ui/RectTransformExt.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace inventory_ui {

ENGINE_COMPONENT(ItemTooltip, "ItemTooltip") {
    c.Field("holdSeconds", &ItemTooltip::holdSeconds);
    c.Field("lingerSeconds", &ItemTooltip::lingerSeconds);
}

namespace {
constexpr glm::vec2 kSize{300.0f, 58.0f};
constexpr float kGap = 6.0f;

std::string WhatItDoes(const records::ItemStats& stats) {
    using U = records::ItemUsingType;
    // Asked before the using type, so a seed reads as something to plant whatever that type is.
    if (records::IsSeed(stats.type)) return "Plant it: swing at a garden plot";
    switch (stats.usingType) {
        case U::Eat: {
            const auto* food = dynamic_cast<const records::FoodStats*>(&stats);
            const bool drink = food != nullptr && food->waterAmount > std::max(food->fulnessAmount, food->healingAmount);
            return drink ? "Tap to drink it" : "Tap to eat it";
        }
        case U::Equip: return "Tap to hold it in your hands";
        case U::Use: return "Tap to place it, then Build";
        default: return "Goes into recipes";
    }
}
}  // namespace

std::string ItemTooltip::TextOf(const records::ItemStats& stats) { return stats.itemName + "\n" + WhatItDoes(stats); }

void ItemTooltip::Pressed() {
    pressed = true;
    // A long press that no click has taken must not spoil the tap that this press may become.
    longPress = false;
    held = 0.0f;
}

void ItemTooltip::Released() {
    pressed = false;
    // longPress stays set here, since the tile asks for it when the click comes.
    linger = lingerSeconds;
}

void ItemTooltip::Cancel() {
    pressed = false;
    longPress = false;
    Hide();
}

bool ItemTooltip::TakeLongPress() {
    const bool was = longPress;
    longPress = false;
    return was;
}

bool ItemTooltip::Hovered() const {
    const std::optional<glm::vec2> at = engine::Input::Hover();
    auto* rect = GetComponent<engine::ui::RectTransform>();
    return at && rect != nullptr && RectTransformExt::GetWorldRect(*rect).Contains(*at);
}

// Panels hold play, so the tooltip counts real time.
void ItemTooltip::OnFrame() {
    const float dt = engine::Time::UnscaledDelta();
    // The mouse resting on the tile asks as a long press does, and moving off answers it.
    if (!pressed) {
        const bool hovered = Hovered();
        // Leaving the tile starts the count again, so only an unbroken rest of holdSeconds shows
        // the tooltip.
        hoverHeld = hovered ? hoverHeld + dt : 0.0f;
        if (hovered && !tip && hoverHeld >= holdSeconds) {
            Show();
            linger = 0.0f;
        }
        // While the mouse stays on the tile the linger time below doesn't run, so a tooltip left
        // by a long press stays up too.
        if (hovered) return;
        if (byHover) {
            Hide();
            return;
        }
    }
    if (pressed) {
        held += dt;
        // With frames of 0.1 s and a hold of 0.45 s, this is met on the fifth frame, at 0.5. If
        // hovering has already shown the tooltip, longPress stays false and the click still counts
        // as a tap.
        if (!tip && held >= holdSeconds) {
            longPress = true;
            Show();
        }
    } else if (tip) {
        linger -= dt;
        if (linger <= 0.0f) Hide();
    }
}

void ItemTooltip::OnDisable() { Cancel(); }
// The box hangs under the root and not under the tile, so it wouldn't go away with the tile by
// itself.
void ItemTooltip::OnDestroy() { Hide(); }

void ItemTooltip::Show() {
    // OnFrame needs to know the cause: a tooltip shown by hovering goes at once when the mouse
    // leaves, one shown by a press lingers.
    byHover = !pressed;
    auto* view = GetComponent<InventoryItemView>();
    auto* rect = GetComponent<engine::ui::RectTransform>();
    if (view == nullptr || rect == nullptr) return;
    engine::Transform& root = *GetTransform().Root();
    auto* screen = root.GetSceneObject().GetComponent<engine::ui::RectTransform>();
    engine::SceneObject* o = engine::Engine::Get().CreateObject("Tooltip");
    o->GetTransform().SetParent(&root, false);
    o->GetTransform().SetAsLastSibling();  // drawn over every panel
    auto* box = o->AddComponent<engine::ui::RectTransform>();
    // Anchors and pivot all sit in the lower left corner, so anchoredPosition below is simply
    // where the box's own lower left corner goes.
    box->anchorMin = box->anchorMax = {0.0f, 0.0f};
    box->pivot = {0.0f, 0.0f};
    box->sizeDelta = kSize;
    auto* back = o->AddComponent<engine::ui::Image>();
    back->color = {0.03f, 0.05f, 0.06f, 0.92f};
    // The box must not catch the pointer in place of the tiles it covers.
    back->raycastTarget = false;
    engine::SceneObject* line = engine::Engine::Get().CreateObject("Text");
    line->GetTransform().SetParent(&o->GetTransform(), false);
    auto* lineRect = line->AddComponent<engine::ui::RectTransform>();
    lineRect->anchorMin = {0.0f, 0.0f};
    lineRect->anchorMax = {1.0f, 1.0f};
    // The anchors stretch the text over the box and this takes the margins off: 300 by 58 leaves
    // 288 by 52.
    lineRect->sizeDelta = {-12.0f, -6.0f};
    auto* text = line->AddComponent<engine::ui::Text>();
    text->text = TextOf(view->itemStats);
    text->fontSize = 18;
    text->alignment = engine::ui::TextAlignment::MiddleCenter;
    text->color = {0.95f, 0.92f, 0.8f, 1.0f};
    text->raycastTarget = false;
    // Above the tile, or below it at the top of the screen; never past a side.
    const auto tile = RectTransformExt::GetWorldRect(*rect);
    // A root without a rectangle gets a huge area, so the limits below hardly matter.
    const glm::vec2 area = screen != nullptr ? screen->Size() : glm::vec2(1e6f);
    glm::vec2 at{tile.Center().x - kSize.x * 0.5f, tile.Max().y + kGap};
    // In an area 720 high, a tile from 610 to 690 would put the box at 696, and 696 + 58 is past
    // 720, so it goes below at 610 - 6 - 58 = 546.
    if (at.y + kSize.y > area.y) at.y = tile.min.y - kGap - kSize.y;
    // A tile centred at x = 100 asks for -50 and gets 0. The inner max keeps the upper limit from
    // falling below 0 in an area narrower than the box, which std::clamp doesn't allow.
    at.x = std::clamp(at.x, 0.0f, std::max(area.x - kSize.x, 0.0f));
    box->anchoredPosition = at;
    tip = o;
}

void ItemTooltip::Hide() {
    if (tip && !tip->IsDestroyRequested()) engine::Engine::Get().Destroy(tip.Get());
    // Cleared at once, so Shown is false from now on and a repeated Hide does nothing.
    tip = nullptr;
}

}  // namespace inventory_ui
