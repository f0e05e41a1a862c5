#include "core/loader.h"

#include "core/drugrecord.h"
#include "core/paths.h"
#include "platform/convert.h"
#include "platform/cursor.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/profile.h"
#include "platform/text.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>

namespace vm {
namespace {

constexpr std::size_t kKodMaxBytes = 120000;  // the size of the code file the tables are built for
constexpr std::size_t kNicheNameMax = 99;
constexpr std::size_t kXPrefixMax = 11;
constexpr int kNameCut = 50;
constexpr std::size_t kNevrendRecSize = 50;
constexpr int kInfValues = 13;
constexpr long kAtcNameRecord = 128;

// Reads up to max integers the way sscanf reads "%d,%d,...": blanks before
// each number, a ',' right after each but the last, stopping at the first
// mismatch. Returns how many were converted; a number out of range
// saturates.
int scanCommaInts(std::string_view s, int *out, int max)
{
    std::size_t pos = 0;
    int n = 0;
    while (n < max) {
        if (n > 0) {
            if (pos >= s.size() || s[pos] != ',')
                break;
            ++pos;
        }
        while (pos < s.size() && (s[pos] == ' ' || (s[pos] >= '\t' && s[pos] <= '\r')))
            ++pos;
        bool negative = false;
        if (pos < s.size() && (s[pos] == '+' || s[pos] == '-'))
            negative = s[pos++] == '-';
        const std::size_t digits = pos;
        long long value = 0;
        while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
            value = std::min<long long>(value * 10 + (s[pos] - '0'), static_cast<long long>(INT_MAX) + 1);
            ++pos;
        }
        if (pos == digits)
            break;
        if (negative)
            value = -value;
        out[n++] = static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
    }
    return n;
}

// strncmp on the texts as the zero-terminated codes they stand for.
int compareN(const std::string &a, const std::string &b, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char ca = i < a.size() ? static_cast<unsigned char>(a[i]) : 0;
        const unsigned char cb = i < b.size() ? static_cast<unsigned char>(b[i]) : 0;
        if (ca != cb)
            return ca < cb ? -1 : 1;
        if (ca == 0)
            return 0;
    }
    return 0;
}

std::string missingText(const char *file)
{
    return text::cp(std::string(file) + " hiányzik vagy nem olvasható.");
}

// "<file> hibás: <why> ..." with the way out; why is Windows-1250.
std::string damagedText(const std::string &file, const std::string &why)
{
    return DataFileFault{file, why}.message();
}

// A code, name or prefix of the start-up files holds text only: a control
// byte in one means the file was overwritten.
bool hasControlByte(std::string_view text)
{
    const auto control = [](unsigned char b) { return b < 0x20 || b == 0x7F; };
    // Eight bytes at a time, as the names alone are half a megabyte: a
    // word has a byte below n when subtracting n from each byte borrows
    // into a byte whose top bit was clear (n at most 0x80).
    constexpr std::uint64_t kOnes = 0x0101010101010101, kTops = 0x8080808080808080;
    const auto below = [](std::uint64_t w, std::uint64_t n) { return (w - kOnes * n) & ~w & kTops; };
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t w;
        std::memcpy(&w, text.data() + i, 8);
        if (below(w, 0x20) | below(w ^ (kOnes * 0x7F), 1))
            return true;
    }
    return std::any_of(text.begin() + static_cast<std::ptrdiff_t>(i), text.end(),
                       [&](char c) { return control(static_cast<unsigned char>(c)); });
}

// A line of a file, quoted in its message when it reads as text: the
// bytes of a line written over would stand there as garbage.
std::string quotedLine(std::string_view line)
{
    constexpr std::size_t kShownMax = 40;
    if (line.size() > kShownMax || hasControlByte(line))
        return {};
    return " (\"" + std::string(line) + "\")";
}

std::string nth(std::size_t i)
{
    return std::to_string(i + 1) + ". ";
}

// One run of the loader. Messages are collected and shown once the
// hourglass is gone, so that no box appears under a busy cursor; the run
// itself touches nothing of the GUI, so it may go on beside it.
class Loader {
public:
    Loader(GlobalData &g, bool withNiche) : g(g), withNiche(withNiche) {}

    LoadStop run()
    {
        g = GlobalData();
        g.DataPath = JoinPath(files::currentDirectory(), "");
        if (withNiche && !loadNiche())
            return g.stop;
        loadMessages();
        const std::string napi = readVmIni().getString(kVmIniSection, "NapiKezTeljesArbol", "NEM", 80);
        g.NapiKezTeljesFlag = napi.find("IGEN") != std::string::npos ? 1 : 0;
        loadTables();
        return g.stop;
    }

    std::vector<std::string> messages;

private:
    GlobalData &g;
    bool withNiche;
    int inf[kInfValues] = {};
    std::vector<std::string> lines;

    std::string path(const char *name) const { return JoinPath(g.DataPath, name); }

    void report(std::string message)
    {
        g.stopMessage = message;
        messages.push_back(std::move(message));
    }

    bool stop(LoadStop why, std::string message)
    {
        g.stop = why;
        report(std::move(message));
        return false;
    }

    // VM.INI is optional, but one that is there and cannot be read (a pipe
    // or a device in its place is never waited on) is named: every setting
    // then takes its default.
    profile::Snapshot readVmIni()
    {
        const std::string ini = IniPathIn(g.DataPath);
        files::ReadFailure why = files::ReadFailure::Missing;
        if (auto content = profile::readFile(ini, profile::kUnlimited, &why))
            return std::move(*content);
        if (why == files::ReadFailure::NotRegular)
            report(text::cp("A VM.INI (") + files::resolve(ini)
                   + text::cp(") nem közönséges fájl, ezért nem olvasható: minden beállítás az alapértéke."));
        else if (why != files::ReadFailure::Missing)
            report(text::cp("A VM.INI (") + files::resolve(ini)
                   + text::cp(") nem olvasható: minden beállítás az alapértéke."));
        return profile::Snapshot();
    }

    bool loadNiche()
    {
        if (!LoadLinesToArray(lines, path("NICHE.DAT"), 0))
            return stop(LoadStop::NicheError, missingText("NICHE.DAT"));
        std::vector<NicheRec> tab;
        tab.reserve(lines.size() + 1);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string &line = lines[i];
            const auto sep = line.find('\t');
            if (sep == std::string::npos)
                return stop(LoadStop::NicheError, text::cp("NICHE.DAT hibás"));
            NicheRec rec;
            try {
                rec.id = strToInt(std::string_view(line).substr(0, sep));
            } catch (const ConvertError &e) {
                const std::string_view id = std::string_view(line).substr(0, sep);
                const std::string why =
                    quotedLine(id).empty() ? text::cp("az azonosító nem érvényes egész szám") : e.what();
                return stop(LoadStop::NicheError, damagedText("NICHE.DAT", nth(i) + text::cp("sor: ") + why + "."));
            }
            rec.name = line.substr(sep + 1, kNicheNameMax);
            tab.push_back(std::move(rec));
        }
        tab.emplace_back();
        g.NicheTab = std::move(tab);
        return true;
    }

    // Without MSG.DAT the program still runs, with empty message texts.
    void loadMessages()
    {
        if (!LoadLinesToArray(lines, path("MSG.DAT"), 0)) {
            report(missingText("MSG.DAT"));
            return;
        }
        g.MsgTab.reserve(lines.size() + 2);
        for (std::string &line : lines) {
            if (line == "NULL")
                g.MsgTab.emplace_back();
            else
                g.MsgTab.emplace_back(std::move(line));
        }
        g.MsgTab.resize(g.MsgTab.size() + 2);
    }

    bool loadTables()
    {
        if (!(loadInf() && loadKod() && loadXGroups() && loadXPrefixes() && loadNames()))
            return false;
        // The drug record files are read per record later on: what their
        // index and sizes tell is told now, once; each record's key is
        // checked as it is read.
        if (const auto fault = DrugFilesFault(g.DataPath, g.DrugKeyTab.size()))
            report(fault->message());
        return true;
    }

    bool loadInf()
    {
        files::TextFile file(path("inf.dat"));
        if (!file.isOpen())
            return stop(LoadStop::InfMissing, missingText("inf.dat"));
        std::string first;
        file.gets(first, kLineBufSize);
        const int n = scanCommaInts(first, inf, kInfValues);
        if (n < kInfValues)
            return stop(LoadStop::InfShort, damagedText("inf.dat", text::cp("az első sorában ") + std::to_string(n)
                                                                       + text::cp(" szám áll 13 helyett.")));
        for (int k : {0, 1, 2, 3, 7, 8, 10, 11})
            if (inf[k] < 0)
                return stop(LoadStop::InfBad,
                            damagedText("inf.dat", text::cp("a ") + nth(static_cast<std::size_t>(k))
                                                       + text::cp("darabszám negatív.")));
        // The names are the drugs, then the nutrition products, then the
        // other products: the last two cannot outnumber them all.
        const long long tail = static_cast<long long>(inf[10]) + inf[11];
        if (tail > inf[0])
            return stop(LoadStop::InfBad, damagedText("inf.dat", text::cp("a 11. és 12. darabszám összege (")
                                                                     + std::to_string(tail)
                                                                     + text::cp(") nagyobb az 1. darabszámnál (")
                                                                     + std::to_string(inf[0]) + ")."));
        // Counts that no KOD.DAT of the allowed size can hold are the fault
        // of inf.dat, whatever KOD.DAT holds.
        if (kodBytes() > static_cast<long long>(kKodMaxBytes))
            return stop(LoadStop::InfBad, damagedText("inf.dat", text::cp("darabszámai szerint a KOD.DAT ")
                                                                     + std::to_string(kodBytes())
                                                                     + text::cp(" bájt volna, több a megengedett ")
                                                                     + std::to_string(kKodMaxBytes)
                                                                     + text::cp(" bájtnál.")));
        g.TapCount = inf[10];
        g.OtherCount = inf[11];
        return true;
    }

    // The size of KOD.DAT that the counts of inf.dat call for.
    long long kodBytes() const { return 10LL * inf[0] + 10LL * inf[1] + 6LL * inf[3] + 6LL * inf[2]; }

    bool loadKod()
    {
        files::TextFile file(path("KOD.DAT"));
        if (!file.isOpen())
            return stop(LoadStop::KodMissing, missingText("KOD.DAT"));
        // One byte more than allowed tells a file that is too long.
        std::string buf(kKodMaxBytes + 1, '\0');
        buf.resize(std::fread(buf.data(), 1, buf.size(), file.handle()));
        file.close();
        if (buf.size() > kKodMaxBytes)
            return stop(LoadStop::KodBad, damagedText("KOD.DAT", text::cp("hosszabb ") + std::to_string(kKodMaxBytes)
                                                                     + text::cp(" bájtnál.")));
        const long long need = kodBytes();
        if (static_cast<long long>(buf.size()) < need)
            return stop(LoadStop::KodBad,
                        damagedText("KOD.DAT", std::to_string(buf.size())
                                                   + text::cp(" bájt, rövidebb az inf.dat szerinti ")
                                                   + std::to_string(need) + text::cp(" bájtnál.")));
        // Codes are text, and the ATC codes ascend (the ATC names are
        // looked up in that order): anything else was written over them.
        if (hasControlByte(std::string_view(buf.data(), static_cast<std::size_t>(need))))
            return stop(LoadStop::KodBad,
                        damagedText("KOD.DAT", text::cp("a kódok között vezérlőkarakter áll, a fájlt felülírták.")));
        std::size_t pos = 0;
        auto cut = [&](std::vector<std::string> &tab, int &count, int entries, std::size_t width) {
            tab.reserve(static_cast<std::size_t>(entries));
            for (int i = 0; i < entries; ++i, pos += width) {
                std::string_view code(buf.data() + pos, width);
                code = code.substr(0, code.find('\0'));
                tab.emplace_back(CutTrimmed(code));
                ++count;
            }
        };
        cut(g.DrugKeyTab, g.NameCount, inf[0], 10);
        cut(g.AtcCodeTab, g.AtcCount, inf[1], 10);
        cut(g.EllCodeTab, g.EllCodeCount, inf[3], 6);
        cut(g.MhCodeTab, g.MhCodeCount, inf[2], 6);
        for (std::size_t i = 1; i < g.AtcCodeTab.size(); ++i)
            if (g.AtcCodeTab[i] < g.AtcCodeTab[i - 1]) {
                const std::string why = text::cp("az ATC-kódok nem növekvő sorrendben állnak (") + nth(i)
                                        + text::cp("kód: \"") + g.AtcCodeTab[i] + "\").";
                g.DrugKeyTab.clear();
                g.AtcCodeTab.clear();
                g.EllCodeTab.clear();
                g.MhCodeTab.clear();
                g.NameCount = g.AtcCount = g.EllCodeCount = g.MhCodeCount = 0;
                return stop(LoadStop::KodBad, damagedText("KOD.DAT", why));
            }
        return true;
    }

    bool loadXGroups()
    {
        if (!LoadLinesToArray(lines, path("xd.dat"), 0, static_cast<std::size_t>(inf[7])))
            return stop(LoadStop::XdMissing, missingText("xd.dat"));
        g.XGroupTab.reserve(lines.size());
        std::string fault;
        if (lines.size() < static_cast<std::size_t>(inf[7]))
            fault = std::to_string(lines.size()) + text::cp(" csoport áll benne az inf.dat szerinti ")
                    + std::to_string(inf[7]) + text::cp(" helyett.");
        for (std::size_t i = 0; i < lines.size(); ++i) {
            int v[2] = {0, 0};
            const int n = scanCommaInts(lines[i], v, 2);
            // A group is a run of x.dat's prefixes, as many as inf.dat counts.
            if (fault.empty()
                && (n < 2 || v[0] < 0 || v[1] < 0 || static_cast<long long>(v[0]) + v[1] > inf[8]))
                fault = text::cp("a(z) ") + nth(i) + text::cp("sora") + quotedLine(lines[i])
                        + text::cp(" nem az x.dat sorainak egy szakasza.");
            g.XGroupTab.push_back(XGroup{v[0], v[1]});
        }
        if (!fault.empty())
            report(damagedText("xd.dat", fault));
        return true;
    }

    bool loadXPrefixes()
    {
        if (!LoadLinesToArray(g.XPrefixTab, path("x.dat"), 0, static_cast<std::size_t>(inf[8])))
            return stop(LoadStop::XMissing, missingText("x.dat"));
        std::string fault;
        if (g.XPrefixTab.size() < static_cast<std::size_t>(inf[8]))
            fault = std::to_string(g.XPrefixTab.size()) + text::cp(" sor áll benne az inf.dat szerinti ")
                    + std::to_string(inf[8]) + text::cp(" helyett.");
        for (std::size_t i = 0; i < g.XPrefixTab.size(); ++i) {
            std::string &prefix = g.XPrefixTab[i];
            if (fault.empty() && (prefix.size() > kXPrefixMax || hasControlByte(prefix)))
                fault = text::cp("a(z) ") + nth(i) + text::cp("sora nem ATC-kód (legfeljebb 11 karakter).");
            if (prefix.size() > kXPrefixMax)
                prefix.resize(kXPrefixMax);
        }
        if (!fault.empty())
            report(damagedText("x.dat", fault));
        return true;
    }

    bool loadNames()
    {
        // Read once: the names are cut from the same bytes that are checked.
        const auto bytes = ReadWholeFile(path("nevrend.dat"));
        if (!bytes)
            return stop(LoadStop::NevrendMissing, missingText("nevrend.dat"));
        CutLines(g.DrugNames, *bytes, kNameCut, static_cast<std::size_t>(g.NameCount));
        // A short name file leaves the last drugs nameless, never out of range.
        g.DrugNames.resize(static_cast<std::size_t>(g.NameCount));
        if (const auto why = nevrendFault(*bytes))
            report(damagedText("nevrend.dat", *why));
        return true;
    }

    // nevrend.dat's records are 50 bytes, the line end included, and hold
    // a name: another line length, or a control byte, is a file written
    // over (its names would be cut from the wrong places).
    std::optional<std::string> nevrendFault(std::string_view bytes) const
    {
        const std::size_t want = static_cast<std::size_t>(g.NameCount);
        const std::size_t whole = bytes.size() / kNevrendRecSize;
        for (std::size_t i = 0; i < std::min(want, whole); ++i) {
            std::string_view rec(bytes.data() + i * kNevrendRecSize, kNevrendRecSize);
            const bool crlf = rec.ends_with("\r\n");
            if (!rec.ends_with("\n") || hasControlByte(rec.substr(0, kNevrendRecSize - (crlf ? 2 : 1))))
                return text::cp("a(z) ") + nth(i) + text::cp("neve nem 50 bájtos sor, a fájlt felülírták.");
        }
        if (whole < want)
            return std::to_string(whole) + text::cp(" név áll benne az inf.dat szerinti ") + std::to_string(want)
                   + text::cp(" helyett.");
        return std::nullopt;
    }
};

} // namespace

LoadStop LoadGlobalTables(GlobalData &g, bool withNiche, std::vector<std::string> &messages)
{
    Loader loader(g, withNiche);
    const LoadStop result = loader.run();
    messages = std::move(loader.messages);
    return result;
}

LoadStop LoadGlobalData(GlobalData &g, bool withNiche)
{
    std::vector<std::string> messages;
    LoadStop result;
    {
        HourGlass busy;
        result = LoadGlobalTables(g, withNiche, messages);
    }
    ShowLoadMessages(messages);
    return result;
}

void ShowLoadMessages(const std::vector<std::string> &messages)
{
    for (const std::string &message : messages)
        showMessage(message);
}

bool ReadAtcName(const GlobalData &g, files::TextFile &names, const std::string &code, std::string &out)
{
    const std::vector<std::string> &tab = g.AtcCodeTab;
    std::size_t i = 0;
    while (i < tab.size() && compareN(tab[i], code, 4) != 0)
        ++i;
    if (i == tab.size()) {
        out = code;
        return false;
    }
    std::size_t chosen = i;
    for (std::size_t j = i; j < tab.size(); ++j) {
        const int c = compareN(tab[j], code, 6);
        if (c == 0)
            chosen = j;
        if (c >= 0)
            break;
    }
    if (!names.seek(static_cast<long>(chosen) * kAtcNameRecord) || !names.gets(out, kLineBufSize)) {
        out = code;
        return false;
    }
    CutTrimLine(out);
    TrimLeftBlanks(out);
    return true;
}

bool ReadAtcName(files::TextFile &names, const std::string &code, std::string &out)
{
    return ReadAtcName(globals(), names, code, out);
}

} // namespace vm
