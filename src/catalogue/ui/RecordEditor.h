#pragma once
// What the catalogue's record editors share: "&OK", "&Cancel" and "&Apply"
// with a changed flag, the "&File" menu with the editor's close item, the
// caption of a new or an existing record, and what closing does (save what
// the user left unsaved, point the database window at the record, write the
// catalogue files).

#include <QString>
#include <cstdint>
#include <functional>

#include "catalogue/Editing.h"
#include "widgets/ChildWindow.h"

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;

namespace velmora {

class frmDatabase;

class RecordEditor : public ChildWindow {
    Q_OBJECT
public:
    RecordEditor(App& app, WindowManager& wm, const QString& caption, const QString& closeItem, TableId table,
                 int helpContext);

    // The record to show: -1 for a new one, else its index in its table.
    void request(int32_t index) { index_ = index; }
    int32_t index() const { return index_; }
    bool changed() const { return changed_; }
    bool hasUnsavedEntries() const override { return changed_; }
    bool isNew() const { return index_ < 0; }

    // "&Apply": saves the record; true when it was saved.
    bool apply();

protected:
    // Fills the controls from the record at index() and locks what an
    // existing record may not change.
    virtual void showRecord() = 0;
    // Disables the key fields of an existing record.
    virtual void lockKeys() {}
    // Builds the record from the controls and saves it (index() may become
    // the new record's position).
    virtual SaveResult saveRecord() = 0;

    // The body of the window, above the buttons.
    QBoxLayout* body() const { return body_; }
    int32_t& indexRef() { return index_; }

    // Every edit of these sets the changed flag.
    QLineEdit* textBox(const char* name, int maxLength);
    QTextEdit* notesBox(const char* name);
    void watch(QComboBox* c);
    void watch(QCheckBox* c);
    // The denomination box (written "#0.000" once left) with the currency
    // unit of the country beside it, in one row.
    QHBoxLayout* denominationRow(QLineEdit*& box, QLabel*& unit);
    void setChanged(bool on);

    void onLoad() override;
    bool onClose() override;
    // The record shown follows its table; when it is gone the editor says
    // so and closes without saving.
    void onDataChanged(const Change& c) override;
    // Closes without saving, after telling the user why.
    void closeGone(const std::string& why);

private:
    void ok();
    void cancel();
    void updateCaption();

    QString caption_;
    TableId table_;
    int32_t index_ = -1;
    RecordId id_ = kNoRecord;  // the record shown, once it is filed
    bool changed_ = false;
    bool discard_ = false;  // closing through "&Cancel", or after "&OK"
    QBoxLayout* body_ = nullptr;
    QPushButton* btnApply_ = nullptr;
};

// Sets a line edit up to select its whole text when it gets the focus.
void SelectAllOnFocus(QLineEdit* e);
// Runs rule whenever the user leaves the box: on every move of the focus to
// another control, whether the text was edited or not, and on Return.
void OnLeave(QLineEdit* e, std::function<void()> rule);
// A text box's text as Windows-1252 bytes, and back.
std::string Bytes(const QLineEdit* e);
void SetBytes(QLineEdit* e, const std::string& text);

}  // namespace velmora
