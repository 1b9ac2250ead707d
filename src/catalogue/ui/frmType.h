#pragma once
// The coin type editor.

#include "catalogue/ui/RecordEditor.h"

class QLabel;

namespace velmora {

class frmType : public RecordEditor {
    Q_OBJECT
public:
    frmType(App& app, WindowManager& wm);

    // Shows a picture side (0 obverse, 1 reverse) from the program folder.
    void loadPicture(int side);
    // The double-click on a picture: choose its file.
    void choosePicture(int side);

protected:
    void onLoad() override;
    void showRecord() override;
    void lockKeys() override;
    SaveResult saveRecord() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void chooseCategory(int entry);
    // The weight box: "Weight:" for a bullion category, "Fine weight:" (four
    // decimals, troy ounces of fine metal) for silver, gold and platinum in
    // the other categories, hidden otherwise.
    void showWeight();
    bool fineWeight() const;
    const char* weightPattern() const;

    QComboBox* cmbCategory_;
    QLineEdit* txtName_;
    QLineEdit* txtStartYear_;
    QLineEdit* txtEndYear_;
    QLineEdit* txtDenomination_;
    QLabel* lblCurrencyUnit_;
    QComboBox* cmbMetal_;
    QLabel* lblWeight_;
    QLineEdit* txtWeight_;
    QLabel* lblOz_;
    QLabel* imgCoin_[2];
    QLineEdit* txtFile_[2];
    QTextEdit* txtGradeNotes_;
    QTextEdit* txtHistNotes_;
    QTextEdit* txtTypeNotes_;
    int16_t categStart_ = 0;
    int16_t categEnd_ = 0;
    bool bullion_ = false;
};

}  // namespace velmora
