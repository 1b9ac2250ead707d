#pragma once
// The shared file dialog of the main window, as a request and an answer so
// that tests can script it (WindowManager::files()).

#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace velmora {

struct FileRequest {
    bool save = false;        // a save dialog, else an open dialog
    QString title;
    QString folder;           // initial folder
    QString filter;           // Qt form: "Coin Inventory Files (*.inv)"
    QString defaultSuffix;    // without the dot: "inv"
    QString fileName;         // initial file name, may be empty
    bool folderOnly = false;  // an existing folder, not a file
};

// The chosen path, or nothing when the user cancelled.
using FileChooser = std::function<std::optional<QString>(const FileRequest&)>;

// The platform's file dialog.
std::optional<QString> ShowFileDialog(QWidget* parent, const FileRequest& request);

// The file choosing of the windows: the platform's dialog over the main
// frame, or the chooser set in its place (tests set a scripted one).
class FileService {
public:
    // The dialog opens over the window of frame (asked each time).
    explicit FileService(QWidget& frame) : frame_(frame) {}

    FileChooser chooser;
    std::optional<QString> choose(const FileRequest& request);

private:
    QWidget& frame_;
};

}  // namespace velmora
