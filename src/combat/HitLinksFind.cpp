#include "combat/HitLinksFind.h"

#include "engine/core/SceneObject.h"
#include "records/HitLinks.h"
#include "records/StatBar.h"
#include "survival/PlayerData.h"

namespace combat {
namespace {

template <typename Link>
Link* FindUp(const engine::SceneObject& touched) {
    for (const engine::Transform* t = &touched.GetTransform(); t != nullptr; t = t->Parent()) {
        for (const auto& c : t->GetSceneObject().Components()) {
            if (auto* link = dynamic_cast<Link*>(c.get())) return link;
        }
    }
    return nullptr;
}

}  // namespace

records::AnimalTarget* FindAnimal(const engine::SceneObject& touched) { return FindUp<records::AnimalTarget>(touched); }

records::StrikeTarget* FindStrike(const engine::SceneObject& touched) { return FindUp<records::StrikeTarget>(touched); }

void ShowTargetBar(int current, int max) {
    survival::PlayerData* vitals = survival::PlayerData::Instance();
    if (vitals == nullptr || !vitals->barHPobj) return;
    records::StatBar* bar = vitals->barHPobj.Get();
    bar->GetSceneObject().SetActive(true);
    if (max > 0) bar->SetMax(max);
    bar->SetCurrent(current);
    bar->Activebar(4);
}

}  // namespace combat
