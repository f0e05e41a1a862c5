#pragma once
// Private-profile (INI) files read and written the way Windows does it.
//
// Reading: section and key names match without regard to case; blanks
// around keys and values are ignored; a value wrapped in a matching pair of
// double or single quotes loses them; ';' inside a value belongs to it; the
// first of duplicate keys wins, and of duplicate sections the first is the
// one read and written; a missing file, section or key gives the
// default; a read into a buffer of n bytes returns at most n - 1 characters.
//
// Writing replaces the value in place, or adds the key at the end of its
// section, or the section at the end of the file, keeps every other byte
// as it was (comments, CR LF, Windows-1250) and replaces the file
// atomically. Lines we add end as the file's lines do (CR LF in a new
// file). A line break inside a value is written as a blank, so that a value
// never adds keys; section and key names that could not be read back are
// refused. All names and values are Windows-1250 bytes. A line whose first
// non-blank character is ';' is a comment.

#include <string>
#include <string_view>
#include <vector>

namespace vm::profile {

constexpr std::size_t kUnlimited = static_cast<std::size_t>(-1);

std::string getString(std::string_view file, std::string_view section, std::string_view key,
                      std::string_view defaultValue, std::size_t bufSize = kUnlimited);

// GetPrivateProfileInt: the leading decimal digits of the value, or the
// default when the key is missing or its value empty.
int getInt(std::string_view file, std::string_view section, std::string_view key, int defaultValue);

// Returns false when the file cannot be read or written (the message in
// *error). Deleting what is not there succeeds without writing.
bool writeString(std::string_view file, std::string_view section, std::string_view key,
                 std::string_view value, std::string *error = nullptr);
bool deleteKey(std::string_view file, std::string_view section, std::string_view key,
               std::string *error = nullptr);
bool deleteSection(std::string_view file, std::string_view section, std::string *error = nullptr);

// Key names of a section in file order (duplicates once), and section names.
std::vector<std::string> keys(std::string_view file, std::string_view section);
std::vector<std::string> sections(std::string_view file);

} // namespace vm::profile
