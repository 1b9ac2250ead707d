#pragma once
// The inventory search: finds inventory records by type, year, mint mark and
// variety over the whole inventory, and opens a found record in the detail
// window (double-click).
//
// Opening it (the inventory list's search button and menu):
//   wm.open<frmSearch>();
// It takes no request; asking for it while it is open brings it to the front
// with its criteria and results kept.

#include <QWidget>
#include <string>

#include "inventory/HeldRecords.h"
#include "inventory/Search.h"
#include "widgets/ChildWindow.h"

class QComboBox;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace velmora {

class SelectAllLineEdit;

class frmSearch : public ChildWindow {
    Q_OBJECT
public:
    frmSearch(App& app, WindowManager& wm);

protected:
    void onLoad() override;
    // Result lines of records removed elsewhere go; the type chooser
    // follows the catalogue, keeping the chosen type by identity.
    void onDataChanged(const Change& c) override;

private:
    void clearFields();
    void search();
    void openResult(QListWidgetItem* item);
    void openDetail(const SearchOpen& o);
    void fillTypes();

    // The records of the result lines, held across changes made elsewhere.
    HeldRecords results_;
    QStringList lines_;  // their texts, when the search found records
    RecordRef typeChosen_;
    // The picture paths handed to the detail window, kept from the last
    // opened record whose coin is not in the catalogue.
    std::string obverse_, reverse_;

    QComboBox* cmbType_;
    SelectAllLineEdit* txtDate_;
    SelectAllLineEdit* txtMint_;
    SelectAllLineEdit* txtVariety_;
    QPushButton* cmdOK_;
    QPushButton* cmdClear_;
    QListWidget* lstResults_;
};

}  // namespace velmora
