#pragma once
// Where a printed report goes: a page-oriented text device with fonts,
// sizes, bold and italic, a horizontal position, new pages and page
// numbers. The window adapter draws on a printer, a PDF file or a print
// preview; RecordingSink keeps what was printed for tests and benchmarks.
//
// Texts are Windows-1252 bytes. Widths and positions are in points from the
// left edge of the printable area.

#include <string>
#include <string_view>
#include <vector>

namespace velmora {

inline constexpr std::string_view kFontSans = "Arial";
inline constexpr std::string_view kFontFixed = "Courier New";

class PageSink {
public:
    virtual ~PageSink() = default;

    // Starts the print job on page 1; false when no printer is available
    // (then nothing may be printed).
    virtual bool StartDoc() = 0;
    virtual void SetFont(std::string_view name) = 0;
    virtual void SetSize(int points) = 0;
    virtual void SetBold(bool on) = 0;
    virtual void SetItalic(bool on) = 0;
    // Width of the printable area, and of a text in the current font.
    virtual double PrintableWidth() const = 0;
    virtual double TextWidth(std::string_view text) const = 0;
    // Where the next Write starts on the current line.
    virtual void SetX(double x) = 0;
    // Writes text at the current position; the line goes on after it.
    virtual void Write(std::string_view text) = 0;
    // Ends the current line; the next one starts at the left margin, one
    // line of the current font lower.
    virtual void EndLine() = 0;
    virtual void NewPage() = 0;
    // The number of the page being printed, from 1.
    virtual int Page() const = 0;
    virtual void EndDoc() = 0;
};

// The system clipboard: its content is replaced by a text.
class ClipboardSink {
public:
    virtual ~ClipboardSink() = default;
    virtual void SetText(std::string_view cp1252) = 0;
};

// A page sink that keeps every printed line with its fonts and positions.
// Texts are measured as a fixed-pitch font of 0.6 em per character.
class RecordingSink : public PageSink {
public:
    struct Piece {
        double x = 0;
        std::string text;
        std::string font;
        int size = 0;
        bool bold = false;
        bool italic = false;
    };
    struct Line {
        int page = 1;
        std::vector<Piece> pieces;  // empty for an empty line
        int size = 0;               // the size that set the line's height
        // The pieces' texts run together.
        std::string Text() const;
    };

    bool printerAvailable = true;
    double printableWidth = 540;  // 7.5 inches
    std::vector<Line> lines;
    bool started = false;
    bool ended = false;

    bool StartDoc() override;
    void SetFont(std::string_view name) override { font_ = name; }
    void SetSize(int points) override { size_ = points; }
    void SetBold(bool on) override { bold_ = on; }
    void SetItalic(bool on) override { italic_ = on; }
    double PrintableWidth() const override { return printableWidth; }
    double TextWidth(std::string_view text) const override;
    void SetX(double x) override { x_ = x; }
    void Write(std::string_view text) override;
    void EndLine() override;
    void NewPage() override;
    int Page() const override { return page_; }
    void EndDoc() override;

    const std::string& Font() const { return font_; }
    int Size() const { return size_; }
    // The lines of one page.
    std::vector<const Line*> PageLines(int page) const;

private:
    std::string font_{kFontSans};
    int size_ = 8;
    bool bold_ = false;
    bool italic_ = false;
    double x_ = 0;
    int page_ = 1;
    Line current_;
};

}  // namespace velmora
