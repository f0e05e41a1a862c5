#pragma once
// The print layout settings of the prescription: six offsets that move the
// printed fields of the three layouts, the chosen layout and the print
// mode. They live in the registry under RpData; an offset v below 0 is
// stored as 1000 - v, so a stored value over 1000 reads back as 1000 minus
// it.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace vm {

// The six offsets, layout pixels, in this order.
enum RpMarginIdx : int { kLeftAlloRegi, kTopAlloRegi, kLeftAllo, kTopAllo, kLeftFekvo, kTopFekvo, kRpMarginCount };
using RpMarginArray = std::array<int, kRpMarginCount>;

// Their registry keys and the captions of their edits.
extern const std::array<std::string_view, kRpMarginCount> kRpMarginKeys;
extern const std::array<std::string_view, kRpMarginCount> kRpMarginNames;     // the edits' names
extern const std::array<std::string_view, kRpMarginCount> kRpMarginCaptions;  // UTF-8
inline constexpr std::string_view kRpFormatIdxKey = "\\Software\\Velmora\\RpData\\RpFormatIdx";
inline constexpr std::string_view kRpPrintModeIdxKey = "\\Software\\Velmora\\RpData\\RpPrintModeIdx";

// RpFormat: 0 "Régi" (old form), 1 "Új álló", 2 "Új fekvo"; PrintModeGrp:
// 0 "Direkt", 1 "Elokép".
struct RpPrintSettings {
    RpMarginArray RpMargins{};   // decoded: the offsets printing adds
    int RpFormatIdx = 0;
    int PrintModeIdx = 0;
};

// The integer value named like the key path, from that key; -1 when the key
// is missing. A registry error is shown and gives -1.
int RpRegReadInt(std::string_view path);
// Writes the value into the key only when the key exists; a registry error
// is shown.
void RpRegWriteInt(std::string_view path, int value);

// The registry form of an offset, in place: a negative v becomes 1000 - v.
void MarginToReg(int *v);
// The offset of a stored value: over 1000 it is 1000 minus the value.
int MarginFromReg(int stored);

// The eight values as stored (offsets decoded).
RpPrintSettings ReadRpPrintSettings();

// The six edit texts (Windows-1250) as offsets, when every one is a whole
// number that reads back unchanged from the registry (at most 1000).
// Otherwise nullopt, and *message (Windows-1250) names each wrong entry.
std::optional<RpMarginArray> ParseRpMargins(const std::array<std::string, kRpMarginCount> &texts,
                                            std::string *message);
// Writes the six offsets, encoded, to their keys.
void WriteRpMargins(const RpMarginArray &margins);

} // namespace vm
