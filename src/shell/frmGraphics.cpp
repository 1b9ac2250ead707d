/*
 * Paints the coin pictures with QPainter at any requested size instead of loading image files. A
 * table of Coin entries gives each picture its name, year, mint mark, texts, metal and motif.
 * imgStore draws the disc, rim denticles, curved legend, motif, year and value from one entry.
 * TextOnCircle lays text along an arc, and DrawMotif draws one of three outlines around the
 * origin; both use a painter that imgStore has already set up.
 */
#include "shell/frmGraphics.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <array>
#include <cmath>

namespace velmora::frmGraphics {

namespace {

// One row per picture; a row's position in kCoins is the picture number that imgStore and CoinName
// take.
struct Coin {
    const char* name;
    const char* year;
    const char* mint;    // mint mark under the motif, may be empty
    const char* legend;  // around the rim
    const char* value;   // across the middle
    bool gold;
    int motif;  // 0 head, 1 eagle, 2 walking figure
};

constexpr std::array<Coin, kPictures> kCoins = {{
    {"1899S Morgan Dollar", "1899", "S", "UNITED STATES OF AMERICA", "ONE DOLLAR", false, 0},
    {"1795 Gold Eagle", "1795", "", "UNITED STATES OF AMERICA", "TEN D.", true, 1},
    {"1838 Gold Half Eagle", "1838", "", "UNITED STATES OF AMERICA", "5 D.", true, 0},
    {"1804 Bust Dollar", "1804", "", "LIBERTY", "ONE DOLLAR", false, 0},
    {"1901 Gold Half Eagle", "1901", "", "UNITED STATES OF AMERICA", "FIVE D.", true, 1},
    {"1942D Walking Liberty Half Dollar", "1942", "D", "LIBERTY", "HALF DOLLAR", false, 2},
}};

void TextOnCircle(QPainter& p, const QString& text, QPointF centre, double radius, double startDeg, double spanDeg) {
    if (text.isEmpty()) return;
    // Letters are spread evenly from startDeg to startDeg + spanDeg. With one letter the divisor
    // is held at 1, so that letter sits at startDeg. Example: LIBERTY gets span 77, start -38.5
    // and a step of about 12.8 degrees.
    const double step = spanDeg / std::max<qsizetype>(1, text.size() - 1);
    for (qsizetype i = 0; i < text.size(); ++i) {
        double deg = startDeg + step * static_cast<double>(i);
        double rad = deg * M_PI / 180.0;
        p.save();
        // Angles run clockwise from the top: sin gives x, and minus cos gives y because screen y
        // grows downward, so 0 degrees lies straight above the centre. Rotating by the same angle
        // turns each letter's foot toward the centre.
        p.translate(centre.x() + radius * std::sin(rad), centre.y() - radius * std::cos(rad));
        p.rotate(deg);
        QRectF box(-10, -10, 20, 20);
        p.drawText(box, Qt::AlignCenter, QString(text[i]));
        p.restore();
    }
}

// Coordinates are fractions of r around the origin, with negative y above the centre; imgStore
// translates to the coin centre before the call. The path is outlined with the current pen and
// filled with the current brush.
void DrawMotif(QPainter& p, int motif, double r) {
    QPainterPath path;
    switch (motif) {
        case 0:  // a head in profile
            path.moveTo(-0.10 * r, -0.42 * r);
            path.cubicTo(0.22 * r, -0.48 * r, 0.34 * r, -0.20 * r, 0.26 * r, -0.04 * r);
            path.lineTo(0.34 * r, 0.06 * r);
            path.lineTo(0.25 * r, 0.10 * r);
            path.cubicTo(0.28 * r, 0.20 * r, 0.18 * r, 0.26 * r, 0.08 * r, 0.24 * r);
            path.lineTo(0.06 * r, 0.38 * r);
            path.lineTo(-0.26 * r, 0.38 * r);
            path.cubicTo(-0.18 * r, 0.18 * r, -0.40 * r, 0.02 * r, -0.34 * r, -0.18 * r);
            path.cubicTo(-0.30 * r, -0.34 * r, -0.22 * r, -0.40 * r, -0.10 * r, -0.42 * r);
            break;
        case 1:  // a spread eagle
            path.moveTo(0, -0.30 * r);
            path.cubicTo(0.10 * r, -0.30 * r, 0.10 * r, -0.16 * r, 0.06 * r, -0.12 * r);
            path.cubicTo(0.30 * r, -0.30 * r, 0.46 * r, -0.26 * r, 0.50 * r, -0.10 * r);
            path.cubicTo(0.36 * r, -0.08 * r, 0.24 * r, 0.00 * r, 0.10 * r, 0.10 * r);
            path.lineTo(0.16 * r, 0.34 * r);
            path.lineTo(0, 0.24 * r);
            path.lineTo(-0.16 * r, 0.34 * r);
            path.lineTo(-0.10 * r, 0.10 * r);
            path.cubicTo(-0.24 * r, 0.00 * r, -0.36 * r, -0.08 * r, -0.50 * r, -0.10 * r);
            path.cubicTo(-0.46 * r, -0.26 * r, -0.30 * r, -0.30 * r, -0.06 * r, -0.12 * r);
            path.cubicTo(-0.10 * r, -0.16 * r, -0.10 * r, -0.30 * r, 0, -0.30 * r);
            break;
        default:  // a walking figure with a flowing cloak and the sun behind
            p.save();
            // The rays use the current pen colour at 1.5 percent of r. save and restore keep that
            // width away from the figure's outline.
            p.setPen(QPen(p.pen().color(), r * 0.015));
            for (int i = 0; i < 12; ++i) {
                // The twelve rays fan around straight up (-pi/2): i - 5.5 runs from -5.5 to 5.5,
                // so they spread 0.88 radians each side. They surround a sun centred at (0.3r,
                // 0.3r) and reach from 0.12r to 0.22r out.
                double a = -M_PI / 2 + (i - 5.5) * 0.16;
                p.drawLine(QPointF(0.30 * r + 0.12 * r * std::cos(a), 0.30 * r + 0.12 * r * std::sin(a)),
                           QPointF(0.30 * r + 0.22 * r * std::cos(a), 0.30 * r + 0.22 * r * std::sin(a)));
            }
            p.restore();
            path.addEllipse(QPointF(-0.02 * r, -0.36 * r), 0.07 * r, 0.07 * r);
            path.moveTo(-0.08 * r, -0.28 * r);
            path.cubicTo(0.06 * r, -0.30 * r, 0.10 * r, -0.10 * r, 0.12 * r, 0.10 * r);
            path.lineTo(0.20 * r, 0.38 * r);
            path.lineTo(0.08 * r, 0.38 * r);
            path.lineTo(0.00 * r, 0.16 * r);
            path.lineTo(-0.14 * r, 0.38 * r);
            path.lineTo(-0.26 * r, 0.38 * r);
            path.cubicTo(-0.14 * r, 0.10 * r, -0.40 * r, -0.10 * r, -0.44 * r, -0.30 * r);
            path.cubicTo(-0.28 * r, -0.18 * r, -0.18 * r, -0.26 * r, -0.08 * r, -0.28 * r);
            break;
    }
    p.drawPath(path);
}

}  // namespace

// Any i outside 0 to kPictures - 1 gives an empty string.
QString CoinName(int i) { return i >= 0 && i < kPictures ? QString(kCoins[static_cast<std::size_t>(i)].name) : QString(); }

QPixmap imgStore(int i, int size) {
    // Unlike CoinName, an out-of-range index is clamped: -1 draws picture 0 and 9 draws picture 5.
    const Coin& c = kCoins[static_cast<std::size_t>(std::clamp(i, 0, kPictures - 1))];
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // One pixel short of half the size keeps the disc inside the pixmap. At the default size of
    // 160 this gives r = 79 around (80, 80).
    const double r = size / 2.0 - 1;
    const QPointF centre(size / 2.0, size / 2.0);

    QColor light = c.gold ? QColor(250, 222, 130) : QColor(238, 240, 244);
    QColor mid = c.gold ? QColor(214, 166, 50) : QColor(184, 188, 196);
    QColor dark = c.gold ? QColor(140, 98, 20) : QColor(104, 108, 118);

    // The gradient's centre sits up and to the left, so that side of the disc looks lit and the
    // lower right falls off to the dark shade.
    QRadialGradient face(centre - QPointF(r * 0.35, r * 0.35), r * 1.6);
    face.setColorAt(0, light);
    face.setColorAt(0.55, mid);
    face.setColorAt(1, dark);
    p.setPen(QPen(dark, std::max(1.0, r * 0.03)));
    p.setBrush(face);
    p.drawEllipse(centre, r, r);

    // Denticles inside the rim.
    p.setPen(QPen(dark, std::max(1.0, r * 0.02)));
    for (int k = 0; k < 90; ++k) {
        double a = k * 2 * M_PI / 90;
        p.drawLine(centre + QPointF(std::cos(a), std::sin(a)) * (r * 0.90),
                   centre + QPointF(std::cos(a), std::sin(a)) * (r * 0.96));
    }

    QFont f("Serif");
    f.setBold(true);
    // Text sizes scale with r but never drop below a floor; r = 79 gives 10 pixels here.
    f.setPixelSize(std::max(6, static_cast<int>(r * 0.13)));
    p.setFont(f);
    p.setPen(dark.darker(130));
    QString legend = c.legend;
    // About 11 degrees per letter, capped at 260. UNITED STATES OF AMERICA has 24 letters, so 264
    // is capped to 260 and the arc runs from -130 to 130 degrees.
    double span = std::min(260.0, 11.0 * legend.size());
    TextOnCircle(p, legend, centre, r * 0.78, -span / 2, span);

    p.save();
    p.translate(centre);
    p.setPen(QPen(dark.darker(120), std::max(1.0, r * 0.02)));
    QLinearGradient relief(QPointF(-r * 0.4, -r * 0.4), QPointF(r * 0.4, r * 0.4));
    relief.setColorAt(0, light);
    relief.setColorAt(1, mid.darker(115));
    p.setBrush(relief);
    DrawMotif(p, c.motif, r);
    p.restore();

    f.setPixelSize(std::max(6, static_cast<int>(r * 0.15)));
    p.setFont(f);
    p.drawText(QRectF(centre.x() - r, centre.y() + r * 0.40, 2 * r, r * 0.2), Qt::AlignCenter, c.year);
    f.setPixelSize(std::max(5, static_cast<int>(r * 0.10)));
    p.setFont(f);
    // The mint mark follows the value after two spaces only when the entry has one, for example
    // ONE DOLLAR  S.
    QString under = QString(c.value) + (c.mint[0] ? QString("  ") + c.mint : QString());
    p.drawText(QRectF(centre.x() - r, centre.y() + r * 0.58, 2 * r, r * 0.16), Qt::AlignCenter, under);
    return pm;
}

}  // namespace velmora::frmGraphics
