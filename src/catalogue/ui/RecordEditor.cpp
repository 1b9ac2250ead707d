/*
 * Provides the base that the catalogue record editors share, along with helpers for line edits.
 * The constructor builds the "&File" close item and the OK, Cancel and Apply row beneath a body
 * layout that subclasses fill. onLoad captures the shown record's id, runs showRecord and
 * lockKeys, and then clears the changed flag. Edits made through textBox, notesBox and watch raise
 * that flag, which enables Apply. apply, ok, cancel and onClose all funnel into saveRecord, with
 * discard_ deciding whether closing saves. onDataChanged finds the record again by id after its
 * table changes.
 */
#include "catalogue/ui/RecordEditor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include "catalogue/Maintenance.h"
#include "catalogue/ui/frmDatabase.h"
#include "platform/qt/QtUi.h"
#include "store/App.h"
#include "store/Database.h"
#include "store/Reporting.h"
#include "store/Session.h"
#include "widgets/WindowManager.h"

namespace velmora {

namespace {
// Selects all of a line edit's text when it gains the focus.
class SelectAllFilter : public QObject {
public:
    using QObject::QObject;
    // The selection is queued on a zero-delay timer, so it runs after the focus event has been
    // handled instead of during it.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::FocusIn)
            if (auto* edit = qobject_cast<QLineEdit*>(o)) QTimer::singleShot(0, edit, &QLineEdit::selectAll);
        // Returning false lets every event through, so the filter only watches.
        return false;
    }
};

// Runs its rule when the box loses the focus to another control, edited or
// not (editingFinished comes on focus loss only after an edit). Switching to
// another application or opening a popup is not leaving the field.
class LeaveFilter : public QObject {
public:
    // The filter is a child of the box, so it lives and dies with it.
    LeaveFilter(QObject* parent, std::function<void()> rule) : QObject(parent), rule_(std::move(rule)) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::FocusOut) {
            auto reason = static_cast<QFocusEvent*>(e)->reason();
            // These two reasons come from switching application windows and from opening a popup,
            // so neither runs the rule.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) rule_();
        }
        return false;
    }

private:
    std::function<void()> rule_;
};
}  // namespace

void OnLeave(QLineEdit* e, std::function<void()> rule) {
    // Return, and an edited box losing the focus; the filter adds the
    // untouched ones (the rules give the same text when run twice).
    QObject::connect(e, &QLineEdit::editingFinished, e, rule);
    // Return and an edited box leaving both emit editingFinished and also reach the filter, so one
    // leave can run the rule twice.
    e->installEventFilter(new LeaveFilter(e, std::move(rule)));
}

void SelectAllOnFocus(QLineEdit* e) { e->installEventFilter(new SelectAllFilter(e)); }
// Converts through UiBytes and UiText, so stored records keep their byte form.
std::string Bytes(const QLineEdit* e) { return UiBytes(e->text()); }
void SetBytes(QLineEdit* e, const std::string& text) { e->setText(UiText(text)); }

RecordEditor::RecordEditor(App& app, WindowManager& wm, const QString& caption, const QString& closeItem, TableId table,
                           int helpContext)
    : ChildWindow(app, wm), caption_(caption), table_(table) {
    setHelpContext(helpContext);
    setFixedBorder();
    QMenu* file = addMenu("&File");
    QAction* close = file->addAction(closeItem);
    close->setObjectName("mnuClose");
    // The menu's close item goes through cancel, so closing from the menu drops unsaved edits.
    connect(close, &QAction::triggered, this, &RecordEditor::cancel);

    auto* outer = new QVBoxLayout(this);
    body_ = new QVBoxLayout;
    outer->addLayout(body_);
    outer->addSpacing(8);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton("&OK", this);
    ok->setObjectName("btnOK");
    ok->setDefault(true);
    ok->setAutoDefault(true);
    auto* cancel = new QPushButton("&Cancel", this);
    cancel->setObjectName("btnCancel");
    cancel->setShortcut(Qt::Key_Escape);
    btnApply_ = new QPushButton("&Apply", this);
    btnApply_->setObjectName("btnApply");
    // Apply stays disabled until setChanged(true) enables it.
    btnApply_->setEnabled(false);
    for (auto* b : {ok, cancel, btnApply_}) buttons->addWidget(b);
    outer->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &RecordEditor::ok);
    connect(cancel, &QPushButton::clicked, this, &RecordEditor::cancel);
    connect(btnApply_, &QPushButton::clicked, this, &RecordEditor::apply);
}

QHBoxLayout* RecordEditor::denominationRow(QLineEdit*& box, QLabel*& unit) {
    box = textBox("txtDenomination", 0);
    box->setMaximumWidth(100);
    // Rewrites the box through ReformatNumber with the pattern "#0.000" and the app's locale.
    // Because of the Return-then-leave double run, the result must survive a second pass
    // unchanged.
    OnLeave(box, [this, box] { box->setText(UiText(ReformatNumber(Bytes(box), "#0.000", app().locale))); });
    unit = new QLabel(this);
    unit->setObjectName("lblCurrencyUnit");
    auto* row = new QHBoxLayout;
    row->addWidget(box);
    row->addWidget(unit, 1);
    return row;
}

QLineEdit* RecordEditor::textBox(const char* name, int maxLength) {
    auto* e = new QLineEdit(this);
    e->setObjectName(name);
    // A length of zero or less leaves QLineEdit's default limit in place.
    if (maxLength > 0) e->setMaxLength(maxLength);
    SelectAllOnFocus(e);
    // textEdited comes only from the user, not from setText, so showRecord and the OnLeave
    // rewrites never set the flag.
    connect(e, &QLineEdit::textEdited, this, [this] { setChanged(true); });
    return e;
}

QTextEdit* RecordEditor::notesBox(const char* name) {
    auto* e = new QTextEdit(this);
    e->setObjectName(name);
    e->setAcceptRichText(false);
    e->setTabChangesFocus(true);
    // textChanged also fires when text is set in code. onLoad clears the flag after showRecord for
    // this reason.
    connect(e, &QTextEdit::textChanged, this, [this] { setChanged(true); });
    return e;
}

void RecordEditor::watch(QComboBox* c) {
    // activated fires only on a user's choice, so setCurrentIndex in code leaves the flag alone.
    connect(c, qOverload<int>(&QComboBox::activated), this, [this] { setChanged(true); });
}

void RecordEditor::watch(QCheckBox* c) {
    // clicked fires only on user action, never on setChecked.
    connect(c, &QCheckBox::clicked, this, [this] { setChanged(true); });
}

void RecordEditor::setChanged(bool on) {
    changed_ = on;
    btnApply_->setEnabled(on);
}

void RecordEditor::updateCaption() {
    // For example, caption "Coin" gives "New Coin" for index -1 and "Coin Detail" otherwise.
    setWindowTitle(isNew() ? "New " + caption_ : caption_ + " Detail");
}

void RecordEditor::onLoad() {
    CenterOnScreen();
    BusyCursor busy(app().ui);
    updateCaption();
    if (!isNew()) {
        // The id is taken before showing the record, so onDataChanged can follow this record if
        // its index moves.
        id_ = CatalogueRecordId(app().master, table_, index_);
        showRecord();
        lockKeys();
    }
    // Last, so that flags raised while the controls were being filled are undone.
    setChanged(false);
}

void RecordEditor::onDataChanged(const Change& c) {
    // A new record that has not been filed has no id to follow, and changes to other tables are
    // ignored.
    if (id_ == kNoRecord || c.table != table_) return;
    // The old index serves as a hint; a negative result means the record is gone.
    index_ = FindCatalogueRecord(app().master, table_, id_, index_);
    if (index_ < 0) closeGone("The record shown in this window is no longer in the master database.");
}

void RecordEditor::closeGone(const std::string& why) {
    app().ui.Message(why, UiBytes(windowTitle()), Icon::Exclamation, Buttons::Ok);
    // Setting discard_ and clearing the id and index makes onClose skip saving, and makes the
    // database window skip scrolling.
    discard_ = true;
    id_ = kNoRecord;
    index_ = -1;
    closeWindow();
}

bool RecordEditor::apply() {
    SaveResult r = saveRecord();
    // On a failed save the flag and Apply stay as they were, so the user can correct and try
    // again.
    if (r != SaveResult::Saved) return false;
    // The id is read after saveRecord, because saveRecord may set index_ to the new record's
    // position.
    id_ = CatalogueRecordId(app().master, table_, index_);
    setChanged(false);
    // A new record, once filed, is the record this editor shows and saves.
    lockKeys();
    updateCaption();
    return true;
}

void RecordEditor::ok() {
    // Saves only when something changed. The window then closes either way.
    if (changed_) apply();
    discard_ = true;
    closeWindow();
}

void RecordEditor::cancel() {
    discard_ = true;
    closeWindow();
}

bool RecordEditor::onClose() {
    // Closed by the frame, the database window or the exit: keep the user's
    // changes as "&OK" would.
    if (changed_ && !discard_) apply();
    // Points the database window's list at this record. An index of -1 is ignored there.
    if (frmDatabase* db = wm().find<frmDatabase>()) db->scrollTo(table_, index_);
    // Runs on every close, whether or not anything was saved.
    SaveCatalogueOnClose(app());
    return true;
}

}  // namespace velmora
