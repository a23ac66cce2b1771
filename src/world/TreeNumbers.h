#pragma once
// The saved form of a set of trees: their numbers, ascending, with "," between
// them ("3,17,204"). The island's felled trees and the camp grove's keep theirs so.

#include <set>
#include <string>
#include <string_view>

namespace world {

std::string JoinTreeNumbers(const std::set<int>& numbers);
// The numbers in `list`; false when some entry is not a number of zero or more
// (that entry is left out, the others are read, and `damaged`, when given, lists
// the left-out entries in quotes).
bool ReadTreeNumbers(std::string_view list, std::set<int>& out, std::string* damaged = nullptr);

}  // namespace world
