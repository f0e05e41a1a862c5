// vm's drug windows on a copy of the sample database, driven as a doctor
// drives them: "-r" opens the detailed list, a typed name lists its group,
// a right click puts a package on the prescription window and a double
// click describes it in the description window; "-gy" opens the drug list
// with its same-ATC panel; the menu opens the active-ingredient and the
// certificate windows; the help buttons and F1 open the help viewer.
#include "multifixture.h"

#include "core/globaldata.h"
#include "platform/convert.h"
#include "platform/text.h"
#include "platform/richedit.h"
#include "platform/simplecombo.h"
#include "platform/tablistbox.h"
#include "pages/drugs/gykozos.h"
#include "pages/drugs/hatoanyag.h"
#include "pages/drugs/help.h"
#include "pages/drugs/leiras.h"
#include "pages/drugs/reflist.h"
#include "pages/drugs/reflistview.h"
#include "pages/drugs/sameatc.h"
#include "pages/reference/kgy.h"
#include "pages/rp/rp.h"
#include "support/keys.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <optional>

namespace {

using vmtest::recorded;

QString u(const char *utf8) { return QString::fromUtf8(utf8); }

class DrugWindowsTest : public vmtest::WindowsTest {};

// "-r": the detailed list in front, its name edit ready for typing; a
// typed name lists the group, a right click prescribes a package with its
// route code, a double click describes the drug.
TEST_F(DrugWindowsTest, TheDetailedListPrescribesAndDescribes)
{
    vm::VmForms &w = run("-r");
    ASSERT_TRUE(w.RefForm->isVisible());
    EXPECT_EQ(w.RefForm->windowTitle(), u("Részletes lista"));
    vm::RefListPage &ref = *w.RefForm->Page();
    vmtest::activate(w.RefForm.get());
    EXPECT_EQ(vmtest::focused(), ref.Gylist->edit());
    vmtest::type("amlo");
    vm::RefListModel &model = *ref.RefLst->refModel();
    ASSERT_GT(model.rowCount(), 0);
    EXPECT_EQ(ref.RefLst->selectedRow(), -1);

    int row = -1;
    for (int r = 0; r < model.rowCount() && row < 0; ++r)
        if (model.row(r).caption.starts_with("AMLODIPIN-PANNON 10"))
            row = r;
    ASSERT_GE(row, 0);
    const QRect cell = ref.RefLst->visualRect(model.index(row, 0));
    QTest::mouseClick(ref.RefLst->viewport(), Qt::RightButton, {}, cell.center());
    ASSERT_TRUE(w.Rp->isVisible());
    EXPECT_EQ(w.Rp->Page()->GyogyszerNev->text(), u("AMLODIPIN-PANNON 10 mg tabletta 30x"));
    // The route alone, not the rest of the package line after it.
    EXPECT_EQ(w.Main->shared.SzjBevitel, "9");
    EXPECT_EQ(w.Main->shared.SzjAtc, "C08C A01");
    EXPECT_TRUE(w.RefForm->isVisible());   // the list stays open behind

    QTest::mouseDClick(ref.RefLst->viewport(), Qt::LeftButton, {}, cell.center());
    ASSERT_TRUE(w.GyKozos->isVisible());
    const int drug = vm::leadingInt(model.row(row).cell(vm::refcol::GyIdx));
    const QString name = vm::text::fromCp1250(vm::globals().DrugNames[static_cast<std::size_t>(drug)]);
    EXPECT_EQ(w.GyKozos->windowTitle(), name);
    EXPECT_TRUE(w.GyKozos->Page()->GyKozosLeiro->toPlainText().contains(name));
    EXPECT_TRUE(recorded().texts().isEmpty()) << recorded().texts().join('|').toStdString();
}

// A second caller in turn (as the interaction window calls it, with its
// list entry's text): the description window shows its drug under its
// caption.
TEST_F(DrugWindowsTest, TheDescriptionWindowNamesTheLastDrugShown)
{
    vm::VmForms &w = run();
    EXPECT_FALSE(w.GyKozos->PageBuilt());
    w.Main->GoToLeirTab(0, w.RefForm.get());
    const QString first = vm::text::fromCp1250(vm::globals().DrugNames[0]);
    EXPECT_EQ(w.GyKozos->windowTitle(), first);
    w.Main->GoToLeirTabCaptioned(3, u("Óvatosan: harmadik"), nullptr);
    EXPECT_EQ(w.GyKozos->windowTitle(), u("Óvatosan: harmadik"));
    EXPECT_TRUE(w.GyKozos->Page()->GyKozosLeiro->toPlainText().contains(
        vm::text::fromCp1250(vm::globals().DrugNames[3])));
    EXPECT_TRUE(w.GyKozos->isVisible());
    w.Main->GoToLeirTab(-1, nullptr);   // nothing to show
    EXPECT_EQ(w.GyKozos->windowTitle(), u("Óvatosan: harmadik"));
}

// VM.INI's "TTNemKellLeirasba" holds from the start: a description asked
// for before either list window was shown leaves the deregistered package
// out when it says "IGEN".
TEST_F(DrugWindowsTest, DescriptionsFollowTheTtSettingFromTheStart)
{
    for (const char *value : {"IGEN", "NEM"}) {
        ASSERT_TRUE(vm::profile::writeString((dir + "/VM.INI").toStdString(), vm::kVmIniSection,
                                             "TTNemKellLeirasba", value));
        vm::VmForms &w = run();
        const auto &keys = vm::globals().DrugKeyTab;
        const int drug = static_cast<int>(std::find(keys.begin(), keys.end(), "C09A A0504") - keys.begin());
        ASSERT_LT(drug, static_cast<int>(keys.size()));
        w.Main->GoToLeirTab(drug, nullptr);
        const QString text = w.GyKozos->Page()->GyKozosLeiro->toPlainText();
        EXPECT_TRUE(text.contains(u("5 mg tabletta 28x"))) << value;
        EXPECT_EQ(text.contains(u("BUBOREK")), std::string(value) == "NEM") << value;
        p.reset();
    }
}

// "-gy": the drug list with the first drug described and its level's drugs
// by daily cost, unknown costs last.
TEST_F(DrugWindowsTest, TheDrugListShowsTheSameAtcPanelByDailyCost)
{
    vm::VmForms &w = run("-gy");
    ASSERT_TRUE(w.Gylist->isVisible());
    EXPECT_EQ(w.Gylist->windowTitle(), u("Gyógyszerlista - Help=F1"));
    vm::LeirPage &gy = *w.Gylist->Page();
    EXPECT_EQ(gy.GyList2()->itemIndex(), 0);
    vm::SameAtcPanel &panel = *gy.Panel();
    ASSERT_GT(panel.AzonAtc->count(), 0);
    EXPECT_EQ(panel.AzonAtc->currentRow(), panel.AzonAtc->count() - 1);
    const QStringList lines = panel.AzonAtcNev->lines();
    ASSERT_GT(lines.size(), 0);
    bool unknown = false;
    int last = -1;
    for (const QString &line : lines) {
        const QString cost = line.section('\t', 0, 0);
        if (cost == u("N.á.")) {
            unknown = true;
            continue;
        }
        EXPECT_FALSE(unknown) << "a known cost after an unknown one: " << line.toStdString();
        const int whole = vm::leadingInt(vm::text::toCp1250(cost));
        EXPECT_GE(whole, last) << line.toStdString();
        last = whole;
    }

    // The top level lists the whole main group, by name on request.
    QListWidget *levels = panel.AzonAtc;
    QTest::mouseClick(levels->viewport(), Qt::LeftButton, {}, levels->visualItemRect(levels->item(0)).center());
    const int top = panel.AzonAtcNev->count();
    EXPECT_GE(top, lines.size());
    QTest::mouseClick(panel.NameOrder, Qt::LeftButton);
    EXPECT_EQ(panel.AzonAtcNev->count(), top);
    EXPECT_FALSE(panel.AzonAtcNev->lines().join('\n').contains('\t'));
    EXPECT_TRUE(recorded().texts().isEmpty()) << recorded().texts().join('|').toStdString();
}

// The menu's "Hatóanyag" and "Közgyógy igazolás"; the certificate is built
// when its window comes up and not again while it stays up.
TEST_F(DrugWindowsTest, TheMenuOpensTheActiveIngredientAndCertificateWindows)
{
    vm::VmForms &w = run();
    w.Main->HaMenu->trigger();
    ASSERT_TRUE(w.HaForm->isVisible());
    EXPECT_EQ(w.HaForm->windowTitle(), u("Hatóanyagok - Help=F1"));
    vm::HaPage &ha = *w.HaForm->Page();
    ASSERT_GT(ha.HaList()->count(), 0);
    ha.HaList()->setItemIndex(0);
    ha.HaKeres()->click();
    EXPECT_GT(ha.HaGyList()->count(), 0);

    w.Main->Kzgygyigazols1->trigger();
    ASSERT_TRUE(w.KgyForm->isVisible());
    vm::KgyPage &kgy = *w.KgyForm->Page();
    EXPECT_TRUE(kgy.KGyRtf->toPlainText().contains(u("RAMIPRIL-PANNON 5 mg tabletta 30x")));
    EXPECT_EQ(kgy.KgyLoad, nullptr);
    kgy.KGyRtf->setPlainText(u("kézzel írt"));
    w.Main->Kzgygyigazols1->trigger();   // already up: only to the front
    EXPECT_EQ(kgy.KGyRtf->toPlainText(), u("kézzel írt"));
    w.KgyForm->close();
    w.Main->Kzgygyigazols1->trigger();
    EXPECT_TRUE(kgy.KGyRtf->toPlainText().contains(u("Háziorvosi igazolás")));
    EXPECT_TRUE(recorded().texts().isEmpty()) << recorded().texts().join('|').toStdString();
}

// "Használati útmutató" and F1 open the help viewer at the window's chapter.
TEST_F(DrugWindowsTest, HelpOpensAtTheWindowsChapter)
{
    vm::VmForms &w = run("-r");
    w.RefForm->Page()->HasznalatiUtmutato->click();
    ASSERT_TRUE(w.Help->isVisible());
    EXPECT_EQ(w.Help->Page()->HlpLst()->currentRow(), 4);   // "Részletes lista"
    EXPECT_GT(w.Help->Page()->HlpEdit()->lineCount(), 10);

    w.Main->LeirMenu->trigger();
    vmtest::activate(w.Gylist.get());
    vmtest::press(Qt::Key_F1);
    EXPECT_EQ(w.Help->Page()->HlpLst()->currentRow(), 0);   // "Leírások"
    w.Main->HaMenu->trigger();
    vmtest::activate(w.HaForm.get());
    w.HaForm->Page()->HaList()->edit()->setFocus();
    vmtest::press(Qt::Key_F1);
    EXPECT_EQ(w.Help->Page()->HlpLst()->currentRow(), 3);   // "Hatóanyag"
    EXPECT_TRUE(recorded().texts().isEmpty()) << recorded().texts().join('|').toStdString();
}

// vm starts without building a page of its windows; shown, each stands
// within a 1024 x 768 screen and asks for no more.
TEST_F(DrugWindowsTest, TheWindowsAreBuiltWhenShownAndFitTheScreen)
{
    vm::VmForms &w = run();
    const std::vector<vm::PageWindow *> windows = {
        w.RefForm.get(), w.Gylist.get(), w.GyKozos.get(),  w.HaForm.get(),    w.KgyForm.get(),  w.Help.get(),
        w.Kh.get(),      w.Mh.get(),     w.Rend.get(),     w.BnoForm.get(),   w.Segedeszk.get(), w.FoNoForm.get(),
        w.MagiForm.get()};
    for (vm::PageWindow *window : windows)
        EXPECT_FALSE(window->PageBuilt()) << window->objectName().toStdString();
    const QRect screen(0, 0, 1024, 768);
    for (vm::PageWindow *window : windows) {
        window->show();
        QApplication::processEvents();
        EXPECT_TRUE(window->PageBuilt());
        EXPECT_TRUE(screen.contains(window->geometry())) << window->objectName().toStdString();
        const QSize least = window->minimumSizeHint();
        EXPECT_LE(least.width(), 1024) << window->objectName().toStdString();
        EXPECT_LE(least.height(), 768 - 60) << window->objectName().toStdString();
        for (QWidget *child : window->findChildren<QWidget *>()) {
            if (!child->isVisibleTo(window) || child->isWindow())
                continue;
            const QRect at(child->mapTo(window, QPoint(0, 0)), child->size());
            EXPECT_TRUE(window->rect().contains(at)) << window->objectName().toStdString() << " "
                                                      << child->objectName().toStdString();
        }
    }
}

} // namespace
