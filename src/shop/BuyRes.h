#pragma once
// One offer of the camp's resource stand: `count` of a kind for `cost` score
// points. Each unit is granted as a find (one journal line each); an offer the
// points do not cover does nothing.

#include "engine/core/Component.h"
#include "engine/resources/Sprite.h"
#include "records/ItemType.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace core {
class GameController;
}

namespace shop {

class BuyRes : public engine::Component {
public:
    engine::Ref<core::GameController> gc;
    engine::Ref<engine::ui::Image> imgRes;
    engine::Ref<engine::ui::Text> txtRes, txtCount, txtCost;
    records::ItemType itemt = records::ItemType::Wood;
    int count = 1;
    int cost = 0;
    engine::Sprite sp;

    void BuyR();

    void OnCreate() override;
};

}  // namespace shop
