// Printing the prescription and the print layout settings (the offsets
// panel that F11 in the journal-number field opens, the layout and print
// mode groups).
#include "pages/rp/rp.h"

#include "platform/dialogs.h"
#include "platform/maskedit.h"
#include "platform/radiogroup.h"
#include "platform/report.h"
#include "platform/text.h"
#include "pages/rp/rpmargins.h"
#include "pages/rp/rpprintform.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <algorithm>

namespace vm {

namespace {

std::array<QLineEdit *, kRpMarginCount> marginEdits(const RpPage &page)
{
    return {page.LeftAlloRegi, page.TopAlloRegi, page.LeftAllo, page.TopAllo, page.LeftFekvo, page.TopFekvo};
}

} // namespace

RpPrintData RpPrintDataOf(const RpPage &page)
{
    RpPrintData d;
    d.BetegNev = RpPage::cp(page.BetegNev);
    d.BetegCim1 = RpPage::cp(page.BetegCim1);
    d.BetegCim2 = RpPage::cp(page.BetegCim2);
    d.BetegSzulDat = RpPage::cp(page.BetegSzulDat);
    d.BetegENY = RpPage::cp(page.BetegENY);
    d.BetegEU = RpPage::cp(page.BetegEU);
    d.BetegTAJ = RpPage::cp(page.BetegTAJ);
    d.BetegBNO = RpPage::cp(page.BetegBNO);
    d.FelirDat = RpPage::cp(page.FelirDat);
    d.RpItemKind = page.RpItemKind;
    d.TttKod = page.TttKod;
    d.GyogyszerNev = RpPage::cp(page.GyogyszerNev);
    d.Mennyiseg = RpPage::cp(page.Mennyiseg);
    d.JogcimIdx = page.JogcimGrp->itemIndex();
    d.KiszertipIdx = page.KiszertipGrp->itemIndex();
    d.Masolat = page.Masolat->isChecked();
    d.NemHelyett = page.NemHelyett->isChecked();
    d.GyogyszerDs = RpPage::memoLines(page.GyogyszerDs);
    d.RpE = page.rpELines();
    d.RpNevSor = page.RpNevSor;
    d.RpKiszSor = page.RpKiszSor;
    d.SzoAzon = RpPage::cp(page.SzoAzon);
    d.SzoJavDatum = RpPage::cp(page.SzoJavDatum);
    d.NaploSzam = RpPage::cp(page.NaploSzam);
    return d;
}

void RpPage::LoadPrintSettings()
{
    const RpPrintSettings s = ReadRpPrintSettings();
    RpMargins = s.RpMargins;
    // Selecting the stored choices fires the groups' click handlers, which
    // must neither write them back nor caption the window.
    m_loadingPrintSettings = true;
    RpFormat->setItemIndex(s.RpFormatIdx);
    PrintModeGrp->setItemIndex(s.PrintModeIdx);
    m_loadingPrintSettings = false;
    const auto edits = marginEdits(*this);
    for (int i = 0; i < kRpMarginCount; ++i)
        edits[i]->setText(QString::number(RpMargins[i]));
}

RpPrintData RpPage::PrintData() const
{
    RpPrintData data = RpPrintDataOf(*this);
    data.ZarasDatum = m_ctx.shared.ZarasDatum;
    if (!m_variant.niche) {
        // Without NICHE names the body's name and packaging lines are the
        // fields' own, taken as they stand now.
        data.RpNevSor = cp(GyogyszerNev);
        if (KiszertipGrp->itemIndex() != kKiszNemJelolt)
            data.RpKiszSor = text::toCp1250(KiszertipGrp->itemText(KiszertipGrp->itemIndex())) + " "
                             + cp(MennyisegLatinul);
    }
    data.DayOfYearFromFelirDat = m_variant.barcodeDayFromFelirDat;
    return data;
}

RpPrintSettings RpPage::PrintSettings() const
{
    return {RpMargins, RpFormat->itemIndex(), PrintModeGrp->itemIndex()};
}

std::optional<std::string> RpPage::BodyLeftOffError() const
{
    const SharedState &shared = m_ctx.shared;
    if (!shared.Rp2 || !shared.Rp3)
        return std::nullopt;
    const std::vector<std::string> lost = RpBodyLeftOff(*shared.Rp2, *shared.Rp3, PrintData(), PrintSettings());
    if (lost.empty())
        return std::nullopt;
    return text::cp("A recept szövegéből ") + std::to_string(lost.size())
           + text::cp(" sor nem férne rá a vényre, ezért a vény nem nyomtatható. Az első lemaradó sor: „") + lost[0]
           + text::cp("”. Rövidítse a recepten megjelenítendő további szöveget!");
}

void RpPage::PrintRp()
{
    SharedState &shared = m_ctx.shared;
    if (!shared.Rp2 || !shared.Rp3)
        return;   // a program without the print forms prints nothing
    const RpPrintData data = PrintData();
    const RpPrintSettings settings = PrintSettings();
    // The item is recorded by now (unless it is a copy): a print the
    // printer refused is reprinted as a copy, not recorded again.
    const std::string note = Masolat->isChecked()
                                 ? text::cp("A másolat nem lett kinyomtatva.")
                                 : text::cp("A recept rögzítve van, de nem lett kinyomtatva. Ne rögzítse újra: "
                                            "nyomtassa ki a „Másolat” bejelölésével.");
    // Today by the page's clock, at the time of day it is.
    report::explainFailure(
        [&] { PrintRpItem(*shared.Rp2, *shared.Rp3, data, settings, QDateTime(Today(), QTime::currentTime()), this); },
        note);
}

void RpPage::RpFormatClick()
{
    if (m_loadingPrintSettings)
        return;
    if (m_variant.formatInCaption)
        window()->setWindowTitle(QStringLiteral("Recept formátum: ") + RpFormat->itemText(RpFormat->itemIndex()));
    RpRegWriteInt(kRpFormatIdxKey, RpFormat->itemIndex());
}

void RpPage::PrintModeGrpClick()
{
    if (m_loadingPrintSettings)
        return;
    RpRegWriteInt(kRpPrintModeIdxKey, PrintModeGrp->itemIndex());
}

// All six entries are checked before anything is kept: a wrong one stores
// none of them and the message names each wrong entry.
void RpPage::SaveNewMarginsClick()
{
    std::array<std::string, kRpMarginCount> texts;
    const auto edits = marginEdits(*this);
    for (int i = 0; i < kRpMarginCount; ++i)
        texts[i] = cp(edits[i]);
    std::string message;
    const auto margins = ParseRpMargins(texts, &message);
    if (!margins) {
        showMessage(message);
        return;
    }
    RpMargins = *margins;
    WriteRpMargins(*margins);
}

void RpPage::NaploSzamKeyDown(int key)
{
    if (key != Qt::Key_F11)
        return;
    RpMarginPanel->setVisible(RpMarginPanel->isHidden());
}

} // namespace vm
