// The prescription page's print settings and its print: the offsets panel
// that F11 in the journal-number field shows, "Ment", the layout and print
// mode groups written through at once, and PrintRp on a filled page.
#include "descpagedata.h"
#include "rpprintdata.h"

#include "core/regdefaults.h"
#include "platform/events.h"
#include "platform/maskedit.h"
#include "platform/radiogroup.h"
#include "platform/recordingdialogs.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "pages/rp/Rp2f.h"
#include "pages/rp/Rp3u.h"
#include "pages/rp/rp.h"
#include "platform/richedit.h"
#include "support/modal.h"
#include "support/privatestore.h"
#include "support/qtprinters.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

constexpr double kPx = 25.4 / 96;

vm::RecordingDialogs &recorded()
{
    return static_cast<vm::RecordingDialogs &>(vm::dialogs());
}

class RpPrintPage : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(store.isValid());
        vm::InitRegDefaults();
        shared.Rp2 = &rp2;
        shared.Rp3 = &rp3;
        shared.ZarasDatum = "2024.03.01.";
        page = newPage();
        recorded().clear();
    }

    // A page as the program's first show of it leaves it.
    std::unique_ptr<vm::RpPage> newPage()
    {
        auto p = std::make_unique<vm::RpPage>(vm::PageContext{data, shared, nav});
        p->SetClock([] { return vmtest::sampleNow().date(); });
        p->LoadPrintSettings();
        return p;
    }

    std::vector<QString> edits() const
    {
        return {page->LeftAlloRegi->text(), page->TopAlloRegi->text(), page->LeftAllo->text(),
                page->TopAllo->text(),      page->LeftFekvo->text(),   page->TopFekvo->text()};
    }

    static void key(QWidget *w, int k)
    {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(w, &press);
    }

    static int stored(std::string_view key) { return vmtest::PrivateStore::storedInt(key); }

    // Fills the page's fields as the sample prescription has them.
    void fill(const vm::RpPrintData &d)
    {
        using vm::RpPage;
        RpPage &p = *page;
        RpPage::setCp(p.FelirDat, d.FelirDat);   // before the birth date, whose handler reads it
        RpPage::setCp(p.BetegNev, d.BetegNev);
        RpPage::setCp(p.BetegCim1, d.BetegCim1);
        RpPage::setCp(p.BetegCim2, d.BetegCim2);
        RpPage::setCp(p.BetegSzulDat, d.BetegSzulDat);
        RpPage::setCp(p.BetegTAJ, d.BetegTAJ);
        RpPage::setCp(p.BetegBNO, d.BetegBNO);
        p.RpItemKind = d.RpItemKind;
        p.TttKod = d.TttKod;
        RpPage::setCp(p.GyogyszerNev, d.GyogyszerNev);
        RpPage::setCp(p.Mennyiseg, d.Mennyiseg);
        p.JogcimGrp->setItemIndex(d.JogcimIdx);
        p.KiszertipGrp->setItemIndex(d.KiszertipIdx);
        RpPage::setMemoLines(p.GyogyszerDs, d.GyogyszerDs);
        RpPage::setCp(p.NaploSzam, d.NaploSzam);
        p.RpNevSor = d.RpNevSor;
        p.RpKiszSor = d.RpKiszSor;
    }

    vmtest::PrivateStore store;
    vm::GlobalData data;
    vm::SharedState shared;
    vm::test::FakeNavigator nav;
    vm::TRp2 rp2;
    vm::TRp3 rp3;
    std::unique_ptr<vm::RpPage> page;
};

} // namespace

TEST_F(RpPrintPage, FirstShowShowsTheStoredSettings)
{
    EXPECT_EQ(edits(), (std::vector<QString>{"160", "8", "160", "8", "655", "8"}));
    EXPECT_EQ(page->RpMargins, (std::array<int, 6>{160, 8, 160, 8, 655, 8}));
    EXPECT_EQ(page->RpFormat->itemIndex(), 0);
    EXPECT_EQ(page->PrintModeGrp->itemIndex(), 0);
    EXPECT_TRUE(page->RpMarginPanel->isHidden());
}

TEST_F(RpPrintPage, F11InTheJournalNumberShowsAndHidesTheOffsets)
{
    // The page in no more room than the smallest window leaves it (1024 x
    // 768 less the frame, the tabs and the back button).
    page->resize(1008, 680);
    page->show();
    QApplication::processEvents();
    const int columnWidth = page->RpPanel->width();
    const QSize least = page->minimumSizeHint();
    key(page->NaploSzam, Qt::Key_F11);
    QApplication::processEvents();
    EXPECT_FALSE(page->RpMarginPanel->isHidden());
    // The panel takes its place above the print button, from the extra
    // text's room: the page asks for no more room than before (the whole
    // window's fit is its own test), the columns keep their widths, and the
    // panel covers nothing (the permanent drugs, the journal-number field).
    EXPECT_LE(page->minimumSizeHint().height(), least.height());
    EXPECT_LE(page->minimumSizeHint().width(), least.width());
    EXPECT_EQ(page->RpPanel->width(), columnWidth);
    const auto place = [&](QWidget *w) { return QRect(w->mapTo(page.get(), QPoint(0, 0)), w->size()); };
    const QRect panel = place(page->RpMarginPanel);
    EXPECT_TRUE(page->rect().contains(panel));
    for (QWidget *w : {static_cast<QWidget *>(page->GyChLst), static_cast<QWidget *>(page->NaploSzam),
                       static_cast<QWidget *>(page->RpPanel), static_cast<QWidget *>(page->RpE),
                       static_cast<QWidget *>(page->DosagePanel), static_cast<QWidget *>(page->RpPrint)})
        EXPECT_FALSE(panel.intersects(place(w))) << w->objectName().toStdString();
    EXPECT_GE(page->RpE->height(), 40);
    key(page->NaploSzam, Qt::Key_F10);
    EXPECT_FALSE(page->RpMarginPanel->isHidden());
    key(page->NaploSzam, Qt::Key_F11);
    EXPECT_TRUE(page->RpMarginPanel->isHidden());
    key(page->SzoAzon, Qt::Key_F11);
    EXPECT_TRUE(page->RpMarginPanel->isHidden());
}

// -5 is kept as 1005, used by the next print at once and shown again after
// a restart.
TEST_F(RpPrintPage, MentKeepsANegativeOffset)
{
    page->TopAllo->setText("-5");
    page->LeftAllo->setText("1000");
    page->SaveNewMargins->click();
    EXPECT_TRUE(recorded().texts().isEmpty()) << recorded().texts().join('|').toStdString();
    EXPECT_EQ(stored("\\Software\\Velmora\\RpData\\TopAllo"), 1005);
    EXPECT_EQ(stored("\\Software\\Velmora\\RpData\\LeftAllo"), 1000);
    EXPECT_EQ(page->RpMargins[vm::kTopAllo], -5);

    page->RpFormat->setItemIndex(1);
    page->PrintModeGrp->setItemIndex(1);
    fill(vmtest::samplePrescription());
    double top = 0, left = 0;
    vmtest::onModal([&](QWidget *) {
        top = rp2.Nev->topMm();
        left = rp2.Nev->leftMm();
    });
    vm::guard([&] { page->PrintRp(); });
    EXPECT_NEAR(top, 41.3 - 5 * kPx, 1e-9);
    EXPECT_NEAR(left, 10.1 + 1000 * kPx, 1e-9);

    const auto again = newPage();
    EXPECT_EQ(again->TopAllo->text(), "-5");
    EXPECT_EQ(again->LeftAllo->text(), "1000");
    EXPECT_EQ(again->RpFormat->itemIndex(), 1);
    EXPECT_EQ(again->PrintModeGrp->itemIndex(), 1);
}

TEST_F(RpPrintPage, MentStoresNothingWhenAnEntryIsWrong)
{
    page->LeftAlloRegi->setText("20");
    page->LeftAllo->setText("1001");
    page->TopFekvo->setText("x");
    page->SaveNewMargins->click();
    ASSERT_EQ(recorded().texts().size(), 1);
    const QString message = recorded().texts().first();
    EXPECT_TRUE(message.contains("Új álló Bal: 1001")) << message.toStdString();
    EXPECT_TRUE(message.contains("Új fekvo Felso: 'x'")) << message.toStdString();
    EXPECT_EQ(stored("\\Software\\Velmora\\RpData\\LeftAlloRegi"), 160);
    EXPECT_EQ(stored("\\Software\\Velmora\\RpData\\LeftAllo"), 160);
    EXPECT_EQ(page->RpMargins, (std::array<int, 6>{160, 8, 160, 8, 655, 8}));
}

TEST_F(RpPrintPage, LayoutAndPrintModeAreWrittenAtOnce)
{
    page->RpFormat->button(2)->click();
    EXPECT_EQ(stored(vm::kRpFormatIdxKey), 2);
    page->PrintModeGrp->button(1)->click();
    EXPECT_EQ(stored(vm::kRpPrintModeIdxKey), 1);
}

// Keys deleted after start-up: -1 everywhere, and nothing written back.
TEST_F(RpPrintPage, DeletedKeysReadAsMinusOneAndStayDeleted)
{
    vm::Registry().deleteKey("\\Software\\Velmora\\RpData");
    page = newPage();
    EXPECT_EQ(edits(), (std::vector<QString>{"-1", "-1", "-1", "-1", "-1", "-1"}));
    EXPECT_EQ(page->RpFormat->itemIndex(), -1);
    EXPECT_EQ(page->PrintModeGrp->itemIndex(), -1);
    page->TopAllo->setText("4");
    page->SaveNewMargins->click();
    page->RpFormat->button(1)->click();
    page->PrintModeGrp->button(0)->click();
    EXPECT_EQ(page->RpMargins[vm::kTopAllo], 4);
    EXPECT_FALSE(vm::Registry().keyExists("\\Software\\Velmora\\RpData"));
    EXPECT_TRUE(recorded().texts().isEmpty()) << recorded().texts().join('|').toStdString();
}

// What the page holds is what the forms print: the old form, 40 pixels
// further right than its stored offset.
TEST_F(RpPrintPage, PrintRpFillsTheFormsFromThePage)
{
    vm::RpPrintData d = vmtest::samplePrescription();
    d.JogcimIdx = 4;
    fill(d);
    page->NemHelyett->setChecked(true);
    page->PrintModeGrp->setItemIndex(1);
    double left = 0;
    vmtest::onModal([&](QWidget *) { left = rp3.Nev->leftMm(); });
    vm::guard([&] { page->PrintRp(); });
    EXPECT_NEAR(left, 10.1 + (160 + 40) * kPx, 1e-9);
    EXPECT_EQ(rp3.Nev->leftMm(), rp3.Nev->left);

    d.NemHelyett = true;
    EXPECT_EQ(rp3.Nev->text, "Kovács Mária");
    EXPECT_EQ(rp3.Euk->text, "X");
    EXPECT_EQ(rp3.NemHely->text, "X");
    EXPECT_EQ(rp2.Naploszam->text, "2 0 2 4 / 0 3 1 2");
    EXPECT_EQ(rp3.BarCode->fontText, vm::EncodeCode128C(vm::BuildRpBarCode(d, vmtest::sampleNow())));
    QStringList body;
    for (const std::string &line : vm::RpBodyLines(d))
        body << vm::text::fromCp1250(line);
    EXPECT_EQ(rp3.RpTxt->lines, body);
}

// Printing straight to a printer that is not there: the print layer's
// message, and the fields back at their design places.
TEST_F(RpPrintPage, NoPrinterIsShownAndTheFormIsBack)
{
    fill(vmtest::samplePrescription());
    EXPECT_FALSE(vm::guard([&] { page->PrintRp(); }));
    ASSERT_EQ(recorded().shown.size(), 1u) << recorded().texts().join("|").toStdString();
    EXPECT_EQ(recorded().shown[0].kind, vm::RecordingDialogs::Shown::Exception);
    EXPECT_TRUE(recorded().shown[0].text.startsWith("Nincs nyomtató")) << recorded().shown[0].text.toStdString();
    for (const auto &c : rp3.RpQR.controls())
        EXPECT_EQ(c->leftMm(), c->left) << c->name.toStdString();
}
