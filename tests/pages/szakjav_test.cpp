#include "datadirtest.h"

#include "pages/rp/szakjav.h"

#include "platform/recordingdialogs.h"
#include "pages/rp/Szakjavprint.h"
#include "support/pdftext.h"

#include <QCheckBox>
#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <memory>

namespace vm {
namespace {

using text::cp;
using Row = std::vector<std::string>;

RecordingDialogs &recorded() { return static_cast<RecordingDialogs &>(dialogs()); }

class Nav : public Navigator {
public:
    void GoToLeirTab(int, QWidget *) override {}
    void GoToRpTab(QWidget *) override {}
    void SetGyTapItems(SimpleCombo *, int) override {}
    QWidget *CallerTab() const override { return nullptr; }
    void ReloadPatient() override { ++reloads; }
    int reloads = 0;
};

std::string nameRecord(const std::string &utf8)
{
    std::string r = cp(utf8);
    r.resize(126, ' ');
    return r + "\r\n";
}

class SzjPageTest : public vmtest::DataDirTest {
protected:
    void SetUp() override
    {
        DataDirTest::SetUp();
        data.AtcCodeTab = {"C", "C09", "C09A", "C09A A", "C09A A05"};
        data.AtcCount = 5;
        std::string names;
        for (const char *n : {"KERINGÉS", "  RAS-RA HATÓ SZEREK", "    ACE-GÁTLÓK", "      ACE-gátlók",
                              "        ramipril"})
            names += nameRecord(n);
        ASSERT_TRUE(files::replaceFile(dir + "/atcnrend.dat", names));
        writeLines("VM.INI", {"[Velmora Beallitasok]", "BetegAdatokIniPath=OrdaBeteg.ini"});
        writeLines("OrdaBeteg.ini", {"[BetegAdatok]", "OrvosNeve=Dr. Szilágyi Péter", "OrvosMhCim1=1137 Budapest",
                                     "OrvosMhTel=06-1-555-0134", "OrvosMukEng=45678"});
        page = std::make_unique<SzjPage>(PageContext{data, shared, nav});
        recorded().clear();
    }

    // The prescription page's hand-over of a drug.
    void addDrug(const std::string &bno, const std::string &atc = "C09A A05", const std::string &naplo = "",
                 const std::array<std::string, 5> &patient = kovacs)
    {
        shared.SzjBno = bno;
        shared.SzjAtc = atc;
        shared.SzjErosseg = "2";
        shared.SzjBevitel = "9";
        shared.SzjEmeltMertek = "90%";
        shared.SzjEmeltPont = "12";
        shared.SzjKiemeltPont = "";
        shared.SzjInited = false;
        page->AddToSzakjav(true, patient, naplo);
    }
    Row row(int r) const
    {
        Row out;
        for (int c = 0; c < 9; ++c)
            out.push_back(SzjPage::Cell(page->gg, c, r));
        return out;
    }
    int filledRows() const
    {
        int n = 0;
        for (int r = 1; r <= 9; ++r)
            n += !SzjPage::Cell(page->gg, 0, r).empty();
        return n;
    }

    static inline const std::array<std::string, 5> kovacs = {cp("Kovács Mária"), "1137 Budapest", cp("Pozsonyi út 12."),
                                                              "19500203", "123456788"};
    SharedState shared;
    Nav nav;
    std::unique_ptr<SzjPage> page;
};

TEST_F(SzjPageTest, ADrugBecomesARowWithThePatientAndTheDoctor)
{
    EXPECT_EQ(SzjPage::Cell(page->gg, 0, 0), "");   // no headings before the first item
    addDrug("I2100", "C09A A05", "2024/0312");
    EXPECT_EQ(row(0), (Row{"BNO", cp("Hatóanyag"), cp("Hatáserősség"), cp("Bevitel módja"), cp("Adagolás"),
                           cp("Emelt tám. mértéke"), cp("Emelt ind. sorszám"), cp("Kiemelt ind. sorszám"),
                           cp("Javaslat időtartama")}));
    EXPECT_EQ(row(1), (Row{"I2100", "ramipril", "+", cp("orális szilárd"), cp("KITÖLTENDŐ"), "90%", "12", "",
                           cp("KITÖLTENDŐ")}));
    EXPECT_EQ(SzjPage::Cell(page->bg, 1, 1), cp("Kovács Mária"));
    EXPECT_EQ(SzjPage::Cell(page->bg, 0, 5), "TAJ");
    EXPECT_EQ(SzjPage::Cell(page->og, 1, 1), cp("Dr. Szilágyi Péter"));
    EXPECT_EQ(SzjPage::Cell(page->og, 1, 3), "");   // a key the file lacks
    EXPECT_EQ(SzjPage::Cell(page->og, 1, 5), "45678");
    EXPECT_TRUE(shared.SzjInited);
    EXPECT_TRUE(page->SzakjavPrew->isChecked());

    // A second drug takes the next row; every drug with a journal number adds its line.
    addDrug("", "N02B E01", "2024/0312");
    EXPECT_EQ(row(2)[0], cp("Üres BNO"));
    EXPECT_EQ(row(2)[1], "a hatoanyag");   // an ATC code the table lacks
    EXPECT_EQ(recorded().texts(), QStringList{QString::fromUtf8("Üres BNO")});
    EXPECT_EQ(page->SzakjavMemo->toPlainText(), QString::fromUtf8("Naplószám: 2024/0312\nNaplószám: 2024/0312"));
}

TEST_F(SzjPageTest, AnotherPatientsItemsGo)
{
    page->SzakjavMemo->setPlainText(QString::fromUtf8("Vércukormérő"));   // an aid, before the first item
    addDrug("I2100", "C09A A05", "2024/0312");
    addDrug("I2200");
    ASSERT_EQ(filledRows(), 2);
    EXPECT_EQ(page->SzakjavMemo->toPlainText(), QString::fromUtf8("Vércukormérő\nNaplószám: 2024/0312"));
    // A patient read of the same patient keeps them, another one clears them
    // and the free text written for the one before.
    std::array<std::string, 5> doctor;
    page->FillBlocks(kovacs, doctor);
    EXPECT_EQ(filledRows(), 2);
    std::array<std::string, 5> other = kovacs;
    other[4] = "987654321";
    page->FillBlocks(other, doctor);
    EXPECT_EQ(filledRows(), 0);
    EXPECT_EQ(page->SzakjavMemo->toPlainText(), "");
    EXPECT_EQ(SzjPage::Cell(page->bg, 1, 5), "987654321");

    // Without a TAJ the name tells two patients apart.
    std::array<std::string, 5> a = kovacs, b = kovacs;
    a[4] = b[4] = "";
    b[0] = cp("Nagy Péter");
    addDrug("I2100", "C09A A05", "", a);
    addDrug("I2200", "C09A A05", "", a);
    EXPECT_EQ(filledRows(), 2);
    addDrug("K2100", "C09A A05", "", b);
    EXPECT_EQ(filledRows(), 1);
    EXPECT_EQ(row(1)[0], "K2100");
}

TEST_F(SzjPageTest, AMedicalAidSetsThePageUpOnce)
{
    shared.SzjInited = false;
    page->AddToSzakjav(false, kovacs, "");
    EXPECT_EQ(row(1), (Row{"", "a hatoanyag", "n.a.", "ismeretlen", cp("KITÖLTENDŐ"), "", "", "", cp("KITÖLTENDŐ")}));
    addDrug("I2100");   // the aid's row has no BNO: the drug takes it
    EXPECT_EQ(row(1)[0], "I2100");
    EXPECT_EQ(filledRows(), 1);
    page->AddToSzakjav(false, kovacs, "");   // after a drug: nothing changes
    EXPECT_EQ(filledRows(), 1);
}

TEST_F(SzjPageTest, TheTenthItemIsNotDroppedSilently)
{
    for (int i = 0; i < 9; ++i)
        addDrug("I210" + std::to_string(i));
    recorded().clear();
    addDrug("I2200");
    EXPECT_EQ(filledRows(), 9);
    EXPECT_EQ(page->SzjRow, 0);
    ASSERT_EQ(recorded().shown.size(), 1u);
    EXPECT_TRUE(recorded().shown[0].text.contains(QString::fromUtf8("megtelt")));

    page->DelLastLineClick();
    EXPECT_EQ(row(9)[0], "");
    page->DelLineClick();
    EXPECT_EQ(row(1)[0], "I2101");
    EXPECT_EQ(filledRows(), 7);
}

TEST_F(SzjPageTest, DeletingRows)
{
    page->DelLastLineClick();   // an empty table: the headings stay, nothing moves
    page->DelLineClick();
    EXPECT_EQ(filledRows(), 0);
    addDrug("A0000");
    addDrug("B0000");
    addDrug("C0000");
    page->DelLineClick();
    EXPECT_EQ((Row{row(1)[0], row(2)[0], row(3)[0]}), (Row{"B0000", "C0000", ""}));
    EXPECT_EQ(row(0)[0], "BNO");
    page->DelLastLineClick();
    EXPECT_EQ(filledRows(), 1);
}

TEST_F(SzjPageTest, WithoutTheAtcNamesNoRowIsAdded)
{
    files::removeFile(dir + "/atcnrend.dat");
    addDrug("I2100");
    EXPECT_EQ(recorded().texts(), QStringList{QString::fromUtf8("ATC file nyitás hiba.")});
    EXPECT_EQ(filledRows(), 0);
    EXPECT_FALSE(shared.SzjInited);
    EXPECT_EQ(SzjPage::Cell(page->bg, 1, 1), cp("Kovács Mária"));
}

TEST_F(SzjPageTest, PrintingTakesTheCellsAsTheyStandAndNamesWhatDoesNotFit)
{
    TQRf form;
    shared.QRf = &form;
    for (const char *bno : {"A0000", "B0000", "C0000", "D0000", "E0000"})
        addDrug(bno);
    SzjPage::SetCell(page->bg, 1, 1, cp("Kovács Mária dr."));   // a hand edit
    SzjPage::SetCell(page->gg, 8, 2, cp("6 hónap"));
    page->SzakjavMemo->setPlainText(QString::fromUtf8("Első sor\nMásodik sor"));
    page->SzakjavPrew->setChecked(false);
    recorded().clear();
    page->PrintSzakjav->click();

    EXPECT_EQ(form.Betnev->text, QString::fromUtf8("Kovács Mária dr."));
    EXPECT_EQ(form.OrvEng->text, "45678");
    EXPECT_EQ(form.bno[0]->text, "A0000");
    EXPECT_EQ(form.ha[0]->text, "ramipril");
    EXPECT_EQ(form.he[0]->text, "+");
    EXPECT_EQ(form.jav[1]->text, QString::fromUtf8("6 hónap"));
    EXPECT_EQ(form.bno[2]->text, "C0000");
    EXPECT_EQ(form.QRSzakjavMemo->lines, (QStringList{QString::fromUtf8("Első sor"), QString::fromUtf8("Második sor")}));
    EXPECT_EQ(form.Datum->text, QDate::currentDate().toString("yyyy.MM.dd."));
    // Rows 4 and 5 are named, then the print fails clearly: this test has no printer.
    ASSERT_EQ(recorded().shown.size(), 2u);
    EXPECT_TRUE(recorded().shown[0].text.contains("4. sor: D0000 ramipril"));
    EXPECT_TRUE(recorded().shown[0].text.contains("5. sor: E0000 ramipril"));
    EXPECT_EQ(recorded().shown[1].kind, RecordingDialogs::Shown::Exception);
}

// Nothing stays off the printed sheet in silence. Twenty lines of free
// text (journal numbers of the drugs recommended, an aid, the doctor's own
// lines) print whole, smaller, without a word; the lines that even the
// smallest letter leaves off are named before the print, and so is a
// cell whose text does not fit its box.
TEST_F(SzjPageTest, PrintingNamesWhatStaysOffTheSheet)
{
    TQRf form;
    shared.QRf = &form;
    page->SzakjavPrew->setChecked(false);
    for (int i = 0; i < 3; ++i)
        addDrug("I2100", "C09A A05", "2024/0312");
    const auto print = [&](int ownLines) {
        page->SzakjavMemo->setPlainText(QString::fromUtf8("Naplószám: 2024/0312\nNaplószám: 2024/0312\n"
                                                          "Naplószám: 2024/0312\nVércukormérő készülék\t"));
        for (int i = 1; i <= ownLines; ++i)
            page->SzakjavMemo->appendPlainText(QStringLiteral("Sor %1 a javaslathoz").arg(i));
        recorded().clear();
        page->PrintSzakjav->click();
    };

    print(16);   // 20 lines
    EXPECT_TRUE(form.QRSzakjavMemo->leftOff().isEmpty());
    EXPECT_EQ(form.QRSzakjavMemo->lines.size(), 20);
    // The one message is the print's: this test has no printer.
    ASSERT_EQ(recorded().shown.size(), 1u) << recorded().texts().join('|').toStdString();
    EXPECT_EQ(recorded().shown[0].kind, RecordingDialogs::Shown::Exception);

    print(96);   // 100 lines: the last ones stay off, and are named
    const QStringList left = form.QRSzakjavMemo->leftOff();
    ASSERT_FALSE(left.isEmpty());
    EXPECT_EQ(left.last(), QStringLiteral("Sor 96 a javaslathoz"));
    ASSERT_EQ(recorded().shown.size(), 2u);
    const QString named = recorded().shown[0].text;
    EXPECT_TRUE(named.startsWith(QStringLiteral("A szabad szövegből %1 sor nem fér rá a lapra, ezek nem kerülnek "
                                                "nyomtatásra:\r\n„%2”\r\n")
                                     .arg(left.size())
                                     .arg(left[0])))
        << named.toStdString();
    if (left.size() > 10) {
        EXPECT_TRUE(named.endsWith(QStringLiteral("… és további %1 sor").arg(left.size() - 10))) << named.toStdString();
    }

    // A cell the smallest letter cannot hold is named with its text.
    const std::string dosage = cp("reggel 1 tabletta étkezés után, este fél tabletta, ") + std::string(300, 'x');
    SzjPage::SetCell(page->gg, 4, 2, dosage);
    print(0);
    ASSERT_EQ(recorded().shown.size(), 2u);
    EXPECT_EQ(recorded().shown[0].text,
              QString::fromUtf8("Ezek a mezők nem férnek ki egészen, a végük nem kerül nyomtatásra:\r\n"
                                "2. tétel, Adagolás: „")
                  + text::fromCp1250(dosage) + QString::fromUtf8("”"));
}

// Everything in a cell of the printed recommendation is printed, within
// its cell: a dosage of several words wraps in its row, a word wider than
// its column ("KITÖLTENDŐ") prints smaller, whole.
TEST_F(SzjPageTest, ThePrintedCellsHoldTheirWholeText)
{
    TQRf form;
    const char *dosage = "naponta 2x1 tabletta étkezés után";
    for (int n = 0; n < TQRf::kItems; ++n) {
        form.bno[n]->text = QStringLiteral("Üres BNO");
        form.ad[n]->text = QString::fromUtf8(dosage);
        form.jav[n]->text = QString::fromUtf8("KITÖLTENDŐ");
        form.bm[n]->text = QString::fromUtf8("orális szilárd");
    }
    form.Betnev->text = QString::fromUtf8("Dr. Kovácsné Szentgyörgyi Mária Magdolna Erzsébet");
    const QString path = QString::fromStdString(dir) + "/szakjav.pdf";
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(form.QR.toPdf());
    f.close();
    const vmtest::PdfPage page = vmtest::readPdfWords(path);
    ASSERT_TRUE(page.error.isEmpty()) << page.error.toStdString();

    std::vector<report::Label *> cells = {form.Betnev};
    for (int n = 0; n < TQRf::kItems; ++n)
        cells.insert(cells.end(), {form.bno[n], form.ad[n], form.jav[n], form.bm[n]});
    for (report::Label *cell : cells) {
        QStringList inside;
        for (const vmtest::PdfWord &w : page.words)
            if (w.left >= cell->left - 0.1 && w.right <= cell->left + cell->width + 0.1 && w.top >= cell->top - 0.6
                && w.bottom <= cell->top + cell->height + 0.6)
                inside << w.text;
        EXPECT_EQ(inside.join(' '), cell->text) << cell->name.toStdString();
    }
}

// vm's sheet has its own captions and left edges and no free text. On both
// sheets every cell of an item prints whole, within its column.
TEST(SzjPrintFormTest, EveryCellPrintsWholeAtItsSheetsLeftEdges)
{
    struct Sheet {
        vm::QRfLayout layout;
        std::vector<double> second;   // left edges of the second line: he, bm, ad, tksz, tkp, tmp, jav
        const char *caption;          // one caption of the sheet's own, and where it stands
        double captionX;
    } sheets[] = {
        {QRfLayout::Page, {45.8, 73.0, 95.0, 115.9, 135.5, 156.6, 180.4}, "hatáserossége", 44.7},
        {QRfLayout::Window, {65.6, 74.1, 93.1, 114.3, 129.1, 150.3, 171.4}, "hatáserőssége", 48.7},
    };
    for (const Sheet &sheet : sheets) {
        TQRf form(sheet.layout);
        EXPECT_EQ(form.QRSzakjavMemo != nullptr, sheet.layout == QRfLayout::Page);
        const report::Control *caption = nullptr;
        for (const auto &c : form.QR.controls())
            if (auto *l = dynamic_cast<const report::Label *>(c.get()); l && l->text == QString::fromUtf8(sheet.caption))
                caption = c.get();
        ASSERT_TRUE(caption) << sheet.caption;
        EXPECT_DOUBLE_EQ(caption->left, sheet.captionX);

        // The longest texts the table puts into each column.
        const QStringList texts = {"##", QString::fromUtf8("orális folyékony"), QString::fromUtf8("KITÖLTENDŐ"),
                                   "90%", "12345678", "1234567", QString::fromUtf8("KITÖLTENDŐ")};
        const std::array<report::Label *, 7> cells = {form.he[0], form.bm[0], form.ad[0], form.tksz[0],
                                                      form.tkp[0], form.tmp[0], form.jav[0]};
        for (std::size_t i = 0; i < cells.size(); ++i) {
            EXPECT_DOUBLE_EQ(cells[i]->left, sheet.second[i]) << i;
            cells[i]->text = texts[int(i)];
        }
        form.ha[0]->text = QString::fromUtf8("acetilszalicilsav és klopidogrel");
        QTemporaryDir tmp;
        const QString pdf = tmp.path() + "/szj.pdf";
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(form.QR.toPdf());
        f.close();
        const vmtest::PdfPage page = vmtest::readPdfWords(pdf);
        ASSERT_TRUE(page.error.isEmpty()) << page.error.toStdString();
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const double left = sheet.second[i], right = i + 1 < cells.size() ? sheet.second[i + 1] : 199.0;
            // A cell may wrap down to the next item's first line.
            QStringList words;
            for (const vmtest::PdfWord &w : page.words)
                if (w.top > 124 && w.top < 141 && w.left >= left - 0.3 && w.left < right - 0.3) {
                    words << w.text;
                    EXPECT_LE(w.right, right) << w.text.toStdString() << " of column " << i;
                }
            EXPECT_EQ(words.join(' '), texts[int(i)]) << "column " << i;
        }
    }
}

TEST(SzjTablesTest, ValuesOutsideTheTablesShowAsUnknown)
{
    EXPECT_EQ(HatasErossegText("5"), "##");
    EXPECT_EQ(BevitelModText("16"), "vaginalis");
    for (const char *bad : {"6", "-1", "x", "", "99999999999999999999", " 1"})
        EXPECT_EQ(HatasErossegText(bad), "n.a.") << bad;
    for (const char *bad : {"17", "O", "1000"})
        EXPECT_EQ(BevitelModText(bad), "ismeretlen") << bad;
}

TEST_F(SzjPageTest, ReloadingAsksThePrescriptionPage)
{
    page->BeOrBeolvas->click();
    EXPECT_EQ(nav.reloads, 1);
}

} // namespace
} // namespace vm
