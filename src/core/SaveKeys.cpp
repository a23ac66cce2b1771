/*
 * Builds the preference keys that end in a number or a name, and holds the table that describes
 * the store's keys. The builders join a prefix with the parts they are given, adding no separator
 * and checking nothing, so reading and writing must pass exactly the same parts. Table and
 * builders are tied only by the prefixes they share: a new family of keys needs a row as well as a
 * function. The table is constant, and callers get a view of it.
 */
#include "core/SaveKeys.h"

#include <array>

namespace core::save_keys {
namespace {
using V = Value;

// In the store's own groups: the player's game, the buildings, the world, then the
// keys of parts still to come ("(to come)": none of the game writes them yet, but
// Replay's wipe already takes them, and their spellings are fixed).
constexpr std::array kKeys = {
    SaveKey{kSaveVersion, "", V::Int, "core", "the saved game's format; none: 1"},
    SaveKey{kPositionX, "", V::Int, "core", "the body's position, each coordinate cut toward zero"},
    SaveKey{kPositionY, "", V::Int, "core", "(as PPX)"},
    SaveKey{kPositionZ, "", V::Int, "core", "(as PPX)"},
    SaveKey{kFacingX, "", V::Int, "core", "the body's Euler angles in degrees, cut toward zero"},
    SaveKey{kFacingY, "", V::Int, "core", "(as PRX)"},
    SaveKey{kFacingZ, "", V::Int, "core", "(as PRX)"},
    SaveKey{kHealth, "", V::Int, "core", "the vitals, cut toward zero"},
    SaveKey{kEnergy, "", V::Int, "core", "(as Health)"},
    SaveKey{kFullness, "", V::Int, "core", "(as Health)"},
    SaveKey{kWater, "", V::Int, "core", "(as Health)"},
    SaveKey{kOxygen, "", V::Int, "core", "(as Health)"},
    SaveKey{kScores, "", V::Int, "core", "the score"},
    SaveKey{kPlayerXP, "", V::Int, "core", "the experience"},
    SaveKey{kPlayerLevel, "", V::Int, "core", "the level"},
    SaveKey{kDayTime, "", V::Float, "core", "the day's brightness, 0 to 1 (read when dayangle is missing)"},
    SaveKey{kDayAngle, "", V::Float, "core", "the sun's angle, 0 to 360 degrees: the hour"},
    SaveKey{kItemPrefix, "the kind's number", V::Int, "core", "the player's count of that kind, 0 when none"},
    SaveKey{kIntroSeen, "", V::Int, "core", "1 once the intro has shown"},
    SaveKey{kTutorialSeen, "", V::String, "core", "\"true\" once the tutorial has shown; only its presence counts"},
    SaveKey{kMoney, "", V::Int, "core", "the player's coins (written with the game and on leaving for the menu)"},
    SaveKey{kReplayed, "", V::Int, "core", "1, written by a replay's wipe; read by nothing"},
    SaveKey{kTakenPrefix, "the pickup's object name", V::Int, "core", "1: taken, it does not lie there again"},
    SaveKey{kBoxPrefix, "the container's object name", V::String, "core",
            "its contents as \"kind:count\" by kind number, \";\" between them"},
    SaveKey{kSlotHintsSeen, "", V::Int, "inventory_ui", "1 once the hot bar's and In hand's hints have shown"},

    SaveKey{kBuildingPrefix, "the slot, then t", V::String, "crafting", "the slot's kind by name; \"Fists\": empty"},
    SaveKey{kBuildingPrefix, "the slot, then x, y or z", V::Float, "crafting", "the building's position"},
    SaveKey{kBuildingPrefix, "the slot, then a, b or c", V::Float, "crafting", "its Euler angles in degrees"},
    SaveKey{kBuildingPrefix, "the slot, then Lenght", V::Int, "crafting", "the number of its box's entries"},
    SaveKey{kBuildingPrefix, "the slot, type and the entry's index", V::String, "crafting", "an entry's kind by name"},
    SaveKey{kBuildingPrefix, "the slot, count and the entry's index", V::Int, "crafting", "an entry's count"},
    SaveKey{kCurrentNum, "", V::Int, "crafting", "the slot written last (read, not used)"},

    SaveKey{kFelledTrees, "", V::String, "world", "the island's felled trees, instance numbers with \",\" between"},
    SaveKey{kFelledGroveTrees, "", V::String, "world",
            "the camp grove's felled palms, their order under the grove with \",\" between"},
    SaveKey{kPlotPrefix, "the plot's object name, then seed", V::String, "world", "the sown seed's kind; \"\": none"},
    SaveKey{kPlotPrefix, "the plot's object name, then tick", V::Float, "world",
            "the plant's growth in ticks (\"\" with no plant)"},
    SaveKey{kMapPiecePrefix, "the piece's number, from 1", V::Int, "world", "1: found; the piece is hidden"},
    SaveKey{kIslandNumber, "", V::Int, "world", "0 or 1, flipped by a portal"},

    SaveKey{kOpenLevelPanel, "", V::Int, "menu", "1: the menu opens on the level panel"},
    SaveKey{kLevelCurrent, "", V::Int, "menu", "the level being played"},
    SaveKey{kLevelEnded, "", V::Int, "menu", "the levels finished"},
    SaveKey{kMenuScore, "", V::Int, "menu", "the menu's score"},
    SaveKey{kGameMode, "", V::Int, "menu", "the game mode"},
    SaveKey{kLevelStarsPrefix, "the level's number", V::Int, "menus (to come)", "the stars earned there, 0 to 3"},
    SaveKey{kMagazinesPrefix, "1 to 7", V::Int, "shop", "the magazines of the shop's seven slots, kept when the shop closes"},
    SaveKey{kConsentAnswered, "", V::Int, "ads", "1 once the consent question is answered"},

    SaveKey{kRenderScale, "", V::Float, "engine", "the player's render scale, read at start-up; nothing writes it yet"},
};
}  // namespace

// The kind goes in as its number, not its name: number 7 gives "item7".
std::string ItemKey(records::ItemType kind) {
    return std::string(kItemPrefix) + std::to_string(static_cast<int>(kind));
}

// The result owns its text, so the views passed in need not outlive the call. Two pickups with the
// same object name share one key, and taking one marks both as taken.
std::string TakenKey(std::string_view pickup) { return std::string(kTakenPrefix).append(pickup); }

// LootMemory both writes and reads its boxes through this function, which keeps the two spellings
// the same. As with pickups, containers of one name would share one text.
std::string BoxKey(std::string_view container) { return std::string(kBoxPrefix).append(container); }

// The slot's digits end where the field's first letter begins, so slots 1 and 12 stay apart as
// "bd1x" and "bd12x". A field that started with a digit would break that.
std::string BuildingKey(int slot, std::string_view field) {
    return std::string(kBuildingPrefix).append(std::to_string(slot)).append(field);
}

// The index follows the field directly: slot 3, "count" and entry 2 give "bd3count2". This works
// because the field names end in a letter, so the last digits are the index alone.
std::string BuildingEntryKey(int slot, std::string_view field, int entry) {
    return BuildingKey(slot, field).append(std::to_string(entry));
}

// The name sits between two fixed parts, so a plot named "Bed1" keeps its seed under
// "plotBed1seed" and its growth under "plotBed1tick". Renaming the object would cut it off from
// what was saved.
std::string PlotKey(std::string_view plot, std::string_view field) {
    return std::string(kPlotPrefix).append(plot).append(field);
}

// The number is used as given, so callers count from 1 themselves, unlike with MagazinesKey.
std::string MapPieceKey(int piece) { return std::string(kMapPiecePrefix) + std::to_string(piece); }

std::string LevelStarsKey(int level) { return std::string(kLevelStarsPrefix) + std::to_string(level); }
// Callers count slots from 0 but the keys count from 1, so slots 0 to 6 give "w1" to "w7".
std::string MagazinesKey(int slot) { return std::string(kMagazinesPrefix) + std::to_string(slot + 1); }

// The view points at a constant array that lasts as long as the program, so it may be kept. A
// prefix can head several rows, as "bd" does, so a search by `key` alone may find more than one.
// An empty `follows` marks a whole key to be matched exactly: taken as a start, "t" would also fit
// "tutor" and "taken".
std::span<const SaveKey> AllSaveKeys() { return kKeys; }

}  // namespace core::save_keys
