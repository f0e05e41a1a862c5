// The prescription road by keyboard in the whole program, on a copy of the
// sample database: a drug name typed, its package taken from the detailed
// list, quantity, title, packaging, D.S. and BNO given, and "Csak ment" -
// key events only, the focus moving as Qt moves it.
#include "single/Vmmain.h"

#include "core/regdefaults.h"
#include "platform/files.h"
#include "platform/maskedit.h"
#include "platform/radiogroup.h"
#include "platform/recordingdialogs.h"
#include "platform/simplecombo.h"
#include "platform/text.h"
#include "pages/drugs/reflist.h"
#include "pages/drugs/reflistview.h"
#include "pages/rp/rp.h"
#include "support/keys.h"
#include "support/privatestore.h"
#include "support/sampledata.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

using vm::text::cp;

vm::RecordingDialogs &recorded() { return static_cast<vm::RecordingDialogs &>(vm::dialogs()); }
QString u(const char *utf8) { return QString::fromUtf8(utf8); }
QWidget *widget(QWidget *w) { return w; }

class KeyboardInTvm : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(store.isValid());
        vm::InitRegDefaults();
        ASSERT_TRUE(data.ok());
        original = vm::files::readAll(data.path("OrdaBeteg.ini")).value_or("");
        ASSERT_FALSE(original.empty());
        recorded().clear();
    }
    void TearDown() override { recorded().clear(); }

    vmtest::PrivateStore store;
    vmtest::SampleDirectory data{"keyboard"};
    std::string original;
};

TEST_F(KeyboardInTvm, FromADrugNameToASavedPrescription)
{
    vm::Tvm w("-r");
    w.resize(1024, 768);
    vmtest::activate(&w);
    auto *list = w.TabRef->findChild<vm::RefListPage *>();
    ASSERT_TRUE(list);

    // The name typed where the list starts, Return to its packages, the
    // arrows to the 30-tablet one, the context-menu key to the prescription.
    ASSERT_EQ(vmtest::focused(), list->Gylist->edit());
    vmtest::type("RAMIPRIL-PANNON 5");
    vmtest::press(Qt::Key_Return);
    ASSERT_EQ(vmtest::focused(), widget(list->RefLst));
    const vm::RefListModel *rows = list->RefLst->refModel();
    for (int i = 0; i < rows->rowCount() && list->RefLst->selectedRow() >= 0
                    && rows->row(list->RefLst->selectedRow()).caption != "RAMIPRIL-PANNON 5 mg tabletta 30x";
         ++i)
        vmtest::press(Qt::Key_Down);
    ASSERT_EQ(rows->row(list->RefLst->selectedRow()).caption, "RAMIPRIL-PANNON 5 mg tabletta 30x");
    vmtest::press(Qt::Key_Menu);
    vm::RpPage *rp = w.Rp();
    ASSERT_EQ(w.MainPage->currentWidget(), w.TabRp);
    ASSERT_EQ(vmtest::focused(), widget(rp->Mennyiseg));

    // Quantity; the title one arrow up from "Normatív" (round to "Egyedi
    // támogatás"); the packaging three arrows down.
    vmtest::type("2");
    vmtest::tab();
    EXPECT_EQ(vmtest::focused(), widget(rp->MennyisegLatinul));
    vmtest::tab();
    ASSERT_EQ(vmtest::focused(), widget(rp->JogcimGrp->button(0)));
    vmtest::press(Qt::Key_Up);
    EXPECT_EQ(rp->JogcimGrp->itemIndex(), 9);
    vmtest::tab();
    ASSERT_EQ(vmtest::focused(), widget(rp->KiszertipGrp->button(0)));
    for (int i = 0; i < 3; ++i)
        vmtest::press(Qt::Key_Down);
    EXPECT_EQ(rp->KiszertipGrp->itemText(rp->KiszertipGrp->itemIndex()), "Tabl.Orig No.");

    // The D.S. from the phrase list: typed until it finds the phrase, Return.
    vmtest::tab(3);
    ASSERT_EQ(vmtest::focused(), widget(rp->GyogyszerDs));
    vmtest::tab();
    ASSERT_EQ(vmtest::focused(), rp->RpDsList->edit());
    vmtest::type("Naponta 2x1 tablettát é");
    vmtest::press(Qt::Key_Return);
    EXPECT_EQ(rp->GyogyszerDs->toPlainText(), u("D.S.:\nNaponta 2x1 tablettát étkezés után"));

    // The BNO from the tree: Alt+K, the search typed, Return, Return.
    vmtest::alt('k');
    ASSERT_EQ(vmtest::focused(), widget(rp->BnoEdt));
    vmtest::type("e1190");   // the search ignores letter case
    vmtest::press(Qt::Key_Return);
    ASSERT_EQ(vmtest::focused(), widget(rp->BnoTree));
    vmtest::press(Qt::Key_Return);
    EXPECT_EQ(rp->BetegBNO->text(), "E1190");

    // "Csak ment": Alt+C.
    EXPECT_TRUE(recorded().texts().isEmpty()) << recorded().texts().join('|').toStdString();
    vmtest::alt('c');
    EXPECT_EQ(recorded().texts(), QStringList{u("Recept elmentve.")});

    const std::string record = cp("RAMIPRIL-PANNON 5 mg tabletta 30x;2;Tabl.Orig No.;Egyedi támogatás;Helyettesíthető;"
                                  "D.S.: Naponta 2x1 tablettát étkezés után;E1190;00123             ;000001001;991;;~");
    std::string want = original;
    want.insert(want.find("\r\n\r\n[OrvosAdatok]") + 2, "Felirt gyogyszerek=" + record + "\r\n");
    EXPECT_EQ(vm::files::readAll(data.path("OrdaBeteg.ini")).value_or(""), want);
}

// A letter typed into a number field: the conversion error, in Hungarian.
TEST_F(KeyboardInTvm, ALetterInTheQuantityIsToldInHungarian)
{
    vm::Tvm w("-r");
    w.resize(1024, 768);
    vmtest::activate(&w);
    auto *list = w.TabRef->findChild<vm::RefListPage *>();
    ASSERT_TRUE(list);
    ASSERT_EQ(vmtest::focused(), list->Gylist->edit());
    vmtest::type("RAMIPRIL-PANNON 5");
    vmtest::press(Qt::Key_Return);
    vmtest::press(Qt::Key_Menu);
    vm::RpPage *rp = w.Rp();
    ASSERT_EQ(vmtest::focused(), widget(rp->Mennyiseg));
    recorded().clear();
    vmtest::type("2a");
    ASSERT_EQ(recorded().shown.size(), 1u) << recorded().texts().join('|').toStdString();
    EXPECT_EQ(recorded().shown[0].kind, vm::RecordingDialogs::Shown::Exception);
    EXPECT_EQ(recorded().shown[0].text, u("'2a' nem érvényes egész szám"));
}

} // namespace
