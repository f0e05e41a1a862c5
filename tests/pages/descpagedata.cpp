/*
 * Builds a small hand-written data directory for page tests: the constructor fills the in-memory
 * GlobalData and the fake navigator's name lists, then writes the matching description, index and
 * ingredient files as Windows-1250 text with CR LF, so each file agrees with the tables. Drug
 * keys, product indexes and message numbers are shared between the tables and the files, so
 * changing one side means changing the other. The temporary directory becomes current only after
 * every file is written, and the destructor restores the previous one.
 */
#include "descpagedata.h"

#include "platform/text.h"

#include <QDir>
#include <QFile>
#include <cstdio>

namespace vm::test {

namespace {

std::string cp(const std::string &utf8) { return text::cp(utf8); }

// Each record is exactly width bytes: the converted line is padded, or cut, to width - 2, then CR
// LF is added; with width 50 a 10-byte name becomes 48 bytes plus CR LF.
std::string FixedRecords(const std::vector<std::string> &utf8, std::size_t width)
{
    std::string all;
    for (const std::string &line : utf8) {
        std::string rec = cp(line);
        rec.resize(width - 2, ' ');
        all += rec + "\r\n";
    }
    return all;
}

const char *const kNames[] = {"Algopyrin 500 mg tabletta", "Betaloc 50 mg tabletta", "Cataflam 50 mg drazsé",
                              "Demalgon tabletta",         "Nutridrink vanília",     "Protifar por",
                              "Tápszer C",                 "Egyéb termék"};

// A product's GY.FUL record, opening with its key, for example "N02B B0201" for product 1, which
// is the same key the constructor puts in DrugKeyTab.
std::vector<std::string> Record(int product)
{
    char key[32];
    std::snprintf(key, sizeof key, "N02B B02%02d", product);
    std::vector<std::string> r = {key, "N02B B02", "#ar", "0,0", "#ha", "metamizol", "#ter"};
    // Forty filler lines make every description longer than the test view, which the jump tests
    // rely on to scroll.
    for (int k = 0; k < 40; ++k)
        r.push_back("Javallat sor " + std::to_string(k));
    for (const char *line : {"#rp", "$0", "napi 3x1 tabletta", "$2", "Vezetni nem szabad.", "#ell", "#mh", "#ov",
                             "N02B", "#til", "N02B B02"})
        r.push_back(line);
    if (product == 3) {   // the record ends before its poisoning section
        r.push_back("#nev");
        return r;
    }
    for (const char *line : {"#mer", "Gyomormosás, orvosi felügyelet.", "#r", "Vényköteles.", "#nev"})
        r.push_back(line);
    return r;
}

// haindinf.dat record: "%ld,%d" padded to 14 bytes, then CR LF.
std::string IndinRecord(long offset, int count)
{
    // For example, offset 6 with count 3 gives "6,3" plus 11 spaces, then CR LF: 16 bytes.
    char rec[32];
    std::snprintf(rec, sizeof rec, "%ld,%d", offset, count);
    std::string r = rec;
    r.resize(14, ' ');
    return r + "\r\n";
}

} // namespace

// dir is read from tmp in the initialiser list, so tmp must stay declared before dir.
DescPageData::DescPageData() : dir(tmp.path().toStdString()), m_oldCurrent(QDir::currentPath())
{
    data.DataPath = dir + "/";
    data.NameCount = 8;
    data.TapCount = 3;
    data.OtherCount = 1;
    // Products below DrugCount() go to the drug list and the rest to the nutrition list; with 8
    // names and DrugCount() equal to 4, indexes 4 to 7 go to the nutrition list.
    for (int i = 0; i < data.NameCount; ++i) {
        char key[32];
        std::snprintf(key, sizeof key, "N02B B02%02d", i);
        data.DrugKeyTab.push_back(key);
        data.DrugNames.push_back(cp(kNames[i]));
        (i < data.DrugCount() ? nav.gyNames : nav.tapNames) << QString::fromUtf8(kNames[i]);
    }
    // Keeps only the first TapCount nutrition names, so product 7 ("Egyéb termék") is in neither
    // list.
    nav.tapNames = nav.tapNames.mid(0, data.TapCount);

    data.AtcCodeTab = {"N", "N02", "N02B", "N02B B", "N02B B02"};
    data.AtcCount = 5;

    // Messages: the headings the jumps search for, "M<n>" elsewhere.
    for (int n = 0; n < 300; ++n)
        data.MsgTab.push_back("M" + std::to_string(n));
    const std::pair<int, const char *> messages[] = {
        {1, "A készítmény neve:"},   {3, "ATC:"},
        {5, "Kiszerelések:"},        {31, "Hatóanyag:"},
        {32, "Adagolás:"},           {33, "Felnőtteknek:"},
        {35, "Beteg tudomására hozandó:"},
        {37, "Ellenjavallatok:"},    {39, "Mellékhatások:"},
        {40, "Óvatosan együttadható:"}, {41, "Együttadása kerülendő:"},
        {44, "Mérgezés esetén teendő:"}, {45, "Megjegyzés:"},
    };
    for (const auto &[n, text] : messages)
        data.MsgTab[static_cast<std::size_t>(n)] = cp(text);

    // nevpos.dat gets one 10-byte line per product holding that record's byte offset in GY.FUL,
    // taken before the record is appended; product 0's line is "0" padded to 8 bytes, then CR LF.
    std::string gy, nevpos;
    for (int i = 0; i < data.NameCount; ++i) {
        char rec[16];
        std::snprintf(rec, sizeof rec, "%-8zu\r\n", gy.size());
        nevpos += rec;
        for (const std::string &line : Record(i))
            gy += cp(line) + "\r\n";
    }
    writeFile("GY.FUL", gy);
    writeFile("nevpos.dat", nevpos);
    writeFile("atcnrend.dat", FixedRecords({"IDEGRENDSZER", "FÁJDALOMCSILLAPÍTÓK", "Egyéb fájdalomcsillapítók",
                                            "Pirazolonok", "metamizol"},
                                           128));
    writeFile("ellnrend.dat", "");
    writeFile("mhnrend.dat", "");
    std::vector<std::string> names(std::begin(kNames), std::end(kNames));
    writeFile("nevrend.dat", FixedRecords(names, 50));
    writeFile("rend.dat", "");

    // The active ingredients.
    const std::vector<std::vector<int>> lists = [] {
        // Indexed by Ingredient; the empty slots for kTooMany, kJust1200 and kJust601 are filled
        // below. kBadIndex holds 99, past the eight names.
        std::vector<std::vector<int>> l = {{0, 3}, {2, 1, 5}, {}, {}, {}, {}, {0, 99}};
        for (int k = 0; k < 1201; ++k)
            l[kTooMany].push_back(k % 4);
        l[kJust1200].assign(l[kTooMany].begin(), l[kTooMany].begin() + 1200);
        l[kJust601].assign(l[kTooMany].begin(), l[kTooMany].begin() + 601);
        return l;
    }();
    std::string inf, ind;
    // Each haindinf.dat record gives where an ingredient's product list starts in haind.dat and
    // how many lines it has; kMetamizol is at offset 0 with count 2, so kParacetamol starts at 6,
    // after "0\r\n3\r\n".
    for (const auto &list : lists) {
        inf += IndinRecord(static_cast<long>(ind.size()), static_cast<int>(list.size()));
        for (int d : list)
            ind += std::to_string(d) + "\r\n";
    }
    writeFile("haindinf.dat", inf);
    writeFile("haind.dat", ind);
    // One name per Ingredient, in the enum's order.
    writeFile("harend2.dat", cp("metamizol\r\nparacetamol\r\nnincs ilyen\r\ntúl sok\r\néppen 1200\r\néppen 601\r\n"
                                "rossz index\r\n"));

    // Done last, once every file exists; the destructor switches back.
    QDir::setCurrent(tmp.path());
}

DescPageData::~DescPageData() { QDir::setCurrent(m_oldCurrent); }

void DescPageData::writeStartupFiles() const
{
    writeFile("NICHE.DAT", "1\tElso niche\r\n");
    std::string msg;
    for (const auto &m : data.MsgTab)
        msg += m.value_or("NULL") + "\r\n";
    writeFile("MSG.DAT", msg);
    writeFile("inf.dat", "8,5,0,0,0,0,0,0,0,0,3,1,0\r\n");
    std::string kod;
    // Drug keys followed by ATC codes, each padded or cut to 10 bytes, with no separators.
    for (const auto *tab : {&data.DrugKeyTab, &data.AtcCodeTab})
        for (std::string code : *tab) {
            code.resize(10, ' ');
            kod += code;
        }
    writeFile("KOD.DAT", kod);
    writeFile("xd.dat", "");
    writeFile("x.dat", "");
    writeFile("zaras.inf", cp("Velmora adatbázis 2024/3\r\n2024.03.15.\r\n"));
    writeFile("atcnren2.dat", "");   // the detailed list's tree: "-r" starts on that page
}

QString DescPageData::name(int product) const { return QString::fromUtf8(kNames[product]); }

// Replaces any earlier content; if the file cannot be opened, nothing is written and nothing is
// reported.
void DescPageData::writeFile(const std::string &name, const std::string &bytes) const
{
    QFile f(QString::fromStdString(dir + "/" + name));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

void DescPageData::removeFile(const std::string &name) const { QFile::remove(QString::fromStdString(dir + "/" + name)); }

// Declares code page 1250, so topic names are converted to it; each heading is colour 1, bold and
// size 28, and the 30 filler lines after it give every chapter more than a screen of text.
std::string HelpRtf(const QStringList &topics)
{
    std::string rtf = "{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}"
                      "{\\colortbl ;\\red0\\green0\\blue128;}\r\n\\pard\\f0\\fs20 ";
    rtf += cp("Velmora használati útmutató") + "\\par\r\n";
    for (const QString &topic : topics) {
        rtf += "\\cf1\\b\\fs28 " + text::toCp1250(topic) + "\\cf0\\b0\\fs20\\par\r\n";
        for (int k = 0; k < 30; ++k)
            rtf += "sor " + std::to_string(k) + "\\par\r\n";
    }
    return rtf + "}\r\n";
}

} // namespace vm::test
