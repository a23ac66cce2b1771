/*
 * Turns tab-separated text into crafting recipes and collects a numbered problem for each line it
 * cannot fully read. LoadRecipes fetches the text and hands it to ParseRecipes, which cuts it into
 * lines and gives them one by one to ParseLine. The parsing itself logs nothing; LoadRecipes
 * reports the problems afterwards, since it knows the path.
 */
#include "crafting/RecipeData.h"

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

#include <charconv>

namespace crafting {
namespace {

// The pieces are views into `text`, which must outlive them. Empty pieces are kept, so there is
// always at least one, and n separators give n + 1.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(separator, start);
        pieces.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return pieces;
        start = end + 1;
    }
}

std::optional<int> Count(std::string_view field) {
    int value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    // The end check refuses trailing characters: "3x" parses as 3 but stops before the x. Empty,
    // signed-plus and overflowing fields fail too.
    if (error != std::errc() || end != field.data() + field.size() || value < 0) return std::nullopt;
    return value;
}

std::string Quoted(std::string_view s) {
    std::string q(1, '\'');
    q.append(s);
    q += '\'';
    return q;
}

// The recipe of one line, or the reason it cannot be read.
struct LineResult {
    std::optional<records::CraftingRecipe> recipe;
    std::string error;
    std::string warning;
};

LineResult ParseLine(std::string_view line) {
    const std::vector<std::string_view> fields = Split(line, '\t');
    LineResult out;
    if (fields.size() == 1 && fields[0].empty()) {
        out.error = "empty line";
        return out;
    }
    records::CraftingRecipe recipe;
    if (auto result = records::ItemTypeFromName(fields[0])) {
        recipe.result = *result;
    } else {
        out.error = "unknown item kind " + Quoted(fields[0]) + " as the result";
        return out;
    }
    // The result takes one field and the rest go in twos: 5 fields give 2 pairs, and 6 also give
    // 2, with the sixth left over.
    const size_t pairs = (fields.size() - 1) / 2;
    for (size_t j = 0; j < pairs; ++j) {
        const std::string_view kind = fields[2 * j + 1];
        const std::string_view count = fields[2 * j + 2];
        const auto type = records::ItemTypeFromName(kind);
        if (!type) {
            // Fields are numbered from 1 in messages: for j = 1 the kind is fields[3], reported as
            // field 4.
            out.error = "unknown item kind " + Quoted(kind) + " in field " + std::to_string(2 * j + 2);
            return out;
        }
        const auto n = Count(count);
        if (!n) {
            out.error = "count " + Quoted(count) + " of " + std::string(kind) + " is not a whole number of 0 or more";
            return out;
        }
        recipe.ingredients.push_back({*type, *n});
    }
    // An even number of fields means the last kind has no partner. The recipe is still good, so
    // this is only a warning.
    if (fields.size() % 2 == 0) {
        out.warning = "field " + std::to_string(fields.size()) + " (" + Quoted(fields.back()) + ") has no count and is ignored";
    }
    out.recipe = std::move(recipe);
    return out;
}

}  // namespace

RecipeData ParseRecipes(std::string_view text) {
    std::vector<std::string_view> lines = Split(text, '\n');
    // Just one empty piece is dropped; further blank lines at the end are reported as empty lines.
    if (lines.back().empty()) lines.pop_back();  // the file's final line feed (or an empty file)
    RecipeData data;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string_view line = lines[i];
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);  // written on another system
        // Skipped lines count as well, so the number matches the line in the file.
        const int number = static_cast<int>(i) + 1;
        LineResult r = ParseLine(line);
        if (!r.recipe) {
            data.problems.push_back({number, true, std::move(r.error)});
            continue;
        }
        if (!r.warning.empty()) data.problems.push_back({number, false, std::move(r.warning)});
        data.recipes.push_back(std::move(*r.recipe));
    }
    return data;
}

std::optional<std::vector<records::CraftingRecipe>> LoadRecipes(const std::string& resourcePath) {
    const std::optional<std::string> text = engine::Resources::LoadText(resourcePath);
    if (!text) return std::nullopt;  // the resources have logged it
    RecipeData data = ParseRecipes(*text);
    for (const RecipeLineProblem& p : data.problems) {
        if (p.skipped) {
            engine::Log::Error("Recipe data {0}, line {1}: {2}; the line is skipped", resourcePath, p.line, p.what);
        } else {
            engine::Log::Warning("Recipe data {0}, line {1}: {2}", resourcePath, p.line, p.what);
        }
    }
    // A member of a local is not moved by a plain return, so the move spares a copy of the table.
    return std::move(data.recipes);
}

}  // namespace crafting
