#pragma once
// The prescription page's data texts, without widgets: the lines of
// tamttt.dat, the patient's permanent drugs and qualification codes, the
// Latin quantities, the name line of the body and the days a quantity
// lasts. All text is Windows-1250 bytes.

#include <optional>
#include <string>
#include <vector>

namespace vm {

// A point list of tamttt.dat and of the page holds at most this many characters.
inline constexpr std::size_t kTamtttPontokMax = 127;
// A permanent-drug entry or a line of tamttt.dat is read up to this many characters.
inline constexpr std::size_t kRpEntryMax = 1023;

// The first n ';'-separated fields of text (empty ones past its end); with
// lastTakesRest the last field is the whole rest of the text.
std::vector<std::string> SplitFields(const std::string &text, std::size_t n, bool lastTakesRest);

// One line of tamttt.dat: TTT code; flags ('1' allows the title: [0] HM,
// [1] Közgyógy, [2] Üzemi baleset, [3] Eü. kiemelt, [4] Eü. emelt, [5]
// Közgyógy); raised points; highlighted points (each at most 127 characters).
struct TamtttRec {
    std::string flags, emelt, kiemelt;
};
// The line of tamttt.dat (its whole text in buf) whose TTT field is ttt.
// The whole field must match; an empty code matches nothing.
std::optional<TamtttRec> FindTamtttRec(const std::string &buf, const std::string &ttt);

// The entries of an "Allando gyogyszerek" value: every piece after a '~'
// (an empty one after a trailing '~' too); the text before the first '~'
// is none.
std::vector<std::string> SplitAllandoGy(const std::string &value);
// The eight fields of a permanent-drug entry (at most 1023 characters of
// it): name; quantity; packaging; title; unused; D.S.; BNO; TTT code.
std::vector<std::string> AllandoGyFields(const std::string &entry);
// The doctor's qualification codes of an "OrvosSzakkep" value: each piece
// ended by ';', cut at its first ','; text after the last ';' is none, and
// an empty code is left out.
std::vector<std::string> SzakkepCodes(const std::string &value);

// A name line of the prescription body holds at most this many characters.
inline constexpr std::size_t kRpNameLineMax = 40;

// The quantity n written out in Latin ("duas (II)"), or the text asking
// the doctor to write it.
std::string LatinQuantity(int n);
// The name line of the prescription body: a line of more than 40
// characters is split at its first blank at or after the 31st character.
std::vector<std::string> SplitNameLine(const std::string &name);
// Days that boxes of piecesPerBox pieces last at perDay pieces a day,
// rounded half to even; a zero dose raises the division error.
int DaysForQuantity(int piecesPerBox, int boxes, double perDay);

} // namespace vm
