// The icon tool: the whole of make_icons for every catalogue kind (a process of
// its own, as the build runs it), and one icon painted, the unit of its work.
#include "engine/core/Engine.h"
#include "engine/platform/IconPainter.h"
#include "engine/resources/Resources.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace {

// build/bench/bench_icons beside build/make_icons.
std::filesystem::path Tool() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "make_icons";
}

void BM_MakeIconsAllKinds(benchmark::State& state) {
    const std::filesystem::path out = std::filesystem::temp_directory_path() / "driftwood-bench-icons";
    const std::string command = "SDL_VIDEODRIVER=offscreen '" + Tool().string() + "' --out '" + out.string() + "' > /dev/null";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("make_icons failed");
            break;
        }
    }
    std::filesystem::remove_all(out);
}
BENCHMARK(BM_MakeIconsAllKinds)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_PaintOneIcon(benchmark::State& state) {
    engine::Resources::SetRoot(DRIFTWOOD_ASSETS_DIR);
    engine::Engine e;
    auto painter = engine::IconPainter::Create(e, 96);
    if (!painter) {
        state.SkipWithError("no offscreen GL surface");
        return;
    }
    const engine::Template bed = engine::Template::Load("templates/building/BBed");
    for (auto _ : state) benchmark::DoNotOptimize(painter->Paint(bed));
}
BENCHMARK(BM_PaintOneIcon)->Unit(benchmark::kMillisecond);

}  // namespace
