#pragma once
// The trees an author's ChangeObjectToTemplate puts up on the same object (the
// camp's palms) keep their felling in the saved game: all bear the template's
// name, so each is known by its index among the trees it replaced, as written in
// the scene. A felled one is written at once under "felledGroveTrees" (and with
// every save), and in a later game its copy is taken away as soon as it is made.

#include "engine/core/Component.h"
#include "records/WorldSave.h"

#include <set>

namespace engine {
class SceneObject;
}

namespace world {

class GroveTrees : public engine::Component, public records::WorldSave {
public:
    const std::set<int>& Felled() const { return felled_; }

    void SaveWorld() override;
    void OnFirstFrame() override;

private:
    void Made(int index, engine::SceneObject& copy);
    void ReadSaved();

    std::set<int> felled_;
};

}  // namespace world
