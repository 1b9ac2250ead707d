#pragma once
// The skeleton every import follows, whatever its format:
//
//   read   the whole source; nothing in the databases changes, and a source
//          that is not of the format is an error naming the file;
//   apply  what was read to the databases in memory, once the open windows
//          let them go;
//   save   every database the import changed in one commit (all files or
//          none, see CommitFiles);
//   report the count, or the error, unless the caller is quiet.
//
// A format supplies only its reading and applying (ImportFormat). Questions
// to the user are asked by the window or the tool before the import runs,
// and their answers are handed to the format; the skeleton asks nothing.

#include <cstdint>
#include <string>
#include <string_view>

#include "exchange/Exchange.h"
#include "platform/FileErrors.h"

namespace velmora {

// The databases an import changes, and so saves.
enum class ImportTarget { Catalogue, UserDatabase, Both };

class ImportFormat {
public:
    virtual ~ImportFormat() = default;
    virtual ImportTarget Target() const = 0;
    // Reads the whole source at path. An error (its path and description
    // set) leaves the databases as they were.
    virtual ErrorInfo Read(App& app, const std::string& path, Progress& progress) = 0;
    // Applies what was read to the databases in memory and announces the
    // changes. False when the source proved corrupt part-way (already
    // reported): nothing is saved and no completion message shown.
    virtual bool Apply(App& app, Progress& progress) = 0;
    // The save after Apply failed: a format that can put the databases
    // back as they were does so.
    virtual void SaveFailed(App&) {}
    // The count the completion message gives, and that message.
    virtual int32_t Count() const = 0;
    virtual std::string DoneText(int32_t count) const = 0;
};

// A format read from the file's bytes, which it keeps until it is applied.
class ByteImportFormat : public ImportFormat {
public:
    ErrorInfo Read(App& app, const std::string& path, Progress& progress) override;

protected:
    // Checks (and may parse) the bytes; by default every file is taken.
    virtual ErrorInfo ReadBytes(App&, const std::string&, Progress&) { return {}; }
    std::string bytes_;
};

// The whole import: read, apply, save, report.
ExchangeResult RunImport(App& app, const std::string& path, int16_t iCaller, ExchangeView* view,
                         ImportFormat& format);

// The second half of RunImport, for an import whose rows are looked at
// between reading and applying: the format has read its source.
ExchangeResult ApplyImport(App& app, Progress& progress, int16_t iCaller, ExchangeView* view, ImportFormat& format);

// Saves the databases of a target in one commit: 0 or the error number.
int16_t SaveImportTarget(App& app, ImportTarget target);

}  // namespace velmora
