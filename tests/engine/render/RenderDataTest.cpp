// Authored render data: materials, mesh files and terrain heights, read without drawing.
#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TerrainRenderer.h"
#include "support/TestComponents.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using engine::Material;
using engine::MeshLibrary;
using nlohmann::json;

// Reads materials, meshes and terrain from small literals and checks the values that come out,
// with no drawing and no GL surface. Good input is checked first; then tables of faulty input must
// each throw with a telling reason. Materials and meshes report faults by exception, while the
// terrain returns false, logs an error and keeps its earlier state.
TEST(RenderDataTest, MaterialsReadShaderAndNamedParameters) {
    testing_support::ScratchAssets assets;
    const auto m = Material::FromJson(
        json::parse(R"({"shader": "water", "_Color": [0.1, 0.2, 0.3], "_WaveHeight": 0.4, "_Offset": [1, 2]})"), "sea");
    EXPECT_EQ(m->shader, engine::ShaderKind::Water);
    EXPECT_EQ(m->GetColor("_Color"), glm::vec4(0.1f, 0.2f, 0.3f, 1.0f));  // colours default to opaque
    EXPECT_FLOAT_EQ(m->GetFloat("_WaveHeight"), 0.4f);
    EXPECT_EQ(m->GetVector("_Offset"), glm::vec4(1, 2, 0, 0));
    EXPECT_FLOAT_EQ(m->GetFloat("_Missing", 7.0f), 7.0f);
    m->SetColor("_Color", glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(m->GetColor("_Color"), glm::vec4(1, 0, 0, 1));

    // A material by path is one shared instance.
    assets.Write("materials/Sky.json", R"({"shader": "sky", "_Exposure": 0.5})");
    // The two results themselves are compared, not their contents, so the path with and without
    // its extension must lead to the same cached material.
    EXPECT_EQ(Material::Load("materials/Sky"), Material::Load("materials/Sky.json"));

    const struct {
        const char* json;
        const char* reason;
    } bad[] = {
        {R"({"shader": "metal"})", "unknown shader 'metal'"},
        {R"({"_MainTex": "no/such.png"})", "no image 'no/such.png'"},
        {R"({"_Color": [1, 2, 3, 4, 5]})", "must be a number, 2 to 4 numbers or an image path"},
        {R"([1, 2])", "must be a JSON object"},
    };
    // Only part of the message is looked for, so its wording around the reason may change freely.
    for (const auto& b : bad) {
        try {
            Material::FromJson(json::parse(b.json), "bad");
            ADD_FAILURE() << b.json << " was accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(b.reason), std::string::npos) << e.what();
        }
    }
}

TEST(RenderDataTest, MeshFilesAreCheckedAndNormalsComputed) {
    // No normals are given, so they must come from the winding: the edges (0,1,0) and (1,0,0) have
    // the cross product (0,0,-1).
    const auto tri = MeshLibrary::FromJson(json::parse(R"({"vertices": [0,0,0, 0,1,0, 1,0,0], "indices": [0,1,2]})"), "t");
    ASSERT_EQ(tri->normals.size(), 3u);
    // Clockwise seen from -Z: the triangle faces -Z.
    EXPECT_NEAR(tri->normals[0].z, -1.0f, 1e-6f);
    EXPECT_EQ(tri->GetBounds().max, glm::vec3(1, 1, 0));

    // Each entry breaks one rule. With a single vertex the only valid index is 0, so 3 is refused;
    // five numbers do not make whole positions; two uv pairs do not match one vertex.
    const struct {
        const char* json;
        const char* reason;
    } bad[] = {
        {R"({"vertices": []})", "no vertices"},
        {R"({"vertices": [0,0,0, 1,1]})", "groups of 3"},
        {R"({"vertices": [0,0,0], "indices": [0,0,3]})", "not a vertex number"},
        {R"({"vertices": [0,0,0], "uvs": [0,0, 1,1]})", "one entry per vertex"},
        {R"({"vertices": [0,0,"x"]})", "only numbers"},
    };
    for (const auto& b : bad) {
        try {
            MeshLibrary::FromJson(json::parse(b.json), "bad");
            ADD_FAILURE() << b.json << " was accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(b.reason), std::string::npos) << e.what();
        }
    }

    // Built-in shapes have their usual sizes and face outwards.
    for (const char* name : {"cube", "sphere", "capsule", "cylinder", "plane", "quad"}) {
        const auto mesh = MeshLibrary::Get(name);
        ASSERT_NE(mesh, nullptr) << name;
        for (size_t i = 0; i < mesh->indices.size(); i += 3) {
            const glm::vec3 a = mesh->positions[mesh->indices[i]], b = mesh->positions[mesh->indices[i + 1]],
                            c = mesh->positions[mesh->indices[i + 2]];
            // With this winding the cross product of the two edges points out of the side that is
            // drawn; its length is twice the triangle's area.
            const glm::vec3 face = glm::cross(b - a, c - a);
            if (glm::length(face) < 1e-6f) continue;  // the poles' slivers
            // Points from the middle of the shape to the middle of the triangle. For these convex
            // solids an outward face must lie on the same side, giving a positive dot product.
            const glm::vec3 centre = (a + b + c) / 3.0f - mesh->GetBounds().Center();
            // The flat shapes are left out because this offset lies in their own plane, so the dot
            // product would be about 0 even when they face the right way.
            if (std::string(name) != "plane" && std::string(name) != "quad") {
                EXPECT_GT(glm::dot(face, centre), 0.0f) << name << " triangle " << i / 3 << " faces inwards";
            }
        }
    }
    EXPECT_EQ(MeshLibrary::Get("capsule")->GetBounds().max.y, 1.0f);
    EXPECT_EQ(MeshLibrary::Get("plane")->GetBounds().max, glm::vec3(5, 0, 5));
}

TEST(RenderDataTest, TerrainHeightsAndSplatAreValidated) {
    testing_support::QuietLog log;
    engine::Engine e;
    auto* t = e.CreateObject("Terrain")->AddComponent<engine::TerrainRenderer>();
    t->GetTransform().localPosition = glm::vec3(10, 1, 20);
    // 3 × 2 samples over 4 × 2 metres, heights scaled by 10.
    ASSERT_TRUE(t->SetHeights(3, 2, {0, 0.5f, 1, 0, 0.5f, 1}, glm::vec2(4, 2), 10));
    // HeightAt takes world x and z and includes the object's own height: here sample 0 * 10 + 1 =
    // 1.
    EXPECT_FLOAT_EQ(t->HeightAt(10, 20), 1);
    // Samples are 4 / 2 = 2 metres apart in x, so 1 metre in is halfway between 0 and 0.5: 0.25 *
    // 10 + 1 = 3.5.
    EXPECT_FLOAT_EQ(t->HeightAt(11, 21), 3.5f);
    EXPECT_FLOAT_EQ(t->HeightAt(14, 22), 11);
    EXPECT_FLOAT_EQ(t->HeightAt(100, 20), 11);  // outside: the nearest edge
    ASSERT_EQ(t->Patches().size(), 1u);
    // Four triangles of surface and two for each of the six edge segments' skirt.
    EXPECT_EQ(t->Patches()[0].levels[0]->TriangleCount(), 4u + 12u);

    // 3 by 2 samples need six heights, and two are given.
    EXPECT_FALSE(t->SetHeights(3, 2, {0, 1}, glm::vec2(4, 2), 10));
    // Refused as well: there are no layers, and a 2 by 2 splat gets weights for one cell only.
    EXPECT_FALSE(t->SetSplat({}, 2, 2, {{1, 0, 0}}));
    EXPECT_EQ(log.Errors(), 2);
    EXPECT_FLOAT_EQ(t->HeightAt(14, 22), 11);  // a rejected call changes nothing

    ASSERT_TRUE(t->SetSplat({{}, {}}, 2, 1, {{1, 0}, {0, 1}}));
    ASSERT_NE(t->SplatImage(), nullptr);
    // Four bytes a texel, one for each layer's weight: layer 1 of the second texel is at 4 + 1 =
    // 5.
    const auto& px = t->SplatImage()->rgba;
    EXPECT_EQ(px[0], 255);  // (0, 0): all layer 0
    EXPECT_EQ(px[5], 255);  // (1, 0): all layer 1
}
