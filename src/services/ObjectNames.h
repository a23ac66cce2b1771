#pragma once
// The scene objects the game knows by name: where a behaviour is defined by an
// object's name, the name is here, and only the wiring looks objects up by it.

#include <string_view>

namespace services::names {

inline constexpr std::string_view kGameController = "GameController";  // carries the controller's parts
inline constexpr std::string_view kPlayerBody = "FPSController";       // the player's body
inline constexpr std::string_view kPlacer = "Creator";                 // the building placer
inline constexpr std::string_view kDayNight = "DayNightSurvival";      // the day-night clock
inline constexpr std::string_view kGlobalFire = "GlobalFire";          // the muzzle flare
inline constexpr std::string_view kGameGui = "Game";                   // hidden on a win or a loss
inline constexpr std::string_view kCorals = "corals";                  // shown under water
inline constexpr std::string_view kAutoSaver = "AutoSaver";
// Sound objects.
inline constexpr std::string_view kSoundDie = "sndDie";
inline constexpr std::string_view kSoundHealthPack = "sndHealthPack";
inline constexpr std::string_view kSoundTrap = "sndTrap";  // a trap's snap
// Children a component finds under its own object.
inline constexpr std::string_view kSpine = "Spine";          // an animal's, where arrows stick
inline constexpr std::string_view kIngredientImage = "Image";
inline constexpr std::string_view kWater = "Water";          // the island's sea surface
inline constexpr std::string_view kWorldEdge = "WorldEdge";

}  // namespace services::names
