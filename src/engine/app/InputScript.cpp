/*
 * Reads a script of timed input events, checks it and hands it back ordered by frame. Loading
 * pulls the file into memory under a size limit and passes the text to the parser, which turns
 * each line that is not blank into one event. Every problem is thrown as an InputScriptError, so a
 * caller gets either the complete list or nothing. Button and key names are checked in a separate
 * step, against sets the caller supplies, and need the line number each event carries.
 */
#include "engine/app/InputScript.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

// Window points a touch or a pointer's move may be given in: beyond any screen.
constexpr float kLargestCoordinate = 100000.0f;

// A bad line is shown in its message, but not a megabyte of it.
std::string Excerpt(const std::string& line) {
    // A line of 200 characters comes out as its first 80 followed by "... (200 characters)".
    constexpr size_t kShown = 80;
    if (line.size() <= kShown) return line;
    return line.substr(0, kShown) + "... (" + std::to_string(line.size()) + " characters)";
}

std::string Where(const std::string& fileName, int line) { return fileName + ":" + std::to_string(line) + ": "; }

}  // namespace

std::vector<ScriptEvent> LoadInputScript(const std::string& path) {
    const std::string what = "the input file " + path;
    std::error_code ec;
    // With an error code passed in, a path that does not exist gives false here instead of an
    // exception, and the failed open below reports it.
    if (std::filesystem::is_directory(path, ec)) throw InputScriptError(what + " is a folder, not a file");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw InputScriptError("cannot read " + what);
    // Read one byte past the limit, so a larger file (or an endless device) is told apart.
    std::string text(kMaxInputScriptBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer sets the end and fail flags, which is the normal case; only
    // bad() means a real read error.
    if (in.bad()) throw InputScriptError("cannot read " + what);
    // Cuts the zero padding off, leaving just the bytes that were read.
    text.resize(static_cast<size_t>(in.gcount()));
    if (text.size() > kMaxInputScriptBytes) {
        throw InputScriptError(what + " is larger than " + std::to_string(kMaxInputScriptBytes / (1024 * 1024)) +
                               " MiB, the most an input file may hold");
    }
    return ParseInputScript(text, path);
}

std::vector<ScriptEvent> ParseInputScript(const std::string& text, const std::string& fileName) {
    std::vector<ScriptEvent> out;
    std::istringstream lines(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(lines, line)) {
        ++lineNo;
        // The comment goes before anything is parsed, so a name cannot contain '#', and error
        // messages show the line without its comment.
        if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream in(line);
        std::string first;
        // Blank and comment-only lines are skipped after being counted, which keeps the reported
        // line numbers true to the file.
        if (!(in >> first)) continue;
        // Always throws, so the code after a failed check can rely on the value being good.
        auto fail = [&](const std::string& why) {
            throw InputScriptError(Where(fileName, lineNo) + why + " (\"" + Excerpt(line) + "\")");
        };
        ScriptEvent e;
        e.line = lineNo;
        try {
            size_t used = 0;
            e.frame = std::stoll(first, &used);
            // For "12abc" stoll stops after 2 of the 5 characters, and the comparison catches the
            // leftover.
            if (used != first.size() || e.frame < 0) fail("a line starts with a frame number");
        } catch (const std::logic_error&) {
            fail("a line starts with a frame number");
        }
        std::string kind;
        if (!(in >> kind)) fail("missing event kind");
        if (kind == "joystick") {
            e.kind = ScriptEvent::Kind::Joystick;
            if (!(in >> e.x >> e.y)) fail("joystick needs x and y");
            if (e.x < -1 || e.x > 1 || e.y < -1 || e.y > 1) fail("joystick axes are from -1 to 1");
        } else if (kind == "touch") {
            e.kind = ScriptEvent::Kind::Touch;
            if (!(in >> e.name >> e.finger >> e.x >> e.y)) fail("touch needs <down|move|up> <finger> <x> <y>");
            if (e.name != "down" && e.name != "move" && e.name != "up") fail("touch phase is down, move or up");
        } else if (kind == "mouse") {
            e.kind = ScriptEvent::Kind::Mouse;
            if (!(in >> e.x >> e.y)) fail("mouse needs dx and dy");
        } else if (kind == "click") {
            e.kind = ScriptEvent::Kind::Click;
            if (!(in >> e.name) || (e.name != "down" && e.name != "up")) fail("click needs down or up");
        } else if (kind == "button" || kind == "key" || kind == "press") {
            e.kind = kind == "button" ? ScriptEvent::Kind::Button
                     : kind == "key"  ? ScriptEvent::Kind::Key
                                      : ScriptEvent::Kind::Press;
            // Takes the rest of the line rather than one word, since names may hold spaces, as
            // "left ctrl" does. The trimming below also removes the carriage return of a file with
            // Windows line ends.
            std::getline(in >> std::ws, e.name);
            while (!e.name.empty() && std::isspace(static_cast<unsigned char>(e.name.back()))) e.name.pop_back();
            if (e.name.empty()) fail(kind + " needs a name");
        } else {
            fail("unknown event kind '" + Excerpt(kind) + "'");
        }
        // A point or a move past any screen (or not a number at all) would overflow where it is turned to pixels.
        if (!(std::fabs(e.x) <= kLargestCoordinate && std::fabs(e.y) <= kLargestCoordinate)) {
            fail("coordinates are from -" + std::to_string(static_cast<int>(kLargestCoordinate)) + " to " +
                 std::to_string(static_cast<int>(kLargestCoordinate)));
        }
        std::string extra;
        // The three named kinds have already used up their line, so only the others can have a
        // word left over, such as a third number after "mouse 3 4".
        if (e.kind != ScriptEvent::Kind::Press && e.kind != ScriptEvent::Kind::Button &&
            e.kind != ScriptEvent::Kind::Key && (in >> extra)) {
            fail("unexpected '" + Excerpt(extra) + "'");
        }
        out.push_back(e);
    }
    // The sort must be stable: events of the same frame keep their file order, so a touch down
    // written before its up stays before it.
    std::stable_sort(out.begin(), out.end(), [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    return out;
}

void CheckInputNames(const std::vector<ScriptEvent>& events, const InputNames& known, const std::string& fileName) {
    // Sorted by frame: report the first bad line of the file, not the earliest frame.
    const ScriptEvent* bad = nullptr;
    for (const ScriptEvent& e : events) {
        // Only buttons and keys are looked up; the object name of a press passes here unchecked.
        const bool unknown = (e.kind == ScriptEvent::Kind::Button && !known.buttons.contains(e.name)) ||
                             (e.kind == ScriptEvent::Kind::Key && !known.keys.contains(e.name));
        if (unknown && (bad == nullptr || e.line < bad->line)) bad = &e;
    }
    if (bad == nullptr) return;
    if (bad->kind == ScriptEvent::Kind::Button) {
        std::string list;
        for (const std::string& b : known.buttons) list += (list.empty() ? "" : ", ") + b;
        throw InputScriptError(Where(fileName, bad->line) + "unknown button '" + Excerpt(bad->name) +
                               "' (the buttons are " + list + ")");
    }
    throw InputScriptError(Where(fileName, bad->line) + "unknown key '" + Excerpt(bad->name) +
                           "' (keys go by their names in lower case: a, 1, space, escape, left ctrl, f3, ...)");
}

}  // namespace engine
