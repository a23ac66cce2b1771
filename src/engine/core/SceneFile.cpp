/*
 * Turns JSON scene files and templates into trees of scene objects that are not live yet, and
 * reads the list of scenes. Each scene file or template gets its own Builder, which makes objects
 * depth first, reads their keys and components, and hands a nested template to an inner Builder
 * whose objects it takes over. Fixups left by the value readers run once the whole tree stands,
 * because a path may point to an object described later. An error while building leaves as a
 * LoadError, and the objects made so far are freed with their Builder.
 */
#include "engine/core/SceneFile.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <mutex>
#include <utility>

namespace engine {

// ---------------------------------------------------------------- templates

namespace {
// Guards the cache. TryLoad holds it for the whole load, so two threads asking for the same
// template parse it once; it is not recursive, so nothing called under it may load a template.
std::mutex templateMutex;
std::map<std::string, Template>& TemplateCache() {
    static std::map<std::string, Template> cache;
    return cache;
}
}  // namespace

Template Template::FromJson(nlohmann::json description, std::string name) {
    Template t;
    t.desc_ = std::make_shared<const nlohmann::json>(std::move(description));
    t.path_ = std::move(name);
    return t;
}

// An empty Template means the file is absent or could not be read. Failures are not cached, so a
// file that appears later is found by the next call.
Template Template::TryLoad(const std::string& path) {
    std::lock_guard lock(templateMutex);
    const std::string file = path + ".json";
    const std::string key = Resources::FullPath(file);  // one cache entry per assets folder
    auto it = TemplateCache().find(key);
    if (it != TemplateCache().end()) return it->second;
    if (!Resources::Exists(file)) return Template();
    auto j = Resources::LoadJson(file);
    if (!j) return Template();
    Template t = FromJson(std::move(*j), path);
    TemplateCache()[key] = t;
    return t;
}

Template Template::Load(const std::string& path) {
    Template t = TryLoad(path);
    if (!t) Log::Error("Template '{0}' not found", path);
    return t;
}

namespace {

// How deep a JSON value nests, counted without recursion; stops counting past `limit`.
int JsonDepth(const nlohmann::json& root, int limit) {
    // The root counts as level 1 and plain values count too: {"children": [{}]} gives 3, and {"a":
    // 1} gives 2.
    std::vector<std::pair<const nlohmann::json*, int>> open{{&root, 1}};
    int deepest = 0;
    while (!open.empty()) {
        auto [j, depth] = open.back();
        open.pop_back();
        deepest = std::max(deepest, depth);
        if (deepest > limit) break;
        if (j->is_structured()) {
            for (const auto& child : *j) open.emplace_back(&child, depth + 1);
        }
    }
    return deepest;
}

// An inline template is copied, and copying JSON recurses: two levels of JSON a level of
// objects ({"children": [ ... ]}), and room for the components' values.
constexpr int kMaxInlineTemplateDepth = 4 * SceneFile::kMaxNesting;

}  // namespace

void FieldCodec<Template>::Read(const nlohmann::json& j, Template& out, ReadContext& ctx) {
    if (j.is_null()) {
        out = Template();
    } else if (j.is_string()) {
        out = Template::TryLoad(j.get<std::string>());
        if (!out) ctx.Fail("no template '" + j.get<std::string>() + "'");
    } else if (j.is_object()) {
        if (JsonDepth(j, kMaxInlineTemplateDepth) > kMaxInlineTemplateDepth) {
            ctx.Fail("the template is nested deeper than " + std::to_string(kMaxInlineTemplateDepth) + " levels");
        }
        // An inline template has no path, so it is named by its place, as in
        // scenes/game.json:Door.template; PlaceTemplate compares these names to find a template
        // inside itself.
        out = Template::FromJson(j, ctx.file + ":" + ctx.objectPath + "." + ctx.field);
    } else {
        ctx.Fail("expected a template path, an inline object description or null");
    }
}

// ---------------------------------------------------------------- building

namespace {

// A key that starts with // is a note for people; rfind from position 0 can match only at the
// start.
bool Ignored(const std::string& key) { return key.rfind("//", 0) == 0; }

// Where a build stands among the templates placed inside one another.
struct Nesting {
    int depth = 0;                       // levels above the root being built
    std::vector<std::string> templates;  // the templates being built, outermost first
};

class Builder {
public:
    // `outermost`: the build of a scene file or of a template copied by the game,
    // which names where a template inside it went wrong.
    Builder(std::string file, bool templateMode, Nesting nesting, bool outermost)
        : templateMode_(templateMode), nesting_(std::move(nesting)), outermost_(outermost) {
        ctx_.file = std::move(file);
    }

    BuiltObjects RunObjects(const nlohmann::json& objects) {
        return Run([&] {
            if (!objects.is_array()) ctx_.Fail("\"objects\" must be an array");
            for (size_t i = 0; i < objects.size(); ++i) {
                out_.roots.push_back(BuildObject(objects[i], nullptr, "", "objects[" + std::to_string(i) + "]",
                                                 nesting_.depth + 1));
            }
        });
    }

    BuiltObjects RunTemplate(const nlohmann::json& root) {
        return Run([&] { out_.roots.push_back(BuildObject(root, nullptr, "", "the root", nesting_.depth + 1)); });
    }

private:
    template <typename Build>
    BuiltObjects Run(const Build& build) {
        try {
            build();
            // Resolve is set only now, when the tree is complete. A nested template has run its
            // own fixups by then, against its own root and before PlaceTemplate renames that root.
            ctx_.resolve = [this](const std::string& path) { return Resolve(path); };
            ctx_.objectPath.clear();
            ctx_.field.clear();
            for (auto& fix : ctx_.fixups) fix();
        } catch (const LoadError&) {
            // Already names its place; passing it to Fail would add a second one.
            throw;
        } catch (const std::exception& e) {
            // Whatever a value's reader throws, the author learns where it stands.
            ctx_.Fail(e.what());
        }
        return std::move(out_);
    }

    // Finds the object a path names, or null. In a template the search starts below the root, so a
    // child with the root's name wins over the root itself. In a scene "Canvas/Bar" splits into
    // the root name Canvas and the path Bar below it.
    SceneObject* Resolve(const std::string& path) const {
        if (out_.roots.empty()) return nullptr;
        if (templateMode_) {
            SceneObject* root = out_.roots.front();
            if (path == "." || path.empty()) return root;
            std::string rest = path.rfind("./", 0) == 0 ? path.substr(2) : path;
            if (Transform* t = root->GetTransform().Find(rest)) return &t->GetSceneObject();
            // A template may also name its root, as a scene file would ("@Canvas/Bar").
            if (rest == root->name) return root;
            if (rest.rfind(root->name + "/", 0) == 0) {
                Transform* t = root->GetTransform().Find(rest.substr(root->name.size() + 1));
                return t != nullptr ? &t->GetSceneObject() : nullptr;
            }
            return nullptr;
        }
        const size_t slash = path.find('/');
        const std::string head = path.substr(0, slash);
        for (SceneObject* r : out_.roots) {
            if (r->name != head) continue;
            if (slash == std::string::npos) return r;
            // Roots may share a name: if this one has no such child, the next root with that name
            // is tried.
            if (Transform* t = r->GetTransform().Find(path.substr(slash + 1))) return &t->GetSceneObject();
        }
        return nullptr;
    }

    // `unnamed`: how the messages name the object until its name is known.
    SceneObject* BuildObject(const nlohmann::json& j, Transform* parent, const std::string& parentPath,
                             const std::string& unnamed, int depth) {
        // Until the name is read, messages place the object by its index, such as
        // Ship/children[2].
        ctx_.objectPath = parentPath.empty() ? unnamed : parentPath + "/" + unnamed;
        ctx_.field.clear();
        if (!j.is_object()) ctx_.Fail("an object description must be a JSON object");
        std::string name = "SceneObject";
        if (auto n = j.find("name"); n != j.end()) {
            ctx_.field = "name";
            if (!n->is_string()) ctx_.Fail("expected a text");
            name = n->get<std::string>();
        }
        const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        ctx_.objectPath = path;
        ctx_.field.clear();
        // Checked before anything is made for this level. A scene root has depth 1 and its child
        // 2; a template placed at depth 2 has its own root built at depth 3, so a chain of
        // templates runs into the limit as well.
        if (depth > SceneFile::kMaxNesting) {
            ctx_.Fail("nested deeper than " + std::to_string(SceneFile::kMaxNesting) +
                      " levels (objects inside objects and templates inside templates)");
        }

        SceneObject* o = nullptr;
        if (auto t = j.find("template"); t != j.end()) {
            ctx_.field = "template";
            o = PlaceTemplate(*t, name, depth);
            ctx_.objectPath = path;
            ctx_.field.clear();
        } else {
            out_.all.push_back(std::make_unique<SceneObject>(name));
            o = out_.all.back().get();
        }
        if (parent != nullptr) o->GetTransform().SetParent(parent, false);

        // For a placed template these keys overwrite the copy; what they leave out keeps the
        // template's value.
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            const auto& v = it.value();
            ctx_.objectPath = path;
            ctx_.field = key;
            if (Ignored(key) || key == "name" || key == "template" || key == "children" || key == "components") continue;
            if (key == "tag") {
                FieldCodec<std::string>::Read(v, o->tag, ctx_);
            } else if (key == "layer") {
                if (v.is_string()) {
                    const int l = LayerFromName(v.get<std::string>());
                    if (l < 0) ctx_.Fail("unknown layer '" + v.get<std::string>() + "'");
                    o->layer = l;
                } else {
                    FieldCodec<int>::Read(v, o->layer, ctx_);
                    if (o->layer < 0 || o->layer > 31) ctx_.Fail("a layer is a number from 0 to 31");
                }
            } else if (key == "active") {
                bool a = true;
                FieldCodec<bool>::Read(v, a, ctx_);
                // The object is not live yet, so this sets flags and wakes nothing.
                o->SetActive(a);
            } else if (key == "position") {
                FieldCodec<glm::vec3>::Read(v, o->GetTransform().localPosition, ctx_);
            } else if (key == "rotation") {
                FieldCodec<glm::quat>::Read(v, o->GetTransform().localRotation, ctx_);
            } else if (key == "scale") {
                FieldCodec<glm::vec3>::Read(v, o->GetTransform().localScale, ctx_);
            } else {
                // A misspelt key stops the load instead of being ignored.
                ctx_.Fail("unknown key '" + key + "'");
            }
        }
        ctx_.objectPath = path;
        ctx_.field.clear();
        // With a template, these components and the children below are added to those the template
        // already has.
        if (auto comps = j.find("components"); comps != j.end()) {
            if (!comps->is_array()) ctx_.Fail("\"components\" must be an array");
            for (const auto& c : *comps) BuildComponent(*o, c, path);
        }
        if (auto kids = j.find("children"); kids != j.end()) {
            ctx_.objectPath = path;
            ctx_.field.clear();
            if (!kids->is_array()) ctx_.Fail("\"children\" must be an array");
            for (size_t i = 0; i < kids->size(); ++i) {
                BuildObject((*kids)[i], &o->GetTransform(), path, "children[" + std::to_string(i) + "]", depth + 1);
            }
        }
        return o;
    }

    SceneObject* PlaceTemplate(const nlohmann::json& ref, const std::string& name, int depth) {
        Template t;
        FieldCodec<Template>::Read(ref, t, ctx_);
        const std::vector<std::string>& open = nesting_.templates;
        // Looks only along the chain of templates now open, so the same template may stand twice
        // side by side. With A and B open, placing A again fails with "A contains itself (A -> B
        // -> A)".
        if (auto again = std::find(open.begin(), open.end(), t.Path()); again != open.end()) {
            std::string round;
            for (auto it = again; it != open.end(); ++it) round += *it + " -> ";
            ctx_.Fail(t.Path() + " contains itself (" + round + t.Path() + ")");
        }
        // A copy, so that siblings placed later do not see t as open.
        Nesting inner = nesting_;
        inner.depth = depth;
        inner.templates.push_back(t.Path());
        BuiltObjects built;
        try {
            built = Builder(t.Path(), true, std::move(inner), false).RunTemplate(t.Description());
        } catch (const LoadError& e) {
            // Inner levels pass the error on unchanged, so the message gets one "placed by" part,
            // naming the outermost file and object.
            if (!outermost_) throw;
            throw LoadError(std::string(e.what()) + " (placed by " + ctx_.file + ": object '" + ctx_.objectPath + "')");
        }
        SceneObject* root = built.roots.front();
        // Moving the owners leaves the objects where they are, so root and the parent links stay
        // valid.
        for (auto& p : built.all) out_.all.push_back(std::move(p));
        // The name is "SceneObject" when the description gives none; the root then keeps the
        // template's own.
        if (!name.empty() && name != "SceneObject") root->name = name;
        return root;
    }

    void BuildComponent(SceneObject& o, const nlohmann::json& j, const std::string& path) {
        ctx_.objectPath = path;
        ctx_.field.clear();
        // The contains test comes first because indexing a const JSON object with a missing key is
        // undefined behaviour in nlohmann::json.
        if (!j.is_object() || !j.contains("class") || !j["class"].is_string()) {
            ctx_.Fail("a component needs a \"class\" name");
        }
        const std::string cls = j["class"].get<std::string>();
        const ClassInfo* info = ClassRegistry::Get().Find(cls);
        if (info == nullptr) ctx_.Fail("unknown component class '" + cls + "'");
        std::unique_ptr<Component> comp = info->create();
        // Set before attaching, so that Attach need not look the class up by type.
        comp->classInfo = info;
        Component* raw = o.AddComponentByClassInfo(std::move(comp));
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            if (key == "class" || Ignored(key)) continue;
            ctx_.field = key;
            if (key == "enabled") {
                bool e = true;
                FieldCodec<bool>::Read(it.value(), e, ctx_);
                raw->SetEnabled(e);
                continue;
            }
            const FieldInfo* f = info->FindField(key);
            if (f == nullptr) ctx_.Fail("unknown field '" + key + "' of class " + cls);
            f->read(*raw, it.value(), ctx_);
        }
        ctx_.field.clear();
    }

    ReadContext ctx_;
    BuiltObjects out_;
    bool templateMode_;
    Nesting nesting_;
    bool outermost_;
};

}  // namespace

BuiltObjects SceneFile::Build(const std::string& resourcePath) {
    auto j = Resources::LoadJson(resourcePath);
    if (!j) throw LoadError(resourcePath + ": cannot be read");
    return BuildFromJson(*j, resourcePath);
}

BuiltObjects SceneFile::BuildFromJson(const nlohmann::json& scene, const std::string& fileName) {
    if (!scene.is_object() || !scene.contains("objects")) {
        throw LoadError(fileName + ": a scene file is an object with an \"objects\" array");
    }
    for (auto it = scene.begin(); it != scene.end(); ++it) {
        if (it.key() != "objects" && !Ignored(it.key())) {
            throw LoadError(fileName + ": unknown key '" + it.key() + "'");
        }
    }
    return Builder(fileName, false, Nesting{}, true).RunObjects(scene["objects"]);
}

BuiltObjects SceneFile::BuildTemplate(const Template& tmpl) {
    if (!tmpl) throw LoadError("an empty template cannot be copied");
    // The template's own path is open from the start, so a nested template that places it again is
    // caught at once.
    return Builder(tmpl.Path(), true, Nesting{0, {tmpl.Path()}}, true).RunTemplate(tmpl.Description());
}

std::vector<std::string> SceneFile::ReadBuildList(const std::string& resourcePath) {
    nlohmann::json j;
    try {
        j = Resources::ReadJson(resourcePath);
    } catch (const ResourceError& e) {
        throw LoadError(e.what());
    }
    // Throws every time, so the code after a failed check can rely on it having held.
    const auto fail = [&](const std::string& what) { throw LoadError(resourcePath + ": " + what); };
    const char* shape = "a build list is an object with a \"scenes\" list";
    if (!j.is_object()) fail(shape);
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() != "scenes" && !Ignored(it.key())) fail("unknown key '" + it.key() + "'");
    }
    if (!j.contains("scenes") || !j["scenes"].is_array()) fail(shape);
    std::vector<std::string> names;
    const nlohmann::json& scenes = j["scenes"];
    for (size_t i = 0; i < scenes.size(); ++i) {
        // The index counts from 0: {"scenes": ["menu", ""]} fails at "scenes"[1]. Repeated names
        // are kept, and the order is the build order.
        if (!scenes[i].is_string() || scenes[i].get<std::string>().empty()) {
            fail("\"scenes\"[" + std::to_string(i) + "]: expected a scene name");
        }
        names.push_back(scenes[i].get<std::string>());
    }
    return names;
}

}  // namespace engine
