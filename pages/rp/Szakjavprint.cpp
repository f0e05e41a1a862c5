#include "pages/rp/Szakjavprint.h"

namespace vm {

namespace {

QString u(const char *utf8) { return QString::fromUtf8(utf8); }

} // namespace

TQRf::TQRf(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QRf"));
    setWindowTitle(u("Szakorvosi javaslat"));
    QR.title = u("Szakorvosi javaslat");
    QR.margins = QMarginsF(10, 10, 10, 10);
    QR.frame = true;

    const QFont arial = report::font(QStringLiteral("Arial"), 10);
    const QFont heading = report::font(QStringLiteral("Arial"), 14);
    const auto fixed = [&](const char *text, double x, double y, const QFont &f) {
        report::Label *l = QR.addLabel(QString(), x, y, f);
        l->text = u(text);
        return l;
    };
    // A field is a cell of its column down to the next line: its whole text
    // is printed in it (wrapped, or smaller), and never covers the next one.
    const auto field = [&](const char *name, double x, double y, double width, double height) {
        report::Label *l = QR.addLabel(QString::fromLatin1(name), x, y, arial);
        l->width = width;
        l->height = height;
        return l;
    };

    fixed("Szakorvosi javaslat támogatással történo gyógyszerrendeléshez", 16.9, 23.3,
          report::font(QStringLiteral("Arial"), 18));
    fixed("Beteg", 19.1, 40.2, heading);
    fixed("Orvos", 99.5, 40.2, heading);
    fixed("neve:", 19.1, 50.8, arial);
    Betnev = field("Betnev", 50.8, 50.8, 47, 8.5);
    fixed("neve:", 99.5, 50.8, arial);
    OrvNev = field("OrvNev", 143.7, 50.8, 54, 8.5);
    fixed("lakcíme", 19.1, 59.3, arial);
    BetCim1 = field("BetCim1", 50.8, 59.3, 47, 6.3);
    fixed("munkahely címe", 99.5, 59.3, arial);
    OrvCim1 = field("OrvCim1", 143.9, 59.3, 54, 8.4);
    BetCim2 = field("BetCim2", 50.8, 65.6, 47, 8.5);
    OrvCim2 = field("OrvCim2", 144.2, 67.7, 54, 6.4);
    fixed("születési ideje", 19.1, 74.1, arial);
    BetSzulDat = field("BetSzulDat", 50.8, 74.1, 47, 6.3);
    fixed("munkahely telefonszám", 99.5, 74.1, arial);
    OrvTel = field("OrvTel", 143.9, 74.1, 54, 6.3);
    fixed("TAJ", 19.1, 80.4, arial);
    BetTaj = field("BetTaj", 50.8, 80.4, 47, 6.3);
    fixed("muködési engedély száma", 99.5, 80.4, arial);
    OrvEng = field("OrvEng", 143.9, 80.4, 54, 6.3);

    fixed("Javasolt gyógyszer", 46.6, 99.5, arial);
    fixed("Támogatási kategória", 118.0, 101.6, arial);
    fixed("BNO", 10.6, 110.1, arial);
    fixed("Emelt - EÜ. tér. köt", 113.2, 110.6, arial);
    fixed("Kiemelt - 100%", 149.8, 110.6, arial);
    fixed("Javaslat", 180.4, 110.6, arial);
    fixed("kód", 10.6, 114.3, arial);
    fixed("hatóanyaga", 23.0, 114.3, arial);
    fixed("hatáserossége", 44.7, 114.3, arial);
    fixed("beviteli módja", 70.9, 114.3, arial);
    fixed("adagolása", 95.5, 114.3, arial);
    fixed("tám. mért.", 115.4, 114.8, arial);
    fixed("ind. pont", 132.0, 114.8, arial);
    fixed("ind. pont", 156.1, 114.8, arial);
    fixed("idotartama", 178.3, 114.8, arial);

    const double first[kItems] = {120.7, 141.8, 160.9};
    const double second[kItems] = {127.0, 148.2, 167.2};
    const double heX[kItems] = {45.8, 46.6, 46.3};
    constexpr double kMemoTop = 179.9;
    for (int n = 0; n < kItems; ++n) {
        const QString k = QString::number(n + 1);
        // A row's first line reaches down to its second; the second line's
        // cells down to the next item (the free text under the last).
        const double firstBottom = second[n];
        const double secondBottom = (n + 1 < kItems ? first[n + 1] : kMemoTop) - 0.4;
        const auto item = [&](const char *name, double x, double y, double right, double bottom) {
            return field((name + k.toStdString()).c_str(), x, y, right - x, bottom - y);
        };
        bno[n] = item("bno", 10.6, first[n], 22.0, firstBottom);
        ha[n] = item("ha", 23.0, first[n], 199.0, firstBottom);
        he[n] = item("he", heX[n], second[n], 72.0, secondBottom);
        bm[n] = item("bm", 73.0, second[n], 94.0, secondBottom);
        ad[n] = item("ad", 95.0, second[n], 115.0, secondBottom);
        tksz[n] = item("tksz", 115.9, second[n], 135.0, secondBottom);
        tkp[n] = item("tkp", 135.5, second[n], 156.0, secondBottom);
        tmp[n] = item("tmp", 156.6, second[n], 180.0, secondBottom);
        jav[n] = item("jav", 180.4, second[n], 199.0, secondBottom);
    }
    // The free text fills the width inside the frame, down to the date line.
    QRSzakjavMemo = QR.addMemo(QStringLiteral("QRSzakjavMemo"), 12.7, kMemoTop, 48.0, arial);
    QRSzakjavMemo->width = 185.0;
    QRSzakjavMemo->wordWrap = true;
    Datum = field("Datum", 19.1, 230.7, 54, 6.0);
    fixed(".....................................................................................................", 74.1,
          230.7, arial);
    fixed("Orvos saját kezu aláírása, valamint az orvosi bélyegzo azonosítható lenyomata", 67.7, 239.2, arial);
}

} // namespace vm
