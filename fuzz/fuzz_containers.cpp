// The sources kept in containers, through the Qt container reader: the
// first byte picks a Tellico XML document (read as the file), a Tellico zip
// or an OpenNumismat SQLite file, the rest is the file. Whatever it holds,
// the reader ends within its limits, never writes beside the file, and a
// read source keeps to the row and picture limits.
#include <QCoreApplication>
#include <cstdlib>
#include <filesystem>

#include "FuzzApp.h"
#include "exchange/CollectionSource.h"
#include "platform/qt/core/QtContainers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace velmora;
    static int argc = 1;
    static char name[] = "fuzz_containers";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static fuzz::FuzzApp f;
    if (size == 0) return 0;
    static const SourceFormat kFormats[] = {SourceFormat::Tellico, SourceFormat::Tellico, SourceFormat::OpenNumismat};
    const SourceFormat format = kFormats[data[0] % 3];
    const std::string path = f.Write(data + 1, size - 1);
    QtContainerReader containers;
    CollectionSource out;
    XmlElement root;
    if (data[0] % 3 == 0) (void)containers.ParseXml(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1), root);
    ErrorInfo e = ReadCollectionSource(path, format, containers, {}, out);
    if (!e && out.rows.size() > kMaxSourceRows) std::abort();
    std::uintmax_t pictures = 0;
    for (const SourceRow& r : out.rows) pictures += r.obverse.bytes.size() + r.reverse.bytes.size();
    if (pictures > kMaxSourcePictureBytes) std::abort();
    for (const auto& entry : std::filesystem::directory_iterator(f.dir))
        if (entry.path().filename() != "input") std::abort();  // written beside the source
    return 0;
}
