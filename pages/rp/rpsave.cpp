// Validation of the prescription and saving it to the patient INI file.
#include "pages/rp/rp.h"

#include "core/globaldata.h"
#include "core/paths.h"
#include "platform/dialogs.h"
#include "platform/maskedit.h"
#include "platform/radiogroup.h"
#include "platform/report.h"
#include "platform/richedit.h"
#include "platform/text.h"
#include "platform/treetext.h"
#include "pages/rp/eubno.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <algorithm>

namespace vm {

namespace {

// Without leading and trailing blanks and control characters.
std::string trimmed(const std::string &s)
{
    const auto keep = [](char c) { return static_cast<unsigned char>(c) > ' '; };
    const auto first = std::find_if(s.begin(), s.end(), keep);
    const auto last = std::find_if(s.rbegin(), s.rend(), keep).base();
    return first < last ? std::string(first, last) : std::string();
}

std::string joinLines(const std::vector<std::string> &lines)
{
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i)
        out += (i ? "\r\n" : "") + lines[i];
    return out;
}

} // namespace

RpPage::SaveOutcome RpPage::CheckAndSaveRp(bool thenPrint)
{
    const auto refuse = [](const char *utf8) {
        showMessage(text::cp(utf8));
        return SaveOutcome::Refused;
    };

    // Nothing on the prescription yet (vm's permanent-drug entry before a
    // drug is chosen): the other checks would name a missing product code.
    if (trimmed(cp(GyogyszerNev)).empty())
        return refuse("Előbb válasszon gyógyszert!");

    const std::string bno = trimmed(cp(BetegBNO));
    if (bno != cp(BetegBNO))
        setCp(BetegBNO, bno);
    if (bno.size() < 5) {
        BetegBNO->setFocus();
        return refuse("Rövid BNO kód");
    }
    // The barcode takes the letter's code and four digits.
    if (!IsBnoCode(bno))
        return refuse("Hibás BNO kód");
    if (RpItemKind != rikMagi && Mennyiseg->text().isEmpty()) {
        Mennyiseg->setFocus();
        return refuse("Adja meg a mennyiséget!");
    }
    const int title = JogcimGrp->itemIndex();
    if (JogcimGrp->itemText(title) == QStringLiteral("-"))
        return refuse("Nem rendelhető ilyen jogcímen");

    LoadBnoTree();
    if (IsEuTitle(title)) {
        if (!CheckEuBno(EmeltPontok, KiemeltPontok, RpItemKind == rikSe, bno, IsRaisedTitle(title),
                        JoinPath(m_ctx.data.DataPath, "bnohr.dat")))
            return SaveOutcome::Refused;
    } else {
        // A whole code of the tree: "A00-A" is no code because a heading holds it.
        const auto nodes = treetext::nodes(BnoTree);
        int &pos = m_ctx.SearchPos();
        pos = 0;
        while (pos < static_cast<int>(nodes.size())
               && BnoNodeCode(text::toCp1250(nodes[static_cast<std::size_t>(pos)]->text(0))) != bno)
            ++pos;
        if (pos == static_cast<int>(nodes.size()))
            return refuse("Hibás BNO kód");
    }

    PrintInputs print;
    print.itemKind = RpItemKind;
    print.itemName = cp(GyogyszerNev);
    print.quantity = cp(Mennyiseg);
    print.quantityRead = KiszertipGrp->itemIndex() != 7;   // "No.": the barcode writes 000
    print.szoAzon = cp(SzoAzon);
    if (SzoJavDatum->text() != SzoJavDatum->emptyText())
        print.szoJavDatum = cp(SzoJavDatum);
    print.taj = cp(BetegTAJ);
    print.tttKod = TttKod;
    // The date of issue is printed (and in vm read for the barcode): a day
    // that does not exist is refused in both programs.
    print.felirDat = cp(FelirDat);
    // Printing reads the closing date: a damaged zaras.inf must not leave a
    // saved item that cannot be printed.
    const bool printsNow = thenPrint && m_ctx.shared.Rp2 && m_ctx.shared.Rp3;
    if (printsNow)
        print.zarasDatum = m_ctx.shared.ZarasDatum;
    if (const auto error = PrintInputError(print)) {
        showMessage(*error);
        return SaveOutcome::Refused;
    }
    // The saved record keeps the whole text: the paper must too.
    if (const auto error = BodyLeftOffError()) {
        RpE->setFocus();
        showMessage(*error);
        return SaveOutcome::Refused;
    }

    // Without a printer that takes the job nothing is saved, so the press
    // once it does leaves one record, not a second one.
    if (printsNow && PrintModeGrp->itemIndex() != 1)
        report::explainFailure(report::requireDefaultPrinter,
                               text::cp(Masolat->isChecked() ? "A másolat nem lett kinyomtatva."
                                                             : "A recept nem lett rögzítve."));

    if (Masolat->isChecked())
        return SaveOutcome::Saved;

    FelirtGyFields f;
    f.GyogyszerNev = cp(GyogyszerNev);
    f.Mennyiseg = cp(Mennyiseg);
    f.Kiszertip = text::toCp1250(KiszertipGrp->itemText(KiszertipGrp->itemIndex()));
    f.Jogcim = text::toCp1250(JogcimGrp->itemText(title));
    f.Helyettesites = NemHelyett->isChecked() ? text::toCp1250(NemHelyett->text()) : text::cp("Helyettesíthető");
    f.Ds = joinLines(memoLines(GyogyszerDs));
    f.Bno = bno;
    f.VenyNo = cp(VenyNo);
    f.TttKod = TttKod;
    f.JogcimKod = text::toCp1250(JogcimRovGrp->itemText(title));
    f.Egyeb = joinLines(rpELines());
    if (const auto field = BadRecordField(f, m_variant.recordFields)) {
        showMessage(BadRecordFieldMessage(*field));
        return SaveOutcome::Refused;
    }

    const SaveTarget target = PatientIniForSave(m_ctx.data.DataPath);
    if (!target.message.empty()) {
        showMessage(target.message);
        return SaveOutcome::Failed;
    }
    std::string error;
    switch (AppendFelirtGy(target.path, FelirtGyRecord(f, m_variant.recordFields), PatientRead, &error)) {
    case AppendResult::Written:
        return SaveOutcome::Saved;
    case AppendResult::PatientChanged:
        showMessage(PatientChangedMessage(m_variant.reloadButton));
        return SaveOutcome::Failed;
    case AppendResult::NoPatient:
        showMessage(NoPatientMessage(target.path, m_variant.reloadButton));
        return SaveOutcome::Failed;
    case AppendResult::Failed:
        break;
    }
    showMessage(SaveFailedMessage(error));
    return SaveOutcome::Failed;
}

void RpPage::RpPrintClick()
{
    switch (CheckAndSaveRp(true)) {
    case SaveOutcome::Refused: showMessage(text::cp("Hibás adatok!")); break;
    case SaveOutcome::Saved: PrintRp(); break;
    case SaveOutcome::Failed: break;
    }
}

void RpPage::RpSaveOnlyClick()
{
    switch (CheckAndSaveRp()) {
    case SaveOutcome::Refused: showMessage(text::cp("Hibás adatok!")); break;
    case SaveOutcome::Saved: showMessage(text::cp("Recept elmentve.")); break;
    case SaveOutcome::Failed: break;
    }
}

} // namespace vm
