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
// Loading checks everything first: an unknown class, field or reference, a value of the
// wrong kind, a template that contains itself (directly or through others) and nesting
// deeper than kMaxNesting fail with a LoadError naming the file and object, and nothing
// is created.
//
// The build list, scenes/build.json: {"scenes": ["menu", "game", ...]}, in build order.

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
    // How deep objects may nest: each object below another counts one level, and so
    // does each template placed inside another. The recursive build stays far from
    // the end of the stack, and no authored scene comes near it.
    static constexpr int kMaxNesting = 64;

    static std::string PathOf(const std::string& sceneName) { return "scenes/" + sceneName + ".json"; }
    // Reads a build list (a resource path). Throws LoadError naming the file and the entry.
    static std::vector<std::string> ReadBuildList(const std::string& resourcePath);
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
