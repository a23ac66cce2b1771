/*
 * Turns the program's argument words into a RunOptions, or into a message and an exit code when
 * the run should not start. The words are read once from left to right, each option taking its
 * value from the word after it, so a repeated option keeps its last value. The first bad option
 * ends the reading: no partly filled options are handed back, only the reason followed by the
 * usage text. Defaults that depend on several options are settled after the last word.
 */
#include "engine/app/CommandLine.h"

#include <charconv>
#include <cstdlib>

namespace engine {

std::string UsageText() {
    return "usage: driftwood [--scene NAME] [--headless] [--frames N] [--frame-dt S] [--input FILE]\n"
           "                 [--prefs FILE] [--seed N] [--report FILE] [--screenshot FILE]\n"
           "                 [--assets DIR] [--size WxH] [--render-scale S] [--dev]\n"
           "                 [--debug-log] [--ad-result finish|skip|fail]\n";
}

namespace {
// Succeeds only when the whole word is a number: "12x" stops at the x and is refused, as are an
// empty word, a leading space or plus sign, and a value too big for long long.
bool ParseLong(const std::string& s, long long& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}
// strtod also takes "nan" and "inf", so callers must check the range themselves.
bool ParseDouble(const std::string& s, double& out) {
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return !s.empty() && end == s.c_str() + s.size();
}
}  // namespace

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    RunOptions o;
    auto fail = [](const std::string& msg) {
        ParseResult r;
        r.message = "driftwood: " + msg + "\n" + UsageText();
        r.exitCode = 2;
        return r;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // The option's value: missing when the line ends, or when the next word is
        // another option ("--scene --frames 5" lacks a scene name); never empty.
        auto value = [&](std::string& out) {
            // A single dash is let through, so "--frames -5" reaches the range check and gets its
            // message rather than being taken for a missing value.
            if (i + 1 >= args.size() || args[i + 1].empty() || args[i + 1].rfind("--", 0) == 0) return false;
            // Stepping i here makes the loop skip the value, which would otherwise be read as an
            // option next.
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            // Options stay empty with exit code 0, so help ends the run without counting as an
            // error. Words after it are not looked at.
            ParseResult r;
            r.message = UsageText();
            return r;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--dev") {
            o.developer = true;
        } else if (a == "--debug-log") {
            o.debugLog = true;
        } else if (a == "--scene") {
            if (!value(o.scene)) return fail("--scene needs a scene name");
        } else if (a == "--frames") {
            long long n = 0;
            if (!value(v) || !ParseLong(v, n) || n < 0) return fail("--frames needs a whole number of 0 or more");
            o.frames = n;
        } else if (a == "--frame-dt") {
            double d = 0;
            // Below a tenth of a millisecond game time would all but stand still.
            if (!value(v) || !ParseDouble(v, d) || !(d >= kMinFrameDt) || d > kMaxFrameDt) {
                return fail("--frame-dt needs a number of seconds from 0.0001 to 10");
            }
            o.frameDt = d;
        } else if (a == "--input") {
            if (!value(o.inputFile)) return fail("--input needs a file");
        } else if (a == "--prefs") {
            if (!value(o.prefsFile)) return fail("--prefs needs a file");
        } else if (a == "--seed") {
            long long n = 0;
            if (!value(v) || !ParseLong(v, n) || n < 0 || n > 0xFFFFFFFFll) {
                return fail("--seed needs a whole number from 0 to 4294967295");
            }
            o.seed = static_cast<unsigned>(n);
        } else if (a == "--report") {
            if (!value(o.reportFile)) return fail("--report needs a file");
        } else if (a == "--screenshot") {
            if (!value(o.screenshotFile)) return fail("--screenshot needs a file");
        } else if (a == "--assets") {
            if (!value(o.assetsDir)) return fail("--assets needs a folder");
        } else if (a == "--size") {
            long long w = 0, h = 0;
            // For "1280x720" x is 4, giving "1280" and "720". A missing value ends up as npos too,
            // so one message covers both. In "1280x720x2" the second part is "720x2", which
            // ParseLong refuses.
            const size_t x = (value(v) ? v.find('x') : std::string::npos);
            if (x == std::string::npos || !ParseLong(v.substr(0, x), w) || !ParseLong(v.substr(x + 1), h) ||
                w < 64 || h < 64 || w > 8192 || h > 8192) {
                return fail("--size needs WIDTHxHEIGHT, each from 64 to 8192");
            }
            // The bounds were checked on the long long values, so these casts cannot cut anything
            // off.
            o.width = static_cast<int>(w);
            o.height = static_cast<int>(h);
        } else if (a == "--render-scale") {
            double s = 0;
            if (!value(v) || !ParseDouble(v, s) || !(s >= 0.25 && s <= 1.0)) {
                return fail("--render-scale needs a number from 0.25 to 1");
            }
            o.renderScale = static_cast<float>(s);
        } else if (a == "--ad-result") {
            if (!value(v) || (v != "finish" && v != "skip" && v != "fail")) {
                return fail("--ad-result needs finish, skip or fail");
            }
            o.adResult = v;
        } else {
            return fail("unknown option '" + a + "'");
        }
    }
    // Done after the loop so that --headless and --frame-dt work in either order. Accepted values
    // are positive, so a negative one means the option was not given.
    if (o.headless && o.frameDt < 0) o.frameDt = 1.0 / 60.0;
    ParseResult r;
    r.options = o;
    return r;
}

}  // namespace engine
