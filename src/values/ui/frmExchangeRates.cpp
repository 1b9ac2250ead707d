/*
 * Shows and edits exchange rates. The constructor builds a home-currency row, a form for one
 * currency's rate and date, and a read-only grid of currencies. onLoad and onDataChanged refill
 * the home box and the grid from app().currencies and the catalogue's countries. Clicking a grid
 * row copies that row's code and current rate into the form. saveRate checks the typed rate with
 * RateProblem and writes it with SetExchangeRate; changeHome asks before it calls SetHomeCurrency.
 */
#include "values/ui/frmExchangeRates.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <fmt/format.h>

#include <map>

#include "platform/qt/QtUi.h"
#include "store/Dates.h"
#include "store/Numbers.h"
#include "store/Reporting.h"
#include "store/Text.h"
#include "store/TextLines.h"
#include "widgets/Controls.h"
#include "widgets/WindowManager.h"

namespace velmora {

namespace {

// Serves as the window title and as the title of every message box the window shows.
constexpr const char* kTitle = "Exchange Rates";

// The rate as the file keeps it (the shortest text that reads back as the
// same number), with the locale's decimal point.
std::string RateText(double v, const Locale& loc) {
    // fmt's plain "{}" gives the shortest text that reads back as the same double. For example,
    // 0.92 gives "0.92", which becomes "0,92" under a locale whose decimal is a comma. A text
    // without a '.' is left as it is.
    std::string text = fmt::format("{}", v);
    if (auto point = text.find('.'); point != std::string::npos) text.replace(point, 1, loc.decimal);
    return text;
}

// Uppercases ASCII letters only: 32 is the distance from 'a' to 'A'. Every other byte is
// unchanged, so "eur" becomes "EUR" and "eu1" becomes "EU1".
std::string Upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return s;
}

}  // namespace

frmExchangeRates::frmExchangeRates(App& app, WindowManager& wm) : ChildWindow(app, wm) {
    setObjectName("frmExchangeRates");
    setWindowTitle(kTitle);
    setHelpContext(302);
    buildMenus();
    buildControls();
}

void frmExchangeRates::buildMenus() {
    QMenu* file = addMenu("&File");
    auto* close = new QAction("&Close Exchange Rates", this);
    close->setObjectName("mnuClose");
    connect(close, &QAction::triggered, this, &frmExchangeRates::closeWindow);
    file->addAction(close);
}

void frmExchangeRates::buildControls() {
    // A length of 0 leaves the box without a maximum length. The two code boxes take three
    // characters; the rate and date boxes take any length.
    auto line = [this](const char* name, int width, int length) {
        auto* e = new SelectAllLineEdit(this);
        e->setObjectName(name);
        e->setMaximumWidth(width);
        if (length > 0) e->setMaxLength(length);
        return e;
    };
    txtHome_ = line("txtHome", 60, 3);
    auto* home = new QPushButton("Change &Home Currency", this);
    home->setObjectName("btnHome");
    connect(home, &QPushButton::clicked, this, [this] { changeHome(); });
    auto* homeRow = new QHBoxLayout;
    homeRow->addWidget(txtHome_);
    homeRow->addWidget(home);
    homeRow->addStretch(1);

    txtCurrency_ = line("txtCurrency", 60, 3);
    txtRate_ = line("txtRate", 120, 0);
    txtDate_ = line("txtDate", 100, 0);
    auto* form = new QFormLayout;
    form->addRow("Home currency:", homeRow);
    form->addRow("Currency:", txtCurrency_);
    form->addRow("Rate:", txtRate_);
    form->addRow("Date:", txtDate_);

    auto* save = new QPushButton("&Save Rate", this);
    save->setObjectName("btnSave");
    save->setDefault(true);
    connect(save, &QPushButton::clicked, this, [this] { saveRate(); });
    auto* close = new QPushButton("&Close", this);
    close->setObjectName("btnClose");
    connect(close, &QPushButton::clicked, this, &frmExchangeRates::closeWindow);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(save);
    buttons->addStretch(1);
    buttons->addWidget(close);

    // Four read-only columns, one whole row selected at a time, so that a click picks a single
    // currency for pickRow.
    dgRates_ = new QTableWidget(0, 4, this);
    dgRates_->setObjectName("dgRates");
    dgRates_->setHorizontalHeaderLabels({"Currency", "Rate", "Date", "Countries"});
    dgRates_->verticalHeader()->hide();
    // Every column is sized to its contents, and the last one (Countries) takes the width that is
    // left.
    dgRates_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    dgRates_->horizontalHeader()->setStretchLastSection(true);
    dgRates_->setMinimumWidth(420);
    dgRates_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dgRates_->setSelectionBehavior(QAbstractItemView::SelectRows);
    dgRates_->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(dgRates_, &QTableWidget::cellClicked, this, [this](int row, int) { pickRow(row); });
    lblUnknown_ = new QLabel(this);
    lblUnknown_->setObjectName("lblUnknown");
    lblUnknown_->setWordWrap(true);
    lblDamaged_ = new QLabel(this);
    lblDamaged_->setObjectName("lblDamaged");

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->addWidget(new QLabel("Current rates:", this));
    layout->addWidget(dgRates_, 1);
    layout->addWidget(lblUnknown_);
    layout->addWidget(lblDamaged_);
}

void frmExchangeRates::onLoad() {
    CenterOnScreen();
    showHome();
    // The date box starts at today's date from the app clock. A rate typed without changing it is
    // dated today.
    txtDate_->setText(UiText(ShortDate(app().clock.Today(), app().locale)));
    fillRates();
}

void frmExchangeRates::onDataChanged(const Change& c) {
    // A change to the exchange-rate table refreshes the home box as well as the grid. A change to
    // the countries refreshes only the grid, because they decide which currencies are listed and
    // which names appear beside them.
    if (c.table == TableId::ExchangeRate) showHome();
    if (c.table == TableId::ExchangeRate || c.table == TableId::Country) fillRates();
}

void frmExchangeRates::showHome() { txtHome_->setText(UiText(app().currencies.Home())); }

void frmExchangeRates::fillRates() {
    const Currencies& cur = app().currencies;
    // Every currency with a rate or used by a country, and its countries.
    std::map<std::string, std::string> countries;
    // Both sides of every rate are listed, except the home currency. try_emplace adds an empty
    // country list and never overwrites one.
    for (const ExchangeRate& r : cur.Rates())
        for (const std::string& code : {r.currency, r.home})
            if (code != cur.Home()) countries.try_emplace(code);
    std::string unknown;
    for (const CountryRec& k : app().master.mCountry) {
        // An empty code means the country's currency is not known. The country goes into the
        // unknown list, with its own currency text in parentheses when it has one, for example
        // "Name (crown)".
        const std::string code = cur.CodeOf(k);
        if (code.empty()) {
            unknown += (unknown.empty() ? "" : ", ") + k.sName + (k.sCurrency.empty() ? "" : " (" + k.sCurrency + ")");
            continue;
        }
        // Countries that use the home currency get no row.
        if (code == cur.Home()) continue;
        // operator[] also creates a row for a currency that countries use but that has no rate
        // yet; such a row shows "no rate" and an empty date.
        std::string& names = countries[code];
        names += (names.empty() ? "" : ", ") + k.sName;
    }
    // The map is ordered by code, so the rows come out sorted by currency code, each code once.
    dgRates_->setRowCount(static_cast<int>(countries.size()));
    int row = 0;
    for (const auto& [code, names] : countries) {
        const std::optional<ExchangeRate> rate = cur.CurrentRate(code);
        auto* rateItem = new QTableWidgetItem(rate ? UiText(RateText(rate->rate, app().locale)) : QString("no rate"));
        rateItem->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        dgRates_->setItem(row, 0, new QTableWidgetItem(UiText(code)));
        dgRates_->setItem(row, 1, rateItem);
        dgRates_->setItem(row, 2, new QTableWidgetItem(rate ? UiText(ShortDate(rate->date, app().locale)) : QString()));
        dgRates_->setItem(row, 3, new QTableWidgetItem(UiText(names)));
        ++row;
    }
    // The label is cleared when every country's currency is known, so it never keeps an old list.
    lblUnknown_->setText(unknown.empty() ? QString()
                                         : UiText("Countries of no known currency (no face-value floor): " + unknown));

    CurrencyFiles files;
    ReadCurrencies(CurrenciesPath(app()), files.currencies);
    ReadRates(ExchangeRatesPath(app()), files.rates);
    QStringList damaged;
    if (!files.currencies.damaged.empty())
        damaged << QString("%1 damaged lines of %2").arg(files.currencies.damaged.size()).arg(kCurrenciesFile);
    if (!files.rates.damaged.empty())
        damaged << QString("%1 damaged lines of %2").arg(files.rates.damaged.size()).arg(kExchangeRatesFile);
    lblDamaged_->setText(damaged.isEmpty() ? QString() : damaged.join(" and ") + " passed over.");
}

void frmExchangeRates::pickRow(int row) {
    // Guards against a row number outside the grid. The code comes from column 0, and the date box
    // is left as it is.
    if (row < 0 || row >= dgRates_->rowCount()) return;
    const std::string code = UiBytes(dgRates_->item(row, 0)->text());
    txtCurrency_->setText(UiText(code));
    const std::optional<ExchangeRate> rate = app().currencies.CurrentRate(code);
    // The rate box is cleared when the currency has no current rate, so a rate from the previously
    // picked row cannot stay behind.
    txtRate_->setText(rate ? UiText(RateText(rate->rate, app().locale)) : QString());
}

bool frmExchangeRates::saveRate() {
    ExchangeRate r;
    // The code is trimmed and uppercased before it is checked, so " eur" and "EUR" save the same
    // currency.
    r.currency = Upper(std::string(Trim(UiBytes(txtCurrency_->text()))));
    // A rate or date that does not parse becomes 0, and RateProblem then judges the 0.
    if (!ReadTypedNumber(UiBytes(txtRate_->text()), app().locale, r.rate)) r.rate = 0;
    if (!ParseDate(UiBytes(txtDate_->text()), app().locale, r.date)) r.date = 0;
    if (const std::string problem = RateProblem(app(), r); !problem.empty()) {
        app().ui.Message(problem, kTitle, Icon::Exclamation, Buttons::Ok);
        // Focus goes to the first box at fault: the currency box when the code is malformed or is
        // the home currency, else the rate box when the rate is not a valid exchange rate, else
        // the date box.
        QLineEdit* focus = !IsCurrencyCode(r.currency) || r.currency == app().currencies.Home() ? txtCurrency_
                           : !IsExchangeRate(r.rate)                                              ? txtRate_
                                                                                                  : txtDate_;
        focus->setFocus();
        return false;
    }
    // The ErrorInfo tests true when the write failed; the file error is shown and nothing else
    // happens.
    if (ErrorInfo e = SetExchangeRate(app(), r)) {
        ShowFileError(app().ui, e);
        return false;
    }
    // A rate of an earlier day goes into the history only.
    const std::optional<ExchangeRate> current = app().currencies.CurrentRate(r.currency);
    // Reached only when the saved rate is older than the current one. With equal dates the saved
    // rate is treated as current, and no message appears.
    if (current && current->date > r.date)
        app().ui.Message("The rate of " + ShortDate(r.date, app().locale) + " was added to the history.  That of " +
                             ShortDate(current->date, app().locale) + " stays current.",
                         kTitle, Icon::Information, Buttons::Ok);
    return true;
}

bool frmExchangeRates::changeHome() {
    const std::string code = Upper(std::string(Trim(UiBytes(txtHome_->text()))));
    // Retyping the current home currency (after trimming and uppercasing) does nothing and shows
    // no message.
    if (code == app().currencies.Home()) return false;
    if (!IsCurrencyCode(code)) {
        app().ui.Message("A currency is named by its three-letter ISO 4217 code, such as EUR.", kTitle,
                         Icon::Exclamation, Buttons::Ok);
        txtHome_->setFocus();
        return false;
    }
    const std::string question = "Market values, costs and totals are kept in the home currency, " +
                                 app().currencies.Home() + ".  Those already entered are not converted.\r\n\r\n" +
                                 "Make " + code + " the home currency?";
    // Any answer other than Yes puts the current home code back into the box, so the box never
    // shows a home currency that was not made.
    if (app().ui.Message(question, kTitle, Icon::Question, Buttons::YesNo, 2) != Answer::Yes) {
        showHome();
        return false;
    }
    // Only the home code changes; as the question says, amounts already entered are not converted.
    SetHomeCurrency(app(), code);
    return true;
}

}  // namespace velmora
