// Printing a prescription item: the text routines, the barcode digits and
// their Code 128 encoding, the body lines, the two forms filled and laid
// out by the doctor's offsets, and the print layout settings kept in the
// registry.
#include "pages/rp/rpprintform.h"

#include "core/regdefaults.h"
#include "platform/barcode.h"
#include "platform/convert.h"
#include "platform/registry.h"
#include "platform/report.h"
#include "platform/text.h"
#include "pages/rp/Rp2f.h"
#include "pages/rp/Rp3u.h"
#include "support/barcodes.h"
#include "support/modal.h"
#include "support/privatestore.h"
#include "support/qtprinters.h"
#include "rpprintdata.h"

#include <QLocale>
#include <gtest/gtest.h>

using vm::text::cp;

namespace {

using vmtest::samplePrescription;
using vmtest::sampleNow;

// Each byte becomes two uppercase hex digits and a blank, so an encoding compares as readable
// text; the byte goes through unsigned char so values above 0x7F print as two digits, and "%02X "
// needs three characters plus the terminator, hence four in buf.
std::string hex(const std::string &bytes)
{
    std::string out;
    char buf[4];
    for (unsigned char c : bytes) {
        std::snprintf(buf, sizeof buf, "%02X ", c);
        out += buf;
    }
    return out;
}

// Runs fn and gives the vm::ConvertError text as UTF-8, or "(no error)" when fn returns normally;
// any other exception escapes and fails the calling test.
std::string convertError(const std::function<void()> &fn)
{
    try {
        fn();
    } catch (const vm::ConvertError &e) {
        return vm::text::fromCp1250(e.what()).toStdString();   // as the error display reads it
    }
    return "(no error)";
}

} // namespace

// SpaceOut puts one blank between characters and none at either end, so one character or an empty
// string comes back as it was; StripDots drops every dot, turning a dotted date into its eight
// digits.
TEST(RpText, SpaceOutAndStripDots)
{
    EXPECT_EQ(vm::SpaceOut("12345"), "1 2 3 4 5");
    EXPECT_EQ(vm::SpaceOut("abc"), "a b c");
    EXPECT_EQ(vm::SpaceOut("7"), "7");
    EXPECT_EQ(vm::SpaceOut(""), "");
    EXPECT_EQ(vm::StripDots("2024.03.05."), "20240305");
    EXPECT_EQ(vm::StripDots("..."), "");
    EXPECT_EQ(vm::StripDots("I10"), "I10");
}

TEST(EncodeCode128C, BytesAsTheFontWantsThem)
{
    // Start C, the pairs, the check (105 + sum of position x value) % 103, the stop.
    EXPECT_EQ(hex(vm::EncodeCode128C("00")), "CD C2 22 CE ");
    // For 9506 the check is (105 + 1 x 95 + 2 x 6) % 103 = 6, so the check byte equals the byte of
    // the pair 06.
    EXPECT_EQ(hex(vm::EncodeCode128C("9506")), "CD C3 26 26 CE ");
    // With no pairs the check is 105 % 103 = 2, the same byte as for 00, since a zero pair adds
    // nothing to the sum.
    EXPECT_EQ(hex(vm::EncodeCode128C("")), "CD 22 CE ");
    EXPECT_EQ(hex(vm::EncodeCode128C("0194")), "CD 21 7E 78 CE ");   // (105 + 1 + 2 x 94) % 103 = 88
    EXPECT_EQ(hex(vm::EncodeCode128C("99")), "CD C7 C9 CE ");        // check 101
    // An odd last digit is not encoded.
    EXPECT_EQ(vm::EncodeCode128C("95061"), vm::EncodeCode128C("9506"));
    // Only decimal digit pairs: a sign or a blank stops it with a conversion error.
    EXPECT_EQ(convertError([] { vm::EncodeCode128C("12-5"); }), "'-5' nem érvényes egész szám");
    // The error quotes the failing pair itself: here the blank and the 5, as with '-5', the second
    // pair of 12-5. Pairs are read in order and the first bad one stops the encoding.
    EXPECT_EQ(convertError([] { vm::EncodeCode128C(" 512"); }), "' 5' nem érvényes egész szám");
    EXPECT_EQ(convertError([] { vm::EncodeCode128C("4X"); }), "'4X' nem érvényes egész szám");
}

// Each row changes the sample prescription and gives the whole digit string.
TEST(BuildRpBarCode, DigitsOfEachPart)
{
    // Concatenated, the sample's parts are 3+9+2+4+1+9+3+5+2+3+1+1+1 = 44 digits, which the size
    // check after the loop holds to. The flags digit is 6 for the sample and moves with an H-less
    // BNO (2), a six-character specialist id (7) and non-substitution (4).
    struct Case {
        const char *what;
        std::function<void(vm::RpPrintData &)> change;
        const char *digits;
    };
    //   day  TAJ        BNO      title TTT        qty spec  rec 008 age flags 0
    const Case cases[] = {
        {"the sample", [](auto &) {}, "065" "123456788" "73" "1000" "1" "200012345" "002" "00000" "00" "008" "0" "6" "0"},
        {"title 10 makes it odd", [](auto &d) { d.JogcimIdx = 9; },
         "065" "123456788" "73" "1000" "10" "200012345" "002" "00000" "00" "008" "0" "6" "0"},
        {"a BNO without H", [](auto &d) { d.BetegBNO = "E1190"; },
         "065" "123456788" "69" "1190" "1" "200012345" "002" "00000" "00" "008" "0" "2" "0"},
        {"an empty BNO", [](auto &d) { d.BetegBNO.clear(); },
         "065" "123456788" "0" "" "1" "200012345" "002" "00000" "00" "008" "0" "2" "0"},
        {"a TAJ of 8 characters", [](auto &d) { d.BetegTAJ = "12345678"; },
         "065" "000000000" "73" "1000" "1" "200012345" "002" "00000" "00" "008" "0" "6" "0"},
        {"No. packaging", [](auto &d) { d.KiszertipIdx = vm::kKiszNo; d.Mennyiseg = "15"; },
         "065" "123456788" "73" "1000" "1" "200012345" "000" "00000" "00" "008" "0" "6" "0"},
        {"an empty quantity", [](auto &d) { d.Mennyiseg.clear(); },
         "065" "123456788" "73" "1000" "1" "200012345" "001" "00000" "00" "008" "0" "6" "0"},
        {"a short specialist id", [](auto &d) { d.SzoAzon = "789"; },
         "065" "123456788" "73" "1000" "1" "200012345" "002" "00789" "00" "008" "0" "6" "0"},
        {"a specialist id of 6", [](auto &d) { d.SzoAzon = "123456"; },
         "065" "123456788" "73" "1000" "1" "200012345" "002" "23456" "00" "008" "0" "7" "0"},
        {"not substitutable", [](auto &d) { d.NemHelyett = true; },
         "065" "123456788" "73" "1000" "1" "200012345" "002" "00000" "00" "008" "0" "4" "0"},
        {"ages in whole months", [](auto &d) { d.SzoJavDatum = "2024.01.05."; d.ZarasDatum = "2023.03.01."; },
         "065" "123456788" "73" "1000" "1" "200012345" "002" "00000" "01" "008" "12" "6" "0"},
    };
    // Each row starts from a fresh sample, so no change carries over into the next row.
    for (const Case &c : cases) {
        vm::RpPrintData d = samplePrescription();
        c.change(d);
        EXPECT_EQ(vm::BuildRpBarCode(d, sampleNow()), c.digits) << c.what;
    }
    // The sample gives exactly 44 digits, an even count, so EncodeCode128C drops nothing; title
    // index 9 adds a digit and makes it 45.
    EXPECT_EQ(vm::BuildRpBarCode(samplePrescription(), sampleNow()).size(), 44u);
}

// Months are days over 30.4375, the time of day counting: 30 days and 6
// hours are not yet a month, 31 days are.
TEST(BuildRpBarCode, MonthsCountTheTimeOfDay)
{
    vm::RpPrintData d = samplePrescription();
    d.ZarasDatum = "2024.02.04.";
    // Position 41 follows 38 digits of parts and the fixed 008, landing on the months since the
    // closing date; it is one character while that age stays under 10.
    auto age = [&](QDateTime now) { return vm::BuildRpBarCode(d, now).substr(41, 1); };
    // 4 February to 5 March 2024 is 30 days, February having 29; at 06:00 that is 30.25 days,
    // under 30.4375, so 0.
    EXPECT_EQ(age(QDateTime(QDate(2024, 3, 5), QTime(6, 0))), "0");
    // At 23:00 it is about 30.96 days, past 30.4375, so 1.
    EXPECT_EQ(age(QDateTime(QDate(2024, 3, 5), QTime(23, 0))), "1");
    EXPECT_EQ(age(QDateTime(QDate(2024, 3, 6), QTime(0, 0))), "1");
}

// The masks' dates and the closing date read alike in every locale; what
// they cannot read stops the barcode with a conversion error.
TEST(BuildRpBarCode, DatesDoNotDependOnTheLocale)
{
    vm::RpPrintData d = samplePrescription();
    d.SzoJavDatum = "2024.01.05.";
    const std::string inC = vm::BuildRpBarCode(d, sampleNow());
    // The default locale is kept and set back after the loop, so later tests do not run under the
    // last locale set; EXPECT failures do not leave the loop early, so the reset always runs.
    const QLocale before;
    for (const QLocale &l : {QLocale(QLocale::English, QLocale::UnitedKingdom), QLocale(QLocale::Hungarian),
                             QLocale(QLocale::English, QLocale::UnitedStates)}) {
        QLocale::setDefault(l);
        EXPECT_EQ(vm::BuildRpBarCode(d, sampleNow()), inC) << l.name().toStdString();
    }
    QLocale::setDefault(before);

    // A half-filled mask date cannot be read, and the error quotes the whole mask text.
    d.SzoJavDatum = "2024.  .  .";
    EXPECT_EQ(convertError([&] { vm::BuildRpBarCode(d, sampleNow()); }), "'2024.  .  .' nem érvényes dátum");
    d = samplePrescription();
    d.Mennyiseg = "2a";
    EXPECT_EQ(convertError([&] { vm::BuildRpBarCode(d, sampleNow()); }), "'2a' nem érvényes egész szám");
}

// The name line as the on-screen prescription splits it: over 40
// characters at the first blank from the 31st on, else whole.
TEST(RpBody, LongNamesSplitAfterTheirThirtiethCharacter)
{
    vm::RpPrintData d = vmtest::samplePrescription();
    d.RpNevSor = std::string(33, 'A') + " " + std::string(11, 'B');
    std::vector<std::string> lines = vm::RpBodyLines(d);
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.begin() + 4),
              (std::vector<std::string>{std::string(33, 'A'), std::string(11, 'B'), d.RpKiszSor}));
    // Also 45 characters, but its only blank is the 21st, before the 31st, so no split point
    // exists and the line stays whole.
    d.RpNevSor = std::string(20, 'A') + " " + std::string(24, 'B');
    lines = vm::RpBodyLines(d);
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.begin() + 3),
              (std::vector<std::string>{d.RpNevSor, d.RpKiszSor}));
}

TEST(RpBody, LinesOfEachKind)
{
    // The copy marker is 30 blanks and the CP1250 word; a drug puts it after the "/" on its first
    // line, a medical aid gives it a line of its own.
    const std::string copy = std::string(30, ' ') + cp("MÁSOLAT");
    // The dash line is as long as the name: "RAMIPRIL-PANNON 5 MG TABLETTA" has 29 characters; a
    // 50-character name is capped at 40 and an empty name gives an empty line.
    const std::string dashes29(29, char(0x97));
    struct Case {
        const char *what;
        std::function<void(vm::RpPrintData &)> change;
        std::vector<std::string> lines;
    };
    // A drug gives "/", name, packaging, dashes, the D.S. lines and a blank line, then any extra
    // text; a medical aid drops the "/" and D.S. lines; no packaging type drops both the packaging
    // and the dash line.
    const Case cases[] = {
        {"a drug", [](auto &) {},
         {"/", "RAMIPRIL-PANNON 5 MG TABLETTA", "Tabl.Orig No. duas (II)", dashes29, "D.S.:",
          cp("naponta reggel 1 tablettát"), ""}},
        {"a drug marked as a copy, with extra text",
         [](auto &d) {
             d.Masolat = true;
             d.RpE = {"Szakorvosi javaslatra"};
         },
         {"/" + copy, "RAMIPRIL-PANNON 5 MG TABLETTA", "Tabl.Orig No. duas (II)", dashes29, "D.S.:",
          cp("naponta reggel 1 tablettát"), "", "Szakorvosi javaslatra"}},
        {"a medical aid marked as a copy",
         [](auto &d) {
             d.RpItemKind = vm::rikSe;
             d.Masolat = true;
         },
         {copy, "RAMIPRIL-PANNON 5 MG TABLETTA", "Tabl.Orig No. duas (II)", dashes29, ""}},
        {"an unmarked medical aid", [](auto &d) { d.RpItemKind = vm::rikSe; },
         {"RAMIPRIL-PANNON 5 MG TABLETTA", "Tabl.Orig No. duas (II)", dashes29, ""}},
        {"a magistral preparation",
         [](auto &d) {
             // A magistral item prints its extra lines in place of name, packaging and dashes,
             // then the D.S. lines, with no blank line after.
             d.RpItemKind = vm::rikMagi;
             d.KiszertipIdx = vm::kKiszNemJelolt;
             d.RpE = {"Rp.", "Mentholi 0,5", "M.f. sol."};
         },
         {"Rp.", "Mentholi 0,5", "M.f. sol.", "D.S.:", cp("naponta reggel 1 tablettát")}},
        {"no packaging type", [](auto &d) { d.KiszertipIdx = vm::kKiszNemJelolt; },
         {"/", "RAMIPRIL-PANNON 5 MG TABLETTA", "D.S.:", cp("naponta reggel 1 tablettát"), ""}},
        {"a long name: at most 40 dashes",
         [](auto &d) { d.GyogyszerNev = std::string(50, 'N'); d.RpNevSor = d.GyogyszerNev; d.GyogyszerDs.clear(); },
         {"/", std::string(50, 'N'), "Tabl.Orig No. duas (II)", std::string(40, char(0x97)), ""}},
        {"an empty name: an empty dash line",
         [](auto &d) { d.GyogyszerNev.clear(); d.RpNevSor.clear(); d.GyogyszerDs.clear(); },
         {"/", "", "Tabl.Orig No. duas (II)", "", ""}},
    };
    for (const Case &c : cases) {
        vm::RpPrintData d = samplePrescription();
        c.change(d);
        EXPECT_EQ(vm::RpBodyLines(d), c.lines) << c.what;
    }
}

// gtest builds a new fixture for each test, so every test fills a fresh pair of forms.
class RpForms : public ::testing::Test {
protected:
    vm::TRp2 rp2;
    vm::TRp3 rp3;

    // The texts of the title boxes, in the order Norm Egy Hm Kgy Ub Euk Eue Telj.
    static std::string boxes(const vm::TRpForm &f)
    {
        std::string s;
        // Each box gives its text's first character, or a dot when empty, so "X......." means only
        // Norm is marked.
        for (const auto *l : {f.Norm, f.Egy, f.Hm, f.Kgy, f.Ub, f.Euk, f.Eue, f.Telj})
            s += l->text.isEmpty() ? '.' : l->text.toStdString()[0];
        return s;
    }
};

TEST_F(RpForms, PatientFieldsInTheirBoxes)
{
    vm::RpPrintData d = samplePrescription();
    d.BetegENY = "123456789";
    vm::FillRpForms(rp2, rp3, d, sampleNow());
    // Both forms must show the same patient boxes, as each is a TRpForm filled from the same data.
    for (const vm::TRpForm *f : {static_cast<vm::TRpForm *>(&rp2), static_cast<vm::TRpForm *>(&rp3)}) {
        EXPECT_EQ(f->SzulDat->text, "1 9 5 0 0 2 0 3");
        EXPECT_EQ(f->Nev->text, "Kovács Mária");
        EXPECT_EQ(f->Cim2->text, "Pozsonyi út 12. II/4.");
        EXPECT_EQ(f->Eny->text, "1 2 3 4 5 6 7 8 9");
        EXPECT_EQ(f->Eu->text, "");
        EXPECT_EQ(f->Taj->text, "1 2 3 4 5 6 7 8 8");
        EXPECT_EQ(f->Bno->text, "I 1 0 H 0");
        // The prescription date 2024.03.05. goes through StripDots to 20240305 and then SpaceOut.
        EXPECT_EQ(f->Datum->text, "2 0 2 4 0 3 0 5");
        EXPECT_EQ(f->NemHely->text, "");
        EXPECT_EQ(f->RpTxt->lines.first(), "/");
        // The barcode field holds the encoded bytes of the digits built with the same print time.
        EXPECT_EQ(f->BarCode->fontText, vm::EncodeCode128C(vm::BuildRpBarCode(d, sampleNow())));
    }
}

TEST_F(RpForms, TitleBoxes)
{
    //                          Norm Egy Hm Kgy Ub Euk Eue Telj
    const char *const expected[] = {"X.......", "..X.....", "...X....", "....X...", ".....X..",
                                    "......X.", ".......X", "...X.X..", "...X..X.", ".X......"};
    vm::RpPrintData d = samplePrescription();
    // Non-substitution is set so every fill must also put X in NemHely.
    d.NemHelyett = true;
    for (int i = 0; i < 10; ++i) {
        d.JogcimIdx = i;
        // The same forms are filled again for each title, so every fill has to clear the boxes the
        // previous title marked: index 9 after index 8 shows only Egy, proving Kgy and Eue were
        // cleared.
        vm::FillRpForms(rp2, rp3, d, sampleNow());
        EXPECT_EQ(boxes(rp2), expected[i]) << "title " << i;
        EXPECT_EQ(boxes(rp3), expected[i]) << "title " << i;
        EXPECT_EQ(rp2.NemHely->text, "X");
    }
}

TEST_F(RpForms, SpecialistInBoxesOnTheNewFormOnOneLineOnTheOld)
{
    vm::RpPrintData d = samplePrescription();
    d.SzoAzon = "12345";
    d.SzoJavDatum = "2024.01.05.";
    vm::FillRpForms(rp2, rp3, d, sampleNow());
    // On rp2 the specialist id, recommendation date and journal number go into spaced boxes, the
    // journal number keeping its slash.
    EXPECT_EQ(rp2.Psz->text, "1 2 3 4 5");
    EXPECT_EQ(rp2.SzJDatum->text, "2 0 2 4 0 1 0 5");
    EXPECT_EQ(rp2.Naploszam->text, "2 0 2 4 / 0 3 1 2");
    // rp3 joins the id, the dotted date and the journal number into one line.
    EXPECT_EQ(rp3.QRLabel1->text, "Szak.jav.psz:12345 D:2024.01.05. Nsz:2024/0312");

    d.SzoAzon.clear();
    // The empty mask date counts as no date, so the date box stays empty.
    d.SzoJavDatum = std::string(vm::kEmptyMaskDate);
    vm::FillRpForms(rp2, rp3, d, sampleNow());
    EXPECT_EQ(rp2.Psz->text, "");
    EXPECT_EQ(rp2.SzJDatum->text, "");
    // Without a specialist the line keeps only the journal part, with its leading blank.
    EXPECT_EQ(rp3.QRLabel1->text, " Nsz:2024/0312");
    // Without a journal number as well, both rp2's box and rp3's line are empty.
    d.NaploSzam.clear();
    vm::FillRpForms(rp2, rp3, d, sampleNow());
    EXPECT_EQ(rp2.Naploszam->text, "");
    EXPECT_EQ(rp3.QRLabel1->text, "");
}

TEST_F(RpForms, LayoutByFormatIndex)
{
    vm::RpPrintSettings s;
    // The six offsets are (dx, dy) pairs in pixels for format 0, 1 and 2: old portrait, new
    // portrait, new landscape.
    s.RpMargins = {0, 8, 160, -5, 655, 3};
    struct Case {
        int index;
        bool oldForm, landscape;
        int dx, dy;
    } const cases[] = {
        {0, true, false, 40, 8},       // the old form always 40 pixels further right
        {1, false, false, 160, -5},
        {2, false, true, 655, 3},
        {-1, true, false, 0, 0},       // settings missing from the registry
        {3, false, false, 0, 0},
    };
    // An index outside 0..2 takes no offsets: -1 falls back to the old form and 3 to the new one,
    // both at 0, 0, and -1 does not get the old form's extra 40.
    for (const Case &c : cases) {
        s.RpFormatIdx = c.index;
        const vm::RpLayout l = vm::RpLayoutFor(s);
        EXPECT_EQ(l.oldForm, c.oldForm) << c.index;
        EXPECT_EQ(l.landscape, c.landscape) << c.index;
        EXPECT_EQ(l.dx, c.dx) << c.index;
        EXPECT_EQ(l.dy, c.dy) << c.index;
    }
}

// The preview shows the chosen form moved by the offsets; afterwards every
// field is back at its design place.
TEST_F(RpForms, PreviewShowsTheMovedFormAndPutsItBack)
{
    vm::RpPrintSettings s;
    s.RpMargins = {0, 8, 160, -5, 655, 3};
    s.RpFormatIdx = 2;
    // Print mode 1 shows the preview; onModal runs while it is open, so the positions read there
    // are the moved ones.
    s.PrintModeIdx = 1;
    QString title;
    double nevLeft = 0, nevTop = 0;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    vmtest::onModal([&](QWidget *w) {
        title = w->windowTitle();
        nevLeft = rp2.Nev->leftMm();
        nevTop = rp2.Nev->topMm();
        orientation = rp2.RpQR.orientation;
    });
    vm::PrintRpItem(rp2, rp3, samplePrescription(), s, sampleNow());
    EXPECT_EQ(title, "Recept");
    EXPECT_EQ(orientation, QPageLayout::Landscape);
    // Format 2 moves Nev 655 px right, at 96 px per inch 655 x 25.4 / 96, about 173.30 mm, from
    // its design left of 10.1 mm.
    EXPECT_NEAR(nevLeft, 10.1 + 655 * 25.4 / 96, 1e-9);
    // The 3 px downward offset adds about 0.79 mm to the design top of 41.3 mm.
    EXPECT_NEAR(nevTop, 41.3 + 3 * 25.4 / 96, 1e-9);
    // The comparison is exact, not near, so the fields must come back at their design values with
    // no rounding left from moving them.
    for (const vm::TRpForm *f : {static_cast<vm::TRpForm *>(&rp2), static_cast<vm::TRpForm *>(&rp3)})
        for (const auto &c : f->RpQR.controls()) {
            EXPECT_EQ(c->leftMm(), c->left) << c->name.toStdString();
            EXPECT_EQ(c->topMm(), c->top) << c->name.toStdString();
        }
}

// With no printer the print fails with the print layer's message, and the
// fields are back at their design places all the same.
TEST_F(RpForms, AFailedPrintPutsTheFieldsBack)
{
    vm::RpPrintSettings s;
    s.RpMargins = {0, 8, 160, -5, 655, 3};
    // Format 0 is the old form, rp3, and print mode 0 prints at once; with no printer the print
    // layer throws ReportError.
    s.RpFormatIdx = 0;
    s.PrintModeIdx = 0;
    EXPECT_THROW(vm::PrintRpItem(rp2, rp3, samplePrescription(), s, sampleNow()), vm::report::ReportError);
    for (const auto &c : rp3.RpQR.controls()) {
        EXPECT_EQ(c->leftMm(), c->left) << c->name.toStdString();
        EXPECT_EQ(c->topMm(), c->top) << c->name.toStdString();
    }
    // A barcode that cannot be built stops before anything moves.
    vm::RpPrintData bad = samplePrescription();
    // "ketto" fails the quantity conversion while the barcode is built, before any offset is
    // applied, so Nev is still at its design left.
    bad.Mennyiseg = "ketto";
    EXPECT_THROW(vm::PrintRpItem(rp2, rp3, bad, s, sampleNow()), vm::ConvertError);
    EXPECT_EQ(rp3.Nev->leftMm(), rp3.Nev->left);
}

// The barcode that the form prints reads back, through an independent
// decoder, as the even-length prefix of the digit string.
TEST_F(RpForms, PrintedBarCodeReadsBack)
{
    vm::RpPrintData d = samplePrescription();
    // JogcimIdx 9 writes a two-digit title, making the string odd.
    d.JogcimIdx = 9;   // 45 digits: the last is not encoded
    vm::FillRpForms(rp2, rp3, d, sampleNow());
    const std::string digits = vm::BuildRpBarCode(d, sampleNow());
    ASSERT_EQ(digits.size(), 45u);
    // Each form renders to an image and exactly one barcode must be found in it, holding the first
    // 44 digits.
    EXPECT_EQ(vmtest::decodeCode128(rp2.RpQR.toImage(300)), std::vector<std::string>{digits.substr(0, 44)});
    EXPECT_EQ(vmtest::decodeCode128(rp3.RpQR.toImage(300)), std::vector<std::string>{digits.substr(0, 44)});
}

class RpMarginsStore : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The private store must be valid before InitRegDefaults writes the default settings into
        // it.
        ASSERT_TRUE(store.isValid());
        vm::InitRegDefaults();
    }

    // Reads the raw registry value, before MarginFromReg turns a value above 1000 back into a
    // negative offset.
    static int stored(std::string_view key) { return vmtest::PrivateStore::storedInt(key); }

    vmtest::PrivateStore store;
};

TEST(RpMargins, NegativeOffsetsAreStoredAbove1000)
{
    // A negative offset is stored as 1000 plus its size, -5 as 1005; 0 to 1000 are stored as they
    // are, and reading undoes both.
    struct Case {
        int offset, stored, readBack;
    } const cases[] = {{-5, 1005, -5}, {0, 0, 0}, {1000, 1000, 1000}, {-1, 1001, -1}, {160, 160, 160}};
    for (const Case &c : cases) {
        int v = c.offset;
        vm::MarginToReg(&v);
        EXPECT_EQ(v, c.stored) << c.offset;
        EXPECT_EQ(vm::MarginFromReg(v), c.readBack) << c.offset;
    }
    // A stored 1001 (what an entered 1001 would have become) reads back as -1.
    EXPECT_EQ(vm::MarginFromReg(1001), -1);
}

TEST_F(RpMarginsStore, DefaultsAndMissingKeys)
{
    // With only the defaults written, the offsets are 160, 8, 160, 8, 655, 8 and both indexes 0.
    const vm::RpPrintSettings s = vm::ReadRpPrintSettings();
    EXPECT_EQ(s.RpMargins, (vm::RpMarginArray{160, 8, 160, 8, 655, 8}));
    EXPECT_EQ(s.RpFormatIdx, 0);
    EXPECT_EQ(s.PrintModeIdx, 0);

    vm::RpRegWriteInt(vm::kRpFormatIdxKey, 2);
    EXPECT_EQ(vm::RpRegReadInt(vm::kRpFormatIdxKey), 2);

    // A missing key reads as -1, the value that the layout test treats as absent settings.
    vm::Registry().deleteKey("\\Software\\Velmora\\RpData\\TopAllo");
    EXPECT_EQ(vm::RpRegReadInt("\\Software\\Velmora\\RpData\\TopAllo"), -1);
    // Writing to a missing key does not create it, so the setting stays absent.
    vm::RpRegWriteInt("\\Software\\Velmora\\RpData\\TopAllo", 5);
    EXPECT_FALSE(vm::Registry().keyExists("\\Software\\Velmora\\RpData\\TopAllo"));
}

// All six entries are checked first; any wrong one keeps all of them out
// and the message names each.
TEST_F(RpMarginsStore, EntriesAreCheckedBeforeAnyIsStored)
{
    std::string message;
    // A leading blank is accepted and "$10" reads as 16; on success the message is left empty.
    EXPECT_EQ(vm::ParseRpMargins({"0", "-5", "1000", " 8", "655", "$10"}, &message),
              (vm::RpMarginArray{0, -5, 1000, 8, 655, 16}));
    EXPECT_TRUE(message.empty());

    // The bad entries are the second, fifth and sixth; each is named by its field caption in field
    // order with its own reason, and nothing is returned.
    EXPECT_FALSE(vm::ParseRpMargins({"160", "abc", "160", "8", "1001", "-2147483000"}, &message));
    EXPECT_EQ(vm::text::fromCp1250(message), "Az eltolások nem lettek mentve, mert hibás:\n"
                                            "Régi álló Felso: 'abc' nem egész szám.\n"
                                            "Új fekvo Bal: 1001 nagyobb 1000-nél.\n"
                                            "Új fekvo Felso: -2147483000 túl kicsi.");

    // Writing goes through MarginToReg: -5 is stored as 1005 for the second field and 1000 stays
    // 1000 for the third, and reading back gives the entered values again.
    vm::WriteRpMargins({12, -5, 1000, 0, 655, -1});
    EXPECT_EQ(stored("\\Software\\Velmora\\RpData\\TopAlloRegi"), 1005);
    EXPECT_EQ(stored("\\Software\\Velmora\\RpData\\LeftAllo"), 1000);
    EXPECT_EQ(vm::ReadRpPrintSettings().RpMargins, (vm::RpMarginArray{12, -5, 1000, 0, 655, -1}));
}
