// The detailed drug list on the generated sample database: every drug
// choice and every tree node lists packages that belong to it.
#include "reffixture.h"

#include "core/loader.h"
#include "platform/recordingdialogs.h"
#include "platform/simplecombo.h"
#include "platform/treetext.h"
#include "pages/drugs/reflist.h"
#include "pages/drugs/reflistview.h"

#include <QDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// dynamic_cast on a reference throws std::bad_cast when vm::dialogs() is not a RecordingDialogs.
vm::RecordingDialogs &recorder() { return dynamic_cast<vm::RecordingDialogs &>(vm::dialogs()); }

// Runs the page on the generated sample database, loaded by the real loader rather than by the
// hand-made fixture.
class RefListSampleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The registry is reset before the page exists, so the page starts from the defaults.
        // LoadGlobalData takes no path, so the sample directory is made current first and the old
        // one is put back in TearDown.
        vmtest::resetRegistry();
        oldDir = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(QString::fromUtf8(VM_SAMPLE_DATA_DIR)));
        ASSERT_EQ(vm::LoadGlobalData(g), vm::LoadStop::None);
        nav = std::make_unique<vmtest::FakeNav>(g);
        page = std::make_unique<vm::RefListPage>(vm::PageContext{g, shared, *nav});
        // Clearing here means that each test's shown.empty() check sees only messages from the
        // first show onwards.
        recorder().clear();
        page->TabRefShow();
        ASSERT_TRUE(page->PageInited);
    }
    void TearDown() override
    {
        // The page is destroyed before the working directory and the registry store are put back.
        page.reset();
        QDir::setCurrent(oldDir);
        vmtest::restoreRegistry();
    }

    // Every row with cells is a package of a drug whose code begins with code.
    void expectRowsOf(const std::string &code, const std::string &what)
    {
        const vm::RefListModel &m = *page->RefLst->refModel();
        for (int r = 0; r < m.rowCount(); ++r) {
            const vm::RefRow &row = m.row(r);
            // Rows without cells, such as the no-drug row, are skipped.
            if (row.sub.empty())
                continue;
            // std::stoi throws on a non-numeric index cell. The index must lie in 0..NameCount-1,
            // and its key's first eight characters must equal the row's ATC cell, which must in
            // turn start with code: "C09A" accepts a "C09A A05" row.
            const int d = std::stoi(row.cell(vm::refcol::GyIdx));
            ASSERT_GE(d, 0) << what;
            ASSERT_LT(d, g.NameCount) << what;
            EXPECT_EQ(row.cell(vm::refcol::Atc), g.DrugKeyTab[static_cast<std::size_t>(d)].substr(0, 8)) << what;
            EXPECT_EQ(row.cell(vm::refcol::Atc).substr(0, code.size()), code) << what << " row " << r;
        }
    }

    vm::GlobalData g;
    vm::SharedState shared;
    std::unique_ptr<vmtest::FakeNav> nav;
    std::unique_ptr<vm::RefListPage> page;
    QString oldDir;
};

TEST_F(RefListSampleTest, EveryDrugChoiceListsItsGroupAndSelectsItsRow)
{
    EXPECT_EQ(static_cast<int>(vm::treetext::nodes(page->AtcTree).size()), g.AtcCount);
    // Item i of the drug list is taken to be entry i of DrugKeyTab and DrugNames; substr(0, 8)
    // keeps a shorter key such as "V06D" whole.
    for (int i = 0; i < page->Gylist->count(); ++i) {
        page->Gylist->setItemIndex(i);
        const std::string code = g.DrugKeyTab[static_cast<std::size_t>(i)].substr(0, 8);
        const std::string what = g.DrugNames[static_cast<std::size_t>(i)];
        EXPECT_EQ(page->CurAtc, code) << what;
        ASSERT_GT(page->RefLst->refModel()->rowCount(), 0) << what;
        expectRowsOf(code, what);
        // The first row of the name's first word is selected; a drug with
        // deregistered packages only ("TT - ...") has none.
        int first = -1;
        // first stays -1 when no row's caption shares the drug name's first word.
        for (int r = 0; first < 0 && r < page->RefLst->refModel()->rowCount(); ++r)
            if (vm::firstWord(page->RefLst->refModel()->row(r).caption) == vm::firstWord(what))
                first = r;
        EXPECT_EQ(page->RefLst->selectedRow(), first) << what;
        const auto nodes = page->AtcTree->selectedItems();
        ASSERT_EQ(nodes.size(), 1) << what;
        EXPECT_EQ(g.AtcCodeTab[static_cast<std::size_t>(vm::treetext::absoluteIndex(nodes.first()))], code);
    }
    EXPECT_TRUE(recorder().shown.empty()) << recorder().texts().join("|").toStdString();
}

TEST_F(RefListSampleTest, EveryTreeNodeListsItsOwnDrugs)
{
    const auto nodes = vm::treetext::nodes(page->AtcTree);
    // Node i of the tree is matched with AtcCodeTab[i], so the tree order must equal the table
    // order.
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        vm::treetext::selectNode(page->AtcTree, nodes[i]);
        page->AtcTreeDblClick();
        const std::string code = g.AtcCodeTab[i].substr(0, 8);
        EXPECT_EQ(page->CurAtc, code);
        expectRowsOf(code, code);
    }
    EXPECT_TRUE(recorder().shown.empty()) << recorder().texts().join("|").toStdString();
}

} // namespace
