// The multi-window program's drug-list window: the description page with
// the TT setting of VM.INI and the same-ATC panel, driven through its
// widgets on a hand-made data directory whose daily costs are worked out
// below.
#include "reffixture.h"

#include "core/description.h"
#include "core/paths.h"
#include "platform/convert.h"
#include "platform/files.h"
#include "platform/recordingdialogs.h"
#include "platform/richedit.h"
#include "platform/simplecombo.h"
#include "platform/tablistbox.h"
#include "platform/text.h"
#include "pages/check/khcheck.h"
#include "pages/drugs/leiras.h"
#include "pages/drugs/leirasjump.h"
#include "pages/drugs/sameatc.h"
#include "support/keys.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>

namespace {

vm::RecordingDialogs &recorder() { return dynamic_cast<vm::RecordingDialogs &>(vm::dialogs()); }

QString u(const char *utf8) { return QString::fromUtf8(utf8); }

const char *const kPack = ".28 x tabl.;1000;0;500;28;0;01000000000000001;x;-^1--@-#200000001$-*-[0]0{0}TABL(0)0\xC5\x82"
                          "0@ORAL<0>28";

// Ramipril and enalapril with their daily costs (full price, payable):
//   0 Tritace    40.5, 12.50    1 Ramipril-Teva 30.0, 3.20    2 Piramil 20.0, 12.90
//   3 Hartil     0, 0 (none)    4 Enap 15.0, 7.10             5 Ednyt: a line without ','
//   6 Régi: no "#ar" at all     7 Egyedi: a code below an ATC group without drugs
//   8 a nutrition product
vmtest::RefData panelData(const std::string &dir)
{
    vmtest::RefData r;
    r.dir = dir;
    // The sample's ATC tree, with a group of no drugs below "C09X".
    r.atc = vmtest::sampleRefData(dir).atc;
    const auto c09x = std::find_if(r.atc.begin(), r.atc.end(), [](const auto &a) { return a.first == "C09X"; });
    r.atc.insert(c09x + 1, {"C09X A", "Egyéb szerek"});
    // Each key names one product (a description is titled by its key).
    const char *names[9][2] = {{"Tritace 5 mg tabletta", "C09A A05 0"}, {"Ramipril-Teva 10 mg kapszula", "C09A A05 1"},
                               {"Piramil 2,5 mg tabletta", "C09A A05 2"}, {"Hartil 5 mg tabletta", "C09A A05 3"},
                               {"Enap 10 mg tabletta", "C09A A02 4"}, {"Ednyt 5 mg tabletta", "C09A A02 5"},
                               {"Régi 5 mg tabletta", "C09A A05 6"}, {"Egyedi 1 mg tabletta", "C09X A01 7"},
                               {"Nutridrink vanília", "V06D 8"}};
    for (const auto &n : names)
        r.drugs.push_back({n[0], n[1], {kPack}});
    r.tapCount = 1;
    r.costLines = {{0, "40.5,12.50"}, {1, "30.0,3.20"}, {2, "20.0,12.90"}, {3, "0,0"}, {4, "15.0,7.10"}, {5, "9.40"}};
    r.withoutAr = {6};
    const std::vector<int> a05 = {0, 1, 2, 3, 6}, a02 = {4, 5}, all = {4, 5, 0, 1, 2, 3, 6};
    r.members = {{"C", all},        {"C09", all}, {"C09A", all}, {"C09A A", all}, {"C09A A02", a02},
                 {"C09A A05", a05}, {"V", {8}},   {"V06", {8}},  {"V06D", {8}}};
    return r;
}

class GylistWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        vmtest::resetRegistry();
        data = panelData(vmtest::tmpDir("gylist"));
        data.write(g);
        m_oldDataPath = vm::globals().DataPath;
        vm::globals().DataPath = g.DataPath;
        vm::HideTT = false;
    }
    void TearDown() override
    {
        page.reset();
        QFile::setPermissions(QString::fromStdString(vm::GetIniPath()), QFile::ReadOwner | QFile::WriteOwner);
        vm::globals().DataPath = m_oldDataPath;
        vm::HideTT = false;
        QDir(QString::fromStdString(data.dir)).removeRecursively();
        vmtest::restoreRegistry();
    }

    void open()
    {
        nav = std::make_unique<vmtest::FakeNav>(g);
        page = std::make_unique<vm::LeirPage>(vm::PageContext{g, shared, *nav}, nullptr,
                                              vm::LeirPageOptions::DrugListWindow());
        page->resize(1000, 700);
        recorder().clear();
        vmtest::activate(page.get());
    }

    void typeName(const char *text)
    {
        page->GyList2()->edit()->setFocus();
        page->GyList2()->edit()->clear();
        vmtest::type(text);
    }

    void click(QListWidget *box, int row)
    {
        box->scrollToItem(box->item(row));
        QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, box->visualItemRect(box->item(row)).center());
    }

    vm::SameAtcPanel &panel() { return *page->Panel(); }
    QStringList levels() { return items(panel().AzonAtc); }
    QStringList lines() { return panel().AzonAtcNev->lines(); }
    static QStringList items(const QListWidget *box)
    {
        QStringList out;
        for (int i = 0; i < box->count(); ++i)
            out << box->item(i)->text();
        return out;
    }
    QString description() { return page->Leiras1()->toPlainText(); }
    std::string vmIni() { return vm::files::readAll(vm::GetIniPath()).value_or("<none>"); }

    vmtest::RefData data;
    vm::GlobalData g;
    vm::SharedState shared;
    std::unique_ptr<vmtest::FakeNav> nav;
    std::unique_ptr<vm::LeirPage> page;

private:
    std::string m_oldDataPath;
};

const QStringList kRamiprilByPrice = {u("3.20\tRamipril-Teva 10 mg kapszula"), u("12.50\tTritace 5 mg tabletta"),
                                      u("12.90\tPiramil 2,5 mg tabletta"), u("N.á.\tHartil 5 mg tabletta"),
                                      u("N.á.\tRégi 5 mg tabletta")};

// The first showing chooses the first drug: it is described and its
// deepest level listed, cheapest first; equal whole costs (12.50 and
// 12.90) keep the index file's order, unknown costs come last.
TEST_F(GylistWindowTest, FirstShowingDescribesTheFirstDrugWithItsLevelByPrice)
{
    open();
    EXPECT_EQ(page->GyList2()->objectName(), "Gylist");
    EXPECT_EQ(page->GyTapRb2Button(0)->text(), u("Gyógyszerek"));
    EXPECT_EQ(page->GyTapRb2Button(1)->text(), u("Tápszerek"));
    EXPECT_EQ(page->GyList2()->count(), 8);
    EXPECT_EQ(page->GyList2()->itemIndex(), 0);
    EXPECT_TRUE(description().contains("Tritace 5 mg tabletta"));
    EXPECT_EQ(levels(), QStringList({u("SZÍV- ÉS ÉRRENDSZER"), u("RENIN-ANGIOTENZIN RENDSZERRE HATÓ SZEREK"),
                                     u("ACE-GÁTLÓK, ÖNMAGUKBAN"), u("ACE-gátlók önmagukban"), u("ramipril")}));
    EXPECT_EQ(panel().AzonAtc->currentRow(), 4);
    EXPECT_EQ(panel().AzonAtcCodeLen, 8);
    EXPECT_EQ(lines(), kRamiprilByPrice);
    // The found list follows the lines.
    const int drugs[] = {1, 0, 2, 3, 6};
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(shared.FoundList[static_cast<std::size_t>(k)].drugIdx, drugs[k]) << k;
    EXPECT_TRUE(recorder().shown.empty());
}

TEST_F(GylistWindowTest, LevelsAndOrdersChosenByClicks)
{
    open();
    typeName("Ena");   // Enap: its line has no ',' for Ednyt
    EXPECT_TRUE(description().contains("Enap 10 mg tabletta"));
    EXPECT_EQ(levels().last(), "enalapril");
    EXPECT_EQ(lines(), QStringList({u("7.10\tEnap 10 mg tabletta"), u("N.á.\tEdnyt 5 mg tabletta")}));

    // The top level: every drug of the one-letter group.
    click(panel().AzonAtc, 0);
    EXPECT_EQ(panel().AzonAtc->count(), 5);
    EXPECT_EQ(lines(), QStringList({u("3.20\tRamipril-Teva 10 mg kapszula"), u("7.10\tEnap 10 mg tabletta"),
                                    u("12.50\tTritace 5 mg tabletta"), u("12.90\tPiramil 2,5 mg tabletta"),
                                    u("N.á.\tEdnyt 5 mg tabletta"), u("N.á.\tHartil 5 mg tabletta"),
                                    u("N.á.\tRégi 5 mg tabletta")}));

    // Names in the index file's order, with no cost; and back.
    QTest::mouseClick(panel().NameOrder, Qt::LeftButton);
    EXPECT_EQ(lines(), QStringList({u("Enap 10 mg tabletta"), u("Ednyt 5 mg tabletta"), u("Tritace 5 mg tabletta"),
                                    u("Ramipril-Teva 10 mg kapszula"), u("Piramil 2,5 mg tabletta"),
                                    u("Hartil 5 mg tabletta"), u("Régi 5 mg tabletta")}));
    click(panel().AzonAtc, 4);
    EXPECT_EQ(lines(), QStringList({u("Enap 10 mg tabletta"), u("Ednyt 5 mg tabletta")}));
    QTest::mouseClick(panel().PriceOrder, Qt::LeftButton);
    EXPECT_EQ(lines().first(), u("7.10\tEnap 10 mg tabletta"));
    EXPECT_TRUE(recorder().shown.empty());
}

// "NapiKezTeljesArbol" set: the costs from the full price.
TEST_F(GylistWindowTest, FullPriceDailyCosts)
{
    g.NapiKezTeljesFlag = 1;
    open();
    EXPECT_EQ(lines(), QStringList({u("20.0\tPiramil 2,5 mg tabletta"), u("30.0\tRamipril-Teva 10 mg kapszula"),
                                    u("40.5\tTritace 5 mg tabletta"), u("N.á.\tHartil 5 mg tabletta"),
                                    u("N.á.\tRégi 5 mg tabletta")}));
}

// A level without drugs says so and leaves the drugs shown before.
TEST_F(GylistWindowTest, ALevelWithoutDrugsSaysSo)
{
    open();
    typeName("Egy");
    EXPECT_EQ(levels(), QStringList({u("SZÍV- ÉS ÉRRENDSZER"), u("RENIN-ANGIOTENZIN RENDSZERRE HATÓ SZEREK"),
                                     u("EGYÉB RENIN-ANGIOTENZIN SZEREK"), u("Egyéb szerek")}));
    EXPECT_EQ(panel().AzonAtc->currentRow(), 3);
    ASSERT_EQ(recorder().shown.size(), 1u);
    EXPECT_EQ(recorder().shown[0].text, u("Ebben a csoportban nincs gyógyszer."));
    EXPECT_EQ(recorder().shown[0].caption, "Figyelem");
    EXPECT_EQ(recorder().shown[0].flags, vm::mb::IconInformation);
    // Enap's, chosen by the "E" typed before.
    EXPECT_EQ(lines(), QStringList({u("7.10\tEnap 10 mg tabletta"), u("N.á.\tEdnyt 5 mg tabletta")}));
}

// A click describes the drug of its own line, also after another window's
// search has refilled the program-wide found list.
TEST_F(GylistWindowTest, AClickDescribesTheDrugOfItsLine)
{
    open();
    for (vm::FoundEntry &e : shared.FoundList)
        e = vm::FoundEntry{4, 0};   // all Enap, as an active-ingredient search might leave it
    click(panel().AzonAtcNev, 0);
    EXPECT_TRUE(description().contains("Ramipril-Teva 10 mg kapszula"));
    EXPECT_FALSE(description().contains("Enap"));
    EXPECT_EQ(page->GyList2()->itemIndex(), 0);   // the name list stays on its drug
    click(panel().AzonAtcNev, 2);
    EXPECT_TRUE(description().contains("Piramil 2,5 mg tabletta"));
}

// "Tápszerek": the nutrition products, the first described (after the
// drugs in the tables), no panel, and the order buttons do nothing.
TEST_F(GylistWindowTest, NutritionProductsHaveNoPanel)
{
    open();
    QTest::mouseClick(page->GyTapRb2Button(1), Qt::LeftButton);
    EXPECT_EQ(page->GyList2()->items(), QStringList({u("Nutridrink vanília")}));
    EXPECT_TRUE(description().contains(u("Nutridrink vanília")));
    EXPECT_EQ(panel().AzonAtc->count(), 0);
    EXPECT_EQ(panel().AzonAtcNev->count(), 0);
    QTest::mouseClick(panel().NameOrder, Qt::LeftButton);
    QTest::mouseClick(panel().PriceOrder, Qt::LeftButton);
    EXPECT_EQ(panel().AzonAtcNev->count(), 0);
    EXPECT_TRUE(recorder().shown.empty());

    QTest::mouseClick(page->GyTapRb2Button(0), Qt::LeftButton);
    EXPECT_EQ(page->GyList2()->count(), 8);
    EXPECT_EQ(lines(), kRamiprilByPrice);
}

// 600 lines at most by price, 601 by name, and the message when a level
// has more than 600 drugs; on a table that lacks the levels between.
TEST_F(GylistWindowTest, SixHundredDrugsByPriceAndOneMoreByName)
{
    for (int n : {600, 601}) {
        vmtest::RefData many = vmtest::manyDrugsRefData(data.dir, n);
        for (int i = 0; i < n; ++i) {
            // Whole costs 1 to 12 over and over: many equal ones.
            char cost[32];
            std::snprintf(cost, sizeof cost, "1.0,%d.%d", 1 + (i * 7) % 12, i % 10);
            many.costLines[i] = cost;
        }
        many.write(g);
        open();
        const QStringList byPrice = lines();
        ASSERT_EQ(byPrice.size(), 600) << n;
        // Cheapest first; equal whole costs in the index file's order.
        for (int k = 1; k < 600; ++k) {
            const int before = vm::leadingInt(vm::text::toCp1250(byPrice[k - 1]));
            const int now = vm::leadingInt(vm::text::toCp1250(byPrice[k]));
            ASSERT_LE(before, now) << k;
            if (before == now) {
                ASSERT_LT(panel().LineDrug(k - 1), panel().LineDrug(k)) << k;
            }
        }
        // The table has no levels between "N" and the substance: the second
        // line of the levels is the substance's, and lists it.
        ASSERT_EQ(levels(), QStringList({"IDEGRENDSZER", "paracetamol"}));
        QTest::mouseClick(panel().NameOrder, Qt::LeftButton);
        EXPECT_EQ(lines().size(), n) << n;
        EXPECT_EQ(lines().last(), u(n == 600 ? "P0599 500 mg" : "P0600 500 mg"));
        const auto &shown = recorder().shown;
        ASSERT_EQ(shown.size(), n == 600 ? 0u : 2u) << n;   // one a listing
        for (const auto &m : shown) {
            EXPECT_EQ(m.text, u("Több mint 1200 készítmény, csak az elsők látszanak."));
            EXPECT_EQ(m.flags, vm::mb::IconInformation);
        }
    }
}

// The box shows VM.INI's setting from the first showing on; a click
// stores it at once, and HideTT (which the descriptions and the detailed
// list read) follows.
TEST_F(GylistWindowTest, TheTtBoxReadsAndWritesVmIni)
{
    ASSERT_TRUE(vm::files::replaceFile(vm::GetIniPath(), "[Velmora Beallitasok]\r\nTTNemKellLeirasba=IGEN\r\n"));
    open();
    EXPECT_TRUE(page->TTNemKell()->isChecked());
    EXPECT_TRUE(vm::HideTT);
    QTest::mouseClick(page->TTNemKell(), Qt::LeftButton);
    EXPECT_FALSE(vm::HideTT);
    EXPECT_EQ(vmIni(), "[Velmora Beallitasok]\r\nTTNemKellLeirasba=NEM\r\n");
    page->TTNemKell()->setFocus();
    QTest::keyClick(page->TTNemKell(), Qt::Key_Space);
    EXPECT_TRUE(vm::HideTT);
    EXPECT_EQ(vmIni(), "[Velmora Beallitasok]\r\nTTNemKellLeirasba=IGEN\r\n");
    EXPECT_TRUE(recorder().shown.empty());
}

TEST_F(GylistWindowTest, AMissingSettingIsWrittenBackAtTheFirstShowing)
{
    open();
    EXPECT_FALSE(page->TTNemKell()->isChecked());
    EXPECT_EQ(vmIni(), "[Velmora Beallitasok]\r\nTTNemKellLeirasba=NEM\r\n");
    EXPECT_TRUE(recorder().shown.empty());
}

// A read-only VM.INI: the setting holds for the run, one message says it is
// not stored, and the file stays as it was.
TEST_F(GylistWindowTest, AReadOnlyVmIniKeepsTheSettingForTheRun)
{
    const std::string before = "[Velmora Beallitasok]\r\nTTNemKellLeirasba=IGEN\r\nKgyTxtPath=c:\\kgy.txt\r\n";
    ASSERT_TRUE(vm::files::replaceFile(vm::GetIniPath(), before));
    ASSERT_TRUE(QFile::setPermissions(QString::fromStdString(vm::GetIniPath()), QFile::ReadOwner));
    open();
    EXPECT_TRUE(recorder().shown.empty());   // the first showing's write-back tells nothing
    EXPECT_TRUE(page->TTNemKell()->isChecked());

    QTest::mouseClick(page->TTNemKell(), Qt::LeftButton);
    EXPECT_FALSE(vm::HideTT);
    ASSERT_EQ(recorder().shown.size(), 1u);
    EXPECT_EQ(recorder().shown[0].text,
              u("A beállítás nem menthető, mert a VM.INI nem írható: a program futásának végéig érvényes."));
    QTest::mouseClick(page->TTNemKell(), Qt::LeftButton);
    EXPECT_TRUE(vm::HideTT);
    EXPECT_EQ(recorder().shown.size(), 1u);   // once
    EXPECT_EQ(vmIni(), before);
}

TEST_F(GylistWindowTest, ARightClickInTheDescriptionTellsWhereToPrescribe)
{
    open();
    QTest::mouseClick(page->Leiras1()->viewport(), Qt::RightButton, {}, QPoint(20, 20));
    ASSERT_EQ(recorder().shown.size(), 1u);
    EXPECT_EQ(recorder().shown[0].text, u("Változás: Receptnyomtatás a -Részletes lista- menüpont alatt."));
    EXPECT_EQ(page->Leiras1()->contextMenuPolicy(), Qt::NoContextMenu);
    QTest::mouseClick(page->Leiras1()->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(recorder().shown.size(), 1u);
}

TEST_F(GylistWindowTest, JumpsAndHelp)
{
    open();
    EXPECT_EQ(page->Jumps()->button(0)->text(), "&Atc");
    EXPECT_STREQ(vm::GylistJumps()[0].text, "ATC");
    for (int i = 1; i < 10; ++i)
        EXPECT_STREQ(vm::GylistJumps()[static_cast<std::size_t>(i)].text, vm::LeirJumps()[static_cast<std::size_t>(i)].text);
    QTest::keyClick(page->GyList2()->edit(), Qt::Key_F1);
    EXPECT_EQ(nav->helpContext, 100);
}

// The pieces the panel's costs are made of.
TEST(SameAtcCosts, DailyCostPartsAndTheirOrder)
{
    struct Case {
        const char *line;
        const char *full, *payable;
    };
    const Case cases[] = {
        {"12.5,10.0", "12.5", "10.0"}, {"12.5", "", ""},       {"", "", ""},
        {" 3,4", "", ""},              {"0,5", "0", "5"},       {"3,", "3", ""},
        {"3,4,5", "3", "4,5"},         {",7", "", "7"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(vm::DailyCostPart(c.line, true), c.full) << c.line;
        EXPECT_EQ(vm::DailyCostPart(c.line, false), c.payable) << c.line;
    }
    for (const char *unknown : {"", " 5", "0", "0.5"})
        EXPECT_TRUE(vm::UnknownDailyCost(unknown)) << unknown;
    EXPECT_FALSE(vm::UnknownDailyCost("5"));

    EXPECT_EQ(vm::PriceCompare("12.3", "12.9"), 0);
    EXPECT_LT(vm::PriceCompare("3.20", "12.50"), 0);
    EXPECT_GT(vm::PriceCompare(vm::kUnknownDailyCost, "99999.9"), 0);
}

} // namespace
