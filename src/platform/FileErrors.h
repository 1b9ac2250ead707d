#pragma once
// The program's error numbers and the mapping of operating-system errors
// onto them.

#include <cstdint>
#include <string>

namespace velmora {

struct ErrorInfo {
    int16_t number = 0;  // 0: no error
    std::string description;
    std::string path;  // the file or folder the error is about, when known
    explicit operator bool() const { return number != 0; }
};

namespace err {
constexpr int16_t kBadFileName = 52;
constexpr int16_t kFileNotFound = 53;
constexpr int16_t kBadFileMode = 54;
constexpr int16_t kFileAlreadyOpen = 55;
constexpr int16_t kDeviceIo = 57;
constexpr int16_t kFileExists = 58;
constexpr int16_t kBadRecordLength = 59;
constexpr int16_t kDiskFull = 61;
constexpr int16_t kInputPastEnd = 62;
constexpr int16_t kBadRecordNumber = 63;
constexpr int16_t kTooManyFiles = 67;
constexpr int16_t kDeviceUnavailable = 68;
constexpr int16_t kPermissionDenied = 70;
constexpr int16_t kDiskNotReady = 71;
constexpr int16_t kRenameAcrossDrives = 74;
constexpr int16_t kPathFileAccess = 75;
constexpr int16_t kPathNotFound = 76;
constexpr int16_t kFileTooLarge = 31001;  // over the size the program reads
constexpr int16_t kKeptFile = 31002;      // a file of the open data, named as an output
constexpr int16_t kCancelled = 32755;
}  // namespace err

// "16 MB", "1 MB", "512 KB": a size limit in a message.
std::string SizeText(std::uintmax_t bytes);

// The description of an error number.
std::string ErrorDescription(int16_t number);
ErrorInfo MakeError(int16_t number, const std::string& path = {});
// The error number of an errno value (the path tells "file not found" from
// "path not found", and is kept with the error).
ErrorInfo ErrorFromErrno(int e, const std::string& path = {});

// The ranges the program tests.
constexpr bool IsDatabaseOpenError(int16_t n) { return n >= 52 && n <= 60; }
constexpr bool IsCopyError(int16_t n) { return (n >= 51 && n <= 76) || n == err::kFileTooLarge; }

}  // namespace velmora
