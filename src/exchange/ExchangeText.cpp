/*
 * Shared helpers for the exchange readers and writers: a line reader over a file's bytes, the "~"
 * field splitter, number, mintage and date conversions in a fixed file locale, and the closing
 * steps of every export and import. LineSource holds a view of the bytes and a position, and each
 * Next moves that position past one line and its line end. FinishExport and FinishImport both
 * return early for a negative caller code, without any message and without hiding the gauge.
 */
#include "exchange/ExchangeText.h"

#include <cctype>
#include <cmath>

#include "store/BinaryIO.h"
#include "store/Outputs.h"
#include "store/Dates.h"
#include "store/Numbers.h"
#include "store/Reporting.h"
#include "store/Text.h"

namespace velmora::exchange {

bool LineSource::Next(std::string_view& line) {
    if (pos_ >= d_.size()) return false;
    std::size_t end = pos_;
    while (end < d_.size() && d_[end] != '\r' && d_[end] != '\n') ++end;
    line = d_.substr(pos_, end - pos_);
    // CR LF is one line end, and a lone CR or LF is one each, so "a\r\rb" gives a, an empty line,
    // then b.
    if (end < d_.size()) {
        if (d_[end] == '\r' && end + 1 < d_.size() && d_[end + 1] == '\n')
            end += 2;
        else
            end += 1;
    }
    // After a final line end pos_ equals the size, so the next call returns false and no empty
    // line follows.
    pos_ = end;
    return true;
}

void SplitFields(std::string_view line, std::vector<std::string>& data) {
    std::size_t i = 0, start = 0;
    // Each "~" closes one field, and the loop stops at the last "~" or once every slot is filled;
    // e.g. "x~y~z" sets slots 0 and 1 and drops z.
    for (std::size_t p; i < data.size() && (p = line.find('~', start)) != std::string_view::npos; ++i) {
        data[i].assign(line.substr(start, p - start));
        start = p + 1;
    }
}

const Locale& FileLocale() {
    // Built once on first use and shared by every caller.
    static const Locale loc{".", ",", "/", "M/d/yyyy"};
    return loc;
}

std::string Trimmed(std::string_view s) { return std::string(Trim(s)); }

std::string TrimmedOrSpace(std::string_view s) {
    std::string_view t = Trim(s);
    return t.empty() ? std::string(" ") : std::string(t);
}

int16_t ReadInt(std::string_view field) { return RoundToInt16(LeadingNumber(field)); }

// Only exactly 1 sets the flag, so a field holding -1, as the dump writes flags, reads as clear.
int16_t ReadFlag(std::string_view field) { return LeadingNumber(field) == 1.0 ? -1 : 0; }

bool ReadsAsNumber(std::string_view text, double& value) {
    std::string_view t = Trim(text);
    std::string plain;
    bool digits = false, point = false;
    for (std::size_t i = 0; i < t.size(); ++i) {
        char c = t[i];
        // A sign counts only as the first character. Commas may follow any digit before the point
        // and are dropped without checking where they fall, so "1,2,3" reads as 123 and "1,234.5"
        // as 1234.5.
        if ((c == '-' || c == '+') && i == 0) {
            plain += c;
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            plain += c;
            digits = true;
        } else if (c == '.' && !point) {
            plain += c;
            point = true;
        } else if (c == ',' && !point && digits) {
            // grouping
        } else {
            return false;
        }
    }
    // A lone sign or point is not a number.
    if (!digits) return false;
    value = LeadingNumber(plain);
    return true;
}

std::string MintageOut(std::string_view stored) {
    double v = 0;
    // E.g. "1,234,000" is written as 1234000, while text that is not a number, such as "Unknown",
    // is kept as it is.
    if (ReadsAsNumber(stored, v)) return FormatNumber(v, "#", FileLocale());
    return std::string(stored);
}

std::string MintageIn(std::string_view field) {
    double v = 0;
    // E.g. 1234000 in the file is stored as 1,234,000.
    if (ReadsAsNumber(field, v)) return FormatNumber(v, "###,###,###,##0", FileLocale());
    return std::string(field);
}

std::string DateOut(double ole, const Locale& loc) {
    // The file locale with only the date separator taken from loc.
    Locale l = FileLocale();
    l.dateSep = loc.dateSep;
    return FormatDate(ole, "mm/dd/yyyy", l);
}

bool DateIn(std::string_view text, double& ole) {
    std::string_view t = Trim(text);
    int part[3] = {0, 0, 0};
    std::size_t i = 0;
    for (int k = 0; k < 3; ++k) {
        if (k > 0) {
            // A separator is exactly one non-digit character of any kind; a missing separator, or
            // a part running past five digits, fails here.
            if (i >= t.size() || std::isdigit(static_cast<unsigned char>(t[i]))) return false;
            ++i;  // the separator
        }
        std::size_t start = i;
        while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])) && i - start < 5)
            part[k] = part[k] * 10 + (t[i++] - '0');
        // Each part needs at least one digit and takes at most five.
        if (i == start) return false;
    }
    // Anything after the year means the text is not a date.
    if (i != t.size()) return false;
    // Month, day and year from the text become year, month and day, e.g. 12/31/1999 gives
    // 1999-12-31; IsValidDate then rejects days such as 2/30.
    Ymd d{part[2], part[0], part[1]};
    if (!IsValidDate(d)) return false;
    ole = ToOleDate(d);
    return true;
}

std::string_view ChopLast(std::string_view s) { return s.empty() ? s : s.substr(0, s.size() - 1); }

std::string DatabaseExportedText(std::string_view what, int32_t count) {
    return std::string(what) + " database export has completed successfully.  Exported " + IntText(count) +
           " records.";
}

std::string DatabaseImportedText(std::string_view what, int32_t count) {
    return std::string(what) + " database import has completed successfully.  Added " + IntText(count) +
           " records to the database.";
}

ExchangeResult FinishExport(App& app, Progress& progress, int16_t iCaller, const std::string& path,
                            const std::string& text, int32_t count, const std::string& message) {
    ExchangeResult result;
    ErrorInfo e = WriteOutputFile(app, path, text);
    // The count is set and the gauge finished only when the write succeeded; a failed write
    // returns count 0 and the file error number.
    result.done = !e;
    result.error = e.number;
    if (result.done) {
        result.count = count;
        progress.Finish();
    }
    // The label and status are cleared for quiet callers too.
    progress.Label("");
    ShowStatus(app.ui, "");
    // Quiet callers get no message, and their gauge is not hidden.
    if (iCaller < 0) return result;
    if (e) {
        ShowFileError(app.ui, e);
    } else {
        app.ui.Message(message, "Export Complete", Icon::Information, Buttons::Ok);
    }
    progress.Hide();
    return result;
}

ExchangeResult FinishImport(App& app, Progress& progress, int16_t iCaller, const ExchangeResult& result,
                            const ErrorInfo& e, const std::string& message) {
    // Quiet callers get the result as given, with no message and the gauge left shown.
    if (iCaller < 0) return result;
    // The error e is shown whenever the result is not done, whatever error it holds.
    if (!result.done)
        ShowFileError(app.ui, e);
    else
        app.ui.Message(message, "Import Complete", Icon::Information, Buttons::Ok);
    progress.Hide();
    return result;
}

}  // namespace velmora::exchange
