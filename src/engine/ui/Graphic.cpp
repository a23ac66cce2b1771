/*
 * Walks from the graphic's own object up to the top, so the outermost Canvas wins over nested
 * ones.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/Canvas.h"

namespace engine::ui {

Canvas* Graphic::RootCanvas() const {
    Canvas* root = nullptr;
    for (Transform* t = &GetTransform(); t != nullptr; t = t->Parent()) {
        if (Canvas* c = t->GetSceneObject().GetComponent<Canvas>()) root = c;
    }
    return root;
}

}  // namespace engine::ui
