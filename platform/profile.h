#pragma once
// Private-profile (INI) files read and written the way Windows does it.
//
// Reading: section and key names match without regard to case; blanks
// around keys and values are ignored; a value wrapped in a matching pair of
// double or single quotes loses them; ';' inside a value belongs to it; the
// first of duplicate keys wins; a missing file, section or key gives the
// default; a read into a buffer of n bytes returns at most n - 1 characters.
//
// Writing replaces the value in place, or adds the key at the end of its
// section, or the section at the end of the file, keeps every other byte
// as it was (comments, CR LF, Windows-1250) and replaces the file
// atomically. All names and values are Windows-1250 bytes.

#include <string>
#include <string_view>
#include <vector>

namespace vm::profile {

constexpr std::size_t kUnlimited = static_cast<std::size_t>(-1);

std::string getString(std::string_view file, std::string_view section, std::string_view key,
                      std::string_view defaultValue, std::size_t bufSize = kUnlimited);

// GetPrivateProfileInt: the leading decimal digits of the value, or the
// default when the key is missing.
int getInt(std::string_view file, std::string_view section, std::string_view key, int defaultValue);

// Returns false when the file cannot be written (the message in *error).
bool writeString(std::string_view file, std::string_view section, std::string_view key,
                 std::string_view value, std::string *error = nullptr);
bool deleteKey(std::string_view file, std::string_view section, std::string_view key,
               std::string *error = nullptr);
bool deleteSection(std::string_view file, std::string_view section, std::string *error = nullptr);

// Key names of a section in file order (duplicates once), and section names.
std::vector<std::string> keys(std::string_view file, std::string_view section);
std::vector<std::string> sections(std::string_view file);

} // namespace vm::profile
