/*
 * Converts between Windows-1250 byte strings and Qt Unicode strings through a single 128-entry
 * table for the upper half of the byte range. On top of that it provides a byte-wise upper-case
 * fold, a fixed Hungarian sort order, and helpers that split text into lines or join it onto one
 * line. toUnicode reads the table directly, while toByte searches it, so a character missing from
 * the table becomes -1 and then '?' in toCp1250. upperTable is computed once, on first use, from
 * toUnicode, Qt's upper case and toByte, and both upper and equalsNoCase read it. lines returns
 * views into the caller's bytes, which must outlive the result.
 */
#include "platform/text.h"

#include <QChar>
#include <QCollator>
#include <QList>
#include <array>
#include <cstdint>

namespace vm::text {

namespace {

// Unicode of the bytes 0x80..0xFF. The five bytes that Windows-1250 leaves
// undefined keep their own value (C1 controls), so every byte round-trips.
constexpr std::array<char16_t, 128> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,  // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,  // 0x98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,  // 0xA0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,  // 0xA8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,  // 0xB0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,  // 0xB8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,  // 0xC0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,  // 0xC8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,  // 0xD0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,  // 0xD8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,  // 0xE0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,  // 0xE8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,  // 0xF0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,  // 0xF8
};

char16_t toUnicode(unsigned char b)
{
    // Bytes below 0x80 map to themselves; the upper half indexes the table from 0.
    return b < 0x80 ? char16_t(b) : kHigh[b - 0x80];
}

// Byte of a Unicode character, or -1 when Windows-1250 has none. A linear
// search over 128 entries is cheap enough at the widget boundary.
int toByte(char32_t u)
{
    // Code points from 0x80 upwards are only found through the table.
    if (u < 0x80)
        return int(u);
    for (std::size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] == u)
            return int(0x80 + i);
    return -1;
}

// Upper-case byte of every byte: the Unicode upper case of its character
// when Windows-1250 has a byte for it (so 'ő' -> 'Ő', but 'ß' and 'µ' stay).
const std::array<unsigned char, 256> &upperTable()
{
    // The static local is initialised once, on the first call, and C++ guarantees this even when
    // threads race for it.
    static const std::array<unsigned char, 256> table = [] {
        std::array<unsigned char, 256> t{};
        for (int b = 0; b < 256; ++b) {
            const char32_t up = QChar::toUpper(char32_t(toUnicode(static_cast<unsigned char>(b))));
            const int ub = toByte(up);
            // When the upper-case character has no byte, the byte keeps its own value, so folding
            // never yields '?' and never changes the length.
            t[b] = static_cast<unsigned char>(ub >= 0 ? ub : b);
        }
        return t;
    }();
    return table;
}

} // namespace

QString fromCp1250(std::string_view bytes)
{
    // Each byte gives exactly one UTF-16 unit, so the size is known up front and the loop writes
    // every element of the uninitialised buffer.
    QString out(qsizetype(bytes.size()), Qt::Uninitialized);
    QChar *p = out.data();
    for (std::size_t i = 0; i < bytes.size(); ++i)
        p[i] = QChar(toUnicode(static_cast<unsigned char>(bytes[i])));
    return out;
}

std::string toCp1250(const QString &text, bool *ok)
{
    std::string out;
    out.reserve(std::size_t(text.size()));
    bool allMapped = true;
    // toUcs4 joins surrogate pairs, so a character outside the Basic Multilingual Plane gives one
    // '?', not two.
    for (const char32_t u : text.toUcs4()) {
        const int b = toByte(u);
        if (b < 0) {
            allMapped = false;
            out.push_back('?');
        } else {
            out.push_back(static_cast<char>(b));
        }
    }
    if (ok)
        *ok = allMapped;
    return out;
}

std::string cp(std::string_view utf8)
{
    // Invalid UTF-8 becomes replacement characters, which have no byte and turn into '?'. Whether
    // every character mapped is not reported.
    return toCp1250(QString::fromUtf8(utf8.data(), qsizetype(utf8.size())));
}

std::string upper(std::string_view bytes)
{
    const auto &t = upperTable();
    std::string out(bytes);
    for (char &c : out)
        c = static_cast<char>(t[static_cast<unsigned char>(c)]);
    return out;
}

bool equalsNoCase(std::string_view a, std::string_view b)
{
    // The fold works byte for byte, so strings of different lengths never match.
    if (a.size() != b.size())
        return false;
    const auto &t = upperTable();
    for (std::size_t i = 0; i < a.size(); ++i)
        if (t[static_cast<unsigned char>(a[i])] != t[static_cast<unsigned char>(b[i])])
            return false;
    return true;
}

bool sortedListBefore(const QString &a, const QString &b)
{
    static const QCollator collator = [] {
        QCollator c{QLocale(QLocale::Hungarian, QLocale::Hungary)};
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    // Equal strings give false, a strict ordering as sorting algorithms need.
    return collator.compare(a, b) < 0;
}

std::vector<std::string_view> lines(std::string_view bytes)
{
    std::vector<std::string_view> out;
    std::size_t start = 0;
    while (start < bytes.size()) {
        // Without a further LF, find returns npos and min clamps it to the size; end + 1 then
        // passes the size and ends the loop. For example, "a\nb" gives "a" and "b", "a\n" gives
        // only "a", and "\n\n" gives two empty lines.
        const std::size_t end = std::min(bytes.find('\n', start), bytes.size());
        std::string_view line = bytes.substr(start, end - start);
        // A CR is dropped only before an LF or at the end of the data: "a\r" gives "a".
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        out.push_back(line);
        start = end + 1;
    }
    return out;
}

std::string oneLine(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' || bytes[i] == '\n') {
            // A CR LF pair becomes one blank, so "a\r\nb" gives "a b", while "a\n\rb" (an LF, then
            // a lone CR) gives "a  b".
            if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
            out += ' ';
        } else {
            out += bytes[i];
        }
    }
    return out;
}

} // namespace vm::text
