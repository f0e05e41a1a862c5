// vm by keyboard, on a copy of the sample database: the menu's keys
// whatever has the focus, the permanent drugs chosen with the arrows and
// Return, a caption edited in the detailed list, the list's name on coming
// back to its window, Alt chords that no caption takes, Tab in the recipe
// text, and the help opened at its chapter.
#include "multifixture.h"

#include "platform/files.h"
#include "platform/maskedit.h"
#include "platform/richedit.h"
#include "platform/radiogroup.h"
#include "platform/simplecombo.h"
#include "platform/tablistbox.h"
#include "platform/text.h"
#include "pages/check/mellekhatas.h"
#include "pages/drugs/hatoanyag.h"
#include "pages/drugs/leiras.h"
#include "pages/drugs/help.h"
#include "pages/drugs/reflist.h"
#include "pages/drugs/reflistview.h"
#include "pages/reference/fono.h"
#include "pages/reference/magi.h"
#include "pages/reference/segedeszkoz.h"
#include "pages/rp/rp.h"
#include "support/keys.h"
#include "support/modal.h"
#include "support/multiline.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTreeWidget>
#include <functional>
#include <tuple>

namespace {

using vmtest::recorded;

QString u(const char *utf8) { return QString::fromUtf8(utf8); }

class KeyboardInVm : public vmtest::WindowsTest {
protected:
    void hideAll()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w != p->Main.get() && w->isVisible())
                w->hide();
        QApplication::processEvents();
    }
    vm::RpPage &rp() { return *p->Rp->Page(); }
    // The detailed list in front with the packages of name, the keyboard in
    // its rows.
    vm::RefListPage &rowsOf(vm::VmForms &w, const char *name)
    {
        vm::RefListPage &ref = *w.RefForm->Page();
        vmtest::activate(w.RefForm.get());
        vmtest::type(name);
        vmtest::press(Qt::Key_Return);
        EXPECT_EQ(vmtest::focused(), static_cast<QWidget *>(ref.RefLst));
        return ref;
    }
    // The own-recipe window in front, the keyboard in its name, name typed
    // over it when given.
    vm::MagiPage &recipes(vm::VmForms &w, const char *name = nullptr)
    {
        w.Main->SajtMagi1->trigger();
        vm::MagiPage &magi = *w.MagiForm->Page();
        vmtest::activate(w.MagiForm.get());
        magi.MagiList->edit()->setFocus(Qt::TabFocusReason);
        if (name) {
            magi.MagiList->edit()->selectAll();
            vmtest::type(name);
        }
        return magi;
    }
    int rowOf(vm::RefListPage &ref, const char *caption)
    {
        const vm::RefListModel &m = *ref.RefLst->refModel();
        for (int r = 0; r < m.rowCount(); ++r)
            if (m.row(r).caption == caption)
                return r;
        return -1;
    }
};

// Every key of the menu opens its window from the main window, also once
// the menu bar has had the keyboard (Alt, or a menu opened by its letter,
// then Escape); Ctrl+R is the detailed list's and never the decrees'.
TEST_F(KeyboardInVm, EveryMenuKeyOpensItsWindowWhateverHadTheFocus)
{
    vm::VmForms &w = run();
    const std::pair<Qt::Key, QWidget *> keys[] = {
        {Qt::Key_R, w.RefForm.get()}, {Qt::Key_L, w.Gylist.get()},   {Qt::Key_K, w.Kh.get()},
        {Qt::Key_H, w.HaForm.get()},  {Qt::Key_M, w.Mh.get()},       {Qt::Key_F, w.FoNoForm.get()},
        {Qt::Key_S, w.MagiForm.get()}, {Qt::Key_G, w.KgyForm.get()}, {Qt::Key_N, w.Rp.get()}};
    enum Before { Nothing, AltAndEscape, MenuAndEscape };
    for (const Before before : {Nothing, AltAndEscape, MenuAndEscape}) {
        for (const auto &[key, window] : keys) {
            SCOPED_TRACE(testing::Message() << "before " << before << ", Ctrl+" << char(key));
            hideAll();
            vmtest::activate(w.Main.get());
            if (before == AltAndEscape) {
                vmtest::press(Qt::Key_Alt);
                ASSERT_TRUE(w.Main->MainMenu1->hasFocus());
                vmtest::press(Qt::Key_Escape);
            } else if (before == MenuAndEscape) {
                vmtest::press(Qt::Key_G, Qt::AltModifier);
                ASSERT_TRUE(w.Main->Edit1->isVisible());
                vmtest::press(Qt::Key_Escape);
                ASSERT_FALSE(w.Main->Edit1->isVisible());
            }
            vmtest::press(key, Qt::ControlModifier);
            EXPECT_TRUE(window->isVisible());
            EXPECT_FALSE(w.Rend->isVisible());
        }
    }
    EXPECT_TRUE(recorded().texts().isEmpty()) << recorded().texts().join('|').toStdString();
}

// The windows that open with the first drug's name in their name list and
// the keyboard in it (the drug list and the side-effect window) have the
// name selected: the first letters typed replace the name and find the
// drug, as in the platform's combo box. (The interaction window opens on
// its result sheet; its name line is reached by Tab, which selects too.)
TEST_F(KeyboardInVm, TheFirstLettersTypedReplaceTheNameAWindowOpensWith)
{
    vm::VmForms &w = run();
    const std::tuple<Qt::Key, QWidget *, std::function<vm::SimpleCombo *()>> windows[] = {
        {Qt::Key_L, w.Gylist.get(), [&w] { return w.Gylist->Page()->GyList2(); }},
        {Qt::Key_M, w.Mh.get(), [&w] { return w.Mh->Page()->GyListMh; }}};
    for (const auto &[key, window, namesOf] : windows) {
        SCOPED_TRACE(testing::Message() << "Ctrl+" << char(key));
        hideAll();
        vmtest::activate(w.Main.get());
        vmtest::press(key, Qt::ControlModifier);
        ASSERT_TRUE(window->isVisible());
        vmtest::activate(window);   // the window system gives it the front
        vm::SimpleCombo *names = namesOf();
        ASSERT_EQ(vmtest::focused(), names->edit());
        ASSERT_EQ(names->itemIndex(), 0);
        EXPECT_EQ(names->edit()->selectedText(), names->itemText(0));
        vmtest::type("ator");
        EXPECT_EQ(names->text(), "ator");
        EXPECT_TRUE(names->itemText(names->itemIndex()).startsWith("ATORVASZTATIN"))
            << names->itemText(names->itemIndex()).toStdString();
    }
    EXPECT_TRUE(recorded().texts().isEmpty()) << recorded().texts().join('|').toStdString();
}

// The menu bar taken by Alt alone: a letter runs the bar's item that has no
// menu of its own, as it does on Windows, and the keyboard goes back to
// where it was; an item with a menu opens it, as before.
TEST_F(KeyboardInVm, AMenuBarItemWithoutAMenuRunsAtItsLetterAfterAlt)
{
    vm::VmForms &w = run();
    const std::pair<Qt::Key, QWidget *> items[] = {{Qt::Key_R, w.Rend.get()},
                                                   {Qt::Key_B, w.BnoForm.get()},
                                                   {Qt::Key_S, w.Segedeszk.get()},
                                                   {Qt::Key_L, w.VmSettings.get()}};
    for (const auto &[key, window] : items) {
        SCOPED_TRACE(testing::Message() << "Alt, then " << char(key));
        hideAll();
        vmtest::activate(w.Main.get());
        vmtest::press(Qt::Key_Alt);
        ASSERT_TRUE(w.Main->MainMenu1->hasFocus());
        vmtest::press(key);
        EXPECT_TRUE(window->isVisible());
        EXPECT_FALSE(w.Main->MainMenu1->hasFocus());
        EXPECT_EQ(w.Main->MainMenu1->activeAction(), nullptr);
    }
    hideAll();
    vmtest::activate(w.Main.get());
    vmtest::press(Qt::Key_Alt);
    vmtest::press(Qt::Key_G);
    EXPECT_TRUE(w.Main->Edit1->isVisible());
    vmtest::press(Qt::Key_Escape);
    vmtest::press(Qt::Key_Escape);
    EXPECT_TRUE(recorded().texts().isEmpty()) << recorded().texts().join('|').toStdString();
}

// The permanent drugs by keyboard: the first Down goes to the first entry,
// the arrows move in the list and choose nothing; Return or Space takes the
// highlighted entry, as a click does, and the focus goes on to the
// prescription's number.
TEST_F(KeyboardInVm, APermanentDrugIsChosenWithTheArrowsAndReturnOrSpace)
{
    vm::VmForms &w = run("-a");
    ASSERT_TRUE(w.Rp->isVisible());
    vmtest::activate(w.Rp.get());
    vm::RpPage &page = rp();
    ASSERT_EQ(page.GyChLst->count(), 6);
    for (const Qt::Key take : {Qt::Key_Return, Qt::Key_Space, Qt::Key_Enter}) {
        SCOPED_TRACE(take);
        page.GyChLst->setCurrentRow(-1);
        page.GyogyszerNev->clear();
        page.GyChLst->setFocus(Qt::TabFocusReason);
        vmtest::press(Qt::Key_Down);
        EXPECT_EQ(page.GyChLst->currentRow(), 0);   // arriving chose none
        vmtest::press(Qt::Key_Down);
        vmtest::press(Qt::Key_Down);
        EXPECT_EQ(page.GyChLst->currentRow(), 2);
        EXPECT_EQ(page.GyogyszerNev->text(), "");
        EXPECT_EQ(vmtest::focused(), page.GyChLst);
        vmtest::press(take);
        EXPECT_TRUE(page.GyChLst->item(2)->text().startsWith(page.GyogyszerNev->text() + ";"))
            << page.GyogyszerNev->text().toStdString();
        EXPECT_FALSE(page.GyogyszerNev->text().isEmpty());
        EXPECT_EQ(vmtest::focused(), static_cast<QWidget *>(page.VenyNo));
    }
}

// Return ends an edit of a row's caption, and only that; on a row it
// still describes the row's drug.
TEST_F(KeyboardInVm, ReturnAfterACaptionEditEndsTheEditOnly)
{
    vm::VmForms &w = run("-r");
    vm::RefListPage &ref = rowsOf(w, "amlo");
    vmtest::press(Qt::Key_Down);
    const int row = ref.RefLst->selectedRow();
    ASSERT_GE(row, 0);
    vmtest::press(Qt::Key_F2);
    auto *editor = qobject_cast<QLineEdit *>(vmtest::focused());
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    vmtest::type("AMLODIPIN felezve");
    vmtest::press(Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(ref.RefLst->refModel()->row(row).caption, "AMLODIPIN felezve");
    EXPECT_FALSE(w.GyKozos->isVisible());
    EXPECT_EQ(vmtest::focused(), static_cast<QWidget *>(ref.RefLst));

    vmtest::press(Qt::Key_Return);
    EXPECT_TRUE(w.GyKozos->isVisible());
    EXPECT_TRUE(recorded().texts().isEmpty()) << recorded().texts().join('|').toStdString();
}

// Coming back to the detailed list from another window empties the name
// and puts the focus in it; closing a message box of the window's own
// changes nothing: the name stays chosen (the TFX buttons list only while
// one is), the focus where it was.
TEST_F(KeyboardInVm, TheListsNameIsEmptiedOnComingBackButNotByItsOwnMessageBox)
{
    vm::VmForms &w = run("-r");
    vm::RefListPage &ref = *w.RefForm->Page();
    vmtest::activate(w.RefForm.get());
    vmtest::type("ATORV");
    ASSERT_EQ(ref.Gylist->text(), "ATORV");

    // The main window and back.
    vmtest::activate(w.Main.get());
    vmtest::activate(w.RefForm.get());
    EXPECT_EQ(ref.Gylist->text(), "");
    EXPECT_EQ(vmtest::focused(), ref.Gylist->edit());
    vmtest::type("METF");
    EXPECT_EQ(ref.Gylist->text(), "METF");
    ASSERT_GE(ref.Gylist->itemIndex(), 0);

    // A right click on a row brings the prescription up; back from there
    // the letters go to the name again.
    const QRect cell = ref.RefLst->visualRect(ref.RefLst->refModel()->index(0, 0));
    QTest::mouseClick(ref.RefLst->viewport(), Qt::RightButton, {}, cell.center());
    ASSERT_TRUE(w.Rp->isVisible());
    vmtest::activate(w.Rp.get());
    recorded().clear();
    vmtest::activate(w.RefForm.get());
    EXPECT_EQ(vmtest::focused(), ref.Gylist->edit());
    vmtest::type("ATORV");
    EXPECT_EQ(ref.Gylist->text(), "ATORV");
    const int chosen = ref.Gylist->itemIndex();
    ASSERT_GE(chosen, 0);

    // A message box of the window's own, closed as a doctor closes it (the
    // desktop gives the window back its activation).
    ref.RefLst->setFocus();
    {
        auto old = vm::setDialogs(nullptr);   // the real boxes
        bool seen = false;
        vmtest::onModal([&](QWidget *) { seen = true; });
        vm::dialogs().showMessage(u("Üzenet"));
        vm::setDialogs(std::move(old));
        EXPECT_TRUE(seen);
    }
    vmtest::activate(w.RefForm.get());
    EXPECT_EQ(ref.Gylist->text(), "ATORV");
    EXPECT_EQ(ref.Gylist->itemIndex(), chosen);
    EXPECT_EQ(vmtest::focused(), static_cast<QWidget *>(ref.RefLst));
}

// An Alt chord that no caption takes types nothing into a field; the
// characters of the AltGr level do (reported as Ctrl+Alt or as the group
// switch).
TEST_F(KeyboardInVm, AnAltChordTypesNothingWhereAltGrTypes)
{
    vm::VmForms &w = run("-a");
    vmtest::activate(w.Rp.get());
    vm::RpPage &page = rp();
    page.Mennyiseg->setFocus();
    vmtest::type("2");
    vmtest::press(Qt::Key_Q, Qt::AltModifier);
    EXPECT_EQ(page.Mennyiseg->text(), "2");
    EXPECT_TRUE(recorded().texts().isEmpty()) << recorded().texts().join('|').toStdString();

    page.RpDsList->edit()->setFocus();
    page.RpDsList->edit()->clear();
    vmtest::type(u8"vacsora után");
    vmtest::press(Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(page.RpDsList->edit()->text(), u("vacsora után"));
    for (const Qt::KeyboardModifiers altGr :
         {Qt::KeyboardModifiers(Qt::ControlModifier | Qt::AltModifier), Qt::KeyboardModifiers(Qt::GroupSwitchModifier),
          Qt::KeyboardModifiers(Qt::AltModifier | Qt::GroupSwitchModifier)}) {
        QKeyEvent at(QEvent::KeyPress, Qt::Key_At, altGr, QStringLiteral("@"));
        QApplication::sendEvent(vmtest::focused(), &at);
    }
    EXPECT_EQ(page.RpDsList->edit()->text(), u("vacsora után@@@"));
}

// Tab moves on from the recipe text; "Hozzáad" saves the recipe without a TAB.
TEST_F(KeyboardInVm, TabLeavesTheRecipeText)
{
    vm::VmForms &w = run();
    vm::MagiPage &magi = recipes(w, "Tabos recept");
    magi.MagiTxt->clear();
    magi.MagiTxt->setFocus();
    vmtest::type("Rp.");
    vmtest::tab();
    EXPECT_NE(vmtest::focused(), magi.MagiTxt);
    EXPECT_EQ(magi.MagiTxt->toPlainText(), "Rp.");
    for (int i = 0; i < 10 && vmtest::focused() != magi.MagiAdd && vmtest::focused() != magi.MagiTxt; ++i)
        vmtest::tab();
    ASSERT_EQ(vmtest::focused(), magi.MagiAdd);
    vmtest::press(Qt::Key_Space);
    EXPECT_EQ(vm::files::readAll((dir + "/magi/Tabos recept").toStdString()).value_or(""), "Rp.\r\n");
}

// Every multi-line field that can be typed into lets Tab move on, except
// the certificate's text, which takes it.
TEST_F(KeyboardInVm, TabMovesOnFromEveryMultiLineFieldButTheCertificates)
{
    vm::VmForms &w = run();
    for (QAction *item : w.Main->Edit1->actions())
        item->trigger();
    for (QAction *item : w.Main->MainMenu1->actions())
        if (item != w.Main->Vge1 && item != w.Main->Belltsok1 && item->menu() == nullptr)
            item->trigger();
    QStringList seen;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->isVisible())
            seen << vmtest::tabThroughMultiLineFields(window);
    for (const char *name : {"GyogyszerDs", "MagiTxt", "KGyRtf"})
        EXPECT_TRUE(seen.contains(QString::fromLatin1(name))) << name << ": " << seen.join(',').toStdString();
}

// F1 opens the help at its chapter, the heading at the top of the view,
// the first time as every time.
TEST_F(KeyboardInVm, HelpOpensWithTheChaptersHeadingAtTheTop)
{
    vm::VmForms &w = run("-gy");
    ASSERT_TRUE(w.Gylist->isVisible());
    vmtest::activate(w.Gylist.get());
    for (int time = 0; time < 2; ++time) {
        SCOPED_TRACE(time);
        vmtest::press(Qt::Key_F1);
        ASSERT_TRUE(w.Help->isVisible());
        vm::HelpPage &help = *w.Help->Page();
        ASSERT_EQ(help.HlpLst()->currentRow(), 0);
        QApplication::processEvents();
        vm::RichEdit &text = *help.HlpEdit();
        const QTextBlock top = text.cursorForPosition(QPoint(2, 2)).block();
        EXPECT_EQ(top.text(), u("Leírások"));
        EXPECT_GT(text.verticalScrollBar()->value(), 0);
        w.Help->hide();
        vmtest::activate(w.Gylist.get());
    }
}

// The keyboard's right click (the menu key, or Shift+F10) sends what a right
// click sends from each catalogue window: the chosen medical aid, the FoNo
// item shown, the own recipe in its text.
TEST_F(KeyboardInVm, TheMenuKeySendsACatalogueItemToThePrescription)
{
    for (const auto &[key, modifiers] : {std::pair{Qt::Key_Menu, Qt::KeyboardModifiers()},
                                         std::pair{Qt::Key_F10, Qt::KeyboardModifiers(Qt::ShiftModifier)}}) {
        SCOPED_TRACE(testing::Message() << "key " << key);
        vm::VmForms &w = run();

        w.Main->Segdeszkz1->trigger();
        vm::SePage &se = *w.Segedeszk->Page();
        vmtest::activate(w.Segedeszk.get());
        se.SeEdt->setFocus();
        vmtest::type("kerek");
        vmtest::alt('n');
        se.FoundSeLst->setFocus();
        vmtest::press(Qt::Key_Down);
        vmtest::alt('l');
        ASSERT_GT(se.SeList->count(), 0);
        se.SeList->setFocus();
        vmtest::press(key, modifiers);   // no aid chosen yet: nothing goes
        EXPECT_FALSE(w.Rp->isVisible());
        vmtest::press(Qt::Key_Down);
        const QString aid = se.SeList->item(se.SeList->selectedRow())->text().section('\t', 0, 0);
        vmtest::press(key, modifiers);
        ASSERT_TRUE(w.Rp->isVisible());
        EXPECT_EQ(rp().RpItemKind, vm::rikSe);
        EXPECT_EQ(rp().GyogyszerNev->text(), aid);
        hideAll();

        w.Main->FoNo1->trigger();
        vm::FoNoPage &fono = *w.FoNoForm->Page();
        vmtest::activate(w.FoNoForm.get());
        fono.FoNoLst->edit()->setFocus();
        vmtest::type("Mixt");
        fono.FoNoRtf->setFocus();
        vmtest::press(key, modifiers);
        ASSERT_TRUE(w.Rp->isVisible());
        EXPECT_EQ(rp().RpItemKind, vm::rikFoNo);
        EXPECT_EQ(rp().GyogyszerNev->text(), "Mixtura solvens");
        hideAll();

        vm::MagiPage &magi = recipes(w, "Kulcsos recept");
        magi.MagiTxt->setFocus();
        magi.MagiTxt->selectAll();
        vmtest::type("Rp. kulcs");
        vmtest::press(key, modifiers);
        ASSERT_TRUE(w.Rp->isVisible());
        EXPECT_EQ(rp().RpItemKind, vm::rikMagi);
        EXPECT_EQ(rp().GyogyszerNev->text(), "Kulcsos recept");
        EXPECT_TRUE(rp().RpE->toPlainText().contains("Rp. kulcs"));
        EXPECT_EQ(magi.MagiTxt->toPlainText(), "Rp. kulcs");   // the key typed nothing

        EXPECT_TRUE(recorded().texts().isEmpty()) << recorded().texts().join('|').toStdString();
        p.reset();
    }
}

// The menu key (or Shift+F10) on a decree line shows the decree's text, as
// the right button does; Shift+F10 on a row of the detailed list brings its
// package to the prescription, as the menu key does.
TEST_F(KeyboardInVm, TheMenuKeyShowsADecreeAndPrescribesARow)
{
    vm::VmForms &w = run("-r");
    rowsOf(w, "ATORV");
    vmtest::press(Qt::Key_Down);
    vmtest::press(Qt::Key_F10, Qt::ShiftModifier);
    ASSERT_TRUE(w.Rp->isVisible());
    vm::RpPage &page = rp();
    EXPECT_TRUE(page.GyogyszerNev->text().startsWith("ATORVASZTATIN")) << page.GyogyszerNev->text().toStdString();

    vmtest::activate(w.Rp.get());
    page.JogcimGrp->button(0)->setFocus(Qt::TabFocusReason);
    int euTitle = -1;
    for (int i = page.JogcimGrp->count() - 1; i > 0 && euTitle < 0; --i)
        if (page.JogcimGrp->itemText(i).startsWith(u("Eü.")))
            euTitle = i;
    ASSERT_GT(euTitle, 0);
    for (int i = page.JogcimGrp->count(); i > euTitle; --i)
        vmtest::press(Qt::Key_Up);   // the arrows wrap round to the EÜ title
    ASSERT_EQ(page.JogcimGrp->itemIndex(), euTitle);
    ASSERT_FALSE(page.BnoEuLst->isHidden());
    recorded().clear();
    page.BnoEuLst->setFocus(Qt::TabFocusReason);
    vmtest::press(Qt::Key_Down);
    ASSERT_GE(page.BnoEuLst->currentRow(), 0);
    const QString line = page.BnoEuLst->currentItem()->text();
    for (const auto &[key, modifiers] : {std::pair{Qt::Key_Menu, Qt::KeyboardModifiers()},
                                         std::pair{Qt::Key_F10, Qt::KeyboardModifiers(Qt::ShiftModifier)}}) {
        vmtest::press(key, modifiers);
        ASSERT_EQ(recorded().texts().size(), 1) << key;
        EXPECT_TRUE(recorded().texts().first().startsWith(line)) << recorded().texts().first().toStdString();
        recorded().clear();
    }
    EXPECT_FALSE(page.BnoEuLst->isHidden());
}

// Tab goes through the medical-aid window the way it reads: the search and
// its buttons row by row, the display choice, the tree, the two lists and
// the description; Shift+Tab goes back the same way.
TEST_F(KeyboardInVm, TabGoesThroughTheMedicalAidWindowAsItReads)
{
    vm::VmForms &w = run();
    w.Main->Segdeszkz1->trigger();
    vm::SePage &se = *w.Segedeszk->Page();
    vmtest::activate(w.Segedeszk.get());
    se.SeEdt->setFocus(Qt::TabFocusReason);
    const std::vector<QWidget *> expected = {
        se.SeEdt,       se.SeKeres, se.SeNevKeres, se.SeListaz, se.SeTreeExpand, se.SeTreeCollapse,
        se.FabaListaba->button(se.FabaListaba->itemIndex()),   se.SeTree,   se.FoundSeLst, se.SeList, se.SeDesc};
    const auto name = [](QWidget *x) {
        return x ? x->objectName().toStdString() + "/" + x->metaObject()->className() : std::string("-");
    };
    std::vector<std::string> want, seen;
    for (QWidget *x : expected)
        want.push_back(name(x));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        seen.push_back(name(vmtest::focused()));
        vmtest::tab();
    }
    EXPECT_EQ(seen, want);
    seen.clear();
    se.SeDesc->setFocus(Qt::TabFocusReason);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        seen.push_back(name(vmtest::focused()));
        vmtest::press(Qt::Key_Backtab, Qt::ShiftModifier);
    }
    std::reverse(want.begin(), want.end());
    EXPECT_EQ(seen, want);
}

// A TFX button pressed from the keyboard lists its group and leaves the
// keyboard in the rows: the next key does not reach the button after it
// ("Közgyógy listához ad").
TEST_F(KeyboardInVm, ATfxListingLeavesTheKeyboardInTheRows)
{
    vm::VmForms &w = run("-r");
    vm::RefListPage &ref = rowsOf(w, "ATORV");
    vmtest::press(Qt::Key_Down);
    const int before = ref.RefLst->refModel()->rowCount();
    ASSERT_TRUE(ref.TfxNorm->isEnabled());
    ref.TfxNorm->setFocus(Qt::TabFocusReason);
    vmtest::press(Qt::Key_Space);
    ASSERT_FALSE(ref.TfxNorm->isEnabled());
    EXPECT_LT(ref.RefLst->refModel()->rowCount(), before);
    EXPECT_EQ(vmtest::focused(), static_cast<QWidget *>(ref.RefLst));
    vmtest::press(Qt::Key_Space);
    vmtest::press(Qt::Key_Down);
    EXPECT_EQ(ref.RefLst->selectedRow(), 0);
    EXPECT_TRUE(recorded().texts().isEmpty()) << recorded().texts().join('|').toStdString();
}

// Tab goes through the own-recipe window as it reads: the name, the list,
// the recipe's text, then the buttons below the text.
TEST_F(KeyboardInVm, TabGoesFromTheRecipesToTheirTextThenToTheButtons)
{
    vm::VmForms &w = run();
    vm::MagiPage &magi = recipes(w);
    const std::vector<QWidget *> expected = {magi.MagiList->edit(), magi.MagiList->list(), magi.MagiTxt,
                                             magi.MagiAdd,          magi.MagiDel,          magi.MagiMod};
    std::vector<QWidget *> seen;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        seen.push_back(vmtest::focused());
        vmtest::tab();
    }
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(vmtest::focused(), magi.MagiList->edit());
}

// The drugs of an active ingredient: the keyboard arriving in the list
// chooses none, and the first Down goes to the first drug, not past it.
TEST_F(KeyboardInVm, TheFirstDownInAnIngredientsDrugsGoesToTheFirst)
{
    vm::VmForms &w = run();
    vmtest::activate(w.Main.get());
    vmtest::press(Qt::Key_H, Qt::ControlModifier);
    ASSERT_TRUE(w.HaForm->isVisible());
    vm::HaPage &ha = *w.HaForm->Page();
    vmtest::activate(w.HaForm.get());
    ha.HaList()->edit()->setFocus(Qt::TabFocusReason);
    vmtest::type("atorv");
    vmtest::press(Qt::Key_Return);
    QListWidget &drugs = *ha.HaGyList();
    ASSERT_GE(drugs.count(), 2);
    for (int i = 0; i < 5 && vmtest::focused() != &drugs; ++i)
        vmtest::tab();
    ASSERT_EQ(vmtest::focused(), &drugs);
    EXPECT_TRUE(drugs.selectedItems().isEmpty());
    vmtest::press(Qt::Key_Down);
    EXPECT_EQ(drugs.currentRow(), 0);
    EXPECT_TRUE(ha.GyLeiro()->toPlainText().contains(drugs.item(0)->text())) << drugs.item(0)->text().toStdString();
    EXPECT_TRUE(recorded().texts().isEmpty()) << recorded().texts().join('|').toStdString();
}

// The D.S. line of the prescription window keeps what was typed: Return
// after a text that went on past a phrase leaves it as typed, "Töröl" with
// only the beginning of a phrase deletes nothing, and a pasted line break
// stays out of DsList.txt.
TEST_F(KeyboardInVm, ThePhraseLineKeepsWhatWasTyped)
{
    vm::VmForms &w = run("-a");
    vmtest::activate(w.Rp.get());
    vm::RpPage &page = rp();
    const std::string list = (dir + "/DsList.txt").toStdString();
    const std::string phrases = vm::files::readAll(list).value_or("");
    ASSERT_NE(phrases.find(vm::text::cp("Naponta 1x1 tablettát reggel\r\n")), std::string::npos);
    QLineEdit *line = page.RpDsList->edit();

    line->setFocus();
    vmtest::type("Naponta 1x1 tablettát reggel és este");
    vmtest::press(Qt::Key_Return);
    EXPECT_EQ(page.GyogyszerDs->toPlainText(), u("D.S.:\nNaponta 1x1 tablettát reggel és este"));
    EXPECT_EQ(line->text(), u("Naponta 1x1 tablettát reggel és este"));

    recorded().clear();
    line->selectAll();
    vmtest::type("Naponta 1x1 tablettát");
    QTest::mouseClick(page.DsTorol, Qt::LeftButton);
    EXPECT_EQ(vm::files::readAll(list).value_or(""), phrases);
    EXPECT_EQ(recorded().shown.size(), 1u);

    line->setFocus();
    line->selectAll();
    QGuiApplication::clipboard()->setText(u("Naponta 1x1 tablettát\ndélben"));
    vmtest::press(Qt::Key_V, Qt::ControlModifier);
    QTest::mouseClick(page.DsAd, Qt::LeftButton);
    const std::string after = vm::files::readAll(list).value_or("");
    EXPECT_NE(after.find(vm::text::cp("\r\nNaponta 1x1 tablettát délben\r\n")), std::string::npos);
    std::size_t bare = 0;
    for (std::size_t i = 0; i < after.size(); ++i)
        bare += after[i] == '\n' && (i == 0 || after[i - 1] != '\r');
    EXPECT_EQ(bare, 0u);
}

// The own-recipe window's name line keeps what was typed too: "Töröl" with
// the beginning of a name deletes nothing, Return leaves a name that went
// on past a listed one, and a pasted line break is a blank in the name.
TEST_F(KeyboardInVm, TheRecipeNameLineKeepsWhatWasTyped)
{
    vm::VmForms &w = run();
    vm::MagiPage &magi = recipes(w, "Próba kenőcs");
    magi.MagiTxt->setPlainText("Rp. P");
    QTest::mouseClick(magi.MagiAdd, Qt::LeftButton);
    const std::string list = (dir + "/magi/MagiList.txt").toStdString();
    const std::string names = vm::files::readAll(list).value_or("");
    ASSERT_NE(names.find(vm::text::cp("Próba kenőcs\r\n")), std::string::npos);

    recorded().clear();
    recipes(w, "Próba");
    QTest::mouseClick(magi.MagiDel, Qt::LeftButton);
    EXPECT_EQ(vm::files::readAll(list).value_or(""), names);
    EXPECT_TRUE(vm::files::exists((dir + "/magi/Próba kenőcs").toStdString()));
    EXPECT_EQ(recorded().shown.size(), 1u);

    recipes(w, "Próba kenőcs forte");
    vmtest::press(Qt::Key_Return);
    EXPECT_EQ(magi.MagiList->text(), u("Próba kenőcs forte"));

    recipes(w);
    magi.MagiList->edit()->selectAll();
    QGuiApplication::clipboard()->setText(u("Próba\r\nkenőcs 2"));
    vmtest::press(Qt::Key_V, Qt::ControlModifier);
    QTest::mouseClick(magi.MagiAdd, Qt::LeftButton);
    EXPECT_EQ(vm::files::readAll(list).value_or(""), names + vm::text::cp("Próba kenőcs 2\r\n"));
}

} // namespace
