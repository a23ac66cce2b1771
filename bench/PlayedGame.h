#pragma once
// A saved game that has seen the intro and the tutorial: the island in play, with the HUD.

#include "core/SaveKeys.h"
#include "engine/core/Layers.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "records/Layers.h"

namespace bench_support {

inline void OpenPlayedGame() {
    engine::Log::SetEchoToStderr(false);
    engine::Prefs::OpenInMemory();
    engine::Prefs::SetInt(core::save_keys::kIntroSeen, 1);
    engine::Prefs::SetString(core::save_keys::kTutorialSeen, "true");
    engine::Resources::SetRoot(DRIFTWOOD_ASSETS_DIR);
    engine::LoadLayerNames(records::layers::kNamesFile);
}

}  // namespace bench_support
