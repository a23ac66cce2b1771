#pragma once
// A whole headless run of a scene, as the driftwood executable makes it, in a
// scratch folder of its own; returns the run report.

#include "engine/app/Application.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace testing_support {

// A fresh folder under the system's temporary folder, named for the run and this
// process (suites of other builds may run the same test at once); removed on leaving.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& name);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// `input` is the text of an input file ("" for none).
nlohmann::json RunScene(const std::string& scene, long long frames, const std::string& input = "",
                        const engine::GameSetup& setup = {});

// A run of the game scene from an input file of tests/playthrough/, set up as the
// driftwood executable sets it up, on the store `folder`/prefs.sqlite, which stays
// for the next run (the caller removes the folder); `developer` is --dev, `seed` --seed.
// `advertising` adds the consent question and the advertising as the executable does;
// the runs about play leave them out, so no dialog waits for an answer there.
nlohmann::json RunPlaythrough(const std::string& inputName, long long frames, const std::filesystem::path& folder,
                              bool developer = false, unsigned seed = 1, bool advertising = false);

// How many of the item kind `type` ("Axe") a run report's player carries.
int Held(const nlohmann::json& report, const std::string& type);

}  // namespace testing_support
