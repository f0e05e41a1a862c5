// The whole window on a damaged copy of the sample database: whatever
// the loader could not read, every page must still open and its controls
// must work on the tables that are there, without a crash.
#include "single/Vmmain.h"

#include "core/description.h"
#include "core/globaldata.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/recordingdialogs.h"
#include "platform/simplecombo.h"
#include "support/sampledata.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <cctype>
#include <functional>

namespace {

vm::RecordingDialogs &recorded()
{
    return static_cast<vm::RecordingDialogs &>(vm::dialogs());
}

void writeBytes(const QString &path, const std::string &bytes)
{
    ASSERT_TRUE(vm::files::replaceFile(path.toStdString(), bytes));
}

std::string readBytes(const QString &path)
{
    return vm::files::readAll(path.toStdString()).value_or(std::string());
}

struct Damage {
    const char *what;
    std::function<void(const QString &dir)> apply;
    const char *namedFile;   // a message must name it; nullptr: no message needed
};

void PrintTo(const Damage &d, std::ostream *os) { *os << d.what; }

const Damage kDamages[] = {
    {"no inf.dat", [](const QString &d) { QFile::remove(d + "/inf.dat"); }, "inf.dat"},
    {"inf.dat with 12 values", [](const QString &d) { writeBytes(d + "/inf.dat", "1,2,3,4,5,6,7,8,9,10,11,12\r\n"); },
     "inf.dat"},
    {"KOD.DAT cut short",
     [](const QString &d) { writeBytes(d + "/KOD.DAT", readBytes(d + "/KOD.DAT").substr(0, 25)); }, "KOD.DAT"},
    {"no MSG.DAT", [](const QString &d) { QFile::remove(d + "/MSG.DAT"); }, "MSG.DAT"},
    {"no nevrend.dat", [](const QString &d) { QFile::remove(d + "/nevrend.dat"); }, "nevrend.dat"},
    {"no GY.FUL", [](const QString &d) { QFile::remove(d + "/GY.FUL"); }, nullptr},
    {"GY.FUL cut in the middle of a record",
     [](const QString &d) {
         const std::string all = readBytes(d + "/GY.FUL");
         writeBytes(d + "/GY.FUL", all.substr(0, all.size() / 2 + 7));
     },
     nullptr},
    {"no nevpos.dat", [](const QString &d) { QFile::remove(d + "/nevpos.dat"); }, nullptr},
    {"no atcnren2.dat and atcind.dat",
     [](const QString &d) {
         QFile::remove(d + "/atcnren2.dat");
         QFile::remove(d + "/atcind.dat");
     },
     nullptr},
    {"no ellnren2.dat and mhindin.dat",
     [](const QString &d) {
         QFile::remove(d + "/ellnren2.dat");
         QFile::remove(d + "/mhindin.dat");
     },
     nullptr},
};

class DamagedDataTest : public ::testing::TestWithParam<Damage> {
protected:
    void SetUp() override
    {
        QDir().mkpath(QString::fromUtf8(VM_TEST_TMP_DIR));
        m_dir = std::make_unique<QTemporaryDir>(QString::fromUtf8(VM_TEST_TMP_DIR) + "/damaged-XXXXXX");
        ASSERT_TRUE(m_dir->isValid());
        vmtest::copySampleDatabase(m_dir->path());
        ASSERT_FALSE(HasFatalFailure());
        GetParam().apply(m_dir->path());
        m_oldDir = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(m_dir->path()));
        recorded().clear();
    }
    void TearDown() override { QDir::setCurrent(m_oldDir); }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_oldDir;
};

// Picks the first item of every name list and clicks every radio button and
// push button of a page (those that open other pages included).
void exercise(QWidget *page)
{
    for (vm::SimpleCombo *combo : page->findChildren<vm::SimpleCombo *>())
        if (combo->count() > 0)
            combo->setItemIndex(0);
    for (QTreeWidget *tree : page->findChildren<QTreeWidget *>())
        if (tree->topLevelItemCount() > 0)
            tree->setCurrentItem(tree->topLevelItem(0));
    for (QAbstractButton *button : page->findChildren<QAbstractButton *>())
        if (button->isEnabled())
            button->click();
}

TEST_P(DamagedDataTest, EveryPageOpensAndWorks)
{
    auto w = std::make_unique<vm::Tvm>("-r");
    w->show();
    ASSERT_EQ(w->exitCode(), 0);
    if (const char *file = GetParam().namedFile) {
        bool named = false;
        for (const QString &text : recorded().texts())
            named = named || text.contains(QString::fromUtf8(file), Qt::CaseInsensitive);
        EXPECT_TRUE(named) << recorded().texts().join('|').toStdString();
    }

    // Each page is built as it first shows, the interaction page's inner
    // page control with it.
    for (int i = 0; i < w->MainPage->count(); ++i)
        w->MainPage->setCurrentIndex(i);
    ASSERT_TRUE(w->Tab);
    for (QTabWidget *pages : {w->Tab, w->TabMainSegedlet, w->TabAboutSub})
        for (int i = 0; i < pages->count(); ++i)
            pages->setCurrentIndex(i);
    for (QWidget *sheet : {w->TabRef, w->TabLeir, w->TabHa, w->TabHelp, w->TabRp, w->TabKh, w->TabMh}) {
        w->ShowTab(sheet);
        exercise(sheet);
    }
    for (int idx : {0, 1, vm::globals().NameCount - 1, vm::globals().NameCount})
        w->GoToLeirTab(idx, w->TabRef);
    EXPECT_TRUE(w->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Sample, DamagedDataTest, ::testing::ValuesIn(kDamages),
                         [](const ::testing::TestParamInfo<Damage> &info) {
                             std::string name;
                             for (const char *c = info.param.what; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c)))
                                     name += *c;
                             return name;
                         });

} // namespace
