/*
 * Lays out the new prescription form. Each patient and title field is placed at a fixed millimetre
 * position through field(), then the item body and the barcode follow. All positions are absolute,
 * so moving one box leaves the others where they are.
 */
#include "pages/rp/Rp2f.h"

namespace vm {

TRp2::TRp2(QWidget *parent) : TRpForm(QStringLiteral("Rp2"), QStringLiteral("Recept"), parent)
{
    SzulDat = field(QStringLiteral("SzulDat"), 88.9, 39.7);
    TitleBand1 = RpQR.addBand(QStringLiteral("TitleBand1"), 5, 4, 0);   // at the page margins
    Nev = field(QStringLiteral("Nev"), 10.1, 41.3);
    Cim1 = field(QStringLiteral("Cim1"), 10.1, 45.5);
    Cim2 = field(QStringLiteral("Cim2"), 10.1, 49.7);
    Eny = field(QStringLiteral("Eny"), 84.7, 49.2);
    Eu = field(QStringLiteral("Eu"), 41.3, 57.7);
    Taj = field(QStringLiteral("Taj"), 10.1, 68.8);
    Bno = field(QStringLiteral("Bno"), 46.6, 68.8);
    Datum = field(QStringLiteral("Datum"), 67.7, 68.8);
    NemHely = field(QStringLiteral("NemHely"), 108.5, 68.8);
    Norm = field(QStringLiteral("Norm"), 20.1, 77.8);
    Egy = field(QStringLiteral("Egy"), 33.9, 77.8);
    Hm = field(QStringLiteral("Hm"), 47.6, 77.8);
    Kgy = field(QStringLiteral("Kgy"), 60.3, 77.8);
    Ub = field(QStringLiteral("Ub"), 74.1, 77.8);
    Euk = field(QStringLiteral("Euk"), 87.8, 77.8);
    Eue = field(QStringLiteral("Eue"), 101.6, 77.8);
    Telj = field(QStringLiteral("Telj"), 115.1, 77.8);
    // Only this layout has these three boxes for the specialist's data. They share y 85.7 mm, one
    // line under the title flags at 77.8 mm.
    Psz = field(QStringLiteral("Psz"), 33.6, 85.7);
    SzJDatum = field(QStringLiteral("SzJDatum"), 54.2, 85.7);
    Naploszam = field(QStringLiteral("Naploszam"), 85.7, 85.7);
    addBody(10.1, 95.2, 87.0);
    // The barcode sits at y 190.5 mm, below the body that starts at 95.2 mm.
    addBarCode(23.3, 190.5);
}

} // namespace vm
