#pragma once
// One ground texture layer and the rule that weighs it over the terrain.

#include "engine/animation/Curve.h"
#include "engine/core/FieldCodec.h"

#include <glm/glm.hpp>

#include <string>

namespace world {

struct TTexture {
    std::string texture;                // resource path of the ground texture
    glm::vec2 tilesize{15.0f, 15.0f};  // world size of one tile
    glm::vec4 color{1.0f};              // tint published to the shaders
    bool useBump = false;
    std::string bumpmap;                // resource path; empty when there is none
    // 0 weighs by relative height, 1 by relative slope; any other value leaves the weight at 0.
    int index = 0;
    engine::Curve heightCurve;  // weight over height, 0 at the terrain's bottom and 1 at its top
    engine::Curve angleCurve;   // weight over slope in degrees / 90

    // Authored in the terrain tool's settings under these names.
    static void DescribeRecord(engine::RecordBuilder<TTexture>& r) {
        r.Field("texture", &TTexture::texture).Field("tilesize", &TTexture::tilesize).Field("color", &TTexture::color);
        r.Field("useBump", &TTexture::useBump).Field("bumpmap", &TTexture::bumpmap).Field("index", &TTexture::index);
        r.Field("heightCurve", &TTexture::heightCurve).Field("angleCurve", &TTexture::angleCurve);
    }
};

}  // namespace world
