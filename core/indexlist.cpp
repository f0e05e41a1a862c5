/*
 * Reads index list pairs. ReadIndexRecord parses one fixed 16-byte "offset,count" record.
 * ReadIndexList then collects up to limit numbers from the index file at that offset, while
 * IndexListReader hands them out one at a time. Numbers are read the way scanf's "%ld" and "%d"
 * read them, except that an out-of-range value is rejected instead of wrapped.
 */
#include "core/indexlist.h"

#include <climits>
#include <cstdio>
#include <string_view>

namespace vm {

namespace {

bool isSpace(int c)
{
    // The C-locale isspace set: space, tab, newline, vertical tab, form feed and carriage return.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// A number as "%ld" reads it, from s at pos: blanks, a sign, digits. A
// value out of range is damage, not a number to wrap.
bool scanLong(std::string_view s, std::size_t &pos, long &out)
{
    while (pos < s.size() && isSpace(static_cast<unsigned char>(s[pos])))
        ++pos;
    bool negative = false;
    if (pos < s.size() && (s[pos] == '+' || s[pos] == '-'))
        negative = s[pos++] == '-';
    const std::size_t first = pos;
    long value = 0;
    for (; pos < s.size() && s[pos] >= '0' && s[pos] <= '9'; ++pos) {
        const int d = s[pos] - '0';
        // This is value * 10 + d > LONG_MAX rearranged so the test itself cannot overflow.
        if (value > (LONG_MAX - d) / 10)
            return false;
        value = value * 10 + d;
    }
    // A lone sign, or no digits at all, is not a number.
    if (pos == first)
        return false;
    out = negative ? -value : value;
    return true;
}

// The next number of the index file, as "%d" reads it.
bool nextIndex(files::TextFile &f, int &out)
{
    int c = f.getc();
    while (c != EOF && isSpace(c))
        c = f.getc();
    std::string text;
    if (c == '+' || c == '-') {
        text.push_back(static_cast<char>(c));
        c = f.getc();
    }
    // Eleven digits are more than any int has; the rest is not read.
    while (c != EOF && c >= '0' && c <= '9' && text.size() < 12) {
        text.push_back(static_cast<char>(c));
        c = f.getc();
    }
    if (c != EOF)
        std::ungetc(c, f.handle());   // the next read starts where this number ended
    std::size_t pos = 0;
    long value = 0;
    if (!scanLong(text, pos, value) || value < INT_MIN || value > INT_MAX)
        return false;
    out = static_cast<int>(value);
    return true;
}

} // namespace

bool AtcListFiles::open(const std::string &dataPath)
{
    indin.open(dataPath + "atcindin.dat");
    ind.open(dataPath + "atcind.dat");
    gyful.open(dataPath + "gy.ful");
    nevpos.open(dataPath + "nevpos.dat");
    // All four files are opened even when an earlier one fails; the result is false if any of them
    // is closed.
    return indin.isOpen() && ind.isOpen() && gyful.isOpen() && nevpos.isOpen();
}

bool ReadIndexRecord(files::TextFile &records, int rec, long &offset, int &count)
{
    // The multiply is done in long, so a large rec cannot overflow int.
    if (rec < 0 || !records.seek(static_cast<long>(rec) * kIndexRecordSize))
        return false;
    std::string record;
    for (long k = 0; k < kIndexRecordSize; ++k) {
        const int c = records.getc();
        // A record ends at a NUL, at EOF or after 16 bytes. "  1234,  5" gives offset 1234 and
        // count 5.
        if (c == EOF || c == '\0')
            break;
        record.push_back(static_cast<char>(c));
    }
    std::size_t pos = 0;
    long o = 0, n = 0;
    // The comma must follow the first number directly, with no blanks between.
    if (!scanLong(record, pos, o) || pos >= record.size() || record[pos] != ',')
        return false;
    ++pos;
    if (!scanLong(record, pos, n) || n < INT_MIN || n > INT_MAX)
        return false;
    offset = o;
    count = static_cast<int>(n);
    return true;
}

std::vector<int> ReadIndexList(files::TextFile &records, files::TextFile &indexes, int rec, int limit,
                               bool *more)
{
    std::vector<int> out;
    *more = false;
    long offset = 0;
    int count = 0;
    // A count of zero or less, or a negative offset, gives an empty list.
    if (!ReadIndexRecord(records, rec, offset, count) || offset < 0 || count <= 0 || !indexes.seek(offset))
        return out;
    for (int k = 0; k < count; ++k) {
        // The limit is checked before each read. Count 7 with limit 5 returns five entries and
        // sets *more. Count 5 with limit 5 does not set it.
        if (static_cast<int>(out.size()) >= limit) {
            *more = true;
            break;
        }
        int d = 0;
        if (!nextIndex(indexes, d))
            break;
        out.push_back(d);
    }
    return out;
}

IndexListReader::IndexListReader(files::TextFile &records, files::TextFile &indexes, int rec, Sep sep)
    : m_indexes(indexes), m_comma(sep == Sep::Comma)
{
    long offset = 0;
    m_ok = ReadIndexRecord(records, rec, offset, m_count);
    // The offset only matters when there is something to read, so a zero-count record with a bad
    // offset still counts as complete.
    if (m_ok && m_count > 0 && (offset < 0 || !m_indexes.seek(offset)))
        m_broken = true;
}

bool IndexListReader::next(int &drugIdx)
{
    if (!m_ok || m_broken || m_read >= m_count)
        return false;
    if (!nextIndex(m_indexes, drugIdx)) {
        m_broken = true;
        return false;
    }
    if (m_comma) {
        // A trailing comma is used up; any other character is pushed back for the next number.
        const int c = m_indexes.getc();
        if (c != ',' && c != EOF)
            std::ungetc(c, m_indexes.handle());
    }
    ++m_read;
    return true;
}

} // namespace vm
