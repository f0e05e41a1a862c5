#include "platform/registry.h"

#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/syserror.h"
#include "platform/text.h"

#include <cerrno>
#include <cstdlib>
#include <map>
#include <set>
#include <sys/stat.h>

// The store is a text file of lines:
//   VELMORA-REGISTRY 1            first line, the format
//   K :<key path>                 a key; the values below belong to it
//   S :<name> :<text>             a string value
//   I :<name> <decimal>           a 32-bit integer value
// Names and texts are bytes with '%', blanks and control bytes written as
// %XX, so a line never holds a raw separator. The file is looked at on
// every call (and parsed again when it changed), so two programs see each
// other's writes; every change is a
// read-modify-write under an exclusive flock on "<store>.lock", and the
// file is replaced atomically, so a reader never sees half a file.

namespace vm {

namespace {

constexpr const char *kHeader = "VELMORA-REGISTRY 1";

struct Value {
    std::string name;   // as first written
    Registry::DataType type = Registry::DataType::None;
    std::string text;
    int32_t number = 0;
};

struct Key {
    std::string path;                    // as created, without leading '\'
    std::map<std::string, Value> values; // by upper-case name
};

// Keys by upper-case path; the root ("") always exists.
using Tree = std::map<std::string, Key>;

std::string &storeDirectory()
{
    static std::string dir;
    return dir;
}

// The store kept in memory instead of the file (setMemoryStore), or nullptr.
std::string *&memoryStore()
{
    static std::string *bytes = nullptr;
    return bytes;
}

std::string defaultStoreDirectory()
{
    if (const char *xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/')
        return std::string(xdg) + "/velmora";
    const char *home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.config/velmora";
}

// "\\a\\\\b\\" -> "a\\b": no leading, trailing or doubled separators.
std::string normalise(std::string_view path)
{
    std::string out;
    for (std::size_t i = 0; i < path.size();) {
        const auto j = std::min(path.find('\\', i), path.size());
        if (j > i) {
            if (!out.empty())
                out += '\\';
            out.append(path.substr(i, j - i));
        }
        i = j + 1;
    }
    return out;
}

// The registry's own limits. Every key brings its ancestors with it, so a
// path of n levels costs n copies of its prefixes in memory and on disk:
// without a bound, one line of a damaged store would grow with the square
// of its length.
constexpr std::size_t kMaxKeyDepth = 512;
constexpr std::size_t kMaxKeyName = 255;

// path is normalised: no empty names.
bool withinLimits(std::string_view path)
{
    std::size_t depth = 0;
    for (std::size_t i = 0; i < path.size();) {
        const auto j = std::min(path.find('\\', i), path.size());
        if (j - i > kMaxKeyName || ++depth > kMaxKeyDepth)
            return false;
        i = j + 1;
    }
    return true;
}

std::string escape(std::string_view bytes)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out = ":";
    for (const char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c == 0x7F || c == '%') {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += ch;
        }
    }
    return out;
}

bool unescape(std::string_view token, std::string &out)
{
    if (token.empty() || token[0] != ':')
        return false;
    out.clear();
    for (std::size_t i = 1; i < token.size(); ++i) {
        if (token[i] != '%') {
            out += token[i];
            continue;
        }
        if (i + 2 >= token.size())
            return false;
        int v = 0;
        for (int k = 1; k <= 2; ++k) {
            const char h = token[i + k];
            v <<= 4;
            if (h >= '0' && h <= '9') v |= h - '0';
            else if (h >= 'A' && h <= 'F') v |= h - 'A' + 10;
            else return false;
        }
        out += static_cast<char>(v);
        i += 2;
    }
    return true;
}

std::vector<std::string_view> splitBlanks(std::string_view line)
{
    std::vector<std::string_view> out;
    for (std::size_t i = 0; i < line.size();) {
        const auto j = std::min(line.find(' ', i), line.size());
        out.push_back(line.substr(i, j - i));
        i = j + 1;
    }
    return out;
}

[[noreturn]] void damaged(const std::string &file, int line)
{
    throw RegistryError(text::cp("A beállítások fájlja (") + file + text::cp(") sérült (") + std::to_string(line)
                            + text::cp(". sor), ezért a program nem használja, és felül sem írja. Helyezze át "
                                       "máshová, és a program újra az alapbeállításokkal indul."),
                        true);
}

Key &ensureKey(Tree &tree, const std::string &path)
{
    // Every ancestor exists as well, as in the registry. Upper case is
    // byte for byte, so the ancestors' upper-case paths are prefixes of
    // the key's own. Since a key's ancestors exist with it, only the
    // levels below the deepest existing one are made: a deep path whose
    // parent is there costs one look-up, not one per level.
    const std::string upperPath = text::upper(path);
    std::vector<std::size_t> ends;   // where each level's path ends
    for (std::size_t pos = path.find('\\'); pos != std::string::npos; pos = path.find('\\', pos + 1))
        ends.push_back(pos);
    ends.push_back(path.size());
    std::size_t missing = ends.size();   // the first level that is not there
    while (missing > 0 && !tree.count(upperPath.substr(0, ends[missing - 1])))
        --missing;
    if (missing == 0)
        tree[""];   // the root
    Key *k = &tree.find(upperPath.substr(0, missing > 0 ? ends[missing - 1] : 0))->second;
    for (std::size_t level = missing; level < ends.size(); ++level) {
        k = &tree[upperPath.substr(0, ends[level])];
        if (k->path.empty())
            k->path = path.substr(0, ends[level]);
    }
    return *k;
}

Tree parse(const std::string &bytes, const std::string &file)
{
    Tree tree;
    tree[""];
    Key *current = nullptr;
    std::size_t pos = 0;
    int lineNo = 0;
    std::string a, b;
    while (pos < bytes.size()) {
        const auto end = bytes.find('\n', pos);
        if (end == std::string::npos)
            damaged(file, lineNo + 1);   // every line ends with LF; a cut file does not
        const std::string_view line(bytes.data() + pos, end - pos);
        pos = end + 1;
        ++lineNo;
        if (lineNo == 1) {
            if (line != kHeader)
                damaged(file, lineNo);
            continue;
        }
        const auto f = splitBlanks(line);
        if (f.size() == 2 && f[0] == "K" && unescape(f[1], a)) {
            const std::string path = normalise(a);
            if (!withinLimits(path))
                damaged(file, lineNo);
            current = &ensureKey(tree, path);
        } else if (f.size() == 3 && f[0] == "S" && current && unescape(f[1], a) && unescape(f[2], b)) {
            Value &v = current->values[text::upper(a)];
            v = {a, Registry::DataType::String, b, 0};
        } else if (f.size() == 3 && f[0] == "I" && current && unescape(f[1], a)) {
            char *endp = nullptr;
            const std::string num(f[2]);
            errno = 0;
            const long long n = std::strtoll(num.c_str(), &endp, 10);
            if (num.empty() || *endp || errno || n < INT32_MIN || n > INT32_MAX)
                damaged(file, lineNo);
            Value &v = current->values[text::upper(a)];
            v = {a, Registry::DataType::Integer, {}, int32_t(n)};
        } else {
            damaged(file, lineNo);
        }
    }
    if (lineNo == 0 && !bytes.empty())
        damaged(file, 1);
    return tree;
}

std::string serialise(const Tree &tree)
{
    std::string out = std::string(kHeader) + "\n";
    for (const auto &[upperPath, key] : tree) {
        if (upperPath.empty() && key.values.empty())
            continue;
        out += "K " + escape(key.path) + "\n";
        for (const auto &[upperName, v] : key.values) {
            if (v.type == Registry::DataType::String)
                out += "S " + escape(v.name) + " " + escape(v.text) + "\n";
            else
                out += "I " + escape(v.name) + " " + std::to_string(v.number) + "\n";
        }
    }
    return out;
}

// The parsed store, kept until it changes.
struct Cache {
    bool valid = false;
    std::string file;   // "<memory>" for the memory store
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    timespec mtime{};
    std::string bytes;   // the memory store's bytes it was parsed from
    Tree tree;
};

Cache &cache()
{
    static Cache c;
    return c;
}

// Keeps tree as the store that file now holds (a write knows what it wrote).
void remember(Tree tree, const std::string &file)
{
    Cache &c = cache();
    c.valid = false;
    if (std::string *bytes = memoryStore()) {
        c.bytes = *bytes;
    } else {
        struct stat st;
        if (::stat(file.c_str(), &st) != 0)
            return;
        c.dev = st.st_dev;
        c.ino = st.st_ino;
        c.size = st.st_size;
        c.mtime = st.st_mtim;
    }
    c.tree = std::move(tree);
    c.file = file;
    c.valid = true;
}

// A missing store is an empty tree; an unreadable or damaged one an error.
// The parsed tree is kept until the file changes: every write replaces the
// file by a new one (a new inode), so a stat tells whether the other
// program wrote in the meantime. The reference stays valid until the next
// load().
const Tree &load()
{
    Cache &c = cache();
    static const Tree empty = [] {
        Tree tree;
        tree[""];
        return tree;
    }();

    if (std::string *bytes = memoryStore()) {
        if (!c.valid || c.file != "<memory>" || c.bytes != *bytes)
            remember(parse(*bytes, "<memory>"), "<memory>");
        return c.tree;
    }
    const std::string file = Registry::storeFile();
    struct stat st;
    if (::stat(file.c_str(), &st) != 0 && errno == ENOENT) {
        c.valid = false;
        return empty;
    }
    if (c.valid && c.file == file && c.dev == st.st_dev && c.ino == st.st_ino && c.size == st.st_size
        && c.mtime.tv_sec == st.st_mtim.tv_sec && c.mtime.tv_nsec == st.st_mtim.tv_nsec)
        return c.tree;
    c.valid = false;
    files::ReadFailure why = files::ReadFailure::Missing;
    const auto bytes = files::readAll(file, static_cast<std::size_t>(-1), &why);
    if (!bytes)
        throw RegistryError(text::cp("A beállítások fájlja (") + file + text::cp(") nem olvasható: ")
                                + (why == files::ReadFailure::NotRegular
                                       ? text::cp("nem közönséges fájl (hanem például mappa, cső vagy eszköz)")
                                       : systemErrorText(errno)),
                            true);
    c.tree = parse(*bytes, file);
    c.file = file;
    c.dev = st.st_dev;
    c.ino = st.st_ino;
    c.size = st.st_size;
    c.mtime = st.st_mtim;
    c.valid = true;
    return c.tree;
}

// The lock file of the store, beside it (the store itself is replaced by
// a rename at every write); the store's folder is made first.
std::string storeLockFile()
{
    const std::string file = Registry::storeFile();
    const std::string dir = file.substr(0, file.rfind('/'));
    for (std::size_t i = 1; i <= dir.size(); ++i)
        if (i == dir.size() || dir[i] == '/')
            ::mkdir(dir.substr(0, i).c_str(), 0700);
    return file + ".lock";
}

enum class Outcome { Written, Unchanged, Failed };

// Runs change on the current tree under the write lock and stores the
// result; change returns false when there is nothing to write. A damaged
// store raises its error and is never overwritten. Failed: why, if given,
// says what stopped the write (a full disk, a read-only folder).
template <typename Change>
Outcome modify(Change change, std::string *why = nullptr)
{
    if (std::string *bytes = memoryStore()) {
        Tree tree = load();
        if (!change(tree))
            return Outcome::Unchanged;
        *bytes = serialise(tree);
        remember(std::move(tree), "<memory>");
        return Outcome::Written;
    }
    const files::ExclusiveLock lock(storeLockFile(), files::ExclusiveLock::LockFile);
    if (!lock.locked()) {
        if (why)
            *why = lock.error();
        return Outcome::Failed;
    }
    Tree tree = load();
    if (!change(tree))
        return Outcome::Unchanged;
    if (!files::replaceFile(Registry::storeFile(), serialise(tree), why))
        return Outcome::Failed;
    // Still under the lock: the file holds just this tree.
    remember(std::move(tree), Registry::storeFile());
    return Outcome::Written;
}

const Key *findKey(const Tree &tree, const std::string &path)
{
    const auto it = tree.find(text::upper(path));
    return it == tree.end() ? nullptr : &it->second;
}

Key *findKey(Tree &tree, const std::string &path)
{
    const auto it = tree.find(text::upper(path));
    return it == tree.end() ? nullptr : &it->second;
}

const Value *findValue(const Tree &tree, const std::string &path, std::string_view name)
{
    const Key *k = findKey(tree, path);
    if (!k)
        return nullptr;
    const auto it = k->values.find(text::upper(name));
    return it == k->values.end() ? nullptr : &it->second;
}

std::string quoted(std::string_view name)
{
    return "'" + std::string(name) + "'";
}

// "... a beállítások fájljába (<file>)" and the like: where a write went.
std::string inStore(const char *where)
{
    return text::cp(where) + " (" + Registry::storeFile() + ")";
}

std::string missingValue(std::string_view name)
{
    return text::cp("Hiányzik a(z) ") + quoted(name) + text::cp(" beállítás értéke");
}

std::string wrongType(std::string_view name)
{
    return text::cp("Más típusú a(z) ") + quoted(name) + text::cp(" beállítás értéke, mint amit a program vár");
}

// A message and, when known, what stopped the write.
std::string because(const std::string &message, const std::string &why)
{
    return why.empty() ? message : message + ": " + why;
}

std::string notWritten(std::string_view name, const std::string &why = {})
{
    return because(text::cp("Nem menthető a(z) ") + quoted(name) + text::cp(" beállítás ")
                       + inStore("a beállítások fájljába"),
                   why);
}

} // namespace

Registry::Registry() = default;
Registry::~Registry() = default;

void Registry::setRootKeyCurrentUser()
{
    closeKey();
}

// A path with a leading '\' starts at the root; any other is relative to the
// open key (the root when none is open).
static std::string fullPath(std::string_view path, bool open, const std::string &current)
{
    if (!open || (!path.empty() && path.front() == '\\'))
        return normalise(path);
    return normalise(current + "\\" + std::string(path));
}

bool Registry::openKey(std::string_view path, bool canCreate)
{
    const std::string full = fullPath(path, m_open, m_current);
    if (!findKey(load(), full)) {
        if (!canCreate || !withinLimits(full))
            return false;
        const auto done = modify([&](Tree &tree) {
            ensureKey(tree, full);
            return true;
        });
        if (done == Outcome::Failed)
            return false;
    }
    m_current = full;
    m_open = true;
    return true;
}

void Registry::closeKey()
{
    m_current.clear();
    m_open = false;
}

bool Registry::keyExists(std::string_view path) const
{
    return findKey(load(), fullPath(path, m_open, m_current)) != nullptr;
}

bool Registry::deleteKey(std::string_view path)
{
    const std::string full = fullPath(path, m_open, m_current);
    if (full.empty())
        return false;   // the root stays
    return modify([&](Tree &tree) {
               const std::string upperPath = text::upper(full);
               if (!tree.count(upperPath))
                   return false;
               const std::string prefix = upperPath + "\\";   // with every subkey
               for (auto it = tree.begin(); it != tree.end();) {
                   if (it->first == upperPath || it->first.starts_with(prefix))
                       it = tree.erase(it);
                   else
                       ++it;
               }
               return true;
           })
           == Outcome::Written;
}

bool Registry::valueExists(std::string_view name) const
{
    return findValue(load(), m_current, name) != nullptr;
}

Registry::DataType Registry::dataType(std::string_view name) const
{
    const Tree &tree = load();
    const Value *v = findValue(tree, m_current, name);
    return v ? v->type : DataType::None;
}

std::string Registry::readString(std::string_view name) const
{
    const Tree &tree = load();
    const Value *v = findValue(tree, m_current, name);
    if (!v)
        throw RegistryError(missingValue(name));
    if (v->type != DataType::String)
        throw RegistryError(wrongType(name));
    return v->text;
}

int32_t Registry::readInteger(std::string_view name) const
{
    const Tree &tree = load();
    const Value *v = findValue(tree, m_current, name);
    if (!v)
        throw RegistryError(missingValue(name));
    if (v->type != DataType::Integer)
        throw RegistryError(wrongType(name));
    return v->number;
}

namespace {

bool sameData(const Value &a, const Value &b)
{
    return a.type == b.type
           && (a.type == Registry::DataType::String ? a.text == b.text : a.number == b.number);
}

void writeValue(bool open, const std::string &keyPath, std::string_view name, const Value &value)
{
    const std::string failure = notWritten(name);
    if (!open)
        throw RegistryError(failure);
    bool found = false;
    std::string why;
    const auto done = modify([&](Tree &tree) {
        Key *k = findKey(tree, keyPath);
        if (!k)   // deleted meanwhile, perhaps by the other program
            return false;
        found = true;
        Value &v = k->values[text::upper(name)];
        if (!v.name.empty() && sameData(v, value))
            return false;   // the same value again: the store stays as it is
        const std::string keepName = v.name.empty() ? std::string(name) : v.name;
        v = value;
        v.name = keepName;
        return true;
    }, &why);
    if (done == Outcome::Failed)
        throw RegistryError(notWritten(name, why));
    if (!found)
        throw RegistryError(failure);
}

} // namespace

void Registry::writeString(std::string_view name, std::string_view value)
{
    writeValue(m_open, m_current, name, {std::string(name), DataType::String, std::string(value), 0});
}

void Registry::writeInteger(std::string_view name, int32_t value)
{
    writeValue(m_open, m_current, name, {std::string(name), DataType::Integer, {}, value});
}

void Registry::deleteValue(std::string_view name)
{
    std::string why;
    const auto done = modify([&](Tree &tree) {
        Key *k = findKey(tree, m_current);
        return k && k->values.erase(text::upper(name)) > 0;
    }, &why);
    if (done == Outcome::Failed)
        throw RegistryError(because(text::cp("Nem törölhető a(z) ") + quoted(name) + text::cp(" beállítás ")
                                        + inStore("a beállítások fájljából"),
                                    why));
}

std::vector<std::string> Registry::subKeys() const
{
    const Tree &tree = load();
    const std::string prefix = m_current.empty() ? "" : text::upper(m_current) + "\\";
    std::vector<std::string> out;
    for (auto it = tree.lower_bound(prefix); it != tree.end() && it->first.starts_with(prefix);) {
        const std::string_view rest = std::string_view(it->first).substr(prefix.size());
        const auto sep = rest.find('\\');
        if (sep != std::string_view::npos) {
            // Past that child's own subkeys: "CHILD\..." all sort before "CHILD]".
            it = tree.lower_bound(it->first.substr(0, prefix.size() + sep) + ']');
            continue;
        }
        if (!rest.empty())
            out.push_back(it->second.path.substr(it->second.path.size() - rest.size()));
        ++it;
    }
    return out;
}

void Registry::writeMissing(const std::vector<Default> &defaults)
{
    if (defaults.empty())
        return;
    std::vector<std::string> paths;
    for (const Default &d : defaults) {
        paths.push_back(normalise(d.keyPath));
        if (!withinLimits(paths.back()))
            throw RegistryError(notWritten(d.name));
    }
    const Default *first = nullptr;   // the first one the store lacks
    std::string why;
    const auto done = modify([&](Tree &tree) {
        for (std::size_t i = 0; i < defaults.size(); ++i) {
            const Default &d = defaults[i];
            Key *k = findKey(tree, paths[i]);
            if (!k) {
                k = &ensureKey(tree, paths[i]);
                first = first ? first : &d;
            }
            if (d.type == DataType::None)
                continue;
            const auto [it, added] = k->values.try_emplace(text::upper(d.name), Value{d.name, d.type, d.text, d.number});
            if (added)
                first = first ? first : &d;
        }
        return first != nullptr;
    }, &why);
    if (done == Outcome::Failed)
        throw RegistryError(notWritten(first ? first->name : defaults.front().name, why));
}

void showRegistryError(const RegistryError &e)
{
    static std::set<std::string> shown;
    if (e.storeFault() && !shown.insert(e.what()).second)
        return;
    showMessage(e.what());
}

void Registry::setStoreDirectory(const std::string &dir)
{
    storeDirectory() = dir;
}

void Registry::setMemoryStore(std::string *bytes)
{
    memoryStore() = bytes;
}

std::string Registry::storeFile()
{
    const std::string &dir = storeDirectory();
    return (dir.empty() ? defaultStoreDirectory() : dir) + "/registry";
}

} // namespace vm
