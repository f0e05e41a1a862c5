#pragma once
// Private-profile (INI) files read and written the way Windows does it.
//
// Lines end at CR LF, LF or a lone CR; a NUL ends a line's text. Blanks
// around names and values are blank, TAB, VT, FF and ^Z (not NBSP).
// A line "[name]" starts a section: the name runs to the last ']' of the
// line; keys before the first header belong to the section with the empty
// name. Any other line that is not blank is a key: "key=value", or without
// '=' a key with an empty value ("=v" is a key with the empty name). A
// line whose first non-blank character is ';' is looked up like any key but
// left out of key lists; '#' lines are keys; "a=x ; y" has the value
// "x ; y". Names match without regard to case. Reads, writes and deletes
// act on the first of duplicate sections and keys.
//
// Reading: a value (or default) wrapped in a matching pair of double or
// single quotes loses them; a missing file, section or key gives the
// default, which loses its trailing blanks first; a read into a buffer of
// n bytes returns at most n - 1 characters, quotes stripped after the cut.
//
// Writing a value that the key already has leaves the file untouched;
// otherwise only the value's bytes change, or the key is added after its
// section's last line that is not blank, or the section at the end of the
// file; a trailing ^Z stays last. Lines we add end as the file's first
// line does (CR LF in a new file). Every other byte stays as it was and
// the file is replaced atomically. A written value loses its leading and
// trailing blanks and TABs, and a line break inside it becomes a blank, so
// that a value never adds keys; names that could not be read back are
// refused. A read-only file (or one whose folder forbids replacing it) is
// never written: every write and delete on it fails. All names and values
// are Windows-1250 bytes.

#include <functional>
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
// writing. An empty section name is refused.
bool writeString(std::string_view file, std::string_view section, std::string_view key,
                 std::string_view value, std::string *error = nullptr);
bool deleteKey(std::string_view file, std::string_view section, std::string_view key,
               std::string *error = nullptr);
bool deleteSection(std::string_view file, std::string_view section, std::string *error = nullptr);

// The values of a file at one moment, read as getString() reads them.
class Snapshot {
public:
    explicit Snapshot(std::string bytes) : m_bytes(std::move(bytes)) {}
    std::string getString(std::string_view section, std::string_view key, std::string_view defaultValue) const;

private:
    std::string m_bytes;
};

enum class UpdateResult { Written, Cancelled, Failed };

// A read-modify-write of one value that no other writer of ours can come
// between: an exclusive lock on the file's folder is held from the read
// until the file has been replaced, as writeString replaces it. edit sees
// the file as it is now and returns the new value, or nullopt to leave the
// file alone (Cancelled). Failed: the file could not be read or written, or
// is read-only; the reason in *error, the file untouched.
UpdateResult updateString(std::string_view file, std::string_view section, std::string_view key,
                          const std::function<std::optional<std::string>(const Snapshot &)> &edit,
                          std::string *error = nullptr);

// Key names of a section in file order, a name for every key line
// (duplicates too, ';' lines not), and the section names of the headers.
std::vector<std::string> keys(std::string_view file, std::string_view section);
std::vector<std::string> sections(std::string_view file);

} // namespace vm::profile
