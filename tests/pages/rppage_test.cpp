// The prescription page on its own, on a small data directory written by
// hand: the item protocol, the patient read, the permanent drugs, the
// on-screen prescription, the titles, the dosage helpers and the D.S. list.
#include "reffixture.h"

#include "core/globaldata.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/maskedit.h"
#include "platform/radiogroup.h"
#include "platform/recordingdialogs.h"
#include "platform/richedit.h"
#include "platform/simplecombo.h"
#include "platform/text.h"
#include "pages/rp/dslist.h"
#include "pages/rp/rp.h"
#include "support/keys.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>
#include <sys/stat.h>

namespace {

using vm::RpItem;
using vm::RpPage;

vm::RecordingDialogs &recorded() { return static_cast<vm::RecordingDialogs &>(vm::dialogs()); }
QString u(const char *utf8) { return QString::fromUtf8(utf8); }
std::string cp(const char *utf8) { return vm::text::cp(utf8); }

void writeFile(const std::string &path, const std::string &bytes) { ASSERT_TRUE(vm::files::replaceFile(path, bytes)); }

const char *const kPatientIni =
    "[BetegAdatok]\r\n"
    "Beteg neve=Kovács Mária\r\n"
    "Beteg szul=1950.02.03.\r\n"
    "Beteg cim1=1137 Budapest\r\n"
    "Beteg cim2=Pozsonyi út 12.\r\n"
    "Beteg ENY=12345\r\n"
    "Beteg EU=EU-1\r\n"
    "Beteg TAJ=123456788\r\n"
    "Beteg bno=i10h0\r\n"
    "OrvosSzakkep=123,x;456\r\n"
    "Naploszam=2024/0312\r\n"
    "ReceptPrefix=00123\r\n"
    "Allando gyogyszerek=elotte~Drug A;2;Tabl.Orig No.;Normatív;x;naponta 1;J0690;123456789;"
    "~Drug B;1;No.;Eü. emelt;;D.S.: este;E1190;555555555~\r\n"
    "OrvosNeve=Dr. Szilágyi Péter\r\n";

class RpPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir().mkpath(QString::fromUtf8(VM_TEST_TMP_DIR));
        m_dir = std::make_unique<QTemporaryDir>(QString::fromUtf8(VM_TEST_TMP_DIR) + "/rp-XXXXXX");
        ASSERT_TRUE(m_dir->isValid());
        dir = m_dir->path().toStdString();
        g.DataPath = dir + "/";
        g.NicheTab = {{1234, cp("Ramipril 5 mg tabletta")}, {77, "Masik"}, {0, ""}};
        writeFile(dir + "/VM.INI", "[Velmora Beallitasok]\r\nBetegAdatokIniPath=beteg.ini\r\n");
        writeFile(dir + "/beteg.ini", cp(kPatientIni));
        writeFile(dir + "/tamttt.dat", "123456789;111111;_1,&2;5\r\n987654321;000000;;\r\n"
                                       "111111111;010000;123456789;\r\n");
        writeFile(dir + "/DsListT.txt", cp("naponta 2x1\r\nEste 1\r\nÁtlag 1\r\n"));
        recorded().clear();
        page = std::make_unique<RpPage>(vm::PageContext{g, shared, nav});
        page->SetClock([] { return QDate(2024, 3, 5); });
    }

    // Puts a drug of the detailed list on the page, as its sender does.
    void putDrug(const std::string &name, const std::string &flags = "20010010011000001", int niche = 0,
                 int db = 30, const std::string &days = "30.0")
    {
        RpItem item;
        item.kind = vm::rikGy;
        item.name = name;
        item.tttCode = "200100226";
        item.emeltPontok = "_12";
        item.kiemeltPontok = "2";
        item.jogcimFlags = flags;
        item.daysPerPackage = days;
        item.nicheId = niche;
        item.dbPerDoboz = db;
        page->PutItem(item);
    }

    QStringList body() const { return page->BetMemo->toPlainText().split('\n'); }
    QStringList rpE() const
    {
        QStringList out;
        for (const std::string &l : page->rpELines())
            out << vm::text::fromCp1250(l);
        return out;
    }
    QStringList titles() const { return page->JogcimGrp->items(); }
    void selectEntry(int row)
    {
        page->GyChLst->setCurrentRow(row);
        page->GyChLstClick();
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::string dir;
    vm::GlobalData g;
    vm::SharedState shared;
    vmtest::FakeNav nav{g};
    std::unique_ptr<RpPage> page;
};

TEST_F(RpPageTest, EverySenderPutsItsItemOnThePageAndNothingOfThePreviousItemStays)
{
    // A drug: the deregistered mark goes, the TTT code ends at a TAB.
    RpItem drug;
    drug.kind = vm::rikGy;
    drug.name = "TT - RAMIPRIL-PANNON 5 MG TABLETTA 30x";
    drug.tttCode = "123456789\tx";
    drug.emeltPontok = "_12,_13";
    drug.kiemeltPontok = "I4";
    drug.jogcimFlags = "20010010011000001";
    drug.daysPerPackage = "30.0";
    drug.nicheId = 1234;
    drug.dbPerDoboz = 28;
    page->PutItem(drug);
    EXPECT_EQ(page->GyogyszerNev->text(), u("RAMIPRIL-PANNON 5 MG TABLETTA 30x"));
    EXPECT_EQ(page->DaysPerPackage, 30.0f);
    EXPECT_EQ(page->EmeltPontok, "_12,_13");
    EXPECT_EQ(page->KiemeltPontok, "I4");
    EXPECT_EQ(page->NicheId, 1234);
    EXPECT_EQ(page->DbPerDoboz, 28);
    EXPECT_EQ(page->TttKod, "000001234");   // a NICHE drug is saved under its NICHE id
    EXPECT_EQ(page->JogcimGrp->itemIndex(), 0);
    EXPECT_EQ(page->KiszertipGrp->itemIndex(), 0);
    EXPECT_EQ(page->GyogyszerDs->toPlainText(), u("D.S.:"));
    EXPECT_EQ(page->BetegNev->text(), u("Kovács Mária"));   // the patient read
    EXPECT_EQ(page->RpDsList->count(), 3);

    drug.nicheId = 0;
    drug.name = "ALFA TT - 5 MG";
    page->PutItem(drug);
    EXPECT_EQ(page->GyogyszerNev->text(), u("ALFA TT - 5 MG"));
    EXPECT_EQ(page->TttKod, "123456789");
    EXPECT_EQ(titles()[3], u("-"));   // relabelled from the flags

    // A FoNo compound: no NICHE id, no box size, no points, designed titles.
    RpItem fono;
    fono.kind = vm::rikFoNo;
    fono.name = "SOLUTIO ACIDI BORICI 3%";
    fono.tttCode = "FoNo VII. 12";
    fono.daysPerPackage = "";
    page->PutItem(fono);
    EXPECT_EQ(page->NicheId, 0);
    EXPECT_EQ(page->DbPerDoboz, 0);
    EXPECT_EQ(page->DaysPerPackage, 0.0f);
    EXPECT_EQ(page->TttKod, "FoNo VII. 12");
    EXPECT_EQ(page->EmeltPontok, "");
    EXPECT_EQ(page->KiemeltPontok, "");
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(titles()[i], RpPage::designedJogcim(i)) << i;
    EXPECT_EQ(body(), (QStringList{"/", u("SOLUTIO ACIDI BORICI 3%"), u("Scat.Orig. No. "),
                                   QString(23, QChar(0x2014))}));

    // A magistral recipe: no name line, its text in the extra-text box.
    RpItem magi;
    magi.kind = vm::rikMagi;
    magi.name = "Kenőcs";
    magi.tttCode = "999999999";
    magi.extraText = cp("Rp.\r\nAcidi salicylici 2,0\r\nVaselini ad 100,0");
    page->PutItem(magi);
    EXPECT_EQ(page->KiszertipGrp->itemIndex(), 10);
    EXPECT_EQ(body(), QStringList{"/"});
    EXPECT_EQ(rpE(), (QStringList{"Rp.", "Acidi salicylici 2,0", "Vaselini ad 100,0"}));
    page->RpE->addLine("typed");
    page->RefreshRpPanel();   // while the item has an extra text, the box shows it alone
    EXPECT_EQ(rpE().size(), 3);

    // A medical aid: a text without a TTT code clears the previous one;
    // its flags are shorter than a drug's.
    RpItem aid;
    aid.kind = vm::rikSe;
    aid.name = "TESZTCSIK";
    aid.jogcimFlags = "0001";
    page->PutItem(aid);
    EXPECT_EQ(page->TttKod, "");
    EXPECT_EQ(page->RpExtraTxt, "");
    EXPECT_EQ(rpE(), QStringList{});
    EXPECT_EQ(titles()[2], u("Közgyógy"));
    EXPECT_EQ(titles()[1], u("HM"));   // past the end of the flags: allowed

    // Over-long texts are cut to their widths.
    aid.tttCode = std::string(300, '7');
    aid.emeltPontok = std::string(200, '1');
    page->PutItem(aid);
    EXPECT_EQ(page->TttKod.size(), RpPage::kTttKodMax);
    EXPECT_EQ(page->EmeltPontok.size(), RpPage::kPontokMax);
}

TEST_F(RpPageTest, TheRecommendationNamesTheDetailedListsPackageOnlyWhileItIsTheItem)
{
    const auto szj = [this] { return std::vector<std::string>{shared.SzjAtc, shared.SzjErosseg, shared.SzjBevitel}; };
    const std::vector<std::string> ramipril{"C09A A05", "2", "9"}, none(3);
    RpItem drug;
    drug.kind = vm::rikGy;
    drug.name = "RAMIPRIL";
    drug.szj = vm::SzjDrug{"C09A A05", "2", "9"};
    page->PutItem(drug);
    EXPECT_EQ(szj(), ramipril);
    selectEntry(0);   // a permanent drug
    EXPECT_EQ(szj(), none);

    page->PutItem(drug);
    RpItem fono;
    fono.kind = vm::rikFoNo;
    fono.name = "SOLUTIO";
    page->PutItem(fono);
    EXPECT_EQ(szj(), none);
}

TEST_F(RpPageTest, TitlesAreRelabelledFromTheDrugFlags)
{
    struct Case {
        const char *flags;
        QStringList items;   // items 1-5, 7, 8
    } cases[] = {
        {"00010011111", {"HM", "Közgyógy", "Üzemi baleset", "Eü. kiemelt", "Eü. emelt", "Eü. kiem. + közgy",
                         "Eü. emelt. + közgy"}},
        {"00000000000", {"-", "-", "-", "-", "-", "-", "-"}},
        {"00010010010", {"HM", "Közgyógy", "-", "Eü. kiemelt", "-", "Eü. kiem. + közgy", "-"}},
        {"00000010111", {"HM", "-", "Üzemi baleset", "Eü. kiemelt", "Eü. emelt", "-", "-"}},
    };
    for (const Case &c : cases) {
        page->SetJogcimItemsFromGy(std::string(c.flags));
        const QStringList t = titles();
        EXPECT_EQ((QStringList{t[1], t[2], t[3], t[4], t[5], t[7], t[8]}), c.items) << c.flags;
        EXPECT_EQ(t[0], u("Normatív"));
        EXPECT_EQ(t[6], u("Teljes ár"));
        EXPECT_EQ(t[9], u("Egyedi támogatás"));
    }
    // A flag other than '0' and '1' allows the single title and leaves the
    // combined one as it was.
    page->SetJogcimItemsFromGy(std::string("00020000020"));
    EXPECT_EQ(titles()[2], u("Közgyógy"));
    EXPECT_EQ(titles()[7], u("-"));
}

TEST_F(RpPageTest, ThePatientReadFillsEveryFieldAndTheDefaultsStandInForAMissingFile)
{
    putDrug("DRUG");
    EXPECT_EQ(page->BetegNev->text(), u("Kovács Mária"));
    EXPECT_EQ(page->BetegCim1->text(), u("1137 Budapest"));
    EXPECT_EQ(page->BetegCim2->text(), u("Pozsonyi út 12."));
    EXPECT_EQ(page->BetegSzulDat->text(), u("19500203"));
    EXPECT_EQ(page->BetegKora->text(), u("Kora: 74 év"));
    EXPECT_EQ(page->BetegENY->text(), u("12345"));
    EXPECT_EQ(page->BetegEU->text(), u("EU-1"));
    EXPECT_EQ(page->BetegTAJ->text(), u("123456788"));
    EXPECT_EQ(page->BetegBNO->text(), u("I10H0"));
    EXPECT_EQ(page->NaploSzam->text(), u("2024/0312"));
    EXPECT_EQ(page->VenyNo->text(), u("00123             "));
    EXPECT_EQ(page->FelirDat->text(), u("2024.03.05."));
    EXPECT_EQ(page->TerStartDat->text(), u("2024.03.05."));
    EXPECT_EQ(page->OrvosSzakkepTxt, "123,x;456");
    EXPECT_EQ(page->SzakkepList, std::vector<std::string>{"123"});
    ASSERT_EQ(page->GyChLst->count(), 3);   // the text before the first '~' is no entry
    EXPECT_EQ(page->GyChLst->item(0)->text(), u("Drug A;2;Tabl.Orig No.;Normatív;x;naponta 1;J0690;123456789;"));
    EXPECT_EQ(page->GyChLst->item(2)->text(), QString());   // after the trailing '~'
    EXPECT_EQ(page->BetNevLabel->text(), u("Kovács Mária"));

    // "Beteget újraolvas": the patient comes back, the item stays; the
    // qualification list follows the doctor of this read.
    page->BetegNev->setText(QStringLiteral("typed"));
    page->Mennyiseg->setText(QStringLiteral("2"));
    writeFile(dir + "/beteg.ini", cp("[BetegAdatok]\r\nBeteg neve=Kovács Mária\r\nOrvosSzakkep=1234,A;5678,B;\r\n"));
    page->ReloadBa->click();
    EXPECT_EQ(page->BetegNev->text(), u("Kovács Mária"));
    EXPECT_EQ(page->GyogyszerNev->text(), u("DRUG"));
    EXPECT_EQ(page->Mennyiseg->text(), u("2"));
    EXPECT_EQ(page->SzakkepList, (std::vector<std::string>{"1234", "5678"}));

    // No patient file at all: the defaults, and no message.
    QFile::remove(QString::fromStdString(dir + "/beteg.ini"));
    recorded().clear();
    page->ReloadBaClick();
    EXPECT_EQ(page->BetegNev->text(), u("Beteg neve"));
    EXPECT_EQ(page->BetegCim1->text(), u("Irsz, Helység"));
    EXPECT_EQ(page->BetegCim2->text(), u("Utca, hsz."));
    EXPECT_EQ(page->BetegSzulDat->text(), u("00000000"));
    EXPECT_EQ(page->BetegKora->text(), u("Kora: 2024 év"));
    EXPECT_EQ(page->BetegTAJ->text(), QString());
    EXPECT_EQ(page->GyChLst->count(), 0);
    EXPECT_TRUE(page->SzakkepList.empty());
    EXPECT_TRUE(recorded().shown.empty());
}

TEST_F(RpPageTest, DatesAreWrittenInTheFormOfTheMasksWhateverTheLocale)
{
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    page->ReloadBaClick();
    EXPECT_EQ(page->FelirDat->text(), u("2024.03.05."));
    page->SzoJavDatumDblClick();
    EXPECT_EQ(page->SzoJavDatum->text(), u("2024.03.05."));
    EXPECT_EQ(page->SzoJavDatLabel->text(), u("2024.03.05."));
    QLocale::setDefault(saved);
}

TEST_F(RpPageTest, PermanentDrugEntriesSplitAtEveryTilde)
{
    using V = std::vector<std::string>;
    EXPECT_EQ(vm::SplitAllandoGy("~A;1~B;2"), (V{"A;1", "B;2"}));
    EXPECT_EQ(vm::SplitAllandoGy("A;1~B;2"), (V{"B;2"}));
    EXPECT_EQ(vm::SplitAllandoGy("~A;1~"), (V{"A;1", ""}));
    EXPECT_EQ(vm::SplitAllandoGy("A;1"), V{});
    EXPECT_EQ(vm::SplitAllandoGy(""), V{});
}

TEST_F(RpPageTest, APermanentDrugTakesItsTitlesAndPointsFromTamttt)
{
    page->TabRpShow();
    putDrug("DRUG", "20010010011000001", 1234);
    page->RpE->addLine("regi sor");
    page->hXh->setText(QStringLiteral("2X1,0"));
    selectEntry(0);
    EXPECT_EQ(page->RpItemKind, vm::rikGy);
    EXPECT_EQ(page->GyogyszerNev->text(), u("Drug A"));
    EXPECT_EQ(page->Mennyiseg->text(), u("2"));
    EXPECT_EQ(page->MennyisegLatinul->text(), u("duas (II)"));
    EXPECT_EQ(page->KiszertipGrp->itemIndex(), 3);
    EXPECT_EQ(page->JogcimGrp->itemIndex(), 0);
    EXPECT_EQ(page->GyogyszerDs->toPlainText(), u("naponta 1"));
    EXPECT_EQ(page->BetegBNO->text(), u("J0690"));
    EXPECT_EQ(page->TttKod, "123456789");
    EXPECT_EQ(page->EmeltPontok, "_1,&2");
    EXPECT_EQ(page->KiemeltPontok, "5");
    EXPECT_FALSE(titles().contains(u("-")));
    EXPECT_EQ(page->window()->windowTitle(), u("123456789"));
    // Nothing of the NICHE drug before: the name line is the entry's own.
    EXPECT_EQ(page->NicheId, 0);
    EXPECT_EQ(page->DbPerDoboz, 0);
    EXPECT_EQ(body()[1], u("Drug A"));
    EXPECT_EQ(rpE(), QStringList{});
    EXPECT_EQ(page->hXh->text(), u(" X , "));

    // A title that tamttt.dat does not allow: labelled "-", the entry's
    // title matches nothing and the choice stays on "Normatív".
    selectEntry(1);
    EXPECT_EQ(page->TttKod, "555555555");
    EXPECT_EQ(page->JogcimGrp->itemIndex(), 0);
    EXPECT_EQ(page->KiszertipGrp->itemIndex(), 7);
    EXPECT_EQ(page->EmeltPontok, "");
    for (int i : {1, 2, 3, 4, 5, 7, 8})
        EXPECT_EQ(titles()[i], u("-")) << i;

    // An empty entry: an empty TTT code finds no line of tamttt.dat.
    selectEntry(2);
    EXPECT_EQ(page->TttKod, "");
    EXPECT_EQ(titles()[1], u("-"));
    EXPECT_EQ(page->KiszertipGrp->itemIndex(), 0);
}

TEST_F(RpPageTest, TheTamtttLookUpMatchesTheWholeTttField)
{
    page->TabRpShow();
    ASSERT_TRUE(page->FindTamttt("123456789"));
    EXPECT_EQ(page->FindTamttt("123456789")->kiemelt, "5");
    EXPECT_EQ(page->FindTamttt("987654321")->flags, "000000");
    EXPECT_FALSE(page->FindTamttt("2345"));        // inside a longer code
    EXPECT_FALSE(page->FindTamttt("&2"));          // inside a point list
    EXPECT_FALSE(page->FindTamttt(""));
    EXPECT_FALSE(page->FindTamttt("123456789;111111"));
}

TEST_F(RpPageTest, QuantitiesAreWrittenOutInLatinExactlyAsTheTableGives)
{
    const std::map<int, const char *> table = {
        {1, "unam (I)"},
        {2, "duas (II)"},
        {3, "tres (III)"},
        {4, "quattuor (IV)"},
        {5, "quinque (V)"},
        {6, "sex (VI)"},
        {7, "septem (VII)"},
        {8, "octo (VIII)"},
        {9, "novem (IX)"},
        {10, "decem (X)"},
        {11, "undecim (XI)"},
        {12, "duodecim (XII)"},
        {13, "tresdecim (XIII)"},
        {14, "quattrodecim (XIV)"},
        {15, "quinquedecim (XV)"},
        {16, "sedecim (XVI)"},
        {17, "septedecim (XVII)"},
        {18, "duodeviginti (XVIII)"},
        {19, "undeviginti (XIX)"},
        {20, "viginti (XX)"},
        {30, "triginta (XXX)"},
        {40, "quadraginta (XL)"},
        {50, "quinqueginta (L)"},
        {60, "sexaginta (LX)"},
        {70, "septuaginta (LXX)"},
        {80, "octoginta (LXXX)"},
        {90, "nonaqinta (XC)"},
        {100, "centum (C)"},
        {120, "centum et  viginti (CXX)"},
        {200, "duocenti (CC)"},
        {270, "duocentim et septuaginta (CCLXX)"},
        {300, "trecenti (CCC)"},
        {400, "quadringenti (CD)"},
        {500, "quingenti (D)"},
    };
    for (int n = -2; n <= 1000; ++n) {
        const auto it = table.find(n);
        const std::string expected = it == table.end() ? cp("Nem tudom konvertálni, kérem írja be!") : it->second;
        EXPECT_EQ(vm::LatinQuantity(n), expected) << n;
    }
    // Through the field: the Latin text fills the next field and the body.
    putDrug("DRUG A 500 MG TABLETTA");
    page->KiszertipGrp->setItemIndex(3);
    page->Mennyiseg->setText(QStringLiteral("2"));
    EXPECT_EQ(page->MennyisegLatinul->text(), u("duas (II)"));
    EXPECT_EQ(body(), (QStringList{"/", u("DRUG A 500 MG TABLETTA"), u("Tabl.Orig No. duas (II)"),
                                   QString(22, QChar(0x2014))}));
    page->Mennyiseg->setText(QStringLiteral("2a"));   // not a number: the conversion error
    EXPECT_EQ(page->MennyisegLatinul->text(), u("duas (II)"));
    ASSERT_FALSE(recorded().shown.empty());
    EXPECT_EQ(recorded().shown.back().kind, vm::RecordingDialogs::Shown::Exception);
    EXPECT_EQ(recorded().shown.back().text, u("'2a' nem érvényes egész szám"));
}

TEST_F(RpPageTest, TheNameLineIsSplitAtTheFirstBlankFromTheThirtyFirstCharacter)
{
    const std::string forty(40, 'N');
    std::string blankAt20(41, 'N'), blankAt35(41, 'N');
    blankAt20[19] = ' ';
    blankAt35[34] = ' ';
    using V = std::vector<std::string>;
    EXPECT_EQ(vm::SplitNameLine(forty), V{forty});
    EXPECT_EQ(vm::SplitNameLine(blankAt20), V{blankAt20});
    EXPECT_EQ(vm::SplitNameLine(blankAt35), (V{std::string(34, 'N'), std::string(6, 'N')}));
    std::string blankAt31 = std::string(30, 'A') + " " + std::string(15, 'B');
    EXPECT_EQ(vm::SplitNameLine(blankAt31), (V{std::string(30, 'A'), std::string(15, 'B')}));
}

TEST_F(RpPageTest, TheOnScreenPrescriptionShowsNicheDrugsCopiesAndTitles)
{
    // A NICHE drug: the NICHE name, the tablet count, 40 dashes.
    putDrug("RAMIPRIL-PANNON 5 MG TABLETTA", "20010010011000001", 1234, 30);
    page->Mennyiseg->setText(QStringLiteral("3"));
    EXPECT_EQ(body(), (QStringList{"/", u("Ramipril 5 mg tabletta"), u("Tabl.Orig No. 90"),
                                   QString(40, QChar(0x2014))}));
    EXPECT_EQ(page->TttKod, "000001234");
    EXPECT_EQ(page->RpNevSor, cp("Ramipril 5 mg tabletta"));
    EXPECT_EQ(page->RpKiszSor, "Tabl.Orig No. 90");
    EXPECT_FALSE(page->NichePanel->isHidden());

    putDrug("DRUG");
    EXPECT_TRUE(page->NichePanel->isHidden());
    page->Masolat->setChecked(true);
    EXPECT_EQ(body()[0], "/" + QString(30, ' ') + u("MÁSOLAT"));
    page->Mennyiseg->setText(QStringLiteral("1"));
    const std::string kisz = page->RpKiszSor;
    page->KiszertipGrp->setItemIndex(10);   // "- Nem jelölt -": no packaging and no dash line
    EXPECT_EQ(body().size(), 2);
    EXPECT_EQ(page->RpKiszSor, kisz);

    page->JogcimGrp->setItemIndex(7);
    EXPECT_EQ(page->BetKgyLabel->text(), u("X"));
    EXPECT_EQ(page->BetEuKiemLabel->text(), u("X"));
    EXPECT_EQ(page->BetNormLabel->text(), QString());
    page->NemHelyett->setChecked(true);
    EXPECT_EQ(page->BetNemHelyLabel->text(), u("X"));
}

TEST_F(RpPageTest, TheAgeCountsWholeCalendarYears)
{
    page->FelirDat->setText(QStringLiteral("2024.03.05"));
    page->BetegSzulDat->setText(QStringLiteral("19500203"));
    EXPECT_EQ(page->BetegKora->text(), u("Kora: 74 év"));
    page->BetegSzulDat->setText(QStringLiteral("19501231"));
    EXPECT_EQ(page->BetegKora->text(), u("Kora: 74 év"));
    recorded().clear();
    page->BetegSzulDat->setText(QStringLiteral("19x0"));   // not a number: the conversion error
    EXPECT_EQ(page->BetegKora->text(), u("Kora: 74 év"));
    EXPECT_EQ(recorded().texts(), QStringList{u("'19x0' nem érvényes egész szám")});
}

TEST_F(RpPageTest, ATitleTheProductMayNotHaveIsRefusedAndTheChoiceGoesBack)
{
    putDrug("DRUG", "00000000000");   // every relabelled title "-"
    page->JogcimGrp->setItemIndex(6);
    recorded().clear();
    page->JogcimGrp->button(5)->click();
    EXPECT_EQ(recorded().texts(), QStringList{u("Nem rendelhető ilyen jogcímen")});
    EXPECT_EQ(page->JogcimGrp->itemIndex(), 6);
    EXPECT_EQ(page->BetTeljarLabel->text(), u("X"));
    EXPECT_EQ(page->BetEuEmLabel->text(), QString());
}

TEST_F(RpPageTest, DaysPerQuantityRoundHalfToEven)
{
    struct Case {
        int db, q;
        const char *dose, *days, *field;
    } cases[] = {
        {30, 2, "2X1,5", "20", "2X1,5"}, {28, 1, "3X1, ", "9", "3X1,0"}, {10, 1, "4X1,0", "2", "4X1,0"},
        {5, 1, "2X1,0", "2", "2X1,0"},   {7, 1, "2X1,0", "4", "2X1,0"},  {9, 1, "3X0,5", "6", "3X0,5"},
    };
    for (const Case &c : cases) {
        putDrug("DRUG", "20010010011000001", 0, c.db, "");
        page->Mennyiseg->setText(QString::number(c.q));
        page->hXh->setText(QString::fromLatin1(c.dose));
        EXPECT_EQ(page->DbXDot->text(), QString::fromLatin1(c.days)) << c.dose << " " << c.db;
        EXPECT_EQ(page->hXh->text(), QString::fromLatin1(c.field));
        EXPECT_EQ(page->GyogyszerDs->toPlainText(), "D.S.:\nnaponta " + QString::fromLatin1(c.field));
    }
    // A quantity typed after the dose runs the calculator when the days
    // per package are known.
    putDrug("DRUG", "20010010011000001", 0, 30, "30.0");
    page->hXh->setText(QStringLiteral("1X1,0"));
    page->Mennyiseg->setText(QStringLiteral("3"));
    EXPECT_EQ(page->DbXDot->text(), u("90"));

    recorded().clear();
    page->hXh->setText(QStringLiteral("0X1,0"));
    EXPECT_EQ(recorded().texts(), QStringList{u("A napi adag nem lehet nulla: adja meg, naponta mennyit kell bevenni!")});
    EXPECT_EQ(page->DbXDot->text(), u("90"));

    page->InsToRp->click();
    EXPECT_EQ(rpE(), QStringList{u("A felírt mennyiség 90 napra elegendő")});
}

// The dose typed key by key, the focus arriving by Tab: completing the
// field keeps the caret at the place the next digit goes, so 2, 1, 5 is
// 2X1,5 and not 5X1,0; a dose of nothing a day is refused before the
// division, in Hungarian, once the whole dose is typed.
TEST_F(RpPageTest, TheDoseTypedKeyByKey)
{
    struct Case {
        int db, q;
        const char *keys, *field, *days;
    } cases[] = {
        {30, 2, "215", "2X1,5", "20"},
        {30, 1, "110", "1X1,0", "30"},
        {30, 2, "105", "1X0,5", "120"},
        {28, 1, "31", "3X1,0", "9"},
    };
    vmtest::activate(page.get());
    for (const Case &c : cases) {
        putDrug("DRUG", "20010010011000001", 0, c.db, "");
        page->Mennyiseg->setText(QString::number(c.q));
        recorded().clear();
        page->RpE->setFocus();
        vmtest::tab();
        ASSERT_EQ(vmtest::focused(), page->hXh);
        vmtest::type(c.keys);
        EXPECT_EQ(page->hXh->text(), QString::fromLatin1(c.field)) << c.keys;
        EXPECT_EQ(page->DbXDot->text(), QString::fromLatin1(c.days)) << c.keys;
        EXPECT_EQ(page->GyogyszerDs->toPlainText(), "D.S.:\nnaponta " + QString::fromLatin1(c.field));
        EXPECT_TRUE(recorded().texts().isEmpty()) << c.keys << recorded().texts().join("|").toStdString();
    }

    for (const char *zero : {"015", "100"}) {
        putDrug("DRUG", "20010010011000001", 0, 30, "");
        page->Mennyiseg->setText("2");
        recorded().clear();
        page->RpE->setFocus();
        vmtest::tab();
        vmtest::type(zero);
        EXPECT_EQ(recorded().texts(), QStringList{u("A napi adag nem lehet nulla: adja meg, naponta mennyit kell bevenni!")})
            << zero;
        EXPECT_EQ(page->DbXDot->text(), QString()) << zero;
        EXPECT_EQ(page->GyogyszerDs->toPlainText(), u("D.S.:")) << zero;
    }
}

// The days message of the therapy periods sends the focus back once; the
// doctor who tabs on past the group again is let through, until the days
// change.
TEST_F(RpPageTest, TheDaysMessageSendsTheFocusBackOnceAndNeverTrapsTab)
{
    const QStringList message{u("Adja meg, hogy a felírt mennyiség hány napra elegendő! (A program a dobozszám és "
                                "a D.S. naponta adataiból kiszámítja)")};
    putDrug("DRUG");
    vmtest::activate(page.get());
    recorded().clear();
    page->TerStartDat->setFocus();
    vmtest::tab();
    EXPECT_EQ(recorded().texts(), message);
    EXPECT_EQ(vmtest::focused(), page->Mennyiseg);

    recorded().clear();
    page->TerStartDat->setFocus();
    vmtest::tab();
    EXPECT_TRUE(page->RpNoGrp->isAncestorOf(vmtest::focused()));
    vmtest::tab();
    EXPECT_EQ(vmtest::focused(), page->RpPrint);
    EXPECT_TRUE(recorded().texts().isEmpty());

    // Days typed and taken away again: the next entering asks again.
    page->DbXDot->setText("30");
    page->DbXDot->clear();
    page->TerStartDat->setFocus();
    vmtest::tab();
    EXPECT_EQ(recorded().texts(), message);
}

// Tab through the phrase list after a D.S. typed by hand: the list's half
// taking the focus chooses no phrase, so the D.S. stays as typed. An arrow
// or Return on a phrase chooses it.
TEST_F(RpPageTest, TabbingPastThePhraseListKeepsTheTypedDosage)
{
    putDrug("DRUG");
    vmtest::activate(page.get());
    page->GyogyszerDs->setFocus();
    page->GyogyszerDs->moveCursor(QTextCursor::End);
    vmtest::type(" reggel 1 tabletta");
    vmtest::tab();
    ASSERT_EQ(vmtest::focused(), page->RpDsList->edit());
    vmtest::tab();
    ASSERT_EQ(vmtest::focused(), page->RpDsList->list());
    vmtest::tab();
    EXPECT_EQ(vmtest::focused(), page->DsAd);
    EXPECT_EQ(page->GyogyszerDs->toPlainText(), u("D.S.: reggel 1 tabletta"));
    EXPECT_EQ(page->RpDsList->itemIndex(), -1);

    vmtest::press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(page->GyogyszerDs->toPlainText(), u("D.S.: reggel 1 tabletta"));
    vmtest::press(Qt::Key_Down);   // the first phrase
    EXPECT_EQ(page->GyogyszerDs->toPlainText(), u("D.S.:\nÁtlag 1"));

    // Typing in the edit finds a phrase; Return takes it whole.
    page->RpDsList->edit()->setFocus();
    page->RpDsList->edit()->clear();
    vmtest::type("nap");
    EXPECT_EQ(page->GyogyszerDs->toPlainText(), u("D.S.:\nnap"));
    vmtest::press(Qt::Key_Return);
    EXPECT_EQ(page->GyogyszerDs->toPlainText(), u("D.S.:\nnaponta 2x1"));
}

TEST_F(RpPageTest, TherapyPeriodsFollowTheCalendar)
{
    struct Case {
        const char *start;
        int days;
        const char *first, *second, *third;
    } cases[] = {
        {"2024.03.05", 30, "2024.03.05. - 2024.04.03.", "2024.04.04. - 2024.05.03.", "2024.05.04. - 2024.06.01."},
        {"2024.02.15", 14, "2024.02.15. - 2024.02.28.", "2024.02.29. - 2024.03.13.", "2024.03.14. - 2024.03.26."},
        {"2023.02.15", 14, "2023.02.15. - 2023.02.28.", "2023.03.01. - 2023.03.14.", "2023.03.15. - 2023.03.27."},
        {"2023.12.20", 30, "2023.12.20. - 2024.01.18.", "2024.01.19. - 2024.02.17.", "2024.02.18. - 2024.03.17."},
    };
    const QString mark = u("Terápiás időszak: ");
    for (const Case &c : cases) {
        putDrug("DRUG");
        page->TerStartDat->setText(QString::fromLatin1(c.start));
        page->DbXDot->setText(QString::number(c.days));
        page->RpE->addLine("elotte");
        for (int item = 0; item < 3; ++item) {
            page->RpNoGrp->setItemIndex(item);
            const char *expected = item == 0 ? c.first : item == 1 ? c.second : c.third;
            // Each choice replaces the period line instead of adding one.
            EXPECT_EQ(rpE(), (QStringList{"elotte", mark + QString::fromLatin1(expected)})) << c.start;
        }
        page->RpNoGrp->setItemIndex(3);
        EXPECT_EQ(rpE(), QStringList{"elotte"});
    }
    // The next item starts without a period choice, and quietly.
    recorded().clear();
    putDrug("DRUG");
    EXPECT_EQ(page->RpNoGrp->itemIndex(), -1);
    EXPECT_TRUE(recorded().shown.empty());

    // No days value: the message, the focus to the quantity, no line.
    putDrug("DRUG");
    page->show();
    recorded().clear();
    page->RpNoGrp->setItemIndex(0);
    EXPECT_EQ(recorded().texts(),
              QStringList{u("Adja meg, hogy a felírt mennyiség hány napra elegendő! (A program a dobozszám és a "
                            "D.S. naponta adataiból kiszámítja)")});
    EXPECT_EQ(rpE(), QStringList{});
}

// A quantity lasts at least a day: with "0" or "-5" days, a month chosen
// by the keyboard would put a period that ends before it starts into the
// extra text ("Terápiás időszak: 2024.03.05. - 2024.02.29."). It is refused
// in Hungarian and the extra text stays as it was, the period line of the
// days before included; the focus goes to the days once, and Tab then goes
// on past the group. "Recepthez ír" writes no such days either.
TEST_F(RpPageTest, DaysOfNoneOrFewerMakeNoTherapyPeriod)
{
    const QString mark = u("Terápiás időszak: ");
    const QString month = mark + u("2024.03.05. - 2024.04.03.");
    vmtest::activate(page.get());
    for (const char *days : {"0", "-5", "-0"}) {
        SCOPED_TRACE(days);
        putDrug("DRUG");
        page->RpE->addLine("elotte");
        page->DbXDot->setFocus();
        vmtest::type("30");
        page->TerStartDat->setFocus();
        vmtest::tab();
        vmtest::press(Qt::Key_Down);   // "1. hónap"
        ASSERT_EQ(rpE(), (QStringList{"elotte", month}));

        page->DbXDot->setFocus();
        page->DbXDot->selectAll();
        vmtest::type(days);
        // Entering the group runs the chosen month again, with these days.
        recorded().clear();
        page->TerStartDat->setFocus();
        vmtest::tab();
        const QStringList refused{u("A napok száma nem lehet nulla vagy negatív (beírva: ") + days
                                  + u("): adja meg, hogy a felírt mennyiség hány napra elegendő!")};
        EXPECT_EQ(recorded().texts(), refused);
        EXPECT_EQ(rpE(), (QStringList{"elotte", month}));
        EXPECT_EQ(vmtest::focused(), page->DbXDot);

        // Into the group again by Tab: no second message, and on past it.
        recorded().clear();
        page->TerStartDat->setFocus();
        vmtest::tab();
        ASSERT_TRUE(page->RpNoGrp->isAncestorOf(vmtest::focused()));
        EXPECT_TRUE(recorded().texts().isEmpty()) << recorded().texts().join('|').toStdString();
        vmtest::tab();
        EXPECT_EQ(vmtest::focused(), page->RpPrint);

        // Another month chosen is refused alike.
        page->RpNoGrp->button(0)->setFocus();
        vmtest::press(Qt::Key_Down);   // "2. hónap"
        EXPECT_EQ(recorded().texts(), refused);
        EXPECT_EQ(rpE(), (QStringList{"elotte", month}));
        recorded().clear();

        // "- töröl -" needs no days: the line goes.
        page->RpNoGrp->button(3)->setFocus();
        vmtest::press(Qt::Key_Space);
        EXPECT_EQ(rpE(), QStringList{"elotte"});

        page->InsToRp->setFocus();
        vmtest::press(Qt::Key_Space);
        EXPECT_EQ(recorded().texts(), refused);
        EXPECT_EQ(rpE(), QStringList{"elotte"});
    }
    // One day is the shortest period: it ends where it starts.
    putDrug("DRUG");
    page->DbXDot->setFocus();
    vmtest::type("1");
    recorded().clear();
    page->TerStartDat->setFocus();
    vmtest::tab();
    vmtest::press(Qt::Key_Down);
    EXPECT_EQ(rpE(), QStringList{mark + u("2024.03.05. - 2024.03.05.")});
    EXPECT_TRUE(recorded().texts().isEmpty()) << recorded().texts().join('|').toStdString();
}

TEST_F(RpPageTest, TheDsListIsTheUsersCopyOfTheTemplateAndSurvivesARestart)
{
    putDrug("DRUG");
    EXPECT_TRUE(vm::files::exists(dir + "/DsList.txt"));
    EXPECT_EQ(page->RpDsList->items(), (QStringList{u("Átlag 1"), u("Este 1"), u("naponta 2x1")}));
    page->RpDsList->setItemIndex(1);
    EXPECT_EQ(page->GyogyszerDs->toPlainText(), u("D.S.:\nEste 1"));

    page->RpDsList->setText(u("Délben 1"));
    page->DsAd->click();
    page->RpDsList->setItemIndex(2);   // "Este 1"
    page->DsTorol->click();
    const QStringList kept{u("Átlag 1"), u("Délben 1"), u("naponta 2x1")};
    EXPECT_EQ(page->RpDsList->items(), kept);
    EXPECT_EQ(*vm::files::readAll(dir + "/DsList.txt"), cp("Átlag 1\r\nDélben 1\r\nnaponta 2x1\r\n"));

    // Another run: the user's list is read, the template not copied again.
    writeFile(dir + "/DsListT.txt", "uj sablon\r\n");
    auto again = std::make_unique<RpPage>(vm::PageContext{g, shared, nav});
    RpItem item;
    again->PutItem(item);
    EXPECT_EQ(again->RpDsList->items(), kept);
}

namespace {

// Chooses a phrase of the list with a click, as the doctor does.
void clickPhrase(vm::SimpleCombo *combo, const char *phrase)
{
    QListWidget *list = combo->list();
    const auto found = list->findItems(QString::fromUtf8(phrase), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << phrase;
    list->scrollToItem(found[0]);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found[0]).center());
    ASSERT_EQ(combo->text(), QString::fromUtf8(phrase));
}

} // namespace

// The phrases are there from the page's first show, before any item (the
// patient's permanent drugs need them too), and each change is a change of
// the file as it stands: the other program's new phrases stay, a phrase it
// deleted does not come back, one it deleted already is no error.
TEST_F(RpPageTest, ThePhrasesAreThereBeforeAnyItemAndAChangeKeepsTheOtherPhrases)
{
    const std::string list = dir + "/DsList.txt";
    writeFile(list, cp("Este 1\r\nnaponta 2x1\r\nReggel 1\r\nÁtlag 1\r\n"));
    vmtest::activate(page.get());
    EXPECT_EQ(page->RpDsList->items(), (QStringList{u("Átlag 1"), u("Este 1"), u("naponta 2x1"), u("Reggel 1")}));

    // Meanwhile the other program adds a phrase and deletes one.
    writeFile(list, cp("Este 1\r\nnaponta 2x1\r\nÁtlag 1\r\nDélben fél\r\n"));
    page->RpDsList->edit()->setFocus();
    page->RpDsList->edit()->clear();
    vmtest::type("Lefekvéskor 1");
    QTest::mouseClick(page->DsAd, Qt::LeftButton);
    const char *const afterAdd = "Átlag 1\r\nDélben fél\r\nEste 1\r\nLefekvéskor 1\r\nnaponta 2x1\r\n";
    EXPECT_EQ(*vm::files::readAll(list), cp(afterAdd));
    EXPECT_EQ(page->RpDsList->items(),
              (QStringList{u("Átlag 1"), u("Délben fél"), u("Este 1"), u("Lefekvéskor 1"), u("naponta 2x1")}));
    EXPECT_EQ(page->RpDsList->text(), u("Lefekvéskor 1"));

    clickPhrase(page->RpDsList, "Este 1");
    QTest::mouseClick(page->DsTorol, Qt::LeftButton);
    EXPECT_EQ(*vm::files::readAll(list), cp("Átlag 1\r\nDélben fél\r\nLefekvéskor 1\r\nnaponta 2x1\r\n"));

    // A phrase the other program has deleted already: nothing else goes,
    // and the list shows the file.
    clickPhrase(page->RpDsList, "Átlag 1");
    writeFile(list, cp("Délben fél\r\nLefekvéskor 1\r\nnaponta 2x1\r\nÚj 2\r\n"));
    QTest::mouseClick(page->DsTorol, Qt::LeftButton);
    EXPECT_EQ(*vm::files::readAll(list), cp("Délben fél\r\nLefekvéskor 1\r\nnaponta 2x1\r\nÚj 2\r\n"));
    EXPECT_EQ(page->RpDsList->items(), (QStringList{u("Délben fél"), u("Lefekvéskor 1"), u("naponta 2x1"), u("Új 2")}));

    // With nothing chosen "Töröl" deletes nothing.
    QTest::mouseClick(page->DsTorol, Qt::LeftButton);
    EXPECT_EQ(page->RpDsList->count(), 4);
    EXPECT_TRUE(recorded().shown.empty()) << recorded().texts().join('|').toStdString();
}

// What was typed in the phrase line is the D.S.: Return keeps it as it
// stands, unless it begins a phrase, which Return then completes; a text
// typed on past a phrase, or over a chosen one, is no phrase.
TEST_F(RpPageTest, ReturnInThePhraseLineKeepsWhatWasTyped)
{
    writeFile(dir + "/DsList.txt", cp("Naponta 1x1 tablettát reggel\r\nEste 1\r\n"));
    putDrug("DRUG");
    vmtest::activate(page.get());
    QLineEdit *line = page->RpDsList->edit();
    struct Case {
        const char *chosen;   // clicked first (nullptr: none)
        const char *typed;    // then typed over the line
        const char *ds;       // the D.S. after Return
    } cases[] = {
        {nullptr, "Naponta 1x1 tablettát reggel és este", "Naponta 1x1 tablettát reggel és este"},
        {"Este 1", "Fél tabletta délben", "Fél tabletta délben"},
        {"Este 1", "naponta 1x1", "Naponta 1x1 tablettát reggel"},
        {nullptr, "este", "Este 1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        if (c.chosen)
            clickPhrase(page->RpDsList, c.chosen);
        line->setFocus();
        line->selectAll();
        vmtest::type(c.typed);
        vmtest::press(Qt::Key_Return);
        EXPECT_EQ(page->GyogyszerDs->toPlainText(), u("D.S.:\n") + u(c.ds));
        EXPECT_EQ(line->text(), u(c.ds));
    }
}

// "Töröl" deletes the phrase in the line, and only when the line holds a
// phrase whole: a row left highlighted by a text that only begins it stays,
// and the doctor is told why nothing went.
TEST_F(RpPageTest, DeleteTakesOnlyThePhraseInTheLine)
{
    const std::string list = dir + "/DsList.txt";
    const std::string phrases = cp("Este 1\r\nNaponta 1x1 tablettát reggel\r\n");
    writeFile(list, phrases);
    putDrug("DRUG");
    vmtest::activate(page.get());
    QLineEdit *line = page->RpDsList->edit();
    const QString notListed = u("A szerkesztősor szövege nem szerepel a listán, ezért nincs mit törölni. "
                                "Törléshez válassza ki a kifejezést a listából.");

    line->setFocus();
    vmtest::type("Naponta 1x1");
    ASSERT_EQ(page->RpDsList->itemIndex(), 1);   // highlighted as the typing found it
    QTest::mouseClick(page->DsTorol, Qt::LeftButton);
    EXPECT_EQ(*vm::files::readAll(list), phrases);
    EXPECT_EQ(recorded().texts(), QStringList{notListed});

    recorded().clear();
    clickPhrase(page->RpDsList, "Este 1");
    line->setFocus();
    line->end(false);
    vmtest::type(" után");
    QTest::mouseClick(page->DsTorol, Qt::LeftButton);
    EXPECT_EQ(*vm::files::readAll(list), phrases);
    EXPECT_EQ(recorded().texts(), QStringList{notListed});

    // The phrase typed whole goes, chosen from the list or not, also one
    // the other program added after this list was read.
    recorded().clear();
    line->setFocus();
    line->selectAll();
    vmtest::type("Naponta 1x1 tablettát reggel");
    QTest::mouseClick(page->DsTorol, Qt::LeftButton);
    EXPECT_EQ(*vm::files::readAll(list), cp("Este 1\r\n"));
    writeFile(list, cp("Este 1\r\nDélben 1\r\n"));
    line->setFocus();
    vmtest::type("Délben 1");
    QTest::mouseClick(page->DsTorol, Qt::LeftButton);
    EXPECT_EQ(*vm::files::readAll(list), cp("Este 1\r\n"));
    EXPECT_EQ(page->RpDsList->items(), QStringList{u("Este 1")});
    EXPECT_TRUE(recorded().shown.empty()) << recorded().texts().join('|').toStdString();
}

// A phrase is one line of DsList.txt: a line break pasted into the phrase
// line is a blank, in the D.S. and in the file, and after a restart the
// phrase is still one phrase.
TEST_F(RpPageTest, APastedLineBreakLeavesThePhraseOneLine)
{
    const std::string list = dir + "/DsList.txt";
    writeFile(list, cp("Este 1\r\n"));
    putDrug("DRUG");
    vmtest::activate(page.get());
    page->RpDsList->edit()->setFocus();
    QGuiApplication::clipboard()->setText(u("Naponta 1x1 tablettát\nreggel és este"));
    vmtest::press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(page->GyogyszerDs->toPlainText(), u("D.S.:\nNaponta 1x1 tablettát reggel és este"));
    QTest::mouseClick(page->DsAd, Qt::LeftButton);
    EXPECT_EQ(*vm::files::readAll(list), cp("Este 1\r\nNaponta 1x1 tablettát reggel és este\r\n"));

    auto again = std::make_unique<RpPage>(vm::PageContext{g, shared, nav});
    again->PutItem(RpItem{});
    EXPECT_EQ(again->RpDsList->items(), (QStringList{u("Este 1"), u("Naponta 1x1 tablettát reggel és este")}));

    // The list file takes one line whatever its caller hands it.
    QStringList shown;
    std::string error;
    ASSERT_TRUE(vm::DsPhrases(g.DataPath).Add(cp("Fél\r\nreggel\rés\neste"), shown, &error)) << error;
    EXPECT_EQ(*vm::files::readAll(list), cp("Este 1\r\nFél reggel és este\r\nNaponta 1x1 tablettát reggel és este\r\n"));
}

// A list that cannot be written, or read, is never replaced by the page's
// few lines; its fault is told once, not at each read.
TEST_F(RpPageTest, AListThatCannotBeWrittenOrReadIsNeverReplaced)
{
    const std::string list = dir + "/DsList.txt";
    writeFile(list, cp("Este 1\r\n"));
    ::chmod(list.c_str(), 0444);
    vmtest::activate(page.get());
    page->RpDsList->setText(u("Délben 1"));
    page->DsAd->click();
    ASSERT_EQ(recorded().shown.size(), 1u);
    EXPECT_EQ(recorded().shown[0].text,
              u("A D.S. lista nem menthető: a(z) „") + QString::fromStdString(list) + u("” fájl írásvédett"));
    EXPECT_EQ(*vm::files::readAll(list), "Este 1\r\n");
    EXPECT_EQ(page->RpDsList->items(), QStringList{"Este 1"});
    ::chmod(list.c_str(), 0644);

    // A folder where the list should be.
    QFile::remove(QString::fromStdString(list));
    QDir().mkdir(QString::fromStdString(list));
    recorded().clear();
    auto again = std::make_unique<RpPage>(vm::PageContext{g, shared, nav});
    again->show();
    RpItem item;
    again->PutItem(item);
    ASSERT_EQ(recorded().shown.size(), 1u);
    EXPECT_TRUE(recorded().shown[0].text.startsWith(u("A D.S. lista nem olvasható: a(z) „")));
    again->RpDsList->setText(u("Délben 1"));
    again->DsAd->click();
    EXPECT_EQ(recorded().shown.size(), 2u);
    EXPECT_TRUE(QFileInfo(QString::fromStdString(list)).isDir());
}

// A duplicate phrase is one line each: a delete takes one of them. With
// neither the list nor its template there, the first phrase makes the list.
TEST_F(RpPageTest, APhraseChangeTakesOneLineAndAFirstPhraseMakesTheList)
{
    const vm::DsPhrases phrases(g.DataPath);
    QStringList shown;
    std::string error;
    writeFile(dir + "/DsList.txt", "B\nA\nA\n");
    ASSERT_TRUE(phrases.Delete("A", shown, &error)) << error;
    EXPECT_EQ(*vm::files::readAll(dir + "/DsList.txt"), "A\r\nB\r\n");
    EXPECT_EQ(shown, (QStringList{"A", "B"}));
    ASSERT_TRUE(phrases.Add("A", shown, &error)) << error;
    EXPECT_EQ(*vm::files::readAll(dir + "/DsList.txt"), "A\r\nA\r\nB\r\n");

    QFile::remove(QString::fromStdString(dir + "/DsList.txt"));
    QFile::remove(QString::fromStdString(dir + "/DsListT.txt"));
    EXPECT_FALSE(phrases.Load(&error));
    ASSERT_TRUE(phrases.Add(cp("Este 1"), shown, &error)) << error;
    EXPECT_EQ(*vm::files::readAll(dir + "/DsList.txt"), cp("Este 1\r\n"));
    EXPECT_EQ(shown, QStringList{"Este 1"});
    EXPECT_FALSE(vm::files::exists(dir + "/DsListT.txt"));   // the template is never written
}

TEST_F(RpPageTest, AMissingDsTemplateLeavesTheListEmptyNamesTheFileAndTheSetUpGoesOn)
{
    QFile::remove(QString::fromStdString(dir + "/DsListT.txt"));
    RpItem magi;
    magi.kind = vm::rikMagi;
    magi.extraText = "Rp.";
    page->PutItem(magi);
    EXPECT_EQ(page->RpDsList->count(), 0);
    ASSERT_EQ(recorded().shown.size(), 1u);
    EXPECT_EQ(recorded().shown[0].text,
              u("A D.S. lista üres: a(z) „") + QString::fromStdString(dir) + u("/DsListT.txt” fájl nem létezik."));
    EXPECT_EQ(page->RpExtraTxt, "Rp.");   // the steps after the list ran
    EXPECT_EQ(rpE(), QStringList{"Rp."});
    EXPECT_FALSE(vm::files::exists(dir + "/DsList.txt"));
}

TEST_F(RpPageTest, TheFirstShowReadsTheDataFilesOnceAndMissingOnesFindNothing)
{
    QFile::remove(QString::fromStdString(dir + "/tamttt.dat"));
    page->TabRpShow();
    EXPECT_TRUE(page->PageInited);
    EXPECT_EQ(page->TamtttBuf, "");
    EXPECT_FALSE(page->FindTamttt("123456789"));
    EXPECT_EQ(page->BetegNev->text(), u("Kovács Mária"));
    writeFile(dir + "/tamttt.dat", "123456789;111111;;\r\n");
    page->TabRpShow();   // later shows only read the patient again
    EXPECT_EQ(page->TamtttBuf, "");
}

} // namespace
