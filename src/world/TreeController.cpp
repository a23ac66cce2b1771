/*
 * A strike enters through ChangeHealth, which either rolls a water source's loot at once or lowers
 * the health and lets UpdateHealth decide whether the tree falls. The fatal strike clears isAlive
 * and starts the DestroyTree routine, which pays out and then hands the object to the Removed
 * listeners or destroys it. Reset makes a tree strikable again.
 */
#include "world/TreeController.h"

#include "core/ItemActions.h"
#include "core/PlayerProgress.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "records/GameLinks.h"
#include "services/GameServices.h"
#include "world/HealthBarResources.h"

namespace world {

ENGINE_COMPONENT(TreeController, "TreeController") {
    c.Field("isWater", &TreeController::isWater);
    c.Field("shownName", &TreeController::shownName);
    c.Field("treeHealthMax", &TreeController::treeHealthMax, engine::Above(0, 1000000));
    c.Field("speed", &TreeController::speed);
    c.Field("timeToLive", &TreeController::timeToLive);
    c.Field("destroyImmediately", &TreeController::destroyImmediately);
    c.Field("loot", &TreeController::loot);
    c.Field("chopSound", &TreeController::chopSound);
    c.Method("TakeLoot", &TreeController::TakeLoot);
}

namespace {
void HideBarOf(const TreeController& tree) {
    if (HealthBarResources* bar = services::Get<HealthBarResources>()) bar->Hide(tree);
}
}  // namespace

void TreeController::OnFirstFrame() {
    body_.Reset(GetComponent<engine::Rigidbody>());
    // Physics must not move a standing tree; UpdateHealth releases it when it falls.
    if (body_) body_->isKinematic = true;
    if (destroyImmediately) timeToLive = 0.0f;
    treeHealth = treeHealthMax;
    GetSceneObject().tag = "Tree";
}

void TreeController::Reset(const records::CraftingRecipe& newLoot) {
    loot = newLoot;
    treeHealth = treeHealthMax;
    isAlive = true;
    HideBarOf(*this);
}

// A strike passes a negative amount. Water leaves before the health, bar and sound are touched.
void TreeController::ChangeHealth(int amount) {
    if (isWater) {
        TakeLoot();
        return;
    }
    treeHealth += amount;
    UpdateHealth();
    if (chopSound) chopSound->Play();
}

void TreeController::UpdateHealth() {
    // The bar stays up while the strikes go on, and goes a while after the last.
    if (HealthBarResources* bar = services::Get<HealthBarResources>()) bar->Show(*this);
    // Strikes on a tree already falling still lower its health, but isAlive keeps them from
    // starting a second removal and paying twice.
    if (treeHealth > 0 || !isAlive) return;
    if (!destroyImmediately && body_) {
        // A kinematic body ignores forces, so this has to precede the push.
        body_->isKinematic = false;
        body_->AddForce(GetTransform().Forward() * static_cast<float>(speed));
    }
    isAlive = false;
    StartRoutine(DestroyTree());
}

void TreeController::TakeLoot() {
    core::ItemActions* actions = services::Get<core::ItemActions>();
    if (actions == nullptr) return;
    for (const records::CraftingIngredient& entry : loot.ingredients) {
        // Each unit is rolled on its own, so a count of 5 yields anything from 0 to 5.
        for (int unit = 0; unit < entry.count; ++unit) {
            if (engine::Random::Range(0, 10) <= 3) actions->LootTheItem(entry.type, 1);
        }
    }
}

engine::Routine TreeController::DestroyTree() {
    // Even without a wait the tree goes on a later frame (struck before its first frame, it goes at once too).
    const float wait = destroyImmediately ? 0.0f : timeToLive;
    if (wait > 0.0f) co_await engine::WaitSeconds(wait);
    else co_await engine::NextFrame();
    // Everything that needs the tree is done before the last step, after which it may be destroyed
    // or back with its listener.
    TakeLoot();
    HideBarOf(*this);
    if (core::PlayerProgress* progress = services::Get<core::PlayerProgress>()) progress->PlayerXPAdd(kFellExperience);
    // A planted tree the player placed leaves the saved buildings; the island's own trees are not in them.
    if (auto* buildings = services::Get<records::BuildingSave>()) buildings->ClearBuild(&GetSceneObject());
    if (Removed.Empty()) {
        engine::Engine::Get().Destroy(&GetSceneObject());
    } else {
        Removed.Invoke(*this);
    }
}

}  // namespace world
