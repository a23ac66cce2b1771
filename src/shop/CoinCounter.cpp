/*
 * Compares the player's coins with the last number written on every frame, so the text is
 * formatted anew only on a difference.
 */
#include "shop/CoinCounter.h"

#include "core/PlayerController.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/ui/Text.h"
#include "services/GameServices.h"

namespace shop {

ENGINE_COMPONENT(CoinCounter, "CoinCounter") {
    c.Field("format", &CoinCounter::format);
}

void CoinCounter::OnFrame() {
    const core::PlayerController* player = services::Get<core::PlayerController>();
    if (player == nullptr || player->money == shown_) return;
    if (auto* text = GetSceneObject().GetComponent<engine::ui::Text>()) {
        // Remembered only once a text is found, so without one the same balance is tried again
        // next frame.
        shown_ = player->money;
        text->text = engine::Log::FormatRuntime(format, shown_);
    }
}

}  // namespace shop
