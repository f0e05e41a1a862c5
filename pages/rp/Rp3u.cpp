/*
 * Lays out the old prescription form with the same patient and title fields as the new form, at
 * other positions. QRLabel1 is added under the barcode for the specialist's data.
 */
#include "pages/rp/Rp3u.h"

namespace vm {

TRp3::TRp3(QWidget *parent) : TRpForm(QStringLiteral("Rp3"), QStringLiteral("Recept - régi formátum"), parent)
{
    SzulDat = field(QStringLiteral("SzulDat"), 65.4, 39.7);
    TitleBand1 = RpQR.addBand(QStringLiteral("TitleBand1"), 5, 4, 0);   // at the page margins
    Nev = field(QStringLiteral("Nev"), 10.1, 41.3);
    Cim1 = field(QStringLiteral("Cim1"), 10.1, 45.5);
    Cim2 = field(QStringLiteral("Cim2"), 10.1, 49.7);
    Eny = field(QStringLiteral("Eny"), 61.6, 49.2);
    Eu = field(QStringLiteral("Eu"), 21.2, 57.7);
    Taj = field(QStringLiteral("Taj"), 10.1, 68.8);
    Bno = field(QStringLiteral("Bno"), 46.6, 68.8);
    Datum = field(QStringLiteral("Datum"), 67.7, 68.8);
    // Here NemHely and Egy sit at x 93.1 below the flag line, not on the 75.9 mm flag line like
    // the other flags.
    NemHely = field(QStringLiteral("NemHely"), 93.1, 86.0);
    Norm = field(QStringLiteral("Norm"), 20.1, 75.9);
    Egy = field(QStringLiteral("Egy"), 93.1, 94.7);
    Hm = field(QStringLiteral("Hm"), 42.9, 75.9);
    Kgy = field(QStringLiteral("Kgy"), 52.9, 75.9);
    Ub = field(QStringLiteral("Ub"), 63.0, 75.9);
    Euk = field(QStringLiteral("Euk"), 73.0, 75.9);
    Eue = field(QStringLiteral("Eue"), 83.1, 75.9);
    Telj = field(QStringLiteral("Telj"), 92.9, 75.9);
    addBody(10.1, 81.0, 78.8);
    addBarCode(8.5, 167.2);
    // Placed 7.4 mm below the barcode's y of 167.2, at the same x of 8.5, in an 8-point font.
    QRLabel1 = RpQR.addLabel(QStringLiteral("QRLabel1"), 8.5, 174.6, report::font(QStringLiteral("Arial"), 8));
}

} // namespace vm
