// The medical-aids page: list rows, flags and descriptions of se.dat lines,
// the remarks, the tree and name searches, the listing, and the hand-over.
#include "refpagesdata.h"

#include "platform/radiogroup.h"
#include "platform/tablistbox.h"
#include "platform/text.h"
#include "pages/reference/segedeszkoz.h"
#include "support/qtprinters.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <map>

namespace {

using vm::text::cp;
using vm::test::recorded;

// An se.dat line (UTF-8 fields); unnamed fields are "0".
std::string seLine(const std::string &code, const std::string &ttt, const std::string &name1, const std::string &name2,
                   const std::string &price, const std::string &tb, std::map<int, std::string> more = {})
{
    // An se.dat record has 25 fields. Each field the caller does not name stays "0", except fields
    // 8 and 24, which are empty, and fields 9 to 14, which are "N" so that no flag is set. `more`
    // is applied last, so it can override any of these, the named fields included.
    std::vector<std::string> f(25, "0");
    f[0] = code, f[1] = ttt, f[2] = name1, f[3] = name2, f[4] = price, f[5] = tb, f[8] = "", f[24] = "";
    for (int k = 9; k <= 14; ++k)
        f[k] = "N";
    for (auto &[k, v] : more)
        f[k] = v;
    std::string line;
    // Fields are joined with a tab between them and none at the end, so 25 fields give 24 tabs.
    for (std::size_t k = 0; k < f.size(); ++k)
        line += (k ? "\t" : "") + f[k];
    return line;
}

// Only entries 6, 7, 8, 21 and 170 are filled. The expected texts below show them as the three
// price labels, the public-care line and the product-code label; every other entry stays empty.
vm::GlobalData messages()
{
    vm::GlobalData g;
    g.MsgTab.resize(200);
    g.MsgTab[6] = cp("Teljes ár:");
    g.MsgTab[7] = cp("Támogatás:");
    g.MsgTab[8] = cp("Fizetendő:");
    g.MsgTab[21] = cp("Közgyógyellátás keretében rendelhető");
    g.MsgTab[170] = cp("Termékkód");
    return g;
}

TEST(SeRec, TheListRowShowsThePayablePriceAndTheFlags)
{
    vm::SeListRow row = vm::SplitSeRecord(cp(seLine("0903420000001", "380000011", "GYÓGYCIPŐ", "pár", "12000", "9000",
                                                    {{9, "I"}, {10, "I"}, {11, "N"}, {12, "1"}, {13, "0"}})));
    EXPECT_EQ(row.code, "0903420000001");
    EXPECT_EQ(row.name, cp("GYÓGYCIPŐ"));
    // The payable price is the price minus the subsidy: 12000 - 9000 = 3000.
    EXPECT_EQ(row.payable, "3000");
    // Public care in 3 and 7, HM in 6, EÜ highlighted in 9; 'I' and '1' both set a flag.
    EXPECT_EQ(row.flags, "00010011010000000");
    // text() joins name, TTT code, payable price and the flag string with tabs, in that order.
    EXPECT_EQ(row.text(), cp("GYÓGYCIPŐ\t380000011\t3000\t00010011010000000"));

    // A zero or empty price gives "n.a." rather than a difference.
    for (const char *price : {"0", ""})
        EXPECT_EQ(vm::SplitSeRecord(seLine("1", "2", "A", "B", price, "100")).payable, "n.a.") << price;
    // A damaged subsidy far out of range gives a (large) number, not an overflow.
    EXPECT_EQ(vm::SplitSeRecord(seLine("1", "2", "A", "B", "9000", "-99999999999")).payable, "2147492648");

    // A short line reads its missing fields as empty.
    row = vm::SplitSeRecord("0903\t380\tNEV");
    EXPECT_EQ(row.name, "NEV");
    EXPECT_EQ(row.payable, "n.a.");
    // A line without flag fields still yields all 17 flag positions, each '0'.
    EXPECT_EQ(row.flags, std::string(17, '0'));
    // Two fields are padded out to the full 25.
    EXPECT_EQ(vm::SplitSeFields("a\tb").size(), 25u);
    // 30 tabs: fields 0 to 23 take 24 tabs, and the 25th field keeps the remaining 6 tabs as its
    // text instead of splitting further.
    EXPECT_EQ(vm::SplitSeFields(std::string(30, '\t')).back(), std::string(6, '\t'));   // the 25th takes the rest
}

TEST(SeRec, RemarksAreReadWithTheirKindsAndLineBreaks)
{
    // "~~" inside a remark's text stands for a line break. The third line has no tab, and the last
    // line has no closing CRLF.
    const std::string data = cp("0903\t1\tegy~~kettő\r\n12345678901234\t3\thosszú kód\r\nnincs tab\r\n0922\tx\tbetű\r\n"
                                "09\t2\tutolsó sor vég nélkül");
    const std::vector<vm::SeMegjRec> recs = vm::ReadSeMegj(data);
    // Every line yields a record, even the one without a tab.
    ASSERT_EQ(recs.size(), 5u);
    EXPECT_EQ(recs[0].code, "0903");
    EXPECT_EQ(recs[0].kind, 1);
    EXPECT_EQ(recs[0].text, cp("egy\r\nkettő"));
    // A 14-digit code keeps only its first 11 characters.
    EXPECT_EQ(recs[1].code, "12345678901");   // kept in 12 bytes
    // A line with no tab has no text part.
    EXPECT_FALSE(recs[2].hasText);
    EXPECT_EQ(recs[3].kind, -1);              // a kind that is no number
    EXPECT_TRUE(recs[3].hasText);
    EXPECT_FALSE(recs[4].hasText);            // no closing line feed

    // Kinds 0 and 4 have their own names; 5 and -1 both fall back to the general remark heading.
    EXPECT_EQ(vm::SeMegjKindName(0), cp("Normatív"));
    EXPECT_EQ(vm::SeMegjKindName(4), cp("Kölcsönözhető"));
    EXPECT_EQ(vm::SeMegjKindName(5), cp("Megjegyzés"));
    EXPECT_EQ(vm::SeMegjKindName(-1), cp("Megjegyzés"));
}

TEST(SeRec, TheDescriptionOfAnAid)
{
    const vm::GlobalData g = messages();
    // Four codes here are prefixes of the aid's code 0903420000001, and they appear in the output
    // in file order. The 0904 remark does not match. The later 0903 remark, which comes after it,
    // is also absent from the expected text.
    const auto remarks = vm::ReadSeMegj(cp("09\t0\tminden 09\r\n0903\t1\temelt~~két sor\r\n090342\t9\tismeretlen fajta\r\n"
                                           "0903420000001\t2\tnincs\r\n0904\t4\tmás csoport\r\n0903\t0\tsorrenden túl\r\n"));
    // The C++ literal holds two backslashes, which the description turns into a line break between
    // "első" and "második". Fields 15–17 give the wearing periods (12, 6, 0), fields 18–20 the
    // quantities (1, 2, 0), field 22 and field 6 the raised-indication amounts, and field 14 'I'
    // the public-care line.
    const std::string line = cp(seLine("0903420000001", "380000011", "GYÓGYCIPŐ", "első\\\\második", "12000", "9000",
                                       {{6, "10000"}, {7, ""}, {14, "I"}, {15, "12"}, {16, "6"}, {17, "0"}, {18, "1"},
                                        {19, "2"}, {20, "0"}, {21, "3000"}, {22, "2000"}}));
    std::string out = "untouched";
    // The requested code 0903420000002 differs from the line's code, so the call fails and leaves
    // `out` as it was.
    EXPECT_FALSE(vm::BuildSeDescText(line, "0903420000002", g, remarks, out));
    EXPECT_EQ(out, "untouched");
    // The requested code is read only up to its first tab, so "\tmore" does not stop the match.
    ASSERT_TRUE(vm::BuildSeDescText(line, "0903420000001\tmore", g, remarks, out));
    EXPECT_EQ(vm::text::fromCp1250(out).toStdString(),
              "GYÓGYCIPŐ első\r\nmásodik"
              "\r\nFizetendő: 3000Ft\tTeljes ár: 12000Ft\tTámogatás: 9000Ft"
              "\r\nFizetendő emelt indikációra: 2000 Támogatás emelt indikációra: 10000"
              "\r\nKözgyógyellátás keretében rendelhető"
              "\r\n---Felírható mennyiség: Normativ=1 ,emelt=2,kiemelt=0"
              "\r\n---Kihordási idő: Normativ=12, emelt= 6,kiemelt=0  hónap"
              "\r\n---Normatív---\r\n minden 09"
              "\r\n---EÜ emelt---\r\n emelt\r\nkét sor"
              "\r\n---Megjegyzés---\r\n ismeretlen fajta"
              "\r\n---EÜ kiemelt---\r\n nincs"
              "\r\nTermékkód:0903420000001\t(TTT:380000011)\r\n");

    // Without a price, and without a public-care flag.
    ASSERT_TRUE(vm::BuildSeDescText(cp(seLine("1", "2", "A", "B", "0", "0")), "1", g, {}, out));
    // With price 0 the three price figures are replaced by one "not supported, no price" line. The
    // comparison stops at the first remark heading.
    EXPECT_EQ(out.substr(0, out.find("\r\n---")), cp("A B\r\n - Nem támogatott termék, nincs árinformáció - "));
}

// A tree of ten groups and five aids:
//   0 09 Gondozási eszközök          5 09220101 Standard kerekesszékek
//   1 0903 Ruházat és lábbeli        6 0930 Betétek (no aids)
//   2 090342 Gyógycipők              7 22 Kommunikáció
//   3 0922 Kerekesszékek             8 2206 Hallókészülékek
//   4 092201 Kézi kerekesszékek      9 2206030001 Digitális hallókészülékek
struct SeFixture {
    // Holds the temporary data files and the context the page is built from.
    vm::test::RefPagesDir d;
    std::unique_ptr<vm::SePage> page;

    // window: the page as vm's window hosts it, with its variant and a cursor of its own.
    explicit SeFixture(bool window = false) : m_window(window)
    {
        d.data = messages();
        // The tree's depth comes from leading tabs. The lines pair by index with sekod2.dat and
        // sepos.dat.
        d.writeLines("senrend2.dat", {"Gondozási eszközök", "\tRuházat és lábbeli", "\t\tGyógycipők", "\tKerekesszékek",
                                      "\t\tKézi kerekesszékek", "\t\t\tStandard kerekesszékek", "\tBetétek",
                                      "Kommunikáció", "\tHallókészülékek", "\t\tDigitális hallókészülékek"});
        // One code per tree node, in the same order as senrend2.dat.
        d.writeLines("sekod2.dat", {"09", "0903", "090342", "0922", "092201", "09220101", "0930", "22", "2206",
                                    "2206030001"});
        // The five aids, sorted by code, so each group's aids are consecutive lines.
        const std::vector<std::string> lines = {
            seLine("0903420000001", "380000011", "GYÓGYCIPŐ", "pár", "12000", "9000", {{10, "I"}, {21, "3000"}}),
            seLine("0903420000002", "380000022", "CIPŐBETÉT", "pár", "0", "0"),
            seLine("0922010000001", "380000033", "KEREKESSZÉK KÉZI", "42 cm", "68000", "61200"),
            seLine("0922010100001", "380000044", "KEREKESSZÉK STANDARD", "46 cm", "69500", "62550", {{9, "I"}}),
            seLine("2206030001001", "380000055", "HALLÓKÉSZÜLÉK", "digitális", "96000", "72000")};
        // `at` records the byte offset where each se.dat line starts.
        std::vector<std::size_t> at;
        std::string se;
        for (const std::string &l : lines) {
            at.push_back(se.size());
            se += cp(l) + "\r\n";
        }
        d.writeBytes("se.dat", se);
        const auto o = [&at](int line) { return std::to_string(at[static_cast<std::size_t>(line)]); };
        d.writeLines("sepos.dat", {o(0), o(0), o(0), o(2), o(2), o(3), o(4), o(4), o(4), o(4)});
        // Search names and ISO codes pair by index with se.dat's lines.
        d.writeLines("senev.dat", {"GYÓGYCIPŐ pár", "CIPŐBETÉT pár", "KEREKESSZÉK KÉZI 42 cm",
                                   "KEREKESSZÉK STANDARD 46 cm", "HALLÓKÉSZÜLÉK digitális"});
        d.writeLines("seiso.dat", {"0903420000001", "0903420000002", "0922010000001", "0922010100001",
                                   "2206030001001"});
        // One remark of kind 3 for group 0903, which every 0903 aid inherits by prefix.
        d.writeLines("semegj.dat", {"0903\t3\tcipő megjegyzés"});
        open();
    }
    // Builds a fresh page from the files as they stand now, so a test can change or remove a file
    // and reopen. In window mode the page gets its own search cursor instead of the shared one.
    void open()
    {
        vm::PageContext ctx = d.context();
        if (m_window)
            ctx.OwnSearchPos = &m_windowSearchPos;
        page = std::make_unique<vm::SePage>(ctx, nullptr, m_window ? vm::SePageOptions::Window() : vm::SePageOptions{});
        page->resize(1000, 700);
        page->show();
        // Lets the show and resize events run before any test clicks.
        QApplication::processEvents();
    }
    QTreeWidgetItem *selected() const
    {
        const auto sel = page->SeTree->selectedItems();
        return sel.isEmpty() ? nullptr : sel.first();
    }
    QString selectedText() const { return selected() ? selected()->text(0) : QString(); }
    void selectNode(const char *text)
    {
        // Exact, recursive text match. Names in the fixture tree are unique, so exactly one hit is
        // required.
        const auto hits = page->SeTree->findItems(QString::fromUtf8(text), Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(hits.size(), 1);
        page->SeTree->setCurrentItem(hits[0]);
    }
    bool m_window;
    // The window-mode search cursor, owned by the fixture so that it outlives each page rebuilt by
    // open().
    int m_windowSearchPos = 0;
};

TEST(SePage, ListingAGroupStopsAtTheFirstLineOfAnotherGroup)
{
    SeFixture f;
    auto &p = *f.page;
    ASSERT_TRUE(p.PageInited);
    EXPECT_TRUE(recorded().shown.empty());
    f.selectNode("Ruházat és lábbeli");
    p.SeListaz->click();
    // Field 10 'I' on the first aid sets flag positions 3 and 7.
    EXPECT_EQ(p.SeList->lines(), (QStringList{QString::fromUtf8("GYÓGYCIPŐ\t380000011\t3000\t00010001000000000"),
                                              QString::fromUtf8("CIPŐBETÉT\t380000022\tn.a.\t00000000000000000")}));
    // The codes include 0922010000001, the line where the scan stopped, though only two rows are
    // listed.
    EXPECT_EQ(p.SeListKod, (std::vector<std::string>{"0903420000001", "0903420000002", "0922010000001"}));

    // A group's listing takes the aids of its subgroups; a group without aids lists none.
    f.selectNode("Kerekesszékek");
    p.SeListaz->click();
    EXPECT_EQ(p.SeList->count(), 2);
    f.selectNode("Betétek");
    p.SeListaz->click();
    // Betétek's offset lands on a 2206 line whose code does not start with 0930, so the scan stops
    // at once.
    EXPECT_EQ(p.SeList->count(), 0);
}

TEST(SePage, ChoosingAnAidDescribesItAndNamesThePrescriptionButton)
{
    SeFixture f;
    auto &p = *f.page;
    f.selectNode("Gyógycipők");
    p.SeListaz->click();
    // A real mouse click on the first row, not only a selection change, triggers the description.
    vm::test::click(p.SeList->viewport(), p.SeList->visualItemRect(p.SeList->item(0)).center());
    const QString desc = p.SeDesc->toPlainText();
    // The first line of the description is name1 and name2 joined by a space.
    EXPECT_TRUE(desc.startsWith(QString::fromUtf8("GYÓGYCIPŐ pár\nFizetendő: 3000Ft\tTeljes ár: 12000Ft")));
    EXPECT_TRUE(desc.contains(QString::fromUtf8("Közgyógyellátás keretében rendelhető")));
    EXPECT_TRUE(desc.contains(QString::fromUtf8("---Egyedi méltányosság---\n cipő megjegyzés")));
    // The prescription button is named after the chosen aid's first name field.
    EXPECT_EQ(p.GoToRpTabSe->text(), QString::fromUtf8("GYÓGYCIPŐ receptnyomtatás"));

    // Changing the current row programmatically also redescribes the aid.
    p.SeList->setCurrentRow(1);
    EXPECT_TRUE(p.SeDesc->toPlainText().contains(QString::fromUtf8(" - Nem támogatott termék, nincs árinformáció - ")));

    // Another group clears the list and the description.
    f.selectNode("Kerekesszékek");
    // Choosing a node clears both panes before anything is listed.
    EXPECT_EQ(p.SeList->count(), 0);
    EXPECT_TRUE(p.SeDesc->toPlainText().isEmpty());
}

TEST(SePage, TreeSearchOneByOneAndListed)
{
    SeFixture f;
    auto &p = *f.page;
    p.SeEdt->setText("kerekes");
    p.SeKeres->click();   // "Listában felsorolva" at start
    // The match ignores letter case. Hits come in tree order: nodes 3, 4 and 5.
    EXPECT_EQ(p.FoundSeLst->lines(), (QStringList{QString::fromUtf8("Kerekesszékek"), QString::fromUtf8("Kézi kerekesszékek"),
                                                  QString::fromUtf8("Standard kerekesszékek")}));
    // "Next" only makes sense in one-by-one mode.
    EXPECT_FALSE(p.SeNext->isEnabled());

    // Index 0 switches to one-by-one mode.
    p.FabaListaba->setItemIndex(0);
    p.SeKeres->click();
    EXPECT_TRUE(p.FoundSeLst->lines().isEmpty());
    EXPECT_TRUE(p.SeNext->isEnabled());
    EXPECT_EQ(f.selectedText(), QString::fromUtf8("Kerekesszékek"));
    // The shared cursor holds the tree index of the current hit, 3 for Kerekesszékek.
    EXPECT_EQ(f.d.shared.SearchPos, 3);
    p.SeNext->click();
    EXPECT_EQ(f.selectedText(), QString::fromUtf8("Kézi kerekesszékek"));
    p.SeNext->click();
    EXPECT_EQ(f.selectedText(), QString::fromUtf8("Standard kerekesszékek"));
    p.SeNext->click();   // past the last hit: the hit stays selected
    p.SeNext->click();
    EXPECT_EQ(f.selectedText(), QString::fromUtf8("Standard kerekesszékek"));

    // Another page's tree search moves the shared cursor; "next" goes on from there.
    p.SeKeres->click();
    // With the cursor set to 4 by another page, "next" searches from node 5 onward and finds
    // Standard kerekesszékek.
    f.d.shared.SearchPos = 4;
    p.SeNext->click();
    EXPECT_EQ(f.selectedText(), QString::fromUtf8("Standard kerekesszékek"));

    // An empty search text finds nothing.
    p.SeEdt->clear();
    p.SeKeres->click();
    // An empty text selects nothing at all.
    EXPECT_EQ(f.selected(), nullptr);
}

TEST(SePage, ANameSearchHitListsTheGroupOfItsIsoCode)
{
    SeFixture f;
    auto &p = *f.page;
    struct Case {
        const char *search;
        const char *group;   // by the 10, 8 or 6 first digits of the ISO code
    };
    // hallókész finds 2206030001001, whose first 10 digits are node 9. For 0922010100001, 10
    // digits match no node but 8 digits, 09220101, match node 5. For 0903420000002, only the
    // 6-digit prefix 090342 (node 2) matches.
    for (const Case &c : {Case{"hallókész", "Digitális hallókészülékek"}, Case{"standard", "Standard kerekesszékek"},
                          Case{"cipőbetét", "Gyógycipők"}}) {
        p.SeEdt->setText(QString::fromUtf8(c.search));
        p.SeNevKeres->click();
        ASSERT_EQ(p.FoundSeLst->count(), 1) << c.search;
        p.FoundSeLst->setCurrentRow(0);
        p.SeListaz->click();
        EXPECT_EQ(f.selectedText(), QString::fromUtf8(c.group)) << c.search;
        EXPECT_GE(p.SeList->count(), 1) << c.search;
    }
    p.SeEdt->setText(QString::fromUtf8("KEREKESSZÉK"));   // letter case aside, every name that holds it
    p.SeNevKeres->click();
    // A name-search hit shows the name, a tab, and its ISO code.
    EXPECT_EQ(p.FoundSeLst->lines(), (QStringList{QString::fromUtf8("KEREKESSZÉK KÉZI 42 cm\t0922010000001"),
                                                  QString::fromUtf8("KEREKESSZÉK STANDARD 46 cm\t0922010100001")}));
    // A tree-search hit (no TAB) finds its node by its text.
    p.FoundSeLst->clear();
    // A hand-made hit without a tab is looked up by node text instead of by code.
    p.FoundSeLst->addItem(QString::fromUtf8("Hallókészülékek"));
    p.FoundSeLst->setCurrentRow(0);
    p.SeListaz->click();
    EXPECT_EQ(f.selectedText(), QString::fromUtf8("Hallókészülékek"));
    EXPECT_EQ(p.SeList->count(), 1);
}

TEST(SePage, AnAidGoesToThePrescriptionOrTheRecommendationOnlyWhenChosen)
{
    SeFixture f;
    auto &p = *f.page;
    f.selectNode("Kerekesszékek");
    p.SeListaz->click();
    // Both buttons are pressed with no row chosen. Neither sends an item.
    p.GoToRpTabSe->click();
    p.SeToSzakjav->click();
    EXPECT_TRUE(f.d.nav.sent.empty());
    ASSERT_EQ(recorded().texts(), QStringList{QString::fromUtf8("Válasszon tételt a listázás eredményéből!")});

    // A right click chooses the row under the mouse and sends it.
    vm::test::rightClick(p.SeList->viewport(), p.SeList->visualItemRect(p.SeList->item(1)).center());
    ASSERT_EQ(f.d.nav.sent.size(), 1u);
    const vm::RpItem &item = f.d.nav.sent[0];
    EXPECT_EQ(item.kind, vm::rikSe);
    EXPECT_EQ(item.name, cp("KEREKESSZÉK STANDARD"));
    EXPECT_EQ(item.tttCode, "380000044");
    // Field 9 'I' maps to flag position 6.
    EXPECT_EQ(item.jogcimFlags, "00000010000000000");
    EXPECT_EQ(item.daysPerPackage, "");
    EXPECT_FALSE(item.extraText || item.emeltPontok || item.kiemeltPontok);
    // The navigator records this page as the one that sent the item.
    EXPECT_EQ(f.d.nav.rpCallers[0], &p);
    EXPECT_EQ(p.GoToRpTabSe->text(), QString::fromUtf8("KEREKESSZÉK STANDARD receptnyomtatás"));
}

TEST(SePage, MissingAndDamagedFiles)
{
    SeFixture f;
    // A short line is listed with its missing fields empty; a remark of an unknown kind has a neutral heading.
    std::string se = f.d.bytes("se.dat");
    // Only the first line is cut to three fields; its CRLF and the later lines stay.
    se.replace(0, se.find("\r\n"), cp("0903420000001\t380000011\tRÖVID"));
    f.d.writeBytes("se.dat", se);
    f.d.writeLines("semegj.dat", {"0903\t7\tfurcsa"});
    f.open();
    f.selectNode("Gyógycipők");
    f.page->SeListaz->click();
    // The missing price gives "n.a." and the missing flag fields all '0', without any message.
    EXPECT_EQ(f.page->SeList->lines().value(0), QString::fromUtf8("RÖVID\t380000011\tn.a.\t00000000000000000"));
    f.page->SeList->setCurrentRow(0);
    // Unknown kind 7 gets the general remark heading.
    EXPECT_TRUE(f.page->SeDesc->toPlainText().contains(QString::fromUtf8("---Megjegyzés---\n furcsa")));
    EXPECT_TRUE(recorded().shown.empty());

    // No se.dat: a message, and the lists stay empty.
    f.d.remove("se.dat");
    // se.dat is read again at listing time, so removing it after opening is noticed here.
    f.page->SeListaz->click();
    EXPECT_EQ(f.page->SeList->count(), 0);
    ASSERT_EQ(recorded().shown.size(), 1u);
    EXPECT_TRUE(recorded().shown[0].text.contains("se.dat"));

    // No semegj.dat: the page opens with a message; no sekod2.dat: it does not open.
    recorded().clear();
    // A missing remarks file costs one message but the page still opens, with no remarks.
    f.d.remove("semegj.dat");
    f.open();
    EXPECT_TRUE(f.page->PageInited);
    EXPECT_EQ(recorded().shown.size(), 1u);
    EXPECT_TRUE(f.page->SeMegjTab.empty());
    recorded().clear();
    // Without the tree codes the page is not marked as initialised.
    f.d.remove("sekod2.dat");
    f.open();
    EXPECT_FALSE(f.page->PageInited);
    ASSERT_EQ(recorded().shown.size(), 1u);
    EXPECT_TRUE(recorded().shown[0].text.contains("sekod2.dat"));
}

// ---- the page as vm's medical-aids window hosts it ----

TEST(SeWindow, AClickDescribesAnAidAndARightClickSendsTheChosenOne)
{
    SeFixture f(true);
    auto &p = *f.page;
    // The window variant hides both hand-over buttons and captions "next" differently.
    EXPECT_FALSE(p.GoToRpTabSe->isVisible() || p.SeToSzakjav->isVisible());
    EXPECT_EQ(p.SeNext->text(), QString::fromUtf8("Fában kö&vetkező"));
    f.selectNode("Kerekesszékek");
    p.SeListaz->click();
    ASSERT_EQ(p.SeList->count(), 2);

    // No aid chosen: a right click beside the rows does nothing.
    vm::test::rightClick(p.SeList->viewport(), QPoint(5, p.SeList->viewport()->height() - 5));
    EXPECT_TRUE(f.d.nav.sent.empty());

    vm::test::click(p.SeList->viewport(), p.SeList->visualItemRect(p.SeList->item(0)).center());
    EXPECT_TRUE(p.SeDesc->toPlainText().startsWith(QString::fromUtf8("KEREKESSZÉK KÉZI 42 cm")));
    // In the window the prescription button text stays "-" after a choice.
    EXPECT_EQ(p.GoToRpTabSe->text(), "-");
    EXPECT_TRUE(f.d.nav.sent.empty());
    // Once an aid is chosen, a right click anywhere in the list sends that aid, even off the rows.
    vm::test::rightClick(p.SeList->viewport(), QPoint(5, p.SeList->viewport()->height() - 5));
    ASSERT_EQ(f.d.nav.sent.size(), 1u);
    EXPECT_EQ(f.d.nav.sent[0].kind, vm::rikSe);
    EXPECT_EQ(f.d.nav.sent[0].name, cp("KEREKESSZÉK KÉZI"));
    EXPECT_EQ(f.d.nav.sent[0].tttCode, "380000033");
    // The manual wheelchair line sets no flag fields.
    EXPECT_EQ(f.d.nav.sent[0].jogcimFlags, "00000000000000000");
    EXPECT_TRUE(recorded().shown.empty());
}

TEST(SeWindow, TheTreeSearchKeepsItsOwnPosition)
{
    SeFixture f(true);
    auto &p = *f.page;
    p.FabaListaba->setItemIndex(0);
    p.SeEdt->setText("kerekes");
    p.SeKeres->click();
    EXPECT_EQ(f.selectedText(), QString::fromUtf8("Kerekesszékek"));
    // Changing the shared cursor must not affect the window.
    f.d.shared.SearchPos = 5;   // another window's search
    p.SeNext->click();
    // The window's own cursor was 3, so "next" finds node 4.
    EXPECT_EQ(f.selectedText(), QString::fromUtf8("Kézi kerekesszékek"));
    EXPECT_EQ(f.d.shared.SearchPos, 5);
}

} // namespace
