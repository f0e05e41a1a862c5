#include "platform/profile.h"

#include "platform/convert.h"
#include "platform/files.h"
#include "platform/text.h"

#include <optional>

namespace vm::profile {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view trim(std::string_view s)
{
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// One line of the file: its text without the line end, and what the file
// says it is. Offsets let a write change one line and keep the rest.
struct Line {
    enum Kind { Other, Section, Key } kind = Other;
    std::size_t begin = 0, end = 0;   // the text, without the line end
    std::size_t next = 0;             // start of the following line
    // Section or key name and key value, trimmed, as offsets into the
    // bytes (views would dangle when the bytes move with their owner).
    std::size_t nameAt = 0, nameLen = 0;
    std::size_t valueAt = 0, valueLen = 0;
    std::size_t valueBegin = 0;       // where the value's text starts (after '=')
};

struct Parsed {
    std::string bytes;
    std::vector<Line> lines;
    bool crlf = true;   // line end for lines we add

    std::string_view name(const Line &l) const { return std::string_view(bytes).substr(l.nameAt, l.nameLen); }
    std::string_view value(const Line &l) const { return std::string_view(bytes).substr(l.valueAt, l.valueLen); }
};

void setSpan(const std::string &bytes, std::string_view v, std::size_t &at, std::size_t &len)
{
    at = std::size_t(v.data() - bytes.data());
    len = v.size();
}

Parsed parse(std::string bytes)
{
    Parsed p;
    p.bytes = std::move(bytes);
    const std::string &b = p.bytes;
    bool sawEol = false;
    for (std::size_t pos = 0; pos < b.size();) {
        Line l;
        l.begin = pos;
        const auto lf = b.find('\n', pos);
        if (lf == std::string::npos) {
            l.end = l.next = b.size();
        } else {
            l.end = lf > pos && b[lf - 1] == '\r' ? lf - 1 : lf;
            l.next = lf + 1;
            if (!sawEol) {
                p.crlf = l.end != lf;
                sawEol = true;
            }
        }
        const std::string_view text = trim(std::string_view(b).substr(l.begin, l.end - l.begin));
        if (!text.empty() && text.front() == '[') {
            const auto close = text.find(']');
            l.kind = Line::Section;
            setSpan(b, trim(text.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1)),
                    l.nameAt, l.nameLen);
        } else if (!text.empty() && text.front() != ';') {
            const auto eq = text.find('=');
            if (eq != std::string_view::npos && eq > 0) {
                l.kind = Line::Key;
                setSpan(b, trim(text.substr(0, eq)), l.nameAt, l.nameLen);
                setSpan(b, trim(text.substr(eq + 1)), l.valueAt, l.valueLen);
                l.valueBegin = std::size_t(text.data() - b.data()) + eq + 1;
            }
        }
        p.lines.push_back(l);
        pos = l.next;
    }
    return p;
}

// For reading: a missing or unreadable file reads as empty.
Parsed load(std::string_view file)
{
    return parse(files::readAll(file).value_or(std::string()));
}

// For writing: a missing file starts empty, but one that exists and cannot
// be read must not be replaced by our few lines.
std::optional<Parsed> loadForWrite(std::string_view file, std::string *error)
{
    if (auto bytes = files::readAll(file))
        return parse(std::move(*bytes));
    if (files::exists(file)) {
        if (error)
            *error = "Cannot read '" + files::resolve(file) + "'";
        return std::nullopt;
    }
    return parse({});
}

// Lines [first, last) of the first section named section; nullopt if none.
struct Range {
    std::size_t header, first, last;
};

std::optional<Range> findSection(const Parsed &p, std::string_view section)
{
    const std::string_view wanted = trim(section);
    for (std::size_t i = 0; i < p.lines.size(); ++i) {
        if (p.lines[i].kind != Line::Section || !text::equalsNoCase(p.name(p.lines[i]), wanted))
            continue;
        std::size_t j = i + 1;
        while (j < p.lines.size() && p.lines[j].kind != Line::Section)
            ++j;
        return Range{i, i + 1, j};
    }
    return std::nullopt;
}

// The first line of the section holding key; the first of duplicates wins.
const Line *findKey(const Parsed &p, const Range &r, std::string_view key)
{
    const std::string_view wanted = trim(key);
    for (std::size_t i = r.first; i < r.last; ++i)
        if (p.lines[i].kind == Line::Key && text::equalsNoCase(p.name(p.lines[i]), wanted))
            return &p.lines[i];
    return nullptr;
}

std::string_view unquote(std::string_view v)
{
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

std::optional<std::string_view> lookup(const Parsed &p, std::string_view section, std::string_view key)
{
    const auto r = findSection(p, section);
    if (!r)
        return std::nullopt;
    const Line *l = findKey(p, *r, key);
    if (!l)
        return std::nullopt;
    return unquote(p.value(*l));
}

bool store(std::string_view file, const std::string &bytes, std::string *error)
{
    return files::replaceFile(file, bytes, error);
}

bool refuse(std::string *error, const std::string &why)
{
    if (error)
        *error = why;
    return false;
}

bool hasLineBreak(std::string_view s)
{
    return s.find_first_of("\r\n") != std::string_view::npos;
}

// The file cannot hold a line break inside a value: each one (CR LF counts
// as one) becomes a blank, so that no text can add keys or sections.
std::string oneLine(std::string_view s)
{
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\r' || s[i] == '\n') {
            if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n')
                ++i;
            out += ' ';
        } else {
            out += s[i];
        }
    }
    return out;
}

} // namespace

std::string getString(std::string_view file, std::string_view section, std::string_view key,
                      std::string_view defaultValue, std::size_t bufSize)
{
    const Parsed p = load(file);
    std::string_view v;
    if (const auto found = lookup(p, section, key)) {
        v = *found;
    } else {
        // Trailing blanks of the default are dropped, as Windows does.
        v = defaultValue;
        while (!v.empty() && v.back() == ' ')
            v.remove_suffix(1);
    }
    if (bufSize == 0)
        return {};
    if (bufSize != kUnlimited && v.size() > bufSize - 1)
        v = v.substr(0, bufSize - 1);
    return std::string(v);
}

int getInt(std::string_view file, std::string_view section, std::string_view key, int defaultValue)
{
    const Parsed p = load(file);
    const auto v = lookup(p, section, key);
    if (!v || v->empty())
        return defaultValue;
    return leadingInt(*v);
}

bool writeString(std::string_view file, std::string_view section, std::string_view key,
                 std::string_view rawValue, std::string *error)
{
    const std::string_view sec = trim(section);
    const std::string_view k = trim(key);
    // A name that would read back as something else, or a line break that
    // would make a value into further keys, is refused.
    if (sec.empty() || sec.find(']') != std::string_view::npos || hasLineBreak(sec))
        return refuse(error, "Invalid section name '" + std::string(section) + "'");
    if (k.empty() || k.find('=') != std::string_view::npos || k.front() == '[' || k.front() == ';'
        || hasLineBreak(k))
        return refuse(error, "Invalid key name '" + std::string(key) + "'");
    const std::string value = oneLine(rawValue);

    const auto loaded = loadForWrite(file, error);
    if (!loaded)
        return false;
    const Parsed &p = *loaded;
    const std::string eol = p.crlf ? "\r\n" : "\n";
    const std::string &b = p.bytes;
    std::string out;
    const auto r = findSection(p, sec);
    if (!r) {
        out = b;
        if (!out.empty() && out.back() != '\n')
            out += eol;
        out += "[" + std::string(sec) + "]" + eol + std::string(k) + "=" + value + eol;
    } else if (const Line *l = findKey(p, *r, k)) {
        // Replace the value in place; the key as written and the line end stay.
        out = b.substr(0, l->valueBegin) + value + b.substr(l->end);
    } else {
        // After the section's last line that is not blank, so blank lines
        // before the next section stay where they are.
        std::size_t after = r->header;
        for (std::size_t i = r->first; i < r->last; ++i)
            if (!trim(std::string_view(b).substr(p.lines[i].begin, p.lines[i].end - p.lines[i].begin)).empty())
                after = i;
        const Line &last = p.lines[after];
        const bool lastHasEol = last.next > last.end;
        out = b.substr(0, last.next) + (lastHasEol ? "" : eol) + std::string(k) + "=" + value + eol
              + b.substr(last.next);
    }
    return store(file, out, error);
}

bool deleteKey(std::string_view file, std::string_view section, std::string_view key, std::string *error)
{
    const auto loaded = loadForWrite(file, error);
    if (!loaded)
        return false;
    const Parsed &p = *loaded;
    const auto r = findSection(p, section);
    if (!r)
        return true;
    std::string out;
    std::size_t copied = 0;
    bool changed = false;
    const std::string_view wanted = trim(key);
    // Every line of the key goes, so that no duplicate takes its place.
    for (std::size_t i = r->first; i < r->last; ++i) {
        const Line &l = p.lines[i];
        if (l.kind == Line::Key && text::equalsNoCase(p.name(l), wanted)) {
            out.append(p.bytes, copied, l.begin - copied);
            copied = l.next;
            changed = true;
        }
    }
    if (!changed)
        return true;
    out.append(p.bytes, copied);
    return store(file, out, error);
}

bool deleteSection(std::string_view file, std::string_view section, std::string *error)
{
    const auto loaded = loadForWrite(file, error);
    if (!loaded)
        return false;
    const Parsed &p = *loaded;
    std::string out;
    std::size_t copied = 0;
    bool changed = false;
    const std::string_view wanted = trim(section);
    for (std::size_t i = 0; i < p.lines.size(); ++i) {
        const Line &l = p.lines[i];
        if (l.kind != Line::Section || !text::equalsNoCase(p.name(l), wanted))
            continue;
        std::size_t j = i + 1;
        while (j < p.lines.size() && p.lines[j].kind != Line::Section)
            ++j;
        out.append(p.bytes, copied, l.begin - copied);
        copied = j < p.lines.size() ? p.lines[j].begin : p.bytes.size();
        changed = true;
        i = j - 1;
    }
    if (!changed)
        return true;
    out.append(p.bytes, copied);
    return store(file, out, error);
}

namespace {
void addOnce(std::vector<std::string> &names, std::string_view name)
{
    for (const std::string &n : names)
        if (text::equalsNoCase(n, name))
            return;
    names.emplace_back(name);
}
} // namespace

std::vector<std::string> keys(std::string_view file, std::string_view section)
{
    const Parsed p = load(file);
    std::vector<std::string> out;
    if (const auto r = findSection(p, section))
        for (std::size_t i = r->first; i < r->last; ++i)
            if (p.lines[i].kind == Line::Key)
                addOnce(out, p.name(p.lines[i]));
    return out;
}

std::vector<std::string> sections(std::string_view file)
{
    const Parsed p = load(file);
    std::vector<std::string> out;
    for (const Line &l : p.lines)
        if (l.kind == Line::Section)
            addOnce(out, p.name(l));
    return out;
}

} // namespace vm::profile
