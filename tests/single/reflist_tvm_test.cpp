// The detailed drug list in the single-window program's main window: the
// "-r" start, the page moves of its row actions and its help button.
#include "reffixture.h"
#include "descpagedata.h"

#include "core/description.h"
#include "core/loader.h"
#include "platform/recordingdialogs.h"
#include "platform/simplecombo.h"
#include "single/Vmmain.h"
#include "pages/drugs/help.h"
#include "pages/drugs/leiras.h"
#include "pages/drugs/reflist.h"
#include "pages/drugs/reflistview.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

class RefListInTvmTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Paired with restoreRegistry in TearDown, so settings a test changes are undone before
        // the next test starts.
        vmtest::resetRegistry();
        data = vmtest::sampleRefData(vmtest::tmpDir("reflist-tvm"));
        // Besides writing the start-up files, write fills expected with the tables they hold; the
        // test compares the loader's tables against it.
        data.write(expected);
        oldDir = QDir::currentPath();
        // The window reads its start-up files from the current directory, so the data directory is
        // made current before any window is built.
        ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(data.dir)));
        QFile help(QStringLiteral("VMHELP.RTF"));
        ASSERT_TRUE(help.open(QIODevice::WriteOnly));
        // A help file built from HelpPage::Topics gives the help button a real topic list to
        // choose its row from.
        help.write(QByteArray::fromStdString(vm::test::HelpRtf(vm::HelpPage::Topics())));
        // The reference cast throws std::bad_cast unless the dialogs are the recording kind;
        // clearing them means the later empty check sees only this test's dialogs.
        dynamic_cast<vm::RecordingDialogs &>(vm::dialogs()).clear();
    }
    void TearDown() override
    {
        // The old directory is made current again before the data directory is removed.
        QDir::setCurrent(oldDir);
        QDir(QString::fromStdString(data.dir)).removeRecursively();
        vmtest::restoreRegistry();
    }

    vmtest::RefData data;
    vm::GlobalData expected;
    QString oldDir;
};

TEST_F(RefListInTvmTest, StartsOnTheListAndItsActionsMoveThePages)
{
    // HideTT is global state; clearing it first makes the check after construction prove that
    // creation sets it.
    vm::HideTT = false;
    vm::Tvm w("-r");
    w.show();
    EXPECT_TRUE(vm::HideTT);   // set at creation

    // The loader read the fixture's start-up files into the same tables.
    const vm::GlobalData &g = vm::globals();
    EXPECT_EQ(g.DrugKeyTab, expected.DrugKeyTab);
    EXPECT_EQ(g.AtcCodeTab, expected.AtcCodeTab);
    EXPECT_EQ(g.DrugNames, expected.DrugNames);
    EXPECT_EQ(g.Msg(72), expected.Msg(72));

    auto *page = qobject_cast<vm::RefListPage *>(w.PageOn(w.TabRef));
    ASSERT_TRUE(page);
    EXPECT_EQ(w.MainPage->currentWidget(), w.TabRef);
    EXPECT_TRUE(page->PageInited);
    // The sample data holds eight drugs.
    EXPECT_EQ(page->Gylist->count(), 8);
    EXPECT_TRUE(dynamic_cast<vm::RecordingDialogs &>(vm::dialogs()).shown.empty());

    // Choosing the first drug fills the lower list with its five packages.
    page->Gylist->setItemIndex(0);
    ASSERT_EQ(page->RefLst->refModel()->rowCount(), 5);
    EXPECT_FALSE(vm::HideTT);   // the box decides from the first drug read on

    page->RefLstDblClick();
    EXPECT_EQ(w.MainPage->currentWidget(), w.TabLeir);
    // The window remembers the page a move came from; the back button's text names that page.
    EXPECT_EQ(w.CallerTab(), w.TabRef);
    EXPECT_TRUE(w.BackTo->isVisible());
    EXPECT_EQ(w.BackTo->text(), QString::fromUtf8("Visszalépés:Részletes gyógyszerlista"));

    w.BackTo->click();
    EXPECT_EQ(w.MainPage->currentWidget(), w.TabRef);
    page->HasznalatiUtmutato->click();
    EXPECT_EQ(w.MainPage->currentWidget(), w.TabAbout);
    EXPECT_EQ(w.TabAboutSub->currentWidget(), w.TabHelp);
    EXPECT_TRUE(w.Highlighted(w.TabAbout));
    EXPECT_FALSE(w.Highlighted(w.TabRef));
    auto *help = qobject_cast<vm::HelpPage *>(w.PageOn(w.TabHelp));
    ASSERT_TRUE(help);
    EXPECT_EQ(help->HlpLst()->currentRow(), 4);   // "Részletes lista"

    // A nutrition product's row turns the description page to "Tápszer".
    w.ShowTab(w.TabRef);
    // Radio index 1 switches the list to nutrition products, so item 0 is now a nutrition product;
    // the description page takes over both the radio index and the item.
    page->setGyTapRbItemIndex(1);
    page->Gylist->setItemIndex(0);
    page->RefLstDblClick();
    auto *leir = qobject_cast<vm::LeirPage *>(w.PageOn(w.TabLeir));
    ASSERT_TRUE(leir);
    EXPECT_EQ(w.MainPage->currentWidget(), w.TabLeir);
    EXPECT_EQ(leir->GyTapRb2(), 1);
    EXPECT_EQ(leir->GyList2()->itemIndex(), 0);
    EXPECT_EQ(leir->GyList2()->itemText(0), QString::fromUtf8("Nutridrink vanília"));
}

} // namespace
