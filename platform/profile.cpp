#include "platform/profile.h"

#include "platform/files.h"
#include "platform/text.h"

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <optional>

namespace vm::profile {

namespace {

// Blanks around names and values: VT, FF and ^Z count, NBSP does not.
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\x1A';
}

std::string_view trim(std::string_view s)
{
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Names and values reach Windows as C strings: a NUL ends them.
std::string_view cString(std::string_view s)
{
    return s.substr(0, s.find('\0'));
}

// One line of the file and what it is. Offsets into the bytes (views would
// dangle when the bytes move with their owner), so that a write can change
// one line and keep every other byte.
struct Line {
    // Text: a line that is neither blank nor a header and has no '=', which
    // Windows reads as no key at all.
    enum Kind { Blank, Section, Key, Text } kind = Blank;
    std::size_t begin = 0;     // first byte of the line
    std::size_t textEnd = 0;   // end of its text: the line end, or a NUL before it
    std::size_t next = 0;      // first byte of the following line
    bool hasLineEnd = false;
    bool comment = false;      // a key line whose first non-blank byte is ';'
    bool hasEquals = false;    // a Key line; a Text line has none
    // Section name, or key name and value, trimmed.
    std::size_t nameAt = 0, nameLen = 0;
    std::size_t valueAt = 0, valueLen = 0;
};

// A section: its header line (none for the keys before the first header,
// which belong to the section with the empty name, as do the lines after
// a header "[]") and its other lines in file order.
struct Section {
    std::optional<std::size_t> header;
    std::vector<std::size_t> lines;
};

} // namespace

struct Snapshot::Parsed {
    std::string bytes;     // the file without its trailing ^Z bytes
    std::string tail;      // those bytes: they stay last in the file
    std::vector<Line> lines;
    std::vector<Section> sections;
    std::string eol = "\r\n";   // the file's own line end, for lines we add

    std::string_view view(std::size_t at, std::size_t len) const { return std::string_view(bytes).substr(at, len); }
    std::string_view name(const Line &l) const { return view(l.nameAt, l.nameLen); }
    std::string_view value(const Line &l) const { return view(l.valueAt, l.valueLen); }
    std::string_view sectionName(const Section &s) const { return s.header ? name(lines[*s.header]) : ""; }
};

const Snapshot::Parsed &parsedOf(const Snapshot &s)
{
    return *s.m_parsed;
}

namespace {

using Parsed = Snapshot::Parsed;

void setSpan(const std::string &bytes, std::string_view v, std::size_t &at, std::size_t &len)
{
    at = std::size_t(v.data() - bytes.data());
    len = v.size();
}

// Where the next LF lies, found once for all the lines before it: a file
// of lone CRs is cut in one pass, not one pass per line.
struct LfFinder {
    const std::string &b;
    std::size_t next = 0;
    bool known = false;

    std::size_t from(std::size_t pos)
    {
        if (!known || (next != std::string::npos && next < pos)) {
            const void *lf = std::memchr(b.data() + pos, '\n', b.size() - pos);
            next = lf ? std::size_t(static_cast<const char *>(lf) - b.data()) : std::string::npos;
            known = true;
        }
        return next;
    }
};

// A line ends at CR LF, LF or a lone CR.
Line cutLine(const std::string &b, std::size_t pos, std::string &firstEol, LfFinder &lf)
{
    Line l;
    l.begin = pos;
    const std::size_t nextLf = lf.from(pos);
    const std::size_t limit = nextLf == std::string::npos ? b.size() : nextLf;
    const void *cr = std::memchr(b.data() + pos, '\r', limit - pos);
    std::size_t end = cr ? std::size_t(static_cast<const char *>(cr) - b.data()) : nextLf;
    if (end == std::string::npos) {
        end = l.next = b.size();
    } else {
        const std::size_t eolLen = b[end] == '\r' && end + 1 < b.size() && b[end + 1] == '\n' ? 2 : 1;
        l.next = end + eolLen;
        l.hasLineEnd = true;
        if (firstEol.empty())
            firstEol = b.substr(end, eolLen);
    }
    const void *nul = std::memchr(b.data() + pos, '\0', end - pos);
    l.textEnd = nul ? std::size_t(static_cast<const char *>(nul) - b.data()) : end;
    return l;
}

void classify(const std::string &b, Line &l)
{
    const std::string_view text = trim(std::string_view(b).substr(l.begin, l.textEnd - l.begin));
    if (text.empty())
        return;
    // A header runs to the last ']' of its line; "[open" without one is a key.
    if (text.front() == '[') {
        const auto close = text.rfind(']');
        if (close != std::string_view::npos) {
            l.kind = Line::Section;
            setSpan(b, trim(text.substr(1, close - 1)), l.nameAt, l.nameLen);
            return;
        }
    }
    l.comment = text.front() == ';';
    const auto eq = text.find('=');
    l.hasEquals = eq != std::string_view::npos;
    if (!l.hasEquals) {
        l.kind = Line::Text;
        setSpan(b, text, l.nameAt, l.nameLen);
        setSpan(b, text.substr(text.size()), l.valueAt, l.valueLen);
        return;
    }
    l.kind = Line::Key;
    setSpan(b, trim(text.substr(0, eq)), l.nameAt, l.nameLen);
    const std::string_view value = trim(text.substr(eq + 1));
    setSpan(b, value, l.valueAt, l.valueLen);
    if (value.empty()) {   // it goes after the blanks that follow '='
        l.valueAt = std::size_t(text.data() - b.data()) + eq + 1;
        while (l.valueAt < l.textEnd && isBlank(b[l.valueAt]))
            ++l.valueAt;
    }
}

Parsed parse(std::string bytes)
{
    Parsed p;
    std::size_t content = bytes.size();
    while (content > 0 && bytes[content - 1] == '\x1A')
        --content;
    p.tail = bytes.substr(content);
    bytes.resize(content);
    p.bytes = std::move(bytes);

    std::string firstEol;
    p.sections.push_back(Section{});
    std::size_t current = 0;
    LfFinder lf{p.bytes};
    for (std::size_t pos = 0; pos < p.bytes.size();) {
        Line l = cutLine(p.bytes, pos, firstEol, lf);
        classify(p.bytes, l);
        const std::size_t index = p.lines.size();
        if (l.kind != Line::Section) {
            p.sections[current].lines.push_back(index);
        } else if (l.nameLen == 0) {
            current = 0;   // "[]": the keys before the first header go on
        } else {
            p.sections.push_back(Section{index, {}});
            current = p.sections.size() - 1;
        }
        p.lines.push_back(l);
        pos = l.next;
    }
    if (!firstEol.empty())
        p.eol = firstEol;
    return p;
}

// What a read into a buffer of bufSize bytes gives for v: a value wrapped
// in a matching pair of quotes loses them, but only after the cut to the
// buffer, so a buffer of exactly the unquoted length + 1 loses the last
// character too.
std::string copyEntry(std::string_view v, std::size_t bufSize)
{
    if (bufSize == 0)
        return {};
    const std::size_t room = bufSize - 1;
    if (v.size() < 2 || (v.front() != '"' && v.front() != '\'') || v.back() != v.front())
        return std::string(v.substr(0, room));
    const std::string_view inner = v.substr(1);   // the closing quote still on
    std::string out(inner.substr(0, room));
    if (bufSize >= inner.size() && !out.empty())
        out.pop_back();
    return out;
}

// A written value loses its leading and trailing blanks and TABs.
std::string_view trimBlanksAndTabs(std::string_view s)
{
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// (find_first_of() would look a value of megabytes up byte by byte.)
bool hasLineBreak(std::string_view s)
{
    return std::memchr(s.data(), '\n', s.size()) || std::memchr(s.data(), '\r', s.size());
}

// GetPrivateProfileInt's reading of a number: an optional sign, then
// "0x", "0o" or "0b" (lower case only) for hex, octal or binary, else
// decimal; the leading digits of that base, wrapping modulo 2^32.
int readNumber(std::string_view v)
{
    std::size_t i = 0;
    while (i < v.size() && static_cast<unsigned char>(v[i]) <= ' ')
        ++i;
    bool negative = false;
    if (i < v.size() && (v[i] == '+' || v[i] == '-'))
        negative = v[i++] == '-';
    unsigned base = 10;
    if (i + 1 < v.size() && v[i] == '0' && (v[i + 1] == 'x' || v[i + 1] == 'o' || v[i + 1] == 'b')) {
        base = v[i + 1] == 'x' ? 16 : v[i + 1] == 'o' ? 8 : 2;
        i += 2;
    }
    std::uint32_t value = 0;
    for (; i < v.size(); ++i) {
        const char c = v[i];
        unsigned digit = 36;
        if (c >= '0' && c <= '9')
            digit = unsigned(c - '0');
        else if (c >= 'a' && c <= 'z')
            digit = unsigned(c - 'a') + 10;
        else if (c >= 'A' && c <= 'Z')
            digit = unsigned(c - 'A') + 10;
        if (digit >= base)
            break;
        value = value * base + digit;
    }
    if (negative)
        value = 0u - value;
    return static_cast<int>(value);
}

bool fail(std::string *error, const std::string &why)
{
    if (error)
        *error = why;
    return false;
}

// The first section of the name; the first of duplicates is the one read
// and written.
const Section *findSection(const Parsed &p, std::string_view section)
{
    const std::string_view wanted = trim(cString(section));
    for (const Section &s : p.sections)
        if (text::equalsNoCase(p.sectionName(s), wanted))
            return &s;
    return nullptr;
}

// The first key line of the section named key, comment lines included. A
// write finds a line of that name without '=' too (it gets one).
const Line *findKey(const Parsed &p, const Section &s, std::string_view key, bool orText = false)
{
    const std::string_view wanted = trim(cString(key));
    for (std::size_t i : s.lines) {
        const Line &l = p.lines[i];
        if ((l.kind == Line::Key || (orText && l.kind == Line::Text)) && text::equalsNoCase(p.name(l), wanted))
            return &l;
    }
    return nullptr;
}

std::string valueOf(const Parsed &p, std::string_view section, std::string_view key, std::string_view defaultValue,
                    std::size_t bufSize)
{
    const Section *s = findSection(p, section);
    const Line *l = s ? findKey(p, *s, key) : nullptr;
    if (l)
        return copyEntry(p.value(*l), bufSize);
    // The default loses its trailing blanks, then is read like a value.
    std::string_view def = cString(defaultValue);
    while (!def.empty() && def.back() == ' ')
        def.remove_suffix(1);
    return copyEntry(def, bufSize);
}

// A name that would read back as something else, or a line break that
// would make a value into further keys, is refused.
bool validNames(std::string_view section, std::string_view key, std::string *error)
{
    const std::string_view sec = trim(cString(section));
    const std::string_view k = trim(cString(key));
    if (sec.empty() || sec.find(']') != std::string_view::npos || hasLineBreak(sec))
        return fail(error, text::cp("Érvénytelen szakasznév: '") + std::string(section) + "'");
    if (k.empty() || k.find('=') != std::string_view::npos || k.front() == '[' || k.front() == ';'
        || hasLineBreak(k))
        return fail(error, text::cp("Érvénytelen kulcsnév: '") + std::string(key) + "'");
    return true;
}

bool validSection(std::string_view section, std::string *error)
{
    if (trim(cString(section)).empty())
        return fail(error, text::cp("Érvénytelen szakasznév: '") + std::string(section) + "'");
    return true;
}

// The content of p with section/key set to rawValue, or nullopt when the
// key already has that value (then not a byte is written).
std::optional<std::string> withValue(const Parsed &p, std::string_view section, std::string_view key,
                                     std::string_view rawValue)
{
    const std::string_view sec = trim(cString(section));
    const std::string_view k = trim(cString(key));
    // The file cannot hold a line break inside a value: so that no text can
    // add keys or sections, each becomes a blank. (A long value, a patient's
    // items, is copied no more than it must be.)
    const std::string_view raw = cString(rawValue);
    const bool breaks = hasLineBreak(raw);
    const std::string oneLine = breaks ? text::oneLine(raw) : std::string();
    const std::string_view value = trimBlanksAndTabs(breaks ? std::string_view(oneLine) : raw);
    const std::string &b = p.bytes;
    // The bytes before at, then the parts, then the bytes from `from` on.
    const auto spliced = [&b](std::size_t at, std::initializer_list<std::string_view> parts, std::size_t from) {
        std::string out;
        std::size_t size = at + (b.size() - from);
        for (std::string_view part : parts)
            size += part.size();
        out.reserve(size);
        out.append(b, 0, at);
        for (std::string_view part : parts)
            out.append(part);
        out.append(b, from, std::string::npos);
        return out;
    };
    const std::string line = std::string(k) + "=" + std::string(value) + p.eol;
    const Section *s = findSection(p, sec);
    if (!s) {
        std::string out = b;
        if (!out.empty() && out.back() != '\n' && out.back() != '\r')
            out += p.eol;
        return out + "[" + std::string(sec) + "]" + p.eol + line;
    }
    if (const Line *l = findKey(p, *s, k, true)) {
        if (!l->hasEquals) {   // a line without '=' gets one after its name
            const std::size_t at = l->nameAt + l->nameLen;
            return spliced(at, {"=", value}, at);
        }
        if (p.value(*l) == value)
            return std::nullopt;
        return spliced(l->valueAt, {value}, l->valueAt + l->valueLen);
    }
    // A new key goes after the section's last line that is not blank, so
    // blank lines before the next section stay where they are.
    std::size_t after = *s->header;
    for (std::size_t i : s->lines)
        if (p.lines[i].kind != Line::Blank)
            after = i;
    const Line &last = p.lines[after];
    return spliced(last.next, {last.hasLineEnd ? std::string_view() : std::string_view(p.eol), line}, last.next);
}

// The content of p without the first of section's keys named key, or
// nullopt when there is none.
std::optional<std::string> withoutKey(const Parsed &p, std::string_view section, std::string_view key)
{
    const Section *s = findSection(p, section);
    const Line *l = s ? findKey(p, *s, key, true) : nullptr;
    if (!l)
        return std::nullopt;
    // The first of duplicates goes; the next one is then the key.
    return p.bytes.substr(0, l->begin) + p.bytes.substr(l->next);
}

// The content of p without the first section of the name (its header up
// to the next header), or nullopt when there is none.
std::optional<std::string> withoutSection(const Parsed &p, std::string_view section)
{
    const Section *s = findSection(p, section);
    if (!s)
        return std::nullopt;
    std::size_t end = *s->header + 1;
    while (end < p.lines.size() && p.lines[end].kind != Line::Section)
        ++end;
    const std::size_t from = p.lines[*s->header].begin;
    const std::size_t to = end < p.lines.size() ? p.lines[end].begin : p.bytes.size();
    return p.bytes.substr(0, from) + p.bytes.substr(to);
}

std::vector<std::string> keysOf(const Parsed &p, std::string_view section)
{
    std::vector<std::string> out;
    if (const Section *s = findSection(p, section))
        for (std::size_t i : s->lines)
            if (p.lines[i].kind == Line::Key && !p.lines[i].comment)
                out.emplace_back(p.name(p.lines[i]));
    return out;
}

std::vector<std::string> sectionsOf(const Parsed &p)
{
    std::vector<std::string> out;
    for (const Section &s : p.sections)
        if (s.header)
            out.emplace_back(p.sectionName(s));
    return out;
}

std::vector<std::string> linesOf(const Parsed &p, std::string_view section)
{
    std::vector<std::string> out;
    if (const Section *s = findSection(p, section)) {
        for (std::size_t i : s->lines) {
            const Line &l = p.lines[i];
            if (l.kind == Line::Key)
                out.push_back(std::string(p.name(l)) + "=" + std::string(p.value(l)));
            else if (l.kind == Line::Text)
                out.emplace_back(p.name(l));
        }
    }
    return out;
}

// For reading: a missing or unreadable file reads as empty.
Parsed load(std::string_view file)
{
    return parse(files::readAll(file).value_or(std::string()));
}

// For writing: the file must be one we may change (a read-only file stays
// as it is, whatever our rights), and a missing file starts empty, but one
// that exists and cannot be read must not be replaced by our few lines.
std::optional<Snapshot> loadForWrite(std::string_view file, std::string *error,
                                     std::size_t maxSize = kUnlimited)
{
    if (!files::checkWritable(file, error))
        return std::nullopt;
    files::ReadFailure why = files::ReadFailure::Missing;
    if (auto bytes = files::readAll(file, maxSize, &why))
        return Snapshot(std::move(*bytes));
    if (why == files::ReadFailure::Missing)
        return Snapshot();
    fail(error, files::readFailureText(file, why, maxSize));
    return std::nullopt;
}

// The file of p made into content (the bytes before p's trailing ^Z).
bool store(std::string_view file, const Parsed &p, const std::string &content, std::string *error)
{
    return files::replaceFile(file, content + p.tail, error);
}

} // namespace

// ---- Snapshot ---------------------------------------------------------------

Snapshot::Snapshot(std::string bytes) : m_parsed(std::make_unique<Parsed>(parse(std::move(bytes)))) {}
Snapshot::~Snapshot() = default;
Snapshot::Snapshot(const Snapshot &other) : m_parsed(std::make_unique<Parsed>(*other.m_parsed)) {}
Snapshot &Snapshot::operator=(const Snapshot &other)
{
    if (this != &other)
        m_parsed = std::make_unique<Parsed>(*other.m_parsed);
    return *this;
}
Snapshot::Snapshot(Snapshot &&) noexcept = default;
Snapshot &Snapshot::operator=(Snapshot &&) noexcept = default;

std::string Snapshot::bytes() const
{
    return m_parsed->bytes + m_parsed->tail;
}

std::string Snapshot::getString(std::string_view section, std::string_view key, std::string_view defaultValue,
                                std::size_t bufSize) const
{
    return valueOf(*m_parsed, section, key, defaultValue, bufSize);
}

int Snapshot::getInt(std::string_view section, std::string_view key, int defaultValue) const
{
    const std::string v = getString(section, key, "");
    return v.empty() ? defaultValue : readNumber(v);
}

std::vector<std::string> Snapshot::keys(std::string_view section) const { return keysOf(*m_parsed, section); }
std::vector<std::string> Snapshot::sections() const { return sectionsOf(*m_parsed); }
std::vector<std::string> Snapshot::section(std::string_view section) const { return linesOf(*m_parsed, section); }

bool Snapshot::hasSection(std::string_view section) const
{
    const Section *s = findSection(*m_parsed, section);
    return s && s->header;
}

bool Snapshot::writeString(std::string_view section, std::string_view key, std::string_view value,
                           std::string *error)
{
    if (!validNames(section, key, error))
        return false;
    if (auto content = withValue(*m_parsed, section, key, value))
        *m_parsed = parse(std::move(*content) + m_parsed->tail);
    return true;
}

bool Snapshot::deleteKey(std::string_view section, std::string_view key, std::string *error)
{
    if (!validSection(section, error))
        return false;
    if (auto content = withoutKey(*m_parsed, section, key))
        *m_parsed = parse(std::move(*content) + m_parsed->tail);
    return true;
}

bool Snapshot::deleteSection(std::string_view section, std::string *error)
{
    if (!validSection(section, error))
        return false;
    if (auto content = withoutSection(*m_parsed, section))
        *m_parsed = parse(std::move(*content) + m_parsed->tail);
    return true;
}

std::optional<Snapshot> readFile(std::string_view file, std::size_t maxSize, files::ReadFailure *failure)
{
    auto bytes = files::readAll(file, maxSize, failure);
    if (!bytes)
        return std::nullopt;
    return Snapshot(std::move(*bytes));
}

// ---- The file calls ---------------------------------------------------------

std::string getString(std::string_view file, std::string_view section, std::string_view key,
                      std::string_view defaultValue, std::size_t bufSize)
{
    return valueOf(load(file), section, key, defaultValue, bufSize);
}

int getInt(std::string_view file, std::string_view section, std::string_view key, int defaultValue)
{
    const std::string v = getString(file, section, key, "");
    return v.empty() ? defaultValue : readNumber(v);
}

namespace {

// The folder that holds file, which updateString() locks: the folder, not
// the file, since the file is replaced by a rename, which would leave a
// lock on the old file behind, and it may not exist yet.
std::string folderOf(std::string_view file)
{
    const std::string target = files::resolve(file);
    const auto slash = target.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
}

// Stores the content that edit makes of the file's, unless edit leaves
// every byte as it is (nullopt).
template <typename Edit>
bool change(std::string_view file, std::string *error, Edit edit)
{
    const auto loaded = loadForWrite(file, error);
    if (!loaded)
        return false;
    const Parsed &p = parsedOf(*loaded);
    const std::optional<std::string> content = edit(p);
    return !content || store(file, p, *content, error);
}

} // namespace

bool writeString(std::string_view file, std::string_view section, std::string_view key,
                 std::string_view rawValue, std::string *error)
{
    if (!validNames(section, key, error))
        return false;
    return change(file, error, [&](const Parsed &p) { return withValue(p, section, key, rawValue); });
}

UpdateResult updateString(std::string_view file, std::string_view section, std::string_view key,
                          const std::function<std::optional<std::string>(const Snapshot &)> &edit,
                          std::string *error, std::size_t maxSize)
{
    if (!validNames(section, key, error))
        return UpdateResult::Failed;
    const files::ExclusiveLock lock(folderOf(file), files::ExclusiveLock::Folder);
    if (!lock.locked()) {
        fail(error, lock.error());
        return UpdateResult::Failed;
    }
    auto loaded = loadForWrite(file, error, maxSize);
    if (!loaded)
        return UpdateResult::Failed;
    const std::optional<std::string> value = edit(*loaded);
    if (!value)
        return UpdateResult::Cancelled;
    const Parsed &p = parsedOf(*loaded);
    const std::optional<std::string> content = withValue(p, section, key, *value);
    if (content && !store(file, p, *content, error))
        return UpdateResult::Failed;
    return UpdateResult::Written;
}

bool deleteKey(std::string_view file, std::string_view section, std::string_view key, std::string *error)
{
    if (!validSection(section, error))
        return false;
    return change(file, error, [&](const Parsed &p) { return withoutKey(p, section, key); });
}

bool deleteSection(std::string_view file, std::string_view section, std::string *error)
{
    if (!validSection(section, error))
        return false;
    return change(file, error, [&](const Parsed &p) { return withoutSection(p, section); });
}

std::vector<std::string> keys(std::string_view file, std::string_view section)
{
    return keysOf(load(file), section);
}

std::vector<std::string> sections(std::string_view file)
{
    return sectionsOf(load(file));
}

std::vector<std::string> section(std::string_view file, std::string_view section)
{
    return linesOf(load(file), section);
}

} // namespace vm::profile
