#include "pages/rp/Szakjavprint.h"

#include <initializer_list>
#include <iterator>

namespace vm {

namespace {

QString u(const char *utf8) { return QString::fromUtf8(utf8); }

// What differs between the two sheets: captions (UTF-8) and left edges (mm)
// of the item table's headings and cells.
struct Sheet {
    const char *title, *engedely, *erosseg, *idotartam, *alairas;
    double hatoanyagX, erossegX, bevitelX, adagolasX, emeltX, tamX, ind1X, kiemeltX, ind2X, javaslatX, idotartamX;
    double ha, he[3], bm, ad, tksz, tkp, tmp, jav;
    bool memo;
};

const Sheet kPageSheet = {
    "Szakorvosi javaslat támogatással történo gyógyszerrendeléshez", "muködési engedély száma", "hatáserossége",
    "idotartama", "Orvos saját kezu aláírása, valamint az orvosi bélyegzo azonosítható lenyomata",
    23.0, 44.7, 70.9, 95.5, 113.2, 115.4, 132.0, 149.8, 156.1, 180.4, 178.3,
    23.0, {45.8, 46.6, 46.3}, 73.0, 95.0, 115.9, 135.5, 156.6, 180.4,
    true,
};

const Sheet kWindowSheet = {
    "Szakorvosi javaslat támogatással történő gyógyszerrendeléshez", "működési engedély száma", "hatáserőssége",
    "időtartama", "Orvos saját kezű aláírása, valamint az orvosi bélyegző azonosítható lenyomata",
    21.2, 48.7, 72.0, 93.7, 111.7, 113.8, 130.2, 143.4, 149.8, 171.4, 169.3,
    21.2, {65.6, 65.6, 65.6}, 74.1, 93.1, 114.3, 129.1, 150.3, 171.4,
    false,
};

// The right edge of the item cells: the frame's inner side.
constexpr double kRightEdge = 199.0;
// The room left between a cell and the next column.
constexpr double kGap = 0.5;

} // namespace

TQRf::TQRf(QRfLayout layout, QWidget *parent) : QWidget(parent)
{
    const Sheet &sheet = layout == QRfLayout::Window ? kWindowSheet : kPageSheet;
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

    fixed(sheet.title, 16.9, 23.3, report::font(QStringLiteral("Arial"), 18));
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
    fixed(sheet.engedely, 99.5, 80.4, arial);
    OrvEng = field("OrvEng", 143.9, 80.4, 54, 6.3);

    fixed("Javasolt gyógyszer", 46.6, 99.5, arial);
    fixed("Támogatási kategória", 118.0, 101.6, arial);
    // The item table's headings, two lines of them: each is a cell from its
    // place to the next heading on its line and down to the line below, so
    // that a heading wider than its column wraps or gets smaller there
    // instead of running into the next one.
    const double first[kItems] = {120.7, 141.8, 160.9};
    struct Heading {
        const char *text;
        double x, y;
    };
    const auto headings = [&](std::initializer_list<Heading> line, const auto &bottom) {
        for (auto h = line.begin(); h != line.end(); ++h) {
            const double right = std::next(h) != line.end() ? std::next(h)->x - kGap : kRightEdge;
            report::Label *l = fixed(h->text, h->x, h->y, arial);
            l->width = right - h->x;
            l->height = bottom(h->y) - h->y;
            l->transparent = true;
        }
    };
    headings({{"BNO", 10.6, 110.1},
              {"Emelt - EÜ. tér. köt", sheet.emeltX, 110.6},
              {"Kiemelt - 100%", sheet.kiemeltX, 110.6},
              {"Javaslat", sheet.javaslatX, 110.6}},
             [](double y) { return y + 4.2; });   // down to the lower line, 4.2 mm under it everywhere
    headings({{"kód", 10.6, 114.3},
              {"hatóanyaga", sheet.hatoanyagX, 114.3},
              {sheet.erosseg, sheet.erossegX, 114.3},
              {"beviteli módja", sheet.bevitelX, 114.3},
              {"adagolása", sheet.adagolasX, 114.3},
              {"tám. mért.", sheet.tamX, 114.8},
              {"ind. pont", sheet.ind1X, 114.8},
              {"ind. pont", sheet.ind2X, 114.8},
              {sheet.idotartam, sheet.idotartamX, 114.8}},
             [&](double) { return first[0] - 0.4; });   // down to the first item

    // Each cell reaches to the next column on its line and prints its whole
    // text there, wrapped or smaller.
    const double second[kItems] = {127.0, 148.2, 167.2};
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
        bno[n] = item("bno", 10.6, first[n], sheet.ha - kGap, firstBottom);
        ha[n] = item("ha", sheet.ha, first[n], kRightEdge, firstBottom);
        he[n] = item("he", sheet.he[n], second[n], sheet.bm - kGap, secondBottom);
        bm[n] = item("bm", sheet.bm, second[n], sheet.ad - kGap, secondBottom);
        ad[n] = item("ad", sheet.ad, second[n], sheet.tksz - kGap, secondBottom);
        tksz[n] = item("tksz", sheet.tksz, second[n], sheet.tkp - kGap, secondBottom);
        tkp[n] = item("tkp", sheet.tkp, second[n], sheet.tmp - kGap, secondBottom);
        tmp[n] = item("tmp", sheet.tmp, second[n], sheet.jav - kGap, secondBottom);
        jav[n] = item("jav", sheet.jav, second[n], kRightEdge, secondBottom);
    }
    if (sheet.memo) {
        // The free text fills the width inside the frame, down to the date line.
        QRSzakjavMemo = QR.addMemo(QStringLiteral("QRSzakjavMemo"), 12.7, kMemoTop, 48.0, arial);
        QRSzakjavMemo->width = 185.0;
        QRSzakjavMemo->wordWrap = true;
        // Twenty lines of aids and journal numbers print whole, smaller.
        QRSzakjavMemo->shrinkToFit = true;
    }
    Datum = field("Datum", 19.1, 230.7, 54, 6.0);
    fixed(".....................................................................................................", 74.1,
          230.7, arial);
    fixed(sheet.alairas, 67.7, 239.2, arial);
}

} // namespace vm
