// Temporary in-memory store until the SQLite store lands.
#include "engine/prefs/Prefs.h"

#include <map>
#include <variant>

namespace engine {
namespace {
using V = std::variant<int, float, std::string>;
std::map<std::string, V, std::less<>>& Store() {
    static std::map<std::string, V, std::less<>> s;
    return s;
}
}  // namespace

void Prefs::Open(const std::string&) {}
void Prefs::OpenInMemory() { Store().clear(); }
void Prefs::Close() {}
PreferenceStore* Prefs::Current() { return nullptr; }
bool Prefs::HasKey(std::string_view key) { return Store().find(key) != Store().end(); }
int Prefs::GetInt(std::string_view key, int d) {
    auto it = Store().find(key);
    return it != Store().end() && std::holds_alternative<int>(it->second) ? std::get<int>(it->second) : d;
}
float Prefs::GetFloat(std::string_view key, float d) {
    auto it = Store().find(key);
    return it != Store().end() && std::holds_alternative<float>(it->second) ? std::get<float>(it->second) : d;
}
std::string Prefs::GetString(std::string_view key, std::string_view d) {
    auto it = Store().find(key);
    return it != Store().end() && std::holds_alternative<std::string>(it->second) ? std::get<std::string>(it->second)
                                                                                  : std::string(d);
}
void Prefs::SetInt(std::string_view key, int v) { Store()[std::string(key)] = v; }
void Prefs::SetFloat(std::string_view key, float v) { Store()[std::string(key)] = v; }
void Prefs::SetString(std::string_view key, std::string_view v) { Store()[std::string(key)] = std::string(v); }
void Prefs::DeleteKey(std::string_view key) {
    auto it = Store().find(key);
    if (it != Store().end()) Store().erase(it);
}
void Prefs::DeleteAll() { Store().clear(); }
PrefsBatch::PrefsBatch() {}
PrefsBatch::~PrefsBatch() {}

}  // namespace engine
