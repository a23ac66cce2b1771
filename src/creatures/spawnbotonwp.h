#pragma once
// Keeps traffic on the road graph about the player: on the first frame it
// fills the graph by chance; every hundredth frame it removes the cars left
// far behind and refills the waypoints in the spawn band, one car each, up to
// its caps. Every car is a template under "Car/", named "Car_player1" (the
// name people take a car by), and a police car among them counts against its
// own cap.

#include "engine/core/Component.h"
#include "engine/core/Template.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace creatures {

class Car;
class WP;

class spawnbotonwp : public engine::Component {
public:
    static constexpr const char* kCarFolder = "templates/Car";
    static constexpr const char* kCarName = "Car_player1";

    std::vector<engine::Ref<creatures::WP>> WP;  // found on the first frame; index 0 never spawns
    int maxbot = 5;
    int countbot = 0;
    int maxPoliceCars = 1;
    std::vector<engine::Ref<engine::SceneObject>> policeCars;
    int RandomCount = 3;
    engine::Ref<engine::Transform> res_car;  // the player's body when the scene leaves it out
    float lowDist = 60.0f;
    float HightDist = 200.0f;

    // The car templates, loaded on first use (again when the assets folder changes).
    static const std::vector<engine::Template>& carAIs();
    static bool IsPolice(const engine::Template& car);

    // A car at waypoint `w`: none when the draw is a police car past the cap (or there are no templates).
    Car* TryCar(const creatures::WP& w, bool firstFill);
    void FirstFill();
    void RemoveFarCars();
    void Refill();

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    float ToReference(const glm::vec3& at) const;
};

}  // namespace creatures
