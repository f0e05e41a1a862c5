/*
 * Turns se.dat lines and semegj.dat remarks into the list rows, flag strings and description text
 * of the medical-aids page. Every reader goes through SplitSeFields, so each one sees exactly
 * kSeFields fields and picks them by index. The records that ReadSeMegj returns are the remarks
 * argument of BuildSeDescText, which scans them in order and stops early.
 */
#include "pages/reference/serec.h"

#include "core/globaldata.h"
#include "platform/convert.h"
#include "platform/text.h"

#include <algorithm>
#include <cstring>

namespace vm {

namespace {

constexpr std::size_t kMegjCodeMax = 11;   // kept in 12 bytes with the terminator

// Both an empty field and a literal "0" mean no price or no subsidy. SplitSeRecord then shows
// "n.a." and BuildSeDescText leaves out that line.
bool noValue(std::string_view field) { return field.empty() || field == "0"; }

// Prints the integer that leadingInt reads from the field, not the raw field text.
std::string num(std::string_view field) { return std::to_string(leadingInt(field)); }

// Replaces non-overlapping hits from left to right, resuming after each one. For example, "a~~~b"
// with "~~" gives "a\r\n~b".
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to)
{
    std::string out;
    std::size_t pos = 0;
    for (std::size_t hit; (hit = text.find(from, pos)) != std::string_view::npos; pos = hit + from.size()) {
        out.append(text.substr(pos, hit - pos));
        out.append(to);
    }
    out.append(text.substr(pos));
    return out;
}

} // namespace

// At most kSeFields-1 TABs are cut, so the last field keeps any further TABs, and resize pads a
// short line with empty views. For example, "A\tB" gives "A", "B" and 23 empty fields. The views
// point into line's buffer.
std::vector<std::string_view> SplitSeFields(std::string_view line)
{
    std::vector<std::string_view> fields;
    fields.reserve(kSeFields);
    while (static_cast<int>(fields.size()) < kSeFields - 1) {
        const std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos)
            break;
        fields.push_back(line.substr(0, tab));
        line.remove_prefix(tab + 1);
    }
    fields.push_back(line);
    fields.resize(kSeFields);
    return fields;
}

// Only the first character counts: "Igen" and "10" are set, while "0", "N" and an empty field are
// not.
bool SeFlagSet(std::string_view field) { return !field.empty() && (field.front() == 'I' || field.front() == '1'); }

std::string SeFlags(const std::vector<std::string_view> &f)
{
    // Every position that put does not write stays '0', whatever the line holds.
    std::string flags(17, '0');
    const auto put = [&flags](int pos, std::string_view field) { flags[pos] = SeFlagSet(field) ? '1' : '0'; };
    put(3, f[10]);
    put(7, f[10]);
    put(6, f[9]);
    put(8, f[11]);
    put(9, f[12]);
    put(10, f[13]);
    return flags;
}

SeListRow SplitSeRecord(std::string_view line)
{
    const std::vector<std::string_view> f = SplitSeFields(line);
    SeListRow row;
    row.code = f[0];
    row.ttt = f[1];
    row.name = f[2];
    // Wide enough for any two field values, however damaged the line.
    row.payable = noValue(f[4]) ? "n.a." : std::to_string(static_cast<long long>(leadingInt(f[4])) - leadingInt(f[5]));
    row.flags = SeFlags(f);
    return row;
}

std::vector<SeMegjRec> ReadSeMegj(std::string_view bytes)
{
    std::vector<SeMegjRec> out;
    // Splits at LF and drops a trailing CR, so CR LF and LF files read the same. An empty line
    // still adds a record, with an empty code and no text.
    while (!bytes.empty()) {
        const std::size_t lf = bytes.find('\n');
        std::string_view line = bytes.substr(0, lf);
        bytes.remove_prefix(lf == std::string_view::npos ? bytes.size() : lf + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);

        SeMegjRec rec;
        const std::size_t t1 = line.find('\t');
        const std::size_t t2 = t1 == std::string_view::npos ? t1 : line.find('\t', t1 + 1);
        // A line with no TAB has t1 equal to npos, so min() makes its first 11 characters the
        // code.
        rec.code = std::string(line.substr(0, std::min(t1, kMegjCodeMax)));
        // The last line counts only if it ends in LF. Without one it gets a code but no text, and
        // BuildSeDescText skips it because hasText is false.
        if (t2 != std::string_view::npos && lf != std::string_view::npos) {
            // A kind that is no number belongs to no kind of the table.
            rec.kind = strToIntDef(line.substr(t1 + 1, t2 - t1 - 1), -1);
            rec.text = replaceAll(line.substr(t2 + 1), "~~", "\r\n");
            rec.hasText = true;
        }
        out.push_back(std::move(rec));
    }
    return out;
}

std::string SeMegjKindName(int kind)
{
    static const char *const names[] = {"Normatív", "EÜ emelt", "EÜ kiemelt", "Egyedi méltányosság",
                                        "Kölcsönözhető"};
    // A kind outside 0-4 falls to the neutral heading. This includes the -1 that ReadSeMegj gives
    // an unparsable kind.
    return text::cp(kind >= 0 && kind < static_cast<int>(std::size(names)) ? names[kind] : "Megjegyzés");
}

bool BuildSeDescText(std::string_view line, std::string_view code, const GlobalData &g,
                     const std::vector<SeMegjRec> &remarks, std::string &out)
{
    code = code.substr(0, code.find('\t'));
    const std::vector<std::string_view> raw = SplitSeFields(line);
    // The match is made on the raw field, before any "\\" replacement.
    if (raw[0] != code)
        return false;
    std::vector<std::string> f;
    f.reserve(raw.size());
    for (std::string_view field : raw)
        f.push_back(replaceAll(field, "\\\\", "\r\n"));

    std::string d = f[2] + " " + f[3];
    if (noValue(f[4]))
        d += text::cp("\r\n - Nem támogatott termék, nincs árinformáció - ");
    else
        d += "\r\n" + g.Msg(8) + " " + num(f[21]) + "Ft\t" + g.Msg(6) + " " + f[4] + "Ft\t" + g.Msg(7) + " " + f[5] +
             "Ft";
    if (!noValue(f[6]))
        d += text::cp("\r\nFizetendő emelt indikációra: ") + num(f[22]) + text::cp(" Támogatás emelt indikációra: ") +
             num(f[6]);
    if (!noValue(f[7]))
        d += text::cp("\r\nFizetendő kiemelt indikációra: ") + num(f[23]) +
             text::cp(" Támogatás kiemelt indikációra: ") + num(f[7]);
    // The extra note is added when either public-care flag, field 10 or field 14, is set.
    if (SeFlagSet(f[10]) || SeFlagSet(f[14]))
        d += "\r\n" + g.Msg(21);
    d += text::cp("\r\n---Felírható mennyiség: Normativ=") + f[18] + " ,emelt=" + f[19] + ",kiemelt=" + f[20];
    d += text::cp("\r\n---Kihordási idő: Normativ=") + f[15] + ", emelt= " + f[16] + ",kiemelt=" + f[17] +
         text::cp("  hónap");
    // The remarks must ascend by code: the scan stops at the first code greater than the aid's. A
    // remark applies when its code is a prefix of the aid's code. With aid "120345", remark "12"
    // matches, and remark "13" ends the loop.
    for (const SeMegjRec &r : remarks) {
        if (r.code.compare(f[0]) > 0)
            break;
        if (r.hasText && f[0].compare(0, r.code.size(), r.code) == 0)
            d += "\r\n---" + SeMegjKindName(r.kind) + "---\r\n " + r.text;
    }
    d += "\r\n" + g.Msg(170) + ":" + f[0] + "\t(TTT:" + f[1] + ")";
    d += "\r\n";
    out = std::move(d);
    return true;
}

} // namespace vm
