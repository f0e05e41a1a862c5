/*
 * Loads and stores the six print offsets of the prescription forms under the current user's
 * registry, together with the form format and print mode indices. A negative offset v is stored as
 * 1000 - v, so -5 becomes 1005, and MarginFromReg turns any stored value above 1000 back into a
 * negative one. ParseRpMargins checks the typed texts before WriteRpMargins encodes and writes
 * them. A key that is missing reads as -1.
 */
#include "pages/rp/rpmargins.h"

#include "platform/convert.h"
#include "platform/dialogs.h"
#include "platform/registry.h"
#include "platform/text.h"

#include <climits>

namespace vm {

const std::array<std::string_view, kRpMarginCount> kRpMarginKeys = {
    "\\Software\\Velmora\\RpData\\LeftAlloRegi", "\\Software\\Velmora\\RpData\\TopAlloRegi",
    "\\Software\\Velmora\\RpData\\LeftAllo",     "\\Software\\Velmora\\RpData\\TopAllo",
    "\\Software\\Velmora\\RpData\\LeftFekvo",    "\\Software\\Velmora\\RpData\\TopFekvo",
};
const std::array<std::string_view, kRpMarginCount> kRpMarginNames = {
    "LeftAlloRegi", "TopAlloRegi", "LeftAllo", "TopAllo", "LeftFekvo", "TopFekvo",
};
const std::array<std::string_view, kRpMarginCount> kRpMarginCaptions = {
    "Régi álló Bal", "Régi álló Felso", "Új álló Bal", "Új álló Felso", "Új fekvo Bal", "Új fekvo Felso",
};

namespace {

constexpr int kEncodeBase = 1000;
// The most negative offset whose stored form (1000 - v) still fits.
constexpr int kLeastMargin = -(INT_MAX - kEncodeBase);

} // namespace

// Returns -1 when the key does not exist, or after an error has been shown.
int RpRegReadInt(std::string_view path)
{
    try {
        Registry reg;
        reg.setRootKeyCurrentUser();
        if (!reg.openKey(path, false))
            return -1;
        reg.setRootKeyCurrentUser();
        reg.openKey(path, true);
        return reg.readInteger(path);
    } catch (const RegistryError &e) {
        showRegistryError(e);
    }
    return -1;
}

// A key that does not exist yet is never created here; the write is silently skipped.
void RpRegWriteInt(std::string_view path, int value)
{
    try {
        Registry reg;
        reg.setRootKeyCurrentUser();
        if (!reg.openKey(path, false))
            return;
        reg.setRootKeyCurrentUser();
        reg.openKey(path, true);
        reg.writeInteger(path, value);
    } catch (const RegistryError &e) {
        showRegistryError(e);
    }
}

void MarginToReg(int *v)
{
    if (*v < 0)
        *v = kEncodeBase - *v;
}

// Exactly 1000 is read back as 1000. A missing key's -1 passes through unchanged.
int MarginFromReg(int stored)
{
    return stored > kEncodeBase ? kEncodeBase - stored : stored;
}

RpPrintSettings ReadRpPrintSettings()
{
    RpPrintSettings s;
    for (int i = 0; i < kRpMarginCount; ++i)
        s.RpMargins[i] = MarginFromReg(RpRegReadInt(kRpMarginKeys[i]));
    s.RpFormatIdx = RpRegReadInt(kRpFormatIdxKey);
    s.PrintModeIdx = RpRegReadInt(kRpPrintModeIdxKey);
    return s;
}

// Every wrong field is reported together rather than only the first. A non-number leaves its value
// 0 and skips the range check. The message is written only when the pointer is given; otherwise a
// refusal shows up only as nullopt.
std::optional<RpMarginArray> ParseRpMargins(const std::array<std::string, kRpMarginCount> &texts,
                                            std::string *message)
{
    RpMarginArray values{};
    std::string wrong;
    for (int i = 0; i < kRpMarginCount; ++i) {
        const std::string caption = text::cp(kRpMarginCaptions[i]);
        try {
            values[i] = strToInt(texts[i]);
        } catch (const ConvertError &) {
            wrong += "\n" + caption + ": '" + texts[i] + text::cp("' nem egész szám.");
            continue;
        }
        // Larger offsets would read back as negative ones, smaller ones
        // would not fit the stored form.
        if (values[i] > kEncodeBase)
            wrong += "\n" + caption + ": " + std::to_string(values[i]) + text::cp(" nagyobb 1000-nél.");
        else if (values[i] < kLeastMargin)
            wrong += "\n" + caption + ": " + std::to_string(values[i]) + text::cp(" túl kicsi.");
    }
    if (wrong.empty())
        return values;
    if (message)
        *message = text::cp("Az eltolások nem lettek mentve, mert hibás:") + wrong;
    return std::nullopt;
}

// Nothing is checked here: a positive value above 1000 would be stored as is and read back
// negative, so callers pass values that ParseRpMargins accepted.
void WriteRpMargins(const RpMarginArray &margins)
{
    for (int i = 0; i < kRpMarginCount; ++i) {
        int stored = margins[i];
        MarginToReg(&stored);
        RpRegWriteInt(kRpMarginKeys[i], stored);
    }
}

} // namespace vm
