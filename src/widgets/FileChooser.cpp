/*
 * Answers a file request either through a chooser set on the service or through a modal
 * QFileDialog over the frame's window, giving the chosen path or nothing.
 */
#include "widgets/FileChooser.h"

#include <QFileDialog>

namespace velmora {

std::optional<QString> ShowFileDialog(QWidget* parent, const FileRequest& r) {
    QFileDialog dlg(parent, r.title, r.folder, r.filter);
    dlg.setAcceptMode(r.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    if (r.folderOnly) {
        dlg.setFileMode(QFileDialog::Directory);
        dlg.setOption(QFileDialog::ShowDirsOnly);
    } else {
        dlg.setFileMode(r.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    }
    // New Database must see an existing name to leave it alone, so the
    // dialog asks nothing itself.
    dlg.setOption(QFileDialog::DontConfirmOverwrite);
    if (!r.defaultSuffix.isEmpty()) dlg.setDefaultSuffix(r.defaultSuffix);
    // A name holding "*" is a pattern, not a file, so nothing is preselected.
    if (!r.fileName.isEmpty() && !r.fileName.contains('*')) dlg.selectFile(r.fileName);
    // Cancelling, or accepting with no selection, gives nothing; otherwise the first selected
    // path.
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return std::nullopt;
    return dlg.selectedFiles().front();
}

std::optional<QString> FileService::choose(const FileRequest& request) {
    // A set chooser replaces the dialog entirely.
    if (chooser) return chooser(request);
    return ShowFileDialog(frame_.window(), request);
}

}  // namespace velmora
