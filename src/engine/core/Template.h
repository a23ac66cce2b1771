#pragma once
// A template: a scene-object description (with children and components) that
// can be copied into the running scene. Loaded by resource path or authored inline.

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>

namespace engine {

class Template {
public:
    Template() = default;
    // Loads "templates/Wood" from assets/templates/Wood.json (cached). A missing
    // template logs one error and yields an empty one.
    static Template Load(const std::string& path);
    // Same, without logging: for callers that handle absence themselves.
    static Template TryLoad(const std::string& path);
    static Template FromJson(nlohmann::json description, std::string name = "inline");

    bool IsValid() const { return desc_ != nullptr; }
    explicit operator bool() const { return IsValid(); }
    const std::string& Path() const { return path_; }
    const nlohmann::json& Description() const { return *desc_; }
    bool operator==(const Template& o) const { return desc_ == o.desc_; }

private:
    std::shared_ptr<const nlohmann::json> desc_;
    std::string path_;
};

}  // namespace engine
