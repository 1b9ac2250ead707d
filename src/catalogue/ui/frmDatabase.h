#pragma once
// The database maintenance window: browses the seven catalogue tables, opens
// the editor of a record, deletes records with their dependants and starts
// an empty catalogue.

#include <QList>
#include <cstdint>

#include "widgets/ChildWindow.h"

class QAction;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QToolButton;

namespace velmora {

class RecordEditor;

class frmDatabase : public ChildWindow {
    Q_OBJECT
public:
    frmDatabase(App& app, WindowManager& wm);

    // Refills the record list of the table on display.
    void FillChoices();
    // Refills the type chooser; the chosen type stays chosen while it
    // exists, else the first entry's type is chosen.
    void FillTypeChooser();
    // Scrolls the list so that the entry of record index of table stands at
    // the top (when that table is on display and the record has an entry).
    void scrollTo(TableId table, int32_t index);

    // The table on display and the coin table's type.
    TableId table() const { return table_; }
    int16_t chosenType() const;
    void showTable(TableId table);
    void chooseType(int entry);

    void newRecord();
    void editRecord();
    void deleteRecord();
    void newMasterFile();
    void importExport();

protected:
    void onLoad() override;
    bool onClose() override;
    void onDataChanged(const Change& c) override;

private:
    void buildControls();
    void buildMenus();
    void setRecordActions(bool on);
    // Opens the editor of the table on display for record (-1 new).
    void openEditor(int32_t record);
    template <class W>
    void openEditorOf(int32_t record);
    // Closes every open record editor, each saving what it changed; false
    // when one stayed open.
    bool closeEditors();
    // Closes a window and deletes it at once; false when it stayed open.
    bool closeNow(ChildWindow* w);
    // The entry selected in the list: its record index, or -1.
    int32_t selectedRecord() const;
    // Makes type the chosen type: the coin heading and years follow it.
    void setChosenType(int16_t type);

    QToolButton* btnTable_[7] = {};
    QLabel* lblTable_ = nullptr;
    QLabel* imgIcon_ = nullptr;
    QComboBox* cmbCoinType_ = nullptr;
    QListWidget* lstChoices_ = nullptr;
    QPushButton* btnNew_ = nullptr;
    QPushButton* btnDetail_ = nullptr;
    QPushButton* btnDelete_ = nullptr;
    QPushButton* btnExport_ = nullptr;
    QLabel* lblVersion_ = nullptr;
    QAction* mnuEdit_ = nullptr;
    QAction* mnuDelete_ = nullptr;

    TableId table_ = TableId::Category;
    mutable RecordRef chosenType_;
    QString heading_;
    int16_t startYear_ = 0;
    int16_t endYear_ = 0;
    int32_t coinsListed_ = 0;
};

}  // namespace velmora
