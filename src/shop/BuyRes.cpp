/*
 * Shows one offer of items for score points and carries out the purchase. Creation fills the
 * labels once from the fields, so later changes to cost or count do not reach them. Buying fetches
 * progress and actions from the services, grants the units and then takes the cost off the score.
 */
#include "shop/BuyRes.h"

#include "core/GameController.h"
#include "core/ItemActions.h"
#include "core/PlayerProgress.h"
#include "engine/core/ClassRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "records/ItemsSetup.h"
#include "services/GameServices.h"

#include <string>

namespace shop {

ENGINE_COMPONENT(BuyRes, "BuyRes") {
    c.Field("gc", &BuyRes::gc);
    c.Field("imgRes", &BuyRes::imgRes);
    c.Field("txtRes", &BuyRes::txtRes);
    c.Field("txtCount", &BuyRes::txtCount);
    c.Field("txtCost", &BuyRes::txtCost);
    c.Field("itemt", &BuyRes::itemt);
    c.Field("count", &BuyRes::count, engine::Within(1, 1000));
    c.Field("cost", &BuyRes::cost, engine::Within(0, 1000000000));
    c.Field("sp", &BuyRes::sp);
    c.Method("BuyR", &BuyRes::BuyR);
}

void BuyRes::OnCreate() {
    if (imgRes && sp) imgRes->sprite = sp;
    if (txtRes) {
        records::ItemsSetup* setup = services::Get<records::ItemsSetup>();
        // The kind's own name stands in only when there is no catalogue; a catalogue without a
        // record for the kind makes GetName throw.
        txtRes->text = setup != nullptr ? setup->GetName(itemt) : std::string(records::ItemTypeName(itemt));
    }
    if (txtCost) txtCost->text = std::to_string(cost);
    if (txtCount) txtCount->text = "x" + std::to_string(count);
}

void BuyRes::BuyR() {
    // The score lives with the controller's progress part.
    core::PlayerProgress* progress = services::Get<core::PlayerProgress>();
    core::ItemActions* actions = services::Get<core::ItemActions>();
    // Everything is checked before the first unit is granted. A score equal to the cost is enough:
    // 50 points buy an offer of 50 and leave 0.
    if (progress == nullptr || actions == nullptr || progress->scores < cost) return;
    for (int i = 0; i < count; ++i) actions->LootTheItem(itemt, 1);
    progress->scores -= cost;
}

}  // namespace shop
