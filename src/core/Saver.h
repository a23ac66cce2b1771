#pragma once
// The autosave: when switched on, writes the player's game and the buildings
// every timeToSave seconds of play (paused time does not count) and fills its
// indicator over timeNeedToLoad seconds of real time. One autosave is one
// preference-store transaction: when any part of it fails, the previous save
// stays whole and the save notice says the game was not saved.

#include "engine/core/Component.h"

namespace engine::ui {
class Image;
}

namespace core {

class Saver : public engine::Component {
public:
    // The scene's autosave, from the services; none when the scene has none.
    static Saver* Instance();

    bool isSaving = false;  // autosave on or off
    float timeToSave = 180.0f;
    engine::Ref<engine::ui::Image> fillArea;       // the indicator's fill image
    engine::Ref<engine::SceneObject> indicator;
    float timeNeedToLoad = 1.0f;  // seconds of the indicator's fill

    // Writes the player's game and the buildings now, as the interval does.
    void SaveNow();

    void OnCreate() override;
    void OnFrame() override;

private:
    engine::Routine FillIndicator();

    float timer = 0.0f;  // play time since the last autosave
    float load = 0.0f;   // progress of the indicator's fill
    engine::RoutineHandle filling;
};

}  // namespace core
