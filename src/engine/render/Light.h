#pragma once
// A light: a directional sun (shining along the object's forward axis), a
// point light with a range, or a spot: a point light shining only within a cone
// about the forward axis. Switching the component off switches the light off.
// The first enabled directional light is the sun; each draw takes the few point
// and spot lights reaching deepest into it.

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace engine {

enum class LightType { Directional, Point, Spot };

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
    float range = 10.0f;      // point and spot lights: no light beyond this distance
    float spotAngle = 40.0f;  // spots: the cone's full angle in degrees

    // The cosine of the spot's half angle, the angle kept within 1 to 179 degrees.
    float ConeCosine() const;

    // The direction the light travels (directional lights and spots).
    glm::vec3 Direction() const { return GetTransform().Forward(); }

    void OnEnable() override;
    void OnDisable() override;
    ~Light() override;
};

}  // namespace engine
