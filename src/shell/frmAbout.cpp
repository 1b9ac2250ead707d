/*
 * Builds the About dialog, which also serves as the start-up splash: a frameless dialog with the
 * name, the version and a coin picture from frmGraphics. The splash flag decides the rest: a wait
 * message and picture 1, or an OK button, the coin's name and a random picture from a generator
 * seeded by the App clock. The constructor lays out the labels, fixes the size and centres the
 * dialog. paintEvent draws the green field and gold frame behind the labels.
 */
#include "shell/frmAbout.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <cstring>
#include <random>

#include "shell/frmGraphics.h"
#include "store/App.h"
#include "store/Records.h"

namespace velmora {

namespace {
// A generator seeded from the clock: the moment's bits.
std::mt19937 ClockSeeded(const App& app) {
    // The clock's double is copied bit for bit rather than converted, so a change even in its
    // fraction changes the seed. Its two 32-bit halves both feed the seed sequence.
    double now = app.clock.Now();
    uint64_t bits = 0;
    std::memcpy(&bits, &now, sizeof bits);
    std::seed_seq seq{static_cast<uint32_t>(bits), static_cast<uint32_t>(bits >> 32)};
    return std::mt19937(seq);
}
}  // namespace

frmAbout::frmAbout(App& app, bool splash, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName("frmAbout");
    setWindowTitle("About Velmora");
    // Only the splash appears without taking focus from the window that is active.
    setAttribute(Qt::WA_ShowWithoutActivating, splash);

    auto* logo = new QLabel("Velmora", this);
    logo->setObjectName("lblLogo");
    QFont lf("Serif");
    lf.setPointSize(30);
    lf.setBold(true);
    lf.setItalic(true);
    logo->setFont(lf);
    logo->setStyleSheet("color: #f3dc8c;");

    auto* subtitle = new QLabel("Coin collection manager", this);
    subtitle->setStyleSheet("color: #e8e4d0;");

    auto* lblVersion = new QLabel(QString("Version ") + kVersion, this);
    lblVersion->setObjectName("lblVersion");
    lblVersion->setStyleSheet("color: #e8e4d0;");

    auto* Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Image1->setFixedSize(170, 170);
    Image1->setAlignment(Qt::AlignCenter);

    auto* lblCoin = new QLabel(this);
    lblCoin->setObjectName("lblCoin");
    lblCoin->setAlignment(Qt::AlignCenter);
    lblCoin->setStyleSheet("color: #f3dc8c; font-style: italic;");

    auto* lblMsg = new QLabel("Please wait while the databases load...", this);
    lblMsg->setObjectName("lblMsg");
    lblMsg->setStyleSheet("color: #ffffff;");

    auto* btnClose = new QPushButton("&OK", this);
    btnClose->setObjectName("btnClose");
    btnClose->setDefault(true);
    btnClose->setAutoDefault(true);
    btnClose->setMinimumWidth(90);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);  // Escape rejects: both close

    auto* text = new QVBoxLayout;
    text->addWidget(logo);
    text->addWidget(subtitle);
    text->addSpacing(12);
    text->addWidget(lblVersion);
    text->addStretch(1);
    text->addWidget(lblMsg);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnClose);
    text->addLayout(buttons);

    auto* coin = new QVBoxLayout;
    coin->addWidget(Image1, 0, Qt::AlignHCenter);
    coin->addWidget(lblCoin);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(24);
    layout->addLayout(text, 1);
    layout->addLayout(coin);
    lblCoin->setMinimumWidth(210);

    if (splash) {
        btnClose->hide();
        lblCoin->hide();
        lblMsg->show();
        picture_ = 1;
    } else {
        btnClose->show();
        lblCoin->show();
        lblMsg->hide();
        auto gen = ClockSeeded(app);
        double r = std::uniform_real_distribution<double>(0.0, 1.0)(gen);
        // r lies in [0, 1), so 6 * r truncates to 0 through 5; for example, r = 0.5 gives 3. The
        // min caps the index at kPictures - 1.
        picture_ = std::min(frmGraphics::kPictures - 1, static_cast<int>(6 * r));
        lblCoin->setText(frmGraphics::CoinName(picture_));
    }
    // Both modes draw the chosen picture at 160 pixels inside the 170-pixel label.
    Image1->setPixmap(frmGraphics::imgStore(picture_, 160));
    // Larger when a larger font needs it.
    setFixedSize(sizeHint().expandedTo(QSize(560, 260)));

    // Centred on the screen.
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        QRect g = s->geometry();
        // The screen's own offset is added, so a primary screen placed away from the origin still
        // centres the dialog. Example: a 1920-wide screen at x 0 and a 560-wide dialog give x =
        // 680.
        move(g.x() + (g.width() - width()) / 2, g.y() + (g.height() - height()) / 2);
    }
}

void frmAbout::paintEvent(QPaintEvent*) {
    // The background: a deep green field with a gold frame.
    QPainter p(this);
    QLinearGradient g(0, 0, width(), height());
    g.setColorAt(0, QColor(20, 70, 52));
    g.setColorAt(1, QColor(8, 36, 28));
    p.fillRect(rect(), g);
    p.setPen(QPen(QColor(205, 170, 80), 3));
    p.drawRect(rect().adjusted(1, 1, -2, -2));
    p.setPen(QPen(QColor(205, 170, 80, 120), 1));
    p.drawRect(rect().adjusted(7, 7, -8, -8));
}

}  // namespace velmora
