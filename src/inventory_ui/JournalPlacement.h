#pragma once
// Where the loot journal is drawn. At home (its authored rectangle) while
// play runs; over the spot of the newest screen shown that has one (the
// recipes window puts it beside the craft button, so a refused craft is read
// where it was asked for); and not at all under a screen whose spot hides it
// (the intro, the tutorial, the outcome screens). The journal is authored
// above every panel, so it is never drawn under one.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <glm/glm.hpp>

namespace inventory_ui {

// A rectangle in a screen or panel that the journal takes while it is shown.
class JournalSpot : public engine::Component {
public:
    bool hides = false;  // the journal is not drawn at all while this spot is shown

    // The newest spot shown, or none.
    static JournalSpot* Top();

    void OnEnable() override;
    void OnDisable() override;
};

// On the journal's own object, a child of the canvas, with a canvas group.
class JournalPlacement : public engine::Component {
public:
    void OnCreate() override;
    void OnLateFrame() override;

private:
    void PlaceOver(JournalSpot& spot);
    void GoHome();

    struct Place {
        glm::vec2 anchorMin{0.5f}, anchorMax{0.5f}, pivot{0.5f}, anchoredPosition{0.0f}, sizeDelta{0.0f};
    };
    Place home_;
    engine::Ref<JournalSpot> placedOver_;
    bool atHome_ = true;
};

}  // namespace inventory_ui
