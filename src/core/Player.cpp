/*
 * Sets a body's starting health, times how long its target bar stays up, and passes on the switch
 * that wakes or freezes it. The countdown runs only while `hit` is set, so whoever sets that must
 * set `timer` too.
 */
#include "services/GameServices.h"
#include "core/Player.h"

#include "records/GameLinks.h"
#include "core/PlayerController.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Time.h"
#include "records/Vitals.h"

namespace core {
namespace {
constexpr int kCarHealth = 80;
constexpr int kPersonHealth = 40;
constexpr int kPlayerBodyHealth = 10000;  // never the one that matters: the vitals hold the player's health
}  // namespace

ENGINE_COMPONENT(Player, "Player") {
    c.Field("isBot", &Player::isBot);
    c.Field("health", &Player::health);
    c.Field("maxhealth", &Player::maxhealth, engine::Above(0, 1000000));
    c.Field("hit", &Player::hit);
    c.Field("timer", &Player::timer);
    c.Field("isCar", &Player::isCar);
    c.Method("SetActive", &Player::SetActive);
}

void Player::OnFirstFrame() {
    if (isBot) {
        // The preset replaces whatever both fields held before the first frame.
        health = maxhealth = isCar ? kCarHealth : kPersonHealth;
    } else {
        health = kPlayerBodyHealth;
    }
}

void Player::OnFrame() {
    if (!hit) return;
    timer -= engine::Time::Delta();
    if (timer > 0.0f) return;
    if (records::Vitals* vitals = services::Get<records::Vitals>()) vitals->HideTargetBar();
    // Cleared even when there are no vitals, so the countdown ends once and waits for the next
    // hit.
    hit = false;
}

void Player::SetActive(bool on) {
    if (isBot) {
        // A bot may have several parts that implement BotSwitch, and each of them is told.
        for (engine::Component* c : GetSceneObject().GetComponents<engine::Component>()) {
            if (auto* bot = dynamic_cast<records::BotSwitch*>(c)) bot->SetBotActive(on);
        }
    } else if (auto* controller = GetComponent<PlayerController>()) {
        controller->isActive = on;
    }
}

}  // namespace core
