#pragma once
// The coin editor: one coin of a type.

#include "catalogue/ui/RecordEditor.h"

class QLabel;

namespace velmora {

class frmCoin : public RecordEditor {
    Q_OBJECT
public:
    frmCoin(App& app, WindowManager& wm);

    // The coin (-1 new) and what the database window knows of its type: the
    // coin heading, the type's index, the number of its coins listed and
    // its years (a last year of 0: still issued).
    void request(int32_t coin, const QString& heading, int16_t type, int32_t coinsListed, int16_t startYear,
                 int16_t endYear);

protected:
    void onLoad() override;
    void showRecord() override;
    void lockKeys() override;
    SaveResult saveRecord() override;
    void onDataChanged(const Change& c) override;

private:
    int16_t typeIndex() const;

    QLabel* lblType_;
    QLineEdit* txtSeq_;
    QLineEdit* txtYear_;
    QComboBox* cmbMint_;
    QLineEdit* txtVariety_;
    QLineEdit* txtMintage_;
    QCheckBox* chkRegular_;
    QCheckBox* chkProof_;
    QCheckBox* chkSet_;
    QString heading_;
    mutable RecordRef type_;  // finds the type again if types move
    int32_t coinsListed_ = 0;
    int16_t startYear_ = 0;
    int16_t endYear_ = 0;
};

}  // namespace velmora
