#pragma once
// One phrase of a message history: hides itself a few seconds after it is
// shown, and counts the full time down again each time it is shown anew.

#include "engine/core/Component.h"

namespace inventory_ui {

class HistoryPhraseRemove : public engine::Component {
public:
    float time = 5.0f;  // seconds left

    void Hide();
    // The whole time a showing lasts.
    float FullTime() const { return _time > 0.0f ? _time : time; }

    void OnEnable() override;
    void OnFrame() override;

private:
    float _time = 0.0f;  // the full time, taken from the first showing
};

}  // namespace inventory_ui
