#pragma once
// The first run's question: which coins of the starter catalogue the user
// collects, and so which regions are installed.

#include <QDialog>
#include <array>

#include "exchange/Starter.h"

class QCheckBox;
class QPushButton;

namespace velmora {

class frmStarterRegions : public QDialog {
    Q_OBJECT
public:
    explicit frmStarterRegions(QWidget* parent = nullptr);
    // The regions ticked (every one until the user clears some).
    StarterRegions regions() const;

private:
    std::array<QCheckBox*, kStarterRegionCount> chkRegion_{};
    QPushButton* btnOK_ = nullptr;
};

// Asks the question and returns the regions chosen; every region when the
// question is closed without an answer.
StarterRegions AskStarterRegions(QWidget* parent);

}  // namespace velmora
