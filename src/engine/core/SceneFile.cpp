#include "engine/core/SceneFile.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

#include <nlohmann/json.hpp>

#include <map>
#include <mutex>

namespace engine {

// ---------------------------------------------------------------- templates

namespace {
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

void FieldCodec<Template>::Read(const nlohmann::json& j, Template& out, ReadContext& ctx) {
    if (j.is_null()) {
        out = Template();
    } else if (j.is_string()) {
        out = Template::TryLoad(j.get<std::string>());
        if (!out) ctx.Fail("no template '" + j.get<std::string>() + "'");
    } else if (j.is_object()) {
        out = Template::FromJson(j, ctx.file + ":" + ctx.objectPath + "." + ctx.field);
    } else {
        ctx.Fail("expected a template path, an inline object description or null");
    }
}

// ---------------------------------------------------------------- building

namespace {

bool Ignored(const std::string& key) { return key.rfind("//", 0) == 0; }

class Builder {
public:
    Builder(std::string file, bool templateMode) : templateMode_(templateMode) { ctx_.file = std::move(file); }

    BuiltObjects Run(const nlohmann::json& objects) {
        if (!objects.is_array()) ctx_.Fail("\"objects\" must be an array");
        for (const auto& o : objects) out_.roots.push_back(BuildObject(o, nullptr, ""));
        ctx_.resolve = [this](const std::string& path) { return Resolve(path); };
        ctx_.objectPath.clear();
        ctx_.field.clear();
        for (auto& fix : ctx_.fixups) fix();
        return std::move(out_);
    }

private:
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
            if (Transform* t = r->GetTransform().Find(path.substr(slash + 1))) return &t->GetSceneObject();
        }
        return nullptr;
    }

    SceneObject* BuildObject(const nlohmann::json& j, Transform* parent, const std::string& parentPath) {
        if (!j.is_object()) ctx_.Fail("an object description must be a JSON object");
        const std::string name = j.value("name", std::string("SceneObject"));
        const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        ctx_.objectPath = path;
        ctx_.field.clear();

        SceneObject* o = nullptr;
        if (j.contains("template")) {
            o = PlaceTemplate(j["template"], name);
        } else {
            out_.all.push_back(std::make_unique<SceneObject>(name));
            o = out_.all.back().get();
        }
        if (parent != nullptr) o->GetTransform().SetParent(parent, false);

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
                o->SetActive(a);
            } else if (key == "position") {
                FieldCodec<glm::vec3>::Read(v, o->GetTransform().localPosition, ctx_);
            } else if (key == "rotation") {
                FieldCodec<glm::quat>::Read(v, o->GetTransform().localRotation, ctx_);
            } else if (key == "scale") {
                FieldCodec<glm::vec3>::Read(v, o->GetTransform().localScale, ctx_);
            } else {
                ctx_.Fail("unknown key '" + key + "'");
            }
        }
        ctx_.field.clear();
        if (j.contains("components")) {
            const auto& comps = j["components"];
            if (!comps.is_array()) ctx_.Fail("\"components\" must be an array");
            for (const auto& c : comps) BuildComponent(*o, c, path);
        }
        if (j.contains("children")) {
            const auto& kids = j["children"];
            if (!kids.is_array()) ctx_.Fail("\"children\" must be an array");
            for (const auto& k : kids) BuildObject(k, &o->GetTransform(), path);
        }
        return o;
    }

    SceneObject* PlaceTemplate(const nlohmann::json& ref, const std::string& name) {
        Template t;
        FieldCodec<Template>::Read(ref, t, ctx_);
        BuiltObjects inner = SceneFile::BuildTemplate(t);
        SceneObject* root = inner.roots.front();
        for (auto& p : inner.all) out_.all.push_back(std::move(p));
        if (!name.empty() && name != "SceneObject") root->name = name;
        return root;
    }

    void BuildComponent(SceneObject& o, const nlohmann::json& j, const std::string& path) {
        ctx_.objectPath = path;
        ctx_.field.clear();
        if (!j.is_object() || !j.contains("class") || !j["class"].is_string()) {
            ctx_.Fail("a component needs a \"class\" name");
        }
        const std::string cls = j["class"].get<std::string>();
        const ClassInfo* info = ClassRegistry::Get().Find(cls);
        if (info == nullptr) ctx_.Fail("unknown component class '" + cls + "'");
        std::unique_ptr<Component> comp = info->create();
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
    return Builder(fileName, false).Run(scene["objects"]);
}

BuiltObjects SceneFile::BuildTemplate(const Template& tmpl) {
    if (!tmpl) throw LoadError("an empty template cannot be copied");
    nlohmann::json objects = nlohmann::json::array({tmpl.Description()});
    return Builder(tmpl.Path(), true).Run(objects);
}

}  // namespace engine
