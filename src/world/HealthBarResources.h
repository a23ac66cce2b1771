#pragma once
// The bar of the tree being chopped: each strike shows it with the strikes the
// tree has left, and it goes `timer` seconds after the last one, or with the
// felled tree. One bar on the HUD serves every tree; `res` is the one shown.
// It lives with the trees it reads.

#include "engine/core/Component.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace world {

class TreeController;

class HealthBarResources : public engine::Component {
public:
    float timer = 4.0f;
    engine::Ref<engine::SceneObject> bar;
    engine::Ref<engine::ui::Image> ind;  // filled to the strikes left
    engine::Ref<TreeController> res;     // the tree shown
    engine::Ref<engine::ui::Text> text;  // "strikes left/strikes in all"

    void ActivateBar();
    // A strike on that tree: the bar shows it for another `timer` seconds.
    void Show(TreeController& tree);
    // The tree is gone (felled, or standing anew): the bar goes if it showed that one.
    void Hide(const TreeController& tree);
    bool Shows(const TreeController& tree) const;

    void OnFrame() override;

private:
    void Redraw();
    float t = 0.0f;
};

}  // namespace world
