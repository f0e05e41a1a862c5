// The prescription road by keyboard in the whole program, on a copy of the
// sample database: a drug name typed, its package taken from the detailed
// list, quantity, title, packaging, D.S. and BNO given, and "Csak ment" -
// key events only, the focus moving as Qt moves it.
#include "single/Vmmain.h"

#include "core/regdefaults.h"
#include "platform/files.h"
#include "platform/maskedit.h"
#include "platform/radiogroup.h"
#include "platform/recordingdialogs.h"
#include "platform/simplecombo.h"
#include "platform/text.h"
#include "pages/drugs/reflist.h"
#include "pages/drugs/help.h"
#include "pages/drugs/reflistview.h"
#include "pages/reference/magi.h"
#include "pages/rp/rp.h"
#include "pages/rp/szakjav.h"
#include "platform/richedit.h"
#include "support/keys.h"
#include "support/multiline.h"
#include "support/privatestore.h"
#include "support/sampledata.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextEdit>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

using vm::text::cp;

vm::RecordingDialogs &recorded() { return static_cast<vm::RecordingDialogs &>(vm::dialogs()); }
QString u(const char *utf8) { return QString::fromUtf8(utf8); }
QWidget *widget(QWidget *w) { return w; }

class KeyboardInTvm : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(store.isValid());
        vm::InitRegDefaults();
        ASSERT_TRUE(data.ok());
        original = vm::files::readAll(data.path("OrdaBeteg.ini")).value_or("");
        ASSERT_FALSE(original.empty());
        recorded().clear();
    }
    void TearDown() override { recorded().clear(); }

    // The window as "-r" starts it, at the smallest size, active; with a
    // sheet, that sheet shown.
    std::unique_ptr<vm::Tvm> start(QWidget *vm::Tvm::*sheet = nullptr)
    {
        auto w = std::make_unique<vm::Tvm>("-r");
        w->resize(1024, 768);
        vmtest::activate(w.get());
        if (sheet)
            w->ShowTab((*w).*sheet);
        return w;
    }

    // The detailed list where the window starts: name typed in its name
    // line and Return, which lists the packages.
    static vm::RefListPage &packagesOf(vm::Tvm &w, const char *name)
    {
        auto *list = w.TabRef->findChild<vm::RefListPage *>();
        EXPECT_EQ(vmtest::focused(), list->Gylist->edit());
        vmtest::type(name);
        vmtest::press(Qt::Key_Return);
        return *list;
    }

    vmtest::PrivateStore store;
    vmtest::SampleDirectory data{"keyboard"};
    std::string original;
};

TEST_F(KeyboardInTvm, FromADrugNameToASavedPrescription)
{
    vm::Tvm w("-r");
    w.resize(1024, 768);
    vmtest::activate(&w);
    auto *list = w.TabRef->findChild<vm::RefListPage *>();
    ASSERT_TRUE(list);

    // The name typed where the list starts, Return to its packages, the
    // arrows to the 30-tablet one, the context-menu key to the prescription.
    ASSERT_EQ(vmtest::focused(), list->Gylist->edit());
    vmtest::type("RAMIPRIL-PANNON 5");
    vmtest::press(Qt::Key_Return);
    ASSERT_EQ(vmtest::focused(), widget(list->RefLst));
    const vm::RefListModel *rows = list->RefLst->refModel();
    for (int i = 0; i < rows->rowCount() && list->RefLst->selectedRow() >= 0
                    && rows->row(list->RefLst->selectedRow()).caption != "RAMIPRIL-PANNON 5 mg tabletta 30x";
         ++i)
        vmtest::press(Qt::Key_Down);
    ASSERT_EQ(rows->row(list->RefLst->selectedRow()).caption, "RAMIPRIL-PANNON 5 mg tabletta 30x");
    vmtest::press(Qt::Key_Menu);
    vm::RpPage *rp = w.Rp();
    ASSERT_EQ(w.MainPage->currentWidget(), w.TabRp);
    ASSERT_EQ(vmtest::focused(), widget(rp->Mennyiseg));

    // Quantity; the title one arrow up from "Normatív" (round to "Egyedi
    // támogatás"); the packaging three arrows down.
    vmtest::type("2");
    vmtest::tab();
    EXPECT_EQ(vmtest::focused(), widget(rp->MennyisegLatinul));
    vmtest::tab();
    ASSERT_EQ(vmtest::focused(), widget(rp->JogcimGrp->button(0)));
    vmtest::press(Qt::Key_Up);
    EXPECT_EQ(rp->JogcimGrp->itemIndex(), 9);
    vmtest::tab();
    ASSERT_EQ(vmtest::focused(), widget(rp->KiszertipGrp->button(0)));
    for (int i = 0; i < 3; ++i)
        vmtest::press(Qt::Key_Down);
    EXPECT_EQ(rp->KiszertipGrp->itemText(rp->KiszertipGrp->itemIndex()), "Tabl.Orig No.");

    // The D.S. from the phrase list: typed until it finds the phrase, Return.
    vmtest::tab(3);
    ASSERT_EQ(vmtest::focused(), widget(rp->GyogyszerDs));
    vmtest::tab();
    ASSERT_EQ(vmtest::focused(), rp->RpDsList->edit());
    vmtest::type("Naponta 2x1 tablettát é");
    vmtest::press(Qt::Key_Return);
    EXPECT_EQ(rp->GyogyszerDs->toPlainText(), u("D.S.:\nNaponta 2x1 tablettát étkezés után"));

    // The BNO from the tree: Alt+K, the search typed, Return, Return.
    vmtest::alt('k');
    ASSERT_EQ(vmtest::focused(), widget(rp->BnoEdt));
    vmtest::type("e1190");   // the search ignores letter case
    vmtest::press(Qt::Key_Return);
    ASSERT_EQ(vmtest::focused(), widget(rp->BnoTree));
    vmtest::press(Qt::Key_Return);
    EXPECT_EQ(rp->BetegBNO->text(), "E1190");

    // "Csak ment": Alt+C.
    EXPECT_TRUE(recorded().texts().isEmpty()) << recorded().texts().join('|').toStdString();
    vmtest::alt('c');
    EXPECT_EQ(recorded().texts(), QStringList{u("Recept elmentve.")});

    const std::string record = cp("RAMIPRIL-PANNON 5 mg tabletta 30x;2;Tabl.Orig No.;Egyedi támogatás;Helyettesíthető;"
                                  "D.S.: Naponta 2x1 tablettát étkezés után;E1190;00123             ;000001001;991;;~");
    std::string want = original;
    want.insert(want.find("\r\n\r\n[OrvosAdatok]") + 2, "Felirt gyogyszerek=" + record + "\r\n");
    EXPECT_EQ(vm::files::readAll(data.path("OrdaBeteg.ini")).value_or(""), want);
}

// The name line of a list that holds a name is typed over when the
// keyboard comes back to it, from the keyboard or with the window: the
// first letters start a new name, as in the platform's combo box.
TEST_F(KeyboardInTvm, ANameInTheNameLineIsTypedOverWhenTheKeyboardComesBack)
{
    auto w = start();
    vm::RefListPage *list = &packagesOf(*w, "RAMIPRIL-PANNON 5");
    ASSERT_EQ(vmtest::focused(), widget(list->RefLst));
    const QString ramipril = list->Gylist->text();
    ASSERT_TRUE(ramipril.startsWith("RAMIPRIL-PANNON 5")) << ramipril.toStdString();

    list->Gylist->edit()->setFocus(Qt::BacktabFocusReason);
    EXPECT_EQ(list->Gylist->edit()->selectedText(), ramipril);
    list->Gylist->edit()->deselect();   // the caret at the end, as after a click
    QWidget other;
    vmtest::activate(&other);
    vmtest::activate(w.get());
    ASSERT_EQ(vmtest::focused(), list->Gylist->edit());
    EXPECT_EQ(list->Gylist->edit()->selectedText(), ramipril);
    vmtest::type("ator");
    EXPECT_EQ(list->Gylist->text(), "ator");
    EXPECT_TRUE(list->Gylist->itemText(list->Gylist->itemIndex()).startsWith("ATORVASZTATIN"));
}

// Return on the start picture presses "Tovább", as Space does.
TEST_F(KeyboardInTvm, ReturnOnTheStartPicturePressesTovabb)
{
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        SCOPED_TRACE(key);
        vm::Tvm w("");
        vmtest::activate(&w);
        ASSERT_TRUE(w.Weiter->isVisible());
        ASSERT_EQ(vmtest::focused(), widget(w.Weiter));
        vmtest::press(key);
        QApplication::processEvents();
        EXPECT_FALSE(w.Phs0Panel->isVisible());
        EXPECT_EQ(w.MainPage->currentWidget(), w.TabLeir);
    }
    EXPECT_TRUE(recorded().texts().isEmpty()) << recorded().texts().join('|').toStdString();
}

// A window the window system has not made active (no window manager) moves
// no focus of itself: "Tovább" pressed there leaves the keyboard on the
// page control, as it is in an active window, not on the hidden button,
// where every key would be lost.
TEST_F(KeyboardInTvm, TovabbInAWindowNotYetActiveLeavesTheKeyboardOnThePages)
{
    vm::Tvm w("");
    vmtest::activate(&w);
    // Another window active (the offscreen platform activates every window
    // it shows): the keys still come to this one, as they do without a
    // window manager.
    QWidget other;
    vmtest::activate(&other);
    ASSERT_FALSE(w.isActiveWindow());
    ASSERT_EQ(w.focusWidget(), widget(w.Weiter));
    const auto send = [&w](Qt::Key key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, key == Qt::Key_Return ? QStringLiteral("\r") : QString());
        QApplication::sendEvent(w.focusWidget(), &press);
        QApplication::processEvents();
    };
    send(Qt::Key_Return);
    EXPECT_FALSE(w.Phs0Panel->isVisible());
    ASSERT_NE(w.focusWidget(), nullptr);
    EXPECT_TRUE(w.focusWidget()->isVisible());
    EXPECT_EQ(w.focusWidget(), widget(w.MainPage->tabBar()));
    send(Qt::Key_Right);
    EXPECT_EQ(w.MainPage->currentWidget(), w.TabRef);
    EXPECT_TRUE(recorded().texts().isEmpty()) << recorded().texts().join('|').toStdString();
}

// The permanent drugs by keyboard: the arrows move in the list and choose
// nothing; Return or Space takes the highlighted entry (here the third), as
// a click does, and the focus goes on to the prescription's number.
TEST_F(KeyboardInTvm, APermanentDrugIsChosenWithTheArrowsAndReturnOrSpace)
{
    auto w = start(&vm::Tvm::TabRp);
    vm::RpPage *rp = w->Rp();
    ASSERT_EQ(rp->GyChLst->count(), 6);
    for (const Qt::Key take : {Qt::Key_Return, Qt::Key_Space}) {
        SCOPED_TRACE(take);
        rp->GyogyszerNev->clear();
        rp->GyChLst->setFocus(Qt::TabFocusReason);
        vmtest::press(Qt::Key_Home);
        vmtest::press(Qt::Key_Down);
        vmtest::press(Qt::Key_Down);
        ASSERT_EQ(rp->GyChLst->currentRow(), 2);
        EXPECT_EQ(rp->GyogyszerNev->text(), "");
        vmtest::press(take);
        EXPECT_FALSE(rp->GyogyszerNev->text().isEmpty());
        EXPECT_TRUE(rp->GyChLst->item(2)->text().startsWith(rp->GyogyszerNev->text() + ";"))
            << rp->GyogyszerNev->text().toStdString();
        EXPECT_EQ(vmtest::focused(), widget(rp->VenyNo));
    }
}

// An Alt chord that no caption takes types nothing: not into the quantity
// (which would then refuse "2q"), nor into the D.S. phrase that "Hozzáad"
// keeps in DsList.txt, nor into the D.S. text.
TEST_F(KeyboardInTvm, AnAltChordTypesNothingIntoAField)
{
    auto w = start(&vm::Tvm::TabRp);
    vm::RpPage *rp = w->Rp();
    rp->Mennyiseg->setFocus();
    vmtest::type("2");
    vmtest::press(Qt::Key_Q, Qt::AltModifier);
    EXPECT_EQ(rp->Mennyiseg->text(), "2");
    EXPECT_TRUE(recorded().texts().isEmpty()) << recorded().texts().join('|').toStdString();

    rp->RpDsList->edit()->setFocus();
    rp->RpDsList->edit()->clear();
    vmtest::type("vacsora után");
    vmtest::press(Qt::Key_S, Qt::AltModifier | Qt::ShiftModifier);
    vmtest::press(Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(rp->RpDsList->edit()->text(), u("vacsora után"));

    rp->GyogyszerDs->setFocus();
    rp->GyogyszerDs->moveCursor(QTextCursor::End);
    const QString ds = rp->GyogyszerDs->toPlainText();
    vmtest::press(Qt::Key_Y, Qt::AltModifier);
    EXPECT_EQ(rp->GyogyszerDs->toPlainText(), ds);
}

// Tab moves on from the recipe text and from the recommendation's free
// text; "Hozzáad" saves the recipe without a TAB in it.
TEST_F(KeyboardInTvm, TabLeavesTheRecipeAndTheRecommendationsText)
{
    auto w = start(&vm::Tvm::TabMagi);
    auto *magi = qobject_cast<vm::MagiPage *>(w->PageOn(w->TabMagi));
    ASSERT_TRUE(magi);
    magi->MagiList->edit()->setFocus();
    magi->MagiList->edit()->selectAll();
    vmtest::type("Tabos recept");
    magi->MagiTxt->clear();
    magi->MagiTxt->setFocus();
    vmtest::type("Rp.");
    vmtest::tab();
    EXPECT_NE(vmtest::focused(), widget(magi->MagiTxt));
    EXPECT_EQ(magi->MagiTxt->toPlainText(), "Rp.");
    for (int i = 0; i < 10 && vmtest::focused() != widget(magi->MagiAdd); ++i)
        vmtest::tab();
    ASSERT_EQ(vmtest::focused(), widget(magi->MagiAdd));
    vmtest::press(Qt::Key_Return);
    EXPECT_EQ(vm::files::readAll(data.path("magi/Tabos recept")).value_or(""), "Rp.\r\n");

    w->ShowTab(w->TabSzj);
    vm::SzjPage *szj = w->Szj();
    ASSERT_TRUE(szj->SzakjavMemo);
    szj->SzakjavMemo->setFocus();
    vmtest::type("Vérnyomásmérő");
    vmtest::tab();
    EXPECT_NE(vmtest::focused(), widget(szj->SzakjavMemo));
    EXPECT_EQ(szj->SzakjavMemo->toPlainText(), u("Vérnyomásmérő"));
}

// Every multi-line field that can be typed into, on every page, lets Tab
// move on, except the certificate's text, which takes it.
TEST_F(KeyboardInTvm, TabMovesOnFromEveryMultiLineFieldButTheCertificates)
{
    auto w = start();
    QStringList seen;
    for (QWidget *sheet : {w->TabLeir, w->TabRef, w->TabRp, w->TabHa, w->TabMh, w->TabFoNo, w->TabMagi, w->TabKh,
                           w->TabSe, w->TabSzj, w->TabKgy, w->TabBno, w->TabTam, w->TabHelp}) {
        w->ShowTab(sheet);
        w->PageOn(sheet);
        QApplication::processEvents();
        seen << vmtest::tabThroughMultiLineFields(sheet);
    }
    for (const char *name : {"GyogyszerDs", "MagiTxt", "SzakjavMemo", "KGyRtf"})
        EXPECT_TRUE(seen.contains(QString::fromLatin1(name))) << name << ": " << seen.join(',').toStdString();
}

// "Használati útmutató" opens the help with the chapter's heading at the
// top of the view, the first time as every time.
TEST_F(KeyboardInTvm, HelpOpensWithTheChaptersHeadingAtTheTop)
{
    auto w = start();
    auto *list = w->TabRef->findChild<vm::RefListPage *>();
    ASSERT_TRUE(list);
    for (int time = 0; time < 2; ++time) {
        SCOPED_TRACE(time);
        w->ShowTab(w->TabRef);
        list->HasznalatiUtmutato->setFocus();
        vmtest::press(Qt::Key_Space);
        QApplication::processEvents();
        auto *help = qobject_cast<vm::HelpPage *>(w->PageOn(w->TabHelp));
        ASSERT_TRUE(help);
        ASSERT_TRUE(help->isVisible());
        const QTextBlock top = help->HlpEdit()->cursorForPosition(QPoint(2, 2)).block();
        EXPECT_EQ(top.text(), u("Részletes lista"));
        EXPECT_GT(help->HlpEdit()->verticalScrollBar()->value(), 0);
    }
}

// A letter typed into a number field: the conversion error, in Hungarian.
TEST_F(KeyboardInTvm, ALetterInTheQuantityIsToldInHungarian)
{
    auto w = start();
    packagesOf(*w, "RAMIPRIL-PANNON 5");
    vmtest::press(Qt::Key_Menu);
    vm::RpPage *rp = w->Rp();
    ASSERT_EQ(vmtest::focused(), widget(rp->Mennyiseg));
    recorded().clear();
    vmtest::type("2a");
    ASSERT_EQ(recorded().shown.size(), 1u) << recorded().texts().join('|').toStdString();
    EXPECT_EQ(recorded().shown[0].kind, vm::RecordingDialogs::Shown::Exception);
    EXPECT_EQ(recorded().shown[0].text, u("'2a' nem érvényes egész szám"));
}

} // namespace
