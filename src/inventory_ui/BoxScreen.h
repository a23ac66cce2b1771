#pragma once
// The box screen: a container's store beside the player's, opened by the loot
// button over a paused game, and closed by its own button or the back key (play
// runs again). The panel is the game controller's `boxpanel`.

#include "engine/core/Component.h"

namespace inventory_ui {

class BoxScreen : public engine::Component {
public:
    // The scene's box screen, or none.
    static BoxScreen* Instance();

    // False, with nothing changed, when the scene has no box panel or play is held already.
    bool Open();
    void Close();
    bool IsShown() const;
};

}  // namespace inventory_ui
