// vm on a damaged copy of the sample database: the damaged file is named
// once at start, and every window still opens on the tables that are there.
#include "multifixture.h"

#include "core/globaldata.h"
#include "support/damageddata.h"
#include "support/keys.h"
#include "pages/drugs/gykozos.h"
#include "pages/drugs/leiras.h"
#include "pages/drugs/reflist.h"
#include "pages/drugs/reflistview.h"
#include "pages/drugs/sameatc.h"
#include "platform/convert.h"
#include "platform/richedit.h"
#include "platform/simplecombo.h"
#include "platform/tablistbox.h"
#include "platform/text.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>

namespace {

using vmtest::recorded;

class DamagedDataTest : public vmtest::MultiTest, public ::testing::WithParamInterface<vmtest::Damage> {};

TEST_P(DamagedDataTest, TheFileIsNamedOnceAndEveryWindowOpens)
{
    if (HasFatalFailure())
        return;
    GetParam().apply(dir);
    vm::globals() = vm::GlobalData{};
    auto p = start();
    vmtest::expectNamedOnce(GetParam(), recorded().texts());
    for (QAction *item : {p.Main->RefMenu, p.Main->LeirMenu, p.Main->KhMenu, p.Main->HaMenu, p.Main->Mellkhats1,
                          p.Main->FoNo1, p.Main->SajtMagi1, p.Main->Kzgygyigazols1, p.Main->AllandoGy,
                          p.Main->Rendeletek1, p.Main->Bno1, p.Main->Segdeszkz1}) {
        item->trigger();
        QApplication::processEvents();
    }
    EXPECT_TRUE(p.Main->isVisible());
}

class SwappedRecordsTest : public vmtest::WindowsTest {};

// The first two drugs' records swapped in nevpos.dat: each drug's place
// holds the other's record. No window shows the other drug's record, and
// each action that meets one says once that GY.FUL is damaged, naming the
// drug.
TEST_F(SwappedRecordsTest, NoWindowShowsAnotherDrugsRecord)
{
    vmtest::swapRecords(dir, 0, 1);
    ASSERT_FALSE(HasFatalFailure());

    // "-gy": the drug list describes the first drug at its start and lists
    // its level's drugs by daily cost: nothing of the second drug's record,
    // no cost for either, one message.
    vm::VmForms &w = run("-gy");
    vm::LeirPage &gy = *w.Gylist->Page();
    ASSERT_EQ(gy.GyList2()->itemIndex(), 0);
    EXPECT_EQ(gy.Leiras1()->toPlainText().trimmed(), QString());
    for (const QString &line : gy.Panel()->AzonAtcNev->lines()) {
        if (line.endsWith(vmtest::drugName(0)) || line.endsWith(vmtest::drugName(1))) {
            EXPECT_TRUE(line.startsWith(QString::fromUtf8("N.á.\t"))) << line.toStdString();
        }
    }
    EXPECT_EQ(recorded().texts(), vmtest::damagedRecordSaid(0));

    // The detailed list of the first drug's group lists neither drug.
    recorded().clear();
    w.Main->RefMenu->trigger();
    vm::RefListPage &ref = *w.RefForm->Page();
    vmtest::activate(w.RefForm.get());
    ref.Gylist->edit()->setFocus();
    vmtest::type(vmtest::drugName(0));
    ASSERT_EQ(ref.Gylist->itemIndex(), 0);
    const vm::RefListModel &rows = *ref.RefLst->refModel();
    for (int r = 0; r < rows.rowCount(); ++r) {
        const int drug = vm::leadingInt(rows.row(r).cell(vm::refcol::GyIdx));
        EXPECT_TRUE(drug != 0 && drug != 1) << rows.row(r).caption;
    }
    EXPECT_EQ(recorded().texts(), vmtest::damagedRecordSaid(0));

    // The description window, asked for the second drug: empty, under
    // that drug's name, not under the one it showed before.
    w.Main->GoToLeirTab(2, w.RefForm.get());
    ASSERT_EQ(w.GyKozos->windowTitle(), vmtest::drugName(2));
    recorded().clear();
    w.Main->GoToLeirTab(1, w.RefForm.get());
    EXPECT_EQ(w.GyKozos->Page()->GyKozosLeiro->toPlainText().trimmed(), QString());
    EXPECT_EQ(w.GyKozos->windowTitle(), vmtest::drugName(1));
    EXPECT_EQ(recorded().texts(), vmtest::damagedRecordSaid(1));
}

INSTANTIATE_TEST_SUITE_P(Sample, DamagedDataTest, ::testing::ValuesIn(vmtest::kDamages),
                         [](const ::testing::TestParamInfo<vmtest::Damage> &info) {
                             return vmtest::damageName(info.param);
                         });

} // namespace
