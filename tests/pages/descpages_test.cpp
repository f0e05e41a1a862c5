// The description, active-ingredient and help pages, driven offscreen on a
// small hand-made data directory.
#include "descpagedata.h"

#include "platform/dialogs.h"
#include "platform/events.h"
#include "platform/recordingdialogs.h"
#include "platform/richedit.h"
#include "platform/simplecombo.h"
#include "platform/text.h"
#include "pages/drugs/hatoanyag.h"
#include "pages/drugs/help.h"
#include "pages/drugs/leiras.h"
#include "pages/drugs/leirasjump.h"
#include "support/qtprinters.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

using vm::RichEdit;
using vm::text::cp;

vm::RecordingDialogs &recorded() { return static_cast<vm::RecordingDialogs &>(vm::dialogs()); }

int lineOf(RichEdit &box, int pos) { return box.document()->findBlock(pos).blockNumber(); }

// The line holding pos stands at the top of the view, or, when the text
// ends too soon for that, the view stands at the end and shows it.
::testing::AssertionResult ShownAtTop(RichEdit &box, int pos)
{
    const int line = lineOf(box, pos);
    if (box.firstVisibleLine() == line)
        return ::testing::AssertionSuccess();
    QTextCursor end(box.document());
    end.movePosition(QTextCursor::End);
    const QRect view = box.viewport()->rect();
    if (box.textCursor().position() == pos && view.contains(box.cursorRect().center())
        && box.cursorRect(end).bottom() <= view.bottom())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "line " << line << " wanted at the top, line " << box.firstVisibleLine()
                                         << " is there";
}

template <class Page>
struct Shown {
    vm::test::DescPageData d;
    Page page{d.context()};
    Shown()
    {
        page.resize(1000, 320);
        page.show();
        QApplication::processEvents();
        recorded().clear();
    }
};

// ---- the description page ----

using LeirPageTest = Shown<vm::LeirPage>;

TEST(LeirPage, ChoosingAProductDescribesIt)
{
    LeirPageTest s;
    auto &p = s.page;
    EXPECT_EQ(p.GyTapRb2(), 0);
    EXPECT_TRUE(p.GyTapRb2Button(0)->isChecked());
    p.GyTapRb2Click();   // as at start: the drug names
    ASSERT_EQ(p.GyList2()->items(), s.d.nav.gyNames);

    p.GyList2()->setItemIndex(1);
    EXPECT_TRUE(p.Leiras1()->toPlainText().contains(s.d.name(1)));
    EXPECT_FALSE(p.Leiras1()->isFilling());
    EXPECT_EQ(p.Leiras1()->firstVisibleLine(), 0);   // the start of the description

    // Nothing selected: the description stays.
    p.GyList2()->setItemIndex(-1);
    EXPECT_TRUE(p.Leiras1()->toPlainText().contains(s.d.name(1)));

    // Typing selects the first name that begins with the text, and describes it.
    p.GyList2()->setText("cata");
    EXPECT_EQ(p.GyList2()->itemIndex(), 2);
    EXPECT_TRUE(p.Leiras1()->toPlainText().contains(s.d.name(2)));
}

TEST(LeirPage, NutritionProductsCountFromTheEndOfTheDrugs)
{
    LeirPageTest s;
    auto &p = s.page;
    p.GyTapRb2Button(1)->click();   // the user's click runs GyTapRb2Click
    EXPECT_EQ(p.GyTapRb2(), 1);
    ASSERT_EQ(p.GyList2()->items(), s.d.nav.tapNames);

    // The third name is product NameCount - TapCount - OtherCount + 2.
    p.GyList2()->setItemIndex(2);
    EXPECT_TRUE(p.Leiras1()->toPlainText().contains(s.d.name(s.d.data.DrugCount() + 2)));
    EXPECT_EQ(s.d.data.DrugCount() + 2, 6);

    p.SetGyTapRb2(0);
    EXPECT_EQ(p.GyList2()->items(), s.d.nav.gyNames);
}

TEST(LeirPage, AProductThatCannotBeRenderedLeavesTheBoxEmpty)
{
    LeirPageTest s;
    auto &p = s.page;
    p.GyTapRb2Click();
    p.GyList2()->setItemIndex(0);
    ASSERT_FALSE(p.Leiras1()->toPlainText().isEmpty());
    s.d.removeFile("GY.FUL");
    p.GyList2()->setItemIndex(1);
    EXPECT_TRUE(p.Leiras1()->toPlainText().isEmpty());
    EXPECT_TRUE(recorded().shown.empty());
}

TEST(LeirPage, EveryJumpBringsItsSectionToTheTop)
{
    LeirPageTest s;
    auto &p = s.page;
    p.GyTapRb2Click();
    p.GyList2()->setItemIndex(0);
    RichEdit &box = *p.Leiras1();
    ASSERT_GT(box.verticalScrollBar()->maximum(), 0) << "the description must be longer than the view";

    for (int pass = 0; pass < 2; ++pass) {   // a jump repeated finds the same (first) place
        for (int i = 0; i < 10; ++i) {
            const vm::Jump &jump = vm::LeirJumps()[static_cast<std::size_t>(i)];
            QPushButton *button = p.Jumps()->button(i);
            ASSERT_EQ(button->objectName(), jump.name);
            EXPECT_EQ(button->text(), QString::fromUtf8(jump.caption));
            const int pos = box.findText(cp(jump.text));
            ASSERT_GE(pos, 0) << jump.text;
            button->click();
            EXPECT_TRUE(ShownAtTop(box, pos)) << jump.text;
            EXPECT_EQ(box.textCursor().position(), pos) << jump.text;
        }
    }
}

TEST(LeirPage, AJumpToASectionThatIsNotThereLeavesTheView)
{
    LeirPageTest s;
    auto &p = s.page;
    p.GyTapRb2Click();
    p.GyList2()->setItemIndex(3);   // no poisoning section
    RichEdit &box = *p.Leiras1();
    ASSERT_EQ(box.findText(cp("Mérgezés esetén teend")), -1);
    p.Jumps()->button(3)->click();   // "Adagolás"
    const int scroll = box.verticalScrollBar()->value();
    const int caret = box.textCursor().position();
    p.findChild<QPushButton *>("JumpMer")->click();
    EXPECT_EQ(box.verticalScrollBar()->value(), scroll);
    EXPECT_EQ(box.textCursor().position(), caret);
}

TEST(LeirPage, ShowingADrugForAnotherPage)
{
    LeirPageTest s;
    auto &p = s.page;
    p.SetGyTapRb2(1);
    ASSERT_EQ(p.GyList2()->items(), s.d.nav.tapNames);

    p.ShowDrugForCaller(2);
    EXPECT_EQ(p.GyTapRb2(), 0);   // back to the drugs
    EXPECT_EQ(p.GyList2()->items(), s.d.nav.gyNames);
    EXPECT_EQ(p.GyList2()->itemIndex(), 2);
    EXPECT_EQ(p.GyList2()->text(), s.d.name(2));
    EXPECT_TRUE(p.Leiras1()->toPlainText().contains(s.d.name(2)));
    EXPECT_EQ(p.Leiras1()->firstVisibleLine(), 0);
    EXPECT_FALSE(p.Leiras1()->isFilling());

    // A product that is not on the drug list is still described.
    p.ShowDrugForCaller(5);
    EXPECT_EQ(p.GyList2()->itemIndex(), -1);
    EXPECT_TRUE(p.Leiras1()->toPlainText().contains(s.d.name(5)));

    // When the files cannot be opened the box keeps what it showed.
    s.d.removeFile("nevpos.dat");
    p.ShowDrugForCaller(1);
    EXPECT_EQ(p.GyList2()->itemIndex(), 1);
    EXPECT_TRUE(p.Leiras1()->toPlainText().contains(s.d.name(5)));
}

TEST(LeirPage, ShowingAProductOfEitherList)
{
    LeirPageTest s;
    auto &p = s.page;
    p.GyTapRb2Click();

    // A nutrition product switches the page to its list and selects its line.
    p.ShowProductForCaller(5, 0);
    EXPECT_EQ(p.GyTapRb2(), 1);
    EXPECT_EQ(p.GyList2()->items(), s.d.nav.tapNames);
    EXPECT_EQ(p.GyList2()->itemIndex(), 5 - s.d.data.DrugCount());
    EXPECT_TRUE(p.Leiras1()->toPlainText().contains(s.d.name(5)));

    // Another one of the same list: no switch.
    p.ShowProductForCaller(6, 0);
    EXPECT_EQ(p.GyList2()->itemIndex(), 2);
    EXPECT_TRUE(p.Leiras1()->toPlainText().contains(s.d.name(6)));

    // And back to a drug.
    p.ShowProductForCaller(3, 1);
    EXPECT_EQ(p.GyTapRb2(), 0);
    EXPECT_EQ(p.GyList2()->items(), s.d.nav.gyNames);
    EXPECT_EQ(p.GyList2()->itemIndex(), 3);
    EXPECT_TRUE(p.Leiras1()->toPlainText().contains(s.d.name(3)));
}

// ---- the active-ingredient page ----

using HaPageTest = Shown<vm::HaPage>;

QStringList rows(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

TEST(HaPage, TheFirstShowingFillsTheIngredientsOnce)
{
    HaPageTest s;
    auto &p = s.page;
    EXPECT_TRUE(p.PageInited);
    ASSERT_EQ(p.HaList()->count(), 7);
    EXPECT_EQ(p.HaList()->itemText(vm::test::kTooMany), QString("túl sok"));

    s.d.writeFile("harend2.dat", "mas\r\n");
    p.hide();
    p.show();
    QApplication::processEvents();
    EXPECT_EQ(p.HaList()->count(), 7);
}

TEST(HaPage, AMissingNameFileIsReportedAndTriedAgain)
{
    vm::test::DescPageData d;
    d.removeFile("harend2.dat");
    vm::HaPage p(d.context());
    recorded().clear();
    p.show();
    QApplication::processEvents();
    EXPECT_FALSE(p.PageInited);
    EXPECT_EQ(p.HaList()->count(), 0);
    ASSERT_EQ(recorded().shown.size(), 1u);
    EXPECT_TRUE(recorded().shown[0].text.startsWith(QString::fromUtf8("A(z) „harend2.dat” fájl nem nyitható meg")));

    d.writeFile("harend2.dat", "metamizol\r\n");
    p.hide();
    p.show();
    QApplication::processEvents();
    EXPECT_TRUE(p.PageInited);
    EXPECT_EQ(p.HaList()->count(), 1);
}

TEST(HaPage, SearchingAnIngredientListsItsProductsInFileOrder)
{
    HaPageTest s;
    auto &p = s.page;
    p.HaList()->setItemIndex(vm::test::kParacetamol);
    p.HaKeres()->click();
    EXPECT_EQ(rows(p.HaGyList()), (QStringList{s.d.name(2), s.d.name(1), s.d.name(5)}));
    const auto &found = s.d.shared.FoundList;
    ASSERT_GE(found.size(), 4u);
    EXPECT_EQ(found[0].drugIdx, 2);
    EXPECT_EQ(found[1].drugIdx, 1);
    EXPECT_EQ(found[2].drugIdx, 5);
    EXPECT_EQ(found[3].drugIdx, -1);
    EXPECT_TRUE(recorded().shown.empty());

    // Choosing a product describes it; the jumps act on its description.
    p.HaGyList()->setCurrentRow(2);
    RichEdit &box = *p.GyLeiro();
    EXPECT_TRUE(box.toPlainText().contains(s.d.name(5)));
    EXPECT_FALSE(box.isFilling());
    ASSERT_NE(p.Jumps(), nullptr);
    QPushButton *ha = p.findChild<QPushButton *>("HaHa");
    ASSERT_NE(ha, nullptr);
    ha->click();
    EXPECT_TRUE(ShownAtTop(box, box.findText(cp("Hatóanyag:"))));

    // A click in the ingredient list empties the found products.
    p.HaList()->setItemIndex(vm::test::kMetamizol);
    EXPECT_EQ(p.HaGyList()->count(), 0);
    EXPECT_TRUE(box.toPlainText().contains(s.d.name(5)));   // the description stays

    // A double click on an ingredient searches too.
    emit p.HaList()->itemActivated(vm::test::kMetamizol);
    EXPECT_EQ(rows(p.HaGyList()), (QStringList{s.d.name(0), s.d.name(3)}));
}

TEST(HaPage, EdgesOfTheSearch)
{
    HaPageTest s;
    auto &p = s.page;

    // Nothing chosen: nothing happens.
    p.HaKeres()->click();
    EXPECT_EQ(p.HaGyList()->count(), 0);

    // A count of 0 lists nothing and ends the found list at once.
    p.HaList()->setItemIndex(vm::test::kParacetamol);
    p.HaKeres()->click();
    p.HaList()->setItemIndex(vm::test::kNone);
    p.HaKeres()->click();
    EXPECT_EQ(p.HaGyList()->count(), 0);
    EXPECT_EQ(s.d.shared.FoundList[0].drugIdx, -1);

    // An index past the name table keeps its (empty) line, so lines and
    // found entries stay paired; choosing it shows nothing.
    p.HaList()->setItemIndex(vm::test::kBadIndex);
    p.HaKeres()->click();
    EXPECT_EQ(rows(p.HaGyList()), (QStringList{s.d.name(0), QString()}));
    p.HaGyList()->setCurrentRow(0);
    EXPECT_FALSE(p.GyLeiro()->toPlainText().isEmpty());
    p.HaGyList()->setCurrentRow(1);
    EXPECT_TRUE(p.GyLeiro()->toPlainText().isEmpty());

    // Missing index files: nothing is found, nothing is reported.
    s.d.removeFile("haind.dat");
    p.HaList()->setItemIndex(vm::test::kMetamizol);
    p.HaKeres()->click();
    EXPECT_EQ(p.HaGyList()->count(), 0);
    EXPECT_TRUE(recorded().shown.empty());
}

TEST(HaPage, MoreProductsThanTheListHolds)
{
    struct Case {
        int limit;
        vm::test::Ingredient ingredient;
        int listed;
        int lastDrug;   // the drug of the last line
        bool message;
    };
    const Case cases[] = {
        {1200, vm::test::kJust1200, 1200, 1199 % 4, false},
        {1200, vm::test::kTooMany, 1200, 1199 % 4, true},
        {600, vm::test::kJust601, 600, 599 % 4, true},   // the multi-window program's window
        {600, vm::test::kMetamizol, 2, 3, false},
    };
    for (const Case &c : cases) {
        vm::test::DescPageData d;
        vm::HaPageOptions options;
        options.limit = c.limit;
        vm::HaPage p(d.context(), nullptr, options);
        p.TabHaShow();
        recorded().clear();
        p.HaList()->setItemIndex(c.ingredient);
        p.HaKeres()->click();
        EXPECT_EQ(p.HaGyList()->count(), c.listed) << c.limit << "/" << c.ingredient;
        EXPECT_EQ(d.shared.FoundList[static_cast<std::size_t>(c.listed)].drugIdx, -1);
        EXPECT_EQ(d.shared.FoundList[static_cast<std::size_t>(c.listed) - 1].drugIdx, c.lastDrug);
        if (c.message) {
            ASSERT_EQ(recorded().shown.size(), 1u);
            const auto &m = recorded().shown[0];
            EXPECT_EQ(m.kind, vm::RecordingDialogs::Shown::Box);
            EXPECT_EQ(m.text, "Túl sok gyógyszer tartozik ide, csak a lista eleje látszik!");
            EXPECT_EQ(m.caption, "");
            EXPECT_EQ(m.flags, vm::mb::Ok);
        } else {
            EXPECT_TRUE(recorded().shown.empty());
        }
    }
}

TEST(HaPage, TheWindowVariantClearsBothOnAChangeAndHasNoJumps)
{
    vm::test::DescPageData d;
    vm::HaPageOptions options;
    options.limit = 600;
    options.jumpButtons = false;
    options.listChangeClearsAll = true;
    vm::HaPage p(d.context(), nullptr, options);
    p.LoadHaList();
    EXPECT_EQ(p.Jumps(), nullptr);
    EXPECT_EQ(p.findChild<QPushButton *>("HaHa"), nullptr);
    p.HaList()->setItemIndex(vm::test::kMetamizol);
    p.HaKeres()->click();
    p.HaGyList()->setCurrentRow(0);
    ASSERT_FALSE(p.GyLeiro()->toPlainText().isEmpty());
    emit p.HaList()->textEdited("x");
    EXPECT_EQ(p.HaGyList()->count(), 0);
    EXPECT_TRUE(p.GyLeiro()->toPlainText().isEmpty());
}

// ---- the help page ----

// The help page on the screen with a chapter for every topic.
struct LoadedHelp {
    vm::test::DescPageData d;
    vm::HelpPage p{d.context()};
    LoadedHelp()
    {
        d.writeFile("VMHELP.RTF", vm::test::HelpRtf(vm::HelpPage::Topics()));
        p.resize(800, 300);
        p.show();
        QApplication::processEvents();
        p.LoadHelp("VMHELP.RTF");
    }
};

TEST(HelpPage, EachTopicBringsItsChapterToTheTop)
{
    LoadedHelp help;
    vm::HelpPage &p = help.p;
    RichEdit &box = *p.HlpEdit();
    ASSERT_EQ(p.HlpLst()->count(), 10);
    EXPECT_EQ(p.HlpLst()->item(4)->text(), "Részletes lista");
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < 10; ++i) {
            const QString topic = vm::HelpPage::Topics()[i];
            const int pos = box.findText(vm::text::toCp1250(topic));
            ASSERT_GE(pos, 0);
            if (pass == 0)
                p.HlpLst()->setCurrentRow(i);   // as a click does
            else
                p.ShowTopic(i);
            EXPECT_EQ(p.HlpLst()->currentRow(), i);
            EXPECT_EQ(box.firstVisibleLine(), lineOf(box, pos)) << topic.toStdString();
            EXPECT_TRUE(box.lineAttributes(lineOf(box, pos)).bold);
        }
    }

    // With no topic chosen the search text is empty: the view stays.
    p.HlpLst()->setCurrentRow(-1);
    const int scroll = box.verticalScrollBar()->value();
    p.HlpLstClick();
    EXPECT_EQ(box.verticalScrollBar()->value(), scroll);
}

// The multi-window program's help viewer: a window's context number opens
// its chapter; a number without one, the contents from the start.
TEST(HelpPage, AContextNumberOpensItsChapterOrTheContents)
{
    LoadedHelp help;
    vm::HelpPage &p = help.p;
    RichEdit &box = *p.HlpEdit();
    p.ShowContext(700);
    EXPECT_EQ(p.HlpLst()->currentRow(), 4);
    EXPECT_EQ(box.firstVisibleLine(), lineOf(box, box.findText(cp("Részletes lista"))));

    p.ShowContext(123);
    EXPECT_EQ(p.HlpLst()->currentRow(), -1);
    EXPECT_EQ(box.firstVisibleLine(), 0);
}

TEST(HelpPage, AMissingHelpFileIsTheFileError)
{
    vm::test::DescPageData d;
    vm::HelpPage p(d.context());
    recorded().clear();
    EXPECT_FALSE(vm::guard([&] { p.LoadHelp("VMHELP.RTF"); }));
    ASSERT_EQ(recorded().shown.size(), 1u);
    EXPECT_TRUE(recorded().shown[0].text.startsWith(QString::fromUtf8("A(z) „VMHELP.RTF” fájl nem nyitható meg")));
    EXPECT_EQ(p.HlpEdit()->lineCount(), 0);
    p.ShowTopic(0);   // nothing to find, nothing breaks
}

} // namespace
