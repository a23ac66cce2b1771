#pragma once
// Draws a template's meshes alone, offscreen, as a small picture with a clear
// background: framed by their bounds, from a fixed three-quarter view above and
// to the right, under a soft sun and a bright ambient light. The same template
// gives the same bytes every time (no time, no randomness, fixed sizes).
//
// It adds its own camera and light to the running engine, so it wants an engine
// of its own (an authoring tool's), with nothing else in it that draws.

#include "engine/core/Template.h"
#include "engine/platform/SdlFrontEnd.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

class Camera;
class SceneObject;

class IconPainter {
public:
    // Pictures of `size` × `size` pixels, each drawn at `supersample` times that and
    // averaged down for smooth edges. Null (logged) when no offscreen GL surface can be had.
    static std::unique_ptr<IconPainter> Create(Engine& engine, int size, int supersample = 2);
    ~IconPainter();

    int Size() const { return size_; }
    // RGBA, top row first, alpha 0 where nothing was drawn; none when the template
    // draws no mesh (nothing to picture).
    std::optional<std::vector<std::uint8_t>> Paint(const Template& tmpl);

private:
    IconPainter(Engine& engine, std::unique_ptr<SdlFrontEnd> front, int size, int supersample);

    Engine& engine_;
    std::unique_ptr<SdlFrontEnd> front_;
    int size_;
    int supersample_;
    Camera* camera_ = nullptr;
    std::vector<SceneObject*> own_;  // the camera, the sun and the settings
};

}  // namespace engine
