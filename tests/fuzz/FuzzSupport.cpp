/*
 * Keeps the fuzz targets' files in one temporary folder, made on first use and shared by the
 * writing and clearing helpers until the process exits.
 */
#include "FuzzSupport.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace fuzzing {
namespace {
struct Scratch {
    std::string folder;
    Scratch() {
        // mkdtemp replaces the X's in place, so it needs a writable buffer, and the pattern then
        // holds the real path.
        std::string pattern = (fs::temp_directory_path() / "driftwood-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a scratch folder");
        folder = pattern;
    }
    ~Scratch() {
        // With an error code a failed removal is ignored instead of throwing from the destructor.
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
};
}  // namespace

const std::string& ScratchFolder() {
    static Scratch scratch;
    return scratch.folder;
}

void WriteScratch(const std::string& relativePath, std::string_view bytes) {
    const fs::path p = fs::path(ScratchFolder()) / relativePath;
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void ClearScratch(const std::string& relativePath) {
    const fs::path dir = fs::path(ScratchFolder()) / relativePath;
    std::error_code ec;
    // If the folder is missing the loop runs zero times, and the next line creates it.
    for (const auto& entry : fs::directory_iterator(dir, ec)) fs::remove_all(entry.path(), ec);
    fs::create_directories(dir, ec);
}

}  // namespace fuzzing
