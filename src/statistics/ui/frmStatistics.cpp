/*
 * Builds and runs the collection statistics window. Its head holds a choice of collection and
 * statuses, a chart choice and the running totals; below it are tabbed pages, each a chart beside
 * a table. refresh recomputes the statistics, the metal statistics and the value history for the
 * current choice, marks every page stale and draws only the visible one; the other pages are drawn
 * when their tab is shown. onDataChanged sends data changes to refreshSoon, which merges a burst
 * into one deferred recompute, limited to the metal figures when only prices changed. The current
 * page can be exported as PNG, SVG or CSV, printed, or previewed.
 */
#include "statistics/ui/frmStatistics.h"

#include <QAbstractBarSeries>
#include <QCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QGraphicsLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHorizontalBarSeries>
#include <QLabel>
#include <QLineSeries>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QPieSeries>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSplitter>
#include <QSvgGenerator>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QValueAxis>
#include <QVBoxLayout>

#include "inventory/Collections.h"
#include "inventory/InventoryList.h"
#include "widgets/Controls.h"
#include "platform/qt/QtUi.h"
#include "widgets/WindowManager.h"
#include "store/App.h"
#include "store/BinaryIO.h"
#include "store/Outputs.h"
#include "store/Dates.h"
#include "store/Numbers.h"
#include "store/Reporting.h"
#include "widgets/Commands.h"

namespace velmora {

namespace {

// Indexed by status, in the same order as StatisticsChoice::statuses and the check boxes.
constexpr std::array<const char*, 5> kStatusCaptions = {"Owned", "Wanted", "On Order", "To Sell", "Sold"};
// The order is the index Measure and the measure combo box use: 0 value, 1 cost, 2 profit.
constexpr std::array<const char*, 3> kMeasures = {"Value", "Cost", "Profit"};
// The completion chart shows this many series; the table shows them all.
constexpr int kCompletionBars = 20;
// Long names are cut on the chart axes (the tables hold them whole).
constexpr int kAxisLabel = 30;

// Cut in the middle, so that the country at the end stays.
QString AxisLabel(const std::string& cp1252) {
    QString s = UiText(cp1252);
    // A 40-character name keeps its first 22 characters, an ellipsis and its last 7, 30 in all;
    // names of 30 or fewer stay whole.
    return s.size() > kAxisLabel ? s.left(kAxisLabel - 8) + QChar(0x2026) + s.right(7) : s;
}

// A category axis drops a label it already has: a cut label that meets
// its twin gets an invisible mark.
void AppendUnique(QStringList& labels, QString label) {
    while (labels.contains(label)) label += QChar(0x200B);
    // By here the label differs from every earlier one; a third identical cut name carries two
    // zero-width spaces.
    labels << label;
}

// The names of horizontal bars, one per bar from the bottom. A bar
// category axis leaves out ("...") the names of many bars even where
// they fit; a category axis over the same positions shows them all.
QAbstractAxis* NameAxis(QChart* chart, const QStringList& labels) {
    // Category i spans i-0.5 to i+0.5, centred on the bar at position i, so the names line up with
    // the bars. The first label belongs to the bottom bar.
    auto* names = new QCategoryAxis(chart);
    names->setStartValue(-0.5);
    for (int i = 0; i < labels.size(); ++i) names->append(labels[i], i + 0.5);
    names->setRange(-0.5, labels.size() - 0.5);
    names->setLabelsPosition(QCategoryAxis::AxisLabelsPositionCenter);
    names->setGridLineVisible(false);
    return names;
}

// The chart title with a second, smaller line.
QString TwoLineTitle(const QString& title, const QString& note) {
    // Both parts are HTML-escaped because the title is rendered as rich text, where a name
    // containing "<" or "&" would be read as markup.
    return title.toHtmlEscaped() + "<br><span style='font-size:small; font-weight:normal'>" + note.toHtmlEscaped() +
           "</span>";
}

double Measure(const Figures& f, int measure) {
    // measure follows kMeasures: 0 is value, 1 is cost, and anything else is profit.
    return measure == 0 ? f.value : measure == 1 ? f.cost : f.Profit();
}

QTableWidgetItem* Cell(const QString& text, bool number) {
    auto* item = new QTableWidgetItem(text);
    // Cells can be selected but not edited.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    if (number) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

QString Money(double v, const Locale& loc) {
    // The number is formatted from its absolute value and the sign placed before the currency
    // symbol, so -12.5 shows as "-$12.50" with a dollar symbol.
    return UiText((v < 0 ? "-" : "") + loc.currencySymbol + FormatNumber(std::abs(v), "###,###,###,##0.00", loc));
}

// The labels of an axis of amounts: the currency symbol and whole numbers.
QString AmountFormat(const Locale& loc) { return UiText(loc.currencySymbol).replace("%", "%%") + "%.0f"; }

QDateTime DateOf(double ole) {
    // The whole part counts days from the OLE automation epoch; the fraction (the time of day) is
    // dropped and the time set to midnight.
    return QDateTime(QDate(1899, 12, 30).addDays(static_cast<qint64>(ole)), QTime(0, 0));
}

QChart* NewChart(const QString& title) {
    auto* chart = new QChart;
    chart->setTitle(title);
    QFont f = chart->titleFont();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.15);
    chart->setTitleFont(f);
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->setBackgroundRoundness(0);
    chart->setLocalizeNumbers(true);  // "$400,000" rather than "$400000"
    // A fixed US English locale together with localized numbers puts comma thousands separators on
    // axis labels whatever the system locale is.
    chart->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    return chart;
}

}  // namespace

// The widget builders run before onLoad's refresh reads their combo boxes, check boxes and tabs.
// buildChartChoice's handler refers to tabs_, which buildPages creates later; that is fine because
// the handler runs only when its signal fires.
frmStatistics::frmStatistics(App& app, WindowManager& wm) : ChildWindow(app, wm) {
    setObjectName("frmStatistics");
    setWindowTitle("Collection Statistics");
    setHelpContext(109);

    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(8, 8, 8, 8);
    // The choice of records and of the chart, and the totals.
    auto* head = new QHBoxLayout;
    top->addLayout(head);
    head->addWidget(buildChoice());
    head->addWidget(buildChartChoice());
    head->addWidget(buildTotals());
    head->addStretch(1);
    top->addWidget(buildPages(), 1);
    top->addLayout(buildButtons());
    buildMenus();
}

QWidget* frmStatistics::buildChoice() {
    auto* show = new QGroupBox("Show", this);
    auto* sg = new QGridLayout(show);
    cmbCollection_ = new QComboBox(show);
    cmbCollection_->setObjectName("cmbCollection");
    cmbCollection_->setMinimumContentsLength(22);
    sg->addWidget(cmbCollection_, 0, 0, 1, 5);
    for (int i = 0; i < 5; ++i) {
        chkStatus_[i] = new QCheckBox(kStatusCaptions[static_cast<std::size_t>(i)], show);
        chkStatus_[i]->setObjectName(QString("chkStatus%1").arg(i));
        // Only Owned starts ticked, as in StatisticsChoice's default.
        chkStatus_[i]->setChecked(i == 0);
        sg->addWidget(chkStatus_[i], 1, i);
        // Each tick or untick recomputes at once rather than through refreshSoon.
        connect(chkStatus_[i], &QCheckBox::toggled, this, [this] { refresh(); });
    }
    connect(cmbCollection_, &QComboBox::activated, this, [this](int i) {
        // The item data holds the collection index (-1 for all). chosenRef_ keeps a reference to
        // that record so the choice can be found again after the collections change.
        chosen_ = cmbCollection_->itemData(i).toInt();
        chosenRef_ = RecordRef::At(this->app().user.iCollection, chosen_);
        refresh();
    });
    return show;
}

QWidget* frmStatistics::buildChartChoice() {
    auto* chart = new QGroupBox("Chart", this);
    auto* cg = new QGridLayout(chart);
    cmbMeasure_ = new QComboBox(chart);
    cmbMeasure_->setObjectName("cmbMeasure");
    for (const char* m : kMeasures) cmbMeasure_->addItem(m);
    optBars_ = new QRadioButton("&Bars", chart);
    optBars_->setObjectName("optBars");
    optPie_ = new QRadioButton("P&ie", chart);
    optPie_->setObjectName("optPie");
    optBars_->setChecked(true);
    cg->addWidget(cmbMeasure_, 0, 0, 1, 2);
    cg->addWidget(optBars_, 1, 0);
    cg->addWidget(optPie_, 1, 1);
    auto redrawBreakdowns = [this] {
        // Only the pages up to the metal page depend on the measure and on bars or pie, so only
        // they go stale; the completion and history keep their charts.
        for (int p = 0; p <= kMetalPage; ++p) pages_[static_cast<std::size_t>(p)].stale = true;
        showPage(tabs_->currentIndex());
    };
    connect(cmbMeasure_, &QComboBox::activated, this, redrawBreakdowns);
    // toggled fires on both checking and unchecking optPie_, so switching either way redraws once,
    // and optBars_ needs no handler of its own.
    connect(optPie_, &QRadioButton::toggled, this, redrawBreakdowns);
    return chart;
}

QWidget* frmStatistics::buildTotals() {
    auto* totals = new QGroupBox("Totals", this);
    auto* tg = new QGridLayout(totals);
    lblRecords_ = FigureLabel(totals, "lblRecords", 90);
    lblCoins_ = FigureLabel(totals, "lblCoins", 90);
    lblValue_ = FigureLabel(totals, "lblValue", 120);
    lblCost_ = FigureLabel(totals, "lblCost", 120);
    lblProfit_ = FigureLabel(totals, "lblProfit", 120);
    lblMelt_ = FigureLabel(totals, "lblMelt", 120);
    // Columns of captions and figures; the melt value under the market value.
    using Column = std::initializer_list<std::pair<const char*, QLabel*>>;
    int c = 0;
    // Each column takes two grid columns, caption then figure, with rows counted from 0 within
    // each column.
    for (Column column : {Column{{"Records", lblRecords_}, {"Coins", lblCoins_}},
                          Column{{"Total Value", lblValue_},
                                 {"Melt Value", lblMelt_},
                                 {"Total Cost", lblCost_},
                                 {"Profit", lblProfit_}}}) {
        int r = 0;
        for (auto [caption, label] : column) {
            tg->addWidget(new QLabel(caption, totals), r, c);
            tg->addWidget(label, r++, c + 1);
        }
        c += 2;
    }
    return totals;
}

// One page per breakdown, then the completion and the history: a chart with
// its table beside it.
QWidget* frmStatistics::buildPages() {
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName("tabStatistics");
    for (int p = 0; p < kPages; ++p) {
        auto* split = new QSplitter(Qt::Horizontal, tabs_);
        PageWidgets& w = pages_[static_cast<std::size_t>(p)];
        // A chart of many bars grows taller than the page and scrolls.
        auto* scroll = new QScrollArea(split);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        w.chart = new QChartView(scroll);
        w.chart->setObjectName(QString("chtPage%1").arg(p));
        w.chart->setRenderHint(QPainter::Antialiasing);
        w.chart->setMinimumSize(420, 320);
        scroll->setWidget(w.chart);
        w.table = new QTableWidget(split);
        w.table->setObjectName(QString("dgPage%1").arg(p));
        w.table->verticalHeader()->hide();
        w.table->setSelectionBehavior(QAbstractItemView::SelectRows);
        w.table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        w.table->setWordWrap(false);
        // Rows are one text line tall plus 6 pixels.
        w.table->verticalHeader()->setDefaultSectionSize(w.table->fontMetrics().height() + 6);
        split->setStretchFactor(0, 1);
        split->setStretchFactor(1, 1);
        split->setSizes({600, 600});
        // Page indices run through the breakdowns in BreakdownKind order, then metal, completion
        // and history. fillBreakdownTable cuts a breakdown tab's "By Country" back to "Country"
        // for its heading.
        const QString name = p < kBreakdownKinds ? QString("By %1").arg(BreakdownName(static_cast<BreakdownKind>(p)))
                             : p == kMetalPage      ? QString("By Metal")
                             : p == kCompletionPage ? QString("Series Completion")
                                                    : QString("Value History");
        // A screen reader names the chart and its table after the page.
        w.chart->setAccessibleName(name + " chart");
        w.table->setAccessibleName(name);
        tabs_->addTab(split, name);
    }
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int p) { showPage(p); });
    // The row index matches stats_.breakdowns[kByType] because the table is filled in that order.
    connect(pages_[kByType].table, &QTableWidget::cellDoubleClicked, this, [this](int row) { openType(row); });
    return tabs_;
}

QLayout* frmStatistics::buildButtons() {
    auto* buttons = new QHBoxLayout;
    auto button = [&](const char* name, const char* caption, auto slot) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        buttons->addWidget(b);
        connect(b, &QPushButton::clicked, this, slot);
    };
    buttons->addStretch(1);
    button("btnExportChart", "Export &Chart...", [this] { exportChart(); });
    button("btnExportTable", "Export &Table...", [this] { exportTable(); });
    button("btnPreview", "Pre&view...", [this] { preview(); });
    button("btnPrint", "&Print...", [this] { print(); });
    return buttons;
}

void frmStatistics::buildMenus() {
    QMenu* file = addMenu("&File");
    file->addAction("Export &Chart...", this, [this] { exportChart(); });
    file->addAction("Export &Table...", this, [this] { exportTable(); });
    file->addSeparator();
    file->addAction("Print Pre&view...", this, [this] { preview(); });
    file->addAction("&Print...", this, [this] { print(); });
    file->addSeparator();
    file->addAction("&Close Statistics", this, [this] { closeWindow(); });
}

void frmStatistics::onLoad() {
    MoveToTopLeft();
    if (QMdiSubWindow* sub = subWindow()) {
        const QSize room = wm().area().viewport()->size();
        // The sub-window is sized to at most 1240 by 820 pixels, smaller when the MDI area's
        // viewport is.
        sub->resize(std::min(1240, room.width()), std::min(820, room.height()));
    }
    // -1 selects All Collections.
    fillCollections(-1);
    refresh();
}

void frmStatistics::fillCollections(int32_t select) {
    cmbCollection_->clear();
    for (const auto& [name, index] : CollectionChoices(app().user)) {
        cmbCollection_->addItem(UiText(index < 0 ? std::string("All Collections") : name), index);
    }
    // When the collection to select is no longer offered, the first entry is shown and chosen_
    // becomes -1, the whole inventory.
    const int entry = cmbCollection_->findData(select);
    cmbCollection_->setCurrentIndex(std::max(0, entry));
    chosen_ = entry < 0 ? -1 : select;
    chosenRef_ = RecordRef::At(app().user.iCollection, chosen_);
}

StatisticsChoice frmStatistics::choice() const {
    StatisticsChoice c;
    c.collection = chosen_;
    for (std::size_t i = 0; i < 5; ++i) c.statuses[i] = chkStatus_[i]->isChecked();
    return c;
}

void frmStatistics::refresh() {
    // Clearing pending_ cancels any refresh refreshSoon has queued; its timer callback then finds
    // pending_ false and does nothing.
    pending_ = false;
    metalOnly_ = false;
    {
        // The busy cursor covers only the computation and is released before the widgets are
        // filled.
        BusyCursor busy(app().ui);
        stats_ = ComputeStatistics(app(), choice());
        metal_ = ComputeMetalStatistics(app(), choice());
        // A closed database has no history file, so the history stays empty.
        history_ = app().user.bClosed ? History{} : ReadHistory(HistoryPath(app().user.sCurrentDB));
    }
    fillTotals();
    // Every page goes stale but only the current one is drawn; the others redraw when their tab is
    // shown.
    for (PageWidgets& p : pages_) p.stale = true;
    showPage(tabs_->currentIndex());
}

void frmStatistics::refreshSoon(bool metalOnly) {
    // While a refresh is queued, a full request outweighs a metal-only one: metalOnly_ stays true
    // only if every request since the first was metal-only.
    if (pending_) {
        metalOnly_ = metalOnly_ && metalOnly;
        return;
    }
    pending_ = true;
    metalOnly_ = metalOnly;
    // A zero-delay timer runs once the event loop is free, so a burst of changes costs one
    // recompute; a closing window skips it.
    QTimer::singleShot(0, this, [this] {
        if (!pending_ || isClosing()) return;
        if (metalOnly_)
            refreshMetal();
        else
            refresh();
    });
}

void frmStatistics::refreshMetal() {
    // Only the metal statistics and the melt total are recomputed; the breakdowns, completion and
    // history stay as they were.
    pending_ = false;
    metal_ = ComputeMetalStatistics(app(), choice());
    fillTotals();
    pages_[kMetalPage].stale = true;
    showPage(tabs_->currentIndex());
}

void frmStatistics::fillTotals() {
    const Locale& loc = app().locale;
    const Figures& t = stats_.totals;
    lblRecords_->setText(UiText(FormatNumber(t.records, "###,###,##0", loc)));
    lblCoins_->setText(UiText(FormatNumber(t.coins, "###,###,##0", loc)));
    lblValue_->setText(Money(t.value, loc));
    lblCost_->setText(Money(t.cost, loc));
    lblProfit_->setText(Money(t.Profit(), loc));
    lblMelt_->setText(Money(metal_.melt.total.melt, loc));
}

void frmStatistics::showPage(int page) {
    if (page < 0 || page >= kPages) return;
    if (tabs_->currentIndex() != page) {
        tabs_->setCurrentIndex(page);  // comes back here
        return;
    }
    // The measure is that of the breakdowns; bars or pie, theirs and the metal's.
    cmbMeasure_->setEnabled(page < kBreakdownKinds);
    optBars_->setEnabled(page <= kMetalPage);
    optPie_->setEnabled(page <= kMetalPage);
    PageWidgets& w = pages_[static_cast<std::size_t>(page)];
    // A page drawn since the last change is left as it is.
    if (!w.stale) return;
    drawPage(page);
    w.stale = false;
}

void frmStatistics::drawPage(int page) {
    PageWidgets& w = pages_[static_cast<std::size_t>(page)];
    QChart* chart = page < kBreakdownKinds ? breakdownChart(static_cast<BreakdownKind>(page))
                    : page == kMetalPage      ? metalChart()
                    : page == kCompletionPage ? completionChart()
                                              : historyChart();
    // The new chart is set before the old one is deleted, so the view never holds a deleted chart;
    // setChart hands ownership of the old chart back to the caller.
    QChart* old = w.chart->chart();
    w.chart->setChart(chart);
    delete old;
    // Room for every bar's name: a bar chart with many bars gets taller.
    int bars = 0;
    for (QAbstractSeries* s : chart->series())
        if (auto* b = qobject_cast<QAbstractBarSeries*>(s)) bars = b->barSets().value(0) ? b->barSets()[0]->count() : 0;
    w.chart->setMinimumHeight(std::max(320, bars * 17 + 120));
    // Updates are held off while the table is refilled and its columns sized.
    w.table->setUpdatesEnabled(false);
    if (page < kBreakdownKinds)
        fillBreakdownTable(w.table, stats_.breakdowns[static_cast<std::size_t>(page)]);
    else if (page == kMetalPage)
        fillMetalTable(w.table);
    else if (page == kCompletionPage)
        fillCompletionTable(w.table);
    else
        fillHistoryTable(w.table);
    w.table->resizeColumnsToContents();
    // The name column is capped at 220 pixels; longer names are cut only on screen.
    w.table->setColumnWidth(0, std::min(w.table->columnWidth(0), 220));
    w.table->setUpdatesEnabled(true);
}

QChart* frmStatistics::breakdownChart(BreakdownKind k) {
    const int measure = cmbMeasure_->currentIndex();
    const std::vector<BreakdownRow>& rows = stats_.breakdowns[static_cast<std::size_t>(k)];
    QChart* chart = NewChart(QString("%1 by %2 \u2014 %3")
                                 .arg(kMeasures[static_cast<std::size_t>(measure)], BreakdownName(k),
                                      cmbCollection_->currentText()));
    // With no rows the chart has only its title and a "No records" line.
    if (rows.empty()) {
        chart->setTitle(TwoLineTitle(chart->title(), "No records"));
        return chart;
    }
    // The last row is the folded rest when LargestWithOther made one.
    const bool other = rows.back().label == kOtherRow;
    if (optPie_->isChecked()) {
        auto* pie = new QPieSeries(chart);
        double sum = 0;
        // Negative amounts, such as a loss under Profit, count as 0 both in the sum and as slices.
        // Slices of 30, 10 and -5 show 75%, 25% and 0%.
        for (const BreakdownRow& r : rows) sum += std::max(0.0, Measure(r.figures, measure));
        for (const BreakdownRow& r : rows) {
            const double v = std::max(0.0, Measure(r.figures, measure));
            QPieSlice* s = pie->append(
                QString("%1  %2%").arg(AxisLabel(r.label)).arg(sum > 0 ? 100.0 * v / sum : 0.0, 0, 'f', 1), v);
            // Slice labels are hidden; the legend on the right carries the names and shares.
            s->setLabelVisible(false);
        }
        // The folded rest is drawn grey so it stands apart from the named groups.
        if (other) pie->slices().back()->setColor(Qt::lightGray);
        if (k == kByType)
            connect(pie, &QPieSeries::clicked, this, [this, pie](QPieSlice* s) { openType(pie->slices().indexOf(s)); });
        chart->addSeries(pie);
        chart->legend()->setAlignment(Qt::AlignRight);
        return chart;
    }
    // "Other" would dwarf the rest: the title gives its figure instead (the
    // table has its line).
    const int n = static_cast<int>(rows.size()) - (other ? 1 : 0);
    if (other)
        chart->setTitle(TwoLineTitle(
            chart->title(), QString("The largest %1; the others together (\"Other\" in the table): %2")
                                .arg(n)
                                .arg(Money(Measure(rows.back().figures, measure), app().locale))));
    // Horizontal bars, the first row at the top.
    auto* set = new QBarSet(kMeasures[static_cast<std::size_t>(measure)]);
    QStringList labels;
    // Rows are appended last to first because horizontal bars start at the bottom, so row 0
    // becomes the top bar.
    for (int i = n - 1; i >= 0; --i) {
        *set << Measure(rows[static_cast<std::size_t>(i)].figures, measure);
        AppendUnique(labels, AxisLabel(rows[static_cast<std::size_t>(i)].label));
    }
    auto* bars = new QHorizontalBarSeries(chart);
    bars->append(set);
    bars->setBarWidth(0.7);
    // Bar index 0 is at the bottom and holds row n-1; with n = 10, bar 9 is row 0.
    if (k == kByType) connect(set, &QBarSet::clicked, this, [this, n](int index) { openType(n - 1 - index); });
    chart->addSeries(bars);
    chart->addAxis(NameAxis(chart, labels), Qt::AlignLeft);
    // The name axis is the only vertical axis at this point, so value(0) returns it.
    bars->attachAxis(chart->axes(Qt::Vertical).value(0));
    auto* amounts = new QValueAxis(chart);
    amounts->setLabelFormat(AmountFormat(app().locale));
    chart->addAxis(amounts, Qt::AlignBottom);
    bars->attachAxis(amounts);
    // All bars 0 (no costs yet): an axis of no length has no nice numbers.
    if (amounts->max() <= amounts->min()) amounts->setRange(amounts->min(), amounts->min() + 1);
    // Rounds the range out to readable tick values after the bars have set it.
    amounts->applyNiceNumbers();
    chart->legend()->hide();
    return chart;
}

// Melt value beside market value for each metal, or the melt value's
// shares as a pie; the prices under the title.
QChart* frmStatistics::metalChart() {
    const Locale& loc = app().locale;
    const MetalPrices& p = metal_.prices;
    QChart* chart = NewChart("Melt Value by Metal \u2014 " + cmbCollection_->currentText());
    // Without any record of a precious metal the chart has only its title and a note.
    if (metal_.melt.total.records == 0) {
        chart->setTitle(TwoLineTitle(chart->title(), "No coins of silver, gold or platinum"));
        return chart;
    }
    chart->setTitle(TwoLineTitle(
        chart->title(),
        p.silver + p.gold + p.platinum > 0
            ? QString("An ounce: silver %1, gold %2, platinum %3 (prices of %4)")
                  .arg(Money(p.silver, loc), Money(p.gold, loc), Money(p.platinum, loc), UiText(ShortDate(p.date, loc)))
            : QString("No metal prices yet: enter them with Market Values > Metal Prices")));
    if (optPie_->isChecked()) {
        auto* pie = new QPieSeries(chart);
        // Each slice's percentage is its metal's melt value over the total melt value.
        const double sum = metal_.melt.total.melt;
        // Each metal in its own colour: silver, gold, platinum.
        const std::array<QColor, 3> colours{QColor(0xa8, 0xa9, 0xad), QColor(0xd4, 0xaf, 0x37), QColor(0x6f, 0x82, 0x96)};
        for (std::size_t i = 0; i < kPreciousMetals.size(); ++i) {
            const MetalHolding& h = metal_.melt.metals[i];
            QPieSlice* s = pie->append(
                QString("%1  %2%").arg(PreciousMetalName(h.metal)).arg(sum > 0 ? 100.0 * h.melt / sum : 0.0, 0, 'f', 1),
                h.melt);
            s->setColor(colours[i]);
            s->setLabelVisible(false);
        }
        chart->addSeries(pie);
        chart->legend()->setAlignment(Qt::AlignRight);
        return chart;
    }
    // Silver at the top.
    auto* melt = new QBarSet("Melt Value");
    auto* value = new QBarSet("Market Value");
    QStringList labels;
    // Counts down from the last metal so that kPreciousMetals[0] ends up at the top; i-- > 0 stops
    // after index 0 without wrapping the unsigned index.
    for (std::size_t i = kPreciousMetals.size(); i-- > 0;) {
        *melt << metal_.melt.metals[i].melt;
        *value << metal_.value[i];
        labels << PreciousMetalName(kPreciousMetals[i]);
    }
    auto* bars = new QHorizontalBarSeries(chart);
    bars->append(melt);
    bars->append(value);
    bars->setBarWidth(0.7);
    chart->addSeries(bars);
    chart->addAxis(NameAxis(chart, labels), Qt::AlignLeft);
    bars->attachAxis(chart->axes(Qt::Vertical).value(0));
    auto* amounts = new QValueAxis(chart);
    amounts->setLabelFormat(AmountFormat(app().locale));
    // The axis spans 0 to the larger of the two totals, at least 1, so an all-zero chart still has
    // a length; a total bounds every single metal's bar.
    amounts->setRange(0, std::max({1.0, metal_.melt.total.melt, metal_.valueTotal}));
    chart->addAxis(amounts, Qt::AlignBottom);
    bars->attachAxis(amounts);
    amounts->applyNiceNumbers();
    chart->legend()->setAlignment(Qt::AlignBottom);
    return chart;
}

QChart* frmStatistics::completionChart() {
    const auto& rows = stats_.completion;
    // At most 20 bars, taken from the front of the completion, which is sorted most complete
    // first.
    const int shown = std::min(kCompletionBars, static_cast<int>(rows.size()));
    QChart* chart = NewChart("Series Completion \u2014 " + cmbCollection_->currentText());
    // The note appears only when some series were left off the chart.
    if (shown < static_cast<int>(rows.size()))
        chart->setTitle(TwoLineTitle(
            chart->title(),
            QString("The %1 most complete of %2 series (coins had/in the series); the table lists every one")
                .arg(shown)
                .arg(rows.size())));
    if (rows.empty()) {
        chart->setTitle(TwoLineTitle(chart->title(), "No series"));
        return chart;
    }
    auto* set = new QBarSet("Complete %");
    QStringList labels;
    // Reversed so the most complete series is the top bar; a label reads like "38/50  Lincoln
    // Cents".
    for (int i = shown - 1; i >= 0; --i) {
        const SeriesCompletion& c = rows[static_cast<std::size_t>(i)];
        *set << c.Percent();
        AppendUnique(labels, QString("%1/%2  %3").arg(c.have).arg(c.inSeries).arg(AxisLabel(c.label)));
    }
    auto* bars = new QHorizontalBarSeries(chart);
    bars->append(set);
    bars->setBarWidth(0.7);
    chart->addSeries(bars);
    chart->addAxis(NameAxis(chart, labels), Qt::AlignLeft);
    bars->attachAxis(chart->axes(Qt::Vertical).value(0));
    auto* percent = new QValueAxis(chart);
    // The axis is fixed at 0 to 100 so charts for different choices compare directly.
    percent->setRange(0, 100);
    percent->setLabelFormat("%.0f%%");
    chart->addAxis(percent, Qt::AlignBottom);
    bars->attachAxis(percent);
    chart->legend()->hide();
    return chart;
}

QChart* frmStatistics::historyChart() {
    // History points are filed under the collection's name, or under kAllInventory for the whole
    // inventory.
    const std::string name = historyName();
    QChart* chart = NewChart("Value History \u2014 " + cmbCollection_->currentText());
    auto* value = new QLineSeries(chart);
    value->setName("Value");
    auto* cost = new QLineSeries(chart);
    cost->setName("Cost");
    auto* melt = new QLineSeries(chart);
    melt->setName("Melt");
    // lo starts at 0, so the amount axis always includes 0; negative amounts lower it.
    double lo = 0, hi = 0;
    qint64 first = 0, last = 0;
    bool any = false, anyMelt = false;
    for (const HistoryPoint& p : history_.points) {
        if (p.collection != name) continue;
        const qint64 ms = DateOf(p.date).toMSecsSinceEpoch();
        value->append(static_cast<qreal>(ms), p.value);
        cost->append(static_cast<qreal>(ms), p.cost);
        melt->append(static_cast<qreal>(ms), p.melt);
        hi = std::max({hi, p.value, p.cost, p.melt});
        lo = std::min({lo, p.value, p.cost, p.melt});
        anyMelt = anyMelt || p.melt != 0;
        // first and last track the earliest and latest dates whatever order the points come in.
        first = any ? std::min(first, ms) : ms;
        last = any ? std::max(last, ms) : ms;
        any = true;
    }
    if (!any) {
        chart->setTitle(TwoLineTitle(chart->title(), "No history yet: a point is added when values change"));
        // None of the series was added to the chart, so all three are deleted here.
        delete value;
        delete cost;
        delete melt;
        return chart;
    }
    if (history_.skipped > 0)
        chart->setTitle(
            TwoLineTitle(chart->title(), QString("%1 damaged lines of the history file skipped").arg(history_.skipped)));
    // Points recorded before the melt value was: no melt line.
    QList<QLineSeries*> lines{value, cost};
    // anyMelt is set by any non-zero melt value; without one the melt series is dropped rather
    // than drawn as a flat line.
    if (anyMelt)
        lines << melt;
    else
        delete melt;
    for (QLineSeries* s : lines) {
        s->setPointsVisible(true);
        chart->addSeries(s);
    }
    auto* dates = new QDateTimeAxis(chart);
    dates->setFormat("MMM yyyy");
    const qint64 day = 86400000;
    // A day's margin on each side keeps single points off the ends of the axis.
    dates->setRange(QDateTime::fromMSecsSinceEpoch(first - day), QDateTime::fromMSecsSinceEpoch(last + day));
    // Points 2 days apart give 2+3 = 5 ticks, a single point gives 3, and longer spans are capped
    // at 6.
    dates->setTickCount(std::min<int>(6, static_cast<int>((last - first) / day) + 3));
    chart->addAxis(dates, Qt::AlignBottom);
    auto* amounts = new QValueAxis(chart);
    // The top gets 5% headroom; when every amount equals lo, as when all are 0, the axis spans lo
    // to lo+1.
    amounts->setRange(lo, hi > lo ? hi * 1.05 : lo + 1);
    amounts->setLabelFormat(AmountFormat(app().locale));
    amounts->applyNiceNumbers();
    chart->addAxis(amounts, Qt::AlignLeft);
    for (QLineSeries* s : lines) {
        s->attachAxis(dates);
        s->attachAxis(amounts);
    }
    chart->legend()->setAlignment(Qt::AlignBottom);
    return chart;
}

void frmStatistics::fillBreakdownTable(QTableWidget* t, const std::vector<BreakdownRow>& rows) {
    const Locale& loc = app().locale;
    t->clear();
    t->setColumnCount(6);
    // mid(3) drops "By " from the current tab's text, so the tab "By Country" heads its column
    // "Country".
    t->setHorizontalHeaderLabels({tabs_->tabText(tabs_->currentIndex()).mid(3), "Records", "Coins", "Value", "Cost", "Profit"});
    t->setRowCount(static_cast<int>(rows.size()));
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const BreakdownRow& r = rows[static_cast<std::size_t>(i)];
        t->setItem(i, 0, Cell(UiText(r.label), false));
        t->setItem(i, 1, Cell(UiText(FormatNumber(r.figures.records, "###,###,##0", loc)), true));
        t->setItem(i, 2, Cell(UiText(FormatNumber(r.figures.coins, "###,###,##0", loc)), true));
        t->setItem(i, 3, Cell(Money(r.figures.value, loc), true));
        t->setItem(i, 4, Cell(Money(r.figures.cost, loc), true));
        t->setItem(i, 5, Cell(Money(r.figures.Profit(), loc), true));
    }
}

void frmStatistics::fillMetalTable(QTableWidget* t) {
    const Locale& loc = app().locale;
    t->clear();
    t->setColumnCount(8);
    t->setHorizontalHeaderLabels(
        {"Metal", "Price / oz", "Records", "Coins", "Fine Ounces", "Melt Value", "Market Value", "Value / Melt"});
    // One row per metal plus a total row.
    t->setRowCount(static_cast<int>(kPreciousMetals.size()) + 1);
    auto row = [&](int i, const QString& name, const QString& price, const MetalHolding& h, double value) {
        t->setItem(i, 0, Cell(name, false));
        t->setItem(i, 1, Cell(price, true));
        t->setItem(i, 2, Cell(UiText(FormatNumber(h.records, "###,###,##0", loc)), true));
        t->setItem(i, 3, Cell(UiText(FormatNumber(h.coins, "###,###,##0", loc)), true));
        t->setItem(i, 4, Cell(UiText(FormatNumber(h.ounces, "###,###,##0.0000", loc)), true));
        t->setItem(i, 5, Cell(Money(h.melt, loc), true));
        t->setItem(i, 6, Cell(Money(value, loc), true));
        // The ratio column shows "-" when there is no melt value to divide by.
        t->setItem(i, 7, Cell(h.melt > 0 ? UiText(FormatNumber(Premium(value, h.melt), "##0.00", loc)) : QString("-"), true));
    };
    for (std::size_t i = 0; i < kPreciousMetals.size(); ++i) {
        const MetalHolding& h = metal_.melt.metals[i];
        row(static_cast<int>(i), PreciousMetalName(h.metal), Money(metal_.prices.Of(h.metal), loc), h, metal_.value[i]);
    }
    const int total = static_cast<int>(kPreciousMetals.size());
    // The total row has an empty price cell.
    row(total, "Total", QString(), metal_.melt.total, metal_.valueTotal);
    // Every cell of the total row exists, because the row lambda sets all eight columns, and each
    // is made bold.
    for (int c = 0; c < t->columnCount(); ++c) {
        QFont bold = t->item(total, c)->font();
        bold.setBold(true);
        t->item(total, c)->setFont(bold);
    }
}

void frmStatistics::fillCompletionTable(QTableWidget* t) {
    const Locale& loc = app().locale;
    t->clear();
    t->setColumnCount(6);
    t->setHorizontalHeaderLabels({"Type", "Have", "In Series", "Complete", "Average Grade", "Cost to Finish"});
    t->setRowCount(static_cast<int>(stats_.completion.size()));
    for (int i = 0; i < static_cast<int>(stats_.completion.size()); ++i) {
        const SeriesCompletion& c = stats_.completion[static_cast<std::size_t>(i)];
        t->setItem(i, 0, Cell(UiText(c.label), false));
        t->setItem(i, 1, Cell(QString::number(c.have), true));
        t->setItem(i, 2, Cell(QString::number(c.inSeries), true));
        t->setItem(i, 3, Cell(QString::number(c.Percent(), 'f', 1) + "%", true));
        t->setItem(i, 4, Cell(UiText(c.averageGrade), false));
        const std::string cost =
            c.Needed() == 0 ? std::string("complete")
                            : loc.currencySymbol + FormatSingle(c.costToFinish, "###,###,##0.00", loc) + (c.rare ? " + rare" : "");
        t->setItem(i, 5, Cell(UiText(cost), true));
    }
}

void frmStatistics::fillHistoryTable(QTableWidget* t) {
    const Locale& loc = app().locale;
    const std::string name = historyName();
    t->clear();
    t->setColumnCount(6);
    t->setHorizontalHeaderLabels({"Date", "Records", "Coins", "Value", "Cost", "Melt"});
    t->setRowCount(0);
    // The points are walked back to front, the reverse of the order the chart and pageCsv use.
    for (auto it = history_.points.rbegin(); it != history_.points.rend(); ++it) {
        if (it->collection != name) continue;
        const int i = t->rowCount();
        t->insertRow(i);
        t->setItem(i, 0, Cell(UiText(ShortDate(it->date, loc)), false));
        t->setItem(i, 1, Cell(UiText(FormatNumber(it->records, "###,###,##0", loc)), true));
        t->setItem(i, 2, Cell(UiText(FormatNumber(it->coins, "###,###,##0", loc)), true));
        t->setItem(i, 3, Cell(Money(it->value, loc), true));
        t->setItem(i, 4, Cell(Money(it->cost, loc), true));
        t->setItem(i, 5, Cell(Money(it->melt, loc), true));
    }
}

void frmStatistics::openType(int row) {
    const auto& rows = stats_.breakdowns[kByType];
    // Rows of no catalogue type, "Other" among them, open nothing.
    if (row < 0 || row >= static_cast<int>(rows.size()) || rows[static_cast<std::size_t>(row)].type < 0) return;
    const int32_t type = rows[static_cast<std::size_t>(row)].type, coll = chosen_;
    int16_t status = kOwned;
    // The inventory list opens at the first ticked status, or at Owned when none is ticked.
    for (int16_t i = 0; i < 5; ++i)
        if (chkStatus_[static_cast<std::size_t>(i)]->isChecked()) {
            status = i;
            break;
        }
    wm().commands().run(command::kInventoryList, InventoryListRequest{type, coll, status});
}

std::string frmStatistics::historyName() const {
    const UserDb& u = app().user;
    // A chosen index past the end falls back to the whole inventory's name.
    return chosen_ >= 0 && chosen_ < u.iCollections() ? u.iCollection[static_cast<std::size_t>(chosen_)].sName
                                                     : std::string(kAllInventory);
}

std::string frmStatistics::pageCsv(int page) const {
    if (page < kBreakdownKinds)
        return BreakdownCsv(stats_.breakdowns[static_cast<std::size_t>(page)], BreakdownName(static_cast<BreakdownKind>(page)));
    if (page == kMetalPage) return MetalStatisticsCsv(metal_);
    if (page == kCompletionPage) return CompletionCsv(stats_.completion);
    // The history export is the header followed by each of the collection's points in stored
    // order.
    std::string out = std::string(kHistoryHeader) + "\n";
    const std::string name = historyName();
    for (const HistoryPoint& p : history_.points)
        if (p.collection == name) out += HistoryLine(p, true) + "\n";
    return out;
}

void frmStatistics::exportChart() {
    const int page = tabs_->currentIndex();
    // The default file name is the tab text without spaces, in lower case: "By Country" gives
    // "bycountry.png".
    const QString base = tabs_->tabText(page).remove(' ').toLower();
    auto path = wm().files().choose({true, "Export Chart", QString::fromStdString(app().dataDir.string()),
                                 "PNG Images (*.png);;SVG Images (*.svg)", "png", base + ".png"});
    if (!path) return;
    QChartView* view = pages_[static_cast<std::size_t>(page)].chart;
    bool ok = true;
    // The format follows the chosen file's extension, and anything other than .svg is saved as
    // PNG.
    if (path->endsWith(".svg", Qt::CaseInsensitive)) {
        QSvgGenerator svg;
        svg.setFileName(*path);
        svg.setSize(view->size());
        // The view box matches the widget's size, so the SVG draws at the on-screen scale.
        svg.setViewBox(QRect(QPoint(0, 0), view->size()));
        svg.setTitle(tabs_->tabText(page));
        QPainter painter;
        ok = painter.begin(&svg);
        if (ok) view->render(&painter);
    } else {
        // grab copies the view as it is on screen, at its current size.
        ok = view->grab().save(*path, "PNG");
    }
    if (!ok)
        app().ui.Message("The chart could not be saved as " + UiBytes(*path) + ".", "Collection Statistics",
                         Icon::Exclamation, Buttons::Ok);
}

void frmStatistics::exportTable() {
    const int page = tabs_->currentIndex();
    const QString base = tabs_->tabText(page).remove(' ').toLower();
    auto path = wm().files().choose({true, "Export Table", QString::fromStdString(app().dataDir.string()),
                                 "CSV Files (*.csv)", "csv", base + ".csv"});
    if (!path) return;
    // The CSV is the same text pageCsv gives for the current page; a write failure is reported
    // through ShowFileError.
    if (ErrorInfo e = WriteOutputFile(app(), path->toStdString(), pageCsv(page))) ShowFileError(app().ui, e);
}

void frmStatistics::printOn(QPrinter& printer) {
    const int page = tabs_->currentIndex();
    QPainter painter;
    if (!painter.begin(&printer)) return;
    // Drawing is in device pixels of the printable area, with the origin at its top left.
    const QRectF area = printer.pageLayout().paintRectPixels(printer.resolution());
    const QRectF paper(0, 0, area.width(), area.height());
    // The chart over the upper half of the first page, then the table.
    QChartView* view = pages_[static_cast<std::size_t>(page)].chart;
    const QRectF chartRect(0, 0, paper.width(), paper.height() * 0.48);
    // The chart keeps its aspect ratio inside the top 48% of the first page.
    view->render(&painter, chartRect, view->viewport()->rect(), Qt::KeepAspectRatio);
    const QTableWidget* t = pages_[static_cast<std::size_t>(page)].table;
    QFont font = painter.font();
    font.setPointSizeF(9);
    painter.setFont(font);
    const qreal line = painter.fontMetrics().height() * 1.2;
    const int columns = t->columnCount();
    // The first column takes 40% of the width and the others share the rest equally; the six
    // breakdown columns give each of the five others 12%.
    const qreal first = paper.width() * 0.4, rest = columns > 1 ? (paper.width() - first) / (columns - 1) : 0;
    // text maps a column index to a string, so headings and cells share one drawing routine.
    auto drawRow = [&](qreal y, auto text, bool bold) {
        QFont f = font;
        f.setBold(bold);
        painter.setFont(f);
        for (int c = 0; c < columns; ++c) {
            const QRectF cell(c == 0 ? 0 : first + (c - 1) * rest, y, c == 0 ? first : rest, line);
            painter.drawText(cell, (c == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter, text(c));
        }
    };
    auto heading = [&](int c) { return t->horizontalHeaderItem(c) ? t->horizontalHeaderItem(c)->text() : QString(); };
    qreal y = chartRect.bottom() + line;
    drawRow(y, heading, true);
    y += line;
    for (int row = 0; row < t->rowCount(); ++row) {
        // A row that would pass the bottom of the page starts a new page, headed again by the
        // column headings.
        if (y + line > paper.height()) {
            printer.newPage();
            y = 0;
            drawRow(y, heading, true);
            y += line;
        }
        drawRow(y, [&](int c) { return t->item(row, c) ? t->item(row, c)->text() : QString(); }, false);
        y += line;
    }
}

void frmStatistics::print() {
    // Without a printer only the preview can show the pages.
    if (!PrintService::available()) {
        app().ui.Message("No printer is available.  Choose Preview to see the pages.", "Collection Statistics",
                         Icon::Exclamation, Buttons::Ok);
        return;
    }
    printOn(wm().printing().printer());
}

void frmStatistics::preview() {
    QPrintPreviewDialog dialog(&wm().printing().printer(), this);
    dialog.setWindowTitle("Statistics Preview");
    // The dialog asks for the pages on each preview refresh, and printOn draws the current tab
    // each time.
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* printer) { printOn(*printer); });
    dialog.resize(900, 1000);
    dialog.exec();
}

void frmStatistics::onDataChanged(const Change& c) {
    if (c.table == TableId::Collection) {
        // Indices may shift when collections change, so the chosen collection is found again
        // through its reference; when the reference holds none, -1 (the whole inventory) is
        // selected.
        const int32_t chosen = chosenRef_.Held() ? chosenRef_.Find(app().user.iCollection) : -1;
        fillCollections(chosen);
    }
    // New metal prices change the melt values only.
    refreshSoon(c.table == TableId::MetalPrice);
}

}  // namespace velmora
