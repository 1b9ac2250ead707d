/*
 * Shows record indexes in a QTableView whose model builds a row's cells through the caller's
 * source function only when the view asks for them. setRows resets the model and drops the one-row
 * cache; data fills that cache on the first cell asked for in a row and serves the row's other
 * cells from it. Picture columns, chosen by bits of a mask, give a shared check or blank pixmap, a
 * boolean under kCheckedRole and a spoken text, and the delegate paints the mark centred from that
 * boolean. CoinGrid sizes columns from twips through one pixels-per-twip factor, rescales them in
 * proportion to the window width and keeps the table a whole number of rows high.
 */
#include "widgets/CoinGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QResizeEvent>
#include <QStyledItemDelegate>
#include <cmath>

namespace velmora {

namespace {
// Every value other than Center and Right aligns left; all three are vertically centred.
Qt::Alignment ToQt(Align a) {
    switch (a) {
        case Align::Center: return Qt::AlignHCenter | Qt::AlignVCenter;
        case Align::Right: return Qt::AlignRight | Qt::AlignVCenter;
        default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// A check mark in the 13 by 13 square at topLeft.
void DrawCheckMark(QPainter& g, QPointF topLeft, const QColor& colour) {
    g.save();
    g.setRenderHint(QPainter::Antialiasing);
    QPen pen(colour);
    pen.setWidthF(2.2);
    g.setPen(pen);
    g.translate(topLeft);
    // The three points lie inside the 13 by 13 square, so the mark never leaves its cell box.
    g.drawPolyline(QPolygonF({QPointF(2, 7), QPointF(5.5, 10.5), QPointF(11, 2.5)}));
    g.restore();
}

QPixmap DrawCheck(bool checked) {
    QPixmap p(13, 13);
    p.fill(Qt::transparent);
    if (checked) {
        QPainter g(&p);
        DrawCheckMark(g, {0, 0}, QApplication::palette().color(QPalette::Text));
    }
    return p;
}

// Paints the check mark of a picture column in the middle of its cell, in
// the cell's text colour.
class CentredPictureDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& i) const override {
        QStyledItemDelegate::initStyleOption(o, i);
        o->decorationAlignment = Qt::AlignCenter;
        if (o->features & QStyleOptionViewItem::HasDecoration) o->decorationSize = QSize(13, 13);
    }
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QVariant checked = index.data(CoinGridModel::kCheckedRole);
        // Text columns, and picture columns of a row without a record, have no kCheckedRole value
        // and are painted the standard way, showing the blank decoration.
        if (!checked.isValid()) {
            QStyledItemDelegate::paint(p, option, index);
            return;
        }
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        QStyle* style = o.widget ? o.widget->style() : QApplication::style();
        // The item panel paints the cell background and selection first; an unchecked cell ends
        // there, a checked one gets the mark on top.
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &o, p, o.widget);
        if (!checked.toBool()) return;
        const bool selected = o.state & QStyle::State_Selected;
        QRect r(0, 0, 13, 13);
        r.moveCenter(option.rect.center());
        // On a selected row the mark takes the highlighted text colour so it stays visible on the
        // selection background.
        DrawCheckMark(*p, r.topLeft(), o.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    }
};
}  // namespace

CoinGridModel::CoinGridModel(std::vector<GridColumn> columns, quint32 pictureColumns, QObject* parent)
    : QAbstractTableModel(parent), columns_(std::move(columns)), pictureColumns_(pictureColumns) {}

void CoinGridModel::setRows(std::vector<int32_t> indexes, std::function<GridCells(int32_t)> source) {
    beginResetModel();
    indexes_ = std::move(indexes);
    source_ = std::move(source);
    // Row numbers repeat after a reset, so a kept cache for row 0 would otherwise serve the old
    // record's cells to the new row 0.
    cachedRow_ = -1;
    endResetModel();
}

int32_t CoinGridModel::indexAt(int row) const {
    // Out of range gives -1, which is also what the single placeholder row of an empty grid gets.
    return row >= 0 && static_cast<std::size_t>(row) < indexes_.size() ? indexes_[static_cast<std::size_t>(row)] : -1;
}

int CoinGridModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    // An empty list still shows one blank row.
    return std::max<int>(1, static_cast<int>(indexes_.size()));
}

int CoinGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant CoinGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const int col = index.column();
    // Bit col of the mask: a mask of 0b100 makes column 2, counted from 0, a picture column.
    const bool picture = (pictureColumns_ >> col) & 1u;
    // Alignment is answered before any row lookup, so it also holds on the placeholder row.
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(ToQt(columns_[static_cast<std::size_t>(col)].align));
    if (role != Qt::DisplayRole && role != Qt::DecorationRole && role != kCheckedRole && role != Qt::AccessibleTextRole)
        return {};
    const int32_t idx = indexAt(index.row());
    if (idx < 0 || !source_) {
        if (picture && role == Qt::DecorationRole) return checkPicture(false);
        return {};
    }
    // The cache is keyed by row only: painting the cells of row 5 calls source once, but cells
    // asked for from alternating rows rebuild it each time.
    if (cachedRow_ != index.row()) {
        cached_ = source_(idx);
        cachedRow_ = index.row();
    }
    if (picture) {
        const bool checked = (cached_.checks >> col) & 1u;
        if (role == Qt::DecorationRole) return checkPicture(checked);
        if (role == kCheckedRole) return checked;
        if (role == Qt::AccessibleTextRole) return checked ? QStringLiteral("Checked") : QStringLiteral("Not checked");
        return {};
    }
    // A row whose text list is shorter than the columns shows empty cells rather than reading past
    // it.
    if (role == Qt::DisplayRole && col < cached_.text.size()) return cached_.text[col];
    return {};
}

QVariant CoinGridModel::headerData(int section, Qt::Orientation o, int role) const {
    if (o != Qt::Horizontal || section < 0 || section >= static_cast<int>(columns_.size())) return {};
    if (role == Qt::DisplayRole) return QString::fromLatin1(columns_[static_cast<std::size_t>(section)].header);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(ToQt(columns_[static_cast<std::size_t>(section)].align));
    return {};
}

const QPixmap& CoinGridModel::checkPicture(bool checked) {
    // Built once on first use and shared by every grid, with the text colour the application
    // palette had at that moment.
    static const QPixmap blank = DrawCheck(false);
    static const QPixmap check = DrawCheck(true);
    return checked ? check : blank;
}

CoinGrid::CoinGrid(const QString& name, std::vector<GridColumn> columns, quint32 pictureColumns, QWidget* parent)
    : QWidget(parent) {
    // The widths are copied before the columns are moved into the model.
    for (const GridColumn& c : columns) twips_.push_back(c.twips);
    view_ = new QTableView(this);
    view_->setObjectName(name);
    model_ = new CoinGridModel(std::move(columns), pictureColumns, view_);
    view_->setModel(model_);
    view_->setItemDelegate(new CentredPictureDelegate(view_));
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setWordWrap(false);
    view_->setTabKeyNavigation(false);
    view_->verticalHeader()->hide();
    view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // One fixed row height, the font height plus 4, which resizeEvent and scrollToRowTop both
    // divide by.
    view_->verticalHeader()->setDefaultSectionSize(view_->fontMetrics().height() + 4);
    view_->horizontalHeader()->setHighlightSections(false);
    view_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    view_->horizontalHeader()->setMinimumSectionSize(1);
    view_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The narrowest columns must hold a four-digit year and their heading.
    const QFontMetrics fm = view_->fontMetrics();
    const QFontMetrics hm = view_->horizontalHeader()->fontMetrics();
    double scale = 1.0;
    // Column 0 is left out; every later column must fit the wider of "8888" and its heading, plus
    // 12 pixels.
    for (std::size_t c = 1; c < twips_.size(); ++c) {
        const int need = std::max(fm.horizontalAdvance("8888"), hm.horizontalAdvance(model_->headerData(
                                                                    static_cast<int>(c), Qt::Horizontal, Qt::DisplayRole)
                                                                                           .toString())) +
                         12;
        // Example: a 600 twip column at 15 twips a pixel is 40 pixels; a need of 50 pixels gives
        // scale 1.25. The scale only grows, so the largest shortfall widens all columns alike.
        scale = std::max(scale, need / (twips_[c] / double(kTwipsPerPixel)));
    }
    // One factor for every column keeps the twip proportions while the narrowest column fits.
    pixelsPerTwip_ = scale / kTwipsPerPixel;
    setColumnTwips(twips_);
    connect(view_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& now, const QModelIndex&) { emit currentRowChanged(now.isValid() ? now.row() : -1); });
    connect(view_, &QTableView::doubleClicked, this, [this](const QModelIndex& i) { emit activated(i.row()); });
    // The model is reset on every fill: keep the selection model's signal.
    setFocusProxy(view_);
}

int CoinGrid::currentRow() const {
    QModelIndex i = view_->currentIndex();
    return i.isValid() ? i.row() : -1;
}

void CoinGrid::selectRow(int row) {
    // Row 0 of an empty grid passes, since rowCount is 1 there.
    if (row < 0 || row >= model_->rowCount()) return;
    view_->setCurrentIndex(model_->index(row, 1));
    view_->selectRow(row);
}

void CoinGrid::scrollToRowTop(int row) {
    const int count = model_->rowCount();
    const int h = rowHeight();
    // Whole rows that fit the viewport; a zero row height counts as one row.
    const int visible = h > 0 ? view_->viewport()->height() / h : 1;
    // Rows go to TopRowFor counted from 1 and its answer is turned back to count from 0, clamped
    // at 0 below.
    const int top = TopRowFor(row + 1, count, visible) - 1;
    view_->scrollTo(model_->index(std::max(0, top), 1), QAbstractItemView::PositionAtTop);
}

int CoinGrid::rowHeight() const { return view_->verticalHeader()->defaultSectionSize(); }

void CoinGrid::setColumnTwips(const std::vector<int>& twips) {
    twips_ = twips;
    for (std::size_t c = 0; c < twips_.size(); ++c)
        view_->setColumnWidth(static_cast<int>(c), std::max(0, static_cast<int>(std::lround(twips_[c] * pixelsPerTwip_))));
}

void CoinGrid::scaleColumns(int windowWidthTwips) {
    // The first call only records the width; later calls rescale from the width recorded last, and
    // an unchanged width leaves the columns alone.
    if (widthTwips_ > 0 && windowWidthTwips != widthTwips_) setColumnTwips(ScaleColumns(twips_, widthTwips_, windowWidthTwips));
    widthTwips_ = windowWidthTwips;
}

void CoinGrid::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // A whole number of data rows below the header.
    const int header = view_->horizontalHeader()->height();
    const int frame = 2 * view_->frameWidth();
    const int row = std::max(1, rowHeight());
    // Example: height 200, header 24, frame 2 and rows of 20 give n = 8 and h = 186, leaving 14
    // pixels empty below. At least one row is kept, but the table is never taller than the widget.
    const int n = std::max(1, (height() - header - frame) / row);
    int h = std::min(height(), n * row + header + frame);
    view_->setGeometry(0, 0, width(), h);
}

}  // namespace velmora
