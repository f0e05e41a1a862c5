/*
 * Decides whether a BNO code may go under a decree (EÜ) title, and builds what the page shows for
 * it. ScanBnohr is the shared path: it prepares the item's point lists in place, splits the
 * title's list into points and walks bnohr.dat through ParseBnohrLine. It either collects entries
 * for BuildEuList or stops at the first line that allows a code for CheckEuBnoResult. A chosen
 * entry is then split by EuEntryInsert, its point key is checked against szvhr.dat by SzakkepKey
 * and SzvhrHas, and EuDecreeText looks up its decree text in rend.dat. The Check functions without
 * Result show the result's message and return only yes or no.
 */
#include "pages/rp/eubno.h"

#include "core/description.h"
#include "core/paths.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/text.h"

namespace vm {

namespace {

constexpr std::size_t kBnohrLineMax = 1023;
constexpr std::size_t kBnohrDescMax = 255;
constexpr std::size_t kEuRendMax = 30;   // what EuRendTxt and EuRendLeiras take of an entry
const std::string kAnyBno = "XXXXX";

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// What one pass over bnohr.dat found for the title's points.
struct Scan {
    // False when bnohr.dat could not be opened; the other fields then stay unset and mean nothing.
    bool opened = false;
    bool raisedLine = false;    // a matching raised line
    bool fullLine = false;      // a matching 100 % line
    bool bnoAllowed = false;    // (check) a matching line allows the BNO
    std::vector<std::string> entries;
};

// Lines of bnohr.dat matching a point of the title's list. With bno given,
// the scan stops at the first matching line that allows it; without, it
// lists every match.
Scan ScanBnohr(std::string &emelt, std::string &kiemelt, bool raisedList, const std::string &path,
               const std::string *bno)
{
    Scan s;
    files::TextFile f;
    if (!f.open(path))
        return s;
    s.opened = true;
    PreparePointLists(emelt, kiemelt);
    // A comma in either list splits both lists. With emelt "12,15" and kiemelt "3", kiemelt
    // becomes "3," and yields the point "3". Without the closing comma added just above, PointsOf
    // would drop each list's last point.
    const bool several = emelt.find(',') != std::string::npos || kiemelt.find(',') != std::string::npos;
    const std::vector<std::string> points = PointsOf(raisedList ? emelt : kiemelt, several);
    std::string line;
    while (f.readLine(line, kBnohrLineMax)) {
        const auto rec = ParseBnohrLine(line);
        if (!rec)
            continue;
        for (const std::string &p : points) {
            if (p != rec->point)
                continue;
            // The flags are set for every matching point, whether or not its BNO fits, so a failed
            // check can still tell which kinds of line the title's points have.
            const bool raised = IsRaisedPoint(rec->point);
            (raised ? s.raisedLine : s.fullLine) = true;
            if (bno) {
                if (AllowsAnyBno(rec->bno) || BnoMatch5(rec->bno, *bno)) {
                    s.bnoAllowed = true;
                    // The scan stops at the first allowing line, so the flags then cover only the
                    // lines read so far; the result is Ok regardless.
                    return s;
                }
                continue;
            }
            // The mark is dropped from the shown point. Point "_12" with BNO "I10H0" gives "I10H0
            // \t90%  12\t" followed by the description.
            const std::string shown = raised ? rec->point.substr(1) : rec->point;
            s.entries.push_back(rec->bno + " \t" + PointPercent(rec->point) + "  " + shown + "\t" + rec->desc);
        }
    }
    return s;
}

} // namespace

bool BnoMatch5(std::string_view a, std::string_view b)
{
    // Past its end a text reads as NUL. "I21" against "I2100" differs at the fourth character (NUL
    // against '0'). "I21" against "I21" meets NUL on both sides there and matches.
    for (std::size_t i = 0; i < 5; ++i) {
        const char ca = i < a.size() ? a[i] : '\0';
        const char cb = i < b.size() ? b[i] : '\0';
        if (ca != cb)
            return false;
        if (ca == '\0')
            return true;
    }
    return true;
}

bool IsBnoCode(std::string_view bno)
{
    return bno.size() == 5 && bno[0] >= 'A' && bno[0] <= 'Z' && isDigit(bno[1]) && isDigit(bno[2])
           && (isDigit(bno[3]) || bno[3] == 'H') && isDigit(bno[4]);
}

std::string BnoNodeCode(std::string_view nodeText)
{
    const auto blank = nodeText.find(' ');
    if (blank == std::string_view::npos)
        return {};
    return std::string(TrimmedBlanks(nodeText.substr(0, blank)));
}

std::optional<BnohrRec> ParseBnohrLine(std::string_view line)
{
    const auto blank = line.find(' ');
    // A blank at the start would leave an empty point.
    if (blank == std::string_view::npos || blank == 0)
        return std::nullopt;
    const std::string_view rest = line.substr(blank + 1);
    const auto tilde = rest.find('~');
    if (tilde == std::string_view::npos)
        return std::nullopt;
    BnohrRec r;
    r.point = std::string(line.substr(0, blank));
    // The BNO is what stands before '~', at most five characters. "_12 I10H0~desc" gives point
    // "_12", BNO "I10H0" and description "desc".
    r.bno = std::string(rest.substr(0, std::min<std::size_t>(tilde, 5)));
    r.desc = std::string(rest.substr(tilde + 1, kBnohrDescMax));
    return r;
}

bool IsRaisedPoint(std::string_view point)
{
    return !point.empty() && (point[0] == '_' || point[0] == '&' || point[0] == '*');
}

std::string PointPercent(std::string_view point)
{
    if (point.empty())
        return "100%";
    switch (point[0]) {
    case '_': return "90%";
    case '&': return "70%";
    case '*': return "50%";
    default: return "100%";
    }
}

void PreparePointLists(std::string &emelt, std::string &kiemelt)
{
    // With no comma in either list, both stay as they are and each is its one point.
    if (emelt.find(',') == std::string::npos && kiemelt.find(',') == std::string::npos)
        return;
    for (std::string *list : {&emelt, &kiemelt})
        if (!list->empty() && list->back() != ',')
            *list += ',';
}

std::vector<std::string> PointsOf(const std::string &list, bool several)
{
    std::vector<std::string> out;
    if (!several) {
        if (!list.empty())
            out.push_back(list);
        return out;
    }
    std::size_t start = 0;
    // Text after the last comma is never taken, which is why the lists need their closing comma.
    // Two commas in a row give an empty point, which is skipped.
    for (std::size_t comma; (comma = list.find(',', start)) != std::string::npos; start = comma + 1)
        if (comma > start)   // an empty point matches no line
            out.push_back(list.substr(start, comma - start));
    return out;
}

bool IsEuTitle(int jogcimIndex)
{
    return jogcimIndex == 4 || jogcimIndex == 5 || jogcimIndex == 7 || jogcimIndex == 8;
}

bool IsRaisedTitle(int jogcimIndex)
{
    return jogcimIndex == 5 || jogcimIndex == 8;
}

std::string EuMessage(EuResult r)
{
    switch (r) {
    case EuResult::Ok: return {};
    case EuResult::NoPoints: return text::cp("Nem rendelhető rendelet szerinti támogatással.");
    case EuResult::NoFile: return text::cp("BNOHR.DAT hiányzik.");
    case EuResult::NoMatch: return text::cp("Hiba: Nincs hozzárendelt BNO kód");
    case EuResult::OnlyPaying: return text::cp("Csak térítéskötelesre rendelhető");
    case EuResult::OnlyFree: return text::cp("Csak térítésmentesre rendelhető");
    case EuResult::NotInDecree: return text::cp("Hiba: Rendeletben nem szereplő BNO kód");
    }
    return {};
}

EuList BuildEuList(std::string &emelt, std::string &kiemelt, int jogcimIndex, const std::string &bnohrPath)
{
    EuList out;
    if (emelt.empty() && kiemelt.empty()) {
        out.result = EuResult::NoPoints;
        return out;
    }
    const bool raised = IsRaisedTitle(jogcimIndex);
    Scan s = ScanBnohr(emelt, kiemelt, raised, bnohrPath, nullptr);
    // The scan reads only the title's list (emelt for a raised title, kiemelt otherwise), but the
    // marks on its matched points decide the outcome. A non-raised title whose matches all carry a
    // percentage mark gives OnlyPaying. A raised title whose matches carry none gives OnlyFree. In
    // both cases the entries are dropped.
    if (!s.opened)
        out.result = EuResult::NoFile;
    else if (s.entries.empty())
        out.result = EuResult::NoMatch;
    else if (!raised && !s.fullLine)
        out.result = EuResult::OnlyPaying;
    else if (raised && !s.raisedLine)
        out.result = EuResult::OnlyFree;
    else
        out.entries = std::move(s.entries);
    return out;
}

EuResult CheckEuBnoResult(std::string &emelt, std::string &kiemelt, bool isAid, std::string_view bno, bool raised,
                          const std::string &bnohrPath)
{
    // An aid passes before anything is read, even when there is no bnohr.dat.
    if (isAid)
        return EuResult::Ok;
    if (emelt.empty() && kiemelt.empty())
        return EuResult::NoPoints;
    const std::string code(bno);
    const Scan s = ScanBnohr(emelt, kiemelt, raised, bnohrPath, &code);
    if (!s.opened)
        return EuResult::NoFile;
    if (s.bnoAllowed)
        return EuResult::Ok;
    // No point of the list matched any line: NoMatch. Points that matched but never allowed this
    // BNO give OnlyPaying or OnlyFree when they are the wrong kind for the title, and NotInDecree
    // otherwise.
    if (!s.raisedLine && !s.fullLine)
        return EuResult::NoMatch;
    if (!raised && !s.fullLine)
        return EuResult::OnlyPaying;
    if (raised && !s.raisedLine)
        return EuResult::OnlyFree;
    return EuResult::NotInDecree;
}

bool CheckEuBno(std::string &emelt, std::string &kiemelt, bool isAid, std::string_view bno, bool raised,
                const std::string &bnohrPath)
{
    const EuResult r = CheckEuBnoResult(emelt, kiemelt, isAid, bno, raised, bnohrPath);
    if (r != EuResult::Ok)
        showMessage(EuMessage(r));
    return r == EuResult::Ok;
}

bool AllowsAnyBno(std::string_view bno) { return bno == kAnyBno; }

EuInsert EuEntryInsert(std::string_view entry)
{
    EuInsert in;
    const auto blank = entry.find(' ');
    // The BNO is taken up to and including the first blank, then trimmed; an entry without a blank
    // is taken whole.
    std::string_view bno = blank == std::string_view::npos ? entry : entry.substr(0, blank + 1);
    while (!bno.empty() && bno.back() == ' ')
        bno.remove_suffix(1);
    in.bno = std::string(bno);
    const auto tab = entry.find('\t');
    if (tab != std::string_view::npos)
        in.rendTxt = std::string(entry.substr(tab + 1, kEuRendMax));
    const auto inner = in.rendTxt.find('\t');
    if (inner != std::string::npos) {
        in.leiras = in.rendTxt.substr(inner + 1, kEuRendMax);
        in.rendTxt.erase(inner);
    }
    // Empty when leiras is empty, as substr(0, 1) of an empty text gives an empty text.
    in.flag = in.leiras.substr(0, 1);
    return in;
}

std::string SzakkepKey(std::string_view euRendTxt)
{
    std::string key;
    // 100% gets no mark. From "90%  12" the key is "_" plus characters 6-15 trimmed ("12"), so
    // "_12", the form points take in bnohr.dat.
    if (euRendTxt.find("90%") != std::string_view::npos)
        key = "_";
    else if (euRendTxt.find("70%") != std::string_view::npos)
        key = "&";
    else if (euRendTxt.find("50%") != std::string_view::npos)
        key = "*";
    // The size test keeps substr from starting past the end of a short text.
    if (euRendTxt.size() > 5)
        key += TrimmedBlanks(euRendTxt.substr(5, 10));
    return key;
}

bool SzvhrHas(std::string_view szvhr, std::string_view key, std::string_view code)
{
    const std::string wanted = std::string(key) + "," + std::string(code);
    static constexpr const char *kSeparators = "\r\n; \t";
    std::size_t start = 0;
    // Two separators in a row give an empty token, which never equals wanted because wanted holds
    // a comma. In "&7,12;&7,1234" only whole tokens are compared, so "&7,12" is found and "&7,123"
    // is not.
    while (start < szvhr.size()) {
        std::size_t end = szvhr.find_first_of(kSeparators, start);
        if (end == std::string_view::npos)
            end = szvhr.size();
        if (szvhr.substr(start, end - start) == wanted)
            return true;
        start = end + 1;
    }
    return false;
}

SzakkepResult CheckSzakkepesitesResult(const std::vector<std::string> &szakkepList, std::string_view szvhr,
                                       std::string_view euRendTxt, std::string_view szoAzon,
                                       std::string_view szjFlag)
{
    // When no qualification is known, nothing is blocked.
    if (szakkepList.empty())
        return SzakkepResult::Ok;
    const std::string key = SzakkepKey(euRendTxt);
    for (const std::string &code : szakkepList)
        if (SzvhrHas(szvhr, key, code))
            return SzakkepResult::Ok;
    // A refusal becomes a recommendation when the item has a szoAzon and the entry's flag (the
    // first character of its description) is "1".
    if (!szoAzon.empty() && szjFlag == "1")
        return SzakkepResult::OnRecommendation;
    return SzakkepResult::Refused;
}

bool CheckSzakkepesites(const std::vector<std::string> &szakkepList, std::string_view szvhr,
                        std::string_view euRendTxt, std::string_view szoAzon, std::string_view szjFlag)
{
    switch (CheckSzakkepesitesResult(szakkepList, szvhr, euRendTxt, szoAzon, szjFlag)) {
    case SzakkepResult::Ok:
        return true;
    case SzakkepResult::OnRecommendation:
        showMessage(text::cp("A rendelet szövege szerinti szakképesítéssel rendelhető szakorvosi javaslatra"));
        return true;
    case SzakkepResult::Refused:
        showMessage(text::cp("Az adott szakképesítéssel EÜ támogatással nem rendelhető"));
        return false;
    }
    return false;
}

bool CheckSzakkepesitesForm(const std::vector<std::string> &szakkepList, std::string_view szvhr,
                            std::string_view euRendTxt, std::string_view szoAzon, std::string_view szjFlag)
{
    if (szakkepList.empty()) {
        showMessage(text::cp("A program nem tudta megállapítani az Ön szakképesítését, ellenőrizze rendelet "
                             "szövege szerinti felirási jogsultságát!"));
        return true;
    }
    return CheckSzakkepesites(szakkepList, szvhr, euRendTxt, szoAzon, szjFlag);
}

EuDecree EuDecreeText(std::string_view entry, const std::string &rendPath)
{
    EuDecree d;
    // The decree part: after the first TAB, up to the next one.
    std::string_view part;
    // An entry without a TAB leaves part empty, which has no blank and so gives BadCode.
    if (const auto tab = entry.find('\t'); tab != std::string_view::npos) {
        part = entry.substr(tab + 1);
        part = part.substr(0, part.find('\t'));
    }
    const auto blank = part.find(' ');
    if (blank == std::string_view::npos) {
        d.kind = EuDecree::BadCode;
        d.text = text::cp("Hibás kód:") + std::string(part);
        return d;
    }
    std::string key;
    if (!part.empty()) {
        // The leading digit of the percentage becomes the mark bnohr.dat uses. "90%  12" gives
        // "_", then the text after the blank and one more character, "12", for the key "_12".
        // "100%  3" gives no mark and the key "3".
        switch (part[0]) {
        case '5': key = "*"; break;
        case '7': key = "&"; break;
        case '9': key = "_"; break;
        default: break;
        }
    }
    // The bound keeps substr's start within part.
    if (blank + 2 <= part.size())
        key += part.substr(blank + 2);
    files::TextFile rend;
    // NoFile leaves text empty.
    if (!rend.open(rendPath)) {
        d.kind = EuDecree::NoFile;
        return d;
    }
    // The entry heads the text even when rend.dat has no block for the key.
    d.text = std::string(entry) + "\r\n\r\n";
    for (const std::string &line : ReadRendBlock(rend, key, true))
        d.text += line + "\r\n";
    return d;
}

} // namespace vm
