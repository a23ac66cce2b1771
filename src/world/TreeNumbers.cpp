/*
 * Turns a set of numbers into comma-separated text and reads such text back entry by entry,
 * keeping what parses and reporting the rest.
 */
#include "world/TreeNumbers.h"

#include <charconv>

namespace world {

std::string JoinTreeNumbers(const std::set<int>& numbers) {
    std::string list;
    for (int n : numbers) {
        if (!list.empty()) list += ',';
        list += std::to_string(n);
    }
    return list;
}

// Adds to `out` without clearing it; an empty list is whole and adds nothing.
bool ReadTreeNumbers(std::string_view list, std::set<int>& out, std::string* damaged) {
    bool whole = true;
    const auto leaveOut = [&](std::string_view entry) {
        whole = false;
        if (damaged) *damaged += (damaged->empty() ? "\"" : ", \"") + std::string(entry) + "\"";
    };
    while (!list.empty()) {
        const size_t comma = list.find(',');
        const std::string_view entry = list.substr(0, comma);
        int n = 0;
        const auto [end, ec] = std::from_chars(entry.data(), entry.data() + entry.size(), n);
        // The number must fill the entry, so "12x", " 5", "-3" and one too large for int are left
        // out.
        if (ec == std::errc() && end == entry.data() + entry.size() && n >= 0) out.insert(n);
        else leaveOut(entry);
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
        if (list.empty()) leaveOut("");  // a trailing ","
    }
    return whole;
}

}  // namespace world
