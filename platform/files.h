#pragma once
// Data files: case-insensitive lookup, binary line reading, safe writes.

#include <cstdio>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vm {

// The platform's error for a file that cannot be opened:
// 'A(z) „NAME” fájl nem nyitható meg (reason).'. The event wrapper shows
// its message.
class FileOpenError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The error for path, made right after the failed open (errno gives the reason).
FileOpenError fileOpenError(const std::string &path);

} // namespace vm

// Every text of this layer (the *error of a write, the FileOpenError, the
// lock's error) is Hungarian, Windows-1250, names its file or folder and
// says why in words of our own (systemErrorText), never in the C library's
// English. The write errors are clauses ("a(z) „…” fájl írásvédett") that
// go after a caller's opening: "A D.S. lista nem menthető: " + error.
namespace vm::files {

// Turns a path written the Windows way ('\\' separators, any letter case in
// the file names) into the path of an existing file or directory. Each
// component that does not exist as written is matched without regard to
// case in its directory. When nothing matches, the path is returned with
// '/' separators, so that opening it fails in the usual way.
std::string resolve(std::string_view path);

bool exists(std::string_view path);

// Why readAll() gave nothing.
enum class ReadFailure { Missing, NotRegular, TooLarge, Unreadable };

// Whole file as bytes; nullopt (why in *failure) when it is missing, is
// not a regular file (a pipe, a device, a folder: never waited on), holds
// more than maxSize bytes or cannot be read.
std::optional<std::string> readAll(std::string_view path, std::size_t maxSize = static_cast<std::size_t>(-1),
                                   ReadFailure *failure = nullptr);
// Why path could not be opened, as a clause naming it; made right after
// the failed open (errno gives the reason): "a(z) „…” fájl nem nyitható
// meg (nincs ilyen fájl vagy mappa)". fileOpenError() says it as a sentence.
std::string openFailureText(std::string_view path);
// Why readAll() of path gave nothing, as a clause naming the file; made
// right after it (errno gives the reason of Unreadable).
std::string readFailureText(std::string_view path, ReadFailure why, std::size_t maxSize);

// The lines of a text file, as a string list loads them: each without its
// line end (a CR before the LF dropped), however long; a last line without
// LF counts. nullopt when the file cannot be opened.
std::optional<std::vector<std::string>> readLines(std::string_view path);
// readLines() as a string list's load-from-file: a file that cannot be
// opened raises FileOpenError.
std::vector<std::string> loadLines(std::string_view path);

// Whether replaceFile() may change the file at path: false (the reason in
// *error) when the file is read-only, that is when its owner may not write
// it (the Windows read-only attribute; it stops root too), or when its
// folder does not let us put a new file in its place. The writes below
// make the same test themselves.
bool checkWritable(std::string_view path, std::string *error = nullptr);

// Names in a folder that look like temporaries of replaceFile() but are
// files of their own (".a.b12cde" may be a magistral recipe): keep(name),
// name as on disk, is true for them, and no clean-up takes them.
using KeepNames = std::function<bool(std::string_view name)>;

// Replaces the file atomically: writes a temporary file beside it, flushes
// it to disk and renames it over the old one. An interrupted write leaves
// the old file or the new one, never a mix; a reader that opened the old
// file goes on reading the old bytes. Keeps the old file's mode, and its
// owner and group where we may give them (not being allowed is no error).
// A read-only file or folder (see checkWritable) is not touched. The
// temporary file (".<name>.XXXXXX") is locked from its creation until it
// has taken the file's name; the temporaries of the same file that an
// earlier write left behind, dead with their program, are removed first
// (but none that keep holds). On failure returns false and, if given, puts
// the reason in *error.
bool replaceFile(std::string_view path, std::string_view bytes, std::string *error = nullptr,
                 const KeepNames &keep = {});

// Removes the temporaries of every file of the folder dir that writes
// killed on the way left behind (their lock is free), but none that keep
// holds.
void removeStaleTemporaries(std::string_view dir, const KeepNames &keep);

// Appends bytes to the end of a regular file (creating it; a pipe or a
// device is refused, never waited on), in one write followed by
// a flush, while holding an exclusive lock on the file, so that appends of
// two programs never interleave; a failed write truncates back to the old
// size. A read-only file, or a read-only folder for a new one, is refused.
bool appendToFile(std::string_view path, std::string_view bytes, std::string *error = nullptr);

// Deletes a file; one that is not there counts as deleted. A read-only file
// (or folder) is refused, as on Windows. On failure returns false and, if
// given, puts the reason in *error.
bool removeFile(std::string_view path, std::string *error = nullptr);

// Creates one directory (its parent must exist); an existing directory
// counts as created.
bool createDirectory(std::string_view path, std::string *error = nullptr);

// An exclusive flock held for the lifetime of the object, on a folder or on
// a lock file (created when missing); a lock another process holds is
// waited for. When the path cannot be opened or locked, locked() is false
// and error() says why.
class ExclusiveLock {
public:
    enum Kind { Folder, LockFile };
    ExclusiveLock(const std::string &path, Kind kind);
    ~ExclusiveLock();
    ExclusiveLock(const ExclusiveLock &) = delete;
    ExclusiveLock &operator=(const ExclusiveLock &) = delete;

    bool locked() const { return m_fd >= 0; }
    const std::string &error() const { return m_error; }

private:
    int m_fd = -1;
    std::string m_error;
};

// Last-write time of a file as seconds since the epoch; nullopt if missing.
std::optional<long long> lastWriteTime(std::string_view path);

// Current directory, as the program sees it at start-up.
std::string currentDirectory();

// A text file read in binary: byte offsets are the file's own, and a CR
// directly before LF is dropped so that no stray CR reaches a comparison.
class TextFile {
public:
    TextFile() = default;
    explicit TextFile(std::string_view path) { open(path); }
    ~TextFile();
    TextFile(const TextFile &) = delete;
    TextFile &operator=(const TextFile &) = delete;
    TextFile(TextFile &&other) noexcept;
    TextFile &operator=(TextFile &&other) noexcept;

    // path goes through resolve(); only a regular file opens, and a pipe
    // or a device is refused without waiting.
    bool open(std::string_view path);
    bool isOpen() const { return m_file != nullptr; }
    void close();

    // Like fgets with a buffer of bufSize bytes: reads up to and including
    // the next LF, but at most bufSize - 1 characters; the rest of a longer
    // line is returned by the next call. The LF stays in the result.
    // Returns false at end of file when nothing was read.
    bool gets(std::string &line, int bufSize);

    // gets() without the line end (LF) and never split: the whole line is
    // read, then cut to maxLen characters. Returns false at end of file.
    bool readLine(std::string &line, std::size_t maxLen = std::string::npos);

    bool seek(long offset);   // from the start of the file
    long tell() const;
    bool eof() const;         // true when no byte is left to read
    int getc();               // next raw byte or EOF
    std::FILE *handle() const { return m_file; }

private:
    std::FILE *m_file = nullptr;
    char *m_lineBuf = nullptr;   // getline()'s buffer, reused line after line
    std::size_t m_lineCap = 0;
};

} // namespace vm::files
