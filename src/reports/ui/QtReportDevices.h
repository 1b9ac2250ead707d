#pragma once
// The report devices of the window system: a page sink that draws on a
// QPrinter (a printer, a PDF file or a print preview) and the clipboard.

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <map>
#include <optional>
#include <string>

#include "reports/PageSink.h"

namespace velmora {

// Draws report pages with QPainter. Fonts asked for by name fall back to the
// closest installed ones: Courier New to a fixed-pitch family, Arial to a
// sans-serif one, so the fixed-width columns still line up. Lines are
// spaced by their font, closed up evenly when 83 counted lines would not
// fit the page; a line that would still run off the page goes to a new one.
class QtPageSink : public PageSink {
public:
    // available: false when there is no printer to print on.
    explicit QtPageSink(QPrinter& printer, bool available = true);
    ~QtPageSink() override;

    bool StartDoc() override;
    void SetFont(std::string_view name) override;
    void SetSize(int points) override;
    void SetBold(bool on) override;
    void SetItalic(bool on) override;
    double PrintableWidth() const override;
    double TextWidth(std::string_view text) const override;
    void SetX(double x) override { x_ = x; }
    void Write(std::string_view text) override;
    void EndLine() override;
    void NewPage() override;
    int Page() const override { return page_; }
    void EndDoc() override;

    // The installed family that stands for a report font name.
    static QString familyFor(std::string_view name);

private:
    // The font of the current settings and its metrics, made again only
    // when a setting changes.
    const QFont& currentFont() const;
    const QFontMetricsF& metrics() const;
    double lineHeight() const;  // device units
    double toDevice(double points) const { return points * dpi_ / 72.0; }

    QPrinter& printer_;
    bool available_;
    QPainter painter_;
    double dpi_ = 72;
    double pageHeight_ = 0;  // device units
    double squeeze_ = 1;
    std::string font_{kFontSans};
    int size_ = 8;
    bool bold_ = false;
    bool italic_ = false;
    double x_ = 0;  // points
    double y_ = 0;  // device units
    int page_ = 1;
    mutable bool fontStale_ = true;
    mutable QFont font_cache_;
    mutable std::optional<QFontMetricsF> metrics_;
};

// The system clipboard.
class QtClipboardSink : public ClipboardSink {
public:
    void SetText(std::string_view cp1252) override;
};

}  // namespace velmora
