/*
 * Runs the menu screen around one progress record, playerInfo, which is filled from the preference
 * store at creation and written back when a level or survival starts. Panels are switched by
 * moving them, not by turning them off, so ShowPanel relies on the positions OnCreate recorded.
 * Each way into the game ends in StartGame, and loading_ then refuses further starts. The level
 * buttons are drawn from the same record that LoadLevel checks.
 */
#include "menu/MenuManager.h"

#include "ads/Consent.h"
#include "core/SaveKeys.h"
#include "engine/app/Application.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "services/ObjectNames.h"

#include <algorithm>

namespace menu {

ENGINE_COMPONENT(MenuManager, "MenuManager") {
    c.Field("MainMenu", &MenuManager::MainMenu);
    c.Field("LevelMenu", &MenuManager::LevelMenu);
    c.Field("otherPanels", &MenuManager::otherPanels);
    c.Field("blocked", &MenuManager::blocked);
    c.Field("star", &MenuManager::star);
    c.Field("lvlButton", &MenuManager::lvlButton);
    c.Field("textLoading", &MenuManager::textLoading);
    c.Field("btnContinue", &MenuManager::btnContinue);
    c.Field("shopPanel", &MenuManager::shopPanel);
    c.Field("btnShop", &MenuManager::btnShop);
    c.Field("levelMax", &MenuManager::levelMax);
    c.Method("ShowPanel", &MenuManager::ShowPanel);
    c.Method("HidePanel", &MenuManager::HidePanel);
    c.Method("SetGameMode", &MenuManager::SetGameMode);
    c.Method("LoadLevel", &MenuManager::LoadLevel);
    c.Method("LoadSurvival", &MenuManager::LoadSurvival);
    c.Method("Continue", &MenuManager::Continue);
    c.Method("OpenShop", &MenuManager::OpenShop);
    c.Method("OpenGameURL", &MenuManager::OpenGameURL);
    c.Method("Quit", &MenuManager::Quit);
}

namespace keys = core::save_keys;

namespace {
// Turns a missing child into null, so callers can skip a button that lacks the part.
engine::SceneObject* FindUnder(engine::SceneObject& o, std::string_view name) {
    engine::Transform* t = o.GetTransform().Find(name);
    return t != nullptr ? &t->GetSceneObject() : nullptr;
}
}  // namespace

// Only the key's presence counts, so a stored position of any value means there is a game.
bool MenuManager::SavedGameExists() { return engine::Prefs::HasKey(keys::kPositionX); }

void MenuManager::OnCreate() {
    // The order of this method matters: LevelMax and the stored progress must be in place before
    // UpdateStars, and the authored positions must be recorded before ShowPanel first moves a
    // panel.
    playerInfo.LevelMax = levelMax;
    for (auto* panels : {&MainMenu, &LevelMenu}) {
        // Raw pointers that every later ShowPanel follows, so the panels must outlive this
        // component's use of them.
        if (*panels) authored_.emplace_back(panels->Get(), (*panels)->anchoredPosition);
    }
    for (auto& p : otherPanels) {
        if (p) authored_.emplace_back(p.Get(), p->anchoredPosition);
    }
    if (btnContinue) btnContinue->SetActive(SavedGameExists());
    if (btnShop) btnShop->SetActive(static_cast<bool>(shopPanel));
    if (textLoading) textLoading->SetActive(false);
    if (engine::Prefs::GetInt(keys::kOpenLevelPanel, 0) == 1) {
        if (LevelMenu) ShowPanel(&LevelMenu->GetSceneObject());
        // The request works once: cleared here, it does not open the level panel again on the next
        // visit.
        engine::Prefs::SetInt(keys::kOpenLevelPanel, 0);
    }
    LoadPlayerData();
    UpdateStars(static_cast<int>(lvlButton.size()));
}

void MenuManager::ShowPanel(engine::SceneObject* panel) {
    auto* shown = panel != nullptr ? panel->GetComponent<engine::ui::RectTransform>() : nullptr;
    if (shown == nullptr) return;
    // Only MainMenu, LevelMenu and otherPanels are in this list, so a panel outside it can be
    // shown but is not sent away again. A panel authored at (1500, 0) returns there; one authored
    // at (0, 0) goes to (100000, 0).
    for (auto& [rect, at] : authored_) {
        if (rect == shown) continue;
        // Its authored place, or off the screen when it was authored in view.
        rect->anchoredPosition = at == glm::vec2(0.0f) ? glm::vec2(100000.0f, 0.0f) : at;
    }
    shown->anchoredPosition = {0.0f, 0.0f};
}

void MenuManager::HidePanel(engine::SceneObject*) {}

// Changes the record in memory only; the store gets it when LoadLevel or LoadSurvival saves.
void MenuManager::SetGameMode(int mode) { playerInfo.GAMEMODE = mode; }

void MenuManager::LoadLevel(int levelID) {
    if (loading_) return;
    // Levels count from 1, and one past the last finished is open. With LevelEnded 3 and LevelMax
    // 8, levels 1 to 4 start; with both at 8, level 9 is refused.
    if (levelID < 1 || levelID > playerInfo.LevelEnded + 1 || levelID > playerInfo.LevelMax) return;
    playerInfo.LevelCurrent = levelID;
    SavePlayerData();
    engine::Log::Info("Level {0} loaded", levelID);
    StartGame();
}

void MenuManager::LoadSurvival() {
    if (loading_) return;
    engine::Log::Info("SURVIVAL MODE ACTIVATED");
    playerInfo.LevelCurrent = kSurvivalLevel;
    SavePlayerData();
    StartGame();
}

void MenuManager::Continue() {
    // Nothing is saved on this path, so the stored level and mode stay as the saved game left
    // them.
    if (loading_ || !SavedGameExists()) return;
    StartGame();
}

void MenuManager::StartGame() {
    if (textLoading) textLoading->SetActive(true);
    // Takes the engine's answer: once true, LoadLevel, LoadSurvival and Continue all return at
    // once.
    loading_ = engine::Engine::Get().LoadSceneInSteps(kGameScene);
}

void MenuManager::OpenShop() {
    if (shopPanel) {
        shopPanel->SetActive(true);
        ShowPanel(shopPanel.Get());
        shopShown_ = true;
    }
}

void MenuManager::OnFrame() {
    if (!shopShown_ || (shopPanel && shopPanel->ActiveSelf())) return;
    // Cleared so the return to the main menu happens once; left set, it would bring the main menu
    // back every frame and no other panel could stay in view.
    shopShown_ = false;
    if (MainMenu) ShowPanel(&MainMenu->GetSceneObject());
}

void MenuManager::OpenGameURL(std::string address) { ads::OpenAddress(address); }

void MenuManager::Quit() {
    // The game was saved when it left for the menu; the store closes with the run.
    engine::Log::Info("Quit from the menu");
    engine::Application::Quit();
}

void MenuManager::SavePlayerData() {
    // Lives to the end of the method, so its scope spans all four writes; keep new ones below it.
    engine::PrefsBatch batch;
    engine::Prefs::SetInt(keys::kLevelCurrent, playerInfo.LevelCurrent);
    engine::Prefs::SetInt(keys::kLevelEnded, playerInfo.LevelEnded);
    engine::Prefs::SetInt(keys::kMenuScore, playerInfo.Score);
    engine::Prefs::SetInt(keys::kGameMode, playerInfo.GAMEMODE);
}

void MenuManager::LoadPlayerData() {
    // A missing key leaves the member as it was, while LevelEnded below falls back to 0.
    if (auto v = engine::Prefs::ReadInt(keys::kLevelCurrent)) playerInfo.LevelCurrent = *v;
    playerInfo.LevelEnded = engine::Prefs::GetInt(keys::kLevelEnded, 0);
    if (auto v = engine::Prefs::ReadInt(keys::kMenuScore)) playerInfo.Score = *v;
    if (auto v = engine::Prefs::ReadInt(keys::kGameMode)) playerInfo.GAMEMODE = *v;
}

void MenuManager::SetStar(engine::SceneObject& button, size_t element) {
    engine::SceneObject* image = FindUnder(button, services::names::kLevelStars);
    // A star list too short for the element leaves the button's picture unchanged; the locked look
    // needs at least five entries.
    if (image == nullptr || element >= star.size()) return;
    if (auto* img = image->GetComponent<engine::ui::Image>()) img->sprite = star[element];
}

void MenuManager::UpdateStars(int count) {
    const int n = std::min(count, static_cast<int>(lvlButton.size()));
    for (int a = 0; a < n; ++a) {
        if (!lvlButton[a]) continue;
        engine::SceneObject& button = *lvlButton[a];
        // Button a stands for level a + 1, so this is LoadLevel's rule turned round. With
        // LevelEnded 2 and LevelMax 5, buttons 0 and 1 show their stars, 2 is current, and 3
        // onward are locked. It must come before the next test: when all 5 levels are finished, a
        // sixth button would otherwise pass as current.
        if (a > playerInfo.LevelEnded || a >= playerInfo.LevelMax) {
            SetStar(button, kLockedStar);
            if (engine::SceneObject* number = FindUnder(button, services::names::kLevelNumber)) number->SetActive(false);
            if (auto* img = button.GetComponent<engine::ui::Image>()) img->sprite = blocked;
        } else if (a == playerInfo.LevelEnded) {
            SetStar(button, 0);
        } else {
            const int s = engine::Prefs::GetInt(keys::LevelStarsKey(a + 1), 0);
            // A stored value outside 0 to 3 is ignored; a 4 would otherwise pick the locked
            // picture.
            if (s >= 0 && s <= 3) SetStar(button, static_cast<size_t>(s));
        }
    }
}

}  // namespace menu
