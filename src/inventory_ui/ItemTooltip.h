#pragma once
// A tile's tooltip: the kind's name and what it does ("Tap to eat it", "Tap to
// hold it in your hands"). It shows on a long press of the tile (a finger or the
// mouse button held still) or while the mouse rests on it, floats above every
// panel over the tile, kept inside the screen, and goes a moment after the press
// ends, or as soon as the mouse moves off.

#include "records/ItemStats.h"

#include "engine/core/Component.h"

#include <string>

namespace inventory_ui {

class ItemTooltip : public engine::Component {
public:
    float holdSeconds = 0.45f;   // of a still press before it shows
    float lingerSeconds = 1.5f;  // shown after the press ends

    // "Raw meat" and what it does, on two lines.
    static std::string TextOf(const records::ItemStats& stats);

    void Pressed();
    void Released();
    void Cancel();  // a drag began: no tooltip
    // True once after a press that showed the tooltip: that release is not a tap.
    bool TakeLongPress();
    bool Shown() const { return static_cast<bool>(tip); }

    void OnFrame() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Show();
    void Hide();
    bool Hovered() const;

    bool pressed = false;
    bool longPress = false;
    float held = 0.0f;
    float linger = 0.0f;
    float hoverHeld = 0.0f;
    bool byHover = false;
    engine::Ref<engine::SceneObject> tip;
};

}  // namespace inventory_ui
