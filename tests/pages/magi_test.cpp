// The magistral-recipe page: names that become file names, the recipe
// files and MagiList.txt on disk.
#include "refpagesdata.h"

#include "platform/simplecombo.h"
#include "platform/text.h"
#include "pages/reference/magi.h"
#include "support/qtprinters.h"
#include "support/keys.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <csignal>
#include <gtest/gtest.h>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using vm::text::cp;
using vm::test::recorded;

TEST(MagiName, ANameThatCannotBeAFileNameIsRefused)
{
    const char *const refused[] = {"", "a/b", "a\\b", "..", "../x", "x..y", ".", "a:b", "a*", "a?b", "a\"b",
                                   "a<b", "a|b", "a\tb", "a\nb", "MagiList.txt", "magilist.TXT"};
    for (const char *name : refused)
        EXPECT_NE(vm::MagiNameFault(cp(name)), "") << name;
    std::string longName;
    for (int i = 0; i < 130; ++i)
        longName += "ő";   // 130 letters, 260 bytes as a file name
    EXPECT_NE(vm::MagiNameFault(cp(longName)), "");

    for (const char *name : {"Kenőcs A", "Szalicilos vazelin 2%", "A.B", "x.", "(1) keverék"})
        EXPECT_EQ(vm::MagiNameFault(cp(name)), "") << name;
}

TEST(MagiName, TheFolderIsPathToUpdateAndMagiJoinedAsText)
{
    vm::test::RefPagesDir d;
    const std::pair<const char *, const char *> cases[] = {
        {"C:\\UPD\\", "C:\\UPD\\magi\\"}, {"", "magi\\"}, {"C:\\UPD", "C:\\UPDmagi\\"}};
    for (const auto &[value, dir] : cases) {
        d.writeLines("VM.INI", {"[Velmora Beallitasok]", std::string("PathToUpdate=") + value});
        EXPECT_EQ(vm::GetMagiDir(), dir) << value;
    }
    d.remove("VM.INI");
    EXPECT_EQ(vm::GetMagiDir(), "magi\\");
}

struct MagiFixture {
    vm::test::RefPagesDir d;
    std::unique_ptr<vm::MagiPage> page;

    explicit MagiFixture(bool show = true)
    {
        d.writeLines("VM.INI", {"[Velmora Beallitasok]", "PathToUpdate=upd\\"});
        QDir(QString::fromStdString(d.dir)).mkdir("upd");
        if (show)
            open();
    }
    void open(vm::MagiPageOptions options = {})
    {
        page = std::make_unique<vm::MagiPage>(d.context(), nullptr, std::move(options));
        page->resize(800, 400);
        page->show();
        QApplication::processEvents();
    }
    void type(const char *name, const char *text)
    {
        page->MagiList->setText(QString::fromUtf8(name));
        page->MagiTxt->setPlainText(QString::fromUtf8(text));
    }
    int index(const char *name) const { return static_cast<int>(page->MagiList->items().indexOf(QString::fromUtf8(name))); }
};

TEST(MagiPage, AddChangeAndDeleteRoundTripOnDisk)
{
    MagiFixture f;
    auto &p = *f.page;
    EXPECT_EQ(p.MagiDir, "upd\\magi\\");
    EXPECT_EQ(f.d.bytes("upd/magi/MagiList.txt"), "");   // the first show makes the folder and the list

    f.type("Kenőcs A", "Rp.\nVaselini 50,0");
    p.MagiAdd->click();
    f.type("Alap b", "egy");
    p.MagiAdd->click();
    EXPECT_EQ(f.d.bytes("upd/magi/MagiList.txt"), cp("Alap b\r\nKenőcs A\r\n"));
    EXPECT_EQ(f.d.bytes("upd/magi/Kenőcs A"), cp("Rp.\r\nVaselini 50,0\r\n"));
    EXPECT_EQ(p.MagiList->items(), (QStringList{"Alap b", QString::fromUtf8("Kenőcs A")}));

    // Choosing a recipe loads its text; "Módosít" writes it back.
    p.MagiList->setItemIndex(f.index("Kenőcs A"));
    EXPECT_EQ(p.MagiTxt->toPlainText(), "Rp.\nVaselini 50,0");
    p.MagiTxt->setPlainText(QString::fromUtf8("Rp.\nVaselini 60,0\nD.S.: külsőleg"));
    p.MagiMod->click();
    EXPECT_EQ(f.d.bytes("upd/magi/Kenőcs A"), cp("Rp.\r\nVaselini 60,0\r\nD.S.: külsőleg\r\n"));

    // A new page reads the list back in its sorted order.
    f.open();
    EXPECT_EQ(f.page->MagiList->items(), (QStringList{"Alap b", QString::fromUtf8("Kenőcs A")}));
    f.page->MagiList->setItemIndex(1);
    f.page->MagiDel->click();
    EXPECT_EQ(f.d.bytes("upd/magi/MagiList.txt"), cp("Alap b\r\n"));
    EXPECT_FALSE(f.d.exists("upd/magi/Kenőcs A"));
    EXPECT_TRUE(f.d.exists("upd/magi/Alap b"));
    EXPECT_TRUE(recorded().shown.empty());
}

TEST(MagiPage, RefusedNamesAndDuplicatesNeverReachTheDisk)
{
    MagiFixture f;
    auto &p = *f.page;
    f.type("Kenőcs A", "első");
    p.MagiAdd->click();
    const std::string list = f.d.bytes("upd/magi/MagiList.txt");

    for (const char *name : {"kenőcs a", "../kívül", "", "MagiList.txt", "a:b"}) {
        recorded().clear();
        f.type(name, "más");
        p.MagiAdd->click();
        EXPECT_EQ(recorded().shown.size(), 1u) << name;
        EXPECT_EQ(f.d.bytes("upd/magi/MagiList.txt"), list) << name;
    }
    EXPECT_EQ(f.d.bytes("upd/magi/Kenőcs A"), cp("első\r\n"));
    EXPECT_FALSE(f.d.exists("upd/kívül"));
    EXPECT_EQ(QDir(QString::fromStdString(f.d.dir + "/upd/magi")).entryList(QDir::Files).size(), 2);

    // "Módosít" saves only a recipe on the list, under the list's own spelling.
    recorded().clear();
    f.type("Új recept", "semmi");
    p.MagiMod->click();
    EXPECT_EQ(recorded().shown.size(), 1u);
    EXPECT_FALSE(f.d.exists("upd/magi/Új recept"));
    f.type("KENŐCS A", "második");
    p.MagiMod->click();
    EXPECT_EQ(f.d.bytes("upd/magi/Kenőcs A"), cp("második\r\n"));
    EXPECT_FALSE(f.d.exists("upd/magi/KENŐCS A"));
}

// A new recipe typed in, text and name, on a page that has recipes: Tab
// from the name goes through the list without choosing one, so neither
// the name nor the text is replaced, and the button then adds it.
TEST(MagiPage, TabFromANewNameKeepsTheNewRecipe)
{
    MagiFixture f(false);
    QDir(QString::fromStdString(f.d.dir)).mkpath("upd/magi");
    f.d.writeLines("upd/magi/MagiList.txt", {"Mentolos hintőpor", "Zinci oxydati pasta"});
    f.d.writeLines("upd/magi/Mentolos hintőpor", {"Rp. Mentholi 0,2"});
    f.open();
    auto &p = *f.page;
    vmtest::activate(&p);
    p.MagiTxt->setFocus();
    vmtest::type("Rp.");
    vmtest::press(Qt::Key_Return);
    vmtest::type("Acidi borici 3,0");
    p.MagiList->edit()->setFocus();
    vmtest::type("Bórsavas kenőcs");
    vmtest::tab();
    ASSERT_EQ(vmtest::focused(), p.MagiList->list());
    EXPECT_EQ(p.MagiList->text(), QString::fromUtf8("Bórsavas kenőcs"));
    EXPECT_EQ(p.MagiTxt->toPlainText(), QString::fromUtf8("Rp.\nAcidi borici 3,0"));
    vmtest::tab();
    ASSERT_EQ(vmtest::focused(), p.MagiTxt);
    EXPECT_EQ(p.MagiTxt->toPlainText(), QString::fromUtf8("Rp.\nAcidi borici 3,0"));
    vmtest::tab();
    ASSERT_EQ(vmtest::focused(), p.MagiAdd);
    vmtest::press(Qt::Key_Space);
    EXPECT_TRUE(recorded().shown.empty()) << recorded().texts().join("|").toStdString();
    EXPECT_EQ(f.d.bytes("upd/magi/Bórsavas kenőcs"), cp("Rp.\r\nAcidi borici 3,0\r\n"));
    EXPECT_EQ(f.d.bytes("upd/magi/MagiList.txt"), cp("Bórsavas kenőcs\r\nMentolos hintőpor\r\nZinci oxydati pasta\r\n"));
    EXPECT_EQ(f.d.bytes("upd/magi/Mentolos hintőpor"), cp("Rp. Mentholi 0,2\r\n"));
}

// "Töröl" takes the recipe the name line holds, its entry and its file
// together, whatever row was chosen before the name was changed.
TEST(MagiPage, DeleteTakesTheRecipeTheLineNamesEntryAndFileTogether)
{
    MagiFixture f;
    auto &p = *f.page;
    f.type("Alfa", "a");
    p.MagiAdd->click();
    f.type("Béta", "b");
    p.MagiAdd->click();

    p.MagiList->setItemIndex(f.index("Alfa"));
    p.MagiList->edit()->setText(QString::fromUtf8("béta"));   // changed by hand, in other letters
    p.MagiDel->click();
    EXPECT_TRUE(f.d.exists("upd/magi/Alfa"));
    EXPECT_FALSE(f.d.exists("upd/magi/Béta"));
    EXPECT_EQ(f.d.bytes("upd/magi/MagiList.txt"), cp("Alfa\r\n"));

    // Nothing in the line: nothing is deleted, and nothing said.
    p.MagiList->edit()->clear();
    p.MagiDel->click();
    EXPECT_EQ(f.d.bytes("upd/magi/MagiList.txt"), cp("Alfa\r\n"));
    EXPECT_TRUE(recorded().shown.empty()) << recorded().texts().join("|").toStdString();
}

TEST(MagiPage, NamesTheOtherProgramWroteAreCheckedBeforeUse)
{
    MagiFixture f(false);
    QDir(QString::fromStdString(f.d.dir)).mkpath("upd/magi");
    f.d.writeLines("upd/magi/MagiList.txt", {"Jó", "../titok", ""});
    f.d.writeLines("upd/magi/Jó", {"jó szöveg"});
    f.d.writeLines("upd/titok", {"nem ide való"});
    f.open();
    auto &p = *f.page;
    EXPECT_EQ(p.MagiList->count(), 3);

    p.MagiList->setItemIndex(f.index("Jó"));
    EXPECT_EQ(p.MagiTxt->toPlainText(), QString::fromUtf8("jó szöveg"));
    recorded().clear();
    p.MagiList->setItemIndex(f.index("../titok"));
    EXPECT_EQ(recorded().shown.size(), 1u);
    EXPECT_EQ(p.MagiTxt->toPlainText(), "");   // not the text of "Jó" under this name

    // Deleting it takes it off the list and leaves the file outside the folder alone.
    p.MagiDel->click();
    EXPECT_EQ(f.d.bytes("upd/magi/MagiList.txt"), cp("\r\nJó\r\n"));
    EXPECT_EQ(f.d.bytes("upd/titok"), cp("nem ide való\r\n"));

    // A listed recipe whose file is missing: the memo is emptied, and the
    // name stays chosen while the list still names it.
    p.MagiList->setItemIndex(f.index("Jó"));
    ASSERT_EQ(p.MagiTxt->toPlainText(), QString::fromUtf8("jó szöveg"));
    recorded().clear();
    f.d.remove("upd/magi/Jó");
    p.MagiList->setItemIndex(-1);
    p.MagiList->setItemIndex(f.index("Jó"));
    EXPECT_EQ(p.MagiTxt->toPlainText(), "");
    EXPECT_EQ(recorded().texts(), QStringList{QString::fromUtf8(
                                      "A „Jó” recept már nem létezik, a szövege nem tölthető be. "
                                      "A receptek listája újra betöltődött.")});
    EXPECT_EQ(p.MagiList->text(), QString::fromUtf8("Jó"));
    EXPECT_EQ(p.MagiList->itemIndex(), f.index("Jó"));

    // A file that is there but cannot be read says why.
    recorded().clear();
    QDir(QString::fromStdString(f.d.dir)).mkpath("upd/magi/Jó");
    p.MagiList->setItemIndex(-1);
    p.MagiList->setItemIndex(f.index("Jó"));
    EXPECT_EQ(p.MagiTxt->toPlainText(), "");
    ASSERT_EQ(recorded().shown.size(), 1u);
    EXPECT_TRUE(recorded().shown[0].text.startsWith(QString::fromUtf8("A „Jó” recept nem olvasható: a(z) „")))
        << recorded().shown[0].text.toStdString();
}

TEST(MagiPage, ARightClickOnTheTextPrescribesTheSelectedRecipe)
{
    MagiFixture f;
    auto &p = *f.page;
    const auto rightClick = [&p] { vm::test::rightClick(p.MagiTxt->viewport()); };
    f.type("Kenőcs A", "Rp.\nVaselini 50,0");
    p.MagiAdd->click();
    p.MagiList->setItemIndex(-1);
    rightClick();   // no recipe selected: nothing happens
    EXPECT_TRUE(f.d.nav.sent.empty());

    p.MagiList->setItemIndex(0);
    rightClick();
    ASSERT_EQ(f.d.nav.sent.size(), 1u);
    const vm::RpItem &item = f.d.nav.sent[0];
    EXPECT_EQ(item.kind, vm::rikMagi);
    EXPECT_EQ(item.name, cp("Kenőcs A"));
    EXPECT_EQ(item.tttCode, "999999999");
    EXPECT_EQ(item.extraText, "Rp.\r\nVaselini 50,0");
    EXPECT_EQ(item.daysPerPackage, "");
    EXPECT_FALSE(item.emeltPontok || item.kiemeltPontok || item.jogcimFlags);
    EXPECT_EQ(f.d.nav.rpCallers[0], &p);
    p.GoToRpTabMagi->click();
    EXPECT_EQ(f.d.nav.sent.size(), 2u);
}

TEST(MagiPage, AFailedRecipeSaveLeavesTheListAsItWas)
{
    MagiFixture f;
    auto &p = *f.page;
    // Something that cannot be replaced stands where the recipe file goes.
    QDir(QString::fromStdString(f.d.dir)).mkpath("upd/magi/Foglalt");
    f.type("Foglalt", "szöveg");
    p.MagiAdd->click();
    EXPECT_EQ(recorded().shown.size(), 1u);
    EXPECT_EQ(f.d.bytes("upd/magi/MagiList.txt"), "");
    EXPECT_EQ(p.MagiList->count(), 0);

    // Characters that Windows-1250 cannot hold are not saved as '?'.
    recorded().clear();
    f.type("Jel", "\u2192 nyíl");
    p.MagiAdd->click();
    EXPECT_EQ(recorded().shown.size(), 1u);
    EXPECT_FALSE(f.d.exists("upd/magi/Jel"));
}

// A list that cannot be written refuses "Hozzáad" before the recipe's file
// is written: nothing of the refused recipe stays in the folder.
TEST(MagiPage, AReadOnlyListRefusesAnAddBeforeTheRecipeIsWritten)
{
    MagiFixture f;
    auto &p = *f.page;
    const std::string list = f.d.path("upd/magi/MagiList.txt");
    ASSERT_EQ(::chmod(list.c_str(), 0444), 0);
    f.type("Kenőcs", "szöveg");
    p.MagiAdd->click();
    ASSERT_EQ(recorded().shown.size(), 1u);
    EXPECT_TRUE(recorded().shown[0].text.startsWith(QString::fromUtf8("A receptlista nem menthető: a(z) „")));
    EXPECT_TRUE(recorded().shown[0].text.contains(QString::fromUtf8("MagiList.txt” fájl írásvédett")));
    EXPECT_FALSE(f.d.exists("upd/magi/Kenőcs"));
    EXPECT_EQ(f.d.bytes("upd/magi/MagiList.txt"), "");
    EXPECT_EQ(p.MagiList->count(), 0);
    ::chmod(list.c_str(), 0644);
}

// ---- vm's own-recipe window, and both programs on one folder ----

std::unique_ptr<vm::MagiPage> OpenPage(vm::test::RefPagesDir &d, vm::MagiPageOptions options = {})
{
    auto page = std::make_unique<vm::MagiPage>(d.context(), nullptr, std::move(options));
    page->show();
    QApplication::processEvents();
    return page;
}

// What the user does: types the name and the text and presses a button.
void Type(vm::MagiPage &p, const char *name, const char *text = "")
{
    vmtest::activate(p.window());
    p.MagiList->edit()->setFocus();
    p.MagiList->edit()->selectAll();
    vmtest::type(name);
    p.MagiTxt->setPlainText(QString::fromUtf8(text));
}

void Choose(vm::MagiPage &p, const char *name)
{
    p.MagiList->setItemIndex(static_cast<int>(p.MagiList->items().indexOf(QString::fromUtf8(name))));
}

// In both programs the name line keeps what was typed: Return completes it
// only to a name it begins, "Töröl" takes only the recipe it names whole
// (and says so when there is none), and a line break pasted into it is a
// blank, so the name stays one line of MagiList.txt.
TEST(MagiPage, TheNameLineKeepsWhatWasTyped)
{
    for (const bool window : {false, true}) {
        SCOPED_TRACE(window ? "vm" : "vmprj");
        MagiFixture f(false);
        QDir(QString::fromStdString(f.d.dir)).mkpath("upd/magi");
        f.d.writeLines("upd/magi/MagiList.txt", {"Kenőcs A", "Mentolos hintőpor"});
        f.d.writeLines("upd/magi/Kenőcs A", {"Rp. A"});
        f.d.writeLines("upd/magi/Mentolos hintőpor", {"Rp. M"});
        const std::string listed = cp("Kenőcs A\r\nMentolos hintőpor\r\n");
        f.open(window ? vm::MagiPageOptions::Window() : vm::MagiPageOptions{});
        auto &p = *f.page;
        recorded().clear();

        Type(p, "Kenőcs");   // the beginning of "Kenőcs A"
        QTest::mouseClick(p.MagiDel, Qt::LeftButton);
        EXPECT_EQ(f.d.bytes("upd/magi/MagiList.txt"), listed);
        EXPECT_TRUE(f.d.exists("upd/magi/Kenőcs A"));
        EXPECT_EQ(recorded().texts(), QStringList{QString::fromUtf8("Ilyen nevű recept nincs a listán, nincs mit törölni: Kenőcs")});

        Type(p, "Kenőcs A forte");
        vmtest::press(Qt::Key_Return);
        EXPECT_EQ(p.MagiList->text(), QString::fromUtf8("Kenőcs A forte"));
        Type(p, "ment");
        vmtest::press(Qt::Key_Return);
        EXPECT_EQ(p.MagiList->text(), QString::fromUtf8("Mentolos hintőpor"));

        recorded().clear();
        p.MagiList->edit()->selectAll();
        QGuiApplication::clipboard()->setText(QString::fromUtf8("Bórsavas\r\nkenőcs"));
        vmtest::press(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(p.MagiList->text(), QString::fromUtf8("Bórsavas kenőcs"));
        p.MagiTxt->setPlainText("Rp. B");
        QTest::mouseClick(p.MagiAdd, Qt::LeftButton);
        EXPECT_TRUE(recorded().shown.empty()) << recorded().texts().join("|").toStdString();
        EXPECT_EQ(f.d.bytes("upd/magi/Bórsavas kenőcs"), cp("Rp. B\r\n"));
        EXPECT_EQ(f.d.bytes("upd/magi/MagiList.txt"),
                  window ? listed + cp("Bórsavas kenőcs\r\n") : cp("Bórsavas kenőcs\r\n") + listed);
    }
}

TEST(MagiWindow, KeepsTheListInTheOrderNamesWereAdded)
{
    MagiFixture f(false);
    f.open(vm::MagiPageOptions::Window());
    auto &w = *f.page;
    EXPECT_EQ(w.MagiList->text(), "MagiList");
    EXPECT_TRUE(w.GoToRpTabMagi->isHidden());
    Type(w, "B", "bé");
    QTest::mouseClick(w.MagiAdd, Qt::LeftButton);
    Type(w, "A", "á");
    QTest::mouseClick(w.MagiAdd, Qt::LeftButton);
    EXPECT_EQ(w.MagiList->items(), (QStringList{"B", "A"}));
    EXPECT_EQ(f.d.bytes("upd/magi/MagiList.txt"), "B\r\nA\r\n");
    EXPECT_EQ(f.d.bytes("upd/magi/A"), cp("á\r\n"));
    // Read back in the file's order.
    f.open(vm::MagiPageOptions::Window());
    EXPECT_EQ(f.page->MagiList->items(), (QStringList{"B", "A"}));
    EXPECT_TRUE(recorded().shown.empty());
}

TEST(MagiWindow, ARightClickSendsTheListsTextWithoutAChoice)
{
    MagiFixture f(false);
    f.open(vm::MagiPageOptions::Window());
    auto &w = *f.page;
    vm::test::rightClick(w.MagiTxt->viewport());
    Type(w, "Kenőcs", "Rp.\nVaselini 50,0");
    vm::test::rightClick(w.MagiTxt->viewport());
    ASSERT_EQ(f.d.nav.sent.size(), 2u);
    EXPECT_EQ(f.d.nav.sent[0].name, "MagiList");
    EXPECT_EQ(f.d.nav.sent[0].extraText, "");
    EXPECT_EQ(f.d.nav.sent[1].kind, vm::rikMagi);
    EXPECT_EQ(f.d.nav.sent[1].name, cp("Kenőcs"));
    EXPECT_EQ(f.d.nav.sent[1].tttCode, "999999999");
    EXPECT_EQ(f.d.nav.sent[1].extraText, "Rp.\r\nVaselini 50,0");
}

// Clicks the row of name in the recipe list, as the doctor does.
void ClickRecipe(vm::MagiPage &p, const char *name)
{
    QListWidget *list = p.MagiList->list();
    const QList<QListWidgetItem *> rows = list->findItems(QString::fromUtf8(name), Qt::MatchExactly);
    ASSERT_EQ(rows.size(), 1) << name;
    list->scrollToItem(rows[0]);
    vm::test::click(list->viewport(), list->visualItemRect(rows[0]).center());
}

// The prescribing actions of the program: vmprj's button and the right
// click on the text (both programs).
void Prescribe(vm::MagiPage &p)
{
    if (p.GoToRpTabMagi->isVisible())
        QTest::mouseClick(p.GoToRpTabMagi, Qt::LeftButton);
    vm::test::rightClick(p.MagiTxt->viewport());
}

// A recipe the other program deleted while this one still lists it:
// choosing it after another recipe empties the text, says so and reads
// the list again; nothing goes to the prescription with the other
// recipe's text. vmprj's page and vm's window, each as the one that lags.
TEST(MagiFolder, ARecipeTheOtherProgramDeletedBringsNoOtherRecipesText)
{
    for (const bool windowLags : {false, true}) {
        SCOPED_TRACE(windowLags ? "vm's window" : "vmprj's page");
        MagiFixture f(false);
        QDir(QString::fromStdString(f.d.dir)).mkpath("upd/magi");
        f.d.writeLines("upd/magi/MagiList.txt", {"Alfa kenőcs", "Béta oldat"});
        f.d.writeLines("upd/magi/Alfa kenőcs", {"Rp.", "Alfa 10,0"});
        f.d.writeLines("upd/magi/Béta oldat", {"Rp.", "Béta 20,0"});
        auto page = OpenPage(f.d);
        auto window = OpenPage(f.d, vm::MagiPageOptions::Window());
        vm::MagiPage &deleter = windowLags ? *page : *window;
        vm::MagiPage &lagging = windowLags ? *window : *page;

        ClickRecipe(deleter, "Alfa kenőcs");
        QTest::mouseClick(deleter.MagiDel, Qt::LeftButton);
        ASSERT_FALSE(f.d.exists("upd/magi/Alfa kenőcs"));
        ASSERT_EQ(lagging.MagiList->count(), 2);
        recorded().clear();

        ClickRecipe(lagging, "Béta oldat");
        EXPECT_EQ(lagging.MagiTxt->toPlainText(), QString::fromUtf8("Rp.\nBéta 20,0"));
        ClickRecipe(lagging, "Alfa kenőcs");
        EXPECT_EQ(lagging.MagiTxt->toPlainText(), "");
        EXPECT_EQ(recorded().texts(), QStringList{QString::fromUtf8(
                                          "A „Alfa kenőcs” recept már nem létezik, a szövege nem tölthető be. "
                                          "A receptek listája újra betöltődött.")});
        EXPECT_EQ(lagging.MagiList->items(), QStringList{QString::fromUtf8("Béta oldat")});
        EXPECT_EQ(lagging.MagiList->itemIndex(), -1);
        EXPECT_EQ(lagging.MagiList->text(), "");

        Prescribe(lagging);
        for (const vm::RpItem &item : f.d.nav.sent) {
            EXPECT_NE(item.name, cp("Alfa kenőcs"));
            EXPECT_EQ(item.extraText.value_or("").find(cp("Béta")), std::string::npos) << item.name.value_or("");
        }
        // The recipe still there goes with its own text.
        ClickRecipe(lagging, "Béta oldat");
        f.d.nav.sent.clear();
        Prescribe(lagging);
        ASSERT_FALSE(f.d.nav.sent.empty());
        EXPECT_EQ(f.d.nav.sent.back().name, cp("Béta oldat"));
        EXPECT_EQ(f.d.nav.sent.back().extraText, cp("Rp.\r\nBéta 20,0"));
    }
}

// A recipe's text goes to the prescription only under the recipe's own
// name: a name typed over the chosen one does not take its text along
// until it is added as a recipe of its own (then it is that one's text).
TEST(MagiPage, ARecipesTextGoesOnlyUnderItsOwnName)
{
    for (const vm::MagiPageOptions &options : {vm::MagiPageOptions{}, vm::MagiPageOptions::Window()}) {
        SCOPED_TRACE(options.sendButton ? "vmprj's page" : "vm's window");
        MagiFixture f(false);
        QDir(QString::fromStdString(f.d.dir)).mkpath("upd/magi");
        f.d.writeLines("upd/magi/MagiList.txt", {"Béta oldat"});
        f.d.writeLines("upd/magi/Béta oldat", {"Rp.", "Béta 20,0"});
        f.open(options);
        auto &p = *f.page;
        vmtest::activate(&p);
        ClickRecipe(p, "Béta oldat");
        ASSERT_EQ(p.MagiTxt->toPlainText(), QString::fromUtf8("Rp.\nBéta 20,0"));
        p.MagiList->list()->setFocus();   // where the click left the keyboard
        vmtest::press(Qt::Key_Tab, Qt::ShiftModifier);
        ASSERT_EQ(vmtest::focused(), p.MagiList->edit());
        vmtest::type("Gamma");
        ASSERT_EQ(p.MagiList->text(), "Gamma");
        recorded().clear();
        Prescribe(p);
        for (const vm::RpItem &item : f.d.nav.sent)
            EXPECT_EQ(item.extraText.value_or("").find(cp("Béta")), std::string::npos) << item.name.value_or("");
        EXPECT_EQ(p.MagiTxt->toPlainText(), QString::fromUtf8("Rp.\nBéta 20,0"));   // nothing of it lost

        QTest::mouseClick(p.MagiAdd, Qt::LeftButton);
        EXPECT_EQ(f.d.bytes("upd/magi/Gamma"), cp("Rp.\r\nBéta 20,0\r\n"));
        f.d.nav.sent.clear();
        Prescribe(p);
        ASSERT_FALSE(f.d.nav.sent.empty());
        EXPECT_EQ(f.d.nav.sent.back().name, "Gamma");
        EXPECT_EQ(f.d.nav.sent.back().extraText, cp("Rp.\r\nBéta 20,0"));
    }
}

// vmprj's page and vm's window on one recipe folder, each showing the list
// as it read it last: no change of one loses or brings back the other's.
TEST(MagiFolder, NeitherProgramLosesOrBringsBackTheOthersEntries)
{
    MagiFixture f(false);
    auto page = OpenPage(f.d);
    auto window = OpenPage(f.d, vm::MagiPageOptions::Window());
    const auto list = [&f] { return f.d.bytes("upd/magi/MagiList.txt"); };

    Type(*window, "B", "bé");
    window->MagiAdd->click();
    Type(*page, "A", "á");
    page->MagiAdd->click();
    EXPECT_EQ(list(), "A\r\nB\r\n");                  // the page sorts
    Type(*window, "C", "cé");
    window->MagiAdd->click();
    EXPECT_EQ(list(), "A\r\nB\r\nC\r\n");              // the window appends
    EXPECT_EQ(window->MagiList->items(), (QStringList{"A", "B", "C"}));

    Choose(*page, "B");                               // the page still shows A, B
    page->MagiDel->click();
    EXPECT_EQ(list(), "A\r\nC\r\n");
    EXPECT_FALSE(f.d.exists("upd/magi/B"));
    Choose(*window, "A");                             // the window still shows A, B, C
    window->MagiDel->click();
    EXPECT_EQ(list(), "C\r\n");
    EXPECT_EQ(window->MagiList->items(), QStringList{"C"});

    // A name the other added meanwhile is on the list already.
    Type(*window, "D", "dé");
    window->MagiAdd->click();
    recorded().clear();
    Type(*page, "d", "más");
    page->MagiAdd->click();
    EXPECT_EQ(recorded().texts(), QStringList{"Ilyen nevű recept már van a listán: d"});
    EXPECT_EQ(page->MagiList->items(), (QStringList{"C", "D"}));
    EXPECT_EQ(f.d.bytes("upd/magi/D"), cp("dé\r\n"));

    // A recipe the other deleted is not saved back.
    Choose(*page, "D");
    page->MagiDel->click();
    recorded().clear();
    Type(*window, "D", "új szöveg");
    window->MagiMod->click();
    EXPECT_EQ(recorded().shown.size(), 1u);
    EXPECT_FALSE(f.d.exists("upd/magi/D"));
    EXPECT_EQ(list(), "C\r\n");
    EXPECT_EQ(window->MagiList->items(), QStringList{"C"});
}

// The file of a name is found without regard to case: a stale list's
// delete of a name the other program has since deleted and added again
// in other letters leaves the new recipe's file alone.
TEST(MagiFolder, ADeleteNeverTakesTheFileOfANameStillListedInOtherLetters)
{
    MagiFixture f(false);
    auto page = OpenPage(f.d);
    auto window = OpenPage(f.d, vm::MagiPageOptions::Window());

    Type(*window, "Kenocs", "régi");
    window->MagiAdd->click();
    Type(*page, "X", "x");
    page->MagiAdd->click();                           // the page now shows Kenocs too
    Choose(*window, "Kenocs");
    window->MagiDel->click();
    Type(*window, "KENOCS", "új");
    window->MagiAdd->click();
    ASSERT_EQ(f.d.bytes("upd/magi/MagiList.txt"), "X\r\nKENOCS\r\n");

    recorded().clear();
    Choose(*page, "Kenocs");
    page->MagiDel->click();
    EXPECT_EQ(f.d.bytes("upd/magi/MagiList.txt"), "X\r\nKENOCS\r\n");
    EXPECT_EQ(f.d.bytes("upd/magi/KENOCS"), cp("új\r\n"));
    EXPECT_TRUE(recorded().texts().isEmpty()) << recorded().texts().join('|').toStdString();
}

TEST(MagiFolder, TwoWritersAtOnce)
{
    MagiFixture f(false);
    f.open();   // makes the folder and the list
    const std::string dir = f.page->MagiDir;
    f.page.reset();
    constexpr int kEach = 40;
    // One writer sorts, the other appends; each adds its names and deletes every other one of them.
    const auto writer = [&dir](vm::MagiFolder::Order order, char tag, std::vector<std::string> *failures) {
        vm::MagiFolder folder(dir, order);
        for (int i = 0; i < kEach; ++i) {
            QStringList names;
            std::string error;
            const std::string name = std::string(1, tag) + std::to_string(i);
            if (folder.Add(name, name + "\r\n", names, &error) != vm::MagiFolder::Result::Done)
                failures->push_back(name + ": " + error);
            if (i % 2 == 1 && folder.Delete(std::string(1, tag) + std::to_string(i - 1), names, &error)
                    != vm::MagiFolder::Result::Done)
                failures->push_back(name + ": " + error);
        }
    };
    std::vector<std::string> failuresP, failuresW;
    std::thread page(writer, vm::MagiFolder::Order::Sorted, 'P', &failuresP);
    std::thread window(writer, vm::MagiFolder::Order::AsListed, 'W', &failuresW);
    page.join();
    window.join();
    EXPECT_TRUE(failuresP.empty()) << failuresP.front();
    EXPECT_TRUE(failuresW.empty()) << failuresW.front();

    QStringList listed = QString::fromStdString(f.d.bytes("upd/magi/MagiList.txt")).split("\r\n", Qt::SkipEmptyParts);
    listed.sort();
    QStringList expected;
    for (char tag : {'P', 'W'})
        for (int i = 1; i < kEach; i += 2)
            expected << QString("%1%2").arg(tag).arg(i);
    expected.sort();
    EXPECT_EQ(listed, expected);
    for (const QString &name : expected)
        EXPECT_EQ(f.d.bytes("upd/magi/" + name.toStdString()), name.toStdString() + "\r\n");
    EXPECT_FALSE(f.d.exists("upd/magi/P0") || f.d.exists("upd/magi/W0"));
}

namespace {

// Whether a file name is that of a temporary of a write: "." + name + "."
// + six letters or digits.
bool looksTemporary(const QString &name)
{
    static const QRegularExpression shape(QStringLiteral("^\\..+\\.[A-Za-z0-9]{6}$"));
    return shape.match(name).hasMatch();
}

} // namespace

// "Hozzáad" killed (kill -9) at any moment, again and again: the temporaries
// and the recipe files no list names that the kills leave are no lasting
// debris. The next write of the folder clears every temporary, and no
// leftover file stops adding its name. A recipe whose name has the shape of
// a temporary of another one survives every clean-up.
TEST(MagiFolder, KilledAddsLeaveNothingThatLastsOrBlocks)
{
    using Result = vm::MagiFolder::Result;
    MagiFixture f(false);
    f.open();   // makes the folder and the list
    const std::string dir = f.page->MagiDir;
    f.page.reset();
    vm::MagiFolder folder(dir, vm::MagiFolder::Order::Sorted);
    QStringList names;
    std::string error;
    ASSERT_EQ(folder.Add(".a.b12cde", "looks like a temporary of a\r\n", names, &error), Result::Done) << error;
    ASSERT_EQ(folder.Add("a", "a\r\n", names, &error), Result::Done) << error;

    // Long recipes, so that kills land in the middle of their writes.
    const std::string recipe(64 * 1024, 'x');
    std::mt19937 random(27);
    constexpr int kKills = 50;
    for (int k = 0; k < kKills; ++k) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            vm::MagiFolder mine(dir, vm::MagiFolder::Order::Sorted);
            for (int i = 0; i < 1000; ++i) {
                QStringList n;
                std::string e;
                mine.Add("k" + std::to_string(k) + "-" + std::to_string(i), recipe, n, &e);
                mine.Save("a", "a, again\r\n", n, &e);
            }
            ::_exit(0);
        }
        ::usleep(std::uniform_int_distribution<useconds_t>(0, 40000)(random));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
    }

    const QDir magi(QString::fromStdString(f.d.path("upd/magi")));
    const auto entries = [&magi] {
        return magi.entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    };
    // The next write: no temporary stays, the look-alike recipe does, also
    // when "a" itself is written.
    ASSERT_EQ(folder.Add("after", "after\r\n", names, &error), Result::Done) << error;
    ASSERT_EQ(folder.Save("a", "a, the last\r\n", names, &error), Result::Done) << error;
    for (const QString &e : entries())
        EXPECT_FALSE(looksTemporary(e) && e != ".a.b12cde") << e.toStdString();
    EXPECT_TRUE(names.contains(".a.b12cde"));
    EXPECT_EQ(f.d.bytes("upd/magi/.a.b12cde"), "looks like a temporary of a\r\n");

    // Every name on the list has its whole recipe; every file no list
    // names can be added again under its name.
    for (const QString &n : names) {
        const std::string bytes = f.d.bytes("upd/magi/" + n.toStdString());
        EXPECT_TRUE(bytes == recipe || n == "a" || n == "after" || n == ".a.b12cde") << n.toStdString();
    }
    for (const QString &e : entries()) {
        if (e == "MagiList.txt" || names.contains(e))
            continue;
        ASSERT_EQ(folder.Add(e.toStdString(), "again\r\n", names, &error), Result::Done) << e.toStdString() << error;
        EXPECT_EQ(f.d.bytes("upd/magi/" + e.toStdString()), "again\r\n");
    }
    EXPECT_EQ(f.d.bytes("upd/magi/.a.b12cde"), "looks like a temporary of a\r\n");
}

} // namespace
