#pragma once
// A saved value the game does not use as it stands (damaged, of another type, out
// of its range, naming nothing) is replaced, and the log says so once: the key,
// what the store holds there and what the game uses instead.

#include <string>
#include <string_view>

namespace core {

// What the store holds under `key`, as the log shows it: a number, a text in
// quotes, "nothing" for a missing key, or "a damaged value".
std::string StoredValue(std::string_view key);

// `The saved "bd8Lenght" is "many"; an empty box is used instead`.
void LogReplaced(std::string_view key, std::string_view found, std::string_view instead);
void LogReplaced(std::string_view key, std::string_view instead);  // found: StoredValue(key)

}  // namespace core
