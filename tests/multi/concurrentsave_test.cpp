// vm and vmprj change one file at the same time: two processes of this test
// program, one driving vm's prescription window, the other the
// single-window program's prescription page, press their buttons many
// times at once. "Csak ment": every record of both is in the patient file,
// whole (vm's of ten fields, vmprj's of eleven). The D.S. phrases: every
// phrase either added and did not delete is in DsList.txt.
#include "multifixture.h"

#include "core/globaldata.h"
#include "core/loader.h"
#include "platform/files.h"
#include "platform/simplecombo.h"
#include "pages/rp/rp.h"

#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <algorithm>
#include <optional>

namespace {

using vm::text::cp;
using vmtest::recorded;

constexpr int kSaves = 40;
constexpr int kPhrases = 30;

class QuietNav : public vm::Navigator {
public:
    void GoToLeirTab(int, QWidget *) override {}
    void GoToRpTab(QWidget *) override {}
    void SetGyTapItems(vm::SimpleCombo *, int) override {}
    QWidget *CallerTab() const override { return nullptr; }
};

// One of the two programs, in a child process that the tests below start:
// vm's prescription window with the patient, or vmprj's prescription page,
// shown, on the test's database.
class ChildProgram {
public:
    ChildProgram()
    {
        const QString dir = qEnvironmentVariable("VM_SAVE_DIR");
        EXPECT_FALSE(dir.isEmpty());
        QDir::setCurrent(dir);
        vm::Registry::setStoreDirectory((dir + "/settings").toStdString());
        if (isVm()) {
            m_vm.emplace(vm::CreateForms(""));
            m_vm->Main->AllandoGy->trigger();   // the window with the patient
        } else {
            vm::LoadGlobalData(vm::globals(), true);
            m_page = std::make_unique<vm::RpPage>(vm::PageContext{vm::globals(), m_shared, m_nav});
            m_page->show();   // its first show reads the patient
        }
        // Both start together, once both are set up.
        vmtest::writeBytes(dir + "/ready-" + qEnvironmentVariable("VM_SAVE_AS"), "");
        while (!QFile::exists(dir + "/go"))
            QThread::msleep(5);
    }
    static bool isVm() { return qEnvironmentVariable("VM_SAVE_AS") == "vm"; }
    vm::RpPage &page() { return m_vm ? *m_vm->Rp->Page() : *m_page; }

private:
    std::optional<vm::VmForms> m_vm;
    vm::SharedState m_shared;
    QuietNav m_nav;
    std::unique_ptr<vm::RpPage> m_page;
};

// Runs the disabled test helper as vm and as vmprj at once, in dir.
void runBothPrograms(const QString &dir, const char *helper)
{
    std::vector<std::unique_ptr<QProcess>> children;
    for (const char *program : {"vm", "vmprj"}) {
        auto child = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("VM_SAVE_DIR", dir);
        env.insert("VM_SAVE_AS", program);
        child->setProcessEnvironment(env);
        child->setProcessChannelMode(QProcess::MergedChannels);
        child->start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--gtest_filter=") + helper, "--gtest_also_run_disabled_tests"});
        ASSERT_TRUE(child->waitForStarted());
        children.push_back(std::move(child));
    }
    // Both have their windows up, their lists read.
    for (int waited = 0; !(QFile::exists(dir + "/ready-vm") && QFile::exists(dir + "/ready-vmprj")); waited += 5) {
        ASSERT_LT(waited, 60000) << "a program did not start";
        QThread::msleep(5);
    }
    vmtest::writeBytes(dir + "/go", "");
    for (auto &child : children) {
        ASSERT_TRUE(child->waitForFinished(120000));
        EXPECT_EQ(child->exitCode(), 0) << child->readAll().toStdString();
    }
}

// The patient's first permanent drug chosen with a click, then "Csak ment"
// pressed kSaves times; every press must report the save.
TEST(ConcurrentSaveHelper, DISABLED_SavesAsOneProgram)
{
    ChildProgram program;
    vm::RpPage &page = program.page();
    QListWidget *list = page.GyChLst;
    ASSERT_GT(list->count(), 0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    recorded().clear();
    for (int i = 0; i < kSaves; ++i)
        page.RpSaveOnly->click();
    EXPECT_EQ(recorded().texts(), QStringList(kSaves, QString::fromUtf8("Recept elmentve.")));
}

class ConcurrentSaveTest : public vmtest::MultiTest {};

TEST_F(ConcurrentSaveTest, BothProgramsRecordsAreAlwaysThereWhole)
{
    const std::string patient = (dir + "/OrdaBeteg.ini").toStdString();
    const std::string before = vm::files::readAll(patient).value_or("");
    runBothPrograms(dir, "ConcurrentSaveHelper.DISABLED_SavesAsOneProgram");

    const std::string common = cp("RAMIPRIL-PANNON 5 MG TABLETTA;1;Tabl.Orig No.;Normatív;Helyettesíthető;"
                                  "D.S.: naponta reggel 1 tablettát;I10H0;")
                               + std::string(18, ' ') + ";200100226;ALT;";
    const std::string vmRecord = common, vmprjRecord = common + ";";   // vmprj's eleventh: no extra text
    const std::string value = vm::profile::getString(patient, "BetegAdatok", "Felirt gyogyszerek", "");
    int tens = 0, elevens = 0;
    std::size_t from = 0;
    for (std::size_t tilde; (tilde = value.find('~', from)) != std::string::npos; from = tilde + 1) {
        const std::string record = value.substr(from, tilde - from);
        const auto fields = std::count(record.begin(), record.end(), ';');
        if (record == vmRecord && fields == 10)
            ++tens;
        else if (record == vmprjRecord && fields == 11)
            ++elevens;
        else
            ADD_FAILURE() << "a broken record: " << record;
    }
    EXPECT_EQ(from, value.size());   // nothing after the last record
    EXPECT_EQ(tens, kSaves);
    EXPECT_EQ(elevens, kSaves);
    // The rest of the practice system's file is as it was.
    const std::string after = vm::files::readAll(patient).value_or("");
    const std::string key = "Felirt gyogyszerek=" + value + "\r\n";
    const std::size_t at = after.find(key);
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(after.substr(0, at) + after.substr(at + key.size()), before);
}

// Each program adds its phrases one by one and deletes every other one of
// them, and one phrase of the template, with the page's buttons.
TEST(ConcurrentSaveHelper, DISABLED_ChangesThePhrasesAsOneProgram)
{
    ChildProgram program;
    vm::RpPage &page = program.page();
    vm::SimpleCombo *phrases = page.RpDsList;
    const QString me = ChildProgram::isVm() ? "vm" : "vmprj";
    recorded().clear();
    const auto remove = [&](const QString &phrase) {
        const int at = int(phrases->items().indexOf(phrase));
        ASSERT_GE(at, 0) << phrase.toStdString();
        phrases->setItemIndex(at);
        page.DsTorol->click();
    };
    ASSERT_GT(phrases->count(), 1);   // there before any item
    remove(phrases->itemText(ChildProgram::isVm() ? 0 : 1));
    for (int i = 0; i < kPhrases; ++i) {
        phrases->setText(QStringLiteral("%1 %2").arg(me).arg(i));
        page.DsAd->click();
        if (i % 2 == 1)
            remove(QStringLiteral("%1 %2").arg(me).arg(i - 1));
    }
    EXPECT_TRUE(recorded().texts().isEmpty()) << recorded().texts().join('|').toStdString();
}

TEST_F(ConcurrentSaveTest, BothProgramsPhrasesAreAllKept)
{
    const std::string templ = vm::files::readAll((dir + "/DsListT.txt").toStdString()).value_or("");
    QStringList expected;
    for (const std::string_view line : vm::text::lines(templ))
        expected << vm::text::fromCp1250(line);
    ASSERT_GT(expected.size(), 2);
    std::stable_sort(expected.begin(), expected.end(), vm::text::sortedListBefore);
    expected.removeAt(1);   // vmprj's (the second of the list both read first)
    expected.removeAt(0);   // vm's
    for (const char *program : {"vm", "vmprj"})
        for (int i = 1; i < kPhrases; i += 2)
            expected << QStringLiteral("%1 %2").arg(program).arg(i);

    runBothPrograms(dir, "ConcurrentSaveHelper.DISABLED_ChangesThePhrasesAsOneProgram");

    QStringList kept;
    const std::string list = vm::files::readAll((dir + "/DsList.txt").toStdString()).value_or("");
    for (const std::string_view line : vm::text::lines(list))
        kept << vm::text::fromCp1250(line);
    kept.sort();
    expected.sort();
    EXPECT_EQ(kept, expected);
}

} // namespace
