#pragma once
// Full-screen panels that pause the game while they are up (pause menu,
// backpack, recipes window). They open only over a running game, so they
// never take over a pause that the tutorial or the lose screen made.

namespace engine {
class SceneObject;
}

namespace core {

// Play is running: not paused by anything and time is moving.
bool GameIsRunning();
// Shows `panel` and pauses; false, with nothing changed, when the game is not running.
bool OpenPausingPanel(engine::SceneObject& panel);
// Hides `panel` and lets the game run on.
void ClosePausingPanel(engine::SceneObject& panel);

}  // namespace core
