#include "core/SavedValues.h"

#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"

#include <optional>
#include <sstream>

namespace core {

std::string StoredValue(std::string_view key) {
    if (!engine::Prefs::HasKey(key)) return "nothing";
    if (const std::optional<int> i = engine::Prefs::ReadInt(key)) return std::to_string(*i);
    if (const std::optional<float> f = engine::Prefs::ReadFloat(key)) {
        std::ostringstream out;
        out << *f;
        return out.str();
    }
    // Neither number: a text, or a number's row that holds something else.
    const std::string text = engine::Prefs::GetString(key, "\x01");
    if (text == "\x01") return "a damaged value";
    constexpr size_t kShown = 80;  // a long damaged text is cut in the log
    return "\"" + (text.size() > kShown ? text.substr(0, kShown) + "..." : text) + "\"";
}

void LogReplaced(std::string_view key, std::string_view found, std::string_view instead) {
    engine::Log::Warning("The saved \"{0}\" is {1}; {2} is used instead", key, found, instead);
}

void LogReplaced(std::string_view key, std::string_view instead) { LogReplaced(key, StoredValue(key), instead); }

}  // namespace core
