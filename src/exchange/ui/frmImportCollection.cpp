/*
 * Runs a collection import from another program as a four-page wizard: source, column mapping
 * (spreadsheets only), preview and summary. readSource builds a CollectionImport whose plan pairs
 * each source row with a planned outcome. fillPreview then recomputes those outcomes with Settle
 * from the current options and shows them through a filter. The user's coin choices and skips are
 * written into the plan's rows and survive refills, but a new readSource replaces the plan.
 * importRows applies the plan and lists the rows not imported. Strings reach the stores as CP1252,
 * converted through UTF-8.
 */
#include "exchange/ui/frmImportCollection.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/Cp1252.h"
#include "widgets/Commands.h"
#include "platform/qt/core/QtContainers.h"
#include "store/BinaryIO.h"
#include "store/Keys.h"
#include "store/Outputs.h"
#include "store/Reporting.h"
#include "store/Session.h"

namespace velmora {

namespace {

// Store strings are CP1252; Q and S convert to and from QString through UTF-8.
QString Q(std::string_view cp1252) { return QString::fromStdString(Cp1252ToUtf8(cp1252)); }
std::string S(const QString& s) { return Utf8ToCp1252(s.toStdString()); }

// The prefix of a reason for a row with no catalogue coin; fillPreview strips it because the
// outcome column already says so.
constexpr std::string_view kNotInCatalogue = "not in the catalogue: ";

// The outcome filter's entries.
const char* const kFilters[] = {"All rows", "Matched", "Ambiguous", "Not in the catalogue", "Skipped"};

// A row skipped only because its coin is missing from the catalogue, while adding missing coins is
// off, shows "not in the catalogue" instead of the generic outcome name.
QString OutcomeText(const PlannedRow& p, bool addMissing) {
    if (p.outcome == RowOutcome::Skipped && p.match.outcome == MatchOutcome::NotInCatalogue && !addMissing &&
        p.reason.rfind("not in the catalogue", 0) == 0)
        return "not in the catalogue";
    return Q(RowOutcomeName(p.outcome));
}

// `filter` is the chooser's index into kFilters. Ambiguous (2) and not-in-catalogue (3) test the
// match, so a row stays listed after the user chooses its coin. Skipped (4) also lists rows still
// ambiguous.
bool Shown(const PlannedRow& p, int filter) {
    switch (filter) {
        case 1: return p.outcome == RowOutcome::Matched;
        case 2: return p.match.outcome == MatchOutcome::Ambiguous;
        case 3: return p.match.outcome == MatchOutcome::NotInCatalogue;
        case 4: return p.outcome == RowOutcome::Skipped || p.outcome == RowOutcome::Ambiguous;
        default: return true;
    }
}

// The formats of the chooser, in its order.
constexpr std::pair<SourceFormat, const char*> kFormats[] = {{SourceFormat::Auto, "Told from the file"},
                                                             {SourceFormat::OpenNumismat, "OpenNumismat"},
                                                             {SourceFormat::Numista, "Numista"},
                                                             {SourceFormat::Tellico, "Tellico"},
                                                             {SourceFormat::Spreadsheet, "Spreadsheet (CSV or TSV)"}};

// Gives the chooser's text for a format; a format not in kFormats gives an empty string.
QString FormatText(SourceFormat f) {
    for (const auto& [format, text] : kFormats)
        if (format == f) return text;
    return {};
}

// `coin` is a position in m.mCoin. The text is the type name, the year, then "-mint", the variety
// and " (proof)" for proof-only coins. For example, type "Cent", 1909, mint "S" and variety "VDB"
// give "Cent 1909-S VDB".
QString CoinText(const MasterDb& m, int32_t coin) {
    const CoinRec& c = m.mCoin[static_cast<std::size_t>(coin)];
    const TypeRec* t = TypeOf(m, c);
    QString text = Q(t ? t->sName : std::string()) + " " + QString::number(c.iYear);
    if (!QString::fromStdString(c.sMint).trimmed().isEmpty()) text += "-" + Q(c.sMint).trimmed();
    if (!QString::fromStdString(c.sVariety).trimmed().isEmpty()) text += " " + Q(c.sVariety).trimmed();
    if (IsSet(c.bProof) && !IsSet(c.bRegular)) text += " (proof)";
    return text;
}

// Saved column mappings live as *.map files in the "mappings" folder under the data folder.
QString MappingFolder(const App& app) { return QString::fromStdString((app.dataDir / "mappings").string()); }

}  // namespace

// The pages go onto the stack in build order, and showPage uses the Page values as stack indexes,
// so both orders must agree.
frmImportCollection::frmImportCollection(App& app, WindowManager& wm)
    : ChildWindow(app, wm), containers_(std::make_unique<QtContainerReader>()) {
    setWindowTitle("Import Collection");
    setHelpContext(209);
    pages_ = new QStackedWidget(this);
    buildSource();
    buildMapping();
    buildPreview();
    buildSummary();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
    // The read and import progress bar, shown only while the gauge methods below are active.
    prgRead_ = new QProgressBar(this);
    prgRead_->setObjectName("prgRead");
    prgRead_->setAccessibleName("Progress");
    prgRead_->setRange(0, 100);
    prgRead_->hide();
    layout->addWidget(prgRead_);
    // Must follow the creation of the vertical layout, since buildButtons adds its row to
    // layout().
    buildButtons();
    showPage(kSource);
}

frmImportCollection::~frmImportCollection() = default;

// Sizes the sub-window to at most 1000 by 720 pixels, kept inside the MDI viewport.
void frmImportCollection::onLoad() {
    // Room for fifteen rows of the preview and the whole of each outcome.
    if (QMdiSubWindow* sub = subWindow()) {
        const QSize room = wm().area().viewport()->size();
        sub->resize(std::min(1000, room.width()), std::min(720, room.height()));
    }
}

void frmImportCollection::buildSource() {
    auto* box = new QGroupBox("Source", pages_);
    box->setObjectName("fraSource");
    auto* form = new QFormLayout(box);
    auto* fileRow = new QHBoxLayout;
    txtFile_ = new QLineEdit(box);
    txtFile_->setObjectName("txtFile");
    auto* btnBrowse = new QPushButton("&Browse...", box);
    btnBrowse->setObjectName("btnBrowse");
    connect(btnBrowse, &QPushButton::clicked, this, [this] { browse(); });
    fileRow->addWidget(txtFile_);
    fileRow->addWidget(btnBrowse);
    auto* lblFile = new QLabel("&File:", box);
    lblFile->setBuddy(txtFile_);
    form->addRow(lblFile, fileRow);
    cmbFormat_ = new QComboBox(box);
    cmbFormat_->setObjectName("cmbFormat");
    // Each entry carries its SourceFormat as data, which next() and readSource read back.
    for (const auto& [format, text] : kFormats) cmbFormat_->addItem(text, static_cast<int>(format));
    auto* lblFormat = new QLabel("F&ormat:", box);
    lblFormat->setBuddy(cmbFormat_);
    form->addRow(lblFormat, cmbFormat_);
    txtCollection_ = new QLineEdit(box);
    txtCollection_->setObjectName("txtCollection");
    txtCollection_->setPlaceholderText("the source's own collections");
    auto* lblCollection = new QLabel("Into &collection:", box);
    lblCollection->setBuddy(txtCollection_);
    form->addRow(lblCollection, txtCollection_);
    chkAddMissing_ = new QCheckBox("&Add coins that are not in the catalogue", box);
    chkAddMissing_->setObjectName("chkAddMissing");
    form->addRow(chkAddMissing_);
    txtCountry_ = new QLineEdit(box);
    txtCountry_->setObjectName("txtCountry");
    txtCountry_->setPlaceholderText("none: rows without a country are not imported");
    auto* lblCountry = new QLabel("Country of rows &without one:", box);
    lblCountry->setBuddy(txtCountry_);
    form->addRow(lblCountry, txtCountry_);
    chkStorage_ = new QCheckBox("&Storage location names the collection", box);
    chkStorage_->setObjectName("chkStorage");
    form->addRow(chkStorage_);
    chkAgain_ = new QCheckBox("Import rows imported &before again", box);
    chkAgain_->setObjectName("chkAgain");
    form->addRow(chkAgain_);
    pages_->addWidget(box);
}

void frmImportCollection::buildMapping() {
    auto* box = new QGroupBox("Columns", pages_);
    box->setObjectName("fraMapping");
    auto* layout = new QVBoxLayout(box);
    // One row per spreadsheet field. Column 1 holds a combo box of the file's headers, filled by
    // fillMapping.
    grdMapping_ = new QTableWidget(static_cast<int>(kSpreadsheetFields.size()), 2, box);
    grdMapping_->setObjectName("grdMapping");
    grdMapping_->setAccessibleName("Columns");
    grdMapping_->setHorizontalHeaderLabels({"Field", "Column of the file"});
    grdMapping_->verticalHeader()->hide();
    grdMapping_->horizontalHeader()->setStretchLastSection(true);
    for (int i = 0; i < grdMapping_->rowCount(); ++i) {
        auto* field = new QTableWidgetItem(Q(kSpreadsheetFields[static_cast<std::size_t>(i)]));
        field->setFlags(Qt::ItemIsEnabled);
        grdMapping_->setItem(i, 0, field);
        auto* column = new QComboBox(grdMapping_);
        column->setObjectName(QString("cmbColumn%1").arg(i));
        column->setAccessibleName(field->text());
        grdMapping_->setCellWidget(i, 1, column);
    }
    layout->addWidget(grdMapping_);
    auto* saved = new QFormLayout;
    auto* loadRow = new QHBoxLayout;
    cmbMapping_ = new QComboBox(box);
    cmbMapping_->setObjectName("cmbMapping");
    auto* btnLoad = new QPushButton("&Load", box);
    btnLoad->setObjectName("btnLoadMapping");
    connect(btnLoad, &QPushButton::clicked, this, [this] { loadMapping(); });
    loadRow->addWidget(cmbMapping_, 1);
    loadRow->addWidget(btnLoad);
    auto* lblMapping = new QLabel("Saved &mapping:", box);
    lblMapping->setBuddy(cmbMapping_);
    saved->addRow(lblMapping, loadRow);
    auto* saveRow = new QHBoxLayout;
    txtMappingName_ = new QLineEdit(box);
    txtMappingName_->setObjectName("txtMappingName");
    auto* btnSave = new QPushButton("Save &Mapping", box);
    btnSave->setObjectName("btnSaveMapping");
    connect(btnSave, &QPushButton::clicked, this, [this] { saveMapping(); });
    saveRow->addWidget(txtMappingName_, 1);
    saveRow->addWidget(btnSave);
    auto* lblName = new QLabel("Save &as:", box);
    lblName->setBuddy(txtMappingName_);
    saved->addRow(lblName, saveRow);
    layout->addLayout(saved);
    pages_->addWidget(box);
}

void frmImportCollection::buildPreview() {
    auto* box = new QGroupBox("Rows", pages_);
    box->setObjectName("fraPreview");
    auto* layout = new QVBoxLayout(box);
    auto* top = new QFormLayout;
    cmbFilter_ = new QComboBox(box);
    cmbFilter_->setObjectName("cmbFilter");
    for (const char* f : kFilters) cmbFilter_->addItem(f);
    // Changing the filter refills the grid; the outcomes are settled again each time.
    connect(cmbFilter_, &QComboBox::currentIndexChanged, this, [this] { fillPreview(); });
    auto* lblFilter = new QLabel("Show &rows:", box);
    lblFilter->setBuddy(cmbFilter_);
    top->addRow(lblFilter, cmbFilter_);
    lblFormat_ = new QLabel(box);
    lblFormat_->setObjectName("lblFormat");
    top->addRow(lblFormat_);
    layout->addLayout(top);
    grdPreview_ = new QTableWidget(0, 4, box);
    grdPreview_->setObjectName("grdPreview");
    grdPreview_->setAccessibleName("Rows");
    grdPreview_->setHorizontalHeaderLabels({"Row", "Outcome", "Coin or reason", "Source"});
    grdPreview_->verticalHeader()->hide();
    grdPreview_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdPreview_->setSelectionMode(QAbstractItemView::SingleSelection);
    grdPreview_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdPreview_->horizontalHeader()->setStretchLastSection(true);
    grdPreview_->setWordWrap(false);
    grdPreview_->verticalHeader()->setDefaultSectionSize(grdPreview_->fontMetrics().height() + 6);
    // Selecting a row reloads the coin chooser with that row's candidates.
    connect(grdPreview_, &QTableWidget::itemSelectionChanged, this, [this] { rowChosen(); });
    layout->addWidget(grdPreview_);
    auto* bottom = new QHBoxLayout;
    cmbCandidate_ = new QComboBox(box);
    cmbCandidate_->setObjectName("cmbCandidate");
    // `activated` fires only on a user's choice, so the programmatic selection in rowChosen does
    // not assign a coin.
    connect(cmbCandidate_, &QComboBox::activated, this, [this](int i) { candidateChosen(i); });
    auto* lblCandidate = new QLabel("C&oin:", box);
    lblCandidate->setBuddy(cmbCandidate_);
    auto* btnSkip = new QPushButton("S&kip Row", box);
    btnSkip->setObjectName("btnSkipRow");
    connect(btnSkip, &QPushButton::clicked, this, [this] { skipRow(); });
    txtFind_ = new QLineEdit(box);
    txtFind_->setObjectName("txtFind");
    txtFind_->setPlaceholderText("words of any coin of the catalogue");
    // `textEdited` fires only on typing, so a programmatic text change does not start a search.
    connect(txtFind_, &QLineEdit::textEdited, this, [this] { findCoins(); });
    auto* lblFind = new QLabel("&Find:", box);
    lblFind->setBuddy(txtFind_);
    chkAlike_ = new QCheckBox("Also for &identical rows", box);
    chkAlike_->setObjectName("chkAlike");
    chkAlike_->setChecked(true);
    bottom->addWidget(lblCandidate);
    bottom->addWidget(cmbCandidate_, 2);
    bottom->addWidget(lblFind);
    bottom->addWidget(txtFind_, 1);
    bottom->addWidget(chkAlike_);
    bottom->addWidget(btnSkip);
    layout->addLayout(bottom);
    lblCounts_ = new QLabel(box);
    lblCounts_->setObjectName("lblCounts");
    layout->addWidget(lblCounts_);
    pages_->addWidget(box);
}

void frmImportCollection::buildSummary() {
    auto* box = new QGroupBox("Summary", pages_);
    box->setObjectName("fraSummary");
    auto* layout = new QVBoxLayout(box);
    lblSummary_ = new QLabel(box);
    lblSummary_->setObjectName("lblSummary");
    lblSummary_->setWordWrap(true);
    layout->addWidget(lblSummary_);
    grdRejected_ = new QTableWidget(0, 5, box);
    grdRejected_->setObjectName("grdRejected");
    grdRejected_->setAccessibleName("Rows not imported");
    grdRejected_->setHorizontalHeaderLabels({"Row", "Id", "Title", "Year", "Reason"});
    grdRejected_->verticalHeader()->hide();
    grdRejected_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdRejected_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdRejected_->horizontalHeader()->setStretchLastSection(true);
    grdRejected_->setWordWrap(false);
    grdRejected_->verticalHeader()->setDefaultSectionSize(grdRejected_->fontMetrics().height() + 6);
    layout->addWidget(grdRejected_, 1);
    auto* buttons = new QHBoxLayout;
    auto* btnRejected = new QPushButton("&Save...", box);
    btnRejected->setObjectName("btnSaveRejected");
    connect(btnRejected, &QPushButton::clicked, this, [this] { saveRejected(); });
    auto* btnInventory = new QPushButton("Open the &Inventory", box);
    btnInventory->setObjectName("btnOpenInventory");
    // Opens the owned coins list through the window manager's command.
    connect(btnInventory, &QPushButton::clicked, this, [this] { wm().commands().run(command::kOwnedCoins); });
    buttons->addWidget(btnRejected);
    buttons->addWidget(btnInventory);
    buttons->addStretch();
    layout->addLayout(buttons);
    pages_->addWidget(box);
}

void frmImportCollection::buildButtons() {
    auto* row = new QHBoxLayout;
    btnBack_ = new QPushButton("< &Back", this);
    btnBack_->setObjectName("btnBack");
    btnNext_ = new QPushButton("&Next >", this);
    btnNext_->setObjectName("btnNext");
    btnImport_ = new QPushButton("&Import", this);
    btnImport_->setObjectName("btnImport");
    btnClose_ = new QPushButton("&Close", this);
    btnClose_->setObjectName("btnClose");
    connect(btnBack_, &QPushButton::clicked, this, [this] { back(); });
    connect(btnNext_, &QPushButton::clicked, this, [this] { next(); });
    connect(btnImport_, &QPushButton::clicked, this, [this] { importRows(); });
    connect(btnClose_, &QPushButton::clicked, this, [this] { closeWindow(); });
    row->addStretch();
    for (QPushButton* b : {btnBack_, btnNext_, btnImport_, btnClose_}) row->addWidget(b);
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
}

int frmImportCollection::page() const { return pages_->currentIndex(); }

// Back works on the mapping and preview pages, Next shows on source and mapping, and Import only
// on preview. On the summary page, Close is the only way out.
void frmImportCollection::showPage(Page p) {
    pages_->setCurrentIndex(p);
    btnBack_->setEnabled(p == kMapping || p == kPreview);
    btnNext_->setVisible(p == kSource || p == kMapping);
    btnImport_->setVisible(p == kPreview);
}

CollectionImportOptions frmImportCollection::options() const {
    CollectionImportOptions o;
    o.addMissing = chkAddMissing_->isChecked();
    o.storageAsCollection = chkStorage_->isChecked();
    o.collection = S(txtCollection_->text().trimmed());
    // The country is converted with the nearest CP1252 characters, while the collection name uses
    // the plain conversion.
    o.country = Utf8ToCp1252Nearest(txtCountry_->text().trimmed().toStdString());
    o.again = chkAgain_->isChecked();
    return o;
}

void frmImportCollection::browse() {
    FileRequest r;
    r.title = "Import Collection";
    r.filter = "Collections (*.db *.csv *.tsv *.txt *.tc *.xml);;All Files (*)";
    r.folder = QDir::homePath();
    if (auto chosen = wm().files().choose(r)) txtFile_->setText(*chosen);
}

// From the mapping page, Next reads the file with the chosen columns. From the source page, a
// format told from the file or chosen goes straight to reading. A spreadsheet first loads its
// headers into the mapping page.
void frmImportCollection::next() {
    const std::string path = txtFile_->text().trimmed().toStdString();
    if (path.empty()) {
        app().ui.Message("Choose the file of the collection first.", "Import Collection", Icon::Exclamation,
                         Buttons::Ok);
        return;
    }
    if (page() == kMapping) return readSource();
    SourceFormat format = static_cast<SourceFormat>(cmbFormat_->currentData().toInt());
    // Detection runs only for an existing file; otherwise the Auto format goes on to readSource as
    // it stands.
    if (format == SourceFormat::Auto && FileExists(path)) format = DetectSourceFormat(path);
    if (format != SourceFormat::Spreadsheet) return readSource();
    headers_.clear();
    if (ErrorInfo e = SpreadsheetHeaders(path, headers_)) {
        ShowFileError(app().ui, e);
        return;
    }
    fillMapping(headers_);
    showPage(kMapping);
}

// From the preview, Back returns to the mapping only when the file was read as a mapped
// spreadsheet, which leaves headers_ filled.
void frmImportCollection::back() { showPage(page() == kPreview && !headers_.empty() ? kMapping : kSource); }

void frmImportCollection::fillMapping(const std::vector<std::string>& headers) {
    const ColumnMapping guess = GuessMapping(headers);
    for (int i = 0; i < grdMapping_->rowCount(); ++i) {
        auto* combo = static_cast<QComboBox*>(grdMapping_->cellWidget(i, 1));
        combo->clear();
        // The blank first entry means the field is taken from no column; mappingChosen leaves such
        // fields out.
        combo->addItem("");
        for (const auto& h : headers) combo->addItem(Q(h));
        auto it = guess.find(std::string(kSpreadsheetFields[static_cast<std::size_t>(i)]));
        if (it != guess.end()) combo->setCurrentText(Q(it->second));
    }
    fillMappingNames();
}

ColumnMapping frmImportCollection::mappingChosen() const {
    ColumnMapping m;
    for (int i = 0; i < grdMapping_->rowCount(); ++i) {
        const QString column = static_cast<QComboBox*>(grdMapping_->cellWidget(i, 1))->currentText();
        if (!column.isEmpty()) m[std::string(kSpreadsheetFields[static_cast<std::size_t>(i)])] = S(column);
    }
    return m;
}

void frmImportCollection::fillMappingNames() {
    cmbMapping_->clear();
    // Lists the saved mappings by name, sorted, without their four-character ".map" suffix.
    for (const QString& f : QDir(MappingFolder(app())).entryList({"*.map"}, QDir::Files, QDir::Name))
        cmbMapping_->addItem(f.chopped(4));
}

void frmImportCollection::loadMapping() {
    if (cmbMapping_->currentText().isEmpty()) return;
    ColumnMapping m;
    const QString file = MappingFolder(app()) + "/" + cmbMapping_->currentText() + ".map";
    if (ErrorInfo e = ReadMapping(file.toStdString(), m)) {
        ShowFileError(app().ui, e);
        return;
    }
    for (int i = 0; i < grdMapping_->rowCount(); ++i) {
        auto it = m.find(std::string(kSpreadsheetFields[static_cast<std::size_t>(i)]));
        // A field missing from the saved mapping is set back to the blank entry.
        static_cast<QComboBox*>(grdMapping_->cellWidget(i, 1))->setCurrentText(it == m.end() ? QString() : Q(it->second));
    }
    txtMappingName_->setText(cmbMapping_->currentText());
}

void frmImportCollection::saveMapping() {
    QString name = txtMappingName_->text().trimmed();
    // A '/' would make a subfolder, so "Coins/Euro" is saved as "Coins-Euro.map".
    name.replace('/', '-');
    if (name.isEmpty()) {
        app().ui.Message("Give the mapping a name first.", "Import Collection", Icon::Exclamation, Buttons::Ok);
        return;
    }
    // Creates the mappings folder on the first save.
    QDir().mkpath(MappingFolder(app()));
    const std::string file = (MappingFolder(app()) + "/" + name + ".map").toStdString();
    if (ErrorInfo e = WriteOutputFile(app(), file, MappingText(mappingChosen()))) {
        ShowFileError(app().ui, e);
        return;
    }
    fillMappingNames();
    // Refreshes the list so the new file appears, then selects it.
    cmbMapping_->setCurrentText(name);
}

void frmImportCollection::readSource() {
    const std::string path = txtFile_->text().trimmed().toStdString();
    // Reading from the mapping page means a spreadsheet read with the chosen columns, whatever the
    // format chooser says.
    const bool mapped = page() == kMapping;
    const SourceFormat chosen = static_cast<SourceFormat>(cmbFormat_->currentData().toInt());
    const SourceFormat format = mapped ? SourceFormat::Spreadsheet : chosen;
    // Each read builds a new import, so the earlier plan with its coin choices and skips is
    // dropped.
    import_ = std::make_unique<CollectionImport>(*containers_, format, mapped ? mappingChosen() : ColumnMapping{},
                                                 options());
    // After a non-spreadsheet read, headers_ is cleared so Back from the preview goes to the
    // source page.
    if (!mapped) headers_.clear();
    Progress progress(app().ui, this, caller::kInventory);
    progress.Begin(ExchangeView::LabelStyle::Importing);
    ErrorInfo e;
    {
        BusyCursor busy(app().ui);
        e = import_->Read(app(), path, progress);
    }
    progress.Hide();
    ShowStatus(app().ui, "");
    if (e) {
        if (e.path.empty()) e.path = path;
        ShowFileError(app().ui, e);
        // On a failed read no plan is kept, so the preview and Import have nothing to work on.
        import_.reset();
        return;
    }
    const SourceFormat read = import_->plan().source.format;
    // For example: "Read as Numista (told from the file): 120 rows."
    lblFormat_->setText(QString("Read as %1%2: %3 rows.")
                            .arg(FormatText(read), chosen == SourceFormat::Auto && !mapped ? " (told from the file)" : "")
                            .arg(import_->plan().source.rows.size()));
    cmbFilter_->setCurrentIndex(0);
    fillPreview();
    showPage(kPreview);
}

void frmImportCollection::fillPreview() {
    grdPreview_->setRowCount(0);
    if (!import_) return;
    // The source page's current options are copied in first, so a changed checkbox or country
    // alters the settled outcomes.
    import_->options() = options();
    CollectionPlan& plan = import_->plan();
    const ImportCounts counts = Settle(app().master, app().locale, plan, import_->options());
    const int filter = cmbFilter_->currentIndex();
    for (std::size_t i = 0; i < plan.rows.size(); ++i) {
        const PlannedRow& p = plan.rows[i];
        if (!Shown(p, filter)) continue;
        const SourceRow& row = plan.source.rows[i];
        const int r = grdPreview_->rowCount();
        grdPreview_->insertRow(r);
        auto* number = new QTableWidgetItem(QString::number(row.line));
        // The plan index is kept in the item, because filtering makes grid rows and plan rows
        // differ.
        number->setData(Qt::UserRole, static_cast<int>(i));
        grdPreview_->setItem(r, 0, number);
        grdPreview_->setItem(r, 1, new QTableWidgetItem(OutcomeText(p, import_->options().addMissing)));
        // The outcome column says "not in the catalogue" already.
        std::string_view reason = p.reason;
        // For example, the reason "not in the catalogue: Lincoln cent" shows as "Lincoln cent".
        if (reason.rfind(kNotInCatalogue, 0) == 0) reason.remove_prefix(kNotInCatalogue.size());
        grdPreview_->setItem(r, 2, new QTableWidgetItem(Q(p.coin.empty() ? reason : p.coin)));
        grdPreview_->setItem(r, 3, new QTableWidgetItem(Q(row.country + " " + row.title + " " + row.yearText + " " + row.mint)));
    }
    grdPreview_->resizeColumnsToContents();
    // Caps the coin-or-reason column at 460 pixels so long reasons do not push the source column
    // out of view.
    grdPreview_->setColumnWidth(2, std::min(grdPreview_->columnWidth(2), 460));
    QStringList lines;
    for (const auto& l : SummaryLines(counts)) lines << Q(l);
    lblCounts_->setText(lines.join(", "));
    // The refill drops the selection state, so the coin chooser is rebuilt to match.
    rowChosen();
}

int frmImportCollection::selectedRow() const {
    const auto selected = grdPreview_->selectedItems();
    if (selected.isEmpty() || !import_) return -1;
    // Reads the plan index stored in column 0 of the selected grid row.
    return grdPreview_->item(selected.first()->row(), 0)->data(Qt::UserRole).toInt();
}

void frmImportCollection::changeRow(const std::function<void(PlannedRow&)>& change) {
    const int i = selectedRow();
    if (i < 0) return;
    // The selection is restored by grid position, so after a refill that hides the row, the row
    // that moved into its place is selected.
    const int shown = grdPreview_->currentRow();
    change(import_->plan().rows[static_cast<std::size_t>(i)]);
    fillPreview();
    if (shown < grdPreview_->rowCount()) grdPreview_->selectRow(shown);
}

void frmImportCollection::rowChosen() {
    cmbCandidate_->clear();
    const int i = selectedRow();
    if (i < 0) return;
    const PlannedRow& p = import_->plan().rows[static_cast<std::size_t>(i)];
    for (int32_t coin : p.match.candidates) cmbCandidate_->addItem(CoinText(app().master, coin), coin);
    // A coin chosen through Find is not among the candidates, so it is added to keep it visible
    // and selectable.
    if (p.chosen >= 0 && cmbCandidate_->findData(p.chosen) < 0)
        cmbCandidate_->addItem(CoinText(app().master, p.chosen), p.chosen);
    // With no chosen coin, a matched row keeps the first candidate shown, while any other row
    // shows no selection.
    if (p.chosen >= 0)
        cmbCandidate_->setCurrentIndex(cmbCandidate_->findData(p.chosen));
    else if (p.match.outcome != MatchOutcome::Matched)
        cmbCandidate_->setCurrentIndex(-1);
    // Reapplies the search words to the newly selected row.
    if (!txtFind_->text().trimmed().isEmpty()) findCoins();
}

void frmImportCollection::findCoins() {
    const int i = selectedRow();
    if (i < 0) return;
    // The row's own candidates stay first; the coins found follow them.
    const PlannedRow& p = import_->plan().rows[static_cast<std::size_t>(i)];
    // The row's own entries are its candidates plus one more when its chosen coin is not among
    // them. For example, 3 candidates and an outside choice give 4.
    const int own = static_cast<int>(p.match.candidates.size()) + (p.chosen >= 0 && std::find(p.match.candidates.begin(),
                                                                                               p.match.candidates.end(),
                                                                                               p.chosen) == p.match.candidates.end());
    while (cmbCandidate_->count() > own) cmbCandidate_->removeItem(own);
    const QStringList words = txtFind_->text().simplified().split(' ', Qt::SkipEmptyParts);
    if (words.isEmpty()) return;
    const MasterDb& m = app().master;
    constexpr int kShown = 200;
    int found = 0;
    // The search stops after 200 coins found.
    for (std::size_t c = 0; c < m.mCoin.size() && found < kShown; ++c) {
        const TypeRec* t = TypeOf(m, m.mCoin[c]);
        const CategoryRec* cat = t ? CategoryOf(m, *t) : nullptr;
        const CountryRec* k = cat ? CountryOf(m, *cat) : nullptr;
        const QString text = CoinText(m, static_cast<int32_t>(c));
        const QString all = (k ? Q(k->sName) : QString()) + " " + (cat ? Q(cat->sName) : QString()) + " " + text;
        bool every = true;
        // Every word must appear, ignoring case, in the country name, the category name and the
        // coin text. For example, "cent 1909" finds "Cent 1909-S VDB".
        for (const QString& w : words) every = every && all.contains(w, Qt::CaseInsensitive);
        if (!every) continue;
        // The entry's data is the catalogue position, the same as a candidate's, so
        // candidateChosen treats both alike.
        cmbCandidate_->addItem((k ? Q(k->sAbbrev) + " " : QString()) + text, static_cast<int>(c));
        ++found;
    }
}

void frmImportCollection::candidateChosen(int index) {
    if (index < 0) return;
    const int coin = cmbCandidate_->itemData(index).toInt();
    const int row = selectedRow();
    if (row < 0) return;
    // The same choice for every row that says the same of its coin.
    const std::vector<std::size_t> rows =
        chkAlike_->isChecked() ? IdenticalRows(import_->plan(), static_cast<std::size_t>(row))
                               : std::vector<std::size_t>{static_cast<std::size_t>(row)};
    for (std::size_t r : rows) {
        PlannedRow& p = import_->plan().rows[r];
        p.chosen = coin;
        // Choosing a coin also takes back a skip on that row.
        p.skip = false;
    }
    // The no-op change only refills the preview and restores the selection; the choice has already
    // been written above.
    changeRow([](PlannedRow&) {});
}

void frmImportCollection::skipRow() {
    // The row's skip is toggled, so the same button skips a row and brings it back.
    changeRow([](PlannedRow& p) { p.skip = !p.skip; });
}

void frmImportCollection::setBusy(bool busy) {
    // importing_ keeps onDataChanged from re-matching the plan while ApplyImport works on it.
    importing_ = busy;
    for (QPushButton* b : {btnBack_, btnImport_, btnClose_}) b->setEnabled(!busy);
    pages_->setEnabled(!busy);
}

void frmImportCollection::importRows() {
    if (!import_ || !RequireDatabase(app())) return;
    import_->options() = options();
    Progress progress(app().ui, this, caller::kInventory);
    progress.Begin(ExchangeView::LabelStyle::Importing);
    setBusy(true);
    ExchangeResult r;
    {
        BusyCursor busy(app().ui);
        // Runs with caller::kQuiet. The outcome and count come back in r.
        r = ApplyImport(app(), progress, caller::kQuiet, this, *import_);
    }
    progress.Hide();
    setBusy(false);
    showPage(kPreview);
    // A failed or refused import leaves the preview page open with the plan unchanged.
    if (!r.done) return;
    const CollectionPlan& plan = import_->plan();
    QStringList counts;
    for (const auto& l : SummaryLines(import_->counts())) counts << Q(l);
    // For example: "Imported 40 of 50 rows: …", followed by the summary lines.
    QString text = QString("Imported %1 of %2 rows: %3.").arg(r.count).arg(plan.rows.size()).arg(counts.join(", "));
    grdRejected_->setRowCount(0);
    for (std::size_t i = 0; i < plan.rows.size(); ++i) {
        const PlannedRow& p = plan.rows[i];
        // Only matched and added rows count as imported; every other row goes to the rejected list
        // with its reason.
        if (p.outcome == RowOutcome::Matched || p.outcome == RowOutcome::Added) continue;
        const SourceRow& row = plan.source.rows[i];
        const int n = grdRejected_->rowCount();
        grdRejected_->insertRow(n);
        const QString cells[] = {QString::number(row.line), Q(row.id), Q(row.title), Q(row.yearText), Q(p.reason)};
        for (int c = 0; c < 5; ++c) grdRejected_->setItem(n, c, new QTableWidgetItem(cells[c]));
    }
    grdRejected_->resizeColumnsToContents();
    text += grdRejected_->rowCount() ? QString("\n\nNot imported: %1 rows.").arg(grdRejected_->rowCount())
                                     : QString("\n\nEvery row was imported.");
    lblSummary_->setText(text);
    showPage(kSummary);
}

void frmImportCollection::saveRejected() {
    if (!import_) return;
    FileRequest r;
    r.save = true;
    r.title = "Save the Rows Not Imported";
    r.filter = "CSV Files (*.csv)";
    r.defaultSuffix = "csv";
    r.folder = QDir::homePath();
    auto chosen = wm().files().choose(r);
    if (!chosen) return;
    if (ErrorInfo e = WriteOutputFile(app(), chosen->toStdString(), RejectedCsv(import_->plan()),
                                      {txtFile_->text().trimmed().toStdString()}))
        ShowFileError(app().ui, e);
}

// This window shows progress in a QProgressBar rather than the red and grey gauge, using the same
// percentage.
void frmImportCollection::InitGauge() {
    prgRead_->setValue(0);
    prgRead_->show();
}
void frmImportCollection::UpdateGauge(float fraction) { prgRead_->setValue(GaugePercent(fraction)); }
void frmImportCollection::HideGauge() { prgRead_->hide(); }

// Every other window is settled before the catalogue changes; this one is left open.
bool frmImportCollection::ReleaseCatalogue() { return wm().settleAll({this}); }
bool frmImportCollection::ReleaseUserDatabase() { return true; }  // settled with the catalogue

void frmImportCollection::onDataChanged(const Change& c) {
    // Another window moved the catalogue under the preview: the rows are
    // matched again (their coins are positions of the catalogue).
    if (importing_ || !import_ || page() != kPreview || c.table > TableId::Service) return;
    MatchRows(app().master, import_->plan(), options());
    fillPreview();
}

}  // namespace velmora
