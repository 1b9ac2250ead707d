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
    if (!turn.Taken())
        return MakeError(turn.state == LockState::Busy ? err::kFileAlreadyOpen : err::kPermissionDenied, path);
    return AppendTextLines(path, header, lines, written);
}

}  // namespace velmora
