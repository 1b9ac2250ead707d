// The command that brings another program's collection into the user
// database: import-collection.

#include <filesystem>
#include <iostream>

#include "exchange/CollectionImport.h"
#include "platform/Cp1252.h"
#include "platform/qt/core/QtContainers.h"
#include "store/BinaryIO.h"
#include "store/Outputs.h"
#include "store/Reporting.h"
#include "tool/Tool.h"

namespace velmora::tool {
namespace {

// Used both in the usage failure and in the command's registration, so the two cannot differ.
constexpr const char* kUsage =
    "import-collection SOURCE [--format auto|opennumismat|numista|tellico|csv] [--map MAPFILE] [--missing add|skip] "
    "[--pick first|skip] [--collection NAME] [--country NAME] [--again] [--dry-run] [--report FILE]";

int ImportCollection(Context& ctx) {
    std::string source, mapFile, reportFile;
    SourceFormat format = SourceFormat::Auto;
    CollectionImportOptions options;
    bool dryRun = false;
    auto& a = ctx.args;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Copies the argument after the option into out and advances i past it; false when the
        // option is the last argument, so the option's own message is given.
        auto value = [&](std::string& out) {
            if (i + 1 >= a.size()) return false;
            out = a[++i];
            return true;
        };
        std::string v;
        if (a[i] == "--format") {
            if (!value(v) || !SourceFormatOf(v, format)) return Fail("--format wants auto, opennumismat, numista, tellico or csv");
        } else if (a[i] == "--map") {
            if (!value(mapFile)) return Fail("--map wants a mapping file");
        } else if (a[i] == "--missing") {
            if (!value(v) || (v != "add" && v != "skip")) return Fail("--missing wants add or skip");
            // Only "add" sets addMissing; without --missing the field keeps its
            // CollectionImportOptions default.
            options.addMissing = v == "add";
        } else if (a[i] == "--pick") {
            if (!value(v) || (v != "first" && v != "skip")) return Fail("--pick wants first or skip");
            options.pickFirst = v == "first";
        } else if (a[i] == "--collection") {
            if (!value(v)) return Fail("--collection wants a name");
            // The collection name is stored in Cp1252; the country goes through
            // Utf8ToCp1252Nearest instead.
            options.collection = Utf8ToCp1252(v);
        } else if (a[i] == "--country") {
            if (!value(v) || v.empty()) return Fail("--country wants a country name");
            options.country = Utf8ToCp1252Nearest(v);
        } else if (a[i] == "--again") {
            options.again = true;
        } else if (a[i] == "--dry-run") {
            dryRun = true;
        } else if (a[i] == "--report") {
            if (!value(reportFile)) return Fail("--report wants a file");
        } else if (source.empty() && a[i].substr(0, 2) != "--") {
            source = std::filesystem::absolute(a[i]).string();
        } else {
            return Fail(std::string("usage: ") + kUsage);
        }
    }
    // With no source word at all, the usage is printed.
    if (source.empty()) return Fail(std::string("usage: ") + kUsage);
    ColumnMapping mapping;
    // The mapping file is read before any database is loaded, so a bad mapping fails without
    // opening them.
    if (!mapFile.empty())
        if (ErrorInfo e = ReadMapping(std::filesystem::absolute(mapFile).string(), mapping))
            return Fail("cannot use " + mapFile + ": " + ErrorText(e));
    // Exit status 2 when the catalogue or the user database cannot be opened.
    if (!LoadCatalogue(ctx) || !OpenDatabase(ctx)) return 2;
    // A report that cannot be written is told before anything is imported.
    const std::string report = reportFile.empty() ? std::string() : std::filesystem::absolute(reportFile).string();
    // The check is given the source and the absolute mapping path, an empty string when there is
    // no mapping.
    if (!report.empty())
        if (ErrorInfo e = CheckOutputPath(ctx.app, report, {source, mapFile.empty() ? std::string() : std::filesystem::absolute(mapFile).string()}))
            return Fail("cannot write " + reportFile + ": " + e.description + "; nothing imported");

    App& app = ctx.app;
    QtContainerReader containers;
    CollectionImport import(containers, format, mapping, options);
    // The skeleton's two halves, so that a source that cannot be read is
    // told with its problem, and a dry run stops after the reading.
    Progress progress(app.ui, nullptr, caller::kQuiet);
    if (ErrorInfo e = import.Read(app, source, progress)) {
        // The import's own description is in Cp1252 and is converted for output; when it has none,
        // the description of the error number is used.
        std::string problem = e.description.empty() ? ErrorDescription(e.number) : Cp1252ToUtf8(e.description);
        return Fail("cannot import " + source + ": " + problem);
    }
    int status = 0;
    // A dry run skips ApplyImport, so status stays 0 and the counts and report come from the
    // reading alone; an apply that is not done gives 2 and prints nothing.
    if (!dryRun && !ApplyImport(app, progress, caller::kQuiet, nullptr, import).done) status = 2;
    if (status == 0) {
        for (const std::string& line : SummaryLines(import.counts())) std::cout << line << "\n";
        // The import is done: a report that fails now is a warning.
        if (!report.empty())
            if (ErrorInfo e = WriteOutputFile(app, report, ReportCsv(import.plan()), {source}))
                std::cerr << "velmora-tool: warning: the import is done, but its report could not be written to "
                          << reportFile << ": " << e.description << "\n";
    }
    return status;
}

VELMORA_TOOL_COMMAND("import-collection", kUsage,
                     "bring a collection of OpenNumismat, Numista, Tellico or a spreadsheet into the user database "
                     "(--db or CurrentDB): all rows or none, one line per outcome; rows without a country take "
                     "--country; rows imported before are skipped unless --again; --dry-run writes nothing",
                     ImportCollection);

}  // namespace
}  // namespace velmora::tool
