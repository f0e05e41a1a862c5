/*
 * Checks the drugs in TakenDrugs against each other, and against the codes chosen in SelectedEll,
 * using drug records of gy.ful. KhCheck opens the files the mode needs and loads each taken drug's
 * profile. A profile is its components, then its Ell, Ov, Til and Mer sections, read in record
 * order by RecordReader objects sharing m_recordEnded. KhCheck then reports each pairing where one
 * drug's Ov or Til code matches another drug's component. In mode 2 it also walks an ATC group's
 * index list, keeps the candidates that clash with nothing, and lists them sorted by name or by
 * daily cost. Findings go both to message boxes and, through AddEredmenyLine, to KhResult and the
 * report.
 */
#include "pages/check/khcheck.h"

#include "core/drugrecord.h"
#include "core/indexlist.h"
#include "core/loader.h"
#include "core/paths.h"
#include "platform/convert.h"
#include "platform/dialogs.h"
#include "platform/text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace vm {

namespace {

// Texts of our own, for what the message table has no entry for.
constexpr const char *kCaption = "Kölcsönhatás vizsgálat";
constexpr const char *kFileMissing = "Nem nyitható meg a(z) %s adatfájl, a vizsgálat nem készült el!";
constexpr const char *kFileDamaged = "A(z) %s adatfájl hibás, a keresés nem készült el!";
constexpr const char *kIncomplete =
    "A vizsgálat nem teljes (adathiba vagy túl sok adat miatt), ezért nem állítható, hogy nincs "
    "ellenjavallat vagy kölcsönhatás!";
constexpr const char *kCutShort =
    "Az eredmény csonka: a további sorok nem férnek el, a találatokat a figyelmeztető ablakok mutatták.";
constexpr const char *kListIncomplete =
    "Figyelem: a szedett gyógyszerek adatait nem lehetett teljesen vizsgálni, ezért a listán kerülendő "
    "készítmény is lehet!";
constexpr const char *kUnreadable = "%d gyógyszer adatai nem olvashatók, ezek nem szerepelnek a listán.";

// Fills only the first "%s", after text::cp converts the format; a format without one comes back
// unchanged. arg is inserted as it is, so a '%' inside it is not interpreted.
std::string Format(const char *utf8Format, std::string_view arg)
{
    std::string out = text::cp(utf8Format);
    const auto at = out.find("%s");
    if (at != std::string::npos)
        out.replace(at, 2, arg);
    return out;
}

// The same single replacement for "%d"; for example, FormatInt(kUnreadable, 3) puts "3" where "%d"
// stood.
std::string FormatInt(const char *utf8Format, int value)
{
    std::string out = text::cp(utf8Format);
    const auto at = out.find("%d");
    if (at != std::string::npos)
        out.replace(at, 2, std::to_string(value));
    return out;
}

bool StartsWith(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && text.substr(0, prefix.size()) == prefix;
}

// After CutTrimLine, the text before the first blank is kept; a name with no blank is returned
// whole.
std::string FirstWord(std::string name)
{
    CutTrimLine(name);
    if (const auto blank = name.find(' '); blank != std::string::npos)
        name.resize(blank);
    return name;
}

// Reads one drug record of GY.FUL section by section. The record ends at
// its "#nev" line: a section whose closing tag is missing ends there, and
// the reader never goes on into the next product's record.
class RecordReader {
public:
    // ended is shared by the readers of one record, so that a stage that
    // met the record's end leaves the next stage nothing to read.
    RecordReader(files::TextFile &gy, bool &ended) : m_gy(gy), m_ended(ended) {}

    // The next line of the record, trimmed; false at its end.
    bool Next(std::string &line)
    {
        // A failed read or the name tag ends the record for good. m_ended stays true, so every
        // reader sharing it gets nothing until SeekRecord clears it.
        if (m_ended || !ReadGyLine(line, m_gy) || Contains(line, gytag::Nev)) {
            m_ended = true;
            line.clear();
            return false;
        }
        return true;
    }

    // Reads up to and including the line holding tag; false when the
    // record ends first.
    bool SkipTo(std::string_view tag)
    {
        std::string line;
        while (Next(line)) {
            if (Contains(line, tag))
                return true;
        }
        return false;
    }

    // Calls take(code) for every code line up to the line holding end. A
    // "$2" line and the remark after it are no codes, nor is a line that
    // trimming leaves empty. Once take returns false the rest of the
    // section is passed over. False when the record ends before end.
    template <typename Take>
    bool Codes(std::string_view end, Take take)
    {
        std::string line;
        bool taking = true;
        while (Next(line)) {
            if (Contains(line, end))
                return true;
            // The line after the remark tag is swallowed without reaching take, but the end tag is
            // still honoured if it stands there.
            if (Contains(line, gytag::Remark)) {
                if (!Next(line))
                    return false;
                if (Contains(line, end))
                    return true;
                continue;
            }
            // Once take has returned false, the loop keeps reading up to the end tag, so the next
            // section starts where it should.
            if (taking && !line.empty())
                taking = take(line);
        }
        return false;
    }

private:
    files::TextFile &m_gy;
    bool &m_ended;
};

} // namespace

// Reads on from the file's current position with a fresh end flag, so gy must already be inside
// the wanted record. Only lines before the Ha tag are tested, and the first pack line whose
// PublicCare flag is '1' answers true.
bool IsKgyProduct(files::TextFile &gy)
{
    bool ended = false;
    RecordReader record(gy, ended);
    std::string line;
    while (record.Next(line) && !Contains(line, gytag::Ha)) {
        if (ParseGyPackLine(line).flag(GyPackLine::PublicCare) == '1')
            return true;
    }
    return false;
}

// An 'X' code names a group. When both sides are X codes they must be equal. When only one is, the
// other side matches if it starts with a non-empty member prefix of that group. Example: "X12"
// against "N02BE01" matches if XGroupMembers(12) holds "N02". atoi makes a non-numeric tail group
// 0.
bool MatchXCode(const GlobalData &g, std::string_view a, std::string_view b)
{
    const bool ax = !a.empty() && a[0] == 'X';
    const bool bx = !b.empty() && b[0] == 'X';
    if (!ax && !bx)
        return false;
    if (ax && bx)
        return a == b;
    const std::string_view x = ax ? a : b;
    const std::string_view other = ax ? b : a;
    const int group = std::atoi(std::string(x.substr(1)).c_str());
    for (const std::string &prefix : g.XGroupMembers(group)) {
        // An empty prefix would put every drug in the group.
        if (!prefix.empty() && StartsWith(other, prefix))
            return true;
    }
    return false;
}

// c is the code sought and x the component. Besides the X groups, a plain c matches as a prefix of
// x: "C09" matches "C09AA02", but not the other way round. An empty c never matches.
bool KhCodeMatch(const GlobalData &g, std::string_view c, std::string_view x)
{
    if (c.empty())
        return false;
    return MatchXCode(g, c, x) || StartsWith(x, c);
}

// Only the shorter length is compared, so either code may be a prefix of the other: "A1" and "A12"
// match, while "A1" and "B1" do not.
bool EllCodeMatch(std::string_view code, std::string_view selected)
{
    if (code.empty() || selected.empty())
        return false;
    const std::size_t n = std::min(code.size(), selected.size());
    return code.substr(0, n) == selected.substr(0, n);
}

// Unsigned byte order, the shorter text first when one is a prefix of the other; the result is -1,
// 0 or 1.
int CmpKhEntry(std::string_view a, std::string_view b)
{
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto ca = static_cast<unsigned char>(a[i]);
        const auto cb = static_cast<unsigned char>(b[i]);
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

KhChecker::KhChecker(const GlobalData &g, SharedState &shared, KhReport &report, KhRows rows)
    : m_g(g), m_shared(shared), m_report(report), m_rows(rows)
{
}

void KhChecker::Box(const std::string &text, const std::string &caption, int flags)
{
    messageBox(text, caption, flags);
}

bool KhChecker::ValidDrug(int d) const
{
    // A drug index must fit NameCount and both tables, since their sizes are not tied together.
    return d >= 0 && d < m_g.NameCount && static_cast<std::size_t>(d) < m_g.DrugKeyTab.size()
        && static_cast<std::size_t>(d) < m_g.DrugNames.size();
}

int KhChecker::SelectedEllHit(const std::string &code) const
{
    // The first index in SelectedEll order that matches is returned; indices outside EllCodeTab
    // are skipped.
    for (int sel : m_shared.SelectedEll) {
        if (sel >= 0 && static_cast<std::size_t>(sel) < m_g.EllCodeTab.size()
            && EllCodeMatch(code, m_g.EllCodeTab[static_cast<std::size_t>(sel)]))
            return sel;
    }
    return -1;
}

bool KhChecker::SeekRecord(int d)
{
    if (!ValidDrug(d))
        return false;
    // Each seek starts a new record, so the shared end flag is cleared before reading.
    m_recordEnded = false;
    const std::string &key = m_g.DrugKeyTab[static_cast<std::size_t>(d)];
    const RecordAt at = SeekDrugRecord(m_files.nevpos, m_files.gy, d, &key);
    // A damaged record is collected for m_damaged.tell at the end of the run, and is treated here
    // as not found.
    if (at == RecordAt::Damaged)
        m_damaged.add(d, key);
    return at == RecordAt::Found;
}

std::string KhChecker::DrugWord(int d) const
{
    return ValidDrug(d) ? FirstWord(m_g.DrugNames[static_cast<std::size_t>(d)]) : std::string();
}

// Only the files a mode reads are needed: one missing is named, and the
// check does not run rather than run in part.
bool KhChecker::OpenFiles(int mode)
{
    struct Need {
        files::TextFile *file;
        const char *name;
    };
    // These four files are opened in every mode; mode 2 adds the ATC index pair.
    std::vector<Need> needs = {{&m_files.nevpos, "nevpos.dat"}, {&m_files.gy, "gy.ful"},
                               {&m_files.ellNames, "ellnrend.dat"}, {&m_files.atcNames, "atcnrend.dat"}};
    if (mode == 2) {
        needs.push_back({&m_files.atcIndin, "atcindin.dat"});
        needs.push_back({&m_files.atcInd, "atcind.dat"});
    }
    for (const Need &n : needs) {
        // At the first file that fails, KhCheck resets m_files, which drops the files already
        // opened.
        if (!n.file->open(m_g.DataPath + n.name)) {
            const std::string text = Format(kFileMissing, n.name);
            Box(text, text::cp(kCaption), mb::IconError);
            m_report.AddResultLine(text);
            return false;
        }
    }
    return true;
}

KhChecker::Outcome KhChecker::KhCheck(int mode, int atcNode)
{
    // KhNincsTalalat starts at 1 and each finding sets it to 0. All results, caches and flags are
    // cleared, so one checker can run again.
    KhNincsTalalat = 1;
    KhResult.clear();
    Profiles.clear();
    KhCompCodes.clear();
    KhOvCodes.clear();
    KhTilCodes.clear();
    m_keyCache.clear();
    m_incomplete = m_profilesIncomplete = m_resultCut = false;

    if (!OpenFiles(mode)) {
        m_files = Files{};
        return Outcome::NotRun;
    }
    std::vector<FoundEntry> &found = m_shared.FoundList;
    // FoundList grows to FoundSize but never shrinks; each entry's flag is cleared so no caution
    // mark is left from an earlier run.
    if (found.size() < static_cast<std::size_t>(m_shared.FoundSize))
        found.resize(static_cast<std::size_t>(m_shared.FoundSize));
    for (FoundEntry &e : found)
        e.flag = 0;

    // With no taken drugs, neither profiles nor pair checks run; mode 2 then tests candidates only
    // against SelectedEll.
    if (!m_shared.TakenDrugs.empty()) {
        Profiles.resize(m_shared.TakenDrugs.size());
        LoadSzGyProfiles();
        CheckSzGyPairs();
    }
    if (mode == 2)
        AtcGroupSearch(atcNode);

    if (m_resultCut) {
        // Said even past the limit: the box must not look complete.
        const std::string line = text::cp(kCutShort);
        m_report.AddResultLine(line);
        KhResult += line;
    }
    if (mode == 2)
        m_report.SelectFirstFoundRow();
    // Resetting m_files drops every data file before the damaged records are told.
    m_files = Files{};
    m_damaged.tell();
    return m_incomplete ? Outcome::Incomplete : Outcome::Complete;
}

void KhChecker::AddEredmenyLine(std::string_view line)
{
    // A line that would push KhResult past kMaxResult is dropped whole and marks the result as
    // cut. A later, shorter line may still fit.
    if (KhResult.size() + line.size() > kMaxResult) {
        m_resultCut = true;
        return;
    }
    m_report.AddResultLine(line);
    KhResult.append(line);
}

int KhChecker::LoadSzGyProfiles()
{
    AddEredmenyLine("");
    AddEredmenyLine(m_g.Msg(79));
    for (std::size_t i = 0; i < m_shared.TakenDrugs.size(); ++i) {
        const int d = m_shared.TakenDrugs[i];
        // Profiles was sized to TakenDrugs, so slot i belongs to the i-th taken drug; a drug that
        // cannot be read keeps an empty profile.
        DrugProfile &p = Profiles[i];
        if (!SeekRecord(d)) {
            // Nothing of this drug can be checked.
            m_incomplete = m_profilesIncomplete = true;
            continue;
        }
        p.read = true;
        p.key = m_g.DrugKeyTab[static_cast<std::size_t>(d)];

        RecordReader record(m_files.gy, m_recordEnded);
        bool limit = false;
        // Component codes run up to the Ar tag. Each is added both to the drug's list and to the
        // run-wide KhCompCodes, until either limit stops the section with a box.
        const bool whole = record.Codes(gytag::Ar, [&](const std::string &code) {
            if (static_cast<int>(p.components.size()) == kMaxComponents) {
                Box(m_g.Msg(82), m_g.Msg(80), mb::IconInformation);
                limit = true;
                return false;
            }
            if (static_cast<int>(KhCompCodes.size()) == kMaxCompCodes) {
                Box(m_g.Msg(83), m_g.Msg(81), mb::IconError);
                limit = true;
                return false;
            }
            p.components.push_back(code);
            KhCompCodes.push_back(code);
            return true;
        });
        if (limit) {
            m_incomplete = m_profilesIncomplete = true;
            // A full limit ends all profile loading: drugs after this one keep unread, empty
            // profiles.
            return 0;
        }
        if (!whole) {
            m_incomplete = m_profilesIncomplete = true;
            continue;
        }
        // Both calls read on through the same record from where the components ended, so their
        // order follows the record's section order.
        CheckSzGyEll(static_cast<int>(i));
        LoadSzGyOvTil(static_cast<int>(i));
    }
    return 1;
}

int KhChecker::CheckSzGyEll(int i)
{
    const int d = m_shared.TakenDrugs[static_cast<std::size_t>(i)];
    RecordReader record(m_files.gy, m_recordEnded);
    if (!record.SkipTo(gytag::Ell)) {
        m_incomplete = true;
        return 0;
    }
    bool overLong = false;
    const bool whole = record.Codes(gytag::Mh, [&](const std::string &code) {
        if (code.size() > kMaxEllCode) {
            Box(m_g.Msg(70), m_g.Msg(71), mb::IconInformation);
            overLong = true;
            return false;
        }
        // Only the first selection that matches is reported.
        if (const int sel = SelectedEllHit(code); sel >= 0) {
            const std::string word = DrugWord(d);
            const std::string selName = ReadCodeName(m_files.ellNames, sel, true);
            // A code without an entry of its own is named by itself.
            const auto own = std::find(m_g.EllCodeTab.begin(), m_g.EllCodeTab.end(), code);
            std::string codeName = own == m_g.EllCodeTab.end()
                ? code
                : ReadCodeName(m_files.ellNames, static_cast<int>(own - m_g.EllCodeTab.begin()), true);
            // Example: code and selection names of 35 and 30 bytes total 65 > 60, so both the box
            // and the result split over two lines.
            const bool twoLines = codeName.size() + selName.size() > 60;

            std::string box = word + " " + m_g.Msg(84) + "\n\n ( " + codeName + (twoLines ? "\n" : "") + " - "
                + selName + " )";
            Box(box, m_g.Msg(67), mb::IconError);
            if (twoLines) {
                AddEredmenyLine(" " + word + " " + m_g.Msg(84));
                AddEredmenyLine("   ( " + codeName + " - " + selName + " )");
            } else {
                AddEredmenyLine(" " + word + " " + m_g.Msg(84) + "  ( " + codeName + " - " + selName + " )");
            }
            KhNincsTalalat = 0;
        }
        return true;
    });
    if (overLong || !whole) {
        m_incomplete = true;
        return 0;
    }
    return 1;
}

int KhChecker::LoadSzGyOvTil(int i)
{
    DrugProfile &p = Profiles[static_cast<std::size_t>(i)];
    RecordReader record(m_files.gy, m_recordEnded);
    if (!record.SkipTo(gytag::Ov)) {
        m_incomplete = m_profilesIncomplete = true;
        return 0;
    }
    // One section into the drug's list and the combined one.
    const auto section = [&](std::string_view end, std::vector<std::string> &own, std::vector<std::string> &all,
                             int drugMsg, int allMsg, bool codeCaption) {
        bool stopped = false;
        const bool whole = record.Codes(end, [&](const std::string &code) {
            const int limitMsg = static_cast<int>(own.size()) == kMaxDrugCodes ? drugMsg
                : static_cast<int>(all.size()) == kMaxAllCodes                 ? allMsg
                                                                               : 0;
            // An over-long code and a full list both stop the section. codeCaption decides whether
            // the offending code or message 81 captions the box.
            if (code.size() > kMaxOvTilCode)
                Box(m_g.Msg(70), code, mb::IconError);
            else if (limitMsg != 0)
                Box(m_g.Msg(limitMsg), codeCaption ? code : m_g.Msg(81), mb::IconError);
            else {
                own.push_back(code);
                all.push_back(code);
                return true;
            }
            stopped = true;
            return false;
        });
        return whole && !stopped;
    };
    // The Ov section ends at the Til tag and the Til section at Mer. When the first fails, the
    // second is not read.
    if (!section(gytag::Til, p.ovCodes, KhOvCodes, 86, 87, false)
        || !section(gytag::Mer, p.tilCodes, KhTilCodes, 88, 89, true)) {
        m_incomplete = m_profilesIncomplete = true;
        return 0;
    }
    return 1;
}

int KhChecker::CheckSzGyPairs()
{
    AddEredmenyLine("");
    AddEredmenyLine(m_g.Msg(90));
    for (std::size_t a = 0; a < Profiles.size(); ++a) {
        // A false avoid walks ovCodes with message 91 and a warning icon; a true one walks
        // tilCodes with message 92 and an error icon.
        for (const bool avoid : {false, true}) {
            const std::vector<std::string> &codes = avoid ? Profiles[a].tilCodes : Profiles[a].ovCodes;
            for (const std::string &c : codes) {
                for (std::size_t b = 0; b < Profiles.size(); ++b) {
                    if (b == a)
                        continue;
                    for (const std::string &x : Profiles[b].components) {
                        // A component shorter than the code is skipped before any match is tried,
                        // X groups included.
                        if (x.size() < c.size() || !KhCodeMatch(m_g, c, x))
                            continue;
                        std::string name;
                        // Names are looked up only for codes under 8 bytes; otherwise the text
                        // holds just the message.
                        if (c.size() < 8)
                            ReadAtcName(m_g, m_files.atcNames, c, name);
                        const std::string &what = m_g.Msg(avoid ? 92 : 91);
                        const std::string text = name.empty() ? "\n\n " + what : "( " + name + " )\n\n " + what;
                        // One report per matching component, so the same pair of drugs can be
                        // reported more than once.
                        ReportKhPair(Profiles[a].key, Profiles[b].key, text, avoid);
                        KhNincsTalalat = 0;
                    }
                }
            }
        }
    }
    if (KhNincsTalalat == 1) {
        if (m_incomplete) {
            // "Nothing found" only after a check that looked everywhere.
            Box(text::cp(kIncomplete), m_g.Msg(94), mb::IconWarning);
        } else {
            Box(m_g.Msg(93), m_g.Msg(94), mb::IconInformation);
            AddEredmenyLine(m_g.Msg(93));
        }
    }
    if (m_incomplete)
        AddEredmenyLine(text::cp(kIncomplete));
    AddEredmenyLine("");
    AddEredmenyLine("");
    return 1;
}

int KhChecker::FirstDrugWithKey(const std::string &key)
{
    // A linear cache of earlier lookups, misses stored as -1 included, cleared at each KhCheck.
    for (const auto &[k, d] : m_keyCache) {
        if (k == key)
            return d;
    }
    int found = -1;
    // The search stops at the smaller of the key table and NameCount, with a negative count giving
    // 0.
    const std::size_t n = std::min<std::size_t>(m_g.DrugKeyTab.size(), static_cast<std::size_t>(std::max(0, m_g.NameCount)));
    for (std::size_t i = 0; i < n; ++i) {
        if (m_g.DrugKeyTab[i] == key) {
            found = static_cast<int>(i);
            break;
        }
    }
    m_keyCache.emplace_back(key, found);
    return found;
}

bool KhChecker::ReportKhPair(const std::string &keyA, const std::string &keyB, const std::string &text, bool avoid)
{
    // Profiles keep keys, not indices, so each key is turned back into its first drug index. An
    // empty key or an unknown one gives no report.
    const int a = keyA.empty() ? -1 : FirstDrugWithKey(keyA);
    const int b = keyB.empty() ? -1 : FirstDrugWithKey(keyB);
    if (!ValidDrug(a) || !ValidDrug(b))
        return false;
    const std::string box = DrugWord(a) + text::cp(" és ") + DrugWord(b) + "\n" + text;
    Box(box, m_g.Msg(67), avoid ? mb::IconError : mb::IconWarning);
    std::string line = DrugWord(a) + text::cp(" és ") + DrugWord(b) + " : " + text;
    // The result line is kept on one line: the box's newlines become blanks.
    std::replace(line.begin(), line.end(), '\n', ' ');
    AddEredmenyLine(line);
    return true;
}

// ---- mode 2: the drugs of one ATC group that fit beside the taken drugs

KhChecker::Decision KhChecker::DecideCandidate(int d, bool &caution)
{
    // Each section stops at its first deciding code. A clash found before a section broke off
    // gives Leave rather than Unreadable.
    caution = false;
    if (!SeekRecord(d))
        return Decision::Unreadable;

    if (!m_shared.TakenDrugs.empty()) {
        RecordReader record(m_files.gy, m_recordEnded);
        bool avoid = false;
        // The candidate's components against the taken drugs' codes.
        const bool componentsWhole = record.Codes(gytag::Ar, [&](const std::string &x) {
                const auto matches = [&](const std::string &c) { return KhCodeMatch(m_g, c, x); };
                caution = caution || std::any_of(KhOvCodes.begin(), KhOvCodes.end(), matches);
                avoid = std::any_of(KhTilCodes.begin(), KhTilCodes.end(), matches);
                return !avoid;
            });
        if (avoid)
            return Decision::Leave;
        if (!componentsWhole)
            return Decision::Unreadable;

        // The candidate's own codes against the taken drugs' components.
        bool overLong = false;
        // The candidate's own code c is tested against every taken component at least as long as
        // c.
        const auto matchesTaken = [&](const std::string &c) {
            if (c.size() > kMaxCandidateCode) {
                overLong = true;
                return false;
            }
            for (const std::string &x : KhCompCodes) {
                if (x.size() >= c.size() && KhCodeMatch(m_g, c, x))
                    return true;
            }
            return false;
        };
        if (!record.SkipTo(gytag::Ov))
            return Decision::Unreadable;
        const bool ovWhole = record.Codes(gytag::Til, [&](const std::string &c) {
            if (matchesTaken(c)) {
                caution = true;
                return false;
            }
            // Reading stops at the first hit, which sets caution; an over-long code stops it too.
            return !overLong;
        });
        if (overLong)
            return Decision::OverLongCode;
        if (!ovWhole)
            return Decision::Unreadable;
        const bool tilWhole = record.Codes(gytag::Mer, [&](const std::string &c) {
            if (matchesTaken(c)) {
                avoid = true;
                return false;
            }
            return !overLong;
        });
        if (overLong)
            return Decision::OverLongCode;
        if (avoid)
            return Decision::Leave;
        if (!tilWhole)
            return Decision::Unreadable;
    }

    if (!m_shared.SelectedEll.empty()) {
        // Seeks again because, after the checks above, the reader is past the Ell section, which
        // comes before Ov in the record.
        if (!SeekRecord(d))
            return Decision::Unreadable;
        RecordReader record(m_files.gy, m_recordEnded);
        bool contra = false;
        if (!record.SkipTo(gytag::Ell))
            return Decision::Unreadable;
        const bool whole = record.Codes(gytag::Mh, [&](const std::string &code) {
            contra = SelectedEllHit(code) >= 0;
            return !contra;
        });
        if (contra)
            return Decision::Leave;
        if (!whole)
            return Decision::Unreadable;
    }
    return Decision::Keep;
}

std::string KhChecker::CostText(int d, bool &known)
{
    known = true;
    std::string cost;
    bool kgy = false;
    std::string line;
    const RecordAt at = ValidDrug(d) ? ReadDailyCostLine(m_files.nevpos, m_files.gy, d,
                                                         &m_g.DrugKeyTab[static_cast<std::size_t>(d)], line)
                                     : RecordAt::None;
    if (at == RecordAt::Damaged)
        m_damaged.add(d, m_g.DrugKeyTab[static_cast<std::size_t>(d)]);
    if (at == RecordAt::Found) {
        cost = DailyCostPart(line, m_g.NapiKezTeljesFlag);
        // The public-care test runs only for a found record, and only when the report asks for
        // such marks.
        kgy = m_report.MarkPublicCare() && IsKgyProduct(m_files.gy);
    }
    // A public-care row gets "-K " before its cost and is never counted as unknown, whatever the
    // cost text is.
    if (kgy)
        return "-K " + cost;
    // An unknown cost is shown as message 78 and flagged, so the cost order puts it last.
    if (UnknownDailyCost(cost)) {
        known = false;
        return m_g.Msg(78);
    }
    return cost;
}

void KhChecker::AtcGroupSearch(int atcNode)
{
    IndexListReader list(m_files.atcIndin, m_files.atcInd, atcNode, IndexListReader::Sep::Blank);
    if (!list.ok()) {
        Box(Format(kFileDamaged, "atcindin.dat"), text::cp(kCaption), mb::IconError);
        return;
    }
    if (list.count() <= 0) {
        Box(m_g.Msg(68), m_g.Msg(69), mb::IconInformation);
        return;
    }

    struct Kept {
        int drug;
        bool caution;
    };
    std::vector<Kept> kept;
    int unreadable = 0;
    int read = 0;
    bool limited = false;   // message 72 says that only the start of the list shows: it does
    // Once a kept row reaches FoundLimit, the walk stops after that candidate, and the rest of the
    // list is left unread.
    for (int d = 0; !limited && list.next(d);) {
        ++read;
        bool caution = false;
        switch (DecideCandidate(d, caution)) {
        case Decision::Keep:
            kept.push_back({d, caution});
            break;
        case Decision::Leave:
            break;
        case Decision::Unreadable:
            ++unreadable;
            break;
        case Decision::OverLongCode:
            // One over-long code abandons the whole search; nothing is listed.
            Box(m_g.Msg(70), m_g.Msg(71), mb::IconInformation);
            return;
        }
        if (static_cast<int>(kept.size()) >= m_shared.FoundLimit()) {
            Box(m_g.Msg(72), m_g.Msg(69), mb::IconInformation);
            limited = true;
        }
    }
    // A list that claimed entries but gave none is reported as a damaged atcind.dat.
    if (read == 0) {
        Box(Format(kFileDamaged, "atcind.dat"), text::cp(kCaption), mb::IconError);
        return;
    }
    if (!limited)
        unreadable += list.count() - read;   // a list that ended before its count
    // Example: a count of 10, with 7 read and 1 of them unreadable, gives 1 + 3 = 4 in this line.
    const std::string unreadableLine = unreadable > 0 ? FormatInt(kUnreadable, unreadable) : std::string();

    if (kept.empty()) {
        AddEredmenyLine("");
        Box(m_g.Msg(74), "", mb::IconInformation);
        AddEredmenyLine(m_g.Msg(74));
        if (!unreadableLine.empty())
            AddEredmenyLine(unreadableLine);
        AddEredmenyLine("");
        return;
    }

    struct KhFoundRow {
        std::string key;      // ByName: what the rows are sorted by, "text$cost@drug", blank-padded
        bool unknown;         // ByCost: no known cost
        double cost;          // ByCost: what the rows are sorted by
        std::string shown;    // the list's row
        int drug;
        bool caution;
    };
    std::vector<KhFoundRow> rows;
    rows.reserve(kept.size());
    for (const Kept &k : kept) {
        std::string name = m_g.DrugNames[static_cast<std::size_t>(k.drug)];
        // A name holding "ZQ" sorts before the letters.
        if (name.find("ZQ") != std::string::npos)
            name.insert(0, "!");
        CutTrimLine(name);
        std::string text = k.caution ? m_g.Msg(76) + " " + name : name;
        bool known = true;
        const std::string cost = CostText(k.drug, known);
        KhFoundRow row{{}, !known, 0.0, {}, k.drug, k.caution};
        if (m_rows == KhRows::ByName) {
            // Example: text "ABC", cost "12" and drug 42 give "ABC$12@42", blank-padded to
            // kRowWidth, so equal names still sort by cost and then by index text.
            row.key = text + "$" + cost + "@" + std::to_string(k.drug);
            if (row.key.size() < kRowWidth)
                row.key.resize(kRowWidth, ' ');
            // The '!' served only for sorting and is taken off the shown row.
            if (!text.empty() && text[0] == '!')
                text.erase(0, 1);
            row.shown = text + "\t" + cost;
        } else {
            // A "-K " row counts as 0; the name keeps its '!', as only the
            // cost stands at the row's start.
            row.cost = known ? leadingFloat(cost) : 0.0;
            // A non-finite parse also counts as unknown, which keeps the comparison below a strict
            // order.
            row.unknown = !known || !std::isfinite(row.cost);
            row.shown = cost + " " + text;
        }
        rows.push_back(std::move(row));
    }
    if (m_rows == KhRows::ByName) {
        std::sort(rows.begin(), rows.end(), [](const KhFoundRow &a, const KhFoundRow &b) { return CmpKhEntry(a.key, b.key) < 0; });
    } else {
        // Unknown costs last, whatever the known ones are.
        std::stable_sort(rows.begin(), rows.end(), [](const KhFoundRow &a, const KhFoundRow &b) {
            if (a.unknown != b.unknown)
                return b.unknown;
            // Known costs ascend; the stable sort keeps the list's order among equal costs and
            // among unknown ones.
            return !a.unknown && a.cost < b.cost;
        });
    }

    AddEredmenyLine(m_g.Msg(77));
    if (limited)
        AddEredmenyLine(m_g.Msg(72));
    // When some taken drug could not be fully read, the list is marked so both in the result and
    // in the report.
    if (m_profilesIncomplete) {
        AddEredmenyLine(text::cp(kListIncomplete));
        m_report.FoundListIncomplete();
    }
    std::vector<FoundEntry> &found = m_shared.FoundList;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        // Each row goes into FoundList with its caution as 1 or 0, in the same sorted order as the
        // report's rows.
        found[k] = FoundEntry{rows[k].drug, rows[k].caution ? 1 : 0};
        m_report.AddFoundRow(rows[k].shown, rows[k].drug);
        AddEredmenyLine(rows[k].shown);
    }
    if (!unreadableLine.empty())
        AddEredmenyLine(unreadableLine);
    AddEredmenyLine("");
    AddEredmenyLine("");
}

} // namespace vm
