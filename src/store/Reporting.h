#pragma once
// The shared ways of telling the user something.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/FileErrors.h"
#include "platform/Ui.h"

namespace velmora {

// The status line, repainted at once; an empty text clears it.
void ShowStatus(Ui& ui, std::string_view text);
void ShowFatal(Ui& ui, std::string_view text);
void ShowCorrupt(Ui& ui, std::string_view text);
void ShowDatabaseError(Ui& ui, int16_t number, std::string_view text);
void ShowFileError(Ui& ui, int16_t number, std::string_view text);
// The boxes for a failed file: the description, and on a line of its own
// the file or folder the error is about.
void ShowDatabaseError(Ui& ui, const ErrorInfo& e);
void ShowFileError(Ui& ui, const ErrorInfo& e);
std::string ErrorText(const ErrorInfo& e);

// The fixed messages several operations share (critical icon, "Fatal Error").
inline constexpr std::string_view kMsgMasterMissing =
    "Velmora was unable to locate one or more of the master database files.  Please make sure that "
    "everything is installed properly.";
inline constexpr std::string_view kMsgMasterWrite =
    "Velmora was unable to write to the master coin database.  Please make sure that everything is "
    "installed properly.";
inline constexpr std::string_view kMsgUserWrite =
    "Velmora was unable to write to the database.  Please make sure that everything is installed "
    "properly.";
// Refused commands that need a user database while none is open.
inline constexpr std::string_view kMsgNoDatabase = "Open or create a database first";
// "Velmora was unable to locate the user database file " + path + ".  Please ..."
std::string MsgUserMissing(std::string_view path);
// Shows one of the fixed messages.
void ShowFixedFatal(Ui& ui, std::string_view text);

}  // namespace velmora
