// The public-care list and the certificate: records appended whole, the
// certificate's lines with and without a list, the patient file (the TEMP
// rule included), emptying the list, and printing through a private
// print service.
#include "refpagesdata.h"

#include "platform/richedit.h"
#include "platform/text.h"
#include "pages/reference/kgy.h"
#include "pages/reference/kgylist.h"
#include "support/boxfocus.h"
#include "support/cupsserver.h"
#include "support/keys.h"
#include "support/pdftext.h"
#include "support/qtprinters.h"

#include <QApplication>
#include <QDir>
#include <QFontInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTextCursor>
#include <QtTest/qtestspontaneevent.h>
#include <gtest/gtest.h>

namespace {

using vm::text::cp;
using vm::test::recorded;

QStringList ui(const std::vector<std::string> &lines)
{
    QStringList out;
    for (const std::string &l : lines)
        out << vm::text::fromCp1250(l);
    return out;
}

TEST(KgyList, ARecordIsOneLineOfFiveFields)
{
    EXPECT_EQ(vm::KgyListRecord({"C09A A05", "200100226", "RAMIPRIL 5 MG", "TABL", "ramipril "}),
              "C09A A05;200100226;RAMIPRIL 5 MG;TABL;ramipril \r\n");
    EXPECT_EQ(vm::KgyListRecord({"", "1", "A;B", "x\r\ny", "z;"}), ";1;A,B;x  y;z,\r\n");

    EXPECT_EQ(vm::KgyHatoanyag("ramipril (C09AA05)"), "ramipril ");
    EXPECT_EQ(vm::KgyHatoanyag("ramipril"), "ramipril");
    EXPECT_EQ(vm::KgyHatoanyag("(C09)"), "");
}

TEST(KgyList, RecordsAreAppendedAndABadPathWritesNothing)
{
    vm::test::RefPagesDir d;
    ASSERT_TRUE(vm::KgyAppend(d.path("kgy.txt"), {"A", "1", "N", "F", "H"}));
    ASSERT_TRUE(vm::KgyAppend(d.path("kgy.txt"), {"B", "2", "N;2", "F", "H"}));
    EXPECT_EQ(d.bytes("kgy.txt"), "A;1;N;F;H\r\nB;2;N,2;F;H\r\n");
    EXPECT_TRUE(recorded().shown.empty());

    QDir(QString::fromStdString(d.dir)).mkdir("folder");
    for (const std::string &path : {std::string(), d.path("folder"), d.path("nincs/kgy.txt")}) {
        recorded().clear();
        EXPECT_FALSE(vm::KgyAppend(path, {"A", "1", "N", "F", "H"})) << path;
        EXPECT_EQ(recorded().texts(), QStringList{QString::fromUtf8("Velmora Beallitasok, KgyTxtPath hibás")}) << path;
    }
    EXPECT_FALSE(d.exists("nincs"));
}

TEST(KgyCertificate, TheLinesWithTwoDrugsAndWithoutAList)
{
    vm::KgyPersons p = vm::ReadKgyPersons("");   // no patient file: the defaults
    EXPECT_EQ(p.neve, "Beteg neve");
    EXPECT_EQ(p.orvnev, "");
    const QDate day(2024, 3, 7);

    const QStringList none = ui(vm::KgyCertificateLines(std::nullopt, p, day));
    ASSERT_EQ(none.size(), 44);
    EXPECT_EQ(none[2], QString(55, ' ') + QString::fromUtf8("Háziorvosi igazolás"));
    EXPECT_EQ(none[6], "Neve: Beteg neve");
    EXPECT_EQ(none[7], QString::fromUtf8("Születési neve: Beteg születési neve"));
    EXPECT_EQ(none[9], QString::fromUtf8("Lakóhelye: Irsz, Helység Utca, hsz."));
    EXPECT_EQ(none[10], QString::fromUtf8("Tartózkodási helye: tarkózkodási hely"));
    EXPECT_EQ(none[11], QString::fromUtf8("TAJ száma:TAJ"));
    EXPECT_EQ(none[20], QString::fromUtf8("1. Havi rendszerességgel rendelt gyógyszerek:"));
    EXPECT_EQ(none[21], "");
    EXPECT_TRUE(none[22].startsWith(QString::fromUtf8("2. Gyógyászati segédeszközök")));
    EXPECT_EQ(none[25], QString::fromUtf8("A háziorvos neve: "));
    EXPECT_EQ(none[34], "2024.03.07");
    EXPECT_EQ(none[38], "P. H.");
    EXPECT_EQ(none[42], QString(43, '.'));
    EXPECT_EQ(none[43], QString(14, ' ') + QString::fromUtf8("háziorvos aláírása"));

    p.neve = cp("Kovács Mária");
    const QStringList two = ui(vm::KgyCertificateLines(
        std::vector<std::string>{cp("C09A A05;200100226;RAMIPRIL-PANNON 5 MG;TABL;ramipril "), "X;1;csonka"}, p, day));
    ASSERT_EQ(two.size(), 44 + 24);
    EXPECT_EQ(two[6], QString::fromUtf8("Neve: Kovács Mária"));
    const QStringList first = two.mid(21, 12);
    EXPECT_EQ(first, (QStringList{"", "BNO: ?????", "ATC: C09A A05", "ttt: 200100226",
                                  QString::fromUtf8("Gyógyszer: RAMIPRIL-PANNON 5 MG"), QString::fromUtf8("Gyógyszer forma: TABL"),
                                  QString::fromUtf8("Hatóanyag: ramipril "), QString::fromUtf8("A hatóanyag napi mennyisége"),
                                  QString::fromUtf8("Napi adagolás"), QString::fromUtf8("Gyógyszer rendelésére vonatkozó jelzés"),
                                  QString::fromUtf8("Szak orvos pecsétszáma"), QString::fromUtf8("Megjegyzés")}));
    // A line of fewer fields shows the missing ones empty.
    EXPECT_EQ(two.mid(35, 5), (QStringList{"ATC: X", "ttt: 1", QString::fromUtf8("Gyógyszer: csonka"),
                                           QString::fromUtf8("Gyógyszer forma: "), QString::fromUtf8("Hatóanyag: ")}));
    EXPECT_EQ(two[45], "");
    EXPECT_TRUE(two[46].startsWith(QString::fromUtf8("2. Gyógyászati")));
}

struct KgyFixture {
    vm::test::RefPagesDir d;
    std::unique_ptr<vm::KgyPage> page;

    KgyFixture()
    {
        d.writeLines("VM.INI", {"[Velmora Beallitasok]", "KgyTxtPath=kgy.txt", "BetegAdatokIniPath=beteg.ini"});
        d.writeLines("beteg.ini", {"[BetegAdatok]", "Beteg neve=Kovács Mária", "Beteg TAJ=123456788",
                                   "[OrvosAdatok]", "orvnev=Dr. Szilágyi Péter", "orvtel=06-1-555-0134"});
    }
    void open(vm::KgyPageOptions options = {})
    {
        page = std::make_unique<vm::KgyPage>(d.context(), nullptr, options);
        page->SetClock([] { return QDate(2024, 3, 7); });
        page->resize(800, 600);
        page->show();
        QApplication::processEvents();
    }
    QStringList lines() const
    {
        QStringList out;
        for (int i = 0; i < page->KGyRtf->lineCount(); ++i)
            out << page->KGyRtf->lineText(i);
        return out;
    }
};

TEST(KgyPage, TheCertificateIsBuiltOnEveryShowFromTheListAndThePatientFile)
{
    KgyFixture f;
    f.d.writeLines("kgy.txt", {"C09A A05;200100226;RAMIPRIL-PANNON 5 MG;TABL;ramipril "});
    f.open();
    EXPECT_TRUE(recorded().shown.empty());
    QStringList text = f.lines();
    ASSERT_EQ(text.size(), 44 + 12);
    EXPECT_EQ(text[6], QString::fromUtf8("Neve: Kovács Mária"));
    EXPECT_EQ(text[11], QString::fromUtf8("TAJ száma:123456788"));
    EXPECT_EQ(text[23], "ATC: C09A A05");
    EXPECT_EQ(text[37], QString::fromUtf8("A háziorvos neve: Dr. Szilágyi Péter"));
    EXPECT_EQ(text[46], "2024.03.07");
    EXPECT_EQ(QFontInfo(f.page->KGyRtf->font()).family(), QFontInfo(QFont("Arial")).family());
    EXPECT_EQ(f.page->KGyRtf->font().pointSize(), 12);

    // Showing the page again builds it anew, once.
    f.page->hide();
    f.page->show();
    EXPECT_EQ(f.lines(), text);

    // "Listát kiürít" deletes the list at once, quietly, and leaves the text;
    // the next build has no drugs and says so.
    f.page->KgyEmptyList->click();
    EXPECT_FALSE(f.d.exists("kgy.txt"));
    EXPECT_TRUE(recorded().shown.empty());
    EXPECT_EQ(f.lines().size(), 56);
    f.page->KgyEmptyList->click();   // nothing to delete: nothing said
    EXPECT_TRUE(recorded().shown.empty());
    f.page->KgyLoad->click();
    EXPECT_EQ(recorded().texts(), QStringList{QString::fromUtf8("Üres közgyógy lista")});
    EXPECT_EQ(f.lines().size(), 44);
}

// The doctor's edits stay when the window is left for another program and
// activated again, also with the focus in the certificate.
TEST(KgyPage, ActivatingTheWindowAgainKeepsTheEdits)
{
    KgyFixture f;
    f.d.writeLines("kgy.txt", {"C09A A05;200100226;RAMIPRIL-PANNON 5 MG;TABL;ramipril "});
    f.open();
    vmtest::activate(f.page.get());
    f.page->KGyRtf->setFocus();
    f.page->KGyRtf->moveCursor(QTextCursor::End);
    vmtest::type(" Havonta ellenőrizve.");
    const QStringList edited = f.lines();
    ASSERT_TRUE(edited.last().endsWith(QString::fromUtf8("Havonta ellenőrizve.")));

    QWidget other;
    vmtest::activate(&other);
    vmtest::activate(f.page.get());
    EXPECT_EQ(vmtest::focused(), f.page->KGyRtf);
    EXPECT_EQ(f.lines(), edited);
    EXPECT_TRUE(recorded().shown.empty());
}

// Replaces the "BNO: ?????" of the first drug entry with code and adds a
// daily dose after its heading, by keys, as the doctor fills them in.
void FillInByHand(vm::KgyPage &page, const char *code)
{
    vmtest::activate(&page);
    vm::RichEdit &box = *page.KGyRtf;
    box.setFocus();
    const int bno = box.findText("BNO: ?????");
    ASSERT_GE(bno, 0);
    QTextCursor at = box.textCursor();
    at.setPosition(bno + 10);
    box.setTextCursor(at);
    for (int i = 0; i < 5; ++i)
        vmtest::press(Qt::Key_Backspace);
    vmtest::type(code);
    for (int i = 0; i < 7; ++i)   // to "Napi adagolás"
        vmtest::press(Qt::Key_Down);
    vmtest::press(Qt::Key_End);
    vmtest::type(": naponta 1x1");
    ASSERT_GE(box.findText(vm::text::cp("Napi adagolás: naponta 1x1")), 0);
}

const char *const kDropEdits =
    "Az igazolás szövegét kézzel módosította. Elveti a módosításokat, és újra összeállítja az igazolást?";

// vmprj: the hand entries of the certificate stay when the page is shown
// again (the doctor looked the BNO code up on another page), also when the
// list changed meanwhile; "Listát betölt/frissít" asks before it drops
// them. An unedited certificate is built on every show.
TEST(KgyPage, HandEntriesStayUntilTheDoctorAgreesToDropThem)
{
    KgyFixture f;
    f.d.writeLines("kgy.txt", {"C09A A05;200100226;RAMIPRIL-PANNON 5 MG;TABL;ramipril "});
    f.open();
    FillInByHand(*f.page, "I10H0");
    const QStringList edited = f.lines();
    ASSERT_EQ(edited.value(22), "BNO: I10H0");
    f.d.writeLines("kgy.txt", {"C09A A05;200100226;RAMIPRIL-PANNON 5 MG;TABL;ramipril ",
                               "C09C A01;206666666;Cozaar 28 x filmtabl.;FTBL;losartan"});

    f.page->hide();   // another page, and back
    f.page->show();
    QApplication::processEvents();
    EXPECT_EQ(f.lines(), edited);
    EXPECT_TRUE(recorded().shown.empty()) << recorded().texts().join('|').toStdString();

    recorded().boxAnswers = {vm::mb::IdNo};
    QTest::mouseClick(f.page->KgyLoad, Qt::LeftButton);
    ASSERT_EQ(recorded().shown.size(), 1u);
    EXPECT_EQ(recorded().shown[0].text, QString::fromUtf8(kDropEdits));
    EXPECT_EQ(recorded().shown[0].caption, QString::fromUtf8("Közgyógy igazolás"));
    EXPECT_EQ(recorded().shown[0].flags, vm::mb::YesNo | vm::mb::IconQuestion);
    EXPECT_EQ(f.lines(), edited);

    recorded().clear();
    recorded().boxAnswers = {vm::mb::IdYes};
    QTest::mouseClick(f.page->KgyLoad, Qt::LeftButton);
    EXPECT_EQ(recorded().texts(), QStringList{QString::fromUtf8(kDropEdits)});
    EXPECT_EQ(f.lines().size(), 44 + 24);
    EXPECT_EQ(f.lines().value(22), "BNO: ?????");

    // Unedited: every show and every press builds it without a question.
    recorded().clear();
    f.d.writeLines("kgy.txt", {"C09C A01;206666666;Cozaar 28 x filmtabl.;FTBL;losartan"});
    f.page->hide();
    f.page->show();
    EXPECT_EQ(f.lines().size(), 44 + 12);
    EXPECT_EQ(f.lines().value(23), "ATC: C09C A01");
    f.d.writeLines("kgy.txt", {});
    QTest::mouseClick(f.page->KgyLoad, Qt::LeftButton);
    EXPECT_EQ(f.lines().size(), 44);
    EXPECT_TRUE(recorded().shown.empty()) << recorded().texts().join('|').toStdString();
}

// vm's window has no rebuild button: coming up from hidden is its build,
// and with hand entries in the text it asks first, as the page's button
// does. "Nem" keeps them.
TEST(KgyWindow, ComingUpAgainAsksBeforeItDropsHandEntries)
{
    KgyFixture f;
    f.d.writeLines("kgy.txt", {"C09A A05;200100226;RAMIPRIL-PANNON 5 MG;TABL;ramipril "});
    f.open(vm::KgyPageOptions::Window());
    FillInByHand(*f.page, "I10H0");
    const QStringList edited = f.lines();
    f.d.writeLines("kgy.txt", {"C09C A01;206666666;Cozaar 28 x filmtabl.;FTBL;losartan"});

    recorded().boxAnswers = {vm::mb::IdNo};
    f.page->hide();
    f.page->show();
    QApplication::processEvents();
    EXPECT_EQ(recorded().texts(), QStringList{QString::fromUtf8(kDropEdits)});
    EXPECT_EQ(f.lines(), edited);

    recorded().clear();
    recorded().boxAnswers = {vm::mb::IdYes};
    f.page->hide();
    f.page->show();
    EXPECT_EQ(recorded().texts(), QStringList{QString::fromUtf8(kDropEdits)});
    EXPECT_EQ(f.lines().value(22), "BNO: ?????");
    EXPECT_EQ(f.lines().value(23), "ATC: C09C A01");

    recorded().clear();
    f.page->hide();
    f.page->show();
    EXPECT_EQ(f.lines().value(23), "ATC: C09C A01");
    EXPECT_TRUE(recorded().shown.empty()) << recorded().texts().join('|').toStdString();
}

// Without a list file "Listát betölt/frissít" says so once: the box closing
// gives the focus back to the page, and that builds nothing again.
TEST(KgyPage, TheEmptyListMessageComesOnce)
{
    vmtest::BoxFocusDialogs::Installed boxes;
    KgyFixture f;
    f.open();
    ASSERT_EQ(boxes->texts(), QStringList{QString::fromUtf8("Üres közgyógy lista")});   // the first show
    vmtest::activate(f.page.get());
    f.page->KgyLoad->setFocus();
    boxes->clear();
    vmtest::press(Qt::Key_Space);
    EXPECT_EQ(boxes->texts(), QStringList{QString::fromUtf8("Üres közgyógy lista")});
    EXPECT_EQ(vmtest::focused(), f.page->KgyLoad);
    EXPECT_EQ(f.lines().size(), 44);
}

// The page and the certificate window alike: the patient file of both
// programs is found by one rule.
TEST(KgyPage, ThePatientComesFromBetegIniInTempUnderTheTempRule)
{
    KgyFixture f;
    QDir(QString::fromStdString(f.d.dir)).mkdir("tmp");
    f.d.writeLines("tmp/beteg.ini", {"[BetegAdatok]", "Beteg neve=Temp Beteg"});
    const QByteArray oldTemp = qgetenv("TEMP");
    qputenv("TEMP", QByteArray::fromStdString(f.d.path("tmp")));
    for (const vm::KgyPageOptions options : {vm::KgyPageOptions{}, vm::KgyPageOptions::Window()}) {
        for (const char *value : {"TEMP", "temp"}) {
            f.d.writeLines("VM.INI",
                           {"[Velmora Beallitasok]", "KgyTxtPath=kgy.txt", std::string("BetegAdatokIniPath=") + value});
            f.open(options);
            // "temp" is a file name like any other: there is none, so the defaults show.
            EXPECT_EQ(f.lines().value(6), std::string(value) == "TEMP" ? "Neve: Temp Beteg" : "Neve: Beteg neve")
                << value << options.window;
        }
    }
    if (oldTemp.isNull())
        qunsetenv("TEMP");
    else
        qputenv("TEMP", oldTemp);
}

// The window builds the certificate when it comes up from hidden, and at
// no other time: not when the focus comes back, a message box closes or
// the window is restored.
TEST(KgyWindow, TheCertificateIsBuiltOncePerShowing)
{
    KgyFixture f;
    f.d.writeLines("kgy.txt", {"C09A A05;200100226;RAMIPRIL-PANNON 5 MG;TABL;ramipril "});
    f.open(vm::KgyPageOptions::Window());
    const QStringList first = f.lines();
    ASSERT_EQ(first.size(), 44 + 12);
    EXPECT_TRUE(recorded().shown.empty());

    // A package added meanwhile waits for the next showing.
    f.d.writeLines("kgy.txt", {"C09A A05;200100226;RAMIPRIL-PANNON 5 MG;TABL;ramipril ",
                               "C09C A01;206666666;Cozaar 28 x filmtabl.;FTBL;losartan"});
    QWidget other;
    auto *elsewhere = new QLineEdit(&other);
    other.show();
    QApplication::processEvents();
    QApplication::setActiveWindow(&other);
    elsewhere->setFocus();
    QApplication::setActiveWindow(f.page.get());
    f.page->KGyRtf->setFocus();
    QApplication::processEvents();
    QShowEvent restored;
    QSpontaneKeyEvent::setSpontaneous(&restored);   // as the window system restores a window
    qApp->notify(f.page.get(), &restored);           // (sendEvent would make it a plain one)
    EXPECT_EQ(f.lines(), first);

    f.page->hide();
    f.page->show();
    QApplication::processEvents();
    EXPECT_EQ(f.lines().size(), 44 + 24);
    EXPECT_EQ(f.lines().value(35), "ATC: C09C A01");

    // "Listát kiürít": the text stays until the window is shown again.
    f.page->KgyEmptyList->click();
    EXPECT_FALSE(f.d.exists("kgy.txt"));
    EXPECT_EQ(f.lines().size(), 44 + 24);
    EXPECT_TRUE(recorded().shown.empty());
    f.page->hide();
    f.page->show();
    EXPECT_EQ(recorded().texts(), QStringList{QString::fromUtf8("Üres közgyógy lista")});
    EXPECT_EQ(f.lines().size(), 44);
}

// The design font, served by the sans that keeps its metrics; no rebuild
// button.
TEST(KgyWindow, TheTextIsInTheDesignFont)
{
    KgyFixture f;
    f.open(vm::KgyPageOptions::Window());
    const QFont font = f.page->KGyRtf->font();
    EXPECT_EQ(font.family(), "MS Sans Serif");
    EXPECT_EQ(font.pixelSize(), 13);
    EXPECT_EQ(QFontInfo(font).family(), "Liberation Sans");
    EXPECT_EQ(f.page->KGyRtf->lineAttributes(6).pointSize, 0);   // no size of its own: the box's
    EXPECT_EQ(f.page->KgyLoad, nullptr);
    for (const QPushButton *b : f.page->findChildren<QPushButton *>())
        EXPECT_NE(b->text(), QString::fromUtf8("Listát betölt/frissít"));
}

TEST(KgyPage, PrintingWithoutAPrinterSaysSo)
{
    KgyFixture f;
    f.open();
    recorded().clear();
    f.page->KgyPrint->click();
    ASSERT_EQ(recorded().shown.size(), 1u);
    EXPECT_TRUE(recorded().shown[0].text.startsWith(QString::fromUtf8("Nincs nyomtató")));
}

TEST(KgyPage, TheCertificatePrintsItselfOnTheDefaultPrinter)
{
    if (const QString why = vmtest::CupsServer::unavailableReason(); !why.isEmpty())
        GTEST_SKIP() << "no private print service: " << why.toStdString();
    vmtest::CupsServer cups;
    ASSERT_TRUE(cups.start()) << cups.error().toStdString();
    ASSERT_TRUE(cups.addPdfQueue("Rendelo", true)) << cups.error().toStdString();

    KgyFixture f;
    f.d.writeLines("kgy.txt", {"C09A A05;200100226;RAMIPRIL-PANNON 5 MG;TABL;ramipril "});
    f.d.writeLines("beteg.ini", {"[BetegAdatok]", "Beteg neve=Kovács Mária", "Beteg TAJ=123456788", "[OrvosAdatok]",
                                 "orvnev=Dr. Szilágyi Péter",
                                 "rendcim=Háziorvosi Rendelő és Ügyelet, 1137 Budapest, Szent István park 3., "
                                 "II. emelet, 214-es rendelő (bejárat az udvar felől)"});
    f.open();
    f.page->KgyPrint->click();
    EXPECT_TRUE(recorded().shown.empty()) << recorded().texts().join("|").toStdString();
    const auto pdf = cups.waitForPdf();
    ASSERT_TRUE(pdf) << cups.log().toStdString();
    const vmtest::PdfPage page = vmtest::readPdfWords(*pdf);
    ASSERT_TRUE(page.error.isEmpty()) << page.error.toStdString();
    QStringList words;
    for (const vmtest::PdfWord &w : page.words)
        words << w.text;
    // Everything the certificate holds is on the paper: its long lines
    // wrap within the sheet instead of running off its right edge.
    for (const char *word : {"Háziorvosi", "igazolás", "Kovács", "RAMIPRIL-PANNON", "2024.03.07", "vonatkozó",
                             "adatok", "ellátások:", "nyilatkozata", "megállapításra.", "felől)"})
        EXPECT_TRUE(words.contains(QString::fromUtf8(word))) << word;
    for (const vmtest::PdfWord &w : page.words) {
        EXPECT_GE(w.left, 0.0) << w.text.toStdString();
        EXPECT_LE(w.right, page.width) << w.text.toStdString();
    }
}

} // namespace
