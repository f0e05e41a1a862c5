// The on-screen prescription and the field handlers of the prescription page.
#include "pages/rp/rp.h"

#include "pages/rp/rpdata.h"

#include "core/globaldata.h"
#include "platform/convert.h"
#include "platform/dialogs.h"
#include "platform/maskedit.h"
#include "platform/radiogroup.h"
#include "platform/richedit.h"
#include "platform/text.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <cstdio>

namespace vm {

namespace {

// Repeated to draw the rule under the body's name and packaging lines; like every text in the
// body, it is a Windows-1250 byte.
constexpr char kEmDash = '\x97';   // Windows-1250


} // namespace



// Copies the patient and referral fields into the preview labels, marks the title boxes and
// rebuilds the body memo. It also leaves RpNevSor, TttKod and RpKiszSor set from the current item.
void RpPage::RefreshRpPanel()
{
    // The extra text overwrites the box's lines on every refresh, so edits made there last only
    // until the next refresh.
    if (!RpExtraTxt.empty()) {
        // While the item has an extra text, it is what the box shows.
        const std::vector<std::string_view> lines = text::lines(RpExtraTxt);
        setRpELines({lines.begin(), lines.end()});
    }

    BetNevLabel->setText(BetegNev->text());
    BetCim1Label->setText(BetegCim1->text());
    BetCim2Label->setText(BetegCim2->text());
    BetSzulDatLabel->setText(BetegSzulDat->text());
    BetEnyLabel->setText(BetegENY->text());
    BetEuLabel->setText(BetegEU->text());
    BetTajLabel->setText(BetegTAJ->text());
    BetBnoLabel->setText(BetegBNO->text());
    BetFelirDatLabel->setText(FelirDat->text());
    SzoJavAzonLabel->setText(SzoAzon->text());
    SzoJavDatLabel->setText(SzoJavDatum->text());
    SzoJavNszLabel->setText(NaploSzam->text());
    BetNemHelyLabel->setText(NemHelyett->isChecked() ? QStringLiteral("X") : QString());

    // A "-" title chosen by the user counts by its index too.
    const int title = JogcimGrp->itemIndex();
    // The row for each title index lists the boxes to mark. Titles 7 and 8 mark two boxes each:
    // Közgyógy together with the highlighted or the raised EÜ box.
    QLabel *const boxes[10][2] = {
        {BetNormLabel, nullptr},   {BetHmLabel, nullptr},     {BetKgyLabel, nullptr},
        {BetUbLabel, nullptr},     {BetEuKiemLabel, nullptr}, {BetEuEmLabel, nullptr},
        {BetTeljarLabel, nullptr}, {BetKgyLabel, BetEuKiemLabel}, {BetKgyLabel, BetEuEmLabel},
        {BetEgyediLabel, nullptr},
    };
    // Every box is cleared first so that a previous title's X does not stay. BetKgyLabel appears
    // in three rows but is cleared once.
    for (QLabel *box : {BetNormLabel, BetHmLabel, BetKgyLabel, BetUbLabel, BetEuKiemLabel, BetEuEmLabel,
                        BetTeljarLabel, BetEgyediLabel})
        box->clear();
    // With no title chosen (index -1), every box stays blank.
    if (title >= 0 && title < 10)
        for (QLabel *box : boxes[title])
            if (box)
                box->setText(QStringLiteral("X"));

    std::vector<std::string> body;
    // The body always opens with a "/" line; a copy also carries the word after 30 blanks.
    body.push_back(Masolat->isChecked() ? "/" + std::string(30, ' ') + text::cp("MÁSOLAT") : "/");
    if (RpItemKind != rikMagi) {
        if (NicheId != 0) {
            const auto &niche = m_ctx.data.NicheTab;
            // The table ends at the first id that is not positive. If no entry matches, RpNevSor
            // keeps the name it had before.
            for (std::size_t i = 0; i < niche.size() && niche[i].id > 0; ++i)
                if (niche[i].id == NicheId) {
                    RpNevSor = niche[i].name;
                    break;
                }
            char code[16];
            // Zero-padded to the nine digits of a TTT code, so 12345 becomes "000012345".
            std::snprintf(code, sizeof code, "%09d", NicheId);
            TttKod = code;
        } else {
            RpNevSor = cp(GyogyszerNev);
        }
        for (std::string &line : SplitNameLine(RpNevSor))
            body.push_back(std::move(line));
    }

    if (NicheId != 0) {
        if (NichePanel)
            NichePanel->show();
        // A NICHE item always uses the fourth packaging caption, followed by the tablet count. For
        // example, 3 boxes of 30 pieces write 90.
        std::string line = text::toCp1250(KiszertipGrp->itemText(3)) + " ";
        if (!Mennyiseg->text().isEmpty())
            line += std::to_string(strToInt(cp(Mennyiseg)) * DbPerDoboz);   // the number of tablets
        RpKiszSor = line;
        body.push_back(line);
        body.emplace_back(kRpNameLineMax, kEmDash);
    } else {
        if (NichePanel)
            NichePanel->hide();
        // Packaging choice 10 writes neither a packaging line nor a rule.
        if (KiszertipGrp->itemIndex() != 10) {
            RpKiszSor = text::toCp1250(KiszertipGrp->itemText(KiszertipGrp->itemIndex())) + " " + cp(MennyisegLatinul);
            body.push_back(RpKiszSor);
            // The rule is as long as the drug name but never longer than a name line (40).
            body.emplace_back(std::min<std::size_t>(cp(GyogyszerNev).size(), kRpNameLineMax), kEmDash);
        }
    }
    setMemoLines(BetMemo, body);
}

// An empty quantity clears only the monthly supply line. Otherwise the Latin text is always
// refreshed. The days are recomputed only when the page has a dose field, the quantity is positive
// and DaysPerPackage is positive.
void RpPage::MennyisegChange()
{
    if (Mennyiseg->text().isEmpty()) {
        if (m_variant.monthlySupplyLine)
            UpdateMonthlySupplyLine(0);   // no quantity, no supply line
        return;
    }
    const int n = strToInt(cp(Mennyiseg));
    setCp(MennyisegLatinul, LatinQuantity(n));
    if (m_variant.monthlySupplyLine)
        UpdateMonthlySupplyLine(n);
    else if (hXh && n > 0 && DaysPerPackage > 0)
        hXhChange();
}

void RpPage::JogcimGrpClick()
{
    // setItemIndex below is wrapped in this flag, so that the reverted choice is not checked
    // again.
    if (m_revertingJogcim)
        return;
    const int title = JogcimGrp->itemIndex();
    if (JogcimGrp->itemText(title) == QLatin1String("-")) {
        showMessage(text::cp("Nem rendelhető ilyen jogcímen"));
        // The product may not be prescribed with this title: the choice
        // goes back to the title chosen before, so that the refused one is
        // never saved or printed.
        m_revertingJogcim = true;
        JogcimGrp->setItemIndex(m_jogcimBefore);
        m_revertingJogcim = false;
        return;
    }
    // Only accepted titles are remembered, so a refusal always goes back to the last valid one.
    m_jogcimBefore = title;
    // These indices are the EÜ titles, alone or combined with Közgyógy. For drugs and aids, they
    // open the BNO list while its button still shows its code-table caption.
    const bool euTitle = title == 4 || title == 5 || title == 7 || title == 8;
    if (euTitle && (RpItemKind == rikGy || RpItemKind == rikSe) && BnoKodokCaption() == QString::fromUtf8("Kódtábla"))
        BnoKodokClick();
    RefreshRpPanel();
}

// Only the year digits of both dates are compared. A patient born in December of the year before
// the prescription's year therefore counts as one year old.
void RpPage::BetegSzulDatChange()
{
    // Whole years of the calendar: the month and the day do not count.
    const int age = strToInt(cp(FelirDat).substr(0, 4)) - strToInt(cp(BetegSzulDat).substr(0, 4));
    setCp(BetegKora, text::cp("Kora: ") + std::to_string(age) + text::cp(" év"));
    RefreshRpPanel();
}

void RpPage::SzoJavDatumDblClick()
{
    setCp(SzoJavDatum, DateText(Today()));
}

} // namespace vm
