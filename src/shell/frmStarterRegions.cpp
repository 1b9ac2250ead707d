/*
 * A modal dialog with one check box per entry of kStarterRegionInfo, all ticked at first, and a
 * single OK button. AskStarterRegions runs the dialog and turns the boxes still ticked into a
 * StarterRegions set. When the dialog is closed without OK, every region is returned.
 */
#include "shell/frmStarterRegions.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

frmStarterRegions::frmStarterRegions(QWidget* parent) : QDialog(parent) {
    setObjectName("frmStarterRegions");
    setWindowTitle("Starter Catalogue");
    auto* layout = new QVBoxLayout(this);
    auto* lblPrompt = new QLabel("Velmora comes with a catalogue of coins. Which coins do you collect?", this);
    lblPrompt->setObjectName("lblPrompt");
    lblPrompt->setWordWrap(true);
    layout->addWidget(lblPrompt);
    // Box i stands for kStarterRegionInfo[i] and is named chkRegion followed by i. regions()
    // relies on this same index to map ticks back to regions.
    for (std::size_t i = 0; i < kStarterRegionInfo.size(); ++i) {
        const std::string_view caption = kStarterRegionInfo[i].caption;
        auto* chk = new QCheckBox(QString::fromUtf8(caption.data(), static_cast<int>(caption.size())), this);
        chk->setObjectName(QString("chkRegion%1").arg(i));
        chk->setChecked(true);
        layout->addWidget(chk);
        chkRegion_[i] = chk;
    }
    auto* lblLater = new QLabel("The others can be added later: velmora-tool install-starter --regions LIST --add.",
                                this);
    lblLater->setObjectName("lblLater");
    lblLater->setWordWrap(true);
    layout->addWidget(lblLater);
    auto* buttons = new QDialogButtonBox(this);
    btnOK_ = buttons->addButton("&OK", QDialogButtonBox::AcceptRole);
    btnOK_->setObjectName("btnOK");
    btnOK_->setDefault(true);
    layout->addWidget(buttons);
    // Only acceptance is connected, so closing by Escape or by the title bar rejects the dialog
    // and AskStarterRegions returns every region.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
}

StarterRegions frmStarterRegions::regions() const {
    StarterRegions out;
    // If every box is cleared, Add is never called and the returned set stays as
    // default-constructed.
    for (std::size_t i = 0; i < chkRegion_.size(); ++i)
        if (chkRegion_[i]->isChecked()) Add(out, kStarterRegionInfo[i].region);
    return out;
}

StarterRegions AskStarterRegions(QWidget* parent) {
    frmStarterRegions dialog(parent);
    if (dialog.exec() != QDialog::Accepted) return AllStarterRegions();
    return dialog.regions();
}

}  // namespace velmora
