#pragma once
// Scene-wide look: ambient light, linear fog and the sky. One per scene; the
// renderer uses the first active one and plain defaults when there is none.
// Game code changes the scene's settings through RenderSettings::Active().

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "engine/render/Material.h"

#include <glm/glm.hpp>

namespace engine {

class RenderSettings : public Component {
public:
    glm::vec4 ambientColor{0.4f, 0.42f, 0.48f, 1.0f};
    float ambientIntensity = 1.0f;

    bool fog = false;
    glm::vec4 fogColor{0.5f, 0.6f, 0.7f, 1.0f};
    float fogStart = 0.0f;
    float fogEnd = 300.0f;

    // The sky behind everything when a camera clears to the sky.
    glm::vec4 skyTopColor{0.25f, 0.45f, 0.85f, 1.0f};
    glm::vec4 skyHorizonColor{0.70f, 0.80f, 0.92f, 1.0f};
    glm::vec4 skyGroundColor{0.35f, 0.33f, 0.30f, 1.0f};
    // Optional "sky" material; its "_TopColor", "_HorizonColor", "_GroundColor",
    // "_Exposure" and "_SunSize" override the colours above.
    MaterialPtr skybox;

    // Where the F3 overlay sits, as the point of the screen and of the overlay that
    // meet: (0, 0) the top-left corner, (1, 1) the bottom-right, so a scene can keep
    // it off its own widgets.
    glm::vec2 debugOverlayPivot{0.0f, 0.0f};

    // The scene's settings, or null when it has none.
    static RenderSettings* Find();
    // The scene's settings, made on an object "RenderSettings" when it has none.
    static RenderSettings& Active();
    // What the renderer uses when a scene has none.
    static const RenderSettings& Defaults();

    void OnEnable() override;
    void OnDisable() override;
    ~RenderSettings() override;
};

}  // namespace engine
