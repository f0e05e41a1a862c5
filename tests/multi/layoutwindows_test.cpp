// vm's windows at their places on a 1024 x 768 screen, on the sample
// database: what tells two rows or two choices apart (a strength, a pack
// size, a decree point, a code) is in sight without a tool tip, and every
// caption reads whole.
#include "multifixture.h"

#include "core/globaldata.h"
#include "platform/maskedit.h"
#include "platform/radiogroup.h"
#include "platform/simplecombo.h"
#include "platform/tablistbox.h"
#include "platform/text.h"
#include "pages/check/mellekhatas.h"
#include "pages/drugs/leiras.h"
#include "pages/drugs/reflist.h"
#include "pages/drugs/reflistview.h"
#include "pages/drugs/sameatc.h"
#include "pages/reference/bnotab.h"
#include "pages/reference/tamlist.h"
#include "pages/rp/rp.h"
#include "support/keys.h"
#include "support/shownwhole.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRect>
#include <QTreeWidget>

namespace {

using vmtest::recorded;

class LayoutWindowsTest : public vmtest::WindowsTest {
protected:
    // Lists the drug of the detailed-list window whose name begins with
    // name, as a doctor's choice in its name list does.
    void listDrug(vm::RefListPage &ref, const QString &name)
    {
        int drug = -1;
        for (int i = 0; i < ref.Gylist->count() && drug < 0; ++i)
            if (ref.Gylist->itemText(i).startsWith(name))
                drug = i;
        ASSERT_GE(drug, 0) << name.toStdString();
        ref.Gylist->setItemIndex(drug);
        QApplication::processEvents();
    }

    static int rowOf(const vm::RefListPage &ref, const QString &caption)
    {
        const vm::RefListModel *m = ref.RefLst->refModel();
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->index(r, 0).data().toString() == caption)
                return r;
        return -1;
    }
};

// The detailed-list window: every package of every drug shows its strength
// and pack size in the name column's stored 229 pixels, no two rows read
// the same, and the column captions ("Fizetendő") and the TFX buttons read
// whole.
TEST_F(LayoutWindowsTest, TheDetailedListShowsWhatTellsItsRowsApart)
{
    vm::VmForms &w = run("-r");
    ASSERT_TRUE(w.RefForm->isVisible());
    EXPECT_TRUE(QRect(0, 0, 1024, 768).contains(w.RefForm->geometry()));
    vm::RefListPage &ref = *w.RefForm->Page();
    EXPECT_EQ(ref.RefLst->columnWidth(0), 229);
    const vm::RefListModel *m = ref.RefLst->refModel();
    for (int i = 0; i < ref.Gylist->count(); ++i) {
        ref.Gylist->setItemIndex(i);
        QApplication::processEvents();
        QStringList shown;
        for (int r = 0; r < m->rowCount(); ++r) {
            const QModelIndex ix = m->index(r, 0);
            shown << vm::shownItemText(ref.RefLst, ix);
            EXPECT_EQ(vmtest::figuresOf(shown.last()), vmtest::figuresOf(ix.data().toString()))
                << ix.data().toString().toStdString() << " as " << shown.last().toStdString();
        }
        shown.removeDuplicates();
        EXPECT_EQ(shown.size(), m->rowCount()) << ref.Gylist->itemText(i).toStdString();
    }
    EXPECT_EQ(vmtest::cutHeaderCaptions(ref.RefLst), QStringList());

    // The TFX buttons with the captions of all three kinds: the platelet
    // inhibitors by text, then main group A by code.
    ref.AtcTxtEdt->setText(QStringLiteral("gátlók"));
    ref.AtcTxtKeres->click();
    ref.AtcTxtNext->click();
    ref.AtcKodEdt->setText(QStringLiteral("A"));
    ref.AtcKodKeres->click();
    QApplication::processEvents();
    ASSERT_TRUE(ref.TfxNorm->isEnabled() && ref.TfxTerkot->isEnabled() && ref.TfxTerment->isEnabled());
    EXPECT_EQ(vmtest::cutButtons({ref.TfxNorm, ref.TfxTerkot, ref.TfxTerment}), QStringList());
    EXPECT_EQ(vmtest::cutNodes(ref.AtcTree), QStringList());
    EXPECT_TRUE(recorded().texts().isEmpty()) << recorded().texts().join('|').toStdString();
}

// The prescription window: the longest package name of the sample whole,
// with its pack size; an 18-digit "Vény sorszáma" typed in; the EÜ decree
// lists with their points (12 and 13 as well as I4) and descriptions; the
// BNO tree of the code choice.
TEST_F(LayoutWindowsTest, ThePrescriptionShowsTheWholeNameNumberAndDecreePoints)
{
    vm::VmForms &w = run("-r");
    vm::RefListPage &ref = *w.RefForm->Page();
    const QFontMetrics fm = ref.RefLst->fontMetrics();
    QString longest, drug;
    for (int i = 0; i < ref.Gylist->count(); ++i) {
        ref.Gylist->setItemIndex(i);
        QApplication::processEvents();
        for (int r = 0; r < ref.RefLst->refModel()->rowCount(); ++r) {
            const QString caption = ref.RefLst->refModel()->index(r, 0).data().toString();
            if (fm.horizontalAdvance(caption) > fm.horizontalAdvance(longest)) {
                longest = caption;
                drug = ref.Gylist->itemText(i);
            }
        }
    }
    ASSERT_TRUE(longest.startsWith(QStringLiteral("OMEPRAZOL-ALDAVIA"))) << longest.toStdString();
    listDrug(ref, drug);
    ref.RefLst->selectRowAt(rowOf(ref, longest));
    ref.GoToRpTabClick();
    QApplication::processEvents();
    ASSERT_TRUE(w.Rp->isVisible());
    EXPECT_TRUE(QRect(0, 0, 1024, 768).contains(w.Rp->geometry()));
    vm::RpPage &rp = *w.Rp->Page();
    EXPECT_EQ(rp.GyogyszerNev->text(), longest);
    EXPECT_TRUE(vmtest::lineEditShowsWhole(rp.GyogyszerNev));

    vmtest::activate(w.Rp.get());
    rp.VenyNo->setFocus();
    rp.VenyNo->clear();
    rp.VenyNo->setCursorPosition(0);
    vmtest::type("123456789012345678");
    EXPECT_EQ(rp.VenyNo->text(), QStringLiteral("123456789012345678"));
    EXPECT_TRUE(vmtest::lineEditShowsWhole(rp.VenyNo));

    ASSERT_EQ(rp.BnoKodokCaption(), QString::fromUtf8("Kódtábla"));
    rp.BnoKodok->click();
    QApplication::processEvents();
    ASSERT_FALSE(rp.BnoTree->isHidden());
    EXPECT_EQ(vmtest::cutNodes(rp.BnoTree), QStringList());

    for (const char *name : {"KLOPIDOGREL-MEDIVAL", "GLIMEPIRID-MEDIVAL"}) {
        listDrug(ref, QString::fromLatin1(name));
        ref.RefLst->selectRowAt(0);
        ref.GoToRpTabClick();
        QApplication::processEvents();
        int lists = 0;
        for (int title : {4, 5, 7, 8}) {
            if (!rp.JogcimGrp->button(title)->isEnabled())
                continue;
            rp.JogcimGrp->button(title)->click();
            QApplication::processEvents();
            QApplication::processEvents();
            if (rp.BnoEuLst->isHidden() || rp.BnoEuLst->count() == 0)
                continue;
            ++lists;
            EXPECT_EQ(vmtest::cutLines(rp.BnoEuLst), QStringList()) << name << " " << title;
        }
        EXPECT_GT(lists, 0) << name;
    }
}

// The drug list's same-ATC panel by daily cost: for every drug, every
// drug of its level shows its strength beside its cost.
TEST_F(LayoutWindowsTest, TheSameAtcPanelShowsEachNamesStrength)
{
    vm::VmForms &w = run("-gy");
    ASSERT_TRUE(w.Gylist->isVisible());
    EXPECT_TRUE(QRect(0, 0, 1024, 768).contains(w.Gylist->geometry()));
    vm::LeirPage &gy = *w.Gylist->Page();
    vm::SameAtcPanel &panel = *gy.Panel();
    ASSERT_TRUE(panel.PriceOrder->isChecked());
    int lines = 0;
    for (int i = 0; i < gy.GyList2()->count(); ++i) {
        gy.GyList2()->setItemIndex(i);
        QApplication::processEvents();
        for (int r = 0; r < panel.AzonAtcNev->count(); ++r, ++lines) {
            const QString name = panel.AzonAtcNev->item(r)->text().section('\t', 1);
            const QStringList shown = panel.AzonAtcNev->shownParts(r);
            ASSERT_EQ(shown.size(), 2) << name.toStdString();
            EXPECT_EQ(vmtest::figuresOf(shown[1]), vmtest::figuresOf(name))
                << name.toStdString() << " as " << shown[1].toStdString();
        }
    }
    EXPECT_GT(lines, 50);
    EXPECT_TRUE(recorded().texts().isEmpty()) << recorded().texts().join('|').toStdString();
}

// The side-effect, BNO search and decree windows, every branch open: no
// node and no listed hit ends in "…"; no window's tab caption is cut.
TEST_F(LayoutWindowsTest, TreesListsAndTabsReadWhole)
{
    vm::VmForms &w = run();
    const QRect screen(0, 0, 1024, 768);
    w.Mh->show();
    QApplication::processEvents();
    EXPECT_TRUE(screen.contains(w.Mh->geometry()));
    EXPECT_EQ(vmtest::cutNodes(w.Mh->Page()->MhTree), QStringList());

    w.BnoForm->show();
    QApplication::processEvents();
    EXPECT_TRUE(screen.contains(w.BnoForm->geometry()));
    vm::BnoPage &bno = *w.BnoForm->Page();
    bno.BnoEdt2->setText(QStringLiteral("a"));
    bno.BnoTree2Keres->click();
    QApplication::processEvents();
    QApplication::processEvents();
    ASSERT_GT(bno.FoundBnoLst->count(), 20);
    EXPECT_EQ(vmtest::cutLines(bno.FoundBnoLst), QStringList());
    EXPECT_EQ(vmtest::cutNodes(bno.BnoTree2), QStringList());

    w.Rend->show();
    QApplication::processEvents();
    EXPECT_TRUE(screen.contains(w.Rend->geometry()));
    EXPECT_EQ(vmtest::cutNodes(w.Rend->Page()->RendeletTree), QStringList());

    for (QWidget *window : std::initializer_list<QWidget *>{w.Kh.get(), w.Help.get(), w.KgyForm.get()}) {
        window->show();
        QApplication::processEvents();
        EXPECT_EQ(vmtest::cutTabs(window), QStringList()) << window->objectName().toStdString();
    }
}

} // namespace
