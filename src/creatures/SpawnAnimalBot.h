#pragma once
// A spawn point of animals. On land it makes boars and wolves, below the water
// level fish; only while the player stands at a middle distance (out of sight,
// not too far), while the island holds fewer land animals than the cap, and
// while its own last animals have wandered off. All land spawn points share
// one list of what they made; animals leave both lists as they go.

#include "services/ObjectNames.h"
#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace creatures {

class SpawnAnimalBot : public engine::Component {
public:
    using BotList = std::vector<engine::Ref<engine::SceneObject>>;

    std::string waterObjectName{services::names::kWater};
    std::vector<std::string> templateNames{"BotBoar", "BotWolf"};  // under "Bots/"
    std::string fishTemplateName = "BotFish";
    float dlow = 70.0f;  // the player must be farther than this
    float dhi = 180.0f;  // and nearer than this
    int max = 7;         // cap on the shared list
    float timer = 1.0f;  // between tries
    int randomRange = 60;
    BotList bots;  // what this point made and still lives
    float waterLevel = 0.0f;

    // The land animals of every spawn point (created empty on first use).
    static BotList& Bots();
    // The most the shared list has held since the scene's spawn points were made.
    static int PeakBots();
    static void RemoveFrom(BotList& list, const engine::SceneObject* bot);
    // Where templates of kinds are looked up.
    static std::string TemplatePath(const std::string& kind);

    bool IsFish() const { return isFish; }
    void ProcessAnimal();
    void ProcessFish();

    void OnCreate() override;
    void OnFrame() override;

private:
    // One try: `kind` is made when the player is at a middle distance, the cap allows and no own animal is near.
    void Try(const std::string& kind, bool fish);

    bool isFish = false;
    engine::Ref<engine::Transform> pl;
    float t = 0.0f;
};

}  // namespace creatures
