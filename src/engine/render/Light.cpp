/*
 * Registers the light's fields and type names, and keeps enabled lights in RenderList<Light>, from
 * which OnDisable and the destructor remove them.
 */
#include "engine/render/Light.h"

#include "engine/render/RenderList.h"

namespace engine {

const std::vector<std::pair<LightType, const char*>>& EnumNames<LightType>::Get() {
    static const std::vector<std::pair<LightType, const char*>> names = {{LightType::Directional, "directional"},
                                                                         {LightType::Point, "point"}};
    return names;
}

ENGINE_COMPONENT(Light, "Light") {
    c.Field("type", &Light::type);
    c.Field("color", &Light::color);
    c.Field("intensity", &Light::intensity);
    c.Field("range", &Light::range);
}

void Light::OnEnable() { RenderList<Light>::Add(this); }
void Light::OnDisable() { RenderList<Light>::Remove(this); }
// After OnDisable this is a second Remove for the same light, so Remove must accept a pointer it
// no longer holds.
Light::~Light() { RenderList<Light>::Remove(this); }

}  // namespace engine
