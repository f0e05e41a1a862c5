#pragma once
// Private-profile (INI) files read and written the way Windows does it.
//
// Lines end at CR LF, LF or a lone CR; a NUL ends a line's text. Blanks
// around names and values are blank, TAB, VT, FF and ^Z (not NBSP).
// A line "[name]" starts a section: the name runs to the last ']' of the
// line; keys before the first header belong to the section with the empty
// name, and so do the keys after a header "[]". A line "key=value" is a
// key ("=v" is a key with the empty name); a line without '=' is none: a
// read of its text gives the default and key lists leave it out, but the
// section listing shows it. A line whose first non-blank character is ';'
// is looked up like any key but left out of key lists; '#' lines are keys;
// "a=x ; y" has the value "x ; y". Names match without regard to case.
// Reads, writes and deletes act on the first of duplicate sections and
// keys.
//
// Reading: a value (or default) wrapped in a matching pair of double or
// single quotes loses them; a missing file, section or key gives the
// default, which loses its trailing blanks first; a read into a buffer of
// n bytes returns at most n - 1 characters, quotes stripped after the cut.
//
// Writing a value that the key already has leaves the file untouched;
// otherwise only the value's bytes change, or the key is added after its
// section's last line that is not blank (a line of its name without '='
// gets the '=' and the value instead), or the section at the end of the
// file; a trailing ^Z stays last. Lines we add end as the file's first
// line does (CR LF in a new file). Every other byte stays as it was and
// the file is replaced atomically. A written value loses its leading and
// trailing blanks and TABs, and a line break inside it becomes a blank, so
// that a value never adds keys; names that could not be read back are
// refused. A read-only file (or one whose folder forbids replacing it) is
// never written: every write and delete on it fails, with errno EACCES.
// Only a regular file is read, and opening it never waits (a pipe or a
// device reads as a missing file). All names and values are Windows-1250
// bytes.

#include "platform/files.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vm::profile {

constexpr std::size_t kUnlimited = static_cast<std::size_t>(-1);

std::string getString(std::string_view file, std::string_view section, std::string_view key,
                      std::string_view defaultValue, std::size_t bufSize = kUnlimited);

// GetPrivateProfileInt: the leading number of the value after an optional
// sign ("0x", "0o", "0b" in lower case for hex, octal, binary), wrapping
// modulo 2^32; a value without one gives 0, a missing key or an empty value
// the default.
int getInt(std::string_view file, std::string_view section, std::string_view key, int defaultValue);

// Returns false when the file cannot be read or written, or is read-only
// (the message in *error). Deleting what is not there succeeds without
// writing. An empty section name is refused: the keys before the first
// header are read, never written or deleted.
bool writeString(std::string_view file, std::string_view section, std::string_view key,
                 std::string_view value, std::string *error = nullptr);
bool deleteKey(std::string_view file, std::string_view section, std::string_view key,
               std::string *error = nullptr);
bool deleteSection(std::string_view file, std::string_view section, std::string *error = nullptr);

// A file's bytes in memory, parsed once for any number of reads: the
// values of the file at one moment. Its edits change this copy alone, as
// the file calls above would change the file (they are these edits on the
// file's bytes).
class Snapshot {
public:
    explicit Snapshot(std::string bytes = {});
    ~Snapshot();
    Snapshot(const Snapshot &);
    Snapshot &operator=(const Snapshot &);
    Snapshot(Snapshot &&) noexcept;
    Snapshot &operator=(Snapshot &&) noexcept;

    // The file's bytes, its trailing ^Z included.
    std::string bytes() const;

    std::string getString(std::string_view section, std::string_view key, std::string_view defaultValue,
                          std::size_t bufSize = kUnlimited) const;
    int getInt(std::string_view section, std::string_view key, int defaultValue) const;
    std::vector<std::string> keys(std::string_view section) const;
    std::vector<std::string> sections() const;
    std::vector<std::string> section(std::string_view section) const;
    // Whether the file has a header of this name.
    bool hasSection(std::string_view section) const;

    bool writeString(std::string_view section, std::string_view key, std::string_view value,
                     std::string *error = nullptr);
    bool deleteKey(std::string_view section, std::string_view key, std::string *error = nullptr);
    bool deleteSection(std::string_view section, std::string *error = nullptr);

    struct Parsed;   // the lines as profile.cpp cuts them
    friend const Parsed &parsedOf(const Snapshot &s);

private:
    std::unique_ptr<Parsed> m_parsed;
};

// The file parsed once; nullopt (why in *failure) when it is missing, is
// not a regular file, holds more than maxSize bytes or cannot be read.
std::optional<Snapshot> readFile(std::string_view file, std::size_t maxSize = kUnlimited,
                                 files::ReadFailure *failure = nullptr);

enum class UpdateResult { Written, Cancelled, Failed };

// A read-modify-write of one value that no other writer of ours can come
// between: an exclusive lock on the file's folder is held from the read
// until the file has been replaced, as writeString replaces it. edit sees
// the file as it is now and returns the new value, or nullopt to leave the
// file alone (Cancelled). Failed: the file could not be read or written, or
// is read-only; the reason in *error, the file untouched.
// A file larger than maxSize is not read (Failed).
UpdateResult updateString(std::string_view file, std::string_view section, std::string_view key,
                          const std::function<std::optional<std::string>(const Snapshot &)> &edit,
                          std::string *error = nullptr, std::size_t maxSize = kUnlimited);

// Key names of a section in file order, a name for every key line
// (duplicates too, ';' lines not), and the section names of the headers
// ("[]" names the keys before the first header, which are not listed).
std::vector<std::string> keys(std::string_view file, std::string_view section);
std::vector<std::string> sections(std::string_view file);
// GetPrivateProfileSection: the section's lines that are not blank, in
// file order: a key as "name=value" (both trimmed, quotes kept; each
// duplicate with its own value), any other line trimmed as it stands.
std::vector<std::string> section(std::string_view file, std::string_view section);

} // namespace vm::profile
