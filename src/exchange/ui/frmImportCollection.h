#pragma once
// File > Import Collection: the wizard that brings another program's
// collection in. Source file and choices, the column mapping (spreadsheets,
// with named mappings kept in the program folder), the preview of every row
// (filtered by outcome; a coin chosen, among the candidates or found in the
// catalogue, for the row and the rows identical to it, or the row skipped
// by hand), the import of all rows or none with its progress, and the
// summary: the rows not imported and the way to the inventory.

#include <functional>
#include <memory>

#include "exchange/CollectionImport.h"
#include "exchange/ExchangeView.h"
#include "widgets/WindowManager.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTableWidget;

namespace velmora {

class QtContainerReader;

class frmImportCollection : public ChildWindow, public ExchangeView {
    Q_OBJECT
public:
    frmImportCollection(App& app, WindowManager& wm);
    ~frmImportCollection() override;

    enum Page { kSource, kMapping, kPreview, kSummary };
    int page() const;

    // ExchangeView: the progress bar of long reads.
    void InitGauge() override;
    void UpdateGauge(float fraction) override;
    void HideGauge() override;
    bool ReleaseCatalogue() override;
    bool ReleaseUserDatabase() override;

protected:
    void onLoad() override;
    void onDataChanged(const Change& c) override;

private:
    void buildSource();
    void buildMapping();
    void buildPreview();
    void buildSummary();
    void buildButtons();

    void browse();
    void next();
    void back();
    void readSource();
    void fillMapping(const std::vector<std::string>& headers);
    ColumnMapping mappingChosen() const;
    void fillMappingNames();
    void loadMapping();
    void saveMapping();
    void fillPreview();
    // The plan's row of the selected line, or -1; a change to it, shown.
    int selectedRow() const;
    void changeRow(const std::function<void(PlannedRow&)>& change);
    void rowChosen();
    void candidateChosen(int index);
    void skipRow();
    void findCoins();
    void importRows();
    void setBusy(bool busy);
    void saveRejected();
    void showPage(Page p);
    CollectionImportOptions options() const;

    std::unique_ptr<QtContainerReader> containers_;
    std::unique_ptr<CollectionImport> import_;
    std::vector<std::string> headers_;
    bool importing_ = false;

    QStackedWidget* pages_ = nullptr;
    QLineEdit* txtFile_ = nullptr;
    QComboBox* cmbFormat_ = nullptr;
    QCheckBox* chkAddMissing_ = nullptr;
    QCheckBox* chkStorage_ = nullptr;
    QCheckBox* chkAgain_ = nullptr;
    QLineEdit* txtCollection_ = nullptr;
    QLineEdit* txtCountry_ = nullptr;
    QTableWidget* grdMapping_ = nullptr;
    QComboBox* cmbMapping_ = nullptr;
    QLineEdit* txtMappingName_ = nullptr;
    QComboBox* cmbFilter_ = nullptr;
    QTableWidget* grdPreview_ = nullptr;
    QComboBox* cmbCandidate_ = nullptr;
    QLineEdit* txtFind_ = nullptr;
    QCheckBox* chkAlike_ = nullptr;
    QLabel* lblFormat_ = nullptr;
    QLabel* lblCounts_ = nullptr;
    QLabel* lblSummary_ = nullptr;
    QTableWidget* grdRejected_ = nullptr;
    QProgressBar* prgRead_ = nullptr;
    QPushButton* btnBack_ = nullptr;
    QPushButton* btnNext_ = nullptr;
    QPushButton* btnImport_ = nullptr;
    QPushButton* btnClose_ = nullptr;
};

}  // namespace velmora
