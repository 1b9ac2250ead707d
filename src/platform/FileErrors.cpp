/*
 * Turns the program's error numbers into ErrorInfo records that carry a fixed description and the
 * path involved, and maps errno values onto those numbers. ErrorFromErrno picks a number and then
 * goes through MakeError, which takes its text from ErrorDescription. Only the read-only file
 * system case has its text replaced afterwards. SizeText writes byte counts for messages.
 */
#include "platform/FileErrors.h"

#include <cerrno>
#include <filesystem>

namespace velmora {

// Uses the largest unit that divides the size exactly: 16777216 gives "16 MB", 524288 gives "512
// KB", and 1536 gives "1536 bytes" because 1536 % 1024 is 512.
std::string SizeText(std::uintmax_t bytes) {
    constexpr std::uintmax_t kMb = std::uintmax_t{1} << 20;
    if (bytes >= kMb && bytes % kMb == 0) return std::to_string(bytes / kMb) + " MB";
    if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes / 1024) + " KB";
    return std::to_string(bytes) + " bytes";
}

// Any number not listed, 0 included, gets the default text.
std::string ErrorDescription(int16_t n) {
    switch (n) {
        case 6: return "Overflow";
        case 9: return "Subscript out of range";
        case 13: return "Type mismatch";
        case 51: return "Internal error";
        case 52: return "Bad file name or number";
        case 53: return "File not found";
        case 54: return "Bad file mode";
        case 55: return "File already open";
        case 57: return "Device I/O error";
        case 58: return "File already exists";
        case 59: return "Bad record length";
        case 61: return "Disk full";
        case 62: return "Input past end of file";
        case 63: return "Bad record number";
        case 67: return "Too many files";
        case 68: return "Device unavailable";
        case 70: return "Permission denied";
        case 71: return "Disk not ready";
        case 74: return "Can't rename with different drive";
        case 75: return "Path/File access error";
        case 76: return "Path not found";
        case 31001: return "File too large (over 512 MB)";
        case 31002:
            return "Not written: the file is one the program keeps (a database, its value history, the metal "
                   "prices, a lock file or a commit record) or the file being read";
        case 32755: return "Cancel was selected.";
        default: return "Application-defined or object-defined error";
    }
}

// The description always comes from ErrorDescription, so a number and its text cannot disagree
// here.
ErrorInfo MakeError(int16_t n, const std::string& path) {
    ErrorInfo e;
    e.number = n;
    e.description = ErrorDescription(n);
    e.path = path;
    return e;
}

ErrorInfo ErrorFromErrno(int e, const std::string& path) {
    // Any errno not matched below ends as a device I/O error.
    int16_t n = err::kDeviceIo;
    switch (e) {
        // An empty ErrorInfo has number 0, so it tests false.
        case 0: return {};
        case ENOENT: {
            n = err::kFileNotFound;
            if (!path.empty()) {
                std::error_code ec;
                auto parent = std::filesystem::path(path).parent_path();
                // Tells a missing file from a missing folder. "/a/b/c.txt" gives 76 when /a/b is
                // not a directory and 53 when it is. A bare "c.txt" has no parent and stays 53. A
                // failed check passes through ec and counts as not a directory.
                if (!parent.empty() && !std::filesystem::is_directory(parent, ec)) n = err::kPathNotFound;
            }
            break;
        }
        case ENOTDIR: n = err::kPathNotFound; break;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR: n = err::kPathFileAccess; break;
        case ENOSPC:
        case EDQUOT:
        case EFBIG: n = err::kDiskFull; break;
        case EMFILE:
        case ENFILE: n = err::kTooManyFiles; break;
        case EEXIST: n = err::kFileExists; break;
        case ENAMETOOLONG:
        case EINVAL: n = err::kBadFileName; break;
        case EBUSY:
        case ETXTBSY: n = err::kFileAlreadyOpen; break;
        case ENODEV:
        case ENXIO: n = err::kDeviceUnavailable; break;
        case EXDEV: n = err::kRenameAcrossDrives; break;
        default: n = err::kDeviceIo; break;
    }
    ErrorInfo info = MakeError(n, path);
    // Said as it is: nothing the user's permissions would change.
    if (e == EROFS) info.description = "Read-only file system";
    return info;
}

}  // namespace velmora
