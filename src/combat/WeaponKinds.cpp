/*
 * Looks up pose names and draws damage rolls.
 */
#include "combat/WeaponKinds.h"

#include "engine/core/Random.h"

namespace combat {

std::string_view AnimationTypeName(AnimationType type) {
    for (const auto& [value, name] : kAnimationTypeNames) {
        if (value == type) return name;
    }
    return "?";
}

int DamageRoll(int d) {
    // 10 draws 5 to 9; 0 or less returns d / 2 undrawn.
    const int low = d / 2;
    if (low >= d) return low;
    return engine::Random::Range(low, d);
}

}  // namespace combat
