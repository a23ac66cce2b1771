#pragma once
// A tile's tooltip: the kind's name and what it does ("Eat it", "Hold it in your
// hands", "Place it: tap it, then Build"). It shows on a long press of the tile
// (a finger or the mouse held still), floats above every panel over the tile,
// kept inside the screen, and goes a moment after the press ends.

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

    bool pressed = false;
    bool longPress = false;
    float held = 0.0f;
    float linger = 0.0f;
    engine::Ref<engine::SceneObject> tip;
};

}  // namespace inventory_ui
