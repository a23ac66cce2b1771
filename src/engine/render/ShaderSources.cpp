/*
 * Builds the GLSL text of the renderer's vertex and fragment programs by gluing shared string
 * pieces in front of each program's own body. GLSL needs a name declared before its use, so the
 * order of the pieces matters: header, shared shading, stage inputs and helpers, then main. A
 * vertex program's outputs must match the inputs of the fragment program it is linked with in name
 * and type. POINT_LIGHTS, ALPHA_TEST and UNTEXTURED are only tested in this text, so their #define
 * lines have to be put in after the version line. The functions keep no state and build a new
 * string on each call.
 */
#include "engine/render/ShaderSources.h"

namespace engine::shaders {
namespace {

// The text starts right after the opening bracket because #version must come before everything
// else in a GLSL source. Fragment programs in GLSL ES have no default float precision, and a
// uniform used in both stages must have the same precision in both, so highp is set once here. The
// block's order is fixed by FrameUniforms: two matrices fill bytes 0 to 127, u_CameraPos starts at
// 128, and the nine vectors end at 272. Change both together.
const char* kHeader = R"(#version 300 es
precision highp float;
precision highp int;
layout(std140) uniform Frame {
    mat4 u_ViewProj;
    mat4 u_InvViewProj;
    vec4 u_CameraPos;
    vec4 u_Ambient;
    vec4 u_SunDir;
    vec4 u_SunColor;
    vec4 u_Fog;
    vec4 u_FogColor;
    vec4 u_SkyTop;
    vec4 u_SkyHorizon;
    vec4 u_SkyGround;
};
)";

// Toward the horizon the sky fades into the fog, so distant ground meets it without a seam.
const char* kSkyFog = R"(
vec3 SkyIntoFog(vec3 c, float up) {
    return u_Fog.z > 0.5 ? mix(c, u_FogColor.rgb, 1.0 - smoothstep(0.0, 0.3, up)) : c;
}
)";

// Lighting, fog and the sky gradient, shared by the fragment programs.
// POINT_LIGHTS: the draw's own lights (the few whose range reaches the object).
const char* kShading = R"(
#ifdef POINT_LIGHTS
uniform vec4 u_PointPos[4];    // xyz; w: range
uniform vec4 u_PointColor[4];  // rgb: colour × intensity
uniform vec4 u_PointCone[4];   // a spot's direction and cos(half angle); (0, 0, 0, -2) lights all round
uniform int u_PointCount;
#endif

vec3 Light(vec3 albedo, vec3 n, vec3 v, vec3 l, vec3 color, float gloss) {
    float nl = max(dot(n, l), 0.0);
    float shine = 0.0;
    if (nl > 0.0 && gloss > 0.0) {
        // pow(t, e) as exp(e (t - 1)): the same highlight near its peak for one exp instead of a log and an exp.
        float t = max(dot(n, normalize(l + v)), 0.0);
        float e = exp2(10.0 * gloss + 1.0);
        shine = exp2(e * (t - 1.0) * 1.442695) * gloss;
    }
    return color * (albedo * nl + vec3(shine));
}

vec3 Shade(vec3 albedo, vec3 n, vec3 p, float gloss) {
    vec3 v = normalize(u_CameraPos.xyz - p);
    vec3 c = u_Ambient.rgb * albedo;
    if (u_SunDir.w > 0.5) c += Light(albedo, n, v, -u_SunDir.xyz, u_SunColor.rgb, gloss);
#ifdef POINT_LIGHTS
    for (int i = 0; i < 4; ++i) {
        if (i >= u_PointCount) break;
        vec3 d = u_PointPos[i].xyz - p;
        float dist = length(d);
        float range = max(u_PointPos[i].w, 1e-3);
        float k = clamp(1.0 - (dist * dist) / (range * range), 0.0, 1.0);
        // A soft edge over the outer quarter of the cone; a point light's dot of 0 is well inside.
        float edge = u_PointCone[i].w;
        k *= smoothstep(edge, mix(edge, 1.0, 0.25), dot(d, -u_PointCone[i].xyz) / max(dist, 1e-4));
        // Most of a beam's draws lie mostly outside it: skip the shading where it adds nothing.
        if (k > 0.0) c += Light(albedo, n, v, d / max(dist, 1e-4), u_PointColor[i].rgb * k * k, gloss);
    }
#endif
    return c;
}

float FogAmount(vec3 p) {
    if (u_Fog.z < 0.5) return 0.0;
    float d = distance(p, u_CameraPos.xyz);
    return clamp((d - u_Fog.x) / max(u_Fog.y - u_Fog.x, 1e-4), 0.0, 1.0);
}

vec3 ApplyFog(vec3 c, vec3 p) { return mix(c, u_FogColor.rgb, FogAmount(p)); }

vec3 SkyGradient(vec3 dir, vec3 top, vec3 horizon, vec3 ground) {
    float y = dir.y;
    if (y >= 0.0) return mix(horizon, top, pow(y, 0.6));
    return mix(horizon, ground, pow(-y, 0.4));
}
)";

// What the lit vertex program hands every surface fragment program.
const char* kSurfaceInputs = R"(
in vec3 v_World;
in vec3 v_Normal;
in vec2 v_Uv;
in vec4 v_Color;
out vec4 o_Color;
)";

// Colour and texture of lit and unlit materials.
const char* kAlbedo = R"(
uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform vec4 _Tiling;
uniform float _Cutoff;
#ifdef UNTEXTURED
vec4 Albedo() { return _Color * v_Color; }
#else
vec4 Albedo() { return _Color * v_Color * texture(_MainTex, v_Uv * _Tiling.xy + _Tiling.zw); }
#endif
)";

// The inputs come first because Albedo reads v_Color and v_Uv, and the body last because it calls
// Albedo. The first piece is made a std::string since two plain character pointers cannot be
// added.
std::string Surface(const char* body) { return std::string(kSurfaceInputs) + kAlbedo + body; }

// The header leads because the shading code reads the Frame block. Pass true when the body calls
// Light, Shade, FogAmount, ApplyFog or SkyGradient; with false those names are undeclared and the
// program does not build.
std::string Join(const std::string& body, bool shading) {
    return std::string(kHeader) + (shading ? kShading : "") + body;
}

}  // namespace

// The world position is worked out once and serves both the clip position and the fragment
// program's lighting and fog. Normals take their own matrix, because a model matrix with uneven
// scale would tilt them off the surface. They are left unnormalised, as interpolation changes
// their length anyway and the fragment programs normalise them.
std::string LitVertex() {
    return Join(R"(
in vec3 a_Position;
in vec3 a_Normal;
in vec2 a_Uv;
in vec4 a_Color;
uniform mat4 u_Model;
uniform mat4 u_NormalMatrix;
out vec3 v_World;
out vec3 v_Normal;
out vec2 v_Uv;
out vec4 v_Color;
void main() {
    vec4 w = u_Model * vec4(a_Position, 1.0);
    v_World = w.xyz;
    v_Normal = mat3(u_NormalMatrix) * a_Normal;
    v_Uv = a_Uv;
    v_Color = a_Color;
    gl_Position = u_ViewProj * w;
}
)", false);
}

std::string LitFragment() {
    return Join(Surface(R"(
uniform float _Glossiness;
uniform vec4 _EmissionColor;
void main() {
    vec4 albedo = Albedo();
#ifdef ALPHA_TEST
    if (albedo.a < _Cutoff) discard;
#endif
    vec3 n = normalize(v_Normal);
    if (!gl_FrontFacing) n = -n;
    vec3 c = Shade(albedo.rgb, n, v_World, _Glossiness) + _EmissionColor.rgb;
    o_Color = vec4(ApplyFog(c, v_World), albedo.a);
}
)"), true);
}

// The shading piece is joined only for ApplyFog; no light or ambient term touches the colour. With
// fog from 50 to 150, a point 100 away is mixed half with the fog colour.
std::string UnlitFragment() {
    return Join(Surface(R"(
void main() {
    vec4 c = Albedo();
#ifdef ALPHA_TEST
    if (c.a < _Cutoff) discard;
#endif
    o_Color = vec4(ApplyFog(c.rgb, v_World), c.a);
}
)"), true);
}

// Three long swells; the fragment program adds finer ripples to the normal only.
const char* kWaves = R"(
uniform float _WaveHeight;
uniform float _WaveScale;
uniform float _WaveSpeed;
const vec3 kWave[3] = vec3[3](vec3(0.8, 0.6, 1.0), vec3(-0.5, 0.87, 1.7), vec3(0.2, -0.98, 2.9));
const float kAmp[3] = float[3](0.6, 0.3, 0.1);
// Height (x) and its slope along x and z (yz) at a world position.
vec3 Waves(vec2 p, float t, float freq, float amp) {
    vec3 r = vec3(0.0);
    for (int i = 0; i < 3; ++i) {
        float f = kWave[i].z * freq;
        float phase = dot(kWave[i].xy, p) * f + t * (1.0 + float(i) * 0.7);
        r.x += kAmp[i] * amp * sin(phase);
        r.yz += kAmp[i] * amp * f * kWave[i].xy * cos(phase);
    }
    return r;
}
)";

// Waves are computed from world x and z, so neighbouring water meshes meet without a step. Only y
// is moved, which lets the fragment program find the same phases again from v_World.xz. The three
// amplitudes add up to 1, so the surface stays within _WaveHeight of its rest level.
std::string WaterVertex() {
    return Join(std::string(kWaves) + R"(
in vec3 a_Position;
in vec3 a_Normal;
in vec2 a_Uv;
in vec4 a_Color;
uniform mat4 u_Model;
out vec3 v_World;
void main() {
    vec4 w = u_Model * vec4(a_Position, 1.0);
    w.y += Waves(w.xz, u_CameraPos.w * _WaveSpeed, _WaveScale, _WaveHeight).x;
    v_World = w.xyz;
    gl_Position = u_ViewProj * w;
}
)", false);
}

// The normal comes from the slope, since a surface y = h(x, z) has the normal (-dh/dx, 1, -dh/dz);
// it is flipped when seen from below. Fresnel runs from 0.02 looking straight down to 1 at a
// grazing angle, and is about 0.05 when dot(n, v) is 0.5. Shade gets a gloss of 0 because the
// sun's highlight is added after the mix, where the reflection cannot dim it. Alpha rises to 1 in
// full fog, or the scene below would show through.
std::string WaterFragment() {
    return Join(std::string(kWaves) + R"(
uniform vec4 _Color;
uniform float _Glossiness;
uniform float _Ripple;
in vec3 v_World;
out vec4 o_Color;
void main() {
    float t = u_CameraPos.w * _WaveSpeed;
    vec2 slope = Waves(v_World.xz, t, _WaveScale, _WaveHeight).yz;
    // Ripples: unit-slope waves scaled by _Ripple, calmer with distance so they do not shimmer.
    float dist = distance(u_CameraPos.xyz, v_World);
    float ripple = _Ripple / (1.0 + dist * 0.03) / 1.4;
    slope += Waves(v_World.xz * 1.3 + 11.0, t * 2.3, 1.0, 1.0).yz * ripple;
    slope += Waves(v_World.zx * 3.1 + 5.0, t * 3.1, 1.0, 0.5).yz * ripple;
    vec3 n = normalize(vec3(-slope.x, 1.0, -slope.y));
    vec3 v = normalize(u_CameraPos.xyz - v_World);
    if (dot(n, v) < 0.0) n = -n;
    float fresnel = 0.02 + 0.98 * pow(1.0 - max(dot(n, v), 0.0), 5.0);
    vec3 sky = SkyGradient(reflect(-v, n), u_SkyTop.rgb, u_SkyHorizon.rgb, u_SkyGround.rgb);
    vec3 body = Shade(_Color.rgb, n, v_World, 0.0);
    vec3 c = mix(body, sky, fresnel);
    if (u_SunDir.w > 0.5) {
        float s = pow(max(dot(reflect(u_SunDir.xyz, n), v), 0.0), exp2(10.0 * _Glossiness + 1.0));
        c += u_SunColor.rgb * s * _Glossiness;
    }
    float a = mix(_Color.a, 1.0, fresnel);
    o_Color = vec4(ApplyFog(c, v_World), mix(a, 1.0, FogAmount(v_World)));
}
)", true);
}

// Needs no vertex buffer, just a draw of three vertices: ids 0, 1 and 2 give (-1, -1), (3, -1) and
// (-1, 3). Depth comes out as 1, the far plane, so a depth test against a buffer cleared to 1 must
// accept equal values.
std::string SkyVertex() {
    return Join(R"(
out vec2 v_Ndc;
void main() {
    // One triangle that covers the screen.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    v_Ndc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)", false);
}

// Each pixel is taken back to a world point on the far plane, and its direction from the camera
// picks the colour. Cosine falls as the angle grows, so the wider angle is the lower edge: a
// _SunSize of 0.05 gives a full disc within 0.05 radians that is gone at 0.06. The check for a
// size above 0 keeps the two edges apart, as smoothstep is undefined when they are equal. Fog
// comes last, so it also swallows a low sun.
std::string SkyFragment() {
    return Join(std::string(kSkyFog) + R"(
uniform vec4 _TopColor;
uniform vec4 _HorizonColor;
uniform vec4 _GroundColor;
uniform float _Exposure;
uniform float _SunSize;
in vec2 v_Ndc;
out vec4 o_Color;
void main() {
    vec4 far = u_InvViewProj * vec4(v_Ndc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - u_CameraPos.xyz);
    vec3 c = SkyGradient(dir, _TopColor.rgb, _HorizonColor.rgb, _GroundColor.rgb) * _Exposure;
    if (u_SunDir.w > 0.5 && _SunSize > 0.0) {
        float d = dot(dir, -u_SunDir.xyz);
        float disc = smoothstep(cos(_SunSize * 1.2), cos(_SunSize), d);
        c += u_SunColor.rgb * (disc * 2.0 + pow(max(d, 0.0), 200.0) * 0.6);
    }
    c = SkyIntoFog(c, dir.y);
    o_Color = vec4(c, 1.0);
}
)", true);
}

// Where a dome vertex lies: the mesh's rotation and scale about the camera, so the
// dome goes wherever the camera does, on the far plane so it stays behind everything.
const char* kDomeVertex = R"(
in vec3 a_Position;
uniform mat4 u_Model;
vec3 DomeDirection() { return normalize(a_Position); }
void PlaceOnDome() {
    vec4 p = u_ViewProj * vec4(u_CameraPos.xyz + mat3(u_Model) * a_Position, 1.0);
    gl_Position = p.xyww;
}
)";

std::string AtmosphereVertex() {
    return Join(std::string(kDomeVertex) + kSkyFog + R"(
uniform vec4 _SunColor;
uniform vec4 _SunDirection;
uniform float _OneOverGamma;
uniform float _DayBrightness;
uniform float _DayHaziness;
uniform float _NightHaziness;
uniform vec4 _DayColor;
uniform vec4 _NightColor;
uniform vec4 _NightHazeColor;
uniform vec4 _BetaRayleigh;
uniform vec4 _BetaRayleighTheta;
uniform vec4 _BetaMie;
uniform vec4 _BetaMieTheta;
uniform vec4 _HenyeyGreenstein;
out vec3 v_Color;
out vec3 v_Dir;
out float v_Stars;
void main() {
    vec3 dir = DomeDirection();
    v_Dir = dir;
    float up = max(dir.y, 0.0);
    // Optical path lengths through the air and the haze, longer toward the horizon.
    float zenith = degrees(acos(up));
    float along = 1.0 / (up + 0.15 * pow(max(93.885 - zenith, 1e-3), -1.253));
    vec3 beta = _BetaRayleigh.xyz + _BetaMie.xyz;
    vec3 extinction = exp(-(_BetaRayleigh.xyz * 8400.0 + _BetaMie.xyz * 1200.0) * along);
    // Single scattering of the sunlight into the view: Rayleigh and Henyey-Greenstein Mie.
    float c = dot(dir, -normalize(_SunDirection.xyz));
    vec3 hg = _HenyeyGreenstein.xyz;
    vec3 rayleigh = _BetaRayleighTheta.xyz * (1.0 + c * c);
    vec3 mie = _BetaMieTheta.xyz * hg.x / pow(max(hg.y - hg.z * c, 1e-4), 1.5);
    vec3 day = (rayleigh + mie) / beta * (1.0 - extinction) * _SunColor.rgb * _DayBrightness;
    // Haze whitens the low sky.
    float low = pow(1.0 - up, 3.0);
    day = mix(day, vec3(max(day.r, max(day.g, day.b))), clamp(_DayHaziness * low, 0.0, 1.0));
    day += _DayColor.rgb;
    float night = 1.0 - clamp(_SunColor.a, 0.0, 1.0);
    vec3 nightSky = (_NightColor.rgb + _NightHazeColor.rgb * low * _NightHaziness) * night;
    vec3 sky = pow(max(day + nightSky, vec3(0.0)), vec3(_OneOverGamma));
    v_Color = SkyIntoFog(sky, dir.y);
    v_Stars = smoothstep(0.6, 1.0, night) * smoothstep(0.0, 0.2, dir.y);
    PlaceOnDome();
}
)", false);
}

// Interpolation shortens v_Dir, so it is normalised before being cut into cells. The hash depends
// only on the cell, so a star keeps its place on the dome from frame to frame and turns with the
// mesh. Only hashes above 0.9975 show, about one cell in 400, and 0.99875 gives half brightness.
// By day the whole step is skipped.
std::string AtmosphereFragment() {
    return Join(R"(
in vec3 v_Color;
in vec3 v_Dir;
in float v_Stars;
out vec4 o_Color;
void main() {
    vec3 c = v_Color;
    if (v_Stars > 0.01) {
        // One cell in many holds a star, of its own brightness.
        vec3 cell = floor(normalize(v_Dir) * 350.0);
        float h = fract(sin(dot(cell, vec3(12.9898, 78.233, 37.719))) * 43758.5453);
        c += vec3(smoothstep(0.9975, 1.0, h)) * v_Stars;
    }
    o_Color = vec4(c, 1.0);
}
)", false);
}

// Dividing by height packs the pattern tighter toward the horizon; the added 0.12 keeps it finite,
// at most about 8.3 from the centre. v_Fade reaches 0 at the horizon and hides the most squeezed
// part. _LightDirection must not be zero, since it is normalised.
std::string CloudsVertex() {
    return Join(std::string(kDomeVertex) + R"(
uniform vec4 _LightDirection;
uniform vec4 _LightColor;
uniform float _OneOverGamma;
uniform float _CloudTone;
uniform float _CloudShading;
out vec2 v_Uv;
out float v_Fade;
out vec3 v_Thin;
out vec3 v_Thick;
void main() {
    vec3 dir = DomeDirection();
    // A flat layer overhead seen from below.
    v_Uv = dir.xz / (max(dir.y, 0.0) + 0.12);
    v_Fade = smoothstep(0.0, 0.25, dir.y);
    // Thick cloud is darker underneath; the side toward the light is brighter. The
    // colours of thin and of full cover are made here and blended per pixel.
    float lit = 0.75 + 0.25 * (0.5 + 0.5 * dot(dir, -normalize(_LightDirection.xyz)));
    vec3 c = max(_LightColor.rgb * _CloudTone * lit, vec3(0.0));
    v_Thin = pow(c, vec3(_OneOverGamma));
    v_Thick = pow(c * max(1.0 - _CloudShading, 0.0), vec3(_OneOverGamma));
    PlaceOnDome();
}
)", false);
}

std::string CloudsFragment() {
    return Join(R"(
uniform sampler2D u_Noise;
uniform float _CloudDensity;
uniform float _CloudSharpness;
uniform float _CloudSpeed1;
uniform float _CloudSpeed2;
uniform float _CloudScale1;
uniform float _CloudScale2;
in vec2 v_Uv;
in float v_Fade;
in vec3 v_Thin;
in vec3 v_Thick;
out vec4 o_Color;
void main() {
    float t = u_CameraPos.w * 0.004;
    float n = texture(u_Noise, v_Uv / _CloudScale1 + vec2(t * _CloudSpeed1, 0.0)).r * 0.6 +
              texture(u_Noise, v_Uv / _CloudScale2 + vec2(t * _CloudSpeed2, t * 0.3 * _CloudSpeed2)).r * 0.4;
    float cover = clamp(n * _CloudDensity - 0.5, 0.0, 1.0);
    float a = pow(cover, max(_CloudSharpness, 0.01)) * v_Fade;
    o_Color = vec4(mix(v_Thin, v_Thick, cover), clamp(a, 0.0, 1.0));
}
)", false);
}

// The quad is built around the direction to the body, so it faces the camera however the object is
// rolled. Near the vertical the helper axis changes from y to x, as the cross product with y would
// shrink to nothing. The factor 10 does not alter the apparent size, since it scales distance and
// extent alike. A scale of 0.05 with a _Halo of 4 gives 0.2.
std::string SkyBodyVertex() {
    return Join(R"(
in vec3 a_Position;
uniform mat4 u_Model;
uniform float _Halo;
out vec2 v_Corner;
void main() {
    // The body shines from where its forward axis comes from (it faces the dome's
    // centre); its scale is its radius in radians, a glow's that many times more.
    vec3 dir = -normalize(u_Model[2].xyz);
    float size = length(u_Model[0].xyz) * max(_Halo, 1.0);
    vec3 right = normalize(abs(dir.y) > 0.99 ? cross(vec3(1, 0, 0), dir) : cross(vec3(0, 1, 0), dir));
    vec3 up = cross(dir, right);
    v_Corner = a_Position.xy * 2.0;
    vec3 p = dir + (right * v_Corner.x + up * v_Corner.y) * size;
    vec4 clip = u_ViewProj * vec4(u_CameraPos.xyz + p * 10.0, 1.0);
    gl_Position = clip.xyww;
}
)", false);
}

// A _Halo above 0 draws a glow, which falls to a quarter halfway out. Otherwise the quad is
// treated as the front of a ball: a _Phase of 0.5 puts the light at +x, so the right half shows.
// The unlit part gets alpha 0 and leaves the sky behind it visible. The max keeps the square root
// defined in the quad's corners, outside the disc.
std::string SkyBodyFragment() {
    return Join(R"(
uniform vec4 _Color;
uniform float _Phase;
uniform float _Halo;
in vec2 v_Corner;
out vec4 o_Color;
void main() {
    float r2 = dot(v_Corner, v_Corner);
    float a;
    if (_Halo > 0.0) {
        float f = max(1.0 - sqrt(r2), 0.0);
        a = f * f;
    } else {
        // The lit part of a ball lit from the phase's side: all at 0, none at -1 and 1.
        float ang = _Phase * 3.14159265;
        vec3 n = vec3(v_Corner, sqrt(max(1.0 - r2, 0.0)));
        float lit = smoothstep(-0.08, 0.08, dot(n, vec3(sin(ang), 0.0, cos(ang))));
        a = lit * (1.0 - smoothstep(0.85, 1.0, r2));
    }
    o_Color = vec4(_Color.rgb, _Color.a * a);
}
)", false);
}

// Weights are divided by their sum so that blending keeps its brightness: (0.6, 0.2, 0, 0) becomes
// (0.75, 0.25, 0, 0). Where all are near zero, layer 0 takes over, which avoids a division by zero
// and black ground. Each tiling vector serves two layers, xy for the first and zw for the second.
std::string TerrainFragment() {
    return Join(std::string(kSurfaceInputs) + R"(
uniform sampler2D _Layer0;
uniform sampler2D _Layer1;
uniform sampler2D _Layer2;
uniform sampler2D _Layer3;
uniform vec4 _LayerColor0;
uniform vec4 _LayerColor1;
uniform vec4 _LayerColor2;
uniform vec4 _LayerColor3;
uniform vec4 _LayerTiling01;
uniform vec4 _LayerTiling23;
void main() {
    // The layers' weights come with the vertices.
    vec4 w = v_Color;
    float sum = w.r + w.g + w.b + w.a;
    w = sum > 1e-4 ? w / sum : vec4(1.0, 0.0, 0.0, 0.0);
    // Most ground shows one or two layers; the others' textures are not read.
    vec3 albedo = vec3(0.0);
    if (w.r > 0.0) albedo += w.r * _LayerColor0.rgb * texture(_Layer0, v_Uv * _LayerTiling01.xy).rgb;
    if (w.g > 0.0) albedo += w.g * _LayerColor1.rgb * texture(_Layer1, v_Uv * _LayerTiling01.zw).rgb;
    if (w.b > 0.0) albedo += w.b * _LayerColor2.rgb * texture(_Layer2, v_Uv * _LayerTiling23.xy).rgb;
    if (w.a > 0.0) albedo += w.a * _LayerColor3.rgb * texture(_Layer3, v_Uv * _LayerTiling23.zw).rgb;
    vec3 c = Shade(albedo, normalize(v_Normal), v_World, 0.05);
    o_Color = vec4(ApplyFog(c, v_World), 1.0);
}
)", true);
}

// There is no model matrix, so the positions in the buffer must already be in world space. v_World
// is passed on for the fog distance.
std::string ParticleVertex() {
    return Join(R"(
in vec3 a_Position;
in vec2 a_Uv;
in vec4 a_Color;
out vec3 v_World;
out vec2 v_Uv;
out vec4 v_Color;
void main() {
    v_World = a_Position;
    v_Uv = a_Uv;
    v_Color = a_Color;
    gl_Position = u_ViewProj * vec4(a_Position, 1.0);
}
)", false);
}

// An additive particle carries its alpha in its colour: red 1 at alpha 0.5 in fog of 0.4 adds 0.3.
// Mixing in the fog colour there would brighten the background instead of hiding the particle. A
// blended particle's colour is not multiplied by alpha, so the blend has to do it.
std::string ParticleFragment() {
    return Join(R"(
uniform sampler2D _MainTex;
uniform float u_Additive;
in vec3 v_World;
in vec2 v_Uv;
in vec4 v_Color;
out vec4 o_Color;
void main() {
    vec4 c = v_Color * texture(_MainTex, v_Uv);
    float fog = FogAmount(v_World);
    // Added light fades out in fog; blended particles take the fog's colour.
    if (u_Additive > 0.5) o_Color = vec4(c.rgb * c.a * (1.0 - fog), 1.0);
    else o_Color = vec4(mix(c.rgb, u_FogColor.rgb, fog), c.a);
}
)", true);
}

// The header here leaves out the Frame block, so no camera data is needed. Texture coordinates run
// from 0 to 2 across the oversized triangle, which makes them exactly 0 to 1 over the visible
// part. White vertex colour leaves the image unchanged.
std::string StretchVertex() {
    return R"(#version 300 es
precision highp float;
out vec2 v_Uv;
out vec4 v_Color;
void main() {
    // One triangle that covers the screen; the UI's fragment program samples the image.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_Uv = p;
    v_Color = vec4(1.0);
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";
}

// Positions share the unit of u_ScreenSize and count from the lower left corner: on a 1920 × 1080
// screen, (960, 540) lands at the centre and (0, 0) at the bottom left. Depth is fixed at 0
// whatever a_Position.z holds, so draw order decides what lies on top.
std::string UiVertex() {
    return R"(#version 300 es
precision highp float;
in vec3 a_Position;
in vec2 a_Uv;
in vec4 a_Color;
uniform vec2 u_ScreenSize;
out vec2 v_Uv;
out vec4 v_Color;
void main() {
    v_Uv = a_Uv;
    v_Color = a_Color;
    gl_Position = vec4(a_Position.xy / u_ScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";
}

// Also serves StretchVertex, so its inputs must keep matching both vertex programs. Plain coloured
// shapes need a white texture bound, as the texture is read for every pixel.
std::string UiFragment() {
    return R"(#version 300 es
precision highp float;
uniform sampler2D u_Texture;
in vec2 v_Uv;
in vec4 v_Color;
out vec4 o_Color;
void main() { o_Color = v_Color * texture(u_Texture, v_Uv); }
)";
}

}  // namespace engine::shaders
