// vm's decree, BNO search, medical-aid, FoNo and own-recipe windows on a
// copy of the sample database: what a doctor does in each, and an item of
// each catalogue sent to the prescription window by a right click.
#include "multifixture.h"

#include "platform/files.h"
#include "platform/radiogroup.h"
#include "platform/richedit.h"
#include "platform/simplecombo.h"
#include "platform/tablistbox.h"
#include "platform/text.h"
#include "platform/treetext.h"
#include "pages/reference/bnotab.h"
#include "pages/reference/fono.h"
#include "pages/reference/magi.h"
#include "pages/reference/segedeszkoz.h"
#include "pages/reference/tamlist.h"
#include "pages/rp/rp.h"
#include "support/keys.h"
#include "support/treenodes.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include <optional>

namespace {

using vmtest::recorded;

QString u(const char *utf8) { return QString::fromUtf8(utf8); }

class CatalogWindowsTest : public vmtest::WindowsTest {
protected:
    static void rightClick(QWidget *w, QPoint at) { QTest::mouseClick(w, Qt::RightButton, {}, at); }
    vm::RpPage &rp() { return *p->Rp->Page(); }
};

// "Rendeletek": the tree or the text; a double click on a drug line only
// opens or closes it. A file missing at the first show is read at the next.
TEST_F(CatalogWindowsTest, TheDecreeWindowOnlyBrowses)
{
    QFile::rename(dir + "/rend2.ful", dir + "/rend2.bak");
    vm::VmForms &w = run();
    w.Main->Rendeletek1->trigger();
    vm::TamPage &tam = *w.Rend->Page();
    ASSERT_EQ(recorded().shown.size(), 1u);
    EXPECT_TRUE(recorded().shown[0].text.contains("rend2.ful"));
    EXPECT_FALSE(tam.RendeletFa->isChecked() || tam.RendeletSzovegesen->isChecked());
    w.Rend->hide();
    QFile::rename(dir + "/rend2.bak", dir + "/rend2.ful");
    w.Main->Rendeletek1->trigger();
    ASSERT_TRUE(tam.PageInited);
    EXPECT_TRUE(tam.RendeletFa->isChecked());
    EXPECT_EQ(w.Rend->windowTitle(), u("Rendeletek"));
    EXPECT_EQ(w.Rend->minimumSize(), w.Rend->maximumSize());   // a dialog's fixed border

    QTreeWidgetItem *drug = vmtest::nodeWithText(tam.RendeletTree, u("METFORMIN-PANNON 500 MG FILMTABLETTA"));
    ASSERT_TRUE(drug);
    tam.RendeletTree->scrollToItem(drug);
    const QPoint at = tam.RendeletTree->visualItemRect(drug).center();
    QTest::mouseClick(tam.RendeletTree->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(tam.RendeletTree->viewport(), Qt::LeftButton, {}, at);
    EXPECT_FALSE(w.GyKozos->isVisible());
    QTest::mouseClick(tam.RendeletSzovegesen, Qt::LeftButton, {}, QPoint(5, tam.RendeletSzovegesen->height() / 2));
    EXPECT_TRUE(tam.RendLeiro->isVisible());
    EXPECT_TRUE(tam.RendLeiro->toPlainText().contains(u("\t\tMETFORMIN-PANNON 500 MG FILMTABLETTA")));
}

// "Bno kereső": "j45" as typed finds nothing in capitals, with the box it
// does; the list opens the tree on a double click only; its search
// position is its own beside the medical-aid window's.
TEST_F(CatalogWindowsTest, TheBnoSearchWindow)
{
    vm::VmForms &w = run();
    w.Main->Bno1->trigger();
    vm::BnoPage &bno = *w.BnoForm->Page();
    EXPECT_EQ(w.BnoForm->windowTitle(), u("Bno kereső"));
    vmtest::activate(w.BnoForm.get());
    const auto search = [&bno](const char *text) {
        bno.BnoEdt2->setFocus();
        bno.BnoEdt2->selectAll();
        vmtest::type(text);
        vmtest::press(Qt::Key_Return);
    };
    search("j45");
    EXPECT_EQ(bno.FoundBnoLst->lines(),
              (QStringList{"J45\tAsthma", u("J4500\tTúlnyomóan allergiás asthma"), "J4590\tAsthma, k.m.n."}));
    QTest::mouseClick(bno.aAChb, Qt::LeftButton, {}, QPoint(5, bno.aAChb->height() / 2));
    ASSERT_FALSE(bno.aAChb->isChecked());
    search("j45");
    EXPECT_EQ(bno.FoundBnoLst->count(), 0);
    search("J45");
    EXPECT_EQ(bno.FoundBnoLst->lines(),
              (QStringList{"J45 Asthma", u("J4500 Túlnyomóan allergiás asthma"), "J4590 Asthma, k.m.n."}));
    const QPoint at = bno.FoundBnoLst->visualItemRect(bno.FoundBnoLst->item(1)).center();
    QTest::mouseClick(bno.FoundBnoLst->viewport(), Qt::LeftButton, {}, at);
    EXPECT_TRUE(bno.BnoTree2->selectedItems().isEmpty());
    QTest::mouseDClick(bno.FoundBnoLst->viewport(), Qt::LeftButton, {}, at);
    ASSERT_EQ(bno.BnoTree2->selectedItems().size(), 1);
    EXPECT_EQ(bno.BnoTree2->selectedItems().first()->text(0), u("J4500 Túlnyomóan allergiás asthma"));
    QTest::mouseClick(bno.CopyToClipboard, Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              u("J45 Asthma\r\nJ4500 Túlnyomóan allergiás asthma\r\nJ4590 Asthma, k.m.n.\r\n"));
    EXPECT_TRUE(bno.ClipLabel1->isHidden());

    // One by one here, a search in the medical-aid window, then "next" here.
    bno.FabaListaba2->setItemIndex(0);
    search("Asthma");
    EXPECT_EQ(bno.BnoTree2->selectedItems().first()->text(0), "J45 Asthma");
    w.Main->Segdeszkz1->trigger();
    vm::SePage &se = *w.Segedeszk->Page();
    se.FabaListaba->setItemIndex(0);
    se.SeEdt->setText(u("eszközök"));
    se.SeKeres->click();
    vmtest::activate(w.BnoForm.get());
    QTest::mouseClick(bno.BnoNext2, Qt::LeftButton);
    EXPECT_EQ(bno.BnoTree2->selectedItems().first()->text(0), "J4590 Asthma, k.m.n.");
    EXPECT_TRUE(recorded().texts().isEmpty()) << recorded().texts().join('|').toStdString();
}

// The medical-aid window: a click describes an aid, a right click sends it
// to the prescription window; without a chosen aid nothing is sent.
TEST_F(CatalogWindowsTest, AMedicalAidGoesToThePrescriptionByARightClick)
{
    vm::VmForms &w = run();
    w.Main->Segdeszkz1->trigger();
    vm::SePage &se = *w.Segedeszk->Page();
    EXPECT_EQ(w.Segedeszk->windowTitle(), u("Gyógyászati segédeszközök"));
    se.SeTree->setCurrentItem(vmtest::nodeWithText(se.SeTree, u("Inhalátorok, porlasztók")));
    QTest::mouseClick(se.SeListaz, Qt::LeftButton);
    ASSERT_GT(se.SeList->count(), 0);

    rightClick(se.SeList->viewport(), QPoint(5, se.SeList->viewport()->height() - 3));
    EXPECT_FALSE(w.Rp->isVisible());

    const QPoint at = se.SeList->visualItemRect(se.SeList->item(0)).center();
    QTest::mouseClick(se.SeList->viewport(), Qt::LeftButton, {}, at);
    const QString name = se.SeList->item(0)->text().section('\t', 0, 0);
    const std::string ttt = vm::text::toCp1250(se.SeList->item(0)->text().section('\t', 1, 1));
    EXPECT_TRUE(se.SeDesc->toPlainText().startsWith(name));
    EXPECT_FALSE(w.Rp->isVisible());
    rightClick(se.SeList->viewport(), at);
    ASSERT_TRUE(w.Rp->isVisible());
    EXPECT_EQ(rp().RpItemKind, vm::rikSe);
    EXPECT_EQ(rp().GyogyszerNev->text(), name);
    EXPECT_EQ(rp().TttKod, ttt);
    EXPECT_TRUE(w.Segedeszk->isVisible());
}

// FoNo: a right click before any item was shown opens the prescription
// window empty, and its save asks for an item first; a shown item
// goes with its own name and code.
TEST_F(CatalogWindowsTest, AFoNoItemGoesToThePrescriptionByARightClick)
{
    vm::VmForms &w = run();
    vmtest::activate(w.Main.get());
    QTest::keyClick(w.Main.get(), Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(w.FoNoForm->isVisible());
    vm::FoNoPage &fono = *w.FoNoForm->Page();
    EXPECT_GT(fono.FoNoLst->count(), 5);
    rightClick(fono.FoNoRtf->viewport(), QPoint(20, 20));
    ASSERT_TRUE(w.Rp->isVisible());
    EXPECT_EQ(rp().RpItemKind, vm::rikFoNo);
    EXPECT_EQ(rp().GyogyszerNev->text(), "");
    EXPECT_EQ(rp().TttKod, "");
    const std::string patient = vm::files::readAll((dir + "/OrdaBeteg.ini").toStdString()).value_or("");
    recorded().clear();
    rp().Mennyiseg->setText("1");
    rp().RpSaveOnly->click();
    EXPECT_EQ(recorded().texts(), (QStringList{u("Előbb válasszon gyógyszert!"), u("Hibás adatok!")}));
    EXPECT_EQ(vm::files::readAll((dir + "/OrdaBeteg.ini").toStdString()).value_or(""), patient);

    vmtest::activate(w.FoNoForm.get());
    fono.FoNoLst->edit()->setFocus();
    vmtest::type("Mixt");
    ASSERT_EQ(fono.FoNoLst->itemText(fono.FoNoLst->itemIndex()), "Mixtura solvens");
    const std::string code = fono.FoNoCim;
    ASSERT_EQ(code.size(), 9u);
    rightClick(fono.FoNoRtf->viewport(), QPoint(20, 20));
    EXPECT_EQ(rp().GyogyszerNev->text(), "Mixtura solvens");
    EXPECT_EQ(rp().TttKod, code);
}

// Own recipes: 'A' added after 'B' stands after it, in the window and in
// MagiList.txt; a right click sends the text without a choice.
TEST_F(CatalogWindowsTest, ANewRecipeIsAppendedAndARightClickPrescribesIt)
{
    vm::VmForms &w = run();
    vmtest::activate(w.Main.get());
    QTest::keyClick(w.Main.get(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(w.MagiForm->isVisible());
    vm::MagiPage &magi = *w.MagiForm->Page();
    EXPECT_EQ(w.MagiForm->windowTitle(), u("Saját Magi receptek"));
    EXPECT_EQ(magi.MagiList->text(), "MagiList");
    const QStringList before = magi.MagiList->items();
    vmtest::activate(w.MagiForm.get());
    for (const char *name : {"B", "A"}) {
        magi.MagiList->edit()->setFocus();
        magi.MagiList->edit()->selectAll();
        vmtest::type(name);
        magi.MagiTxt->setPlainText(u("Rp.\nrecept ") + name);
        QTest::mouseClick(magi.MagiAdd, Qt::LeftButton);
    }
    EXPECT_EQ(magi.MagiList->items(), before + QStringList({"B", "A"}));
    const std::string list = vm::files::readAll((dir + "/magi/MagiList.txt").toStdString()).value_or("");
    EXPECT_TRUE(list.ends_with("B\r\nA\r\n")) << list;

    magi.MagiList->setItemIndex(-1);
    rightClick(magi.MagiTxt->viewport(), QPoint(20, 20));
    ASSERT_TRUE(w.Rp->isVisible());
    EXPECT_EQ(rp().RpItemKind, vm::rikMagi);
    EXPECT_EQ(rp().GyogyszerNev->text(), "A");
    EXPECT_EQ(rp().TttKod, "999999999");
    EXPECT_TRUE(rp().RpE->toPlainText().contains("recept A"));
    EXPECT_TRUE(recorded().texts().isEmpty()) << recorded().texts().join('|').toStdString();
}

} // namespace
