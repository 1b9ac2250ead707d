/*
 * Shows four option check boxes and a backup folder field. onLoad fills them from app().config and
 * BackupFolder(app()), and edits change nothing until the window closes. onClose then copies the
 * boxes into the config, saves it, stores the trimmed folder text, and always lets the close go
 * ahead.
 */
#include "shell/frmOptions.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "store/Backup.h"
#include "store/Settings.h"
#include "widgets/WindowManager.h"

namespace velmora {

frmOptions::frmOptions(App& app, WindowManager& wm) : ChildWindow(app, wm) {
    setObjectName("frmOptions");
    setWindowTitle("Velmora Configuration");
    setHelpContext(502);
    setFixedBorder();

    chkRound_ = new QCheckBox("Round values when updating from inventory detail window", this);
    chkRound_->setObjectName("chkRound");
    chkInterpolate_ = new QCheckBox("Interpolate values for non-standard grades", this);
    chkInterpolate_->setObjectName("chkInterpolate");
    chkPromptBackup_ = new QCheckBox("Prompt for backup when exiting Velmora", this);
    chkPromptBackup_->setObjectName("chkPromptBackup");
    chkMeltFloor_ = new QCheckBox("Value coins at no less than their melt value", this);
    chkMeltFloor_->setObjectName("chkMeltFloor");

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->setSpacing(10);
    layout->addWidget(chkRound_);
    layout->addWidget(chkInterpolate_);
    layout->addWidget(chkPromptBackup_);
    layout->addWidget(chkMeltFloor_);

    // Where backups go.
    auto* folderLabel = new QLabel("Backup folder:", this);
    txtBackupFolder_ = new QLineEdit(this);
    txtBackupFolder_->setObjectName("txtBackupFolder");
    txtBackupFolder_->setMinimumWidth(280);
    folderLabel->setBuddy(txtBackupFolder_);
    auto* browse = new QPushButton("Browse...", this);
    browse->setObjectName("btnBrowse");
    connect(browse, &QPushButton::clicked, this, [this] { browseBackupFolder(); });
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(txtBackupFolder_, 1);
    folderRow->addWidget(browse);
    layout->addSpacing(6);
    layout->addWidget(folderLabel);
    layout->addLayout(folderRow);

    // The window's own File menu holds a single item, which closes the window through
    // closeWindow().
    QMenu* file = addMenu("&File");
    QAction* close = file->addAction("&Close Options", this, [this] { closeWindow(); });
    close->setObjectName("mnuClose");
}

// Everything is reloaded on each load, so a reopened window shows the stored settings rather than
// whatever was last typed.
void frmOptions::onLoad() {
    CenterOnScreen();
    chkRound_->setChecked(app().config.bRoundValues);
    chkInterpolate_->setChecked(app().config.bInterpolate);
    chkPromptBackup_->setChecked(app().config.bPromptBackup);
    chkMeltFloor_->setChecked(app().config.bMeltFloor);
    txtBackupFolder_->setText(QString::fromStdString(BackupFolder(app())));
}

void frmOptions::browseBackupFolder() {
    FileRequest r;
    r.folderOnly = true;
    r.title = "Backup Folder";
    r.folder = txtBackupFolder_->text();
    // The chooser starts at the folder currently typed. A cancelled choice returns nothing and
    // leaves the field as it was.
    if (auto chosen = wm().files().choose(r)) txtBackupFolder_->setText(*chosen);
}

// The config is saved before the backup folder is set. Returning true lets the close proceed in
// every case.
bool frmOptions::onClose() {
    app().config.bRoundValues = chkRound_->isChecked();
    app().config.bInterpolate = chkInterpolate_->isChecked();
    app().config.bPromptBackup = chkPromptBackup_->isChecked();
    app().config.bMeltFloor = chkMeltFloor_->isChecked();
    SaveConfig(app());
    // Surrounding spaces are removed, so "  backups " is stored as "backups", and a blank field is
    // passed on as an empty string.
    SetBackupFolder(app(), txtBackupFolder_->text().trimmed().toStdString());
    return true;
}

}  // namespace velmora
