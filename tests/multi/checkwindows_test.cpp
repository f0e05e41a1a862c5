// vm's interaction and side-effect windows on a copy of the sample
// database, driven as a doctor drives them: drugs typed into the name list
// and added with Enter, the check, the ATC-group search by daily cost, the
// one taken-drug list of both windows, the descriptions and F1.
#include "multifixture.h"

#include "core/globaldata.h"
#include "platform/convert.h"
#include "platform/richedit.h"
#include "platform/simplecombo.h"
#include "platform/tablistbox.h"
#include "platform/text.h"
#include "platform/treetext.h"
#include "pages/check/kolcsonhatas.h"
#include "pages/check/mellekhatas.h"
#include "pages/drugs/gykozos.h"
#include "pages/drugs/help.h"
#include "support/keys.h"
#include "support/treenodes.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <cmath>
#include <optional>

namespace {

using vmtest::recorded;

QString u(const char *utf8) { return QString::fromUtf8(utf8); }

class CheckWindowsTest : public vmtest::WindowsTest {
protected:
    // The main window's key for a menu item (Ctrl+K, Ctrl+M).
    void menuKey(Qt::Key key)
    {
        vmtest::activate(p->Main.get());
        QTest::keyClick(p->Main.get(), key, Qt::ControlModifier);
        QApplication::processEvents();
    }
    // Types a name into a name list and takes the drug it chooses with Enter.
    static void addByName(vm::SimpleCombo *names, const char *name)
    {
        vmtest::activate(names->window());
        names->edit()->setFocus();
        names->edit()->selectAll();
        vmtest::type(name);
        vmtest::press(Qt::Key_Return);
    }
    static void doubleClick(QListWidget *box, int row)
    {
        box->scrollToItem(box->item(row));
        const QPoint at = box->visualItemRect(box->item(row)).center();
        QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(box->viewport(), Qt::LeftButton, {}, at);
    }
    static QStringList texts(const QListWidget *box)
    {
        QStringList out;
        for (int i = 0; i < box->count(); ++i)
            out << box->item(i)->text();
        return out;
    }
};

// Ctrl+K: the result page in front; two drugs typed in and checked; the
// side-effect window shows the same taken drugs, and a drug added there
// stands in the interaction window too and empties its result.
TEST_F(CheckWindowsTest, BothWindowsShowTheOneTakenDrugList)
{
    vm::VmForms &w = run();
    menuKey(Qt::Key_K);
    ASSERT_TRUE(w.Kh->isVisible());
    vm::KhPage &kh = *w.Kh->Page();
    EXPECT_EQ(w.Kh->windowTitle(), u("Kölcsönhatás - ATC - Help=F1"));
    EXPECT_EQ(kh.Tab->currentWidget(), kh.EredmenyTab);
    EXPECT_EQ(kh.Tab->tabText(kh.Tab->indexOf(kh.EredmenyTab)), u("Ellenőrzés eredménye"));

    kh.Tab->setCurrentWidget(kh.GyTab);
    addByName(kh.GyListKh, "IBUPROFEN-KORVIN 400");
    addByName(kh.GyListKh, "ACENOKUMAROL-KORVIN 2");
    EXPECT_EQ(texts(kh.KhSzedettGyList),
              (QStringList{u("IBUPROFEN-KORVIN 400 MG FILMTABLETTA"), u("ACENOKUMAROL-KORVIN 2 MG TABLETTA")}));
    QTest::mouseClick(kh.Ellenoriz, Qt::LeftButton);
    ASSERT_FALSE(recorded().shown.empty());
    EXPECT_TRUE(recorded().shown[0].text.startsWith(u("IBUPROFEN-KORVIN és ACENOKUMAROL-KORVIN")));
    EXPECT_EQ(recorded().shown[0].flags, vm::mb::IconError);
    EXPECT_TRUE(kh.EredmenyRtf->toPlainText().contains(u("IBUPROFEN-KORVIN és ACENOKUMAROL-KORVIN")));

    // The side-effect window's first show keeps them.
    menuKey(Qt::Key_M);
    ASSERT_TRUE(w.Mh->isVisible());
    vm::MhPage &mh = *w.Mh->Page();
    EXPECT_EQ(w.Mh->windowTitle(), u("Mellékhatások - Help=F1"));
    EXPECT_EQ(mh.GyListMh->itemIndex(), 0);   // the first name chosen, as the main window fills a name list
    EXPECT_EQ(texts(mh.MhSzedettGyList), texts(kh.KhSzedettGyList));
    addByName(mh.GyListMh, "RAMIPRIL-PANNON 5");
    EXPECT_EQ(kh.KhSzedettGyList->count(), 3);
    EXPECT_TRUE(kh.EredmenyRtf->toPlainText().isEmpty());

    // A taken drug's double click describes it under its name.
    doubleClick(mh.MhSzedettGyList, 2);
    ASSERT_TRUE(w.GyKozos->isVisible());
    EXPECT_EQ(w.GyKozos->windowTitle(), u("RAMIPRIL-PANNON 5 MG TABLETTA"));
    EXPECT_TRUE(w.GyKozos->Page()->GyKozosLeiro->toPlainText().contains(u("RAMIPRIL-PANNON 5 MG TABLETTA")));
}

// The interaction window, as the side-effect window, chooses the first drug
// name at its first show, as the main window fills a name list; a later show
// keeps the doctor's choice.
TEST_F(CheckWindowsTest, TheInteractionWindowChoosesTheFirstNameAtItsFirstShow)
{
    vm::VmForms &w = run();
    menuKey(Qt::Key_K);
    ASSERT_TRUE(w.Kh->isVisible());
    vm::KhPage &kh = *w.Kh->Page();
    ASSERT_GT(kh.GyListKh->count(), 3);
    EXPECT_EQ(kh.GyListKh->itemIndex(), 0);
    EXPECT_EQ(kh.GyListKh->text(), kh.GyListKh->itemText(0));

    kh.GyListKh->setItemIndex(3);
    w.Kh->close();
    menuKey(Qt::Key_K);
    ASSERT_TRUE(w.Kh->isVisible());
    EXPECT_EQ(kh.GyListKh->itemIndex(), 3);
}

// The ATC group's drugs by daily cost, the cost first; each row describes
// its own drug, also after the side-effect window searched; another node
// empties the list and the result.
TEST_F(CheckWindowsTest, TheAtcSearchListsByDailyCost)
{
    vm::VmForms &w = run();
    menuKey(Qt::Key_K);
    vm::KhPage &kh = *w.Kh->Page();
    kh.Tab->setCurrentWidget(kh.ATCTab);
    vm::treetext::selectNode(kh.AtcTreeKh, vmtest::nodeWithCode(kh.AtcTreeKh, "C09A"));
    QTest::mouseClick(kh.ATCKeres, Qt::LeftButton);
    const int rows = kh.KhGyList->count();
    ASSERT_GT(rows, 2);
    const QString unknown = vm::text::fromCp1250(vm::globals().Msg(78));
    double last = -1;
    bool unknownSeen = false;
    for (int r = 0; r < rows; ++r) {
        const QString row = kh.KhGyList->item(r)->text();
        SCOPED_TRACE(row.toStdString());
        EXPECT_FALSE(row.contains('\t'));
        if (row.startsWith(unknown + ' ')) {
            unknownSeen = true;
            continue;
        }
        EXPECT_FALSE(unknownSeen);   // unknown costs last
        const double cost = vm::leadingFloat(vm::text::toCp1250(row));
        EXPECT_GE(cost, last);
        last = cost;
    }
    const QString second = kh.KhGyList->item(1)->text();
    const int drug = w.Main->shared.FoundList[1].drugIdx;
    EXPECT_LT(w.Main->shared.FoundList.size(), 602u);

    // The side-effect window refills the program's found list.
    menuKey(Qt::Key_M);
    vm::MhPage &mh = *w.Mh->Page();
    vm::treetext::selectNode(mh.MhTree, vmtest::nodeWithCode(mh.MhTree, "BO01"));
    QTest::mouseClick(mh.MhKeres, Qt::LeftButton);
    ASSERT_GT(mh.MhGyList->count(), 0);
    vmtest::activate(w.Kh.get());
    doubleClick(kh.KhGyList, 1);
    ASSERT_TRUE(w.GyKozos->isVisible());
    EXPECT_EQ(w.GyKozos->windowTitle(), second);
    EXPECT_TRUE(w.GyKozos->Page()->GyKozosLeiro->toPlainText().contains(
        vm::text::fromCp1250(vm::globals().DrugNames[static_cast<std::size_t>(drug)])));

    // Another node: the found list and the result go at once.
    ASSERT_FALSE(kh.EredmenyRtf->toPlainText().isEmpty());
    vm::treetext::selectNode(kh.AtcTreeKh, vmtest::nodeWithCode(kh.AtcTreeKh, "C09"));
    EXPECT_EQ(kh.KhGyList->count(), 0);
    EXPECT_TRUE(kh.EredmenyRtf->toPlainText().isEmpty());

    // Public care marked: those rows count as 0 and come first.
    QTest::mouseClick(kh.KgyJelolve, Qt::LeftButton, {}, QPoint(5, kh.KgyJelolve->height() / 2));
    ASSERT_TRUE(kh.KgyJelolve->isChecked());
    vm::treetext::selectNode(kh.AtcTreeKh, vmtest::nodeWithCode(kh.AtcTreeKh, "C09A"));
    QTest::mouseClick(kh.ATCKeres, Qt::LeftButton);
    ASSERT_EQ(kh.KhGyList->count(), rows);
    bool publicCare = true;
    for (int r = 0; r < rows; ++r) {
        const bool kgy = kh.KhGyList->item(r)->text().startsWith("-K ");
        EXPECT_TRUE(publicCare || !kgy) << r;
        publicCare = publicCare && kgy;
    }
}

// The 21st drug is refused in a box of the checker's caption.
TEST_F(CheckWindowsTest, The21stDrugIsRefusedInABox)
{
    vm::VmForms &w = run();
    menuKey(Qt::Key_M);
    vm::MhPage &mh = *w.Mh->Page();
    for (int d = 0; d < 21; ++d) {
        mh.GyListMh->setItemIndex(d);
        QTest::mouseClick(mh.GyToList, Qt::LeftButton);
    }
    EXPECT_EQ(w.Main->shared.TakenDrugs.size(), 20u);
    ASSERT_EQ(recorded().shown.size(), 1u);
    EXPECT_EQ(recorded().shown[0].text, u("Legföljebb 20 gyógyszer adható"));
    EXPECT_EQ(recorded().shown[0].caption, u("Kölcsönhatás vizsgálat"));
    // The interaction window's first show keeps them all.
    menuKey(Qt::Key_K);
    EXPECT_EQ(w.Kh->Page()->KhSzedettGyList->count(), 20);
    EXPECT_EQ(w.Main->shared.TakenDrugs.size(), 20u);
}

// F1 opens the help viewer at the window's chapter, from the found list too.
TEST_F(CheckWindowsTest, F1OpensTheWindowsChapter)
{
    vm::VmForms &w = run();
    menuKey(Qt::Key_K);
    vmtest::activate(w.Kh.get());
    w.Kh->Page()->KhGyList->setFocus();
    vmtest::press(Qt::Key_F1);
    ASSERT_TRUE(w.Help->isVisible());
    EXPECT_EQ(w.Help->Page()->HlpLst()->currentRow(), vm::HelpTopicForContext(vm::kHelpContextKh));
    menuKey(Qt::Key_M);
    vmtest::activate(w.Mh.get());
    w.Mh->Page()->MhTree->setFocus();
    vmtest::press(Qt::Key_F1);
    EXPECT_EQ(w.Help->Page()->HlpLst()->currentRow(), vm::HelpTopicForContext(vm::kHelpContextMh));
    EXPECT_TRUE(recorded().texts().isEmpty()) << recorded().texts().join('|').toStdString();
}

} // namespace
