#include "store/TextLines.h"

#include "store/BinaryIO.h"

namespace velmora {

ErrorInfo AppendTextLines(const std::string& path, std::string_view header, std::string_view lines) {
    std::string bytes;
    if (FileExists(path)) {
        if (ErrorInfo e = ReadWholeFile(path, bytes)) return e;
    }
    if (bytes.empty()) bytes = std::string(header) + "\n";
    if (bytes.back() != '\n') bytes += '\n';
    bytes += lines;
    return WriteFileAtomic(path, bytes);
}

}  // namespace velmora
