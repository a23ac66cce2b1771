#pragma once
// The scene objects the game knows by name: where a behaviour is defined by an
// object's name, the name is here. The objects of kWired are looked up once, when
// the services are wired (services::Named); children are found under their own
// parent by these names.

#include <string_view>

namespace services::names {

// --- objects of the game scene
inline constexpr std::string_view kGameController = "GameController";  // carries the controller's parts
inline constexpr std::string_view kPlayerBody = "FPSController";       // the player's body
inline constexpr std::string_view kPlacer = "Creator";                 // the building placer
inline constexpr std::string_view kDayNight = "DayNightSurvival";      // the day-night clock
inline constexpr std::string_view kGlobalFire = "GlobalFire";          // the muzzle flare
inline constexpr std::string_view kGameGui = "Game";                   // hidden on a win or a loss
inline constexpr std::string_view kCorals = "corals";                  // shown under water
// Sound objects.
inline constexpr std::string_view kSoundDie = "sndDie";
inline constexpr std::string_view kSoundHealthPack = "sndHealthPack";
inline constexpr std::string_view kSoundTrap = "sndTrap";  // a trap's snap
inline constexpr std::string_view kBoatButton = "BOATBTN";  // the leave-boat button
inline constexpr std::string_view kSoundCoin = "sndCoin";    // a coin picked up

// Looked up once when the services are wired.
inline constexpr std::string_view kWired[] = {kGameController, kPlayerBody, kPlacer,    kDayNight,        kGlobalFire,
                                              kGameGui,        kCorals,     kSoundDie, kSoundHealthPack, kSoundTrap,
                                              kBoatButton,     kSoundCoin};

// --- children a component finds under its own object
inline constexpr std::string_view kSpine = "Spine";  // an animal's, where arrows stick
inline constexpr std::string_view kIngredientImage = "Image";
inline constexpr std::string_view kWater = "Water";  // the island's sea surface
inline constexpr std::string_view kWorldEdge = "WorldEdge";
// A menu level button's star picture and its number.
inline constexpr std::string_view kLevelStars = "Image";
inline constexpr std::string_view kLevelNumber = "Number";

}  // namespace services::names
