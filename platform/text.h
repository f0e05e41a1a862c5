#pragma once
// Windows-1250 <-> Unicode at the boundary between data and widgets.
//
// Data text inside the program is std::string holding Windows-1250 bytes.
// The five bytes that Windows-1250 leaves undefined (0x81 0x83 0x88 0x90
// 0x98) map to the C1 control characters of the same value, as Windows
// does, so every byte string survives fromCp1250 -> toCp1250 unchanged.

#include <QString>
#include <string>
#include <string_view>
#include <vector>

namespace vm::text {

QString fromCp1250(std::string_view bytes);

// Characters without a Windows-1250 byte become '?'; *ok (if given) is then
// set to false so that a caller can warn instead of losing text silently.
std::string toCp1250(const QString &text, bool *ok = nullptr);

// A UTF-8 source literal as Windows-1250 bytes: cp("Tovább").
std::string cp(std::string_view utf8);

// Windows-1250 letters folded to upper case (ASCII and accented letters),
// the comparison the platform uses for case-insensitive names.
std::string upper(std::string_view bytes);
bool equalsNoCase(std::string_view a, std::string_view b);

// The order of a sorted list: Hungarian alphabetical order, letter case
// aside, the same on every machine whatever its locale.
bool sortedListBefore(const QString &a, const QString &b);

// The lines of a text: cut at LF, a CR before it dropped, no line after a
// final line end (as a string list reads a text). Views into bytes.
std::vector<std::string_view> lines(std::string_view bytes);

// Each line break (a CR LF pair, a lone CR or LF) becomes one blank, so a
// typed text stays one line of an INI file or of a record.
std::string oneLine(std::string_view bytes);

} // namespace vm::text
