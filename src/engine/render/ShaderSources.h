#pragma once
// GLSL ES 3.00 sources of the renderer's programs. Every program shares the
// per-frame uniform block "Frame" (camera, sun, fog, sky colours) laid out
// like FrameUniforms. Point and spot lights are per draw (uniforms u_PointPos,
// u_PointColor, u_PointCone, u_PointCount), compiled in only with POINT_LIGHTS; the
// surface programs test alpha (and so may discard) only with ALPHA_TEST and
// read no texture with UNTEXTURED.

#include <glm/glm.hpp>

#include <string>

namespace engine {

// Mirrors the std140 block "Frame" in the shaders (every member 16-byte aligned).
struct FrameUniforms {
    glm::mat4 viewProj{1.0f};
    glm::mat4 invViewProj{1.0f};
    glm::vec4 cameraPos{0.0f};    // xyz; w: seconds since start (wave and particle animation)
    glm::vec4 ambient{0.0f};      // rgb: colour × intensity
    glm::vec4 sunDir{0.0f};       // xyz: direction the light travels; w: 1 when a sun shines
    glm::vec4 sunColor{0.0f};     // rgb: colour × intensity
    glm::vec4 fog{0.0f};          // start, end, on (0 or 1), unused
    glm::vec4 fogColor{0.0f};
    glm::vec4 skyTop{0.0f};
    glm::vec4 skyHorizon{0.0f};
    glm::vec4 skyGround{0.0f};
};
// Point lights one draw takes (the nearest that reach it).
constexpr int kMaxPointLights = 4;

namespace shaders {
// Complete sources, each starting with "#version 300 es".
std::string LitVertex();
std::string LitFragment();
std::string UnlitFragment();
std::string WaterVertex();
std::string WaterFragment();
std::string SkyVertex();
std::string SkyFragment();
// The sky dome, centred on the camera and drawn on the far plane: the air's
// scattering per vertex, stars per pixel; two scrolling cloud layers over it;
// camera-facing sun and moon discs and their glows.
std::string AtmosphereVertex();
std::string AtmosphereFragment();
std::string CloudsVertex();
std::string CloudsFragment();
std::string SkyBodyVertex();
std::string SkyBodyFragment();
std::string TerrainFragment();
std::string ParticleVertex();
std::string ParticleFragment();
std::string StretchVertex();  // with UiFragment: an image over the whole frame
std::string UiVertex();
std::string UiFragment();
}  // namespace shaders

}  // namespace engine
