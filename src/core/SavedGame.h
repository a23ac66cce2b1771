#pragma once
// The player's saved game: writes and reads position, facing, vitals, score,
// experience, level, the time of day and every item count in the preference
// store; starts a new life after a death, or wipes everything for a replay.

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "records/ItemType.h"

#include <functional>
#include <string>

namespace engine::ui {
class Text;
}

namespace records {
class StatBar;
}

namespace core {

class SavedGame : public engine::Component {
public:

    engine::Ref<records::StatBar> savebar;  // the save bar
    engine::Ref<engine::ui::Text> save;     // the save notice
    // "Start over? ..." with its yes and no: Replay loses everything, so it asks first.
    engine::Ref<engine::SceneObject> replayQuestion;

    // The player's game and the placed buildings as one store transaction (the
    // autosave, leaving to the menu, quitting, going to the background); false when
    // the store did not keep it.
    bool SaveGame();
    // Writes the player's game as one store transaction; false when it was not kept.
    bool SaveAllItems();
    // Reads it back: the store's counts are restored as they were saved (no pickup
    // lines), and the recipe widgets are refreshed once. A value of the wrong type or
    // out of its range is logged and replaced by its default; the rest still loads.
    void LoadAllItems();
    void SaveItem(records::ItemType it);
    void LoadItem(records::ItemType it);
    void ClearItem(records::ItemType it);
    // Shows the save notice and the save bar, and hides them 4 s later (offsave): "Game saved",
    // or that the last save was not kept and why.
    void ShowSaveNotice();
    engine::Routine offsave();
    // After a death: full health, at least a third of fullness and water, play goes on
    // with everything kept.
    void NewLife();
    // Wipes the whole store and reloads the game scene.
    void Replay();
    // The "Start over" buttons: the question, then Replay only on a yes.
    void AskReplay();
    void ConfirmReplay();
    void CancelReplay();
    bool ReplayAsked() const { return replayQuestion && replayQuestion->ActiveSelf(); }

    void OnCreate() override;
    void OnDestroy() override;

private:
    // Runs `write` (why it could not write, "" when it did) as one store transaction and
    // tells the log the truth: "Ok" only once it is on the disk, else that it failed and why.
    bool Save(const std::function<std::string()>& write);
    // Writes the player's game; why it could not ("" when it did).
    std::string WriteAllItems();
    void ShowNotice(const std::string& text, bool withBar);
    // Once a run, as soon as play runs: a damaged save that was replaced at start is told in the notice.
    engine::Routine TellRecovery();
    // The body's saved place, when it lies over the island; never under its ground.
    void RestorePlacement(engine::Transform& body);

    int pauseToken_ = 0;
    int quitToken_ = 0;
    bool startingOver_ = false;  // Replay wiped the store: nothing is saved over it
    bool loaded_ = false;        // LoadAllItems has run: the scene holds the player's game
    std::string lastSaveProblem_;  // why the last save was not kept ("" when it was)
    int backgroundToken_ = 0;
};

}  // namespace core
