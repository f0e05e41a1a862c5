#pragma once
// Printing one prescription item: the two print forms filled from the
// prescription page, the barcode, the doctor's offsets, print or preview.
//
// The page hands its state over as plain values (RpPrintData), so that the
// single-window page and the multi-window prescription window print alike
// and tests print without either.

#include "pages/rp/rpitem.h"
#include "pages/rp/rpmargins.h"

#include <QDateTime>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace vm {

class RpPage;
class TRpForm;
class TRp2;
class TRp3;

// What printing reads from the prescription page. Texts are Windows-1250
// bytes as the controls hold them.
struct RpPrintData {
    // Patient panel.
    std::string BetegNev, BetegCim1, BetegCim2, BetegSzulDat, BetegENY, BetegEU, BetegTAJ, BetegBNO;
    std::string FelirDat;            // masked "yyyy.mm.dd."
    // Item panel.
    int RpItemKind = rikGy;
    std::string TttKod;
    std::string GyogyszerNev;
    std::string Mennyiseg;
    int JogcimIdx = 0;               // selected title
    int KiszertipIdx = 0;            // selected packaging type
    bool Masolat = false;
    bool NemHelyett = false;
    std::vector<std::string> GyogyszerDs;   // lines of the D.S. memo
    std::vector<std::string> RpE;           // lines of the extra text
    std::string RpNevSor, RpKiszSor;        // body lines of the on-screen prescription
    // Specialist group.
    std::string SzoAzon;
    std::string SzoJavDatum;         // masked "yyyy.mm.dd.", "    .  .  ." when empty
    std::string NaploSzam;
    // The data's closing date, "yyyy.mm.dd." (zaras.inf).
    std::string ZarasDatum;
    // vm's window: the barcode's day of the year is FelirDat's, not today's.
    bool DayOfYearFromFelirDat = false;
};

// Packaging types and titles that printing treats apart.
constexpr int kKiszNo = 7;          // "No."
constexpr int kKiszNemJelolt = 10;  // "- Nem jelölt -"

// The state of a prescription page as printing reads it; the closing date
// is the caller's to add.
RpPrintData RpPrintDataOf(const RpPage &page);

// The empty form of the date masks.
inline constexpr std::string_view kEmptyMaskDate = "    .  .  .";

// A blank after every character but the last.
std::string SpaceOut(std::string_view text);
// The text without its dots.
std::string StripDots(std::string_view text);

// Code 128 code set C of the digits, in the barcode font's character set:
// start C, a symbol per digit pair (an odd last digit is dropped), the
// check symbol and the stop. A pair that is not two decimal digits raises
// ConvertError.
std::string EncodeCode128C(std::string_view digits);

// The barcode digits of the prescription at the moment now (its day of the
// year from FelirDat when DayOfYearFromFelirDat). A quantity or specialist
// id that is not a whole number, or a date not of the form yyyy.mm.dd.,
// raises ConvertError.
std::string BuildRpBarCode(const RpPrintData &rp, const QDateTime &now);

// The lines of the form's body, as RpTxt prints them.
std::vector<std::string> RpBodyLines(const RpPrintData &rp);

// The lines of the body that the form of settings' layout leaves off,
// below its body's bottom (blank ones lose nothing and are not among them);
// none when the whole body prints.
std::vector<std::string> RpBodyLeftOff(const TRp2 &rp2, const TRp3 &rp3, const RpPrintData &rp,
                                       const RpPrintSettings &settings);

// Fills every field of both forms from rp (barcode at the moment now).
void FillRpForms(TRp2 &rp2, TRp3 &rp3, const RpPrintData &rp, const QDateTime &now);

// Fills both forms, moves the chosen one by the doctor's offsets, prints it
// to the default printer or previews it modally, and moves it back, also
// when printing failed. Errors (conversion, no printer) are raised after
// the form is back in place.
void PrintRpItem(TRp2 &rp2, TRp3 &rp3, const RpPrintData &rp, const RpPrintSettings &settings, const QDateTime &now,
                 QWidget *previewParent = nullptr);

// The form that an RpFormat index prints on, its orientation and offsets.
struct RpLayout {
    bool oldForm;          // TRp3, else TRp2
    bool landscape;
    int dx, dy;            // layout pixels
};
RpLayout RpLayoutFor(const RpPrintSettings &settings);

} // namespace vm
