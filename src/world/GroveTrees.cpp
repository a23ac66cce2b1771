#include "world/GroveTrees.h"

#include "core/SaveKeys.h"
#include "crafting/ChangeObjectToTemplate.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "world/TreeController.h"
#include "world/TreeNumbers.h"

namespace world {

ENGINE_COMPONENT(GroveTrees, "GroveTrees") {}

void GroveTrees::OnFirstFrame() {
    ReadSaved();
    auto* change = GetComponent<crafting::ChangeObjectToTemplate>();
    if (change == nullptr) {
        engine::Log::WarningAt(this, "No ChangeObjectToTemplate here: no trees to keep");
        return;
    }
    // The utility puts its copies up on its first frame at the earliest, after every first-frame call.
    change->Replaced.Add([this](int index, engine::SceneObject& copy) { Made(index, copy); });
}

void GroveTrees::ReadSaved() {
    const std::string saved = engine::Prefs::GetString(core::save_keys::kFelledGroveTrees);
    std::set<int> read;
    if (ReadTreeNumbers(saved, read)) {
        felled_ = std::move(read);
        return;
    }
    // Half a list could fell a palm the player never touched: none of it is trusted.
    engine::Log::WarningAt(this, "Saved '{0}' is damaged ('{1}'); every tree of the grove stands",
                           core::save_keys::kFelledGroveTrees, saved);
}

void GroveTrees::Made(int index, engine::SceneObject& copy) {
    if (felled_.contains(index)) {
        engine::Engine::Get().DestroyImmediate(&copy);
        return;
    }
    auto* tree = copy.GetComponent<TreeController>();
    if (tree == nullptr) return;
    // Listening, the grove takes the felled tree away itself.
    tree->Removed.Add([this, index](TreeController& felled) {
        felled_.insert(index);
        SaveWorld();
        engine::Log::InfoAt(this, "Grove tree {0} felled", index);
        engine::Engine::Get().Destroy(&felled.GetSceneObject());
    });
}

void GroveTrees::SaveWorld() {
    engine::Prefs::SetString(core::save_keys::kFelledGroveTrees, JoinTreeNumbers(felled_));
}

}  // namespace world
