#pragma once
// Scene descriptions and templates as JSON under assets/.
//
// A scene file: {"objects": [ <object>, ... ]}. An object:
//   {"name": "Door", "tag": "Untagged", "layer": 0 | "<a layer name>", "active": true,
//    "position": [x,y,z], "rotation": [pitch,yaw,roll], "scale": [x,y,z],
//    "components": [ {"class": "Door", "enabled": true, "<field>": <value>, ...} ],
//    "children": [ <object>, ... ]}
// or {"template": "templates/Crate", "name": ..., "position": ...} to place a template copy.
// References are "@Root/Child" paths (in a template, relative to its root; "@." is the root).
// Loading checks everything first: an unknown class, field or reference fails
// with a LoadError naming the file and object, and nothing is created.

#include "engine/core/FieldCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

// Objects built but not yet live (no lifecycle calls made).
struct BuiltObjects {
    std::vector<std::unique_ptr<SceneObject>> all;
    std::vector<SceneObject*> roots;
};

class SceneFile {
public:
    static std::string PathOf(const std::string& sceneName) { return "scenes/" + sceneName + ".json"; }
    // Builds the objects of a scene file (a resource path). Throws LoadError.
    static BuiltObjects Build(const std::string& resourcePath);
    static BuiltObjects BuildFromJson(const nlohmann::json& scene, const std::string& fileName);
    // Builds one copy of a template. Throws LoadError.
    static BuiltObjects BuildTemplate(const Template& tmpl);
};

template <>
struct FieldCodec<Template> {
    static void Read(const nlohmann::json& j, Template& out, ReadContext& ctx);
};

}  // namespace engine
