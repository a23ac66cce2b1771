/*
 * Paints the island once and then only shows or hides the result. OnCreate gives the marker an
 * arrow and has Draw turn each pixel into a world point through the marker's formula, with
 * GroundColour choosing the tint. After that the button, Toggle, Open and OpenMap lead to the
 * pausing panel calls. Whether the map is open is read from the panel itself, so there is no
 * separate flag to keep in step.
 */
#include "world/MapScreen.h"

#include "core/GamePause.h"
#include "engine/core/ClassRegistry.h"
#include "engine/input/Input.h"
#include "engine/resources/Sprite.h"
#include "engine/terrain/TerrainData.h"
#include "engine/ui/Image.h"
#include "world/IslandTerrain.h"
#include "world/MapaPosition.h"

#include <algorithm>
#include <cmath>

namespace world {

ENGINE_COMPONENT(MapScreen, "MapScreen") {
    c.Field("panel", &MapScreen::panel);
    c.Field("mapImage", &MapScreen::mapImage);
    c.Field("marker", &MapScreen::marker);
    c.Field("island", &MapScreen::island);
    c.Field("pictureSize", &MapScreen::pictureSize);
    c.Method("Toggle", &MapScreen::Toggle);
    c.Method("Open", &MapScreen::Open);
    c.Method("Close", &MapScreen::Close);
}

namespace {

// These are ends of linear mixes, before shading. The deep sea colour also fills the map outside
// the terrain.
constexpr glm::vec3 kDeepSea{0.09f, 0.24f, 0.46f};
constexpr glm::vec3 kShallows{0.26f, 0.58f, 0.74f};
constexpr glm::vec3 kSand{0.88f, 0.80f, 0.58f};
constexpr glm::vec3 kGrass{0.45f, 0.64f, 0.30f};
constexpr glm::vec3 kUpland{0.34f, 0.48f, 0.26f};
constexpr glm::vec3 kRock{0.56f, 0.53f, 0.49f};
constexpr glm::vec3 kPeak{0.80f, 0.78f, 0.75f};
constexpr float kShelf = 8.0f;       // metres of water to the deep blue
constexpr float kBeach = 1.6f;       // metres of sand above the sea
constexpr float kUplands = 16.0f;    // above the sea, where the grass darkens fully
constexpr float kRockHeight = 24.0f; // above the sea, where rock takes over
constexpr float kPeakHeight = 40.0f;
constexpr float kCliff = 32.0f;      // degrees: steeper ground is bare rock

// The arrow of the player's marker, pointing up, white on clear.
std::shared_ptr<engine::Image> Arrow(int size) {
    auto image = std::make_shared<engine::Image>();
    image->width = image->height = size;
    // Zero alpha everywhere: pixels outside the arrow are skipped below and stay clear.
    image->rgba.assign(static_cast<size_t>(size) * size * 4, 0);
    // Corners in units of the image's side, with y growing downward, so the tip has the small y.
    // The notch makes the outline concave, which is why it is tested as two triangles, left and
    // right of the line from tip to notch.
    const glm::vec2 tip(0.5f, 0.06f), left(0.12f, 0.94f), right(0.88f, 0.94f), notch(0.5f, 0.70f);
    // The cross product's sign tells on which side of the line a to b the point p lies.
    auto side = [](glm::vec2 a, glm::vec2 b, glm::vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); };
    auto inside = [&](glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 p) {
        const float s1 = side(a, b, p), s2 = side(b, c, p), s3 = side(c, a, p);
        // Either sign is accepted, so the corners may come in either turning order. Zero counts as
        // inside, which leaves no gap along the edge the two triangles share.
        return (s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0);
    };
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const glm::vec2 p((x + 0.5f) / size, (y + 0.5f) / size);
            auto in = [&](glm::vec2 q) { return inside(tip, left, notch, q) || inside(tip, notch, right, q); };
            if (!in(p)) continue;
            // A rim of dark where a step aside leaves the arrow: it reads on sand and grass alike.
            const float e = 1.6f / size;
            const bool rim = !in(p + glm::vec2(e, 0)) || !in(p - glm::vec2(e, 0)) || !in(p + glm::vec2(0, e)) ||
                             !in(p - glm::vec2(0, e));
            std::uint8_t* px = &image->rgba[(static_cast<size_t>(y) * size + x) * 4];
            if (rim) {
                px[0] = 40, px[1] = 16, px[2] = 10, px[3] = 255;
            } else {
                px[0] = 255, px[1] = 70, px[2] = 40, px[3] = 255;
            }
        }
    }
    return image;
}

}  // namespace

// The tests run in order: sea, beach, then grass or rock. Water returns early, so slope and light
// do not affect it.
glm::vec3 MapScreen::GroundColour(float h, float seaLevel, float steepness, float lit) {
    const float above = h - seaLevel;
    // Depth is measured against the shelf: 4 m of water is halfway between the two blues, 8 m or
    // more is fully deep.
    if (above < 0.0f) return glm::mix(kShallows, kDeepSea, std::clamp(-above / kShelf, 0.0f, 1.0f));
    glm::vec3 c;
    // Tested before the slope, so even a steep bank under 1.6 m is sand.
    if (above < kBeach) {
        c = kSand;
    } else if (above < kRockHeight && steepness < kCliff) {
        // The mix starts at the beach's upper edge: 1.6 m is pure grass, 9.6 m is half, and 17.6 m
        // and above is all upland.
        c = glm::mix(kGrass, kUpland, std::clamp((above - kBeach) / kUplands, 0.0f, 1.0f));
    } else {
        // Reached by height or by slope. A cliff below 24 m clamps to plain rock, and ground at 32
        // m is halfway to the peak colour.
        c = glm::mix(kRock, kPeak, std::clamp((above - kRockHeight) / (kPeakHeight - kRockHeight), 0.0f, 1.0f));
    }
    // Brightness runs from 0.55 to 1.15, so ground facing away from the light keeps some colour.
    // Fully lit sand reaches about 1.01 in red, so the caller has to clamp before making bytes.
    return c * (0.55f + 0.6f * std::clamp(lit, 0.0f, 1.0f));
}

std::shared_ptr<engine::Image> MapScreen::Draw(const engine::TerrainData& data, float seaLevel, const MapaPosition& formula,
                                               glm::vec2 rectMin, glm::vec2 rectSize, int pixels) {
    auto image = std::make_shared<engine::Image>();
    // The side is never below 2 pixels, whatever the scene asks for.
    pixels = std::max(pixels, 2);
    image->width = image->height = pixels;
    image->rgba.resize(static_cast<size_t>(pixels) * pixels * 4);
    // Points from the ground towards the light, so a larger dot product with the normal means a
    // brighter slope.
    const glm::vec3 light = glm::normalize(glm::vec3(-0.6f, 1.0f, 0.5f));
    const glm::vec3 lo = data.origin, hi = data.origin + data.size;
    for (int row = 0; row < pixels; ++row) {
        for (int col = 0; col < pixels; ++col) {
            // Rows run top to bottom; the map's y grows upward.
            const glm::vec2 onMap(rectMin.x + (col + 0.5f) / pixels * rectSize.x,
                                  rectMin.y + rectSize.y - (row + 0.5f) / pixels * rectSize.y);
            // The inverse of the formula that places the marker. The two agree only while the
            // marker's local position is measured in the same space as this rectangle.
            const glm::vec2 xz = formula.WorldAt(onMap);
            // WorldAt returns x and z, so its second component goes to z here.
            const glm::vec3 at(xz.x, 0.0f, xz.y);
            glm::vec3 c = kDeepSea;
            // The terrain is sampled only within its own bounds. Points beyond them keep the deep
            // sea colour.
            if (at.x >= lo.x && at.z >= lo.z && at.x <= hi.x && at.z <= hi.z) {
                const float lit = glm::dot(data.SampleNormal(at), light);
                c = GroundColour(data.SampleHeight(at), seaLevel, data.SampleSteepness(at), lit);
            }
            std::uint8_t* px = &image->rgba[(static_cast<size_t>(row) * pixels + col) * 4];
            // Adding 0.5 rounds to the nearest byte: 0.5 gives 128, and 1.0 still gives 255.
            for (int i = 0; i < 3; ++i) px[i] = static_cast<std::uint8_t>(std::clamp(c[i], 0.0f, 1.0f) * 255.0f + 0.5f);
            px[3] = 255;
        }
    }
    return image;
}

void MapScreen::OnCreate() {
    if (marker) {
        // A sprite already set on the marker is kept; the drawn arrow only fills an empty one.
        if (auto* arrow = marker->GetComponent<engine::ui::Image>(); arrow != nullptr && !arrow->sprite) {
            arrow->sprite = engine::Sprite::FromImage(Arrow(48), "map marker");
        }
    }
    const engine::TerrainData* data = island ? island->Data() : nullptr;
    // The picture needs the terrain, the image and the marker's formula. If one is missing the
    // image is left as it is.
    if (data == nullptr || !mapImage || !marker) return;
    auto* rect = mapImage->GetComponent<engine::ui::RectTransform>();
    if (rect == nullptr) return;
    const engine::ui::RectTransform::Rect r = rect->GetRect();
    // Painted for the rectangle and the marker's constants as they are now. Changing either later
    // does not repaint the picture.
    mapImage->sprite = engine::Sprite::FromImage(Draw(*data, island->waterLevel, *marker, r.min, r.size, pictureSize),
                                                 "island map");
}

void MapScreen::OnFrame() {
    if (engine::Input::ButtonDown("Map")) Toggle();
}

void MapScreen::Toggle() {
    if (IsShown()) {
        Close();
    } else {
        Open();
    }
}

void MapScreen::Open() { OpenMap(); }

bool MapScreen::OpenMap() {
    // False means nothing was opened by this call, either for want of a panel or because the map
    // is already up.
    if (!panel || IsShown()) return false;
    // The close callback holds this component's pointer, so the component must outlive the open
    // panel.
    return core::OpenPausingPanel(*panel, core::PauseReason::Panel, [this] { Close(); });
}

void MapScreen::Close() {
    // IsShown also checks that the panel exists, so the dereference needs no test of its own.
    if (IsShown()) core::ClosePausingPanel(*panel);
}

}  // namespace world
