/*
 * Writes the panel's texts from two services, the vitals and the player's progress, looked up
 * afresh on each UpdateStats call. Nothing is refreshed between calls, and when a service is
 * absent its texts keep what they last showed.
 */
#include "survival/InfoGrid.h"

#include "core/PlayerProgress.h"
#include "engine/core/ClassRegistry.h"
#include "engine/log/Log.h"
#include "engine/ui/Text.h"
#include "services/GameServices.h"
#include "survival/PlayerData.h"

namespace survival {
namespace {
constexpr const char* kStatFormat = "{1}/{2}";  // {0}, the stat's name, is not shown
constexpr const char* kGoldFormat = "{0}";

// A text the scene left unbound is skipped, so a panel may show only some of the stats.
void Write(const engine::Ref<engine::ui::Text>& widget, const std::string& text) {
    if (widget) widget->text = text;
}
}  // namespace

ENGINE_COMPONENT(InfoGrid, "InfoGrid") {
    c.Field("Health", &InfoGrid::Health);
    c.Field("Energy", &InfoGrid::Energy);
    c.Field("Food", &InfoGrid::Food);
    c.Field("Oxygen", &InfoGrid::Oxygen);
    c.Field("Gold", &InfoGrid::Gold);
    c.Method("UpdateStats", &InfoGrid::UpdateStats);
}

// The name fills slot 0, which the format leaves out, so the value is {1} and the maximum {2}. The
// cast drops the fraction: 0.6 of 100 reads "0/100".
std::string InfoGrid::FormatStat(const std::string& name, float current, float max) {
    // fmt writes a float in the shortest form that reads back the same, without a
    // trailing ".0": 100 and 100.5.
    return engine::Log::FormatRuntime(kStatFormat, name, static_cast<int>(current), max);
}

void InfoGrid::UpdateStats() {
    if (const PlayerData* p = services::Get<PlayerData>()) {
        Write(Health, FormatStat("Health", p->healthCurrent, p->healthMax));
        Write(Energy, FormatStat("Energy", p->energyCurrent, p->energyMax));
        Write(Food, FormatStat("Food", p->fulnessCurrent, p->fulnessMax));
        Write(Oxygen, FormatStat("Oxygen", p->oxygenCurrent, p->oxygenMax));
    }
    if (const core::PlayerProgress* progress = services::Get<core::PlayerProgress>()) {
        Write(Gold, engine::Log::FormatRuntime(kGoldFormat, progress->scores));
    }
}

}  // namespace survival
