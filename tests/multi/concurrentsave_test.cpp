// vm and vmprj save into one patient file at the same time: two processes of
// this test program, one driving vm's prescription window, the other the
// single-window program's prescription page, press "Csak ment" many times
// at once. Every record of both is there, whole: vm's of ten fields, vmprj's
// of eleven.
#include "multifixture.h"

#include "core/globaldata.h"
#include "core/loader.h"
#include "platform/files.h"
#include "pages/rp/rp.h"

#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <optional>

namespace {

using vm::text::cp;
using vmtest::recorded;

constexpr int kSaves = 40;

class QuietNav : public vm::Navigator {
public:
    void GoToLeirTab(int, QWidget *) override {}
    void GoToRpTab(QWidget *) override {}
    void SetGyTapItems(vm::SimpleCombo *, int) override {}
    QWidget *CallerTab() const override { return nullptr; }
};

// The patient's first permanent drug chosen with a click, then "Csak ment"
// pressed kSaves times; every press must report the save.
void saveRepeatedly(vm::RpPage &page)
{
    QListWidget *list = page.GyChLst;
    ASSERT_GT(list->count(), 0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    recorded().clear();
    for (int i = 0; i < kSaves; ++i)
        page.RpSaveOnly->click();
    EXPECT_EQ(recorded().texts(), QStringList(kSaves, QString::fromUtf8("Recept elmentve.")));
}

// The child's part, run only when the test below starts it.
TEST(ConcurrentSaveHelper, DISABLED_SavesAsOneProgram)
{
    const QString dir = qEnvironmentVariable("VM_SAVE_DIR");
    ASSERT_FALSE(dir.isEmpty());
    ASSERT_TRUE(QDir::setCurrent(dir));
    vm::Registry::setStoreDirectory((dir + "/settings").toStdString());
    const bool asVm = qEnvironmentVariable("VM_SAVE_AS") == "vm";

    std::optional<vm::VmForms> vmProgram;
    vm::SharedState shared;
    QuietNav nav;
    std::unique_ptr<vm::RpPage> page;
    if (asVm) {
        vmProgram.emplace(vm::CreateForms(""));
        vmProgram->Main->AllandoGy->trigger();   // the window with the patient
    } else {
        vm::LoadGlobalData(vm::globals(), true);
        page = std::make_unique<vm::RpPage>(vm::PageContext{vm::globals(), shared, nav});
        page->show();   // its first show reads the patient
    }
    // Both start pressing together.
    while (!QFile::exists(dir + "/go"))
        QThread::msleep(5);
    saveRepeatedly(asVm ? *vmProgram->Rp->Page() : *page);
}

class ConcurrentSaveTest : public vmtest::MultiTest {};

TEST_F(ConcurrentSaveTest, BothProgramsRecordsAreAlwaysThereWhole)
{
    const std::string patient = (dir + "/OrdaBeteg.ini").toStdString();
    const std::string before = vm::files::readAll(patient).value_or("");
    std::vector<std::unique_ptr<QProcess>> children;
    for (const char *program : {"vm", "vmprj"}) {
        auto child = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("VM_SAVE_DIR", dir);
        env.insert("VM_SAVE_AS", program);
        child->setProcessEnvironment(env);
        child->setProcessChannelMode(QProcess::MergedChannels);
        child->start(QCoreApplication::applicationFilePath(),
                     {"--gtest_filter=ConcurrentSaveHelper.DISABLED_SavesAsOneProgram", "--gtest_also_run_disabled_tests"});
        ASSERT_TRUE(child->waitForStarted());
        children.push_back(std::move(child));
    }
    QThread::msleep(300);   // both have their windows up (or nearly)
    vmtest::writeBytes(dir + "/go", "");
    for (auto &child : children) {
        ASSERT_TRUE(child->waitForFinished(120000));
        EXPECT_EQ(child->exitCode(), 0) << child->readAll().toStdString();
    }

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

} // namespace
