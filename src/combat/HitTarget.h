#pragma once
// Something that counts the hits it takes: the stand-in target of the test
// scenes until animals, people and trees take hits of their own. The gun's
// ray, the melee hit volume and the arrow all tell it.

#include "engine/core/Component.h"

#include <string>

namespace combat {

class HitTarget : public engine::Component {
public:
    int hits = 0;
    int damageTaken = 0;
    std::string lastBy;  // the weapon or arrow that hit it last

    // The target hit by `by`, if the object carries one.
    static bool Report(engine::SceneObject& touched, int damage, const std::string& by);
    void TakeHit(int damage, const std::string& by);
};

}  // namespace combat
