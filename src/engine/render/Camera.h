#pragma once
// A camera: where the scene is seen from. The camera marked `main` draws; when
// none is marked, the first enabled one does. Axes follow the transform:
// +Z forward, +Y up, +X right (left-handed).

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Layers.h"

#include <glm/glm.hpp>

namespace engine {

enum class CameraClear { Color, Sky };

template <>
struct EnumNames<CameraClear> {
    static constexpr bool defined = true;
    static const std::vector<std::pair<CameraClear, const char*>>& Get();
};

struct ViewRay {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
};

class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    CameraClear clearMode = CameraClear::Sky;  // "color" or "sky"
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    bool main = false;
    LayerMask cullingMask = AllLayers;

    // The camera that draws, or null.
    static Camera* Main();

    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix(float aspect) const;
    glm::mat4 ViewProjection(float aspect) const { return ProjectionMatrix(aspect) * ViewMatrix(); }

    // Pixels with the origin at the bottom-left; z is the distance in front of the camera
    // (negative behind it). Screen size defaults to the current screen.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world, glm::vec2 screenSize = glm::vec2(0.0f)) const;
    // The ray from the camera through a pixel (origin bottom-left), starting on the near plane.
    ViewRay ScreenPointToRay(const glm::vec2& pixel, glm::vec2 screenSize = glm::vec2(0.0f)) const;

    void OnEnable() override;
    void OnDisable() override;
    ~Camera() override;
};

}  // namespace engine
