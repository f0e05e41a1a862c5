/*
 * Turns texts into integers, floating-point numbers and dates under fixed grammars, and throws
 * ConvertError with a Hungarian message from notValid when a text does not fit. parseInt holds the
 * integer grammar for both strToInt and strToIntDef, which returns its default instead of
 * throwing. ymdDate holds the dotted date form for both date readers; strToDate falls back to the
 * locale's short format only when the text is not dotted at all. leadingInt and leadingFloat read
 * just a leading number and give 0 when there is none.
 */
#include "platform/convert.h"

#include "platform/text.h"

#include <QLocale>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <optional>

namespace vm {

namespace {

// The quoted text is added as given, while the fixed words go through text::cp.
ConvertError notValid(std::string_view text, const char *what)
{
    return ConvertError("'" + std::string(text) + text::cp("' nem érvényes ") + text::cp(what));
}

} // namespace

ConvertError notAnInteger(std::string_view text)
{
    return notValid(text, "egész szám");
}

ConvertError notANumber(std::string_view text)
{
    return notValid(text, "szám");
}

ConvertError notADate(std::string_view text)
{
    return notValid(text, "dátum");
}

namespace {

// Only space and tab count as blanks here, whereas leadingInt skips any isspace character.
bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// StrToInt's grammar: leading blanks, an optional sign, then decimal digits
// or hex digits after '$' or "0x"; nothing may follow.
std::optional<int> parseInt(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    int base = 10;
    // '$' or "0x"/"0X" switches to hex; the "0x" test needs two characters left, so a lone "0"
    // stays decimal.
    if (i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // A text with nothing after its blanks, sign or prefix fails: "", "-", "$" and "0x" all give
    // nullopt.
    if (i == text.size())
        return std::nullopt;
    long long value = 0;
    for (; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        int digit;
        // Hex letters are accepted only in base 16, so "1A" fails as decimal; tolower maps 'A'-'F'
        // and 'a'-'f' alike to 10-15.
        if (std::isdigit(c))
            digit = c - '0';
        else if (base == 16 && std::isxdigit(c))
            digit = std::tolower(c) - 'a' + 10;
        else
            return std::nullopt;
        value = value * base + digit;
        // Stopping above 0xFFFFFFFF keeps value * base well inside long long and rejects an
        // overlong text early, while the whole 32-bit hex range stays reachable.
        if (value > 0xFFFFFFFFLL)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    // Hex texts may give the full 32-bit pattern ($FFFFFFFF is -1).
    if (base == 16 && value > INT_MAX && value <= 0xFFFFFFFFLL)
        value -= 0x100000000LL;
    // Worked: "$80000000" reads 2147483648, wraps to INT_MIN and passes; decimal "2147483648" gets
    // no wrap and fails here, as does "-$FFFFFFFF" at -4294967295.
    if (value < INT_MIN || value > INT_MAX)
        return std::nullopt;
    return int(value);
}

} // namespace

int strToInt(std::string_view text)
{
    if (const auto v = parseInt(text))
        return *v;
    throw notAnInteger(text);
}

int strToIntDef(std::string_view text, int defaultValue)
{
    return parseInt(text).value_or(defaultValue);
}

double strToFloat(std::string_view text)
{
    // Blanks around the number are allowed; inside it only
    // [sign] digits [point digits] [e [sign] digits], with '.' or ','.
    std::size_t b = 0, e = text.size();
    while (b < e && isBlank(text[b]))
        ++b;
    while (e > b && isBlank(text[e - 1]))
        --e;
    // s is a trimmed copy, so a decimal comma can be rewritten to '.' in place for strtod; the
    // error messages still quote the text as given.
    std::string s(text.substr(b, e - b));
    std::size_t i = 0;
    auto digits = [&] {
        const std::size_t start = i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])))
            ++i;
        return i - start;
    };
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    // mantissa counts the digits on both sides of the point, so ".5" and "5." pass while ".", ""
    // and "-" throw.
    std::size_t mantissa = digits();
    if (i < s.size() && (s[i] == '.' || s[i] == ',')) {
        s[i++] = '.';
        mantissa += digits();
    }
    if (mantissa == 0)
        throw notANumber(text);
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            ++i;
        if (digits() == 0)
            throw notANumber(text);
    }
    // Anything left over, such as the second comma of "1,2,3", an inner blank or a trailing
    // letter, makes the text invalid.
    if (i != s.size())
        throw notANumber(text);
    // strtod only sets errno, so it is cleared first; ERANGE with a result beyond ±1 is overflow
    // and throws, while an underflow such as "1e-999" returns its tiny or zero result.
    errno = 0;
    const double v = std::strtod(s.c_str(), nullptr);
    if (errno == ERANGE && (v > 1.0 || v < -1.0))
        throw notANumber(text);
    return v;
}

namespace {

// yyyy.mm.dd with an optional closing dot; one-digit months and days too.
// nullopt when the text is not of that form at all; an invalid date when it
// is but does not name a day.
std::optional<QDate> ymdDate(const QString &t)
{
    // "2026.13.45." splits into four parts with an empty last one, which is dropped so the closing
    // dot stays optional; a first part not four characters long means the text is not of this
    // form.
    QStringList parts = t.split('.');
    if (parts.size() == 4 && parts.back().isEmpty())
        parts.removeLast();
    if (parts.size() != 3 || parts[0].size() != 4)
        return std::nullopt;
    auto allDigits = [](const QString &p) {
        return !p.isEmpty() && std::all_of(p.begin(), p.end(), [](QChar c) { return c.isDigit(); });
    };
    // Three digit parts of fitting length get QDate's verdict, so 2026.13.45 is an invalid date;
    // any other three-part text such as "2026.013.05" also yields an invalid date rather than
    // nullopt.
    if (std::all_of(parts.begin(), parts.end(), allDigits) && parts[1].size() <= 2 && parts[2].size() <= 2)
        return QDate(parts[0].toInt(), parts[1].toInt(), parts[2].toInt());
    return QDate();
}

QString dateText(std::string_view text)
{
    // The bytes are read as Latin-1 and trimmed of surrounding white space before either date form
    // is tried.
    return QString::fromLatin1(text.data(), qsizetype(text.size())).trimmed();
}

} // namespace

QDate strToDate(std::string_view text)
{
    const QString t = dateText(text);
    // A dotted text never reaches the locale: an impossible dotted date throws instead of being
    // reread in the short format.
    if (const auto date = ymdDate(t)) {
        if (!date->isValid())
            throw notADate(text);
        return *date;
    }
    const QDate date = QLocale().toDate(t, QLocale::ShortFormat);
    if (!date.isValid())
        throw notADate(text);
    return date;
}

QDate strToDateYmd(std::string_view text)
{
    const auto date = ymdDate(dateText(text));
    if (!date || !date->isValid())
        throw notADate(text);
    return *date;
}

int leadingInt(std::string_view text)
{
    // Any isspace character may lead; reading stops at the first non-digit, so "12abc" gives 12
    // and "abc" gives 0.
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + (text[i] - '0');
        // The cap at 2^31 lets "-2147483648" come out as INT_MIN exactly, while a positive text
        // that large is clamped to INT_MAX below.
        if (value > 1LL + INT_MAX)
            value = 1LL + INT_MAX;   // saturate rather than overflow
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        value = INT_MAX;
    return int(value);
}

double leadingFloat(std::string_view text)
{
    // The copy supplies the terminating null that strtod needs and a string_view does not carry.
    const std::string s(text);
    return std::strtod(s.c_str(), nullptr);
}

} // namespace vm
