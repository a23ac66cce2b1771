#pragma once
// Settings for a whole branch of widgets: its alpha multiplies every colour
// below, and it can let pointer hits pass through or make controls ignore use.

#include "engine/core/Component.h"

namespace engine::ui {

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    bool interactable = true;
};

}  // namespace engine::ui
