/*
 * Looks up the hit receivers on an object or its ancestors, and fills the target bar that the
 * player's data holds.
 */
#include "combat/HitLinksFind.h"

#include "engine/core/SceneObject.h"
#include "records/HitLinks.h"
#include "records/StatBar.h"
#include "survival/PlayerData.h"

namespace combat {

records::AnimalTarget* FindAnimal(const engine::SceneObject& touched) {
    return touched.GetComponentInParent<records::AnimalTarget>();
}

records::StrikeTarget* FindStrike(const engine::SceneObject& touched) {
    return touched.GetComponentInParent<records::StrikeTarget>();
}

void ShowTargetBar(int current, int max) {
    survival::PlayerData* vitals = survival::PlayerData::Instance();
    // Without the player's data or its bar the call does nothing.
    if (vitals == nullptr || !vitals->barHPobj) return;
    records::StatBar* bar = vitals->barHPobj.Get();
    bar->GetSceneObject().SetActive(true);
    // A max of zero or less leaves the bar's earlier maximum in place.
    if (max > 0) bar->SetMax(max);
    bar->SetCurrent(current);
    bar->Activebar(4);
}

}  // namespace combat
