#pragma once
// The prescription the printing tests print: the sample database's patient
// (Kovács Mária, TAJ 123456788, BNO I10H0) with a drug, printed on 5 March
// 2024 at ten in the morning on data closed on 1 March 2024.

#include "platform/text.h"
#include "pages/rp/rpprintform.h"

#include <QDateTime>

namespace vmtest {

inline vm::RpPrintData samplePrescription()
{
    using vm::text::cp;
    vm::RpPrintData d;
    d.BetegNev = cp("Kovács Mária");
    d.BetegCim1 = cp("1137 Budapest");
    d.BetegCim2 = cp("Pozsonyi út 12. II/4.");
    d.BetegSzulDat = "19500203";
    d.BetegTAJ = "123456788";
    d.BetegBNO = "I10H0";
    d.FelirDat = "2024.03.05.";
    d.RpItemKind = vm::rikGy;
    d.TttKod = "200012345";
    d.GyogyszerNev = "RAMIPRIL-PANNON 5 MG TABLETTA";
    d.Mennyiseg = "2";
    d.KiszertipIdx = 3;
    d.GyogyszerDs = {"D.S.:", cp("naponta reggel 1 tablettát")};
    d.RpNevSor = d.GyogyszerNev;
    d.RpKiszSor = "Tabl.Orig No. duas (II)";
    d.SzoJavDatum = std::string(vm::kEmptyMaskDate);
    d.NaploSzam = "2024/0312";
    d.ZarasDatum = "2024.03.01.";
    return d;
}

inline QDateTime sampleNow()
{
    return QDateTime(QDate(2024, 3, 5), QTime(10, 0));
}

} // namespace vmtest
