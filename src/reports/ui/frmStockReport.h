#pragma once
// The report manager: the user picks a report (inventory report, list
// report, type analysis), the status of a list, a coin type, the collection
// and the destination (printer, text file, clipboard), then prints. Beyond
// the printer, a report can be previewed before printing and saved as PDF.
//
// Opening it, as every opener does:
//   wm.open<frmStockReport>([&](frmStockReport& w) {
//       w.request({kListReport, kSold, -1});  // report, status, collection
//   });
// The presets take effect when the window loads: -1 leaves the inventory
// report, owned coins, all collections. An opener that presets nothing
// (wm.open<frmStockReport>() alone) gets the presets of the previous
// opener. The inventory list's report button passes
// InventoryListPresets(viewStatus, collection) (reports/ReportManager.h).
// When the window is already open it is brought to the front as it is.

#include <QString>
#include <vector>

#include "reports/ReportManager.h"
#include "widgets/ChildWindow.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QPrinter;
class QPushButton;
class QVBoxLayout;

namespace velmora {

class frmStockReport : public ChildWindow {
    Q_OBJECT
public:
    frmStockReport(App& app, WindowManager& wm);

    // The presets for the window's load.
    void request(const ReportPresets& presets);
    // What the window shows now.
    const ReportChoices& choices() const { return choices_; }

protected:
    void onLoad() override;
    void onDataChanged(const Change& c) override;

private:
    void buildMenus();
    // The report, the statuses and the coin type.
    void buildChoosers(QGridLayout* top);
    void buildSource(QGridLayout* top);
    void buildDestination(QGridLayout* top);
    void buildButtons(QVBoxLayout* layout);
    // The choices; the buttons are connected where they are built.
    void connectControls();

    void fillCollections();
    void fillTypes();
    void showChoices();
    void print();
    void preview();
    void savePdf();
    // The report parameters of the choices into CurrentSel.
    void takeParameters(const std::string& file);
    // Runs the chosen report on a printer (a real one, a PDF or a preview).
    ReportOutcome printOn(QPrinter& printer, bool available);
    // Tells the user what went wrong; true when the report was made.
    bool finished(const ReportOutcome& outcome);

    ReportChoices choices_;
    std::vector<int16_t> typePositions_;
    std::vector<int16_t> collectionPositions_;
    bool filling_ = false;

    QComboBox* cmbReport_ = nullptr;
    QButtonGroup* optStatus_ = nullptr;
    QComboBox* cmbType_ = nullptr;
    QComboBox* cmbColls_ = nullptr;
    QCheckBox* chkColl_ = nullptr;
    QButtonGroup* optDest_ = nullptr;
    QPushButton* btnOK_ = nullptr;
};

}  // namespace velmora
