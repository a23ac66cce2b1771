#pragma once
// A saved game that has seen the intro and the tutorial: the island in play, with the HUD.

#include "engine/core/Layers.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "records/Layers.h"

namespace bench_support {

inline void OpenPlayedGame() {
    engine::Log::SetEchoToStderr(false);
    engine::Prefs::OpenInMemory();
    engine::Prefs::SetInt("tutor_", 1);
    engine::Prefs::SetString("tutor", "true");
    engine::Resources::SetRoot(DRIFTWOOD_ASSETS_DIR);
    engine::LoadLayerNames(records::layers::kNamesFile);
}

}  // namespace bench_support
