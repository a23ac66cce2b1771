#pragma once
// Finding what a hit object takes hits through (an animal, a tree or a water
// source), and the target bar a hit on a person or car shows.

namespace engine {
class SceneObject;
}
namespace records {
class AnimalTarget;
class StrikeTarget;
}  // namespace records

namespace combat {

// On the object or its ancestors (a collider may sit on a part of the body); none when absent.
records::AnimalTarget* FindAnimal(const engine::SceneObject& touched);
records::StrikeTarget* FindStrike(const engine::SceneObject& touched);

// The bar of the health of whatever was hit last, showing `current` of `max` for 4 seconds.
void ShowTargetBar(int current, int max);

}  // namespace combat
