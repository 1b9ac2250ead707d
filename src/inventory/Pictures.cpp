#include "inventory/Pictures.h"

#include "platform/Cp1252.h"

#include <algorithm>

namespace velmora {

std::filesystem::path PictureFile(const std::filesystem::path& programFolder, const std::string& name) {
    if (name.empty()) return {};
    // Names this program stored for files outside the folder are absolute
    // native paths; any other name, also one with a leading backslash, is
    // relative to the folder.
    // Stored names are Windows-1252; the file system's are UTF-8.
    std::string native = Cp1252ToUtf8(name);
    if (native.front() == '/') return std::filesystem::path(native);
    std::replace(native.begin(), native.end(), '\\', '/');
    while (!native.empty() && native.front() == '/') native.erase(0, 1);
    return programFolder / native;
}

std::string PictureName(const std::filesystem::path& programFolder, const std::filesystem::path& chosen) {
    std::error_code ec;
    auto base = std::filesystem::weakly_canonical(programFolder, ec);
    if (ec) base = programFolder.lexically_normal();
    auto file = std::filesystem::weakly_canonical(chosen, ec);
    if (ec) file = chosen.lexically_normal();
    auto rel = file.lexically_relative(base);
    if (rel.empty() || *rel.begin() == "..") return Utf8ToCp1252(file.string());
    std::string out = rel.generic_string();
    std::replace(out.begin(), out.end(), '/', '\\');
    return Utf8ToCp1252(out);
}

}  // namespace velmora
