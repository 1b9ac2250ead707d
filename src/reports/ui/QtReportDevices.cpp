/*
 * Draws report text on a QPrinter and puts report text on the clipboard, turning the CP1252
 * strings from the report code into Qt strings. StartDoc opens the painter and measures the page.
 * Write draws at the running position and moves x along by the text's width, EndLine moves y down
 * one line, and EndDoc closes the painter. x is kept in points and y in device pixels, so toDevice
 * and the 72-per-inch factor convert between them. The font setters only mark the cached font
 * stale; currentFont builds it again, with its metrics, at the next measurement or write.
 */
#include "reports/ui/QtReportDevices.h"

#include <QClipboard>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <algorithm>

#include "platform/Cp1252.h"

namespace velmora {

namespace {

QString ToQt(std::string_view cp1252) { return QString::fromStdString(Cp1252ToUtf8(cp1252)); }

// Kerning is off, so a string's measured width is the sum of its characters' advances. The style
// hint steers Qt's font matching when the family cannot be used.
QFont MakeFont(std::string_view name, int size, bool bold, bool italic) {
    QFont f(QtPageSink::familyFor(name));
    f.setPointSizeF(size);
    f.setBold(bold);
    f.setItalic(italic);
    f.setKerning(false);
    if (name == kFontFixed) {
        f.setFixedPitch(true);
        f.setStyleHint(QFont::TypeWriter);
    } else {
        f.setStyleHint(QFont::SansSerif);
    }
    return f;
}

}  // namespace

// The choice for each name is kept in a function-local static, so the installed families are read
// once per name. The first wanted family found wins, matched without regard to case. When none is
// installed, the system fixed or general family is used. Any name other than kFontFixed gets the
// sans-serif list.
QString QtPageSink::familyFor(std::string_view name) {
    static std::map<std::string, QString> chosen;
    auto it = chosen.find(std::string(name));
    if (it != chosen.end()) return it->second;
    const QStringList installed = QFontDatabase::families();
    QStringList wanted;
    if (name == kFontFixed)
        wanted = {"Courier New", "Liberation Mono", "Cousine", "DejaVu Sans Mono", "Nimbus Mono PS", "FreeMono"};
    else
        wanted = {"Arial", "Liberation Sans", "Arimo", "Helvetica", "Nimbus Sans", "DejaVu Sans"};
    QString family;
    for (const QString& w : wanted)
        if (installed.contains(w, Qt::CaseInsensitive)) {
            family = w;
            break;
        }
    if (family.isEmpty())
        family = QFontDatabase::systemFont(name == kFontFixed ? QFontDatabase::FixedFont : QFontDatabase::GeneralFont)
                     .family();
    chosen[std::string(name)] = family;
    return family;
}

QtPageSink::QtPageSink(QPrinter& printer, bool available) : printer_(printer), available_(available) {}

QtPageSink::~QtPageSink() {
    if (painter_.isActive()) painter_.end();
}

bool QtPageSink::StartDoc() {
    // Fails with no state changed when the sink was made unavailable or the painter cannot begin
    // on the printer.
    if (!available_ || !painter_.begin(&printer_)) return false;
    dpi_ = printer_.resolution();
    pageHeight_ = printer_.pageLayout().paintRectPixels(printer_.resolution()).height();
    // A full page: three 12-point lines and one of 10 points in the headers,
    // the other 79 of 8 points.
    auto spacing = [&](std::string_view font, int size) {
        return QFontMetricsF(MakeFont(font, size, false, false), &printer_).lineSpacing();
    };
    // For example, if the 83 lines need 1100 device pixels and the page has 990, squeeze_ is 0.9,
    // and every line height and ascent is scaled by it. When the lines fit, min keeps squeeze_ at
    // 1, so lines are never spread apart. The wider of the sans and fixed 8-point spacings is
    // counted so that either font fits.
    double full = 3 * spacing(kFontSans, 12) + spacing(kFontSans, 10) +
                  79 * std::max(spacing(kFontSans, 8), spacing(kFontFixed, 8));
    squeeze_ = std::min(1.0, pageHeight_ / full);
    page_ = 1;
    x_ = 0;
    y_ = 0;
    // Makes the font and its metrics be built again against the printer as it now stands.
    fontStale_ = true;
    return true;
}

const QFont& QtPageSink::currentFont() const {
    // The method is const but fills the mutable cache. metrics_ is empty until the first call, so
    // metrics() calls this first.
    if (fontStale_) {
        font_cache_ = MakeFont(font_, size_, bold_, italic_);
        metrics_.emplace(font_cache_, &printer_);
        fontStale_ = false;
    }
    return font_cache_;
}

const QFontMetricsF& QtPageSink::metrics() const {
    currentFont();
    return *metrics_;
}

void QtPageSink::SetFont(std::string_view name) {
    // Only a real change marks the cache stale, and |= keeps a change that is still pending.
    fontStale_ |= font_ != name;
    font_ = name;
}
void QtPageSink::SetSize(int points) {
    fontStale_ |= size_ != points;
    size_ = points;
}
void QtPageSink::SetBold(bool on) {
    fontStale_ |= bold_ != on;
    bold_ = on;
}
void QtPageSink::SetItalic(bool on) {
    fontStale_ |= italic_ != on;
    italic_ = on;
}

double QtPageSink::PrintableWidth() const {
    return printer_.pageLayout().paintRect(QPageLayout::Point).width();
}

double QtPageSink::TextWidth(std::string_view text) const {
    // The metrics give device pixels, and multiplying by 72/dpi gives points: 600 pixels at 600
    // dpi is 72 points.
    return metrics().horizontalAdvance(ToQt(text)) * 72.0 / dpi_;
}

double QtPageSink::lineHeight() const {
    return metrics().lineSpacing() * squeeze_;
}

void QtPageSink::Write(std::string_view text) {
    if (!painter_.isActive()) return;
    // The break comes before a line that would run past the bottom. The 0.5 lets a line ending
    // right at the edge stay on the page despite rounding.
    if (y_ + lineHeight() > pageHeight_ + 0.5) NewPage();
    if (painter_.font() != currentFont()) painter_.setFont(currentFont());
    QString s = ToQt(text);
    // The baseline is the line's top y_ plus the squeezed ascent.
    painter_.drawText(QPointF(toDevice(x_), y_ + metrics().ascent() * squeeze_), s);
    x_ += metrics().horizontalAdvance(s) * 72.0 / dpi_;
}

void QtPageSink::EndLine() {
    y_ += lineHeight();
    x_ = 0;
}

void QtPageSink::NewPage() {
    // printer_.newPage runs only while painting, but the page count and position advance either
    // way.
    if (painter_.isActive()) printer_.newPage();
    ++page_;
    x_ = 0;
    y_ = 0;
}

void QtPageSink::EndDoc() {
    if (painter_.isActive()) painter_.end();
}

void QtClipboardSink::SetText(std::string_view cp1252) { QGuiApplication::clipboard()->setText(ToQt(cp1252)); }

}  // namespace velmora
