#pragma once
// The island's map screen (the "Map" button: M on the desktop, the map button on
// touch, or the Map item used from the backpack): a picture of the island drawn
// once, when the scene starts, from the terrain's own heights (the sea by depth,
// the beach, grass and rock by height and slope, shaded by the slopes' light), the
// covers of the pieces not found yet over it and the player's marker on top. The
// picture follows the marker's own formula, so the marker stands where the
// player does. It shows over a paused game; the back key closes it too.

#include "engine/core/Component.h"
#include "engine/resources/Resources.h"
#include "records/MapLinks.h"

#include <glm/glm.hpp>

#include <memory>

namespace engine {
class TerrainData;
namespace ui {
class Image;
}
}  // namespace engine

namespace world {

class IslandTerrain;
class MapaPosition;

class MapScreen : public engine::Component, public records::MapView {
public:
    engine::Ref<engine::SceneObject> panel;     // shown while the map is open
    engine::Ref<engine::ui::Image> mapImage;    // the island's picture
    engine::Ref<MapaPosition> marker;           // under the picture
    engine::Ref<IslandTerrain> island;
    int pictureSize = 256;                      // pixels a side

    // The picture of `data` for a rectangle of the map (min corner, size) under the marker's formula.
    static std::shared_ptr<engine::Image> Draw(const engine::TerrainData& data, float seaLevel, const MapaPosition& formula,
                                               glm::vec2 rectMin, glm::vec2 rectSize, int pixels);
    // The colour of ground at world height `h` above the sea with slope `steepness` (degrees) and light `lit` (0..1).
    static glm::vec3 GroundColour(float h, float seaLevel, float steepness, float lit);

    void Toggle();
    void Open();
    void Close();
    bool IsShown() const { return panel && panel->ActiveSelf(); }
    bool OpenMap() override;

    void OnCreate() override;
    void OnFrame() override;
};

}  // namespace world
