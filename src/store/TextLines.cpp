#include "store/TextLines.h"

#include "platform/FileLock.h"
#include "store/BinaryIO.h"

namespace velmora {

ErrorInfo AppendTextLines(const std::string& path, std::string_view header, std::string_view lines,
                          std::string* written) {
    std::string bytes;
    if (FileExists(path)) {
        if (ErrorInfo e = ReadWholeFile(path, bytes)) return e;
    }
    if (bytes.empty()) bytes = std::string(header) + "\n";
    if (bytes.back() != '\n') bytes += '\n';
    bytes += lines;
    if (ErrorInfo e = WriteFileAtomic(path, bytes)) return e;
    if (written) *written = std::move(bytes);
    return {};
}

ErrorInfo AppendTextLinesInTurn(const std::string& path, std::string_view header, std::string_view lines,
                                std::string* written, double lockWaitSeconds) {
    FileLock lock;
    const LockOutcome turn = lock.Acquire(path + ".lock", lockWaitSeconds, "Velmora");
    if (turn.state == LockState::Busy) return MakeError(err::kFileAlreadyOpen, path);
    if (!turn.Taken()) {
        // The lock's own reason: a read-only disk is no permission problem.
        ErrorInfo e = MakeError(err::kPermissionDenied, path);
        e.description = "The file cannot be locked for writing (" + path + ".lock: " + turn.error + ")";
        return e;
    }
    return AppendTextLines(path, header, lines, written);
}

}  // namespace velmora
