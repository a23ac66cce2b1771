/*
 * Registers a light's fields by name, works out the edge of a spot's cone, and keeps the light in
 * a RenderList while it is enabled.
 */
#include "engine/render/Light.h"

#include "engine/render/RenderList.h"

#include <algorithm>
#include <cmath>

namespace engine {

const std::vector<std::pair<LightType, const char*>>& EnumNames<LightType>::Get() {
    static const std::vector<std::pair<LightType, const char*>> names = {{LightType::Directional, "directional"},
                                                                         {LightType::Point, "point"},
                                                                         {LightType::Spot, "spot"}};
    return names;
}

ENGINE_COMPONENT(Light, "Light") {
    c.Field("type", &Light::type);
    c.Field("color", &Light::color);
    c.Field("intensity", &Light::intensity);
    c.Field("range", &Light::range);
    c.Field("spotAngle", &Light::spotAngle);
}

// The full angle is halved first: 40 degrees gives the cosine of 20, about 0.94. The clamp keeps
// the half angle below 90 degrees, so the cosine stays positive.
float Light::ConeCosine() const { return std::cos(glm::radians(std::clamp(spotAngle, 1.0f, 179.0f) * 0.5f)); }

void Light::OnEnable() { RenderList<Light>::Add(this); }
void Light::OnDisable() { RenderList<Light>::Remove(this); }
Light::~Light() { RenderList<Light>::Remove(this); }

}  // namespace engine
