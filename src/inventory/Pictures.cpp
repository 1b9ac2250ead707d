#include "inventory/Pictures.h"

#include <algorithm>

namespace velmora {

std::filesystem::path PictureFile(const std::filesystem::path& programFolder, const std::string& name) {
    if (name.empty()) return {};
    // Names this program stored for files outside the folder are absolute
    // native paths; any other name, also one with a leading backslash, is
    // relative to the folder.
    if (name.front() == '/') return std::filesystem::path(name);
    std::string native = name;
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
    if (rel.empty() || *rel.begin() == "..") return file.string();
    std::string out = rel.generic_string();
    std::replace(out.begin(), out.end(), '/', '\\');
    return out;
}

ErrorInfo SetRecordPictures(UserDb& u, int32_t index, const std::string& obverse, const std::string& reverse) {
    if (index < 0 || index >= u.lInventory()) return MakeError(9);
    InventoryRec& r = u.iInventory[static_cast<std::size_t>(index)];
    r.sObverseFile = obverse;
    r.sReverseFile = reverse;
    u.Changed(Change::Edit(TableId::Inventory, index));
    return {};
}

}  // namespace velmora
