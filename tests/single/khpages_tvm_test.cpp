// The interaction and side-effect pages inside the main window, on a copy
// of the sample database.
#include "platform/dialogs.h"
#include "platform/recordingdialogs.h"
#include "platform/simplecombo.h"
#include "platform/tablistbox.h"
#include "platform/treetext.h"
#include "single/Vmmain.h"
#include "pages/check/kolcsonhatas.h"
#include "pages/check/mellekhatas.h"
#include "support/qtprinters.h"
#include "support/sampledata.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

vm::RecordingDialogs &recorded() { return static_cast<vm::RecordingDialogs &>(vm::dialogs()); }

// Each test runs on its own copy of the sample database in a temporary directory made current, so
// the window built with "-r" reads and writes only that copy.
class KhInTvm : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The parent directory is created first because QTemporaryDir only creates the last path
        // element of its template.
        QDir().mkpath(QString::fromUtf8(VM_TEST_TMP_DIR));
        // QTemporaryDir replaces XXXXXX with random characters and removes the directory when
        // m_dir is destroyed.
        m_dir = std::make_unique<QTemporaryDir>(QString::fromUtf8(VM_TEST_TMP_DIR) + "/kh-XXXXXX");
        vmtest::copySampleDatabase(m_dir->path());
        m_old = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(m_dir->path()));
        w = std::make_unique<vm::Tvm>("-r");
        w->show();
        QApplication::processEvents();
        kh = qobject_cast<vm::KhPage *>(w->PageOn(w->TabKh));
        mh = qobject_cast<vm::MhPage *>(w->PageOn(w->TabMh));
    }
    void TearDown() override
    {
        // The window is destroyed while the copy is still current, and only then is the old
        // working directory restored.
        w.reset();
        QDir::setCurrent(m_old);
    }

    std::unique_ptr<vm::Tvm> w;
    vm::KhPage *kh = nullptr;
    vm::MhPage *mh = nullptr;

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_old;
};

// In the smallest window the found list shows each row whole, the name
// before its cost, the public-care mark included.
TEST_F(KhInTvm, FoundRowsShowWholeInTheSmallestWindow)
{
    recorded().clear();
    w->resize(1024, 768);
    w->ShowTab(w->ATCTab);
    QApplication::processEvents();
    // Every group ending in "(B)" or "(C)" is selected before the public-care mark is checked, so
    // the rows carry the mark and are at their longest.
    for (QTreeWidgetItem *n : vm::treetext::nodes(kh->AtcTreeKh))
        if (n->text(0).endsWith("(B)") || n->text(0).endsWith("(C)"))
            n->setSelected(true);
    kh->KgyJelolve->setChecked(true);
    int rows = 0;
    // Each such group is searched on its own and every found row is checked for being cut short in
    // the list.
    for (QTreeWidgetItem *n : vm::treetext::nodes(kh->AtcTreeKh)) {
        if (!n->text(0).endsWith("(B)") && !n->text(0).endsWith("(C)"))
            continue;
        vm::treetext::selectNode(kh->AtcTreeKh, n);
        kh->ATCKeres->click();
        QApplication::processEvents();
        for (int r = 0; r < kh->KhGyList->count(); ++r, ++rows)
            EXPECT_FALSE(kh->KhGyList->lineCut(r)) << kh->KhGyList->item(r)->text().toStdString();
    }
    // More than ten checked rows makes sure the loop really covered found rows, not an empty
    // result.
    EXPECT_GT(rows, 10);
    EXPECT_TRUE(recorded().shown.empty()) << recorded().texts().join("|").toStdString();
}

TEST_F(KhInTvm, ThePagesSitOnTheirSheetsAndAFoundDrugIsDescribedAndBack)
{
    ASSERT_NE(kh, nullptr);
    ASSERT_NE(mh, nullptr);
    // The inner page control of TabKh is the page's own.
    EXPECT_EQ(w->Tab, kh->Tab);
    EXPECT_EQ(w->TabCaption(w->EredmenyTab), QString::fromUtf8("Ellenorzés eredménye"));
    EXPECT_FALSE(kh->PageInited);

    w->ShowTab(w->ATCTab);
    EXPECT_TRUE(kh->PageInited);
    // The found-drug name list is filled from the window's own drug list, GyCb.
    EXPECT_EQ(kh->GyListKh->items(), w->GyCb);
    for (QTreeWidgetItem *n : vm::treetext::nodes(kh->AtcTreeKh))
        if (n->text(0).endsWith("(C09AA)"))
            vm::treetext::selectNode(kh->AtcTreeKh, n);
    kh->ATCKeres->click();
    ASSERT_GT(kh->KhGyList->count(), 2);
    // The third found row is described; BackTo then returns to the interaction sheet and to its
    // inner ATC sheet as well.
    kh->KhGyList->item(2)->setSelected(true);
    kh->KhGyMegnez->click();
    EXPECT_EQ(w->MainPage->currentWidget(), w->TabLeir);
    EXPECT_EQ(w->BackTo->text(), QString::fromUtf8("Visszalépés:Kölcsönhatás"));
    w->BackTo->click();
    EXPECT_EQ(w->MainPage->currentWidget(), w->TabKh);
    EXPECT_EQ(w->Tab->currentWidget(), w->ATCTab);

    w->ShowTab(w->TabMh);
    // Showing the side-effect sheet initializes its page, which also takes GyCb as its name list.
    EXPECT_TRUE(mh->PageInited);
    EXPECT_EQ(mh->GyListMh->items(), w->GyCb);
}

} // namespace
