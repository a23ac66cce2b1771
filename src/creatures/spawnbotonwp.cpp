/*
 * Spawns cars at waypoints and removes those too far from a reference transform. The first frame
 * seeds the generator, collects the child waypoints and runs FirstFill; later passes call
 * RemoveFarCars and then Refill. Both fills go through TryCar, which picks a template, places the
 * car, hands it its route and raises countbot. countbot and policeCars are the shared state that
 * the two caps are checked against.
 */
#include "creatures/spawnbotonwp.h"

#include "creatures/Car.h"
#include "creatures/WP.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavWorld.h"
#include "engine/resources/Resources.h"
#include "services/GameServices.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace creatures {

ENGINE_COMPONENT(spawnbotonwp, "spawnbotonwp") {
    c.Field("maxbot", &spawnbotonwp::maxbot, engine::Within(0, 1000));
    c.Field("maxPoliceCars", &spawnbotonwp::maxPoliceCars, engine::Within(0, 1000));
    c.Field("RandomCount", &spawnbotonwp::RandomCount, engine::Within(1, 1000000));
    c.Field("res_car", &spawnbotonwp::res_car);
    c.Field("lowDist", &spawnbotonwp::lowDist, engine::AtLeast(0));
    c.Field("HightDist", &spawnbotonwp::HightDist, engine::AtLeast(0));
    c.Field("seed", &spawnbotonwp::seed);
}

namespace {
constexpr float kMeshReach = 10.0f;
constexpr float kJitter = 0.5f;
constexpr int kRefillEvery = 100;
constexpr int kFillPasses = 64;  // each pass gives every waypoint one chance in RandomCount

void DropGone(std::vector<engine::Ref<engine::SceneObject>>& cars) {
    std::erase_if(cars, [](const engine::Ref<engine::SceneObject>& c) { return !c; });
}
}  // namespace

// The list is shared by all spawners. A reload clears it, so references into it must not be kept
// across a change of the assets folder.
const std::vector<engine::Template>& spawnbotonwp::carAIs() {
    static std::vector<engine::Template> cars;
    static std::string loadedFrom;
    static bool loaded = false;
    if (!loaded || loadedFrom != engine::Resources::Root()) {
        // Set before loading, so a folder that yields no templates is not listed again on every
        // call.
        loaded = true;
        loadedFrom = engine::Resources::Root();
        cars.clear();
        for (const std::string& path : engine::Resources::ListFolder(kCarFolder, ".json")) {
            if (engine::Template t = engine::Template::Load(path)) cars.push_back(std::move(t));
        }
    }
    return cars;
}

// The first component of class "Car" decides; a missing "cop" counts as false, as does a template
// without components.
bool spawnbotonwp::IsPolice(const engine::Template& car) {
    const nlohmann::json& d = car.Description();
    if (!d.contains("components") || !d["components"].is_array()) return false;
    for (const nlohmann::json& c : d["components"]) {
        if (c.value("class", "") == "Car") return c.value("cop", false);
    }
    return false;
}

void spawnbotonwp::OnCreate() {
    if (!res_car) {
        if (engine::SceneObject* body = services::Get<services::PlayerBody>()) res_car.Reset(&body->GetTransform());
    }
}

// Without a reference the distance is 0, which is beyond neither lowDist nor HightDist as both are
// at least 0. So no car is spawned and none is removed.
float spawnbotonwp::ToReference(const glm::vec3& at) const {
    return res_car ? glm::distance(at, res_car->Position()) : 0.0f;
}

void spawnbotonwp::OnFirstFrame() {
    random_.Seed(static_cast<std::uint32_t>(seed));
    WP.clear();
    for (creatures::WP* w : GetSceneObject().GetComponentsInChildren<creatures::WP>()) WP.emplace_back(w);
    FirstFill();
}

void spawnbotonwp::OnFrame() {
    // Runs on frames 1, 101, 201 and so on.
    if (engine::Time::FrameCount() % kRefillEvery != 1) return;
    RemoveFarCars();
    Refill();
}

void spawnbotonwp::FirstFill() {
    if (RandomCount < 1) return;
    // The passes are bounded: with cars already counted and no waypoint that can
    // take one, "until the cap" would never end.
    for (int pass = 0; pass < kFillPasses && countbot < maxbot; ++pass) {
        for (size_t i = 1; i < WP.size() && countbot < maxbot; ++i) {
            if (!WP[i]) continue;
            // With RandomCount 3 the draw is 0, 1 or 2, so a waypoint gets a car about one time in
            // three. The draw comes before the distance test, so it is used up even at waypoints
            // that are too near.
            if (random_.Range(0, RandomCount) == 1 && ToReference(WP[i]->GetTransform().Position()) > lowDist) {
                TryCar(*WP[i], true);
            }
        }
        // A whole pass that leaves the count at 0 ends the fill early; Refill can still add cars
        // later.
        if (countbot == 0) break;
    }
}

// countbot is not lowered here. Each car made by TryCar holds a reference to its spawner in
// spawnbot.
void spawnbotonwp::RemoveFarCars() {
    engine::Engine& e = engine::Engine::Get();
    for (Car* car : e.FindAll<Car>()) {
        if (ToReference(car->GetTransform().Position()) > HightDist) e.Destroy(&car->GetSceneObject());
    }
    DropGone(policeCars);
}

// No chance is involved here: waypoints are tried in list order, so the early ones use up the room
// under maxbot first.
void spawnbotonwp::Refill() {
    for (size_t i = 1; i < WP.size() && countbot < maxbot; ++i) {
        if (!WP[i]) continue;
        const float d = ToReference(WP[i]->GetTransform().Position());
        if (d > lowDist && d < HightDist) TryCar(*WP[i], false);
    }
}

Car* spawnbotonwp::TryCar(const creatures::WP& w, bool firstFill) {
    const std::vector<engine::Template>& cars = carAIs();
    if (cars.empty()) return nullptr;
    // Drawn before the police test, so a police car past its cap costs the waypoint its turn
    // instead of being drawn again.
    const engine::Template& look = cars[static_cast<size_t>(random_.Range(0, static_cast<int>(cars.size())))];
    const bool police = IsPolice(look);
    // Cars may have gone since the last refill, and stale references would fill the police cap.
    DropGone(policeCars);
    if (police && static_cast<int>(policeCars.size()) >= maxPoliceCars) return nullptr;

    const glm::vec3 wp = w.GetTransform().Position();
    glm::vec3 at = wp + glm::vec3(random_.Range(-kJitter, kJitter), 0.0f, random_.Range(-kJitter, kJitter));
    // Only the first fill moves the point onto the navigation mesh. When no polygon is found
    // within reach, the jittered point stays.
    if (firstFill) {
        const engine::NavWorld* world = engine::NavWorld::Active();
        glm::vec3 onMesh;
        if (world != nullptr && world->Mesh() != nullptr &&
            world->Mesh()->NearestPolygon(at, kMeshReach, engine::AllNavAreas, &onMesh) != 0) {
            at = onMesh;
        }
    }
    engine::Transform* next = w.DrawNext();
    glm::quat facing(1.0f, 0.0f, 0.0f, 0.0f);
    glm::vec3 ahead = next != nullptr ? next->Position() : at + glm::vec3(0.0f, 0.0f, 1.0f);
    // Height is left out so the car stands level. A target due +X gives atan2(1, 0), a yaw of 90
    // degrees that turns +Z toward it; a target at the same spot keeps the identity rotation.
    if (glm::vec3 flat(ahead.x - at.x, 0.0f, ahead.z - at.z); glm::length(flat) > 1e-4f) {
        facing = glm::angleAxis(std::atan2(flat.x, flat.z), glm::vec3(0.0f, 1.0f, 0.0f));
    }
    engine::SceneObject* made = engine::Engine::Get().Instantiate(look, at, facing);
    if (made == nullptr) return nullptr;
    made->name = kCarName;
    Car* car = made->GetComponent<Car>();
    // A template without a Car on its root object is no use as traffic, so the object goes again
    // before it is counted.
    if (car == nullptr) {
        engine::Engine::Get().Destroy(made);
        return nullptr;
    }
    car->target = ahead;
    car->res_Car = res_car;
    car->current_wp.Reset(const_cast<engine::Transform*>(&w.GetTransform()));
    car->spawnbot.Reset(this);
    // The agent first heads for this waypoint, since the car may stand up to 0.5 off it on each
    // axis; target already names the point after it.
    if (auto* agent = made->GetComponent<engine::NavAgent>()) agent->SetDestination(wp);
    ++countbot;
    // The first fill's police cars count against the cap too: else the first frame could
    // put a police car on every waypoint, and the refills more on top.
    if (police) policeCars.emplace_back(made);
    return car;
}

}  // namespace creatures
