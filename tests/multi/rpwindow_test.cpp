// vm's prescription window and its recommendation window on a copy of the
// sample database, driven as a doctor drives them: the menu entry opens the
// prescription with the patient, a permanent drug is clicked, the quantity
// typed, titles and decree lines chosen, the item saved and printed (into
// the preview) and handed to the recommendation window.
#include "multifixture.h"

#include "core/globaldata.h"
#include "platform/files.h"
#include "platform/maskedit.h"
#include "platform/radiogroup.h"
#include "platform/richedit.h"
#include "platform/simplecombo.h"
#include "platform/tablistbox.h"
#include "platform/treetext.h"
#include "pages/rp/Rp2f.h"
#include "pages/rp/Rp3u.h"
#include "pages/rp/rp.h"
#include "pages/rp/rpprintform.h"
#include "pages/rp/szakjav.h"
#include "support/modal.h"
#include "support/outside.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <optional>

namespace {

using vm::RpPage;
using vm::text::cp;
using vmtest::recorded;

QString u(const char *utf8) { return QString::fromUtf8(utf8); }

// The permanent drugs of the sample patient, in list order.
enum Entry { Ramipril, Metformin, Atorvasztatin, Unguentum, Kenocs, Tesztcsik };

class RpWindowTest : public vmtest::MultiTest {
protected:
    void SetUp() override
    {
        MultiTest::SetUp();
        if (HasFatalFailure())
            return;
        m_forms.reset();
        m_forms.emplace(start());
        QApplication::processEvents();
    }
    void TearDown() override
    {
        m_forms.reset();   // the windows go before the test's directory
        MultiTest::TearDown();
    }

    RpPage &rp() { return *p.Rp->Page(); }
    vm::SzjPage &szj() { return *p.szj->Page(); }
    std::string patientPath() const { return (dir + "/OrdaBeteg.ini").toStdString(); }
    std::string patientFile() const { return vm::files::readAll(patientPath()).value_or("<none>"); }
    std::string felirt() const { return vm::profile::getString(patientPath(), "BetegAdatok", "Felirt gyogyszerek", ""); }

    // "Állandó gyógyszerek listája" with its key.
    void openWithCtrlN()
    {
        p.Main->activateWindow();
        QApplication::processEvents();
        QTest::keyClick(p.Main.get(), Qt::Key_N, Qt::ControlModifier);
        QApplication::processEvents();
    }
    static void clickRow(QListWidget *list, int row)
    {
        QListWidgetItem *item = list->item(row);
        list->scrollToItem(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    }
    void choose(Entry e)
    {
        clickRow(rp().GyChLst, e);
        recorded().clear();
    }
    // Clears the field and types text into it, as the doctor does.
    static void type(QLineEdit *edit, const QString &text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }
    void title(int index) { QTest::mouseClick(rp().JogcimGrp->button(index), Qt::LeftButton); }
    // Chooses the EÜ list entry whose BNO is bno and inserts it.
    void insertDecree(const char *bno)
    {
        vm::TabListBox *list = rp().BnoEuLst;
        ASSERT_FALSE(list->isHidden());
        int row = -1;
        for (int i = 0; i < list->count() && row < 0; ++i)
            if (list->item(i)->text().startsWith(QString::fromLatin1(bno)))
                row = i;
        ASSERT_GE(row, 0) << bno;
        clickRow(list, row);
        QTest::mouseClick(rp().BnoKodok, Qt::LeftButton);
    }
    QStringList rpE() const
    {
        QStringList out;
        for (const std::string &l : p.Rp->Page()->rpELines())
            out << vm::text::fromCp1250(l);
        return out;
    }
    std::vector<std::string> row(int r)
    {
        std::vector<std::string> out;
        for (int c = 0; c < 9; ++c)
            out.push_back(vm::SzjPage::Cell(szj().gg, c, r));
        return out;
    }
    int filledRows()
    {
        int n = 0;
        for (int r = 1; r <= 9; ++r)
            n += !vm::SzjPage::Cell(szj().gg, 0, r).empty();
        return n;
    }
    // A drug of the detailed-list window, as its right click sends it.
    void sendPackage(const std::string &name, const std::string &days, const char *atc = "C09A A05")
    {
        vm::RpItem item;
        item.kind = vm::rikGy;
        item.name = name;
        item.tttCode = "200100226";
        item.jogcimFlags = "20010010011000001";
        item.daysPerPackage = days;
        item.nicheId = 12;
        item.dbPerDoboz = 28;
        item.szj = vm::SzjDrug{atc, "2", "9"};
        p.Main->SendToRp(nullptr, item);
        recorded().clear();
    }

    std::optional<vm::VmForms> m_forms{std::in_place};
    vm::VmForms &p = *m_forms;
};

TEST_F(RpWindowTest, CreatedHiddenAndBuiltAtItsFirstUse)
{
    EXPECT_FALSE(p.Rp->isVisible());
    EXPECT_FALSE(p.szj->isVisible());
    EXPECT_FALSE(p.Rp->PageBuilt());
    EXPECT_FALSE(p.szj->PageBuilt());
    EXPECT_EQ(p.Rp->windowTitle(), "Recept");
    EXPECT_EQ(p.Rp->geometry().size(), QSize(901, 699));
    EXPECT_EQ(p.Rp->pos(), QPoint(3, 30));
    EXPECT_EQ(p.szj->windowTitle(), u("Szakorvosi javaslat készítése"));
    EXPECT_EQ(p.szj->size(), QSize(893, 546));
    // The program's one shared state holds the print forms and the closing date.
    EXPECT_TRUE(p.Main->shared.Rp2 && p.Main->shared.Rp3 && p.Main->shared.QRf);
    EXPECT_EQ(p.Main->shared.ZarasDatum, "2024.04.30.");
    EXPECT_EQ(p.Main->shared.QRf->QRSzakjavMemo, nullptr);
}

TEST_F(RpWindowTest, TheMenuEntryOpensThePatientWithHisPermanentDrugs)
{
    openWithCtrlN();
    ASSERT_TRUE(p.Rp->isVisible());
    EXPECT_TRUE(recorded().texts().isEmpty()) << recorded().texts().join('|').toStdString();
    RpPage &w = rp();
    EXPECT_EQ(w.RpItemKind, vm::rikGy);
    EXPECT_EQ(w.BetegNev->text(), u("Kovács Mária"));
    EXPECT_EQ(w.BetegTAJ->text(), "123456788");
    EXPECT_EQ(w.BetegBNO->text(), "I10H0");
    EXPECT_EQ(w.GyChLst->count(), 6);
    EXPECT_EQ(w.GyogyszerNev->text(), "");
    EXPECT_EQ(w.KiszertipGrp->itemIndex(), 0);   // "Scat.Orig. No."
    EXPECT_EQ(w.JogcimGrp->itemIndex(), 0);
    // The date in the mask's own year.month.day. form, whatever the locale.
    EXPECT_EQ(vm::RpPage::cp(w.FelirDat), RpPage::DateText(QDate::currentDate()) + ".");
    EXPECT_EQ(QApplication::focusWidget(), w.Mennyiseg);
    // The first show loaded the data files; the qualifications are the doctor's.
    EXPECT_TRUE(w.PageInited);
    EXPECT_FALSE(w.TamtttBuf.empty());
    EXPECT_EQ(w.SzakkepList, (std::vector<std::string>{"1234", "5678"}));

    // The panels this window has not got are not there at all.
    EXPECT_EQ(w.ReloadBa, nullptr);
    EXPECT_EQ(w.NichePanel, nullptr);
    EXPECT_EQ(w.hXh, nullptr);
    EXPECT_EQ(w.RpNoGrp, nullptr);
    EXPECT_EQ(p.Rp->findChild<QPushButton *>(QStringLiteral("ReloadBa")), nullptr);
    EXPECT_EQ(p.Rp->findChild<QWidget *>(QStringLiteral("TerStartDat")), nullptr);

    // Closing only hides it: the patient stays until the next item.
    p.Rp->close();
    EXPECT_FALSE(p.Rp->isVisible());
    EXPECT_EQ(w.BetegNev->text(), u("Kovács Mária"));
    vm::files::removeFile((dir + "/tamttt.dat").toStdString());
    p.Main->AllandoGy->trigger();
    EXPECT_TRUE(p.Rp->isVisible());
    EXPECT_FALSE(w.TamtttBuf.empty());   // read once a run
}

// "Állandó gyógyszerek listája" after a drug: nothing of the drug stays,
// neither its code nor its name, and saving or printing before a drug is
// chosen asks for one first.
TEST_F(RpWindowTest, TheMenuEntryAfterADrugLeavesNoHalfItem)
{
    sendPackage(cp("RAMIPRIL-PANNON 5 MG TABLETTA 30x"), "30");
    ASSERT_EQ(rp().GyogyszerNev->text(), u("RAMIPRIL-PANNON 5 MG TABLETTA 30x"));
    openWithCtrlN();
    RpPage &w = rp();
    EXPECT_EQ(w.GyogyszerNev->text(), "");
    EXPECT_EQ(w.TttKod, "");
    EXPECT_EQ(QApplication::focusWidget(), w.Mennyiseg);
    QTest::keyClicks(w.Mennyiseg, "2");

    const std::string before = patientFile();
    for (QPushButton *button : {w.RpSaveOnly, w.RpPrint}) {
        recorded().clear();
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(recorded().texts(), (QStringList{u("Előbb válasszon gyógyszert!"), u("Hibás adatok!")}))
            << button->text().toStdString();
        EXPECT_EQ(patientFile(), before);
    }

    // The permanent drug chosen then is saved whole.
    choose(Atorvasztatin);
    QTest::mouseClick(w.RpSaveOnly, Qt::LeftButton);
    EXPECT_EQ(recorded().texts(), QStringList{u("Recept elmentve.")});
    EXPECT_TRUE(felirt().starts_with(cp("ATORVASZTATIN-PANNON 20 MG FILMTABLETTA;1;"))) << felirt();
}

// "TEMP" names $TEMP/beteg.ini, as in the single-window program: both read
// and write one file for one VM.INI.
TEST_F(RpWindowTest, ThePatientFileFollowsTheOneRuleOfBothPrograms)
{
    ASSERT_TRUE(QDir().mkpath(dir + "/tmp"));
    vmtest::writeBytes(dir + "/tmp/beteg.ini", cp("[BetegAdatok]\r\nBeteg neve=Nagy Péter\r\nBeteg TAJ=987654321\r\n"));
    ASSERT_TRUE(vm::profile::writeString((dir + "/VM.INI").toStdString(), vm::kVmIniSection, "BetegAdatokIniPath", "TEMP"));
    const QByteArray oldTemp = qgetenv("TEMP");
    qputenv("TEMP", (dir + "/tmp").toLocal8Bit());
    openWithCtrlN();
    EXPECT_EQ(rp().BetegNev->text(), u("Nagy Péter"));
    EXPECT_EQ(rp().BetegTAJ->text(), "987654321");
    qunsetenv("TEMP");
    p.Main->AllandoGy->trigger();   // no TEMP: no file, the defaults
    EXPECT_EQ(rp().BetegNev->text(), u("Beteg neve"));
    if (!oldTemp.isNull())
        qputenv("TEMP", oldTemp);
}

TEST_F(RpWindowTest, CaptionsAreTheWindowsOwn)
{
    openWithCtrlN();
    RpPage &w = rp();
    EXPECT_EQ(w.NemHelyett->text(), u("Nem helyettesíthető"));
    EXPECT_EQ(w.RpPanel->findChild<QLabel *>(QStringLiteral("NemHelyCaption"))->text(), u("Nem helyettesíthető"));
    EXPECT_EQ(w.RpFormat->items(), (QStringList{u("Régi"), u("Új álló"), u("Új fekvő")}));
    EXPECT_EQ(w.PrintModeGrp->items(), (QStringList{u("Direkt"), u("Előkép")}));
    // The offsets stand in a grid: a column a layout, a row a side.
    QStringList margins;
    for (const char *name : {"MarginLayout0", "MarginLayout1", "MarginLayout2", "MarginSide0", "MarginSide1"})
        margins << w.RpMarginPanel->findChild<QLabel *>(QString::fromLatin1(name))->text();
    EXPECT_EQ(margins, (QStringList{u("Régi álló"), u("Új álló"), u("Új fekvő"), u("Bal"), u("Felső")}));
    EXPECT_EQ(w.RpSzakJav->text(), u("Szakorvosi javaslat"));
    EXPECT_EQ(w.MsgLabel->text(), u("A rendelet szövege a jobb egérgomb lenyomásával megjeleníthető"));
    EXPECT_EQ(w.RpEgyebTxt->text(), u("Recepten megjelenítendő további  szöveg:"));
    EXPECT_EQ(w.BnoLabel->text(), u("Keresendő:"));
    EXPECT_EQ(w.BnoNext->text(), u("Kö&vetkezőt"));
    EXPECT_EQ(w.DsAd->text(), u("Szerkesztősor tartalmát menti"));
    EXPECT_EQ(w.RpDsList->toolTip(), u("Lista szerkeszthető: DsList.txt"));
}

TEST_F(RpWindowTest, APermanentDrugIsADrugItemCaptionedWithItsTttCode)
{
    // A medical aid first: the permanent drug after it is a drug all the same.
    vm::RpItem aid;
    aid.kind = vm::rikSe;
    aid.name = cp("VÉRCUKOR TESZTCSÍK 50 db");
    aid.tttCode = "380000222";
    aid.jogcimFlags = "0001";
    p.Main->SendToRp(nullptr, aid);
    choose(Atorvasztatin);
    RpPage &w = rp();
    EXPECT_EQ(w.RpItemKind, vm::rikGy);
    EXPECT_EQ(p.Rp->windowTitle(), "200101921");
    EXPECT_EQ(p.Main->windowTitle().startsWith("Velmora"), true);   // the main window keeps its own
    EXPECT_EQ(w.GyogyszerNev->text(), u("ATORVASZTATIN-PANNON 20 MG FILMTABLETTA"));
    EXPECT_EQ(w.Mennyiseg->text(), "1");
    EXPECT_EQ(w.KiszertipGrp->itemIndex(), 3);
    EXPECT_EQ(w.GyogyszerDs->toPlainText(), u("D.S.: este 1 tablettát"));
    EXPECT_EQ(w.BetegBNO->text(), "E7800");
    EXPECT_EQ(w.EmeltPontok, "&7");
    // tamttt.dat allows item 5 only ("010010"): the entry's "Eü. emelt" is
    // no caption of this window, so the title stays "Normatív".
    EXPECT_EQ(w.JogcimGrp->items(),
              (QStringList{u("Normatív"), "-", "-", "-", "-", u("Eü. térítésköteles"), u("Teljes ár"), "-", "-",
                           u("Egyedi támogatás")}));
    EXPECT_EQ(w.JogcimGrp->itemIndex(), 0);
    // Its D.S. lines print and the decree check applies: a drug.
    EXPECT_EQ(w.BetMemo->toPlainText().split('\n')[1], u("ATORVASZTATIN-PANNON 20 MG FILMTABLETTA"));
}

TEST_F(RpWindowTest, ThePermanentDrugTitlesFollowTheWindowsRules)
{
    openWithCtrlN();
    struct Case {
        const char *flags;
        QStringList items;   // items 1-5, 7, 8
    } cases[] = {
        {"111111", {"HM", u("Közgyógy"), u("Üzemi baleset"), u("Eü. rend."), u("Eü. térítésköteles"),
                    u("Eü. rend. + közgy"), u("Eü. térítésköt. + közgy")}},
        // Public care is read from flags[5] alone.
        {"101111", {"HM", u("Közgyógy"), u("Üzemi baleset"), u("Eü. rend."), u("Eü. térítésköteles"),
                    u("Eü. rend. + közgy"), u("Eü. térítésköt. + közgy")}},
        {"111110", {"HM", "-", u("Üzemi baleset"), u("Eü. rend."), u("Eü. térítésköteles"), "-", "-"}},
        {"000000", {"-", "-", "-", "-", "-", "-", "-"}},
        // A single title is allowed by anything but '0'; a short text allows nothing more.
        {"2", {"HM", "-", "-", "-", "-", "-", "-"}},
    };
    for (const Case &c : cases) {
        rp().SetJogcimItemsFromTamtttForm(std::string(c.flags));
        const QStringList t = rp().JogcimGrp->items();
        EXPECT_EQ((QStringList{t[1], t[2], t[3], t[4], t[5], t[7], t[8]}), c.items) << c.flags;
        EXPECT_EQ((QStringList{t[0], t[6], t[9]}), (QStringList{u("Normatív"), u("Teljes ár"), u("Egyedi támogatás")}));
    }
}

TEST_F(RpWindowTest, TheMonthlySupplyLineFollowsTheQuantity)
{
    struct Case {
        const char *days, *quantity, *line;   // line nullptr: none
    } cases[] = {
        {"30", "3", "3"}, {"45", "2", "3"}, {"60", "1", "2"}, {"28", "1", nullptr},
        {"28", "2", nullptr}, {"28", "3", "2"}, {"30.0", "90", "90"}, {"", "5", nullptr},
    };
    for (const Case &c : cases) {
        sendPackage("RAMIPRIL-PANNON 5 MG TABLETTA 30x", c.days);
        type(rp().Mennyiseg, QString::fromLatin1(c.quantity));
        EXPECT_EQ(rpE(), c.line ? QStringList{QString::fromLatin1(c.line) + u(" hónapos adag")} : QStringList{})
            << c.quantity << " x " << c.days;
    }

    // One line, replaced as the doctor types; the doctor's own lines stay;
    // a quantity of one month or less removes it.
    sendPackage("RAMIPRIL-PANNON 5 MG TABLETTA 28x", "28");
    rp().RpE->addLine(cp("Reggel, étkezés előtt"));
    type(rp().Mennyiseg, "60");   // '6' (5 months), then '60' (56 months)
    EXPECT_EQ(rpE(), (QStringList{u("Reggel, étkezés előtt"), u("56 hónapos adag")}));
    type(rp().Mennyiseg, "1");
    EXPECT_EQ(rpE(), QStringList{u("Reggel, étkezés előtt")});
    type(rp().Mennyiseg, "4");
    QTest::keyClick(rp().Mennyiseg, Qt::Key_Backspace);   // no quantity: no supply
    EXPECT_EQ(rpE(), QStringList{u("Reggel, étkezés előtt")});
    EXPECT_TRUE(recorded().texts().isEmpty());
}

TEST_F(RpWindowTest, NothingOfOneItemReachesTheNext)
{
    // A package of the detailed list arrives with its caption unchanged.
    sendPackage("TT - RAMIPRIL-PANNON 5 MG TABLETTA 30x", "30");
    RpPage &w = rp();
    EXPECT_EQ(w.GyogyszerNev->text(), u("TT - RAMIPRIL-PANNON 5 MG TABLETTA 30x"));
    EXPECT_EQ(w.NicheId, 0);   // no NICHE in this window
    EXPECT_EQ(w.TttKod, "200100226");
    EXPECT_EQ(p.Main->shared.SzjAtc, "C09A A05");
    type(w.Mennyiseg, "3");
    ASSERT_EQ(rpE(), QStringList{u("3 hónapos adag")});

    // A permanent drug: no days, no extra text, no package's ingredient.
    choose(Ramipril);
    EXPECT_EQ(w.DaysPerPackage, 0.0f);
    EXPECT_EQ(rpE(), QStringList{});
    EXPECT_EQ(p.Main->shared.SzjAtc, "");
    EXPECT_EQ(p.Main->shared.SzjErosseg, "");
    EXPECT_EQ(p.Main->shared.SzjBevitel, "");
    type(w.Mennyiseg, "3");
    EXPECT_EQ(rpE(), QStringList{});

    // The menu entry: no product code, no points, the designed titles.
    p.Main->AllandoGy->trigger();
    EXPECT_EQ(w.TttKod, "");
    EXPECT_EQ(w.EmeltPontok, "");
    EXPECT_EQ(w.KiemeltPontok, "");
    EXPECT_EQ(w.JogcimGrp->itemText(5), u("Eü. emelt"));
}

class RpWindowSaveTest : public RpWindowTest {
protected:
    // The sample's atorvastatin, its raised decree line for E7800 inserted.
    void readyAtorvasztatin()
    {
        openWithCtrlN();
        choose(Atorvasztatin);
        title(5);   // "Eü. térítésköteles" opens the decree list
        insertDecree("E7800");
        ASSERT_EQ(rp().BetegBNO->text(), "E7800");
        ASSERT_EQ(rp().EuRendEdt->text(), u("70%  7"));
        recorded().clear();
    }
};

TEST_F(RpWindowSaveTest, TheRecordHasTenFieldsAndTheWindowsCaptions)
{
    readyAtorvasztatin();
    EXPECT_TRUE(recorded().texts().isEmpty());   // the doctor's qualification allows point &7
    QTest::mouseClick(rp().NemHelyett, Qt::LeftButton);
    rp().RpE->addLine(cp("Nem kerül a rekordba; ez sem"));   // a ';' in the extra text is no refusal
    const std::string before = patientFile();
    QTest::mouseClick(rp().RpSaveOnly, Qt::LeftButton);
    EXPECT_EQ(recorded().texts(), QStringList{u("Recept elmentve.")});
    const std::string record = cp("ATORVASZTATIN-PANNON 20 MG FILMTABLETTA;1;Tabl.Orig No.;Eü. térítésköteles;"
                                  "Nem helyettesíthető;D.S.: este 1 tablettát;E7800;")
                               + RpPage::cp(rp().VenyNo) + ";200101921;003;~";
    EXPECT_EQ(felirt(), record);
    // Every other byte of the practice system's file stays: the new key
    // closes the patient's section.
    const std::string after = patientFile();
    const std::size_t at = before.find("\r\n[OrvosAdatok]");
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(after, before.substr(0, at) + "Felirt gyogyszerek=" + record + "\r\n" + before.substr(at));

    // A separator in a saved field is refused, with nothing written.
    rp().GyogyszerDs->setPlainText(u("D.S.: este 1; reggel 1"));
    recorded().clear();
    rp().RpSaveOnly->click();
    ASSERT_EQ(recorded().texts().size(), 2);
    EXPECT_TRUE(recorded().texts()[0].contains("D.S."));
    EXPECT_EQ(recorded().texts()[1], u("Hibás adatok!"));
    EXPECT_EQ(patientFile(), after);
}

TEST_F(RpWindowSaveTest, AnotherPatientInTheFileRefusesTheSaveAndSaysHowToGoOn)
{
    readyAtorvasztatin();
    ASSERT_TRUE(vm::profile::writeString(patientPath(), "BetegAdatok", "Beteg TAJ", "987654321"));
    const std::string before = patientFile();
    rp().RpSaveOnly->click();
    ASSERT_EQ(recorded().texts().size(), 1);
    const QString message = recorded().texts()[0];
    EXPECT_TRUE(message.contains(u("Állandó gyógyszerek listája"))) << message.toStdString();
    EXPECT_FALSE(message.contains(u("Beteget újraolvas"))) << message.toStdString();
    EXPECT_EQ(patientFile(), before);
}

// The window has no "Beteget újraolvas": a save refused for want of a
// patient tells how to read one here.
TEST_F(RpWindowSaveTest, ASaveWithoutAPatientSaysHowToReadOneInThisWindow)
{
    readyAtorvasztatin();
    ASSERT_TRUE(vm::files::replaceFile(patientPath(), "[OrvosAdatok]\r\norvnev=Dr. X\r\n"));
    const std::string before = patientFile();
    QTest::mouseClick(rp().RpSaveOnly, Qt::LeftButton);
    ASSERT_EQ(recorded().texts().size(), 1) << recorded().texts().join('|').toStdString();
    const QString message = recorded().texts()[0];
    EXPECT_TRUE(message.startsWith(u("A recept nem menthető"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QString::fromStdString(patientPath()))) << message.toStdString();
    EXPECT_TRUE(message.contains(u("küldje el újra a tételt"))) << message.toStdString();
    EXPECT_FALSE(message.contains(u("Beteget újraolvas"))) << message.toStdString();
    EXPECT_EQ(patientFile(), before);
}

TEST_F(RpWindowSaveTest, DatesThatCannotBeReadRefuseTheSaveBeforeAnythingIsRecorded)
{
    readyAtorvasztatin();
    const std::string before = patientFile();
    for (const char *digits : {"20261345", "20260230"}) {   // month 13, 30 February
        type(rp().FelirDat, QString::fromLatin1(digits));
        recorded().clear();
        rp().RpSaveOnly->click();
        EXPECT_EQ(recorded().texts(), (QStringList{u("Hibás a felírás dátuma (év.hó.nap.)!"), u("Hibás adatok!")}))
            << digits;
        EXPECT_EQ(patientFile(), before) << digits;
    }

    // A closing date that is not year.month.day. stops "Nyomtat és rögzít" only.
    type(rp().FelirDat, "20240305");
    p.Main->shared.ZarasDatum = "30/04/2024";
    QTest::mouseClick(rp().PrintModeGrp->button(1), Qt::LeftButton);   // "Előkép"
    recorded().clear();
    rp().RpPrint->click();
    ASSERT_EQ(recorded().texts().size(), 2);
    EXPECT_TRUE(recorded().texts()[0].contains("zaras.inf")) << recorded().texts()[0].toStdString();
    EXPECT_EQ(patientFile(), before);
    recorded().clear();
    rp().RpSaveOnly->click();
    EXPECT_EQ(recorded().texts(), QStringList{u("Recept elmentve.")});
}

// Prints into the preview and closes it, as the doctor does.
void printToPreview(RpPage &w)
{
    if (w.PrintModeGrp->itemIndex() != 1)
        QTest::mouseClick(w.PrintModeGrp->button(1), Qt::LeftButton);
    bool previewed = false;
    vmtest::onModal([&](QWidget *) { previewed = true; });
    QTest::mouseClick(w.RpPrint, Qt::LeftButton);
    EXPECT_TRUE(previewed);
}

// The digits a Code 128 C string of the barcode font carries.
std::string barcodeDigits(const std::string &font)
{
    std::string digits;
    for (std::size_t i = 1; i + 2 < font.size(); ++i) {   // start, data, check, stop
        const int c = static_cast<unsigned char>(font[i]);
        const int v = c == 0xC2 ? 0 : c >= 0xC3 ? c - 100 : c - 32;
        digits += char('0' + v / 10);
        digits += char('0' + v % 10);
    }
    return digits;
}

TEST_F(RpWindowSaveTest, PrintingBuildsTheBodyFromTheFieldsAndTheBarcodeFromThePrescriptionDate)
{
    readyAtorvasztatin();
    RpPage &w = rp();
    // A 45-character name whose only blank after the 30th character is the 35th.
    const QString name = QString(34, 'A') + ' ' + QString(10, 'B');
    type(w.GyogyszerNev, name);
    type(w.FelirDat, "20230201");   // another year: day 32
    printToPreview(w);
    ASSERT_EQ(recorded().texts(), QStringList{}) << recorded().texts().join('|').toStdString();
    const vm::TRp3 &form = *p.Main->shared.Rp3;   // "Régi"
    EXPECT_EQ(form.RpTxt->lines.mid(0, 5), (QStringList{"/", QString(34, 'A'), QString(10, 'B'),
                                                        u("Tabl.Orig No. unam (I)"), QString(40, QChar(0x2014))}));
    const std::string digits = barcodeDigits(form.BarCode->fontText);
    EXPECT_EQ(digits.substr(0, 12), "032123456788");
    EXPECT_EQ(form.Datum->text, "2 0 2 3 0 2 0 1");

    // The same name without a blank after the 30th character: one line;
    // "- Nem jelölt -": no packaging and no dash line.
    type(w.GyogyszerNev, QString(45, 'C'));
    QTest::mouseClick(w.KiszertipGrp->button(10), Qt::LeftButton);
    printToPreview(w);
    EXPECT_EQ(form.RpTxt->lines.mid(0, 3), (QStringList{"/", QString(45, 'C'), u("D.S.: este 1 tablettát")}));
    EXPECT_EQ(vm::profile::getString(patientPath(), "BetegAdatok", "Felirt gyogyszerek", "").size() > 0, true);
}

TEST_F(RpWindowSaveTest, TheFormatIsInTheCaptionOnceChosenAndThePermanentDrugsCodeAfterIt)
{
    vm::RpRegWriteInt(vm::kRpFormatIdxKey, 2);
    openWithCtrlN();
    EXPECT_EQ(rp().RpFormat->itemIndex(), 2);
    EXPECT_EQ(p.Rp->windowTitle(), "Recept");   // loading the stored format is no choice
    QTest::mouseClick(rp().RpFormat->button(1), Qt::LeftButton);
    EXPECT_EQ(p.Rp->windowTitle(), u("Recept formátum: Új álló"));
    EXPECT_EQ(vm::RpRegReadInt(vm::kRpFormatIdxKey), 1);
    choose(Metformin);
    EXPECT_EQ(p.Rp->windowTitle(), "200106102");
    QTest::mouseClick(rp().RpFormat->button(2), Qt::LeftButton);
    EXPECT_EQ(p.Rp->windowTitle(), u("Recept formátum: Új fekvő"));
}

TEST_F(RpWindowSaveTest, TheCodeTableLoadsBnoTreOnceAndADoubleClickTakesNothing)
{
    openWithCtrlN();
    choose(Ramipril);
    type(rp().Mennyiseg, "1");
    RpPage &w = rp();
    EXPECT_FALSE(w.BnoTreeLoaded);
    QTest::mouseClick(w.BnoKodok, Qt::LeftButton);   // "Kódtábla" under "Normatív": the tree
    ASSERT_TRUE(w.BnoTreeLoaded);
    ASSERT_FALSE(w.BnoTree->isHidden());
    vm::files::removeFile((dir + "/bno.tre").toStdString());

    type(w.BnoEdt, "E7800");
    QTest::mouseClick(w.BnoKeres, Qt::LeftButton);
    QTreeWidgetItem *node = w.BnoTree->currentItem();
    ASSERT_TRUE(node);
    QTest::mouseDClick(w.BnoTree->viewport(), Qt::LeftButton, {}, w.BnoTree->visualItemRect(node).center());
    EXPECT_EQ(w.BetegBNO->text(), "I10H0");   // nothing taken
    EXPECT_FALSE(w.BnoTree->isHidden());
    // The search moved this window's own cursor, not the one of the program.
    EXPECT_EQ(p.Main->shared.SearchPos, 0);
    // Nor does a double click on the specialist's date write today's.
    const QString empty = w.SzoJavDatum->text();
    QTest::mouseDClick(w.SzoJavDatum, Qt::LeftButton);
    EXPECT_EQ(w.SzoJavDatum->text(), empty);
    QTest::mouseClick(w.BnoKodok, Qt::LeftButton);   // "Beilleszt"
    EXPECT_EQ(w.BetegBNO->text(), "E7800");
    EXPECT_TRUE(w.BnoTree->isHidden());

    // The save checks the code against the tree loaded before: the file is gone.
    recorded().clear();
    w.RpSaveOnly->click();
    EXPECT_EQ(recorded().texts(), QStringList{u("Recept elmentve.")});
}

TEST_F(RpWindowSaveTest, ADecreeInsertedWithoutAKnownQualificationSaysSo)
{
    ASSERT_TRUE(vm::profile::writeString(patientPath(), "BetegAdatok", "OrvosSzakkep", ""));
    openWithCtrlN();
    choose(Metformin);
    title(4);   // "Eü. rend."
    insertDecree("E1190");
    EXPECT_EQ(recorded().texts(), QStringList{u("A program nem tudta megállapítani az Ön szakképesítését, ellenőrizze "
                                                "rendelet szövege szerinti felirási jogsultságát!")});
    EXPECT_EQ(rp().BetegBNO->text(), "E1190");
    EXPECT_EQ(rp().EuRendEdt->text(), u("100%  2"));
}

class SzjWindowTest : public RpWindowTest {
protected:
    // The permanent drug with a decree line of the given title, handed over.
    void recommend(Entry e, int jogcim, const char *bno)
    {
        if (!p.Rp->isVisible() || rp().GyChLst->count() == 0)
            openWithCtrlN();
        choose(e);
        title(jogcim);
        insertDecree(bno);
        recorded().clear();
        QTest::mouseClick(rp().RpSzakJav, Qt::LeftButton);
    }
};

TEST_F(SzjWindowTest, TheDecreeLineIsSplitAndTheWindowComesUpWithTheRow)
{
    recommend(Metformin, 4, "E1190");   // "100%  2"
    EXPECT_TRUE(recorded().texts().isEmpty()) << recorded().texts().join('|').toStdString();
    ASSERT_TRUE(p.szj->isVisible());
    EXPECT_EQ(row(1), (std::vector<std::string>{"E1190", "a hatoanyag", "n.a.", "ismeretlen", cp("KITÖLTENDŐ"), "", "",
                                                 " 2", cp("KITÖLTENDŐ")}));
    EXPECT_EQ(vm::SzjPage::Cell(szj().bg, 1, 1), cp("Kovács Mária"));
    EXPECT_EQ(vm::SzjPage::Cell(szj().og, 1, 1), cp("Dr. Szilágyi Péter"));
    EXPECT_EQ(vm::SzjPage::Cell(szj().gg, 0, 0), "BNO");

    recommend(Atorvasztatin, 5, "E7800");   // "70%  7"
    EXPECT_EQ(row(2)[5], "70%");
    EXPECT_EQ(row(2)[6], "7");
    EXPECT_EQ(row(2)[7], "");

    // The window's own controls: no reload, no free text, no preview choice.
    EXPECT_EQ(szj().BeOrBeolvas, nullptr);
    EXPECT_EQ(szj().SzakjavMemo, nullptr);
    EXPECT_EQ(szj().SzakjavPrew, nullptr);
    EXPECT_EQ(szj().DelLine->text(), u("Első sort töröl"));
    EXPECT_EQ(szj().DelLastLine->text(), u("Utolsó sort töröl"));
    EXPECT_EQ(szj().PrintSzakjav->text(), u("Javaslatot nyomtat"));
    EXPECT_EQ(szj().SzjKilep->text(), u("Kilép"));

    // A decree field emptied by "Kódtábla" forgets its decree: the next hand-over has no points.
    title(0);
    QTest::mouseClick(rp().BnoKodok, Qt::LeftButton);
    QTest::mouseClick(rp().BnoKodok, Qt::LeftButton);
    ASSERT_EQ(rp().EuRendEdt->text(), "");
    QTest::mouseClick(rp().RpSzakJav, Qt::LeftButton);
    EXPECT_EQ((std::vector<std::string>{row(3)[5], row(3)[6], row(3)[7]}), std::vector<std::string>(3));
    QTest::mouseClick(szj().DelLastLine, Qt::LeftButton);

    // "Kilép" hides it; the next drug brings it up with the earlier rows.
    QTest::mouseClick(szj().SzjKilep, Qt::LeftButton);
    EXPECT_FALSE(p.szj->isVisible());
    recommend(Metformin, 4, "E1190");
    EXPECT_TRUE(p.szj->isVisible());
    EXPECT_EQ(filledRows(), 3);
}

TEST_F(SzjWindowTest, AnEmptyBnoIsRefusedAndTheWindowStaysDown)
{
    openWithCtrlN();
    choose(Ramipril);
    rp().BetegBNO->clear();
    QTest::mouseClick(rp().RpSzakJav, Qt::LeftButton);
    EXPECT_EQ(recorded().texts(), QStringList{u("Üres BNO")});
    EXPECT_FALSE(p.szj->isVisible());
    EXPECT_EQ(filledRows(), 0);
    EXPECT_EQ(vm::SzjPage::Cell(szj().gg, 0, 0), "");   // not even set up
}

TEST_F(SzjWindowTest, TheDetailedListsPackageNamesItsIngredientOnlyWhileItIsTheItem)
{
    sendPackage("RAMIPRIL-PANNON 5 MG TABLETTA", "28", "C09A A05");
    rp().BetegBNO->setText("I10H0");
    QTest::mouseClick(rp().RpSzakJav, Qt::LeftButton);
    ASSERT_EQ(filledRows(), 1);
    EXPECT_NE(row(1)[1], "a hatoanyag");
    EXPECT_EQ(row(1)[2], "+");
    EXPECT_EQ(row(1)[3], cp("orális szilárd"));

    choose(Ramipril);   // a permanent drug: no ingredient, strength or route
    QTest::mouseClick(rp().RpSzakJav, Qt::LeftButton);
    EXPECT_EQ((std::vector<std::string>{row(2)[1], row(2)[2], row(2)[3]}),
              (std::vector<std::string>{"a hatoanyag", "n.a.", "ismeretlen"}));
}

TEST_F(SzjWindowTest, AnotherPatientEmptiesTheTableATenthItemIsRefused)
{
    for (int i = 0; i < 9; ++i)
        recommend(Metformin, 4, "E1190");
    ASSERT_EQ(filledRows(), 9);
    recommend(Metformin, 4, "E1190");
    ASSERT_EQ(recorded().texts().size(), 1);
    EXPECT_TRUE(recorded().texts()[0].contains("megtelt"));
    EXPECT_EQ(filledRows(), 9);

    // Another patient (by TAJ) is read with the next item.
    ASSERT_TRUE(vm::profile::writeString(patientPath(), "BetegAdatok", "Beteg TAJ", "987654321"));
    ASSERT_TRUE(vm::profile::writeString(patientPath(), "BetegAdatok", "Beteg neve", cp("Nagy Péter")));
    p.Main->AllandoGy->trigger();
    recommend(Metformin, 4, "E1190");
    EXPECT_EQ(filledRows(), 1);
    EXPECT_EQ(vm::SzjPage::Cell(szj().bg, 1, 5), "987654321");

    // Without a TAJ the name tells them apart.
    ASSERT_TRUE(vm::profile::writeString(patientPath(), "BetegAdatok", "Beteg TAJ", ""));
    p.Main->AllandoGy->trigger();
    recommend(Metformin, 4, "E1190");
    EXPECT_EQ(filledRows(), 1);
    recommend(Metformin, 4, "E1190");
    EXPECT_EQ(filledRows(), 2);
    ASSERT_TRUE(vm::profile::writeString(patientPath(), "BetegAdatok", "Beteg neve", cp("Kiss Anna")));
    p.Main->AllandoGy->trigger();
    recommend(Metformin, 4, "E1190");
    EXPECT_EQ(filledRows(), 1);
}

TEST_F(SzjWindowTest, WithoutTheAtcNamesNoHalfRowIsLeft)
{
    recommend(Metformin, 4, "E1190");
    QTest::mouseClick(szj().SzjKilep, Qt::LeftButton);
    vm::files::removeFile((dir + "/atcnrend.dat").toStdString());
    recommend(Atorvasztatin, 5, "E7800");
    EXPECT_EQ(recorded().texts(), QStringList{u("ATC file nyitás hiba.")});
    EXPECT_EQ(filledRows(), 1);
    EXPECT_EQ(row(2), std::vector<std::string>(9));
    EXPECT_FALSE(p.szj->isVisible());
}

TEST_F(SzjWindowTest, PrintingAlwaysPreviewsAndNamesTheItemsLeftOff)
{
    for (int i = 0; i < 4; ++i)
        recommend(Metformin, 4, "E1190");
    bool previewed = false;
    vmtest::onModal([&](QWidget *) { previewed = true; });
    QTest::mouseClick(szj().PrintSzakjav, Qt::LeftButton);
    EXPECT_TRUE(previewed);
    ASSERT_EQ(recorded().texts().size(), 1);
    EXPECT_TRUE(recorded().texts()[0].contains("4. sor: E1190 a hatoanyag")) << recorded().texts()[0].toStdString();
    const vm::TQRf &form = *p.Main->shared.QRf;
    EXPECT_EQ(form.bno[2]->text, "E1190");
    EXPECT_EQ(form.tmp[0]->text, " 2");
    EXPECT_EQ(form.Datum->text, QDate::currentDate().toString("yyyy.MM.dd."));
}

} // namespace

namespace {

// Both windows on a doctor's 1024 x 768 screen: at their design places and
// sizes every control of every mode is inside, whatever the data put there.
TEST_F(SzjWindowTest, BothWindowsFitA1024x768Screen)
{
    const QRect screen(0, 0, 1024, 768);
    const auto fits = [&](QWidget *w, const char *what) {
        QApplication::processEvents();
        // At its design size: nothing in it made it grow.
        EXPECT_EQ(w->size(), w == p.Rp.get() ? QSize(901, 699) : QSize(893, 546)) << what;
        EXPECT_TRUE(screen.contains(w->frameGeometry())) << what;
        EXPECT_LE(w->minimumSizeHint().width(), w->width()) << what;
        EXPECT_LE(w->minimumSizeHint().height(), w->height()) << what;
        EXPECT_EQ(vmtest::ControlsOutside(w), QStringList()) << what;
    };
    openWithCtrlN();
    choose(Atorvasztatin);
    rp().GyogyszerNev->setText(QString(120, QChar(0x0170)));   // a long name of wide letters
    fits(p.Rp.get(), "the prescription");
    QTest::keyClick(rp().NaploSzam, Qt::Key_F11);
    ASSERT_FALSE(rp().RpMarginPanel->isHidden());
    fits(p.Rp.get(), "the print offsets");
    QTest::keyClick(rp().NaploSzam, Qt::Key_F11);
    title(5);
    fits(p.Rp.get(), "the decree list");
    insertDecree("E7800");
    title(0);
    QTest::mouseClick(rp().BnoKodok, Qt::LeftButton);
    ASSERT_FALSE(rp().BnoTree->isHidden());
    fits(p.Rp.get(), "the BNO tree");
    QTest::mouseClick(rp().BnoKodok, Qt::LeftButton);

    for (int i = 0; i < 9; ++i)
        recommend(Metformin, 4, "E1190");
    vm::SzjPage::SetCell(szj().gg, 1, 1, std::string(200, 'W'));
    fits(p.szj.get(), "the recommendation");
}

} // namespace
