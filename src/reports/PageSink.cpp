/*
 * Records what a report would print instead of drawing it. Each Write adds a text piece at the
 * current x with the current font, and EndLine files the pieces as one line of the current page.
 * NewPage and EndDoc first end any unfinished line, and PageLines reads the lines of one page
 * back.
 */
#include "reports/PageSink.h"

namespace velmora {

std::string RecordingSink::Line::Text() const {
    std::string s;
    for (const auto& p : pieces) s += p.text;
    return s;
}

bool RecordingSink::StartDoc() {
    // With no printer available the document is refused and nothing is recorded.
    if (!printerAvailable) return false;
    started = true;
    page_ = 1;
    current_ = {};
    return true;
}

double RecordingSink::TextWidth(std::string_view text) const {
    // The width is estimated at 0.6 of the font size per byte; 10 characters at size 10 measure
    // 60.
    return static_cast<double>(text.size()) * size_ * 0.6;
}

void RecordingSink::Write(std::string_view text) {
    current_.pieces.push_back({x_, std::string(text), font_, size_, bold_, italic_});
    x_ += TextWidth(text);
}

void RecordingSink::EndLine() {
    current_.page = page_;
    current_.size = size_;
    lines.push_back(std::move(current_));
    current_ = {};
    x_ = 0;
}

void RecordingSink::NewPage() {
    // An unfinished line stays on the page it was written on.
    if (!current_.pieces.empty()) EndLine();
    ++page_;
    x_ = 0;
}

void RecordingSink::EndDoc() {
    if (!current_.pieces.empty()) EndLine();
    ended = true;
}

std::vector<const RecordingSink::Line*> RecordingSink::PageLines(int page) const {
    std::vector<const Line*> out;
    for (const auto& l : lines)
        if (l.page == page) out.push_back(&l);
    return out;
}

}  // namespace velmora
