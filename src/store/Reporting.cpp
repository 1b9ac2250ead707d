/*
 * Turns program messages and errors into critical message boxes with fixed titles. Paths are shown
 * as Windows-1252 text through PathText.
 */
#include "store/Reporting.h"

#include <string>

#include "platform/Cp1252.h"
#include "store/App.h"
#include "store/Numbers.h"

namespace velmora {

std::string PathText(const std::string& path) { return Utf8ToCp1252(path); }

void ShowStatus(Ui& ui, std::string_view text) { ui.SetStatus(text); }

void ShowFatal(Ui& ui, std::string_view text) {
    ui.Message("Fatal Error:\r\n" + std::string(text), "Fatal Error", Icon::Critical, Buttons::Ok);
}

void ShowCorrupt(Ui& ui, std::string_view text) {
    ui.Message("Database Error:  Corrupt Record - \r\n" + std::string(text), "Corrupt Database", Icon::Critical,
               Buttons::Ok);
}

void ShowDatabaseError(Ui& ui, int16_t number, std::string_view text) {
    // A number of zero or below is left out: 0 gives "Database Error:", 5 gives "Database Error
    // 5:".
    std::string head = number <= 0 ? "Database Error:" : "Database Error " + IntText(number) + ":";
    ui.Message(head + "\r\n" + std::string(text), "Database Error", Icon::Critical, Buttons::Ok);
}

void ShowFileError(Ui& ui, int16_t number, std::string_view text) {
    ui.Message("File Error " + IntText(number) + ":\r\n" + std::string(text), "File I/O Error", Icon::Critical,
               Buttons::Ok);
}

std::string ErrorText(const ErrorInfo& e) {
    // With no path the description stands alone; otherwise the path follows on its own line.
    return e.path.empty() ? e.description : e.description + "\r\n" + PathText(e.path);
}

void ShowDatabaseError(Ui& ui, const ErrorInfo& e) { ShowDatabaseError(ui, e.number, ErrorText(e)); }

void ShowFileError(Ui& ui, const ErrorInfo& e) { ShowFileError(ui, e.number, ErrorText(e)); }

std::string MsgUserMissing(std::string_view path) {
    return "Velmora was unable to locate the user database file " + std::string(path) +
           ".  Please make sure that everything is installed properly.";
}

// Unlike ShowFatal, the text gets no "Fatal Error:" line in front of it.
void ShowFixedFatal(Ui& ui, std::string_view text) {
    ui.Message(text, "Fatal Error", Icon::Critical, Buttons::Ok);
}

}  // namespace velmora
