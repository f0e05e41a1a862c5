/*
 * Turns RTF bytes into paragraphs of formatted runs in a single pass. parse() skips leading
 * whitespace and sends anything not starting with "{\rtf" to parsePlain(), one paragraph per line.
 * Otherwise Parser::run() walks the bytes: it saves a copy of the group state on '{' and restores
 * it on '}', hands each backslash to control(), and gathers plain bytes. Gathered bytes are
 * converted from Windows-1250 only in flush(), so flush() must run before any change of attributes
 * or destination; that way text keeps the attributes it was read under. append() merges new text
 * into the last run when every attribute matches.
 */
#include "platform/rtf.h"

#include "platform/text.h"

#include <algorithm>
#include <array>
#include <string>

namespace vm::rtf {

// The runs' text is joined with no separator, so a paragraph's text is exactly what was read for
// it.
QString Paragraph::text() const
{
    QString out;
    for (const Run &r : runs)
        out += r.text;
    return out;
}

namespace {

// Destinations whose text is not part of the document.
constexpr std::array<std::string_view, 45> kSkippedDestinations = {
    "fonttbl", "filetbl", "stylesheet", "listtable", "listoverridetable", "revtbl", "rsidtbl",
    "info", "pict", "object", "objdata", "nonshppict", "shp", "shpinst", "header", "headerl",
    "headerr", "headerf", "footer", "footerl", "footerr", "footerf", "footnote", "annotation",
    "atnid", "atnauthor", "fldinst", "pntxta", "pntxtb", "xe", "tc", "txe", "generator",
    "themedata", "colorschememapping", "latentstyles", "datastore", "xmlnstbl", "mmathPr",
    "bkmkstart", "bkmkend", "userprops", "docvar", "template", "private",
};

// colorIndex is kept as an index and only turned into a colour in append(), against the colour
// table read so far.
struct CharState {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int colorIndex = 0;
    int halfPoints = 0;
};

// Where text bytes go: the document, the colour table's entries, or nowhere.
enum class Dest { Text, ColorTable, Skip };

struct Group {
    CharState chars;
    Dest dest = Dest::Text;
    int unicodeSkip = 1;   // \ucN: fallback characters after each \uN
};

class Parser {
public:
    explicit Parser(std::string_view in) : m_in(in) {}

    std::vector<Paragraph> run()
    {
        while (m_pos < m_in.size()) {
            const char c = m_in[m_pos++];
            switch (c) {
            case '{':
                flush();
                m_fallback = 0;
                m_stack.push_back(m_cur);
                break;
            case '}':
                flush();
                m_fallback = 0;
                // An unmatched '}' is ignored and the current state stays.
                if (!m_stack.empty()) {
                    m_cur = m_stack.back();
                    m_stack.pop_back();
                }
                break;
            case '\\':
                control();
                break;
            case '\r':
            case '\n':
                break;
            default:
                textByte(c);
                break;
            }
        }
        flush();
        // A last paragraph without a closing \par is kept only if it holds text; a trailing empty
        // one is dropped.
        if (!m_para.runs.empty())
            m_out.push_back(std::move(m_para));
        return std::move(m_out);
    }

private:
    void control()
    {
        if (m_pos >= m_in.size())
            return;
        const char c = m_in[m_pos];
        if (!isLetter(c)) {
            ++m_pos;
            symbol(c);
            return;
        }
        const std::size_t start = m_pos;
        // A control word has at most 32 letters; any letters after that are read as text.
        while (m_pos < m_in.size() && isLetter(m_in[m_pos]) && m_pos - start < 32)
            ++m_pos;
        const std::string_view word = m_in.substr(start, m_pos - start);
        bool hasParam = false;
        long long param = 0;
        bool negative = false;
        if (m_pos < m_in.size() && m_in[m_pos] == '-' && m_pos + 1 < m_in.size() && isDigit(m_in[m_pos + 1])) {
            negative = true;
            ++m_pos;
        }
        while (m_pos < m_in.size() && isDigit(m_in[m_pos])) {
            hasParam = true;
            // Once past the cap, digits are still consumed but no longer added, so param cannot
            // overflow before the clamp to the int range.
            if (param < 100000000000LL)
                param = param * 10 + (m_in[m_pos] - '0');
            ++m_pos;
        }
        if (negative)
            param = -param;
        param = std::clamp(param, -2147483647LL, 2147483647LL);
        // One space after the word is its delimiter and is dropped; a second space is text.
        if (m_pos < m_in.size() && m_in[m_pos] == ' ')
            ++m_pos;   // the delimiter belongs to the word
        controlWord(word, hasParam, static_cast<int>(param));
    }

    void symbol(char c)
    {
        if (m_fallback > 0 && m_cur.dest == Dest::Text && c != '*' && c != '\r' && c != '\n') {
            // A fallback character of the last \uN: \'xx counts as one.
            --m_fallback;
            if (c == '\'')
                for (int digits = 0; digits < 2 && m_pos < m_in.size() && hexValue(m_in[m_pos]) >= 0; ++digits)
                    ++m_pos;
            return;
        }
        switch (c) {
        case '\\':
        case '{':
        case '}':
            textByte(c);
            break;
        case '\'': {
            int value = 0;
            int digits = 0;
            // Reads up to two hex digits: "\'e9" gives byte 0xE9, decoded at flush. With no hex
            // digit at all, nothing is added.
            while (digits < 2 && m_pos < m_in.size() && hexValue(m_in[m_pos]) >= 0) {
                value = value * 16 + hexValue(m_in[m_pos]);
                ++m_pos;
                ++digits;
            }
            if (digits > 0)
                textByte(static_cast<char>(value));
            break;
        }
        case '~':
            unicode(0x00A0);
            break;
        case '_':
            unicode(0x2011);
            break;
        case '*':
            // An optional destination: we know none of them.
            flush();
            m_cur.dest = Dest::Skip;
            break;
        case '\r':
        case '\n':
            // A backslash followed by a line break acts as \par.
            controlWord("par", false, 0);
            break;
        default:   // \- optional hyphen, \| \: index marks
            break;
        }
    }

    void controlWord(std::string_view w, bool hasParam, int param)
    {
        // \binN skips N bytes, limited to what remains. This is checked before the destination, so
        // binary data is never read as braces or text.
        if (w == "bin") {
            // Binary data: never text, whatever the destination.
            const std::size_t n = hasParam && param > 0 ? static_cast<std::size_t>(param) : 0;
            m_pos += std::min(n, m_in.size() - m_pos);
            return;
        }
        // Skip is set for the current group only; the closing '}' brings back the outer
        // destination.
        if (std::find(kSkippedDestinations.begin(), kSkippedDestinations.end(), w) != kSkippedDestinations.end()) {
            flush();
            m_cur.dest = Dest::Skip;
            return;
        }
        if (m_cur.dest == Dest::Skip)
            return;
        if (w == "colortbl") {
            flush();
            m_cur.dest = Dest::ColorTable;
            m_red = m_green = m_blue = 0;
            m_colorGiven = false;
            return;
        }
        // In the colour table, red, green and blue are clamped to 0..255 and other words are
        // ignored; textByte() closes each entry at ';'.
        if (m_cur.dest == Dest::ColorTable) {
            const int v = std::clamp(param, 0, 255);
            if (w == "red")
                m_red = v, m_colorGiven = true;
            else if (w == "green")
                m_green = v, m_colorGiven = true;
            else if (w == "blue")
                m_blue = v, m_colorGiven = true;
            return;
        }
        if (m_fallback > 0) {
            --m_fallback;
            return;
        }

        // "\b" and "\b1" turn bold on; "\b0" turns it off.
        const bool on = !hasParam || param != 0;
        CharState next = m_cur.chars;
        if (w == "par" || w == "sect" || w == "page") {
            flush();
            // The paragraph is pushed even when it is empty, so two \par in a row give a blank
            // paragraph.
            m_out.push_back(std::move(m_para));
            m_para = Paragraph();
        } else if (w == "line") {
            unicode(0x2028);
        } else if (w == "tab") {
            unicode('\t');
        } else if (w == "u") {
            unicode(static_cast<char16_t>(param < 0 ? param + 65536 : param));
            m_fallback = m_cur.unicodeSkip;
        } else if (w == "uc") {
            m_cur.unicodeSkip = std::clamp(param, 0, 16);
        } else if (w == "b") {
            next.bold = on;
        } else if (w == "i") {
            next.italic = on;
        } else if (w == "ul" || w == "ulw" || w == "uld" || w == "uldb") {
            next.underline = on;
        } else if (w == "ulnone") {
            next.underline = false;
        } else if (w == "cf") {
            next.colorIndex = std::max(param, 0);
        } else if (w == "fs") {
            next.halfPoints = std::max(param, 0);
        } else if (w == "plain") {
            next = CharState();
        } else if (w == "emdash") {
            unicode(0x2014);
        } else if (w == "endash") {
            unicode(0x2013);
        } else if (w == "lquote") {
            unicode(0x2018);
        } else if (w == "rquote") {
            unicode(0x2019);
        } else if (w == "ldblquote") {
            unicode(0x201C);
        } else if (w == "rdblquote") {
            unicode(0x201D);
        } else if (w == "bullet") {
            unicode(0x2022);
        } else if (w == "emspace" || w == "enspace" || w == "qmspace") {
            unicode(' ');
        }
        // Flushing only on a real change keeps earlier text under the old attributes, and a
        // repeated \b does not split a run.
        if (!sameChars(next, m_cur.chars)) {
            flush();
            m_cur.chars = next;
        }
    }

    void textByte(char c)
    {
        if (m_cur.dest == Dest::Skip)
            return;
        if (m_cur.dest == Dest::ColorTable) {
            // Each ';' ends one entry. An entry with no colour word, such as a leading ";",
            // becomes an invalid QColor, which stands for the box's own colour.
            if (c == ';') {
                m_colors.push_back(m_colorGiven ? QColor(m_red, m_green, m_blue) : QColor());
                m_red = m_green = m_blue = 0;
                m_colorGiven = false;
            }
            return;
        }
        if (m_fallback > 0) {
            --m_fallback;
            return;
        }
        // Control bytes below 0x20, except tab, are dropped.
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t')
            return;
        m_bytes += c;
    }

    void unicode(char16_t u)
    {
        if (m_cur.dest != Dest::Text)
            return;
        // Flushing first keeps bytes read earlier ahead of this character in the run.
        flush();
        append(QString(QChar(u)));
    }

    // Turns the Windows-1250 bytes gathered so far into text of the current run.
    void flush()
    {
        if (m_bytes.empty())
            return;
        append(text::fromCp1250(m_bytes));
        m_bytes.clear();
    }

    void append(const QString &s)
    {
        const CharState &ch = m_cur.chars;
        QColor color;
        // Index 0, or an index past the table, leaves the colour invalid, that is, the box's own
        // colour.
        if (ch.colorIndex > 0 && ch.colorIndex < static_cast<int>(m_colors.size()))
            color = m_colors[ch.colorIndex];
        if (!m_para.runs.empty()) {
            Run &last = m_para.runs.back();
            // Merging is what keeps adjacent runs differing in some attribute. The resolved
            // colours are compared, so two indices with the same colour merge.
            if (last.bold == ch.bold && last.italic == ch.italic && last.underline == ch.underline
                && last.color == color && last.halfPoints == ch.halfPoints) {
                last.text += s;
                return;
            }
        }
        m_para.runs.push_back(Run{s, ch.bold, ch.italic, ch.underline, color, ch.halfPoints});
    }

    static bool sameChars(const CharState &a, const CharState &b)
    {
        return a.bold == b.bold && a.italic == b.italic && a.underline == b.underline
            && a.colorIndex == b.colorIndex && a.halfPoints == b.halfPoints;
    }
    static bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
    static bool isDigit(char c) { return c >= '0' && c <= '9'; }
    static int hexValue(char c)
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }

    std::string_view m_in;
    std::size_t m_pos = 0;
    Group m_cur;
    std::vector<Group> m_stack;
    std::vector<QColor> m_colors;
    int m_red = 0, m_green = 0, m_blue = 0;
    bool m_colorGiven = false;
    int m_fallback = 0;
    std::string m_bytes;
    Paragraph m_para;
    std::vector<Paragraph> m_out;
};

std::vector<Paragraph> parsePlain(std::string_view bytes)
{
    std::vector<Paragraph> out;
    // Every line, empty ones too, gives a paragraph; an empty line gives one without runs.
    for (const std::string_view line : text::lines(bytes)) {
        Paragraph p;
        if (!line.empty()) {
            Run r;
            r.text = text::fromCp1250(line);
            p.runs.push_back(std::move(r));
        }
        out.push_back(std::move(p));
    }
    return out;
}

} // namespace

std::vector<Paragraph> parse(std::string_view bytes)
{
    // Empty or all-whitespace input goes to parsePlain(); leading whitespace is skipped before the
    // RTF check and cut off before parsing.
    std::size_t first = bytes.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos || bytes.substr(first, 5) != "{\\rtf")
        return parsePlain(bytes);
    return Parser(bytes.substr(first)).run();
}

} // namespace vm::rtf
