#pragma once
// Every key the game keeps in the preference store, each spelled here once. Saves
// on players' devices hold these spellings, typos and all ("Fullnes", "Lenght",
// "NuberOfIsland"), so none may ever change; nor may the item kinds' numbers and
// names written under them (records/ItemType.h). A family of keys is a start with
// a number or an object's name behind it: build those with the functions below.
// AllSaveKeys() lists them with their type, the module that writes them and what
// they hold.

#include "engine/render/RenderScale.h"
#include "records/ItemType.h"

#include <span>
#include <string>
#include <string_view>

namespace core::save_keys {

// The format of the saved game. A store without the key is of version 1.
inline constexpr std::string_view kSaveVersion = "saveVersion";
inline constexpr int kCurrentSaveVersion = 1;

// The player's game.
inline constexpr std::string_view kPositionX = "PPX";
inline constexpr std::string_view kPositionY = "PPY";
inline constexpr std::string_view kPositionZ = "PPZ";
inline constexpr std::string_view kFacingX = "PRX";
inline constexpr std::string_view kFacingY = "PRY";
inline constexpr std::string_view kFacingZ = "PRZ";
inline constexpr std::string_view kHealth = "Health";
inline constexpr std::string_view kEnergy = "Energy";
inline constexpr std::string_view kFullness = "Fullnes";
inline constexpr std::string_view kWater = "Water";
inline constexpr std::string_view kOxygen = "Oxygen";
inline constexpr std::string_view kScores = "scores";
inline constexpr std::string_view kPlayerXP = "playerXP";
inline constexpr std::string_view kPlayerLevel = "playerLVL";
inline constexpr std::string_view kDayTime = "daytime";
inline constexpr std::string_view kDayAngle = "dayangle";
inline constexpr std::string_view kItemPrefix = "item";
inline constexpr std::string_view kIntroSeen = "tutor_";
inline constexpr std::string_view kTutorialSeen = "tutor";
inline constexpr std::string_view kMoney = "money";
inline constexpr std::string_view kReplayed = "t";
inline constexpr std::string_view kTakenPrefix = "taken";
inline constexpr std::string_view kBoxPrefix = "box";
inline constexpr std::string_view kSlotHintsSeen = "slotHints";

// Placed buildings: "bd", the slot, then one of the fields (an entry's fields end in its index).
inline constexpr std::string_view kBuildingPrefix = "bd";
inline constexpr std::string_view kBuildingKind = "t";
inline constexpr std::string_view kBuildingX = "x";
inline constexpr std::string_view kBuildingY = "y";
inline constexpr std::string_view kBuildingZ = "z";
inline constexpr std::string_view kBuildingAngleX = "a";
inline constexpr std::string_view kBuildingAngleY = "b";
inline constexpr std::string_view kBuildingAngleZ = "c";
inline constexpr std::string_view kBuildingLength = "Lenght";
inline constexpr std::string_view kBuildingEntryKind = "type";
inline constexpr std::string_view kBuildingEntryCount = "count";
inline constexpr std::string_view kCurrentNum = "currentNum";

// The world.
inline constexpr std::string_view kFelledTrees = "felledTrees";
inline constexpr std::string_view kFelledGroveTrees = "felledGroveTrees";
inline constexpr std::string_view kPlotPrefix = "plot";
inline constexpr std::string_view kPlotSeed = "seed";
inline constexpr std::string_view kPlotTick = "tick";
inline constexpr std::string_view kMapPiecePrefix = "Mapa";
inline constexpr std::string_view kIslandNumber = "NuberOfIsland";

// The menu, the shop and the consent dialog.
inline constexpr std::string_view kOpenLevelPanel = "param_level";
inline constexpr std::string_view kLevelCurrent = "LevelCurrent";
inline constexpr std::string_view kLevelEnded = "LevelEnded";
inline constexpr std::string_view kMenuScore = "Score";
inline constexpr std::string_view kGameMode = "GAMEMODE";
inline constexpr std::string_view kLevelStarsPrefix = "lvl";
inline constexpr std::string_view kMagazinesPrefix = "w";
inline constexpr std::string_view kConsentAnswered = "gdpr";

// The engine's own: the player's render scale.
inline constexpr std::string_view kRenderScale = engine::kRenderScalePref;

// "item" and the kind's number: its count in the player's store.
std::string ItemKey(records::ItemType kind);
// "taken" and the pickup's object name.
std::string TakenKey(std::string_view pickup);
// "box" and the container's object name.
std::string BoxKey(std::string_view container);
// "bd", the slot and the field ("bd12t").
std::string BuildingKey(int slot, std::string_view field);
// A box entry's field: "bd", the slot, the field and the entry's index ("bd12type0").
std::string BuildingEntryKey(int slot, std::string_view field, int entry);
// "plot", the plot's object name and the field.
std::string PlotKey(std::string_view plot, std::string_view field);
// "Mapa" and the piece's number, from 1.
std::string MapPieceKey(int piece);
// "lvl" and the level's number: the stars earned on it.
std::string LevelStarsKey(int level);
// "w" and the shop slot's number from 1 ("w1" is slot 0).
std::string MagazinesKey(int slot);

enum class Value { Int, Float, String };

struct SaveKey {
    std::string_view key;      // the key, or the start of a family's keys
    std::string_view follows;  // what follows the start in a family's keys; "" for a single key
    Value value;
    std::string_view owner;    // the module that writes it
    std::string_view meaning;
};

// Every key and family of the store.
std::span<const SaveKey> AllSaveKeys();

}  // namespace core::save_keys
