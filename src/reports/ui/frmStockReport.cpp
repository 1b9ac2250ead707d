/*
 * Builds the report manager window and runs the chosen report on a printer, a preview, a PDF or
 * the clipboard. The widgets mirror choices_: user edits reach it through the signals wired in
 * connectControls, and showChoices writes it back with filling_ set, so those writes are not taken
 * as edits. On load, both lists are filled before the stored presets are applied, because
 * ReportChoices::Load is given their counts. Every output path first copies the choices into
 * app().currentSel through takeParameters, then calls RunReport with a page sink or a clipboard
 * sink.
 */
#include "reports/ui/frmStockReport.h"

#include <algorithm>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/qt/QtUi.h"
#include "reports/ui/QtReportDevices.h"
#include "store/App.h"
#include "store/Reporting.h"
#include "widgets/WindowManager.h"

namespace velmora {

namespace {

// The presets of the last opener; an opener that names none reuses them.
ReportPresets& StoredPresets() {
    // A function-local static, so it outlives each window and carries the presets from one opening
    // to the next.
    static ReportPresets presets{kInventoryReport, kOwned, -1};
    return presets;
}

}  // namespace

frmStockReport::frmStockReport(App& app, WindowManager& wm) : ChildWindow(app, wm) {
    setObjectName("frmStockReport");
    setWindowTitle("Report Manager");
    setHelpContext(108);
    setFixedBorder();

    buildMenus();

    auto* layout = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    layout->addLayout(top);
    buildChoosers(top);
    buildSource(top);
    buildDestination(top);
    buildButtons(layout);
    // Comes last because it uses every control pointer set by the builders above.
    connectControls();
}

void frmStockReport::buildMenus() {
    QMenu* file = addMenu("&File");
    QAction* close = file->addAction("&Close Reports");
    close->setObjectName("mnuCloseReports");
    connect(close, &QAction::triggered, this, [this] { closeWindow(); });
}

void frmStockReport::buildChoosers(QGridLayout* top) {
    cmbReport_ = new QComboBox(this);
    cmbReport_->setObjectName("cmbReport");
    cmbReport_->addItems({"Inventory Report", "List Report", "Type Analysis Report", "Metal Holdings"});
    auto* lblReport = new QLabel("Report", this);
    lblReport->setBuddy(cmbReport_);
    top->addWidget(lblReport, 0, 0);
    top->addWidget(cmbReport_, 0, 1);

    auto* statusBox = new QGroupBox(this);
    auto* statusRow = new QHBoxLayout(statusBox);
    optStatus_ = new QButtonGroup(this);
    const char* statusCaptions[] = {"Owned", " Wanted", "On Order", "To Sell", "Sold"};
    for (int i = 0; i < 5; ++i) {
        auto* b = new QRadioButton(statusCaptions[i], statusBox);
        b->setObjectName(QString("optStatus%1").arg(i));
        // Each button's id is the status number kept in choices_.status; showChoices finds the
        // buttons again by that id.
        optStatus_->addButton(b, i);
        statusRow->addWidget(b);
    }
    top->addWidget(statusBox, 1, 0, 1, 2);

    cmbType_ = new QComboBox(this);
    cmbType_->setObjectName("cmbType");
    cmbType_->setMinimumWidth(420);
    cmbType_->setMaxVisibleItems(20);
    auto* lblType = new QLabel("Type", this);
    lblType->setBuddy(cmbType_);
    top->addWidget(lblType, 2, 0);
    top->addWidget(cmbType_, 2, 1);
}

void frmStockReport::buildSource(QGridLayout* top) {
    auto* source = new QGroupBox("Report Source", this);
    auto* sourceRow = new QHBoxLayout(source);
    cmbColls_ = new QComboBox(source);
    cmbColls_->setObjectName("cmbColls");
    cmbColls_->setMinimumWidth(260);
    chkColl_ = new QCheckBox("All Collections", source);
    chkColl_->setObjectName("chkColl");
    sourceRow->addWidget(cmbColls_, 1);
    sourceRow->addWidget(chkColl_);
    top->addWidget(source, 3, 0, 1, 2);
}

void frmStockReport::buildDestination(QGridLayout* top) {
    auto* dest = new QGroupBox("Report Destination", this);
    auto* destRow = new QHBoxLayout(dest);
    optDest_ = new QButtonGroup(this);
    const char* destCaptions[] = {"Printer", "File", "Clipboard"};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QRadioButton(destCaptions[i], dest);
        b->setObjectName(QString("optDest%1").arg(i));
        // Each button's id is the destination value kept in choices_.dest.
        optDest_->addButton(b, i);
        destRow->addWidget(b);
    }
    top->addWidget(dest, 4, 0, 1, 2);
}

void frmStockReport::buildButtons(QVBoxLayout* layout) {
    auto* buttons = new QHBoxLayout;
    auto* btnPreview = new QPushButton("Pre&view...", this);
    btnPreview->setObjectName("btnPreview");
    btnPreview->setToolTip("Show the printed pages before printing them");
    auto* btnPdf = new QPushButton("Save as P&DF...", this);
    btnPdf->setObjectName("btnPDF");
    btnOK_ = new QPushButton("&Print", this);
    btnOK_->setObjectName("btnOK");
    // Being the default button, it prints when Enter is pressed.
    btnOK_->setDefault(true);
    auto* btnCancel = new QPushButton("&Cancel", this);
    btnCancel->setObjectName("btnCancel");
    buttons->addWidget(btnPreview);
    buttons->addWidget(btnPdf);
    buttons->addStretch();
    buttons->addWidget(btnOK_);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);

    connect(btnOK_, &QPushButton::clicked, this, [this] { print(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { closeWindow(); });
    connect(btnPreview, &QPushButton::clicked, this, [this] { preview(); });
    connect(btnPdf, &QPushButton::clicked, this, [this] { savePdf(); });
}

void frmStockReport::connectControls() {
    connect(cmbReport_, &QComboBox::currentIndexChanged, this, [this](int i) {
        // A negative index comes from clearing the combo. ChooseReport is given both list sizes,
        // and showChoices then shows whatever it changed.
        if (filling_ || i < 0) return;
        choices_.ChooseReport(i, cmbType_->count(), cmbColls_->count());
        showChoices();
    });
    // Radio groups need no filling_ guard: idClicked fires on clicks, not on setChecked.
    connect(optStatus_, &QButtonGroup::idClicked, this, [this](int i) { choices_.status = i; });
    connect(cmbType_, &QComboBox::currentIndexChanged, this, [this](int i) {
        // currentIndexChanged also fires on clear, addItem and setCurrentIndex, so filling_ keeps
        // those from becoming choices.
        if (!filling_) choices_.type = i;
    });
    connect(cmbColls_, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!filling_) choices_.collection = i;
    });
    connect(chkColl_, &QCheckBox::clicked, this, [this](bool on) {
        choices_.SetAllCollections(on, cmbColls_->count());
        showChoices();
    });
    connect(optDest_, &QButtonGroup::idClicked, this, [this](int i) { choices_.dest = i; });
}

void frmStockReport::request(const ReportPresets& presets) {
    // Once the window is loaded the presets are dropped. Before that they replace the stored
    // presets that onLoad reads.
    if (!isLoaded()) StoredPresets() = presets;
}

void frmStockReport::onLoad() {
    CenterOnScreen();
    BusyCursor busy(app().ui);
    fillCollections();
    fillTypes();
    // Runs after both fills, because it is given their counts.
    choices_ = ReportChoices::Load(StoredPresets(), cmbType_->count(), cmbColls_->count());
    showChoices();
}

void frmStockReport::fillCollections() {
    filling_ = true;
    cmbColls_->clear();
    collectionPositions_.clear();
    // Every collection is listed in table order, so row i maps to position i.
    for (int16_t i = 0; i < app().user.iCollections(); ++i) {
        cmbColls_->addItem(UiText(app().user.iCollection[static_cast<std::size_t>(i)].sName));
        collectionPositions_.push_back(i);
    }
    filling_ = false;
}

void frmStockReport::fillTypes() {
    filling_ = true;
    cmbType_->clear();
    typePositions_.clear();
    // Each entry pairs the shown text with a table position. The record behind a row comes from
    // typePositions_, not from the row number.
    for (const auto& [text, pos] : ReportTypeChoices(app().master)) {
        cmbType_->addItem(UiText(text));
        typePositions_.push_back(pos);
    }
    filling_ = false;
}

void frmStockReport::onDataChanged(const Change& c) {
    // The choosers list collections and types by position: they are filled
    // again and keep the chosen entry's record (the first entry when gone).
    auto refill = [this](const auto& table, std::vector<int16_t>& positions, int& chosen, auto fill) {
        const bool in = chosen >= 0 && static_cast<std::size_t>(chosen) < positions.size();
        // The record id is taken before the refill, because the refill can change the rows and
        // positions.
        const RecordId keep = in ? table.id(positions[static_cast<std::size_t>(chosen)]) : kNoRecord;
        (this->*fill)();
        const auto pos = static_cast<int16_t>(table.find(keep));
        const auto at = std::find(positions.begin(), positions.end(), pos);
        // For example, if row 3 held record 57 and the refilled table puts 57 at position 8, which
        // is now row 5, chosen becomes 5. If the position is not listed, chosen becomes row 0, or
        // -1 when the list is empty.
        chosen = at == positions.end() ? (positions.empty() ? -1 : 0) : static_cast<int>(at - positions.begin());
    };
    switch (c.table) {
        case TableId::Collection:
            refill(app().user.iCollection, collectionPositions_, choices_.collection, &frmStockReport::fillCollections);
            break;
        case TableId::Country:
        case TableId::Category:
        case TableId::Type:
            refill(app().master.mType, typePositions_, choices_.type, &frmStockReport::fillTypes);
            break;
        // Changes to other tables leave the window untouched and are not redrawn.
        default: return;
    }
    showChoices();
}

void frmStockReport::showChoices() {
    // Every setter below would fire the combo handlers without this flag.
    filling_ = true;
    cmbReport_->setCurrentIndex(choices_.report);
    for (int i = 0; i < 5; ++i) {
        optStatus_->button(i)->setEnabled(choices_.statusEnabled[static_cast<std::size_t>(i)]);
        optStatus_->button(i)->setChecked(i == choices_.status);
    }
    cmbType_->setCurrentIndex(choices_.type);
    chkColl_->setChecked(choices_.allCollections);
    chkColl_->setEnabled(choices_.allCollectionsEnabled);
    cmbColls_->setEnabled(choices_.collectionsEnabled);
    cmbColls_->setCurrentIndex(choices_.collection);
    // Looks up the destination button by its id; choices_.dest must be one of the three ids.
    optDest_->button(choices_.dest)->setChecked(true);
    filling_ = false;
}

void frmStockReport::takeParameters(const std::string& file) {
    // Turns combo rows into table positions through the two vectors. file is empty except for a
    // file destination.
    app().currentSel = choices_.Parameters(typePositions_, collectionPositions_, file);
}

ReportOutcome frmStockReport::printOn(QPrinter& printer, bool available) {
    QtPageSink sink(printer, available);
    // Each page-sink run is set to the printer destination, whatever choices_.dest holds, so
    // preview and PDF runs are made as printer runs.
    app().currentSel.iReportDest = kDestPrinter;
    // The sink lives on this stack frame, so RunReport has finished with it before it goes away.
    return RunReport(app(), static_cast<ReportKind>(choices_.report), {&sink, nullptr});
}

bool frmStockReport::finished(const ReportOutcome& outcome) {
    switch (outcome.result) {
        case ReportResult::Done: return true;
        case ReportResult::NoPrinter:
            app().ui.Message("No printer is available.  Choose Preview or Save as PDF to keep the report.",
                             "Report Manager", Icon::Exclamation, Buttons::Ok);
            return false;
        case ReportResult::FileError:
            ShowFileError(app().ui, outcome.error.number, outcome.error.description);
            return false;
    }
    // Reached only for a result outside the listed cases.
    return false;
}

void frmStockReport::print() {
    ShowStatus(app().ui, "Printing report...");
    std::string file;
    if (choices_.dest == kDestFile) {
        auto path = wm().files().choose({true, "Save Report To File", QString::fromStdString(app().dataDir.string()),
                                     "Text Files (*.txt)", "txt", "*.txt"});
        // A cancelled file dialog clears the status and leaves the window open.
        if (!path) {
            ShowStatus(app().ui, "");
            return;
        }
        file = path->toStdString();
    }
    takeParameters(file);
    ReportOutcome outcome;
    if (choices_.dest == kDestPrinter) {
        // PrintService::available() becomes the sink's available flag, so StartDoc fails when
        // there is no printer.
        outcome = printOn(wm().printing().printer(), PrintService::available());
    } else {
        QtClipboardSink clipboard;
        // Both the file and clipboard destinations run with only the clipboard sink; the file path
        // reaches the report through currentSel.
        outcome = RunReport(app(), static_cast<ReportKind>(choices_.report), {nullptr, &clipboard});
    }
    if (finished(outcome)) closeWindow();
}

void frmStockReport::preview() {
    takeParameters({});
    QPrintPreviewDialog dialog(&wm().printing().printer(), this);
    dialog.setWindowTitle("Report Preview");
    // The dialog asks for pages with its own printer each time it needs them, so the report can
    // run more than once. The outcome is dropped, and the window stays open after the preview.
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* printer) { printOn(*printer, true); });
    dialog.resize(900, 1000);
    dialog.exec();
}

void frmStockReport::savePdf() {
    auto path = wm().files().choose({true, "Save Report As PDF", QString::fromStdString(app().dataDir.string()),
                                 "PDF Files (*.pdf)", "pdf", "*.pdf"});
    if (!path) return;
    takeParameters({});
    // The page layout is copied from the shared printer, so the PDF's page size and margins match
    // that printer's.
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setPageLayout(wm().printing().printer().pageLayout());
    pdf.setOutputFileName(*path);
    pdf.setDocName("Velmora Report");
    if (finished(printOn(pdf, true))) closeWindow();
}

}  // namespace velmora
