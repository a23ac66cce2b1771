/*
 * Registers the scene's look settings and finds the ones in force. Enabled components join a
 * RenderList, Find takes its first entry, and Active adds a component when the list is empty.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderList.h"

namespace engine {

ENGINE_COMPONENT(RenderSettings, "RenderSettings") {
    c.Field("ambientColor", &RenderSettings::ambientColor);
    c.Field("ambientIntensity", &RenderSettings::ambientIntensity);
    c.Field("fog", &RenderSettings::fog);
    c.Field("fogColor", &RenderSettings::fogColor);
    c.Field("fogStart", &RenderSettings::fogStart);
    c.Field("fogEnd", &RenderSettings::fogEnd);
    c.Field("skyTopColor", &RenderSettings::skyTopColor);
    c.Field("skyHorizonColor", &RenderSettings::skyHorizonColor);
    c.Field("skyGroundColor", &RenderSettings::skyGroundColor);
    c.Field("skybox", &RenderSettings::skybox);
    c.Field("debugOverlayPivot", &RenderSettings::debugOverlayPivot);
}

void RenderSettings::OnEnable() { RenderList<RenderSettings>::Add(this); }
void RenderSettings::OnDisable() { RenderList<RenderSettings>::Remove(this); }
RenderSettings::~RenderSettings() { RenderList<RenderSettings>::Remove(this); }

RenderSettings* RenderSettings::Find() {
    const auto& all = RenderList<RenderSettings>::All();
    // Entries are kept in the order they were enabled, so the earliest one still enabled wins.
    return all.empty() ? nullptr : all.front();
}

RenderSettings& RenderSettings::Active() {
    // Disabled settings are not in the list; a scene with only those gets a new object here.
    if (RenderSettings* s = Find()) return *s;
    return *Engine::Get().CreateObject("RenderSettings")->AddComponent<RenderSettings>();
}

const RenderSettings& RenderSettings::Defaults() {
    // Built on first use and not enabled here, so Find does not return it.
    static const RenderSettings defaults;
    return defaults;
}

}  // namespace engine
