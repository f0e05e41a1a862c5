#pragma once
// The public-care list and the text of the family doctor's certificate.
// No widgets here: the detailed list (page and window) appends to the
// list, the certificate page and window build their text from it.
//
// The list file (VM.INI "KgyTxtPath") holds one package a line: ATC code,
// TTT code, name and package, dosage form and active ingredient, separated
// by ';', Windows-1250, CR LF. Both programs append to it, each record in
// one write under a lock.

#include <QDate>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vm {

// The record of one package, its line end included. A ';' inside a field
// becomes ',' and a line break a blank, so that every record stays one
// line of five fields.
std::string KgyListRecord(const std::array<std::string, 5> &fields);

// The active ingredient of an ATC tree node's text: the text before its
// first '(' (a blank before the '(' stays), the whole text without one.
std::string KgyHatoanyag(std::string_view nodeText);

// Appends the record of one package to the list file at path; false after
// the message "Velmora Beallitasok, KgyTxtPath hibás" when the file cannot
// be written (an empty path included).
bool KgyAppend(const std::string &path, const std::array<std::string, 5> &fields);

// The patient's and the doctor's data the certificate shows, read from the
// patient INI file at iniPath ("" reads nothing); missing keys give their
// defaults. Windows-1250.
struct KgyPersons {
    std::string neve, szulneve, anyja, cim1, cim2, tarth, taj;   // section "BetegAdatok"
    std::string orvnev, pecset, agazon, antsz, rendcim, orvtel;   // section "OrvosAdatok"
};
KgyPersons ReadKgyPersons(const std::string &iniPath);

// The lines of the certificate: the 44 fixed and filled lines, and after
// line 21 twelve lines for each line of the list (none when list is nullopt).
std::vector<std::string> KgyCertificateLines(const std::optional<std::vector<std::string>> &list,
                                             const KgyPersons &persons, const QDate &today);

} // namespace vm
