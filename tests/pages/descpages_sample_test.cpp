// The description, active-ingredient and help pages on the sample database:
// the help text has every topic at the head of its chapter, and every
// active ingredient lists products that exist.
#include "descpagedata.h"

#include "core/loader.h"
#include "platform/dialogs.h"
#include "platform/recordingdialogs.h"
#include "platform/richedit.h"
#include "platform/simplecombo.h"
#include "platform/text.h"
#include "pages/drugs/hatoanyag.h"
#include "pages/drugs/help.h"
#include "support/qtprinters.h"

#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

vm::RecordingDialogs &recorded() { return static_cast<vm::RecordingDialogs &>(vm::dialogs()); }

class SampleData : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_old = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(QString::fromUtf8(VM_SAMPLE_DATA_DIR)));
        data.DataPath = std::string(VM_SAMPLE_DATA_DIR) + "/";
        ASSERT_EQ(vm::LoadGlobalData(data), vm::LoadStop::None);
        recorded().clear();
    }
    void TearDown() override { QDir::setCurrent(m_old); }

    vm::GlobalData data;
    vm::SharedState shared;
    vm::test::FakeNavigator nav;
    vm::PageContext context() { return vm::PageContext{data, shared, nav}; }

private:
    QString m_old;
};

TEST_F(SampleData, EveryHelpTopicIsFoundAtTheHeadOfItsChapter)
{
    vm::HelpPage p(context());
    p.LoadHelp("VMHELP.RTF");
    vm::RichEdit &box = *p.HlpEdit();
    const QString all = box.toPlainText();
    // Nothing of the RTF syntax shows through.
    EXPECT_FALSE(all.contains('\\') || all.contains('{') || all.contains('}'));

    int previous = -1;
    for (int i = 0; i < vm::HelpPage::Topics().size(); ++i) {
        const QString topic = vm::HelpPage::Topics()[i];
        p.ShowTopic(i);
        const int pos = box.findText(vm::text::toCp1250(topic));
        ASSERT_GE(pos, 0) << topic.toStdString();
        const QTextBlock line = box.document()->findBlock(pos);
        EXPECT_EQ(line.position(), pos) << topic.toStdString() << ": not at the start of its line";
        EXPECT_TRUE(box.lineAttributes(line.blockNumber()).bold) << topic.toStdString();
        EXPECT_GT(line.blockNumber(), previous) << topic.toStdString() << ": chapters out of order";
        previous = line.blockNumber();
        EXPECT_EQ(box.textCursor().position(), pos);
    }
}

// The help tells what the program does with a deregistered package: it
// forbids none, and the package reaches the prescription without its
// "TT - " mark (the prescription page drops it, vm's list never shows it).
TEST_F(SampleData, TheHelpSaysADeregisteredPackageCanBePrescribed)
{
    vm::HelpPage p(context());
    p.LoadHelp("VMHELP.RTF");
    const QStringList tt = p.HlpEdit()->toPlainText().split('\n').filter(QString::fromUtf8("törölt (TT) kiszerelés"));
    ASSERT_EQ(tt.size(), 1) << tt.join('|').toStdString();
    EXPECT_FALSE(tt[0].contains(QString::fromUtf8("nem rendelhet"))) << tt[0].toStdString();
    EXPECT_TRUE(tt[0].contains(QString::fromUtf8("receptre küldhetők"))) << tt[0].toStdString();
    EXPECT_TRUE(tt[0].contains(QString::fromUtf8("„TT - ” jelzés nélkül"))) << tt[0].toStdString();
}

TEST_F(SampleData, EveryActiveIngredientListsProductsThatExist)
{
    vm::HaPage p(context());
    p.TabHaShow();
    ASSERT_GT(p.HaList()->count(), 0);
    for (int i = 0; i < p.HaList()->count(); ++i) {
        p.HaList()->setItemIndex(i);
        p.HaKeres()->click();
        const int n = p.HaGyList()->count();
        EXPECT_GT(n, 0) << p.HaList()->itemText(i).toStdString();
        EXPECT_EQ(shared.FoundList[static_cast<std::size_t>(n)].drugIdx, -1);
        for (int k = 0; k < n; ++k) {
            const int d = shared.FoundList[static_cast<std::size_t>(k)].drugIdx;
            ASSERT_TRUE(d >= 0 && d < data.NameCount) << d;
            EXPECT_FALSE(p.HaGyList()->item(k)->text().isEmpty());
        }
    }
    // The first product of the first ingredient is described.
    p.HaList()->setItemIndex(0);
    p.HaKeres()->click();
    p.HaGyList()->setCurrentRow(0);
    EXPECT_TRUE(p.GyLeiro()->toPlainText().contains(p.HaGyList()->item(0)->text().trimmed()));
    EXPECT_TRUE(recorded().shown.empty());
}

} // namespace
