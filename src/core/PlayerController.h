#pragma once
// The player's outcome, on the player's body "FPSController": it takes hits,
// holds the coins, and ends a life or a game by freezing time and showing the
// lose or win screen. The vitals run Death through the PlayerOutcome hook,
// only while isActive is set, so one death runs per life.

#include "engine/core/Component.h"
#include "records/PlayerOutcome.h"

#include <vector>

namespace records {
class WeaponSlots;
}

namespace engine {
class AudioSource;
namespace ui {
class Text;
}
}  // namespace engine

namespace core {

class PlayerController : public engine::Component, public records::PlayerOutcome {
public:
    static constexpr int kStartingMoney = 300;  // a game without saved coins

    engine::Ref<engine::AudioSource> getHitSound;
    bool isActive = false;  // alive and in play; set on the first frame
    int money = 300;        // read from "money" on the first frame
    // One ammunition text per weapon slot (none for the slots that take no ammunition).
    // The selected slot's shows bright, those of the other weapons carried dimmed.
    std::vector<engine::Ref<engine::ui::Text>> wtxt;

    void GetHit(int damage);
    void Death() override;
    void Lose();
    void Win();
    void HideGameGUI();
    // The selected slot's text: "{bulletsInMag}/{carried}".
    void UpdateWGUI();

    bool IsActive() const override { return isActive; }
    // The weapon rack on this body or among its parts, once the first frame has found it.
    records::WeaponSlots* WeaponRack() const;

    void OnFirstFrame() override;
    void OnFrame() override;

private:
    void WriteSlotText(const records::WeaponSlots& weapons, int slot);
    // Which slots' texts show, and how bright.
    void ShowSlotTexts();
};

}  // namespace core
