#pragma once
// A light: a directional sun (shining along the object's forward axis) or a
// point light with a range. Switching the component off switches the light off.
// The first enabled directional light is the sun; the nearest few point lights
// to the camera are used.

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace engine {

enum class LightType { Directional, Point };

template <>
struct EnumNames<LightType> {
    static constexpr bool defined = true;
    static const std::vector<std::pair<LightType, const char*>>& Get();
};

class Light : public Component {
public:
    LightType type = LightType::Directional;  // "directional" or "point"
    glm::vec4 color{1.0f};
    float intensity = 1.0f;
    float range = 10.0f;  // point lights: no light beyond this distance

    // The direction the light travels (directional lights).
    glm::vec3 Direction() const { return GetTransform().Forward(); }

    void OnEnable() override;
    void OnDisable() override;
    ~Light() override;
};

}  // namespace engine
