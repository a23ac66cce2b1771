#pragma once
// How a journal line names so many of a kind: "an Axe", "Corn seeds", "Wood",
// "3 Stones", "3 Wood". Authored lines say "a {0}"; that "a" is only right for
// one of a kind counted one by one, so the phrase chooses the article itself.

#include "records/ItemType.h"

#include <string>
#include <string_view>

namespace core {

// The name with its article (one) or count (more); names that are already plural or
// that are not counted ("Wood", "Raw meat") take no article and no plural ending.
std::string CountedName(records::ItemType type, const std::string& name, int count);

// `format` with {0} filled by CountedName; an "a " or "an " written just before {0}
// gives way to the article the name needs.
std::string FormatCounted(std::string_view format, records::ItemType type, const std::string& name, int count);

}  // namespace core
