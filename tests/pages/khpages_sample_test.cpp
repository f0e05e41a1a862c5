// The interaction and side-effect pages on the sample database: what a
// doctor trying them out meets, a caution pair, an avoid pair, a
// contraindication hit and a side-effect search.
#include "descpagedata.h"

#include "core/loader.h"
#include "platform/dialogs.h"
#include "platform/recordingdialogs.h"
#include "platform/richedit.h"
#include "platform/simplecombo.h"
#include "platform/tablistbox.h"
#include "platform/text.h"
#include "platform/treetext.h"
#include "pages/check/kolcsonhatas.h"
#include "pages/check/mellekhatas.h"
#include "support/qtprinters.h"
#include "support/treenodes.h"

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// The cast relies on the installed dialogs being the recording kind.
vm::RecordingDialogs &recorded() { return static_cast<vm::RecordingDialogs &>(vm::dialogs()); }

class KhSample : public ::testing::Test {
protected:
    // The loader reads from the current directory, so the test switches to the sample data before
    // loading. TearDown switches back.
    void SetUp() override
    {
        m_old = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(QString::fromUtf8(VM_SAMPLE_DATA_DIR)));
        ASSERT_EQ(vm::LoadGlobalData(data), vm::LoadStop::None);
        // The names are converted from CP1250 so that drug() can look them up by UTF-8 literals.
        for (int i = 0; i < data.DrugCount(); ++i)
            nav.gyNames << vm::text::fromCp1250(data.DrugNames[static_cast<std::size_t>(i)]);
        recorded().clear();
    }
    void TearDown() override { QDir::setCurrent(m_old); }

    // Returns the drug's index in the loaded list. A missing name gives -1 and a recorded failure.
    int drug(const char *name) const
    {
        const int i = static_cast<int>(nav.gyNames.indexOf(QString::fromUtf8(name)));
        EXPECT_GE(i, 0) << name;
        return i;
    }

    vm::GlobalData data;
    vm::SharedState shared;
    vm::test::FakeNavigator nav;
    vm::PageContext context() { return vm::PageContext{data, shared, nav}; }

private:
    QString m_old;
};

TEST_F(KhSample, TheCheckShowsCautionAvoidAndContraindication)
{
    vm::KhPage page(context());
    page.show();
    QApplication::processEvents();
    for (const char *name : {"IBUPROFEN-KORVIN 400 MG FILMTABLETTA", "ACENOKUMAROL-KORVIN 2 MG TABLETTA",
                             "RAMIPRIL-PANNON 5 MG TABLETTA", "VELMOSPIRON 25 MG FILMTABLETTA"}) {
        // Each name is chosen in the combo and then added to the taken list.
        page.GyListKh->setItemIndex(drug(name));
        page.GyToListKh->click();
    }
    vm::treetext::selectNode(page.EllTree, vmtest::nodeWithCode(page.EllTree, "K25"));
    page.EllToList->click();
    // The recorder is cleared after the adds, so only boxes shown by the check are examined.
    recorded().clear();
    page.Ellenoriz->click();

    // A box matches when its text contains the given part and its flags are exactly equal.
    const auto shown = [&](const QString &text, int flags) {
        for (const auto &s : recorded().shown)
            if (s.text.contains(text) && s.flags == flags)
                return true;
        return false;
    };
    // An NSAID with an anticoagulant: to be avoided.
    EXPECT_TRUE(shown("IBUPROFEN-KORVIN és ACENOKUMAROL-KORVIN", vm::mb::IconError));
    // An ACE inhibitor with a potassium-sparing diuretic: with caution, both ways.
    EXPECT_TRUE(shown("RAMIPRIL-PANNON és VELMOSPIRON", vm::mb::IconWarning));
    EXPECT_TRUE(shown("VELMOSPIRON és RAMIPRIL-PANNON", vm::mb::IconWarning));
    // The NSAID with the patient's gastric ulcer.
    EXPECT_TRUE(shown("IBUPROFEN-KORVIN ellenjavallt", vm::mb::IconError));
    EXPECT_EQ(page.LastOutcome, vm::KhChecker::Outcome::Complete);

    // The NSAIDs that fit beside the anticoagulant: none.
    vm::treetext::selectNode(page.AtcTreeKh, vmtest::nodeWithCode(page.AtcTreeKh, "M01A"));
    recorded().clear();
    page.ATCKeres->click();
    EXPECT_EQ(page.KhGyList->count(), 0);
    EXPECT_TRUE(recorded().texts().contains(vm::text::fromCp1250(data.Msg(74))));
}

TEST_F(KhSample, ASideEffectSearch)
{
    vm::MhPage page(context());
    page.show();
    QApplication::processEvents();
    // The BO01 search must show no box and list more than five rows, none of them empty.
    vm::treetext::selectNode(page.MhTree, vmtest::nodeWithCode(page.MhTree, "BO01"));
    page.MhKeres->click();
    EXPECT_TRUE(recorded().shown.empty());
    EXPECT_GT(page.MhGyList->count(), 5);
    for (int r = 0; r < page.MhGyList->count(); ++r)
        EXPECT_FALSE(page.MhGyList->item(r)->text().isEmpty());
}

} // namespace
