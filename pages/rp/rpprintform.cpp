/*
 * Turns the plain RpPrintData of one prescription item into filled print forms and prints one of
 * them. FillRpForms writes the same patient fields, title boxes, body lines (from RpBodyLines) and
 * Code 128 barcode (BuildRpBarCode, then EncodeCode128C) into both TRp2 and TRp3. It also writes
 * the specialist data, in boxes on TRp2 and as one line on TRp3. RpLayoutFor then picks one form,
 * its orientation and its offsets from the settings, and PrintRpItem prints or previews only that
 * form. RpBodyLeftOff runs the same body lines through a copy of the chosen form's memo to find
 * the lines that would not fit, leaving the form untouched. Texts stay Windows-1250 bytes until ui
 * converts them for the labels.
 */
#include "pages/rp/rpprintform.h"

#include "platform/barcode.h"
#include "platform/convert.h"
#include "platform/text.h"
#include "pages/rp/Rp2f.h"
#include "pages/rp/Rp3u.h"
#include "pages/rp/rp.h"

#include <QStringList>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace vm {

namespace {

// A 16-byte buffer holds any int in these formats; the width in a format is only a minimum, so
// 1234 under "%03d" stays "1234".
std::string printed(const char *fmt, int value)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, fmt, value);
    return buf;
}

// Whole months between two moments: the days between them over the mean
// month of 30.4375 days, truncated. Days count as calendar days with the
// time of day as their fraction, so no clock change shifts them.
int WholeMonths(const QDate &date, const QDateTime &now)
{
    // For 60 days plus noon, days is 60.5, and 60.5 / 30.4375 ≈ 1.99 gives 1 month; fabs makes a
    // date after now count the same as one before it.
    const double days =
        double(date.daysTo(now.date())) + double(now.time().msecsSinceStartOfDay()) / (24.0 * 60 * 60 * 1000);
    return int(std::fabs(days) / 30.4375);
}

QString ui(std::string_view cp1250)
{
    return text::fromCp1250(cp1250);
}

QStringList uiLines(const std::vector<std::string> &lines)
{
    QStringList out;
    for (const std::string &line : lines)
        out << ui(line);
    return out;
}

} // namespace

// "123" becomes "1 2 3" and an empty text stays empty; it works byte by byte, so each Windows-1250
// letter counts as one character.
std::string SpaceOut(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i > 0)
            out += ' ';
        out += text[i];
    }
    return out;
}

std::string StripDots(std::string_view text)
{
    std::string out;
    std::copy_if(text.begin(), text.end(), std::back_inserter(out), [](char c) { return c != '.'; });
    return out;
}

// The division drops an odd last digit. "12345" gives the pairs 12 and 34 and the sum 1·12 + 2·34
// = 80, so the check symbol is (start value + 80) mod 103, the Code 128 rule that weights each
// symbol by its position.
std::string EncodeCode128C(std::string_view digits)
{
    const std::size_t n = digits.size() / 2;
    std::string out(1, barcode::fontChar(barcode::kStartC));
    long sum = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::string_view pair = digits.substr(2 * i, 2);
        // Only two decimal digits make a symbol: a sign or a blank would give
        // a value outside 0-99 and a barcode that reads wrong.
        if (!std::isdigit(static_cast<unsigned char>(pair[0])) || !std::isdigit(static_cast<unsigned char>(pair[1])))
            throw notAnInteger(pair);
        const int v = (pair[0] - '0') * 10 + (pair[1] - '0');
        out += barcode::fontChar(v);
        sum += long(i + 1) * v;
    }
    out += barcode::fontChar(int((barcode::kStartC + sum) % 103));
    out += barcode::fontChar(barcode::kStop);
    return out;
}

std::string BuildRpBarCode(const RpPrintData &rp, const QDateTime &now)
{
    const QDate day = rp.DayOfYearFromFelirDat ? strToDateYmd(rp.FelirDat) : now.date();
    std::string s = printed("%03d", day.dayOfYear());
    // A TAJ of any length other than nine is written as nine zeros.
    s += rp.BetegTAJ.size() == 9 ? rp.BetegTAJ : std::string("000000000");

    // The BNO: its first character's code (signed, as the C library gives
    // it), then characters 2-5, a 'H' in the 4th place written as '0'.
    const std::string &bno = rp.BetegBNO;
    // 'J' is written as 74 and an empty BNO as 0; a byte above 127 gives a negative number.
    s += std::to_string(bno.empty() ? 0 : int(static_cast<signed char>(bno[0])));
    std::string rest = bno.size() > 1 ? bno.substr(1, 4) : std::string();
    int flags = 0;
    // bno[3] is rest[2], and a BNO of four or more characters ensures rest has that index; "J45H0"
    // gives rest "4500" and flag 4.
    if (bno.size() > 3 && bno[3] == 'H') {
        rest[2] = '0';
        flags += 4;
    }
    s += rest;

    s += std::to_string(rp.JogcimIdx + 1);
    s += rp.TttKod;

    // An empty quantity counts as 1, and the kKiszNo packaging type writes 000 whatever the
    // quantity is.
    if (rp.KiszertipIdx == kKiszNo)
        s += "000";
    else
        s += printed("%03d", rp.Mennyiseg.empty() ? 1 : strToInt(rp.Mennyiseg));

    // An id of up to five characters is padded, so "123" gives "00123"; a longer one gives its
    // characters 2-6, and flag 1 marks that.
    if (rp.SzoAzon.empty()) {
        s += "00000";
    } else if (rp.SzoAzon.size() < 6) {
        s += printed("%05d", strToInt(rp.SzoAzon));
    } else {
        s += printed("%05d", strToInt(rp.SzoAzon.substr(1, 5)));
        flags += 1;
    }

    if (rp.SzoJavDatum != kEmptyMaskDate)
        s += printed("%02d", WholeMonths(strToDateYmd(rp.SzoJavDatum), now));
    else
        s += "00";

    s += "008";
    s += std::to_string(WholeMonths(strToDateYmd(rp.ZarasDatum), now));

    // flags sums 4 (an H in the BNO), 1 (a long specialist id) and 2 (substitution allowed), so it
    // stays one digit from 0 to 7.
    if (!rp.NemHelyett)
        flags += 2;
    s += std::to_string(flags);
    s += "0";
    return s;
}

std::vector<std::string> RpBodyLines(const RpPrintData &rp)
{
    std::vector<std::string> lines;
    // Only rikGy items start with a "/" line; a copy adds its marker 30 blanks to the right,
    // either on that line or on a line of its own.
    std::string head = rp.RpItemKind == rikGy ? "/" : "";
    if (rp.Masolat)
        head += std::string(30, ' ') + text::cp("MÁSOLAT");
    if (!head.empty())
        lines.push_back(head);

    // A rikMagi item shows its extra text in place of the name lines, so that text is not repeated
    // at the end.
    if (rp.RpItemKind == rikMagi)
        lines.insert(lines.end(), rp.RpE.begin(), rp.RpE.end());
    else
        for (std::string &line : SplitNameLine(rp.RpNevSor))
            lines.push_back(std::move(line));

    if (rp.KiszertipIdx != kKiszNemJelolt) {
        lines.push_back(rp.RpKiszSor);
        // Em dashes (0x97) as long as the product name, at most 40.
        lines.push_back(std::string(std::min<std::size_t>(rp.GyogyszerNev.size(), 40), char(0x97)));
    }
    // rikSe items print no D.S. lines.
    if (rp.RpItemKind != rikSe)
        lines.insert(lines.end(), rp.GyogyszerDs.begin(), rp.GyogyszerDs.end());
    if (rp.RpItemKind != rikMagi) {
        lines.emplace_back();
        lines.insert(lines.end(), rp.RpE.begin(), rp.RpE.end());
    }
    return lines;
}

void FillRpForms(TRp2 &rp2, TRp3 &rp3, const RpPrintData &rp, const QDateTime &now)
{
    const QString x = QStringLiteral("X");
    for (TRpForm *f : {static_cast<TRpForm *>(&rp2), static_cast<TRpForm *>(&rp3)}) {
        f->SzulDat->text = ui(SpaceOut(rp.BetegSzulDat));
        f->Nev->text = ui(rp.BetegNev);
        f->Cim1->text = ui(rp.BetegCim1);
        f->Cim2->text = ui(rp.BetegCim2);
        f->Eny->text = ui(SpaceOut(rp.BetegENY));
        f->Eu->text = ui(SpaceOut(rp.BetegEU));
        f->Taj->text = ui(SpaceOut(rp.BetegTAJ));
        f->Bno->text = ui(SpaceOut(rp.BetegBNO));
        f->Datum->text = ui(SpaceOut(StripDots(rp.FelirDat)));

        f->NemHely->text = rp.NemHelyett ? x : QString();
        // JogcimIdx 0-6 marks exactly one of these seven boxes, 7 and 8 mark two boxes each below,
        // 9 marks Egy, and any other index marks none.
        report::Label *const boxes[] = {f->Norm, f->Hm, f->Kgy, f->Ub, f->Euk, f->Eue, f->Telj};
        for (int i = 0; i < 7; ++i)
            boxes[i]->text = rp.JogcimIdx == i ? x : QString();
        f->Egy->text = rp.JogcimIdx == 9 ? x : QString();
        if (rp.JogcimIdx == 7) {
            f->Kgy->text = x;
            f->Euk->text = x;
        } else if (rp.JogcimIdx == 8) {
            f->Kgy->text = x;
            f->Eue->text = x;
        }
    }

    // The specialist's data: in boxes on the new form, on one line on the old.
    std::string line;
    // line collects the same data for the old form's single label; without a specialist id it
    // starts with " D:" or " Nsz:".
    rp2.Psz->text = rp.SzoAzon.empty() ? QString() : ui(SpaceOut(rp.SzoAzon));
    if (!rp.SzoAzon.empty())
        line = "Szak.jav.psz:" + rp.SzoAzon;
    rp2.SzJDatum->text = QString();
    if (rp.SzoJavDatum != kEmptyMaskDate) {
        line += " D:" + rp.SzoJavDatum;
        rp2.SzJDatum->text = ui(SpaceOut(StripDots(rp.SzoJavDatum)));
    }
    rp2.Naploszam->text = QString();
    if (!rp.NaploSzam.empty()) {
        rp2.Naploszam->text = ui(SpaceOut(rp.NaploSzam));
        line += " Nsz:" + rp.NaploSzam;
    }
    rp3.QRLabel1->text = ui(line);

    const QStringList body = uiLines(RpBodyLines(rp));
    rp2.RpTxt->lines = body;
    rp3.RpTxt->lines = body;

    // Both forms get the same digits, because both calls use the same now.
    rp2.BarCode->fontText = EncodeCode128C(BuildRpBarCode(rp, now));
    rp3.BarCode->fontText = EncodeCode128C(BuildRpBarCode(rp, now));
}

std::vector<std::string> RpBodyLeftOff(const TRp2 &rp2, const TRp3 &rp3, const RpPrintData &rp,
                                       const RpPrintSettings &settings)
{
    // The layout's form is the one that will print, so the size of its memo decides what is left
    // off.
    const TRpForm &form = RpLayoutFor(settings).oldForm ? static_cast<const TRpForm &>(rp3) : rp2;
    report::Memo body = *form.RpTxt;   // the form's body as it is, with this item's lines
    body.lines = uiLines(RpBodyLines(rp));
    std::vector<std::string> out;
    for (const QString &line : body.leftOff())
        out.push_back(text::toCp1250(line));
    return out;
}

RpLayout RpLayoutFor(const RpPrintSettings &s)
{
    const RpMarginArray &m = s.RpMargins;
    switch (s.RpFormatIdx) {
    case 0:
        // The old form sits 40 pixels further right than its stored offset says.
        return {true, false, m[kLeftAlloRegi] + 40, m[kTopAlloRegi]};
    case 1:
        return {false, false, m[kLeftAllo], m[kTopAllo]};
    case 2:
        return {false, true, m[kLeftFekvo], m[kTopFekvo]};
    default:
        // A negative index falls back to the old form and an index above 2 to the portrait new
        // form, both without offsets.
        return {s.RpFormatIdx <= 0, false, 0, 0};
    }
}

void PrintRpItem(TRp2 &rp2, TRp3 &rp3, const RpPrintData &rp, const RpPrintSettings &settings, const QDateTime &now,
                 QWidget *previewParent)
{
    FillRpForms(rp2, rp3, rp, now);
    const RpLayout layout = RpLayoutFor(settings);
    TRpForm &form = layout.oldForm ? static_cast<TRpForm &>(rp3) : static_cast<TRpForm &>(rp2);
    // TRp2 serves both new layouts, so its orientation is set again on every print.
    form.RpQR.orientation = layout.landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    // The shift lasts as long as moved, so the form returns to its place when this function
    // leaves, also when preview or print throws.
    const report::Shifted moved(form.RpQR, layout.dx, layout.dy);
    if (settings.PrintModeIdx == 1)
        form.RpQR.preview(previewParent);
    else
        form.RpQR.print();
}

} // namespace vm
