#pragma once
// What the fuzz targets share: a scratch folder of their own for the files they write.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzzing {

// A folder made once per process under the system's temporary folder, removed at exit.
const std::string& ScratchFolder();
// Writes `bytes` to <scratch>/<relativePath>, making its folders.
void WriteScratch(const std::string& relativePath, std::string_view bytes);
// Empties <scratch>/<relativePath> (a folder), keeping the folder itself.
void ClearScratch(const std::string& relativePath);

inline std::string_view Bytes(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzzing
