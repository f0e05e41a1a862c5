#include "platform/files.h"

#include "platform/syserror.h"
#include "platform/text.h"

#include <QString>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace vm::files {

namespace {

// A path as a message shows it: the file system's UTF-8 as Windows-1250
// (bytes that are no UTF-8 are shown as they are).
std::string shownName(std::string_view path)
{
    const QByteArray bytes(path.data(), qsizetype(path.size()));
    const QString name = QString::fromUtf8(bytes);
    return name.toUtf8() == bytes ? text::toCp1250(name) : std::string(path);
}

std::string quoted(std::string_view path) { return text::cp("„") + shownName(path) + text::cp("”"); }

// The openings of the messages: "a(z) „…” fájl" and "a(z) „…” mappa".
std::string theFile(std::string_view path) { return text::cp("a(z) ") + quoted(path) + text::cp(" fájl"); }
std::string theFolder(std::string_view path) { return text::cp("a(z) ") + quoted(path) + " mappa"; }

// An opening followed by the reason of errno (or errnum) in brackets.
std::string failed(const std::string &opening, int errnum = errno)
{
    return opening + " (" + systemErrorText(errnum) + ")";
}

// A folder, a pipe or a device where a file should be.
std::string notRegular(std::string_view path, mode_t mode)
{
    const char *what = S_ISDIR(mode) ? "hanem mappa" : "hanem például cső vagy eszköz";
    return text::cp("a(z) ") + quoted(path) + text::cp(" nem közönséges fájl, ") + text::cp(what);
}

bool sameNameNoCase(const std::string &a, const std::string &b)
{
    if (a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           }))
        return true;
    // File names on disk are UTF-8; fold accented letters too.
    const QString qa = QString::fromUtf8(a.data(), qsizetype(a.size()));
    const QString qb = QString::fromUtf8(b.data(), qsizetype(b.size()));
    return qa.compare(qb, Qt::CaseInsensitive) == 0;
}

// The entry of dir whose name equals name without regard to case; the
// first in name order when several do, so the choice does not depend on
// the order of the directory.
std::optional<std::string> findNoCase(const std::string &dir, const std::string &name)
{
    DIR *d = opendir(dir.empty() ? "." : dir.c_str());
    if (!d)
        return std::nullopt;
    std::optional<std::string> best;
    while (const dirent *e = readdir(d)) {
        const std::string entry = e->d_name;
        if (entry == "." || entry == "..")
            continue;
        if (sameNameNoCase(entry, name) && (!best || entry < *best))
            best = entry;
    }
    closedir(d);
    return best;
}

bool writeAll(int fd, std::string_view bytes)
{
    const char *p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += n;
        left -= std::size_t(n);
    }
    return true;
}

std::string dirOf(const std::string &path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

void setError(std::string *error, const std::string &text)
{
    if (error)
        *error = text;
}

} // namespace

std::string openFailureText(std::string_view path)
{
    const int errnum = errno;
    const std::string opening = theFile(path) + text::cp(" nem nyitható meg");
    return errnum != 0 ? failed(opening, errnum) : opening;
}

std::string readFailureText(std::string_view path, ReadFailure why, std::size_t maxSize)
{
    const int errnum = errno;
    const std::string file = resolve(path);
    switch (why) {
    case ReadFailure::Missing: return theFile(file) + text::cp(" nem létezik");
    case ReadFailure::NotRegular:
        return text::cp("a(z) ") + quoted(file) + text::cp(" nem közönséges fájl (hanem például mappa, cső vagy eszköz)");
    case ReadFailure::TooLarge:
        return theFile(file) + text::cp(" nagyobb ") + std::to_string(maxSize) + text::cp(" bájtnál");
    case ReadFailure::Unreadable: break;
    }
    return failed(theFile(file) + text::cp(" nem olvasható"), errnum);
}

std::string resolve(std::string_view path)
{
    std::string p(path);
    for (char &c : p)
        if (c == '\\')
            c = '/';
    struct stat st;
    if (p.empty() || ::stat(p.c_str(), &st) == 0)
        return p;

    // Walk the components, matching each missing one in its directory.
    const bool absolute = p.front() == '/';
    const bool trailingSlash = p.back() == '/';
    std::vector<std::string> parts;
    for (std::size_t i = 0; i <= p.size();) {
        const auto j = std::min(p.find('/', i), p.size());
        if (j > i)
            parts.emplace_back(p.substr(i, j - i));
        i = j + 1;
    }
    std::string out = absolute ? "/" : "";
    bool found = true;   // every component so far exists
    for (std::size_t i = 0; i < parts.size(); ++i) {
        std::string name = parts[i];
        const std::string dir = out.empty() ? "." : out;
        if (found && name != "." && name != "..") {
            const std::string asWritten = (out.empty() ? "" : out) + name;
            if (::lstat(asWritten.c_str(), &st) != 0) {
                if (auto match = findNoCase(dir, name))
                    name = *match;
                else
                    found = false;
            }
        }
        out += name;
        if (i + 1 < parts.size())
            out += '/';
    }
    if (trailingSlash && !out.empty() && out.back() != '/')
        out += '/';
    return out;
}

bool exists(std::string_view path)
{
    struct stat st;
    return ::stat(resolve(path).c_str(), &st) == 0;
}

namespace {

// Opens path for reading without waiting: a pipe with no writer would
// block an ordinary open for ever. Only a regular file is kept open (a
// pipe, a device or a folder is refused with EINVAL or EISDIR); -1 with
// errno set on failure.
int openRegular(const std::string &path, ReadFailure *failure = nullptr, struct stat *st = nullptr)
{
    struct stat own;
    if (!st)
        st = &own;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (failure)
            *failure = errno == ENOENT || errno == ENOTDIR ? ReadFailure::Missing : ReadFailure::Unreadable;
        return -1;
    }
    if (::fstat(fd, st) != 0 || !S_ISREG(st->st_mode)) {
        const int why = S_ISDIR(st->st_mode) ? EISDIR : EINVAL;
        ::close(fd);
        errno = why;
        if (failure)
            *failure = ReadFailure::NotRegular;
        return -1;
    }
    // A regular file never blocks; reads go on as usual.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

} // namespace

std::optional<std::string> readAll(std::string_view path, std::size_t maxSize, ReadFailure *failure)
{
    struct stat st;
    const int fd = openRegular(resolve(path), failure, &st);
    if (fd < 0)
        return std::nullopt;
    std::string out;
    const auto tooLarge = [&] {
        ::close(fd);
        errno = EFBIG;
        if (failure)
            *failure = ReadFailure::TooLarge;
        return std::nullopt;
    };
    if (static_cast<unsigned long long>(st.st_size) > maxSize)
        return tooLarge();
    out.reserve(static_cast<std::size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int why = errno;
            ::close(fd);
            errno = why;
            if (failure)
                *failure = ReadFailure::Unreadable;
            return std::nullopt;
        }
        if (n == 0)
            break;
        // A file that grows while it is read is read to its end, up to the limit.
        if (out.size() + std::size_t(n) > maxSize)
            return tooLarge();
        out.append(buf, std::size_t(n));
    }
    ::close(fd);
    return out;
}

std::optional<std::vector<std::string>> readLines(std::string_view path)
{
    TextFile f;
    if (!f.open(path))
        return std::nullopt;
    std::vector<std::string> lines;
    std::string line;
    while (f.readLine(line))
        lines.push_back(line);
    return lines;
}

std::vector<std::string> loadLines(std::string_view path)
{
    errno = 0;
    auto lines = readLines(path);
    if (!lines)
        throw fileOpenError(std::string(path));
    return std::move(*lines);
}

namespace {

// The file a write of path changes: what a symbolic link points to, not
// the link itself.
std::string writeTarget(std::string_view path)
{
    std::string target = resolve(path);
    if (char *real = ::realpath(target.c_str(), nullptr)) {
        target = real;
        std::free(real);
    }
    return target;
}

// Root passes every permission test, and the program may well run as root:
// the owner's write bit stands for the Windows read-only attribute, which
// stops every user. access() adds what an ordinary user may not do.
bool mayWrite(const std::string &path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && (st.st_mode & S_IWUSR) && ::access(path.c_str(), W_OK) == 0;
}

enum Need { TheFile = 1, TheFolder = 2 };

// False, with the reason, when the file that exists at target is read-only
// (TheFile) or when its folder does not let us create, replace or remove
// files (TheFolder). A folder that does not exist is left to the write
// itself to report.
bool permitted(const std::string &target, int need, std::string *error)
{
    // A refusal reads as the permission error it stands for.
    if ((need & TheFile) && exists(target) && !mayWrite(target)) {
        setError(error, theFile(target) + text::cp(" írásvédett"));
        errno = EACCES;
        return false;
    }
    const std::string dir = dirOf(target);
    if ((need & TheFolder) && exists(dir) && !(mayWrite(dir) && ::access(dir.c_str(), X_OK) == 0)) {
        setError(error, theFile(target) + text::cp(" nem írható, mert a mappája (") + quoted(dir)
                            + text::cp(") írásvédett"));
        errno = EACCES;
        return false;
    }
    return true;
}

} // namespace

namespace {

// The temporary file of a write: "." + the file's name + "." and the six
// letters or digits that mkstemp puts there; of base only, when given.
bool isTemporary(std::string_view entry, std::string_view base = {})
{
    constexpr std::size_t kRandom = 6;
    if (entry.size() < kRandom + 3 || entry[0] != '.' || entry[entry.size() - kRandom - 1] != '.')
        return false;
    const std::string_view name = entry.substr(1, entry.size() - kRandom - 2);
    return (base.empty() || name == base)
           && std::all_of(entry.end() - std::ptrdiff_t(kRandom), entry.end(),
                          [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

// A writer holds a lock on its temporary file from its creation until it
// is renamed or removed, and a lock dies with its process: a temporary
// whose lock is free was left by a write that never ended (a program
// killed while saving). Those of base (every file's, when empty) are
// removed; a live writer's, a file of another name or one that keep
// holds, never.
void removeTemporaries(const std::string &dir, std::string_view base, const KeepNames &keep)
{
    DIR *d = ::opendir(dir.c_str());
    if (!d)
        return;
    std::vector<std::string> stale;
    while (const dirent *e = ::readdir(d))
        if (isTemporary(e->d_name, base) && !(keep && keep(e->d_name)))
            stale.emplace_back(e->d_name);
    ::closedir(d);
    for (const std::string &name : stale) {
        const std::string path = dir + "/" + name;
        const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd < 0)
            continue;
        struct stat held, now;
        if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0
            && ::lstat(path.c_str(), &now) == 0 && now.st_dev == held.st_dev && now.st_ino == held.st_ino)
            ::unlink(path.c_str());
        ::close(fd);
    }
}

// Creates and locks the temporary file of a write of base in dir; its
// path in tmp. A cleaner of another writer may take a new file's lock
// before we do and remove it: then another name is tried.
int createTemporary(const std::string &dir, const std::string &base, std::string &tmp)
{
    for (int attempt = 0; attempt < 8; ++attempt) {
        tmp = dir + "/." + base + ".XXXXXX";
        const int fd = ::mkstemp(tmp.data());
        if (fd < 0)
            return -1;
        struct stat held, now;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 && ::lstat(tmp.c_str(), &now) == 0
            && now.st_dev == held.st_dev && now.st_ino == held.st_ino)
            return fd;
        ::close(fd);
    }
    errno = EAGAIN;
    return -1;
}

} // namespace

bool checkWritable(std::string_view path, std::string *error)
{
    return permitted(writeTarget(path), TheFile | TheFolder, error);
}

void removeStaleTemporaries(std::string_view dir, const KeepNames &keep)
{
    removeTemporaries(resolve(dir), {}, keep);
}

bool replaceFile(std::string_view path, std::string_view bytes, std::string *error, const KeepNames &keep)
{
    const std::string target = writeTarget(path);
    if (!permitted(target, TheFile | TheFolder, error))
        return false;
    struct stat old;
    const bool hadOld = ::stat(target.c_str(), &old) == 0;
    if (hadOld && !S_ISREG(old.st_mode)) {
        errno = S_ISDIR(old.st_mode) ? EISDIR : EINVAL;
        setError(error, notRegular(target, old.st_mode) + text::cp(", ezért nem írható felül"));
        return false;
    }

    const std::string dir = dirOf(target);
    const auto slash = target.rfind('/');
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    removeTemporaries(dir, base, keep);
    std::string tmp;
    const int fd = createTemporary(dir, base, tmp);
    if (fd < 0) {
        setError(error, failed(theFile(target) + text::cp(" írása nem sikerült, mert a mappájában (") + quoted(dir)
                               + text::cp(") nem hozható létre ideiglenes fájl")));
        return false;
    }
    mode_t mode;
    if (hadOld) {
        mode = old.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    // The file may belong to another program (the practice system's
    // patient file): the new one keeps its owner where we may set it (as
    // root), else at least its group where we are a member of it. Neither
    // is an error when not allowed. The mode comes after, as a change of
    // owner clears the set-id bits.
    if (hadOld && ::fchown(fd, old.st_uid, old.st_gid) != 0 && ::fchown(fd, uid_t(-1), old.st_gid) != 0) {
        // Not allowed: the new file is ours.
    }
    bool ok = writeAll(fd, bytes) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
    if (!ok)
        setError(error, failed(theFile(target) + text::cp(" írása nem sikerült")));
    // The temporary stays open, and so locked, until it has the file's
    // name: a temporary whose lock is free is then always a dead writer's,
    // and another writer's clean-up never takes one that is about to be
    // renamed.
    if (ok && ::rename(tmp.c_str(), target.c_str()) != 0) {
        ok = false;
        setError(error, failed(theFile(target) + text::cp(" nem cserélhető le az új változatára")));
    }
    if (!ok)
        ::unlink(tmp.c_str());
    // Written and flushed before the rename: a late error of close loses nothing.
    ::close(fd);
    if (!ok)
        return false;
    // Make the rename itself durable.
    const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

bool appendToFile(std::string_view path, std::string_view bytes, std::string *error)
{
    const std::string target = resolve(path);
    // Only a new file needs the folder.
    if (!permitted(target, exists(target) ? TheFile : TheFolder, error))
        return false;
    // Never waits on a pipe; only a regular file is appended to.
    const int fd = ::open(target.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0666);
    if (fd < 0) {
        setError(error, failed(theFile(target) + text::cp(" nem nyitható meg írásra")));
        return false;
    }
    struct stat kind;
    if (::fstat(fd, &kind) != 0 || !S_ISREG(kind.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        setError(error, notRegular(target, kind.st_mode) + text::cp(", ezért nem bővíthető"));
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // Both programs append to the same lists; the lock keeps whole records
    // together and makes the size read below the one this write starts at.
    while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
    struct stat st;
    const off_t oldSize = ::fstat(fd, &st) == 0 ? st.st_size : -1;
    bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
    if (!ok) {
        setError(error, failed(theFile(target) + text::cp(" írása nem sikerült")));
        if (oldSize >= 0 && ::ftruncate(fd, oldSize) != 0) {
            // Nothing more can be done; the message above stands.
        }
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        setError(error, failed(theFile(target) + text::cp(" írása nem sikerült")));
    }
    return ok;
}

ExclusiveLock::ExclusiveLock(const std::string &path, Kind kind)
{
    const std::string named = kind == Folder ? theFolder(path) : theFile(path);
    m_fd = kind == Folder ? ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)
                          : ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_fd < 0) {
        m_error = failed(named + text::cp(" nem nyitható meg"));
        return;
    }
    while (::flock(m_fd, LOCK_EX) != 0) {
        if (errno != EINTR) {
            m_error = failed(named + text::cp(" nem zárolható"));
            ::close(m_fd);
            m_fd = -1;
            return;
        }
    }
}

ExclusiveLock::~ExclusiveLock()
{
    if (m_fd >= 0)
        ::close(m_fd);   // releases the lock
}

bool removeFile(std::string_view path, std::string *error)
{
    const std::string target = resolve(path);
    // A read-only file is not deleted, as on Windows.
    if (exists(target) && !permitted(target, TheFile | TheFolder, error))
        return false;
    if (::unlink(target.c_str()) == 0 || errno == ENOENT)
        return true;
    setError(error, failed(theFile(target) + text::cp(" nem törölhető")));
    return false;
}

bool createDirectory(std::string_view path, std::string *error)
{
    std::string target = resolve(path);
    while (target.size() > 1 && target.back() == '/')
        target.pop_back();
    struct stat st;
    if (::mkdir(target.c_str(), 0777) == 0 || (errno == EEXIST && ::stat(target.c_str(), &st) == 0 && S_ISDIR(st.st_mode)))
        return true;
    setError(error, failed(theFolder(target) + text::cp(" nem hozható létre")));
    return false;
}

std::optional<long long> lastWriteTime(std::string_view path)
{
    struct stat st;
    if (::stat(resolve(path).c_str(), &st) != 0)
        return std::nullopt;
    return static_cast<long long>(st.st_mtime);
}

std::string currentDirectory()
{
    std::vector<char> buf(PATH_MAX);
    while (!::getcwd(buf.data(), buf.size())) {
        if (errno != ERANGE)
            return ".";
        buf.resize(buf.size() * 2);
    }
    return buf.data();
}

// --- TextFile ---------------------------------------------------------

TextFile::~TextFile()
{
    close();
    std::free(m_lineBuf);
}

TextFile::TextFile(TextFile &&other) noexcept
    : m_file(std::exchange(other.m_file, nullptr)),
      m_lineBuf(std::exchange(other.m_lineBuf, nullptr)),
      m_lineCap(std::exchange(other.m_lineCap, 0))
{
}

TextFile &TextFile::operator=(TextFile &&other) noexcept
{
    if (this != &other) {
        close();
        std::free(m_lineBuf);
        m_file = std::exchange(other.m_file, nullptr);
        m_lineBuf = std::exchange(other.m_lineBuf, nullptr);
        m_lineCap = std::exchange(other.m_lineCap, 0);
    }
    return *this;
}

bool TextFile::open(std::string_view path)
{
    close();
    const int fd = openRegular(resolve(path));
    if (fd < 0)
        return false;
    m_file = ::fdopen(fd, "rb");
    if (!m_file)
        ::close(fd);
    return m_file != nullptr;
}

void TextFile::close()
{
    if (m_file) {
        std::fclose(m_file);
        m_file = nullptr;
    }
}

bool TextFile::gets(std::string &line, int bufSize)
{
    line.clear();
    if (!m_file || bufSize < 2)
        return false;
    line.resize(std::size_t(bufSize));
    if (!std::fgets(line.data(), bufSize, m_file)) {
        line.clear();
        return false;
    }
    line.resize(std::strlen(line.c_str()));
    const std::size_t n = line.size();
    if (n >= 2 && line[n - 2] == '\r' && line[n - 1] == '\n') {
        line.erase(n - 2, 1);
    } else if (n >= 1 && line[n - 1] == '\r') {
        // The buffer filled up on a CR: if LF follows, the pair counts as
        // one LF, as a text-mode read would have seen it.
        const int c = std::getc(m_file);
        if (c == '\n')
            line[n - 1] = '\n';
        else if (c != EOF)
            std::ungetc(c, m_file);
    }
    return true;
}

bool TextFile::readLine(std::string &line, std::size_t maxLen)
{
    line.clear();
    if (!m_file)
        return false;
    const ssize_t n = ::getline(&m_lineBuf, &m_lineCap, m_file);
    if (n < 0)
        return false;
    line.assign(m_lineBuf, std::size_t(n));
    if (!line.empty() && line.back() == '\n') {
        line.pop_back();
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
    }
    if (line.size() > maxLen)
        line.resize(maxLen);
    return true;
}

bool TextFile::seek(long offset)
{
    return m_file && std::fseek(m_file, offset, SEEK_SET) == 0;
}

long TextFile::tell() const
{
    return m_file ? std::ftell(m_file) : -1;
}

bool TextFile::eof() const
{
    if (!m_file)
        return true;
    const int c = std::getc(m_file);
    if (c == EOF)
        return true;
    std::ungetc(c, m_file);
    return false;
}

int TextFile::getc()
{
    return m_file ? std::getc(m_file) : EOF;
}

} // namespace vm::files

namespace vm {

FileOpenError fileOpenError(const std::string &path)
{
    std::string message = files::openFailureText(path);
    message[0] = 'A';   // "A(z) ..." begins the sentence
    return FileOpenError(message + ".");
}

} // namespace vm
