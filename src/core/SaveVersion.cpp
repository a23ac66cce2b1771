#include "core/SaveVersion.h"

#include "core/SaveKeys.h"
#include "engine/prefs/Prefs.h"

#include <optional>
#include <string>

namespace core {
namespace {
// None when what is stored is no version (a whole number from 1 up).
std::optional<int> StoredSaveVersion() {
    if (!engine::Prefs::HasKey(save_keys::kSaveVersion)) return 1;  // saved before the version was kept
    const std::optional<int> version = engine::Prefs::ReadInt(save_keys::kSaveVersion);
    if (!version || *version < 1) return std::nullopt;
    return version;
}
}  // namespace

bool CheckSaveVersion() {
    const std::optional<int> version = StoredSaveVersion();
    if (version && *version <= save_keys::kCurrentSaveVersion) return true;
    // Loaded, it could be misread; saved over, the newer game would find an older format.
    const std::string ours = std::to_string(save_keys::kCurrentSaveVersion);
    engine::Prefs::LeaveFileAlone(
        version ? "the save is of a newer version of the game (save version " + std::to_string(*version) +
                      ", this game's is " + ours + ")"
                : "the save's version cannot be read (this game's is " + ours + ")");
    return false;
}

}  // namespace core
