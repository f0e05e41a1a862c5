// The multi-window program's description windows as page units: the shared
// description window, the active-ingredient window's variant, and the help
// context numbers; on the hand-made data of descpagedata.
#include "descpagedata.h"

#include "platform/recordingdialogs.h"
#include "platform/richedit.h"
#include "platform/simplecombo.h"
#include "platform/text.h"
#include "pages/drugs/gykozos.h"
#include "pages/drugs/hatoanyag.h"
#include "pages/drugs/help.h"
#include "pages/drugs/leirasjump.h"
#include "support/keys.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using vm::text::cp;

vm::RecordingDialogs &recorded() { return static_cast<vm::RecordingDialogs &>(vm::dialogs()); }

const QString kNotice = QString::fromUtf8("Változás: Receptnyomtatás a -Részletes lista- menüpont alatt.");

QString u(const char *utf8) { return QString::fromUtf8(utf8); }

// ---- the shared description window ----

struct GyKozosTest : ::testing::Test {
    vm::test::DescPageData d;
    vm::GyKozosPage page{d.context()};
    void SetUp() override
    {
        page.resize(700, 300);
        page.show();
        QApplication::processEvents();
        recorded().clear();
    }
};

// Callers in turn: the caption names what is shown, the drug's name or
// the caller's entry.
TEST_F(GyKozosTest, TheCaptionNamesTheLastDrugShown)
{
    vm::RichEdit &box = *page.GyKozosLeiro;
    page.ShowDrug(1);   // as the detailed list does
    EXPECT_EQ(box.lineText(1), d.name(1));   // the title's name line
    EXPECT_EQ(page.windowTitle(), d.name(1));

    page.ShowDrug(2, u("Cataflam - óvatosan"));   // as the interaction window does
    EXPECT_EQ(box.lineText(1), d.name(2));
    EXPECT_EQ(page.windowTitle(), u("Cataflam - óvatosan"));

    // Nothing to describe: the window stays as it was.
    page.ShowDrug(-1);
    d.removeFile("GY.FUL");
    page.ShowDrug(0);
    EXPECT_EQ(box.lineText(1), d.name(2));
    EXPECT_EQ(page.windowTitle(), u("Cataflam - óvatosan"));
    EXPECT_TRUE(recorded().shown.empty());
}

// Ten buttons; "&Atc" stops at the first "ATC", colon or not.
TEST_F(GyKozosTest, JumpsFindTheirSections)
{
    d.data.MsgTab[1] = cp("Gyógyszer (ATC szerint):");
    page.ShowDrug(0);
    vm::RichEdit &box = *page.GyKozosLeiro;
    ASSERT_GT(box.verticalScrollBar()->maximum(), 0);
    const QStringList captions = {"&Atc",      u("&Hatóanyag"), "&Javallatok", u("A&dagolás"),
                                  "&Betegnek", "&Ellenjavallat", u("&Mellékhatás"), u("Ó&vatosan"),
                                  "&Tilos",    u("&Mérgezés")};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(page.Jumps->button(i)->text(), captions[i]);

    const int title = box.findText("ATC");
    ASSERT_LT(title, box.findText("ATC:"));
    box.showAtTop(box.document()->characterCount() - 1);
    page.Jumps->button(0)->click();
    EXPECT_EQ(box.textCursor().position(), title);
    page.Jumps->button(6)->click();
    EXPECT_EQ(box.textCursor().position(), box.findText(cp("Mellékhatások:")));
}

TEST_F(GyKozosTest, ARightClickTellsWhereToPrescribe)
{
    page.ShowDrug(0);
    QTest::mouseClick(page.GyKozosLeiro->viewport(), Qt::RightButton, {}, QPoint(10, 10));
    EXPECT_EQ(recorded().texts(), QStringList{kNotice});
}

// ---- the active-ingredient window ----

struct HaWindowTest : ::testing::Test {
    vm::test::DescPageData d;
    vm::HaPage page{d.context(), nullptr, vm::HaPageOptions::Window()};
    void SetUp() override
    {
        recorded().clear();
        page.resize(800, 400);
    }
    void search(int ingredient)
    {
        page.HaList()->setItemIndex(ingredient);
        page.HaKeres()->click();
    }
};

// The ingredients are there from the start, read once.
TEST_F(HaWindowTest, TheIngredientsAreReadWhenTheWindowIsMade)
{
    EXPECT_EQ(page.HaList()->count(), 7);
    EXPECT_TRUE(page.PageInited);
    d.writeFile("harend2.dat", "csak egy\r\n");
    page.show();
    QApplication::processEvents();
    EXPECT_EQ(page.HaList()->count(), 7);
    EXPECT_EQ(page.Jumps(), nullptr);
    EXPECT_TRUE(recorded().shown.empty());
}

TEST(HaWindow, AMissingIngredientListIsReportedOnceAndLeavesTheListEmpty)
{
    vm::test::DescPageData d;
    d.removeFile("harend2.dat");
    recorded().clear();
    vm::HaPage page(d.context(), nullptr, vm::HaPageOptions::Window());
    ASSERT_EQ(recorded().shown.size(), 1u);
    EXPECT_TRUE(recorded().shown[0].text.contains("harend2.dat"));
    page.show();
    QApplication::processEvents();
    EXPECT_EQ(page.HaList()->count(), 0);
    EXPECT_EQ(recorded().shown.size(), 1u);
}

// A double click on an ingredient searches; typing into the ingredient
// list empties the drugs found and the description.
TEST_F(HaWindowTest, TypingAfterASearchEmptiesTheDrugsAndTheDescription)
{
    page.show();
    QApplication::processEvents();
    QListWidget *names = page.HaList()->list();
    const QRect second = names->visualItemRect(names->item(vm::test::kParacetamol));
    QTest::mouseClick(names->viewport(), Qt::LeftButton, {}, second.center());
    QTest::mouseDClick(names->viewport(), Qt::LeftButton, {}, second.center());
    ASSERT_EQ(page.HaGyList()->count(), 3);
    page.HaGyList()->setCurrentRow(1);
    ASSERT_TRUE(page.GyLeiro()->toPlainText().contains(d.name(1)));

    vmtest::activate(&page);
    page.HaList()->edit()->setFocus();
    vmtest::type("m");
    EXPECT_EQ(page.HaGyList()->count(), 0);
    EXPECT_TRUE(page.GyLeiro()->toPlainText().isEmpty());
}

// Each line describes its own drug, whatever another window's search left
// in the shared found list.
TEST_F(HaWindowTest, AClickDescribesTheDrugOfItsLine)
{
    search(vm::test::kParacetamol);   // products 2, 1, 5
    for (vm::FoundEntry &e : d.shared.FoundList)
        e = vm::FoundEntry{0, 0};
    page.show();
    QApplication::processEvents();
    QListWidget *found = page.HaGyList();
    QTest::mouseClick(found->viewport(), Qt::LeftButton, {}, found->visualItemRect(found->item(2)).center());
    EXPECT_EQ(page.GyLeiro()->lineText(1), d.name(5));
}

TEST_F(HaWindowTest, ARightClickTellsWhereToPrescribeAndF1AsksForHelp)
{
    page.show();
    QApplication::processEvents();
    search(vm::test::kMetamizol);
    page.HaGyList()->setCurrentRow(0);
    QTest::mouseClick(page.GyLeiro()->viewport(), Qt::RightButton, {}, QPoint(10, 10));
    EXPECT_EQ(recorded().texts(), QStringList{kNotice});

    struct HelpNav : vm::test::FakeNavigator {
        int context = 0;
        void ShowHelpContext(int c) override { context = c; }
    } nav;
    vm::HaPage withNav({d.data, d.shared, nav}, nullptr, vm::HaPageOptions::Window());
    withNav.show();
    QApplication::processEvents();
    QApplication::setActiveWindow(&withNav);
    QTest::keyClick(withNav.HaList()->edit(), Qt::Key_F1);
    EXPECT_EQ(nav.context, 400);
}

// ---- the help viewer, by context number ----

TEST(HelpContext, EachWindowsNumberNamesItsChapter)
{
    const std::pair<int, int> contexts[] = {{100, 0}, {200, 1}, {300, 2}, {400, 3}, {700, 4}, {0, -1}, {500, -1}, {701, -1}};
    for (const auto &[context, topic] : contexts)
        EXPECT_EQ(vm::HelpTopicForContext(context), topic) << context;
    for (const char *title : {"Gyógyszerlista", "Hatóanyagok"}) {
        const QString caption = vm::HelpCaption(u(title));
        EXPECT_EQ(caption, u(title) + " - Help=F1");
        EXPECT_FALSE(caption.contains("  "));
    }
}

} // namespace
