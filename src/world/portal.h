#pragma once
// The island's portal: the player stepping in flips "NuberOfIsland" (0 and 1),
// saves the game and travels: the game scene is loaded again, through the
// controller's reload. One step in is one use: the body and its reach entering
// together must not flip the number twice.

#include "engine/core/Component.h"

namespace world {

class portal : public engine::Component {
public:
    // Flips the number, saves and asks for the reload.
    void Use();
    int Uses() const { return uses_; }

    void OnTriggerEnter(engine::Collider& other) override;

private:
    bool travelling_ = false;
    int uses_ = 0;
};

}  // namespace world
