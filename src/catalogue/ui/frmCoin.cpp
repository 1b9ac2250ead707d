/*
 * Edits one coin of a type chosen in the database window. request, called before the window loads,
 * carries the heading, type, count of coins listed and year range. The type is held as a
 * RecordRef, so typeIndex finds it again after the type table moves. onLoad fills the mint list,
 * the heading, a provisional sequence number and the Regular default before the base load.
 * onDataChanged refreshes the heading and years, or closes the editor when the type is gone.
 */
#include "catalogue/ui/frmCoin.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "catalogue/Maintenance.h"
#include "platform/qt/QtUi.h"
#include "store/Dates.h"
#include "store/Numbers.h"
#include "store/Text.h"

namespace velmora {

frmCoin::frmCoin(App& app, WindowManager& wm)
    : RecordEditor(app, wm, "Coin", "&Close Coin Editor", TableId::Coin, 203) {
    setObjectName("frmCoin");
    lblType_ = new QLabel(this);
    lblType_->setObjectName("lblType");
    QFont f = lblType_->font();
    f.setPointSizeF(f.pointSizeF() * 1.3);
    f.setBold(true);
    lblType_->setFont(f);
    body()->addWidget(lblType_);

    auto* form = new QFormLayout;
    txtSeq_ = textBox("txtSeq", 0);
    // The user never edits the sequence: a new coin shows coinsListed_ + 1, and an existing one
    // shows its stored number.
    txtSeq_->setEnabled(false);
    txtSeq_->setMaximumWidth(60);
    txtYear_ = textBox("txtYear", 4);
    txtYear_->setMaximumWidth(60);
    OnLeave(txtYear_, [this] {
        // Today's year, taken from the app clock, is passed with the type's years to
        // LeaveCoinYear, which decides the box's new text.
        int year = FromOleDate(this->app().clock.Today()).year;
        txtYear_->setText(UiText(LeaveCoinYear(Bytes(txtYear_), startYear_, endYear_, year)));
    });
    cmbMint_ = new QComboBox(this);
    cmbMint_->setObjectName("cmbMint");
    cmbMint_->setMinimumWidth(60);
    watch(cmbMint_);
    txtVariety_ = textBox("txtVariety", 40);
    txtVariety_->setMinimumWidth(260);
    txtMintage_ = textBox("txtMintage", 20);
    txtMintage_->setMaximumWidth(160);
    OnLeave(txtMintage_, [this] {
        // An empty mintage is left empty instead of being formatted.
        if (!txtMintage_->text().isEmpty()) txtMintage_->setText(UiText(FormatMintage(Bytes(txtMintage_), this->app().locale)));
    });
    form->addRow("Sequence No:", txtSeq_);
    form->addRow("Year:", txtYear_);
    form->addRow("Mint:", cmbMint_);
    form->addRow("Variety:", txtVariety_);
    form->addRow("Mintage:", txtMintage_);
    chkRegular_ = new QCheckBox("Regular Strike", this);
    chkRegular_->setObjectName("chkRegular");
    chkProof_ = new QCheckBox("Proof Strike", this);
    chkProof_->setObjectName("chkProof");
    chkSet_ = new QCheckBox("Coin Set", this);
    chkSet_->setObjectName("chkSet");
    auto* checks = new QHBoxLayout;
    for (QCheckBox* c : {chkRegular_, chkProof_, chkSet_}) {
        watch(c);
        checks->addWidget(c);
    }
    form->addRow(checks);
    body()->addLayout(form);
}

void frmCoin::request(int32_t coin, const QString& heading, int16_t type, int32_t coinsListed, int16_t startYear,
                      int16_t endYear) {
    RecordEditor::request(coin);
    heading_ = heading;
    type_ = RecordRef::At(app().master.mType, type);
    coinsListed_ = coinsListed;
    startYear_ = startYear;
    endYear_ = endYear;
}

int16_t frmCoin::typeIndex() const { return static_cast<int16_t>(type_.Find(app().master.mType)); }

void frmCoin::onDataChanged(const Change& c) {
    // The base runs first and may close the editor through closeGone. isClosing then stops the
    // rest.
    RecordEditor::onDataChanged(c);
    if (isClosing() || !type_.Held()) return;
    // Only type and category changes trigger this refresh.
    if (c.table != TableId::Type && c.table != TableId::Category) return;
    const int16_t type = typeIndex();
    if (type < 0) {
        closeGone("The type of this coin is no longer in the master database.");
        return;
    }
    // The heading and the years follow the type's record.
    const TypeRec& t = app().master.mType[static_cast<std::size_t>(type)];
    heading_ = UiText(CoinHeading(app().master, type));
    lblType_->setText(heading_);
    startYear_ = t.iStartYear;
    endYear_ = t.iEndYear;
}

void frmCoin::onLoad() {
    cmbMint_->clear();
    for (const MintRec& mint : app().master.mMint) cmbMint_->addItem(UiText(mint.sMark));
    cmbMint_->setCurrentIndex(-1);
    lblType_->setText(heading_);
    // For example, with 12 coins listed a new coin shows 13. showRecord overwrites this for an
    // existing coin.
    txtSeq_->setText(QString::number(coinsListed_ + 1));
    // The default for a new coin. setChecked raises no clicked signal, so the changed flag stays
    // clear.
    chkRegular_->setChecked(true);
    RecordEditor::onLoad();
}

void frmCoin::showRecord() {
    const CoinRec& c = app().master.mCoin[static_cast<std::size_t>(index())];
    txtYear_->setText(c.iYear == 0 ? QString() : QString::number(c.iYear));
    SetBytes(txtVariety_, c.sVariety);
    SetBytes(txtMintage_, c.sMintage);
    // findText returns -1 when the stored mark is not in the list, so no mint is shown.
    cmbMint_->setCurrentIndex(cmbMint_->findText(UiText(c.sMint)));
    // A sequence number of 0 is shown as an empty box.
    txtSeq_->setText(c.iSeqNo == 0 ? QString() : QString::number(c.iSeqNo));
    chkRegular_->setChecked(IsSet(c.bRegular));
    chkProof_->setChecked(IsSet(c.bProof));
    chkSet_->setChecked(IsSet(c.bSet));
}

void frmCoin::lockKeys() {
    for (QWidget* w : std::initializer_list<QWidget*>{txtYear_, cmbMint_, txtVariety_}) w->setEnabled(false);
}

SaveResult frmCoin::saveRecord() {
    CoinRec c;
    c.iYear = YearOf(Trim(Bytes(txtYear_)));
    // With no mint chosen, a single space is stored.
    c.sMint = cmbMint_->currentIndex() < 0 ? std::string(" ") : UiBytes(cmbMint_->currentText());
    c.iType = typeIndex();
    c.sMintage = Bytes(txtMintage_);
    c.sVariety = Bytes(txtVariety_);
    // A new coin takes coinsListed_ + 1 whatever the box shows. An existing coin keeps the leading
    // number of its box, rounded to int16.
    c.iSeqNo = isNew() ? static_cast<int16_t>(coinsListed_ + 1) : RoundToInt16(LeadingNumber(Bytes(txtSeq_)));
    c.bSet = Flag(chkSet_->isChecked());
    c.bRegular = Flag(chkRegular_->isChecked());
    c.bProof = Flag(chkProof_->isChecked());
    int32_t i = index();
    SaveResult r = SaveCoin(app(), i, c);
    // SaveCoin may change i, and apply reads the id through the updated index.
    indexRef() = i;
    return r;
}

}  // namespace velmora
