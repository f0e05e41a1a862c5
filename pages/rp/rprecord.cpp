/*
 * Builds and checks prescription records and saves them into the patient's data file. A record is
 * the first fieldCount item fields, each followed by ';', and closed by '~'. Before anything is
 * written, BadRecordField and PrintInputError find input that would break that format or the
 * barcode. ReadPatientFile reads the patient INI and explains why no patient could be read. Its
 * stamp (TAJ, name, whether the section exists) is later handed to AppendFelirtGy, which appends
 * the record only if the file still holds that same patient. PatientIniForSave works out where to
 * save, and the message functions word each outcome for the user.
 */
#include "pages/rp/rprecord.h"

#include "core/paths.h"
#include "platform/convert.h"
#include "platform/files.h"
#include "platform/profile.h"
#include "platform/syserror.h"
#include "platform/text.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <sys/stat.h>

namespace vm {

namespace {

// An empty text is not all digits, so an empty product code or an empty specialist id part fails
// the checks that use this.
bool allDigits(std::string_view s)
{
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// This order is the record's field order and must match kFieldCaptions index by index, because
// BadRecordField names a field by its index.
std::array<const std::string *, 11> fieldsOf(const FelirtGyFields &f)
{
    return {&f.GyogyszerNev, &f.Mennyiseg, &f.Kiszertip, &f.Jogcim, &f.Helyettesites, &f.Ds,
            &f.Bno, &f.VenyNo, &f.TttKod, &f.JogcimKod, &f.Egyeb};
}

// The captions of the page's fields, in record order (UTF-8).
constexpr std::array<const char *, 11> kFieldCaptions = {
    "Készítmény", "Mennyiség", "Kiszerelés típusa", "Jogcím", "Nem helyettesítheto", "D.S.",
    "BNO", "Vény sorszáma", "Termékkód", "Jogcím kódja", "Recepten megjelenítendo további szöveg",
};

// A date in the year.month.day. form of the masks, as the barcode reads it.
bool readableDate(const std::string &date)
{
    try {
        strToDateYmd(date);
        return true;
    } catch (const ConvertError &) {
        return false;
    }
}

// The first fieldCount fields as they are saved: the D.S. and the extra
// text made one line.
std::vector<std::string> savedFields(const FelirtGyFields &f, int fieldCount)
{
    // A multi-line D.S. or extra text would otherwise put line breaks into the record.
    FelirtGyFields line = f;
    line.Ds = text::oneLine(f.Ds);
    line.Egyeb = text::oneLine(f.Egyeb);
    const auto all = fieldsOf(line);
    // fieldCount is clamped to 0-11: a negative count gives no fields and 20 gives all eleven.
    const std::size_t n = std::min<std::size_t>(all.size(), static_cast<std::size_t>(std::max(fieldCount, 0)));
    std::vector<std::string> fields;
    for (std::size_t i = 0; i < n; ++i)
        fields.push_back(*all[i]);
    return fields;
}

bool isDirectory(const std::string &path)
{
    struct stat st;
    // A path that stat cannot read counts as no directory.
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

// {"a", "b"} gives "a;b;~", and no fields give "~" alone.
std::string JoinRecord(std::span<const std::string> fields)
{
    std::string out;
    for (const std::string &f : fields)
        out += f + ';';
    return out + '~';
}

std::string FelirtGyRecord(const FelirtGyFields &f, int fieldCount)
{
    const std::vector<std::string> fields = savedFields(f, fieldCount);
    return JoinRecord(fields);
}

std::optional<std::string> BadRecordField(const FelirtGyFields &f, int fieldCount)
{
    const std::vector<std::string> fields = savedFields(f, fieldCount);
    // The check runs on the saved form, so line breaks in the D.S. and the extra text are judged
    // after oneLine has merged them; the first bad field in record order is the one named.
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i].find_first_of(";~\r\n") != std::string::npos)
            return text::cp(kFieldCaptions[i]);
    return std::nullopt;
}

std::string BadRecordFieldMessage(const std::string &caption)
{
    return text::cp("A(z) \"") + caption
           + text::cp("\" mező nem tartalmazhat pontosvesszőt (;), hullámvonalat (~) vagy sortörést: "
                      "a rendelőprogram ezekkel választja el a felírt tételeket.");
}

std::optional<std::string> PrintInputError(const PrintInputs &in)
{
    // The product code is checked first: a code that is not exactly nine digits stops printing
    // before any other input is looked at, and itemKind 1 names the item in the message.
    if (!allDigits(in.tttKod) || in.tttKod.size() != 9) {
        if (in.itemKind == 1)
            return text::cp("A(z) \"") + in.itemName + text::cp("\" FoNo tétel termékkódja (\"") + in.tttKod
                   + text::cp("\") nem 9 jegyű szám, ezért a vény nem nyomtatható.");
        return text::cp("A termékkód (\"") + in.tttKod + text::cp("\") nem 9 jegyű szám, ezért a vény nem nyomtatható.");
    }
    if (in.quantityRead && !in.quantity.empty()) {
        // Leading zeros aside, at most three digits: the barcode writes "%03d".
        const std::string_view q = TrimmedBlanks(in.quantity);
        // "0007" passes as one significant digit, "1000" fails, and "000" has no non-zero digit
        // and passes.
        const auto first = q.find_first_not_of('0');
        if (!allDigits(q) || (first != std::string_view::npos && q.size() - first > 3))
            return text::cp("A mennyiség 0 és 999 közötti egész szám lehet!");
    }
    if (!in.szoAzon.empty()) {
        // The id is sliced the way BuildRpBarCode slices it: the whole id under six characters,
        // otherwise characters 2-6.
        const std::string_view part = in.szoAzon.size() < 6 ? std::string_view(in.szoAzon)
                                                            : std::string_view(in.szoAzon).substr(1, 5);
        // Only digits may remain after trimming; an all-blank part trims to empty and fails.
        if (!allDigits(TrimmedBlanks(part)))
            return text::cp("Hibás a szakorvos azonosítója: csak számjegyekből állhat!");
    }
    if (!in.szoJavDatum.empty() && !readableDate(in.szoJavDatum))
        return text::cp("Hibás a szakorvosi javaslat dátuma!");
    // Only a nine-character TAJ is checked, because the barcode writes nine zeros for any other
    // length.
    if (in.taj.size() == 9 && !allDigits(in.taj))
        return text::cp("Hibás a TAJ szám: 9 számjegyből áll!");
    if (in.felirDat && !readableDate(*in.felirDat))
        return text::cp("Hibás a felírás dátuma (év.hó.nap.)!");
    if (in.zarasDatum && !readableDate(*in.zarasDatum))
        return text::cp("Az adatok lezárásának dátuma (zaras.inf: \"") + *in.zarasDatum
               + text::cp("\") nem olvasható, ezért a vény vonalkódja nem készíthető el.");
    return std::nullopt;
}

PatientStamp PatientStampOf(std::string_view file)
{
    return ReadPatientFile(std::string(file)).stamp();
}

namespace {

PatientStamp stampOf(const profile::Snapshot &s)
{
    return {s.getString(kBetegSection, "Beteg TAJ", ""), s.getString(kBetegSection, "Beteg neve", "Beteg neve"),
            s.hasSection(kBetegSection)};
}

bool startsWithBom(const std::string &bytes)
{
    return bytes.rfind("\xEF\xBB\xBF", 0) == 0;
}

} // namespace

std::string PatientFile::get(const char *key, const std::string &def) const
{
    // Without content the lookups read an empty snapshot, so every key gives its default.
    static const profile::Snapshot none;
    return (content ? *content : none).getString(kBetegSection, key, def);
}

PatientStamp PatientFile::stamp() const
{
    return content ? stampOf(*content) : stampOf(profile::Snapshot());
}

PatientFile ReadPatientFile(const std::string &path)
{
    PatientFile f;
    // An empty path gives no content, no reason and no message.
    if (path.empty())
        return f;
    files::ReadFailure why = files::ReadFailure::Missing;
    f.content = profile::readFile(path, kMaxPatientFileBytes, &why);
    // errno is saved right after the read, before building strings can change it.
    const int err = errno;
    const std::string named = text::cp("A betegadat-fájl (") + path + ") ";
    if (!f.content) {
        switch (why) {
        case files::ReadFailure::Missing: f.reason = named + text::cp("nem létezik"); break;
        case files::ReadFailure::NotRegular:
            f.reason = named + text::cp("nem közönséges fájl (hanem például cső vagy eszköz)");
            break;
        case files::ReadFailure::TooLarge:
            // Shifting the byte limit right by 20 gives whole MiB; a limit of 8388608 bytes would
            // show as 8.
            f.reason = named + text::cp("nagyobb ") + std::to_string(kMaxPatientFileBytes >> 20)
                       + text::cp(" MB-nál, ekkora betegadat-fájl nem lehet valódi");
            break;
        case files::ReadFailure::Unreadable:
            f.reason = named + text::cp("nem olvasható (") + systemErrorText(err) + ")";
            break;
        }
    } else if (!f.content->hasSection(kBetegSection)) {
        f.reason = named + text::cp("nem tartalmaz [BetegAdatok] szakaszt");
        // Windows reads a header after a byte order mark as another section.
        if (startsWithBom(f.content->bytes()))
            f.reason += text::cp(" (az első sora előtt UTF-8 bájtsorrend-jel áll, így a fejléc más szakasz "
                                 "nevének számít)");
    }
    // A file that does not exist gets a reason but no message, so the caller can stay silent;
    // every other failure gets both.
    if (!f.reason.empty() && (f.content || why != files::ReadFailure::Missing))
        f.message = f.reason + text::cp(", ezért a beteg adatai nem olvashatók be, és recept sem menthető rá.");
    return f;
}

std::string NoPatientMessage(const std::string &path, bool reloadButton)
{
    // The file is read again here, so the reason describes its state now and not its state when
    // the page read it.
    std::string reason = ReadPatientFile(path).reason;
    if (reason.empty())
        reason = text::cp("a betegadat-fájlból nem sikerült beteget beolvasni");
    else
        reason[0] = 'a';   // "A betegadat-fájl ..." goes on the sentence
    const char *readAgain = reloadButton ? "nyomja meg a \"Beteget újraolvas\" gombot"
                                         : "küldje el újra a tételt a receptre (vagy válassza az \"Állandó "
                                           "gyógyszerek listája\" menüpontot)";
    return text::cp("A recept nem menthető, mert ") + reason
           + text::cp(". A recept csak a beolvasott beteg fájljába kerülhet: javítsa a fájlt, ") + text::cp(readAgain)
           + text::cp(", majd mentse újra!");
}

AppendResult AppendFelirtGy(const std::string &path, const std::string &record, const PatientStamp &read,
                            std::string *error)
{
    // A stamp from a failed read never touches the file.
    if (!read.read)
        return AppendResult::NoPatient;
    bool changed = false, noPatient = false;
    // The callback runs on the file's current content inside the update; returning nullopt cancels
    // the write, and the two flags tell apart the causes of a cancel.
    const auto r = profile::updateString(
        path, kBetegSection, kFelirtKey,
        [&](const profile::Snapshot &now) -> std::optional<std::string> {
            // Only into the file of the patient read: never a new file, or
            // one that holds no patient any more.
            const PatientStamp there = stampOf(now);
            if (!there.read) {
                noPatient = true;
                return std::nullopt;
            }
            if (there.taj != read.taj || there.name != read.name) {
                changed = true;
                return std::nullopt;
            }
            // The record is appended to whatever the key holds now, so records saved since the
            // page read the file are kept.
            return now.getString(kBetegSection, kFelirtKey, "") + record;
        },
        error, kMaxPatientFileBytes);
    switch (r) {
    case profile::UpdateResult::Written: return AppendResult::Written;
    case profile::UpdateResult::Cancelled:
        // A cancel with neither flag set counts as a failure.
        return noPatient ? AppendResult::NoPatient : changed ? AppendResult::PatientChanged : AppendResult::Failed;
    case profile::UpdateResult::Failed: return AppendResult::Failed;
    }
    // Reached only for a result outside the three handled ones.
    return AppendResult::Failed;
}

SaveTarget PatientIniForSave(const std::string &dataPath)
{
    SaveTarget t;
    const std::string path = BetegIniPathIn(dataPath);
    if (path.empty()) {
        // The TEMP setting gets its own message, because an empty path with that setting means the
        // environment variable is not set.
        if (profile::getString(IniPathIn(dataPath), kVmIniSection, "BetegAdatokIniPath", "") == "TEMP")
            t.message = text::cp("A betegadat-fájl helye \"TEMP\", de a TEMP környezeti változó nincs "
                                 "beállítva, ezért a recept nem menthető.");
        else
            t.message = text::cp("Nincs megadva a betegadat-fájl (VM.INI, \"BetegAdatokIniPath\"), "
                                 "ezért a recept nem menthető.");
        return t;
    }
    const auto slash = path.rfind('/');
    // "/data/beteg.ini" gives "/data", "beteg.ini" gives "." and "/beteg.ini" gives "/"; only this
    // folder is checked here.
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    if (!isDirectory(folder)) {
        t.message = text::cp("A betegadat-fájl mappája nem létezik (") + folder
                    + text::cp("), ezért a recept nem menthető.");
        return t;
    }
    t.path = path;
    return t;
}

std::string PatientChangedMessage(bool reloadButton)
{
    // reloadButton picks the instruction: the page offers its reload button, while the window asks
    // for the item to be sent again.
    if (!reloadButton)
        return text::cp("A betegadat-fájlban már másik beteg adatai állnak, mint amelyeket az ablak beolvasott. "
                        "Küldje el újra a tételt a receptre (vagy válassza az \"Állandó gyógyszerek listája\" "
                        "menüpontot), ellenőrizze a receptet, majd mentse újra!");
    return text::cp("A betegadat-fájlban már másik beteg adatai állnak, mint amelyeket az oldal beolvasott. "
                    "Nyomja meg a \"Beteget újraolvas\" gombot, ellenőrizze a receptet, majd mentse újra!");
}

std::string SaveFailedMessage(const std::string &reason)
{
    // The reason follows on its own line after the CRLF.
    return text::cp("A recept mentése nem sikerült, a betegadat-fájl nem változott:\r\n") + reason;
}

} // namespace vm
