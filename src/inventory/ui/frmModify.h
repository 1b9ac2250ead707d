#pragma once
// Group modify: gives the records picked in the collection manager a new
// status and/or collection, deletes them, or updates their values from the
// market values.
//
// Opening it (the collection manager's "&Modify" button), with the selected
// lines of its record list, each with its record's iInventory position:
//   wm.open<frmModify>([&](frmModify& w) { w.request(lines); });
// A request made while the window is open replaces the records.
//
// The window holds the records themselves, so the list keeps meaning the same
// records while the inventory changes elsewhere; a record removed meanwhile is
// left out of every command.

#include <QWidget>
#include <string>
#include <utility>
#include <vector>

#include "inventory/GroupModify.h"
#include "store/Table.h"
#include "widgets/ChildWindow.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QListWidget;
class QPushButton;

namespace velmora {

class frmModify : public ChildWindow {
    Q_OBJECT
public:
    frmModify(App& app, WindowManager& wm);

    void request(std::vector<std::pair<std::string, int32_t>> lines);

protected:
    void onLoad() override;
    // The list drops the records removed elsewhere; the collection chooser
    // is refilled and keeps the collection chosen by identity (nothing when
    // it was removed).
    void onDataChanged(const Change& c) override;

private:
    void fill();
    void fillCollections(int32_t chosen);
    void fillLines();
    int32_t ChosenCollection() const;  // -2 when nothing is chosen
    void moveRecords();
    void deleteRecords();
    void updateValue();
    void finish();

    GroupModify group_;
    RecordRef chosenRef_;  // the collection chosen when the chooser was last filled
    bool acting_ = false;

    QListWidget* lstCoins_;
    QButtonGroup* optMode_;
    QComboBox* cmbColls_;
    QCheckBox* chkNoChange_;
    QPushButton* btnMove_;
    QPushButton* btnDelete_;
    QPushButton* btnCancel_;
    QPushButton* btnValue_;
};

}  // namespace velmora
