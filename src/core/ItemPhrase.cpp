/*
 * Words an item's kind, name and count as English for a line of text. CountedName first decides
 * whether the name can change at all, then puts a number before it or picks "a" or "an" from its
 * first letters. FormatCounted cuts an authored article out of the pattern and lets CountedName
 * supply the right one. The functions keep no state and work on copies of their text.
 */
#include "core/ItemPhrase.h"

#include "engine/log/Log.h"

#include <algorithm>
#include <cctype>

namespace core {
namespace {

using records::ItemType;

// Kinds said like "some wood": no "a", and "3 Wood", not "3 Woods".
bool Uncounted(ItemType type) {
    constexpr ItemType kinds[] = {ItemType::Wood,    ItemType::Iron,        ItemType::Charcoal,  ItemType::Flint,
                                  ItemType::Fiber,   ItemType::Cloth,       ItemType::Leather,   ItemType::Oil,
                                  ItemType::Water,   ItemType::Chocolate,   ItemType::Meat,      ItemType::FriedMeat,
                                  ItemType::Fish,    ItemType::GunPowder,   ItemType::FlintPowder};
    return std::find(std::begin(kinds), std::end(kinds), type) != std::end(kinds);
}

// tolower is undefined for negative values, which a plain char outside ASCII may hold, hence the
// cast to unsigned char first.
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Only the letters of `name` are lowered, so `prefix` has to be given in lower case to match.
bool StartsWith(const std::string& name, std::string_view prefix) {
    if (name.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (Lower(name[i]) != prefix[i]) return false;
    }
    return true;
}

bool EndsWith(std::string_view word, std::string_view end) {
    // The size test has to come first: with a longer ending the subtraction would wrap round and
    // substr would throw.
    return word.size() >= end.size() && word.substr(word.size() - end.size()) == end;
}

// "Potatoes", "Corn seeds", "Stairs" (but not "Grass").
bool AlreadyPlural(const std::string& name) { return EndsWith(name, "s") && !EndsWith(name, "ss"); }

bool VowelSound(const std::string& name) {
    if (name.empty()) return false;
    if (StartsWith(name, "hour")) return true;  // "an Hourglass"
    // These start with a vowel letter but a "y" sound, as in "a Uniform", so they are settled
    // before the letter test below.
    if (StartsWith(name, "uni") || StartsWith(name, "use")) return false;
    return std::string_view("aeiou").find(Lower(name.front())) != std::string_view::npos;
}

// The first rule that fits wins, and plain "s" is what remains.
std::string PluralWord(std::string word) {
    const auto consonant = [](char c) { return std::string_view("aeiou").find(Lower(c)) == std::string_view::npos; };
    if (EndsWith(word, "fe")) return word.substr(0, word.size() - 2) + "ves";  // knives
    // "Berry" becomes "Berr" + "ies", while "Key" has a vowel before the "y" and falls through to
    // "Keys".
    if (word.size() > 1 && word.back() == 'y' && consonant(word[word.size() - 2])) return word.substr(0, word.size() - 1) + "ies";
    if (EndsWith(word, "s") || EndsWith(word, "x") || EndsWith(word, "ch") || EndsWith(word, "sh")) return word + "es";
    return word + "s";
}

// The head noun takes the ending: "Wooden walls with window". A name ending in a
// number ("Railing 1") is a model's name and stays as it is.
std::string Plural(const std::string& name) {
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name.back()))) return name;
    const std::size_t with = name.find(" with ");
    const std::string head = with == std::string::npos ? name : name.substr(0, with);
    const std::string tail = with == std::string::npos ? std::string() : name.substr(with);
    return PluralWord(head) + tail;
}

}  // namespace

std::string CountedName(ItemType type, const std::string& name, int count) {
    const bool bare = Uncounted(type) || AlreadyPlural(name);
    // Counts of 0 and below are worded like one, without a number.
    if (count > 1) return std::to_string(count) + " " + (bare ? name : Plural(name));
    if (bare) return name;
    return (VowelSound(name) ? "an " : "a ") + name;
}

std::string FormatCounted(std::string_view format, ItemType type, const std::string& name, int count) {
    std::string pattern(format);
    for (std::string_view article : {"an {0}", "a {0}"}) {
        const std::size_t at = pattern.find(article);
        // Only the word "a" or "an", not the end of one ("Tea {0}").
        if (at == std::string::npos || (at > 0 && std::isalpha(static_cast<unsigned char>(pattern[at - 1])))) continue;
        // The last 3 characters of the match are "{0}" itself, so "an {0}" loses its first 3 and
        // "a {0}" its first 2.
        pattern.erase(at, article.size() - 3);
        return engine::Log::FormatRuntime(pattern, CountedName(type, name, count));
    }
    // With no article to replace, the bare name goes in, and neither the count nor a plural ending
    // is added.
    return engine::Log::FormatRuntime(pattern, name);
}

}  // namespace core
