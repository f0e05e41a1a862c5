/*
 * Builds the rich-text description of one drug by reading its record from the drug data file line
 * by line and writing styled lines into a RichTextSink. ShowDrugDesc opens the drug's files,
 * clears the box and runs DescWriter, which writes the title, the ATC levels and the price section
 * (WriteArSection, WritePackage, WriteSupportText), then the tag-delimited sections in a fixed
 * order, each ending at its closing tag. Any read that meets "#nev", the start of the next record,
 * ends the whole chain, so a short record leaves the later sections out. The globals CurDesc,
 * CurDrugName and HideTT are shared with other code, and package support texts are looked up in
 * rend.dat.
 */
#include "core/description.h"

#include "core/globaldata.h"
#include "core/paths.h"
#include "platform/text.h"

#include <algorithm>
#include <cstdio>

namespace vm {

// Points at the box of the latest ShowDrugDesc call whose files opened; the box is not owned here.
RichTextSink *CurDesc = nullptr;
// Set by WriteDrugTitle only when the key is found in DrugKeyTab; empty when the index has no
// entry in DrugNames.
std::string CurDrugName;
// When true, WriteArSection skips deregistered packages; if that skips all of them, the
// all-deregistered line is shown.
bool HideTT = false;

// Indexed by the cross-mark digit '0'..'5' in WritePackage; index 0 is also used for any other
// digit.
const std::array<std::string, 6> CrossMarkTab = {
    "nincsen adat", "keresztjelz\xE9s n\xE9lk\xFCl", "+", "++", "#", "##"};

namespace {

// All five attributes are set every time, so nothing from the previous line's style carries over.
void SetStyle(RichTextSink &box, const LineStyle &style)
{
    box.setBold(style.bold);
    box.setItalic(style.italic);
    box.setUnderline(style.underline);
    box.setColor(style.color);
    box.setHeight(style.height);
}

void AddLine(RichTextSink &box, const LineStyle &style, std::string_view text)
{
    SetStyle(box, style);
    box.addLine(text);
}

// One number in a C format ("%.1f Ft").
std::string Num(const char *format, double value)
{
    char buf[512];
    const int n = std::snprintf(buf, sizeof buf, format, value);
    // snprintf returns the length it would have written, so it is clamped: an error (negative)
    // gives an empty string, and 600 would become 511 bytes, all the buffer holds.
    return std::string(buf, static_cast<std::size_t>(std::clamp(n, 0, static_cast<int>(sizeof buf) - 1)));
}

// An empty prefix matches every text, so FindPrefixed with an empty code returns 0 for any
// non-empty table.
bool StartsWith(std::string_view text, std::string_view prefix)
{
    // The first byte settles most of the scans over DrugKeyTab.
    if (prefix.empty())
        return true;
    return text.size() >= prefix.size() && text[0] == prefix[0] && text.substr(0, prefix.size()) == prefix;
}

int FindEntry(const std::vector<std::string> &table, std::string_view code)
{
    // Exact match on the whole entry, first hit wins; -1 when absent.
    const auto it = std::find(table.begin(), table.end(), code);
    return it == table.end() ? -1 : static_cast<int>(it - table.begin());
}

int FindPrefixed(const std::vector<std::string> &table, std::string_view prefix)
{
    // Linear scan; the first entry that begins with the prefix wins.
    for (std::size_t i = 0; i < table.size(); ++i)
        if (StartsWith(table[i], prefix))
            return static_cast<int>(i);
    return -1;
}

void BlankOut(std::string &line, std::string_view chars)
{
    // Replaces each byte found in chars in place; the length never changes.
    for (char &c : line)
        if (chars.find(c) != std::string_view::npos)
            c = ' ';
}

std::string JoinDir(const std::string &dir, std::string_view name)
{
    std::string path = dir;
    // A separator is added only to a non-empty dir not already ending in one: "data" gives
    // "data/rend.dat", an empty dir gives the bare name.
    if (!path.empty() && path.back() != '/' && path.back() != '\\')
        path += '/';
    path += name;
    return path;
}

// Writes the sections of one record in order. Every read goes through
// next(), which reports the end of the record (end of file or "#nev") so
// that no section reads on into the next record or past the file.
class DescWriter {
public:
    // Holds references only; data, box and files must outlive the writer.
    DescWriter(const GlobalData &data, RichTextSink &box, DrugFiles &files)
        : m_data(data), m_box(box), m_files(files) {}

    void run()
    {
        WriteDrugTitle();
        WriteAtcLines();
        // A false here means the record ended before or inside the price section, so no later
        // section is written.
        if (!WriteArSection(m_data, m_box, m_files.gy, m_data.DataPath))
            return;
        // The && chain stops at the first section that reaches the end of the record; the closing
        // R line is written only when every section found its closing tag.
        const bool complete = WriteHaSection() && WriteJavSection() && WriteAdagSection()
            && WriteCodeList(descmsg::EllHeading, gytag::Mh, m_data.EllCodeTab, m_files.ellNames)
            && WriteCodeList(descmsg::MhHeading, gytag::Ov, m_data.MhCodeTab, m_files.mhNames)
            && WriteOvTilCodes() && WriteMerSection();
        if (complete)
            WriteRLine();
    }

private:
    const std::string &msg(int n) const { return m_data.Msg(n); }

    void add(const LineStyle &style, std::string_view text) { AddLine(m_box, style, text); }

    // Reads the next line of the record; false when the record has ended.
    bool next()
    {
        // m_line holds the "#nev" line even when this returns false.
        return ReadGyLine(m_line, m_files.gy) && !Contains(m_line, gytag::Nev);
    }

    // Remarks after an item; false when the record has ended.
    bool remarks()
    {
        // A remark marker in m_line is replaced by the line after its remarks, or by a "#nev" line
        // met in place of a remark.
        return WriteContLines(m_box, m_line, m_files.gy) && !Contains(m_line, gytag::Nev);
    }

    void WriteDrugTitle()
    {
        // The record's first line is its key, looked up by exact match.
        ReadGyLine(m_key, m_files.gy);
        const int i = FindEntry(m_data.DrugKeyTab, m_key);
        if (i >= 0) {
            add(descstyle::Title, msg(descmsg::TitleFirst));
            CurDrugName = static_cast<std::size_t>(i) < m_data.DrugNames.size() ? m_data.DrugNames[i] : std::string();
            add(descstyle::Title, CurDrugName);
        } else {
            add(descstyle::Title, msg(descmsg::UnknownKey) + " " + m_key);
        }
        m_box.setParentText(CurDrugName);
    }

    // The ATC hierarchy of the key, from the main group down to the substance.
    void WriteAtcLines()
    {
        add(descstyle::Heading, msg(descmsg::AtcHeading));
        std::size_t level = 0;
        const std::string_view key = m_key;
        // The entries are taken in table order and each level advances once, so a level is found
        // only if its entry comes after the entry matched for the level above.
        for (std::size_t i = 0; i < m_data.AtcCodeTab.size() && level < LevelLen.size(); ++i) {
            const std::size_t len = static_cast<std::size_t>(LevelLen[level]);
            const std::string &entry = m_data.AtcCodeTab[i];
            // strncmp over len: both shorter than len must end together.
            if (std::string_view(entry).substr(0, len) != key.substr(0, len))
                continue;
            add(descstyle::Body, ReadCodeName(m_files.atcNames, static_cast<int>(i), false) + " ("
                    + entry.substr(0, len) + ")");
            ++level;
        }
    }

    // "#ha" to "#ter": active ingredients; '@' and '!' show as blanks.
    bool WriteHaSection()
    {
        add(descstyle::Heading, msg(descmsg::HaHeading));
        for (;;) {
            // remarks() runs before the tag test, so the tested line is the one after any remark
            // lines.
            if (!next() || !remarks())
                return false;
            if (Contains(m_line, gytag::Ter))
                return true;
            BlankOut(m_line, "@!");
            add(descstyle::Body, "  " + m_line);
        }
    }

    // "#ter" to "#rp": indications, unchanged.
    bool WriteJavSection()
    {
        add(descstyle::Heading, kJavHeading);
        for (;;) {
            if (!next())
                return false;
            if (Contains(m_line, gytag::Rp))
                return true;
            add(descstyle::Body, m_line);
        }
    }

    // A "$0" or "$1" block: one text line after the marker. Leaves the
    // line to examine next in m_line. Returns 0 to go on, 1 when the
    // section ended ("#ell"), -1 when the record ended.
    int WriteOneLineBlock(int heading, const char *prefix)
    {
        // Trace: "$0", then a text line, then "#ell" writes heading and text and returns 1; if the
        // line after the marker is another "$" line or empty, that line stays in m_line and 0 is
        // returned.
        if (!next())
            return -1;
        if (Contains(m_line, gytag::Ell))   // the block has no text line
            return 1;
        if (Contains(m_line, "$") || m_line.empty())
            return 0;
        BlankOut(m_line, "!");
        add(descstyle::Heading, msg(heading));
        add(descstyle::Body, prefix + m_line);
        if (!next())
            return -1;
        return Contains(m_line, gytag::Ell) ? 1 : 0;
    }

    // Lines up to "#ell" (or to "$3" when stopAtBlock3) added as " %s".
    // Returns 0 at "$3", 1 at "#ell", -1 when the record ended.
    int WriteBlockLines(bool stopAtBlock3)
    {
        for (;;) {
            if (!next())
                return -1;
            if (Contains(m_line, gytag::Ell))
                return 1;
            if (stopAtBlock3 && Contains(m_line, "$3"))
                return 0;
            add(descstyle::Body, " " + m_line);
        }
    }

    // "#rp" to "#ell": the dosage blocks. A marker's block is examined in
    // the order $0, $1, $2, $3; the line after a "$0" or "$1" block goes on
    // with the markers that follow it.
    bool WriteAdagSection()
    {
        add(descstyle::Heading, msg(descmsg::AdagHeading));
        if (!next())
            return false;
        while (!Contains(m_line, gytag::Ell)) {
            // Each marker test sees m_line as the previous block left it: "$0", text, "$2" leaves
            // "$2", so the $1 test fails and the $2 block is written in the same pass.
            int state = 0;
            if (Contains(m_line, "$0"))
                state = WriteOneLineBlock(descmsg::AdagBlock0, "");
            if (state == 0 && Contains(m_line, "$1"))
                state = WriteOneLineBlock(descmsg::AdagBlock0 + 1, " ");
            if (state == 0 && Contains(m_line, "$2")) {
                add(descstyle::Heading, msg(descmsg::AdagBlock0 + 2));
                state = WriteBlockLines(true);
            }
            if (state == 0 && Contains(m_line, "$3")) {
                add(descstyle::Heading, msg(descmsg::AdagBlock0 + 3));
                state = WriteBlockLines(false);
            }
            // 1 means "#ell" was reached (section complete), -1 means the record ended.
            if (state != 0)
                return state > 0;
            // A line that no marker test consumed is dropped here and the next one is read.
            if (!next())
                return false;
        }
        return true;
    }

    // "#ell" to "#mh" and "#mh" to "#ov": codes named from their name file.
    bool WriteCodeList(int heading, std::string_view closing, const std::vector<std::string> &table,
                       files::TextFile &names)
    {
        add(descstyle::Heading, msg(heading));
        for (;;) {
            if (!next() || !remarks())
                return false;
            if (Contains(m_line, closing))
                return true;
            // The code's index in the table selects its name in the name file; unknown codes are
            // shown raw with a label.
            const int i = FindEntry(table, m_line);
            if (i >= 0)
                add(descstyle::Body, "  " + ReadCodeName(names, i, true));
            else
                add(descstyle::Body, msg(descmsg::UnnamedCode) + " " + m_line);
        }
    }

    // "#ov" to "#mer": products to combine with caution, then after "#til"
    // those not to combine.
    bool WriteOvTilCodes()
    {
        add(descstyle::Heading, msg(descmsg::OvHeading));
        for (;;) {
            if (!next() || !remarks())
                return false;
            if (Contains(m_line, gytag::Mer))
                return true;
            if (Contains(m_line, gytag::Til)) {
                add(descstyle::Heading, msg(descmsg::TilHeading));
                continue;
            }
            WriteOvTilCode(m_line);
        }
    }

    void WriteOvTilCode(const std::string &code)
    {
        // Looked up before the length test, because longer codes also use it for the no-product
        // message.
        const int atc = FindPrefixed(m_data.AtcCodeTab, code);
        // Codes of at most six characters are ATC groups; longer ones are prefixes of product
        // keys.
        if (code.size() <= 6) {   // an ATC group
            if (atc < 0) {
                add(descstyle::Body, msg(descmsg::UnnamedAtc) + " " + code);
                return;
            }
            std::string line = "  " + ReadCodeName(m_files.atcNames, atc, true);
            // The 127 bytes include the two leading blanks.
            if (line.size() > 127)
                line.resize(127);
            add(descstyle::Body, line);
            return;
        }
        bool any = false;   // products whose key begins with the code
        // Every key with the prefix is listed, so one code can add many lines.
        for (std::size_t i = 0; i < m_data.DrugKeyTab.size(); ++i) {
            if (!StartsWith(m_data.DrugKeyTab[i], code))
                continue;
            any = true;
            add(descstyle::Body, "  " + (i < m_data.DrugNames.size() ? m_data.DrugNames[i] : std::string()));
        }
        if (!any)
            add(descstyle::Body, msg(descmsg::NoSuchProduct) + " "
                    + (atc >= 0 ? ReadCodeName(m_files.atcNames, atc, false) : code));
    }

    // "#mer" to "#r": what to do on poisoning.
    bool WriteMerSection()
    {
        add(descstyle::Heading, msg(descmsg::MerHeading));
        for (;;) {
            if (!next())
                return false;
            if (Contains(m_line, gytag::R))
                return true;
            add(descstyle::Body, " " + m_line);
        }
    }

    // The line after "#r"; a record without one shows "*****".
    void WriteRLine()
    {
        // Read without next(), so a failed read and a "#nev" line both give "*****".
        if (!ReadGyLine(m_line, m_files.gy) || Contains(m_line, gytag::Nev))
            m_line = "*****";
        add(descstyle::Heading, msg(descmsg::ClosingLabel));
        add(descstyle::Body, msg(descmsg::ClosingLabel) + " " + m_line);
    }

    const GlobalData &m_data;
    RichTextSink &m_box;
    DrugFiles &m_files;
    std::string m_key;
    std::string m_line;
};

// One package of the package section.
void WritePackage(const GlobalData &data, RichTextSink &box, const GyPackLine &pack,
                  const std::string &dataPath)
{
    const auto msg = [&data](int n) -> const std::string & { return data.Msg(n); };

    // The first character is always overwritten by a blank: "XABC" becomes " ABC", and an empty
    // name becomes " ".
    std::string name = pack.PackName.empty() ? std::string(" ") : pack.PackName;
    name[0] = ' ';
    AddLine(box, descstyle::PackName, name);

    const float price = GyNumber(pack.Price);
    const float pct = GyNumber(pack.SubsidyPct);
    const float amount = GyNumber(pack.SubsidyAmount);
    const float payable = PackPayable(pack).payable;
    // A zero price gives an empty line, a zero subsidy amount shows the percentage, and otherwise
    // the amount in Ft is shown.
    if (price == 0) {
        AddLine(box, descstyle::Body, "");
    } else if (amount == 0) {
        AddLine(box, descstyle::Body,
                msg(descmsg::PriceLabel) + Num("%.1f Ft  ", price) + msg(descmsg::SubsidyLabel)
                    + Num(" %.0f %%  ", pct) + msg(descmsg::PayableLabel) + Num(" %.1f Ft", payable));
    } else {
        AddLine(box, descstyle::Body,
                msg(descmsg::PriceLabel) + Num(" %.1f Ft  ", price) + msg(descmsg::SubsidyLabel)
                    + Num(" %.1f Ft  ", amount) + msg(descmsg::PayableLabel) + Num(" %.1f Ft", payable));
    }

    // The daily cost is base over the days per pack: 3000 Ft and 30 days give "100 Ft (", rounded
    // by %.0f; no days or no base gives the NoDailyCost text.
    const float base = data.NapiKezTeljesFlag ? price : payable;
    std::string days = pack.daysText();
    const float perPack = GyNumber(days);
    std::string dailyCost;
    if (perPack > 0 && base > 0)
        dailyCost = Num("%.0f Ft (", base / perPack)
            + msg(data.NapiKezTeljesFlag ? descmsg::FromFullPrice : descmsg::FromPayable) + " "
            + msg(descmsg::DailyCostTail) + ")";
    else
        dailyCost = msg(descmsg::NoDailyCost);
    // Replaced only after the daily cost has been computed from it.
    if (days == "0.0")
        days = " -";
    AddLine(box, descstyle::Body,
            msg(descmsg::DaysLabel) + " " + days + "  " + msg(descmsg::DailyCostLabel) + " " + dailyCost);

    // The digits '1'..'8' select eight consecutive messages: '3' gives DecreeClass1 + 2.
    if (const char c = pack.flag(GyPackLine::Decree); c >= '1' && c <= '8')
        AddLine(box, descstyle::Body, msg(descmsg::DecreeClass1 + (c - '1')));
    if (pack.flag(GyPackLine::PublicCare) == '1')
        AddLine(box, descstyle::PackNote, msg(descmsg::PublicCare));
    switch (pack.flag(GyPackLine::Status)) {
    case '1': AddLine(box, descstyle::PackNote, msg(descmsg::Deregistered)); break;
    case '2': AddLine(box, descstyle::Body, msg(descmsg::Status2)); break;
    case '3': AddLine(box, descstyle::Body, msg(descmsg::Status3)); break;
    default: break;
    }

    // A class outside '0'..'5' is shown as "no data" rather than read
    // from outside the table.
    const char mark = pack.flag(GyPackLine::CrossMark);
    const std::size_t markIdx = mark >= '0' && mark <= '5' ? static_cast<std::size_t>(mark - '0') : 0;
    AddLine(box, descstyle::Body, msg(descmsg::CrossMarkLabel) + " " + CrossMarkTab[markIdx]);

    // Shown unless the mark begins with 'x'; an empty mark also shows it.
    if (pack.SubstMark.empty() || pack.SubstMark[0] != 'x') {
        static const std::string substitutable = text::cp("Rendelet szerinti készítményekkel helyettesíthető!");
        AddLine(box, descstyle::Body, substitutable);
    }

    WriteSupportText(box, pack.EuSupportExpr, dataPath);
}

} // namespace

int ShowDrugDesc(const GlobalData &data, int drugIdx, RichTextSink &box)
{
    // -1 means no drug; the box is left untouched and 0 is returned.
    if (drugIdx == -1)
        return 0;
    DrugFiles files;
    const std::string *key = DrugKeyOf(data.DrugKeyTab, drugIdx);
    const int status = OpenDrugFiles(files, data.DataPath, drugIdx, key);
    if (status == kDrugRecordDamaged) {
        // Another drug's record: nothing of it, nor of the drug shown before, stays.
        box.clear();
        DamagedRecords damaged;
        damaged.add(drugIdx, *key);
        damaged.tell();
        return kDescDamaged;
    }
    // Any other failure returns 1 and leaves the box as it was.
    if (status != kDrugFilesOpen)
        return 1;
    // Set only once the files are open.
    CurDesc = &box;
    box.clear();
    box.setFontName("Arial");
    DescWriter(data, box, files).run();
    // Show the start of the description.
    box.setCaretToEnd();
    box.setCaret(1);
    // Reached however early DescWriter stopped, so the files are closed on every path after
    // opening.
    CloseDrugFiles(files);
    return 0;
}

int ShowDrugDesc(int drugIdx, RichTextSink &box)
{
    return ShowDrugDesc(globals(), drugIdx, box);
}

// The first remark is prefixed "M:", and later ones are indented to align with it; false only when
// a read fails.
bool WriteContLines(RichTextSink &box, std::string &line, files::TextFile &gy)
{
    std::string remark;
    for (bool first = true; Contains(line, gytag::Remark); first = false) {
        if (!gy.readLine(remark, kShortLineMax))
            return false;
        CutTrimLine(remark);
        // The caller then sees "#nev" in line and ends the record itself.
        if (Contains(remark, gytag::Nev)) {   // the remark is missing: the record ends here
            line = remark;
            return true;
        }
        AddLine(box, descstyle::Remark, (first ? "       M: " : "          ") + remark);
        if (!ReadGyLine(line, gy))
            return false;
    }
    return true;
}

bool WriteArSection(const GlobalData &data, RichTextSink &box, files::TextFile &gy, const std::string &dataPath)
{
    std::string line;
    // Lines up to "#ar" are skipped unwritten; the end of the record before it writes nothing and
    // returns false.
    do {
        if (!ReadGyLine(line, gy) || Contains(line, gytag::Nev))
            return false;
    } while (!Contains(line, gytag::Ar));
    // The daily-cost line; a record without one goes on with its packages.
    if (!ReadGyLine(line, gy) || Contains(line, gytag::Nev))
        return false;
    // If "#ha" directly follows, there are no package lines, and the heading and the
    // all-deregistered line are still written.
    bool atHa = Contains(line, gytag::Ha);

    AddLine(box, descstyle::Heading, data.Msg(descmsg::ArHeading));
    int shown = 0;
    while (!atHa) {
        if (!ReadGyLine(line, gy) || Contains(line, gytag::Nev))
            return false;
        if (Contains(line, gytag::Ha))
            break;
        // Every line before "#ha" is read as one package head.
        const GyPackLine pack = ParseGyPackHead(line);
        if (pack.deregistered() && HideTT)
            continue;
        WritePackage(data, box, pack, dataPath);
        ++shown;
    }
    if (shown == 0) {
        static const std::string allDeregistered = text::cp("-- Minden kiszerelés törzskönyvből törölt --");
        AddLine(box, descstyle::Body, allDeregistered);
    }
    return true;
}

// Rewinds on each call and takes the first line that begins with key; with wholeKey, key "12"
// matches "12 text" but not "123". Then collects lines up to one starting with "$" or the end of
// the file. An empty key or a failed seek gives no lines.
std::vector<std::string> ReadRendBlock(files::TextFile &rend, std::string_view key, bool wholeKey)
{
    std::vector<std::string> lines;
    if (key.empty() || !rend.seek(0))
        return lines;
    std::string line;
    bool found = false;
    while (!found && rend.readLine(line, kRendLineMax))
        found = StartsWith(line, key)
                && (!wholeKey || line.size() == key.size() || line[key.size()] == ' ' || line[key.size()] == '\t');
    while (found && rend.readLine(line, kRendLineMax) && !StartsWith(line, "$"))
        lines.push_back(line);
    return lines;
}

void WriteSupportText(RichTextSink &box, std::string_view expr, const std::string &dataPath)
{
    // An expression starting with '-' shows nothing, and rend.dat is not even opened.
    if (!expr.empty() && expr[0] == '-')
        return;
    files::TextFile rend;
    if (!rend.open(JoinDir(dataPath, "rend.dat")))
        return;
    static const std::string heading = text::cp(" támogatással rendelheti[");
    static const std::string separate = text::cp(" [KÜLÖNKERETES!]");

    // The expression is groups "points=amount" joined by '+', optionally followed by '^' and R
    // codes. Trace: "A,B=80%+I5=100%^R1" writes points A and B with 80%, then I5 with 100% marked
    // as separate because it begins with 'I', and stops at '^'.
    std::string_view rest = expr;
    for (;;) {
        const std::size_t eq = rest.find('=');
        if (eq == std::string_view::npos)
            break;
        const std::string_view group = rest.substr(0, eq);
        const std::string_view after = rest.substr(eq + 1);
        // The amount runs to the next group ('+') or to the R codes ('^').
        const std::size_t end = after.find_first_of("+^");
        const std::string_view amount = after.substr(0, end);
        const bool special = !group.empty() && group[0] == 'I';

        std::size_t pos = 0;
        // Using <= takes the point after the last comma; empty points such as those from ",," are
        // skipped.
        while (pos <= group.size()) {
            std::size_t comma = group.find(',', pos);
            if (comma == std::string_view::npos)
                comma = group.size();
            const std::string_view point = group.substr(pos, comma - pos);
            pos = comma + 1;
            if (point.empty())
                continue;
            std::string line(amount);
            line += heading;
            line += point;
            line += "]:";
            if (special)
                line += separate;
            AddLine(box, descstyle::SupportHeading, line);
            // The style is set once, so the block lines added after it all share DecreeText; a
            // blank line closes each point.
            SetStyle(box, descstyle::DecreeText);
            for (const std::string &text : ReadRendBlock(rend, point))
                box.addLine(text);
            box.addLine("");
        }

        // The loop stops when no '+' follows the amount, including at '^' or at the end.
        if (end == std::string_view::npos || after[end] != '+')
            break;
        rest = after.substr(end + 1);
    }
}

} // namespace vm
