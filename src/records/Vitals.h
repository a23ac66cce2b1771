#pragma once
// What the game core needs of the player's vitals (health, energy, fullness,
// oxygen, water): it saves and restores them, feeds them food, and hurts or
// heals the player. The vitals component takes this interface on.

namespace records {

struct VitalValues {
    float health = 0.0f;
    float energy = 0.0f;
    float fulness = 0.0f;
    float oxygen = 0.0f;
    float water = 0.0f;
};

class Vitals {
public:
    virtual ~Vitals() = default;

    virtual VitalValues Current() const = 0;
    virtual VitalValues Max() const = 0;
    // Sets the values as given; the next physics step of the vitals clamps them.
    virtual void SetCurrent(const VitalValues& values) = 0;
    // Adds each amount (negative ones hurt); a loss of health past zero ends the life.
    virtual void ChangeStats(float health, float energy, float fulness, float oxygen, float water) = 0;
    // A hit (negative) or a heal; health past zero ends the life.
    virtual void ChangeHealth(float amount) = 0;
    // The bar of the health of whatever was hit last goes away.
    virtual void HideTargetBar() = 0;
};

}  // namespace records
