// Every window stays readable under a dark palette: the texts of labels and
// grid cells stand out from what they are drawn on.
//
// With VELMORA_SCREENSHOTS set to a folder, the run also saves a picture of
// every window there, at the default palette and the dark one (run it with
// QT_SCALE_FACTOR=2 for pictures at twice the scale).

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QHash>
#include <QLabel>
#include <QMdiSubWindow>
#include <QStyle>
#include <QStyleFactory>
#include <QtTest>
#include <cmath>
#include <memory>

#include "support/EveryWindow.h"
#include "support/WindowFixture.h"

using namespace velmora;
using namespace velmora::test;

namespace {

QPalette DarkPalette() {
    QPalette p;
    const QColor window(53, 53, 53), base(35, 35, 35), text(230, 230, 230), grey(128, 128, 128);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::ToolTipBase, base);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, grey);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, window);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, Qt::red);
    p.setColor(QPalette::Highlight, QColor(42, 130, 218));
    p.setColor(QPalette::HighlightedText, Qt::black);
    p.setColor(QPalette::Light, QColor(90, 90, 90));
    p.setColor(QPalette::Midlight, QColor(70, 70, 70));
    p.setColor(QPalette::Dark, QColor(25, 25, 25));
    p.setColor(QPalette::Mid, QColor(40, 40, 40));
    p.setColor(QPalette::Shadow, Qt::black);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, grey);
    return p;
}

double Luminance(QRgb c) {
    const auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

double Contrast(QRgb a, QRgb b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The contrast of what is drawn in a part of a picture against its most
// common colour (the ground it is drawn on); 0 when nothing is drawn.
double DrawnContrast(const QImage& img, const QRect& r) {
    QHash<QRgb, int> count;
    const QRect area = r.intersected(img.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) ++count[img.pixel(x, y)];
    if (count.size() < 2) return 0;
    QRgb ground = 0;
    int most = -1;
    for (auto it = count.begin(); it != count.end(); ++it)
        if (it.value() > most) most = it.value(), ground = it.key();
    double best = 1;
    for (auto it = count.begin(); it != count.end(); ++it) best = std::max(best, Contrast(it.key(), ground));
    return best;
}

// The smallest contrast the texts of labels and grids may have (the
// guideline for large text and for the parts of controls).
constexpr double kMinContrast = 3.0;

}  // namespace

class TestReadable : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowFixture> fx;

    // Opens a window under the given palette (the style's own when none).
    ChildWindow* open(int which, bool dark) {
        if (dark) {
            QApplication::setStyle(QStyleFactory::create("Fusion"));
            QApplication::setPalette(DarkPalette());
        }
        QCoreApplication::processEvents();  // the work area takes the palette
        ChildWindow* w = EveryWindow()[which].open(fx->wm);
        QCoreApplication::processEvents();
        if (const QString folder = qEnvironmentVariable("VELMORA_SCREENSHOTS"); !folder.isEmpty()) {
            QDir().mkpath(folder);
            const QString name = QString(EveryWindow()[which].name).replace(QRegularExpression("[^A-Za-z]+"), "_");
            w->subWindow()->grab().save(QString("%1/%2%3.png").arg(folder, name, dark ? "_dark" : ""));
        }
        return w;
    }

    static void windows_data() {
        QTest::addColumn<int>("which");
        const auto windows = EveryWindow();
        for (int i = 0; i < windows.size(); ++i) QTest::newRow(windows[i].name) << i;
    }

private slots:
    void init() { fx = SampleWindowFixture(); }
    void cleanup() { fx.reset(); }

    // Label and grid texts under a dark palette.
    void darkPaletteKeepsTextsReadable_data() { windows_data(); }
    void darkPaletteKeepsTextsReadable() {
        QFETCH(int, which);
        const QPalette normal = QApplication::palette();
        const QString style = QApplication::style()->name();
        ChildWindow* w = open(which, true);
        const QImage img = w->grab().toImage();
        // In the picture's pixels (twice the window's at a scale of 2).
        const auto rectIn = [w, dpr = img.devicePixelRatio()](QWidget* c, const QRect& r) {
            const QRectF in(c->mapTo(w, r.topLeft()), r.size());
            return QRectF(in.topLeft() * dpr, in.size() * dpr).toRect();
        };
        QStringList faint;
        for (QLabel* l : w->findChildren<QLabel*>()) {
            if (!l->isVisibleTo(w) || !l->isEnabled() || l->text().trimmed().isEmpty()) continue;
            const double c = DrawnContrast(img, rectIn(l, l->contentsRect()));
            if (c < kMinContrast) faint << QString("%1 \"%2\" %3").arg(l->objectName(), l->text()).arg(c, 0, 'f', 2);
        }
        for (QAbstractItemView* v : w->findChildren<QAbstractItemView*>()) {
            if (!v->isVisibleTo(w) || !v->isEnabled() || !v->model()) continue;
            for (int row = 0; row < std::min(4, v->model()->rowCount()); ++row)
                for (int col = 0; col < v->model()->columnCount(); ++col) {
                    const QModelIndex i = v->model()->index(row, col);
                    const QRect r = v->visualRect(i).intersected(v->viewport()->rect());
                    if (r.width() < 4 || r.height() < 4) continue;
                    if (i.data().toString().isEmpty() && !i.data(Qt::DecorationRole).isValid()) continue;
                    const double c = DrawnContrast(img, rectIn(v->viewport(), r).adjusted(1, 1, -1, -1));
                    if (c > 0 && c < kMinContrast)
                        faint << QString("%1 cell %2,%3 \"%4\" %5").arg(v->objectName()).arg(row).arg(col).arg(i.data().toString()).arg(c, 0, 'f', 2);
                }
        }
        QApplication::setStyle(style);
        QApplication::setPalette(normal);
        QVERIFY2(faint.isEmpty(), qPrintable(faint.join("; ")));
    }

    // Only for the pictures (VELMORA_SCREENSHOTS): every window at the
    // style's own palette.
    void screenshots() {
        if (qEnvironmentVariableIsEmpty("VELMORA_SCREENSHOTS")) QSKIP("no VELMORA_SCREENSHOTS folder");
        for (int i = 0; i < EveryWindow().size(); ++i) open(i, false);
    }
};

QTEST_MAIN(TestReadable)
#include "tst_readable.moc"
