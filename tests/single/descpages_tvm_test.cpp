// The description, active-ingredient and help pages inside the main window.
#include "descpagedata.h"

#include "platform/dialogs.h"
#include "platform/recordingdialogs.h"
#include "platform/richedit.h"
#include "platform/simplecombo.h"
#include "platform/text.h"
#include "single/Vmmain.h"
#include "pages/drugs/hatoanyag.h"
#include "pages/drugs/help.h"
#include "pages/drugs/leiras.h"
#include "support/qtprinters.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

// The static_cast presumes the dialog service for these tests is a RecordingDialogs; every check
// of reported messages reads through this one recorder.
vm::RecordingDialogs &recorded() { return static_cast<vm::RecordingDialogs &>(vm::dialogs()); }

// Each test builds its own Started by value, so every test gets fresh startup files and a fresh
// window.
struct Started {
    vm::test::DescPageData d;
    std::unique_ptr<vm::Tvm> w;
    vm::LeirPage *leir = nullptr;
    vm::HaPage *ha = nullptr;
    vm::HelpPage *help = nullptr;

    explicit Started(bool withHelp = true)
    {
        d.writeStartupFiles();
        // Passing false leaves VMHELP.RTF unwritten, which is how the missing-help test makes the
        // start report an exception.
        if (withHelp)
            d.writeFile("VMHELP.RTF", vm::test::HelpRtf(vm::HelpPage::Topics()));
        // The recorder is cleared before the window is built, so shown holds only what this start
        // reported.
        recorded().clear();
        w = std::make_unique<vm::Tvm>("-r");
        w->show();
        // Processing events here lets the checks see the window after its queued work has run.
        QApplication::processEvents();
        // qobject_cast yields nullptr when a sheet holds no page of the expected type, which the
        // first test asserts against.
        leir = qobject_cast<vm::LeirPage *>(w->PageOn(w->TabLeir));
        ha = qobject_cast<vm::HaPage *>(w->PageOn(w->TabHa));
        help = qobject_cast<vm::HelpPage *>(w->PageOn(w->TabHelp));
    }
};

TEST(DescPagesInTvm, ThePagesSitOnTheirSheetsAndStartFilled)
{
    Started s;
    ASSERT_NE(s.leir, nullptr);
    ASSERT_NE(s.ha, nullptr);
    ASSERT_NE(s.help, nullptr);
    EXPECT_TRUE(recorded().shown.empty()) << recorded().texts().join("|").toStdString();
    EXPECT_EQ(s.leir->GyList2()->items(), s.d.nav.gyNames);   // the master drug list
    EXPECT_GT(s.help->HlpEdit()->lineCount(), 300);           // the help text, loaded at start
    // The active-ingredient page fills lazily: PageInited stays false until its sheet is shown,
    // then the list holds 7 entries.
    EXPECT_FALSE(s.ha->PageInited);                           // not shown yet

    s.w->ShowTab(s.w->TabHa);
    EXPECT_TRUE(s.ha->PageInited);
    EXPECT_EQ(s.ha->HaList()->count(), 7);
}

TEST(DescPagesInTvm, AnotherPageSendsADrugToTheDescriptionAndBack)
{
    Started s;
    // The other list kind is chosen first, so the test can see GoToLeirTab switch the radio back
    // to 0.
    s.leir->SetGyTapRb2(1);
    // TabMh is the sheet to return to; the BackTo caption names it and clicking BackTo goes there.
    s.w->GoToLeirTab(2, s.w->TabMh);
    EXPECT_EQ(s.w->MainPage->currentWidget(), s.w->TabLeir);
    EXPECT_EQ(s.leir->GyTapRb2(), 0);
    EXPECT_EQ(s.leir->GyList2()->itemIndex(), 2);
    EXPECT_TRUE(s.leir->Leiras1()->toPlainText().contains(s.d.name(2)));
    EXPECT_TRUE(s.w->BackTo->isVisible());
    EXPECT_EQ(s.w->BackTo->text(), QString::fromUtf8("Visszalépés:Mellékhatás"));

    s.w->BackTo->click();
    EXPECT_EQ(s.w->MainPage->currentWidget(), s.w->TabMh);

    // -1 does nothing.
    s.w->GoToLeirTab(-1, s.w->TabKh);
    EXPECT_EQ(s.w->MainPage->currentWidget(), s.w->TabMh);
}

TEST(DescPagesInTvm, TheDetailedListSendsAProductOfEitherListAndAsksForHelp)
{
    Started s;
    // With four drugs in the test data (the count the last test checks), product 5 with kind 0
    // lands on row 5 - 4 = 1 of the second list, which is why the radio becomes 1.
    s.w->GoToLeirTabKind(5, 0, s.w->TabRef);
    EXPECT_EQ(s.w->MainPage->currentWidget(), s.w->TabLeir);
    EXPECT_EQ(s.leir->GyTapRb2(), 1);
    EXPECT_EQ(s.leir->GyList2()->itemIndex(), 1);
    EXPECT_TRUE(s.leir->Leiras1()->toPlainText().contains(s.d.name(5)));
    EXPECT_EQ(s.w->BackTo->text(), QString::fromUtf8("Visszalépés:Részletes gyógyszerlista"));

    s.w->ShowTab(s.w->TabHelp);
    // ShowHelpTopic selects that topic's row and scrolls the help text so the block holding the
    // topic heading is the first visible line.
    s.w->ShowHelpTopic(4);
    EXPECT_EQ(s.help->HlpLst()->currentRow(), 4);
    vm::RichEdit &box = *s.help->HlpEdit();
    // findText gives a character position; findBlock turns it into the block number that
    // firstVisibleLine is compared with.
    const int pos = box.findText(vm::text::cp("Részletes lista"));
    EXPECT_EQ(box.firstVisibleLine(), box.document()->findBlock(pos).blockNumber());
}

TEST(DescPagesInTvm, AMissingHelpFileIsReportedAtStart)
{
    Started s(false);
    ASSERT_EQ(recorded().shown.size(), 1u);
    EXPECT_EQ(recorded().shown[0].kind, vm::RecordingDialogs::Shown::Exception);
    EXPECT_TRUE(recorded().shown[0].text.startsWith(QString::fromUtf8("A(z) „VMHELP.RTF” fájl nem nyitható meg")));
    // The failed load leaves the help text empty.
    EXPECT_EQ(s.help->HlpEdit()->lineCount(), 0);
    // The rest of the start went on: the lists are filled.
    EXPECT_EQ(s.leir->GyList2()->count(), 4);
}

} // namespace
