#pragma once
// The shop: magazines for the player's weapons, paid in coins. A slot names a
// weapon of the player's rack; a magazine bought is one ammunition item of the
// weapon's kind, granted into the backpack like anything found, so the reloads
// and the rack's ammunition count see it. The magazine in the weapon is filled
// at once too. The balance is the player's (PlayerController.money); the slots'
// magazine counts are kept under "w1".."w7" for screens without the player.

#include "engine/core/Component.h"

#include <glm/vec4.hpp>

#include <string>
#include <vector>

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace combat {
class Weapon;
}

namespace shop {

class Shop : public engine::Component {
public:
    static constexpr int kSlots = 7;  // one "w" key each
    static constexpr glm::vec4 kAffordable{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr glm::vec4 kTooDear{0.75f, 0.25f, 0.25f, 1.0f};

    std::vector<std::string> weaponName;
    std::vector<engine::Ref<engine::ui::Image>> btnImg;
    std::vector<engine::Ref<engine::ui::Text>> btnTxt;    // the name, tinted by affordability
    std::vector<engine::Ref<engine::ui::Text>> btnTxt2;   // the magazines owned
    std::vector<engine::Ref<engine::ui::Text>> btnPrice;  // the price, tinted as the name
    // Each slot's index in the player's rack; the slot's own number where not given.
    std::vector<int> weaponIndex;
    std::vector<int> mags;
    std::vector<int> price;
    int money = 0;
    engine::Ref<engine::ui::Text> txtMoney;  // the balance
    std::string moneyFormat = "Coins: {0}";
    std::string priceFormat = "{0} coins";
    std::string magsFormat = "Magazines: {0}";

    // Shows the shop over the pause panel (the back key closes it first).
    void Show();
    // Keeps the magazine counts and hides the shop.
    void Close();
    void Open();
    void Buy(int slot);
    void GetShopPrefs();
    void SaveShopPrefs();
    void UpdateBtn(int slot);

    // The rack's weapon a slot sells for, or none (no player here, or no such weapon).
    combat::Weapon* WeaponOf(int slot) const;
    // The slot's index in the rack.
    int RackIndex(int slot) const;

    void OnEnable() override;

private:
    // Every slot's magazines (from the backpack where the player is) and labels, and the balance.
    void ShowAll();
};

}  // namespace shop
