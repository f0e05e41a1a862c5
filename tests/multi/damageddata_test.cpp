// vm on a damaged copy of the sample database: the damaged file is named
// once at start, and every window still opens on the tables that are there.
#include "multifixture.h"

#include "core/globaldata.h"
#include "support/damageddata.h"

#include <QAction>
#include <QApplication>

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

INSTANTIATE_TEST_SUITE_P(Sample, DamagedDataTest, ::testing::ValuesIn(vmtest::kDamages),
                         [](const ::testing::TestParamInfo<vmtest::Damage> &info) {
                             return vmtest::damageName(info.param);
                         });

} // namespace
