#pragma once
// Collection statistics: the totals of a collection (or the whole
// inventory) for the ticked statuses, where its value sits by country,
// category, type, grade, decade and status, the silver, gold and platinum
// in it at today's metal prices, how complete each series is, and the value
// history, each as a chart beside its table.

#include <array>
#include <cstdint>
#include <vector>

#include "widgets/ChildWindow.h"
#include "statistics/History.h"
#include "statistics/MetalStatistics.h"
#include "statistics/Statistics.h"
#include "store/Table.h"

class QCheckBox;
class QLayout;
class QComboBox;
class QLabel;
class QPainter;
class QPrinter;
class QRadioButton;
class QTabWidget;
class QTableWidget;

class QChart;
class QChartView;

namespace velmora {

class frmStatistics : public ChildWindow {
    Q_OBJECT
public:
    frmStatistics(App& app, WindowManager& wm);

    // The pages of the tab: one per breakdown, then these three.
    enum Page : int { kMetalPage = kBreakdownKinds, kCompletionPage, kHistoryPage, kPages };

    const Statistics& statistics() const { return stats_; }
    const MetalStatistics& metal() const { return metal_; }
    const History& history() const { return history_; }
    int32_t chosenCollection() const { return chosen_; }
    QChartView* chartOf(int page) const { return pages_[static_cast<std::size_t>(page)].chart; }
    QTableWidget* tableOf(int page) const { return pages_[static_cast<std::size_t>(page)].table; }
    void showPage(int page);

    void exportChart();
    void exportTable();
    void print();
    void preview();
    // Opens the inventory list on the type of row `row` of the type breakdown.
    void openType(int row);

protected:
    void onLoad() override;
    void onDataChanged(const Change& c) override;

private:
    // The constructor's builders, by area.
    QWidget* buildChoice();
    QWidget* buildChartChoice();
    QWidget* buildTotals();
    QWidget* buildPages();
    QLayout* buildButtons();
    void buildMenus();

    void fillCollections(int32_t select);
    StatisticsChoice choice() const;
    // Computes again and draws the page shown; the other pages when shown.
    void refresh();
    // Many changes in a row make one refresh; when every one was of the
    // metal prices, only the melt figures are computed again.
    void refreshSoon(bool metalOnly = false);
    void refreshMetal();
    void fillTotals();
    void drawPage(int page);
    QChart* breakdownChart(BreakdownKind k);
    QChart* metalChart();
    QChart* completionChart();
    QChart* historyChart();
    void fillBreakdownTable(QTableWidget* t, const std::vector<BreakdownRow>& rows);
    void fillMetalTable(QTableWidget* t);
    void fillCompletionTable(QTableWidget* t);
    void fillHistoryTable(QTableWidget* t);
    std::string pageCsv(int page) const;
    // The chosen collection's name in the history ("Inventory" for all).
    std::string historyName() const;
    void printOn(QPrinter& printer);

    struct PageWidgets {
        QChartView* chart = nullptr;
        QTableWidget* table = nullptr;
        bool stale = true;
    };

    QComboBox* cmbCollection_;
    std::array<QCheckBox*, 5> chkStatus_{};
    QRadioButton* optBars_;
    QRadioButton* optPie_;
    QComboBox* cmbMeasure_;
    QLabel* lblRecords_;
    QLabel* lblCoins_;
    QLabel* lblValue_;
    QLabel* lblCost_;
    QLabel* lblProfit_;
    QLabel* lblMelt_;
    QTabWidget* tabs_;
    std::array<PageWidgets, kPages> pages_;

    Statistics stats_;
    MetalStatistics metal_;
    History history_;
    int32_t chosen_ = -1;
    RecordRef chosenRef_;
    bool pending_ = false;
    bool metalOnly_ = false;
};

}  // namespace velmora
