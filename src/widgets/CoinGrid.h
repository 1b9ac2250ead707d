#pragma once
// The grid of the coin windows: a table model that asks for the cells of a
// row only when the view shows it (so a view of 32,767 records fills at
// once), a fixed header row, whole-row selection, check pictures centred
// in their cells, column widths in twips that keep their proportions when
// the window is resized, and a height of whole rows.

#include <QAbstractTableModel>
#include <QPixmap>
#include <QTableView>
#include <functional>
#include <vector>

#include "widgets/GridLayout.h"

namespace velmora {

// The cells of one row: texts by column, and for picture columns whether
// the check mark (else the blank picture) is shown.
struct GridCells {
    QStringList text;
    quint32 checks = 0;  // bit c: check mark in column c
};

class CoinGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    CoinGridModel(std::vector<GridColumn> columns, quint32 pictureColumns, QObject* parent);

    // Replaces the rows: one per index, whose cells source gives. With no
    // index the grid keeps one empty row.
    void setRows(std::vector<int32_t> indexes, std::function<GridCells(int32_t)> source);
    const std::vector<int32_t>& indexes() const { return indexes_; }
    // The index shown in a row (from 0), or -1.
    int32_t indexAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

    static const QPixmap& checkPicture(bool checked);
    // Picture columns: whether the cell holds the check mark (no value in
    // a row without a record). A screen reader hears "Checked" or "Not
    // checked" (Qt::AccessibleTextRole).
    static constexpr int kCheckedRole = Qt::UserRole + 1;

private:
    std::vector<GridColumn> columns_;
    quint32 pictureColumns_;
    std::vector<int32_t> indexes_;
    std::function<GridCells(int32_t)> source_;
    // The last row asked for, so that the cells of a row are built once per
    // paint of that row rather than once per cell.
    mutable int cachedRow_ = -1;
    mutable GridCells cached_;
};

// The view with its model; the container keeps the table at a whole number
// of rows.
class CoinGrid : public QWidget {
    Q_OBJECT
public:
    CoinGrid(const QString& name, std::vector<GridColumn> columns, quint32 pictureColumns, QWidget* parent);

    QTableView* view() const { return view_; }
    CoinGridModel* model() const { return model_; }

    // The current row (from 0), -1 when none.
    int currentRow() const;
    void selectRow(int row);
    // Brings a row into view the way the inventory list does: the row at
    // the top unless that leaves the last page short.
    void scrollToRowTop(int row);
    // Scales the columns to a new window width (the proportional resize).
    void scaleColumns(int windowWidthTwips);
    void setColumnTwips(const std::vector<int>& twips);
    const std::vector<int>& columnTwips() const { return twips_; }
    int rowHeight() const;
    // Pixels per twip: 1/15, enlarged when the font is wider than the one
    // the twip widths were made for, so that a year and the column headings
    // fit their columns; windows size themselves by the same measure.
    double pixelsPerTwip() const { return pixelsPerTwip_; }

signals:
    void currentRowChanged(int row);
    void activated(int row);

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    QTableView* view_;
    CoinGridModel* model_;
    std::vector<int> twips_;
    int widthTwips_ = 0;  // the window width at the last scaling
    double pixelsPerTwip_ = 1.0 / kTwipsPerPixel;
};

}  // namespace velmora
