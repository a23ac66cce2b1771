#pragma once
// The loading screen's parts: a caption that cycles its texts on the real clock
// (it runs while the game is paused), and a bar that shows how far the scene
// load under way has come.

#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace engine::ui {
class Image;
class Text;
}

namespace menu {

class LoadingAnim : public engine::Component {
public:
    float delta = 0.5f;
    std::vector<std::string> texts;

    int Index() const { return i; }

    void OnCreate() override;
    void OnFrame() override;

private:
    void Show();

    float nextTime = 0.0f;
    int i = 0;
};

class LoadingProgress : public engine::Component {
public:
    engine::Ref<engine::ui::Image> fill;  // a filled image: its fill amount is the share done
    engine::Ref<engine::ui::Text> percent;

    void OnFrame() override;
};

}  // namespace menu
