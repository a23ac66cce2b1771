#include "engine/app/InputScript.h"

#include <algorithm>
#include <sstream>

namespace engine {

std::vector<ScriptEvent> ParseInputScript(const std::string& text, const std::string& fileName) {
    std::vector<ScriptEvent> out;
    std::istringstream lines(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(lines, line)) {
        ++lineNo;
        if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream in(line);
        std::string first;
        if (!(in >> first)) continue;
        auto fail = [&](const std::string& why) {
            throw InputScriptError(fileName + ":" + std::to_string(lineNo) + ": " + why + " (\"" + line + "\")");
        };
        ScriptEvent e;
        try {
            size_t used = 0;
            e.frame = std::stoll(first, &used);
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
        } else if (kind == "button" || kind == "key" || kind == "press") {
            e.kind = kind == "button" ? ScriptEvent::Kind::Button
                     : kind == "key"  ? ScriptEvent::Kind::Key
                                      : ScriptEvent::Kind::Press;
            std::getline(in >> std::ws, e.name);
            while (!e.name.empty() && std::isspace(static_cast<unsigned char>(e.name.back()))) e.name.pop_back();
            if (e.name.empty()) fail(kind + " needs a name");
        } else {
            fail("unknown event kind '" + kind + "'");
        }
        std::string extra;
        if (e.kind != ScriptEvent::Kind::Press && e.kind != ScriptEvent::Kind::Button &&
            e.kind != ScriptEvent::Kind::Key && (in >> extra)) {
            fail("unexpected '" + extra + "'");
        }
        out.push_back(e);
    }
    std::stable_sort(out.begin(), out.end(), [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    return out;
}

}  // namespace engine
