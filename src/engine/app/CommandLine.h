#pragma once
// The driftwood command line.

#include <optional>
#include <string>
#include <vector>

namespace engine {

struct RunOptions {
    std::string scene;           // "" = the first scene of the build list
    bool headless = false;
    long long frames = -1;       // -1 = run until quit
    double frameDt = -1.0;       // fixed game-time frame length; -1 = wall clock (1/60 when headless)
    std::string inputFile;
    std::string prefsFile;       // "" = the user's data folder
    std::optional<unsigned> seed;
    std::string reportFile;
    std::string screenshotFile;
    std::string assetsDir;       // "" = the built-in assets folder
    int width = 1280;
    int height = 720;
    bool developer = false;      // developer shortcuts in the game (off for players)
    bool debugLog = false;       // debug lines in the log too
    std::optional<float> renderScale;  // share of the size the 3D scene is drawn at; none = the saved choice
    std::string adResult = "finish";   // how the stand-in advertising service ends a shown ad: finish, skip, fail
};

struct ParseResult {
    std::optional<RunOptions> options;  // none: print `message` and exit with `exitCode`
    std::string message;
    int exitCode = 0;
};

// The range --frame-dt takes, in seconds.
constexpr double kMinFrameDt = 1e-4;
constexpr double kMaxFrameDt = 10.0;

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace engine
