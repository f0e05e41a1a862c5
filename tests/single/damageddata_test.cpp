// The whole window on a damaged copy of the sample database: whatever
// the loader could not read, every page must still open and its controls
// must work on the tables that are there, without a crash.
#include "single/Vmmain.h"

#include "core/description.h"
#include "core/globaldata.h"
#include "pages/drugs/leiras.h"
#include "pages/drugs/reflist.h"
#include "pages/drugs/reflistview.h"
#include "platform/convert.h"
#include "platform/richedit.h"
#include "platform/text.h"
#include "support/keys.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/recordingdialogs.h"
#include "platform/simplecombo.h"
#include "support/damageddata.h"
#include "support/sampledata.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <cctype>
#include <functional>

namespace {

vm::RecordingDialogs &recorded()
{
    return static_cast<vm::RecordingDialogs &>(vm::dialogs());
}

class DamagedDataTest : public ::testing::TestWithParam<vmtest::Damage> {
protected:
    void SetUp() override
    {
        QDir().mkpath(QString::fromUtf8(VM_TEST_TMP_DIR));
        m_dir = std::make_unique<QTemporaryDir>(QString::fromUtf8(VM_TEST_TMP_DIR) + "/damaged-XXXXXX");
        ASSERT_TRUE(m_dir->isValid());
        vmtest::copySampleDatabase(m_dir->path());
        ASSERT_FALSE(HasFatalFailure());
        GetParam().apply(m_dir->path());
        m_oldDir = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(m_dir->path()));
        recorded().clear();
    }
    void TearDown() override { QDir::setCurrent(m_oldDir); }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_oldDir;
};

// Picks the first item of every name list and clicks every radio button and
// push button of a page (those that open other pages included).
void exercise(QWidget *page)
{
    for (vm::SimpleCombo *combo : page->findChildren<vm::SimpleCombo *>())
        if (combo->count() > 0)
            combo->setItemIndex(0);
    for (QTreeWidget *tree : page->findChildren<QTreeWidget *>())
        if (tree->topLevelItemCount() > 0)
            tree->setCurrentItem(tree->topLevelItem(0));
    for (QAbstractButton *button : page->findChildren<QAbstractButton *>())
        if (button->isEnabled())
            button->click();
}

TEST_P(DamagedDataTest, EveryPageOpensAndWorks)
{
    auto w = std::make_unique<vm::Tvm>("-r");
    w->show();
    ASSERT_EQ(w->exitCode(), 0);
    vmtest::expectNamedOnce(GetParam(), recorded().texts());

    // Each page is built as it first shows, the interaction page's inner
    // page control with it.
    for (int i = 0; i < w->MainPage->count(); ++i)
        w->MainPage->setCurrentIndex(i);
    ASSERT_TRUE(w->Tab);
    for (QTabWidget *pages : {w->Tab, w->TabMainSegedlet, w->TabAboutSub})
        for (int i = 0; i < pages->count(); ++i)
            pages->setCurrentIndex(i);
    for (QWidget *sheet : {w->TabRef, w->TabLeir, w->TabHa, w->TabHelp, w->TabRp, w->TabKh, w->TabMh}) {
        w->ShowTab(sheet);
        exercise(sheet);
    }
    for (int idx : {0, 1, vm::globals().NameCount - 1, vm::globals().NameCount})
        w->GoToLeirTab(idx, w->TabRef);
    EXPECT_TRUE(w->isVisible());
}

// The first two drugs' records swapped in nevpos.dat: each drug's place
// holds the other's record. The start reads no record and says nothing;
// what reads a record shows nothing of the other drug, and says once per
// action that GY.FUL is damaged, naming the drug.
TEST(SwappedRecordsTest, NoPageShowsAnotherDrugsRecord)
{
    vmtest::SampleDirectory data("swapped");
    ASSERT_TRUE(data.ok());
    vmtest::swapRecords(QDir::currentPath(), 0, 1);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    recorded().clear();
    auto w = std::make_unique<vm::Tvm>("-r");
    w->show();
    QApplication::processEvents();
    EXPECT_TRUE(recorded().texts().isEmpty()) << recorded().texts().join('|').toStdString();

    // The detailed list of the first drug's group lists neither drug.
    auto *ref = qobject_cast<vm::RefListPage *>(w->PageOn(w->TabRef));
    ASSERT_TRUE(ref);
    vmtest::activate(w.get());
    ref->Gylist->edit()->setFocus();
    vmtest::type(vmtest::drugName(0));
    ASSERT_EQ(ref->Gylist->itemIndex(), 0);
    const vm::RefListModel &rows = *ref->RefLst->refModel();
    for (int r = 0; r < rows.rowCount(); ++r) {
        const int drug = vm::leadingInt(rows.row(r).cell(vm::refcol::GyIdx));
        EXPECT_TRUE(drug != 0 && drug != 1) << rows.row(r).caption;
    }
    EXPECT_EQ(recorded().texts(), vmtest::damagedRecordSaid(0));

    // The description of the second drug is empty, not the first drug's.
    recorded().clear();
    w->ShowTab(w->TabLeir);
    auto *leir = qobject_cast<vm::LeirPage *>(w->PageOn(w->TabLeir));
    ASSERT_TRUE(leir);
    leir->GyList2()->edit()->setFocus();
    vmtest::press(Qt::Key_Down);
    vmtest::press(Qt::Key_Down);
    ASSERT_EQ(leir->GyList2()->itemIndex(), 1);
    EXPECT_EQ(leir->Leiras1()->toPlainText().trimmed(), QString());
    ASSERT_FALSE(recorded().texts().isEmpty());
    EXPECT_EQ(recorded().texts().mid(recorded().texts().size() - 1), vmtest::damagedRecordSaid(1));
    for (const QString &said : recorded().texts())
        EXPECT_TRUE(said.startsWith(QString::fromUtf8("GY.FUL hibás: "))) << said.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Sample, DamagedDataTest, ::testing::ValuesIn(vmtest::kDamages),
                         [](const ::testing::TestParamInfo<vmtest::Damage> &info) {
                             return vmtest::damageName(info.param);
                         });

} // namespace
