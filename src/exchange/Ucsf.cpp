// The inventory exchange file: exportUCSF and importUCSF.

#include <vector>

#include "exchange/Exchange.h"
#include "exchange/ExchangeText.h"
#include "exchange/Import.h"
#include "store/BinaryIO.h"
#include "store/Database.h"
#include "store/Keys.h"
#include "store/Numbers.h"
#include "store/Reporting.h"
#include "store/Text.h"

namespace velmora {

using namespace exchange;

namespace {

std::string RecordText(const InventoryRec& r) {
    return Trimmed(r.sCategory) + " " + Trimmed(r.sType) + " (" + Trimmed(r.sCountry) + ") - " + IntText(r.iYear) +
           Trimmed(r.sMint) + " " + Trimmed(r.sVariety);
}

std::string Decimals6(double v) { return FormatNumber(v, "0.000000", FileLocale()); }

}  // namespace

std::string UcsfExportedText(int32_t count) { return DatabaseExportedText("Inventory", count); }

std::string UcsfImportedText(int32_t count) { return DatabaseImportedText("Inventory", count); }

ExchangeResult exportUCSF(App& app, const std::string& path, int16_t iCaller, ExchangeView* view) {
    const UserDb& u = app.user;
    Progress progress(app.ui, view, iCaller);
    progress.Begin(ExchangeView::LabelStyle::Exporting);
    progress.SetTotal(static_cast<double>(u.lInventory()) + u.iCollections());

    std::string out;
    out.reserve(u.iInventory.size() * 300 + 1024);
    Line(out, "{BEGIN UCSF}");
    Line(out, "[COLLECTIONS]");
    for (const CollectionRec& c : u.iCollection) {
        Field(out, Trim(c.sName));
        Field(out, Trim(c.sHousing));
        Field(out, Trim(c.sLocation));
        EndLine(out);
        progress.Advance(1, [&] { return "Exporting:  " + Trimmed(c.sName); });
    }
    Line(out, "[END COLLECTIONS]");
    Line(out, "[INVENTORY]");
    for (const InventoryRec& r : u.iInventory) {
        for (const std::string* s : {&r.sCategory, &r.sType, &r.sCountry}) Field(out, Trim(*s));
        Field(out, IntText(r.iYear));
        Field(out, Trim(r.sMint));
        Field(out, Trim(r.sVariety));
        for (int16_t f : {r.bRegular, r.bProof, r.bCoinSet, r.bCommem, r.bBullion, r.bSet}) Field(out, FlagText(f));
        Field(out, Decimals6(r.fDenomination));
        Field(out, Decimals6(r.fFaceValue));
        Field(out, IntText(r.iTypeStart));
        for (const std::string* s : {&r.sCollection, &r.sGrade, &r.sService}) Field(out, Trim(*s));
        Field(out, IntText(r.iQty));
        Field(out, IntText(r.iStatus));
        for (double d : {r.dValue, r.dCost, r.dSellPrice}) Field(out, Decimals6(d));
        for (const std::string* s :
             {&r.sCatalogNo, &r.sDealer, &r.sCertNo, &r.sSoldTo, &r.sObverseFile, &r.sReverseFile})
            Field(out, Trim(*s));
        for (double d : {r.dtCreated, r.dtBought, r.dtSold}) Field(out, DateOut(d, app.locale));
        EndLine(out);
        progress.Advance(1, [&] { return "Exporting:  " + RecordText(r); });
        Line(out, "[NOTES]");
        Line(out, Trim(r.sNotes));
        Line(out, "[END NOTES]");
    }
    Line(out, "[END INVENTORY]");
    Line(out, "{END UCSF}");

    const int32_t count = u.lInventory();
    return FinishExport(app, progress, iCaller, path, out, count, UcsfExportedText(count));
}

namespace {

// Reads the file into the empty database u: every collection and record,
// inserted in key order. False when it is not an inventory exchange file.
bool ReadUcsf(UserDb& u, const Locale& locale, std::string_view bytes, Progress& progress, int32_t& added) {
    LineSource lines(bytes);
    std::string_view line;
    if (!lines.Next(line)) return false;
    progress.Advance(static_cast<double>(line.size()));
    if (line != "{BEGIN UCSF}") return false;

    enum class Mode { Collections, None, Inventory, Notes } mode = Mode::Collections;
    // Inside the sections opened by their markers every line is data, even
    // one that begins with "#" (a collection "#1 Album"); elsewhere, notes
    // included, such a line is a comment.
    bool collectionsOpen = false;
    bool inventoryOpen = false;
    std::vector<std::string> data(41);
    InventoryRec rec;
    CollectionRec coll;
    std::string status;
    // The record just read, the only one a notes block may go to.
    int16_t current = -1;
    int noteLines = 0;
    while (lines.Next(line)) {
        progress.Advance(static_cast<double>(line.size()), [&] { return status; });
        bool dataLine = (mode == Mode::Collections && collectionsOpen) || (mode == Mode::Inventory && inventoryOpen);
        if (!line.empty() && line[0] == '#' && !dataLine) continue;
        if (line.empty() && mode != Mode::Notes) continue;
        if (line == "[COLLECTIONS]") {
            mode = Mode::Collections;
            collectionsOpen = true;
            current = -1;
        } else if (line == "[END COLLECTIONS]") {
            mode = Mode::None;
            collectionsOpen = false;
        } else if (line == "[INVENTORY]") {
            mode = Mode::Inventory;
            inventoryOpen = true;
            current = -1;
        } else if (line == "[NOTES]") {
            mode = Mode::Notes;
            noteLines = 0;
        } else if (line == "[END NOTES]") {
            mode = Mode::Inventory;
            current = -1;
        } else if (line == "[END INVENTORY]") {
            break;
        } else if (mode == Mode::Collections) {
            SplitFields(line, data);
            coll.sName = Trimmed(data[0]);
            coll.sHousing = Trimmed(data[1]);
            coll.sLocation = Trimmed(data[2]);
            status = coll.sName;
            InsertCollection(u, coll);
            current = -1;
        } else if (mode == Mode::Inventory) {
            SplitFields(line, data);
            std::size_t i = 0;
            auto text = [&](std::string& s) { s = Trimmed(data[i++]); };
            auto int16 = [&](int16_t& v) { v = ReadInt(data[i++]); };
            auto flag = [&](int16_t& v) { v = ReadFlag(data[i++]); };
            auto single = [&](float& v) { v = static_cast<float>(LeadingNumber(data[i++])); };
            auto dbl = [&](double& v) { v = LeadingNumber(data[i++]); };
            auto date = [&](double& v) {
                double d = 0;
                if (DateIn(data[i++], d)) v = d;
            };
            text(rec.sCategory), text(rec.sType), text(rec.sCountry), int16(rec.iYear), text(rec.sMint),
                text(rec.sVariety);
            flag(rec.bRegular), flag(rec.bProof), flag(rec.bCoinSet), flag(rec.bCommem), flag(rec.bBullion),
                flag(rec.bSet);
            single(rec.fDenomination), single(rec.fFaceValue), int16(rec.iTypeStart);
            text(rec.sCollection), text(rec.sGrade), text(rec.sService), int16(rec.iQty), int16(rec.iStatus);
            dbl(rec.dValue), dbl(rec.dCost), dbl(rec.dSellPrice);
            text(rec.sCatalogNo), text(rec.sDealer), text(rec.sCertNo), text(rec.sSoldTo), text(rec.sObverseFile),
                text(rec.sReverseFile);
            date(rec.dtCreated), date(rec.dtBought), date(rec.dtSold);
            rec.sNotes.clear();
            status = RecordText(rec);
            current = InsertInventory(u, rec, locale);
            if (current >= 0) ++added;
        } else if (mode == Mode::Notes) {
            if (current < 0) continue;
            std::string& notes = u.iInventory[static_cast<std::size_t>(current)].sNotes;
            if (noteLines > 0) notes += "\r\n";
            notes += Trim(line);
            ++noteLines;
        }
    }
    return true;
}

}  // namespace

bool AskInitializeInventory(Ui& ui) {
    return ui.Message(
               "This operation will initialize your current inventory database.  Please make sure you have backed "
               "the database up before proceeding.  Do you wish to continue?",
               "Initialize Database", Icon::Question, Buttons::YesNo) == Answer::Yes;
}

namespace {

// The whole file is read into a database of its own first; the open
// database is replaced only by a file that reads as an inventory exchange
// file, so a wrong or unreadable file changes nothing.
class UcsfImport : public ByteImportFormat {
public:
    ImportTarget Target() const override { return ImportTarget::UserDatabase; }
    ErrorInfo ReadBytes(App& app, const std::string& path, Progress& progress) override {
        if (ReadUcsf(read_, app.locale, bytes_, progress, added_)) return {};
        ErrorInfo e = MakeError(err::kBadFileMode, path);
        e.description = "Not an inventory exchange file";
        return e;
    }
    bool Apply(App& app, Progress&) override {
        UserDb& u = app.user;
        u.iCollection = std::move(read_.iCollection);
        u.iInventory = std::move(read_.iInventory);
        AnnounceUserReplaced(u);
        // Both files, whatever the file held: a database is always a pair.
        u.bUserChanged.fill(true);
        return true;
    }
    int32_t Count() const override { return added_; }
    std::string DoneText(int32_t count) const override { return UcsfImportedText(count); }

private:
    UserDb read_;
    int32_t added_ = 0;
};

}  // namespace

ExchangeResult importUCSF(App& app, const std::string& path, int16_t iCaller, ExchangeView* view) {
    UcsfImport format;
    return RunImport(app, path, iCaller, view, format);
}

}  // namespace velmora
