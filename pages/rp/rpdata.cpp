#include "pages/rp/rpdata.h"

#include "platform/text.h"

#include <cfenv>
#include <cmath>
#include <stdexcept>

namespace vm {

namespace {

std::string cut(std::string text, std::size_t max)
{
    if (text.size() > max)
        text.resize(max);
    return text;
}

struct Latin {
    int n;
    const char *text;
};

// The quantities the prescription writes out; "centum et  viginti" has
// two blanks, as the forms always printed it.
constexpr Latin kLatin[] = {
    {1, "unam (I)"},
    {2, "duas (II)"},
    {3, "tres (III)"},
    {4, "quattuor (IV)"},
    {5, "quinque (V)"},
    {6, "sex (VI)"},
    {7, "septem (VII)"},
    {8, "octo (VIII)"},
    {9, "novem (IX)"},
    {10, "decem (X)"},
    {11, "undecim (XI)"},
    {12, "duodecim (XII)"},
    {13, "tresdecim (XIII)"},
    {14, "quattrodecim (XIV)"},
    {15, "quinquedecim (XV)"},
    {16, "sedecim (XVI)"},
    {17, "septedecim (XVII)"},
    {18, "duodeviginti (XVIII)"},
    {19, "undeviginti (XIX)"},
    {20, "viginti (XX)"},
    {30, "triginta (XXX)"},
    {40, "quadraginta (XL)"},
    {50, "quinqueginta (L)"},
    {60, "sexaginta (LX)"},
    {70, "septuaginta (LXX)"},
    {80, "octoginta (LXXX)"},
    {90, "nonaqinta (XC)"},
    {100, "centum (C)"},
    {120, "centum et  viginti (CXX)"},
    {200, "duocenti (CC)"},
    {270, "duocentim et septuaginta (CCLXX)"},
    {300, "trecenti (CCC)"},
    {400, "quadringenti (CD)"},
    {500, "quingenti (D)"},
};

} // namespace

std::vector<std::string> SplitFields(const std::string &text, std::size_t n, bool lastTakesRest)
{
    std::vector<std::string> fields;
    std::size_t from = 0;
    while (fields.size() < n) {
        if (from > text.size()) {
            fields.emplace_back();   // the text is used up: every further field is empty
            continue;
        }
        const bool last = fields.size() + 1 == n && lastTakesRest;
        const std::size_t semi = last ? std::string::npos : text.find(';', from);
        fields.push_back(text.substr(from, semi == std::string::npos ? std::string::npos : semi - from));
        from = semi == std::string::npos ? text.size() + 1 : semi + 1;
    }
    return fields;
}

std::optional<TamtttRec> FindTamtttRec(const std::string &buf, const std::string &ttt)
{
    // The whole TTT field must match: a code inside a longer code or a
    // point list is another product's. An empty code matches nothing.
    if (ttt.empty())
        return std::nullopt;
    // Only a line that begins with the whole code can be the one; the file
    // is searched for those without cutting it into lines.
    for (std::size_t at = buf.find(ttt); at != std::string::npos; at = buf.find(ttt, at + 1)) {
        const std::size_t after = at + ttt.size();
        const bool lineStart = at == 0 || buf[at - 1] == '\n';
        const bool fieldEnd = after == buf.size() || std::string_view(";\r\n").find(buf[after]) != std::string_view::npos;
        if (!lineStart || !fieldEnd)
            continue;
        const std::size_t end = std::min(buf.find('\n', at), buf.size());
        std::string line = buf.substr(at, std::min(end - at, kRpEntryMax));
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Code, flags and raised points end at ';', the highlighted points
        // at the line end.
        const std::vector<std::string> f = SplitFields(line, 4, true);
        if (f[0] == ttt)
            return TamtttRec{f[1], cut(f[2], kTamtttPontokMax), cut(f[3], kTamtttPontokMax)};
    }
    return std::nullopt;
}

std::vector<std::string> SplitAllandoGy(const std::string &value)
{
    // Every piece after a '~' is an entry, an empty one after a trailing
    // '~' too; the text before the first '~' is none.
    std::vector<std::string> entries;
    std::size_t tilde = value.find('~');
    while (tilde != std::string::npos) {
        const std::size_t next = value.find('~', tilde + 1);
        entries.push_back(value.substr(tilde + 1, next == std::string::npos ? std::string::npos : next - tilde - 1));
        tilde = next;
    }
    return entries;
}

std::vector<std::string> AllandoGyFields(const std::string &entry)
{
    return SplitFields(cut(entry, kRpEntryMax), 8, false);
}

std::vector<std::string> SzakkepCodes(const std::string &value)
{
    // An empty code would match every qualification pair, so none.
    std::vector<std::string> codes;
    std::size_t start = 0;
    for (std::size_t semi; (semi = value.find(';', start)) != std::string::npos; start = semi + 1) {
        const std::string piece = value.substr(start, semi - start);
        std::string code = piece.substr(0, piece.find(','));
        if (!code.empty())
            codes.push_back(std::move(code));
    }
    return codes;
}

std::string LatinQuantity(int n)
{
    for (const Latin &l : kLatin)
        if (l.n == n)
            return l.text;
    return text::cp("Nem tudom konvertálni, kérem írja be!");
}

std::vector<std::string> SplitNameLine(const std::string &name)
{
    if (name.size() <= kRpNameLineMax)
        return {name};
    const std::size_t blank = name.find(' ', 30);
    if (blank == std::string::npos)
        return {name};
    return {name.substr(0, blank), name.substr(blank + 1)};
}

int DaysForQuantity(int piecesPerBox, int boxes, double perDay)
{
    if (perDay == 0)
        throw std::domain_error(text::cp("Nullával való osztás: a napi adag nem lehet nulla"));
    // An exact half goes to the even neighbour.
    const int old = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double days = std::nearbyint(static_cast<double>(piecesPerBox) * boxes / perDay);
    std::fesetround(old);
    return static_cast<int>(days);
}

} // namespace vm
