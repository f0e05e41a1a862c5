// The main window on a doctor's screen, on the sample database: every page
// lays out in 1024 x 768 whatever the data put into its captions, name
// lists show whole names, what tells two rows or two choices apart (a
// strength, a pack size, a decree point, a code) is in sight without a tool
// tip, every caption reads whole, and what code selects is in view.
#include "reffixture.h"

#include "core/globaldata.h"
#include "platform/elide.h"
#include "platform/itemviews.h"
#include "platform/recordingdialogs.h"
#include "platform/simplecombo.h"
#include "single/Vmmain.h"
#include "pages/drugs/hatoanyag.h"
#include "pages/drugs/leiras.h"
#include "pages/drugs/reflist.h"
#include "pages/drugs/reflistview.h"
#include "pages/check/mellekhatas.h"
#include "pages/reference/bnotab.h"
#include "pages/reference/tamlist.h"
#include "pages/rp/rp.h"
#include "platform/maskedit.h"
#include "platform/radiogroup.h"
#include "platform/tablistbox.h"
#include "support/keys.h"
#include "support/outside.h"
#include "support/shownwhole.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDir>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

class LayoutInTvmTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        vmtest::resetRegistry();
        oldDir = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(QString::fromUtf8(VM_SAMPLE_DATA_DIR)));
    }
    void TearDown() override
    {
        w.reset();
        QDir::setCurrent(oldDir);
        vmtest::restoreRegistry();
    }

    void start(const QSize &size, const std::string &cmdLine = "-r")
    {
        w = std::make_unique<vm::Tvm>(cmdLine);
        w->resize(size);
        w->show();
        QApplication::processEvents();
        ref = qobject_cast<vm::RefListPage *>(w->PageOn(w->TabRef));
        leir = qobject_cast<vm::LeirPage *>(w->PageOn(w->TabLeir));
        ha = qobject_cast<vm::HaPage *>(w->PageOn(w->TabHa));
        ASSERT_TRUE(ref && leir && ha);
    }

    // The long TFX captions: the text search "gátlók", then "Következo" to
    // the platelet inhibitors (both EÜ kinds), then the code search for
    // group A, whose drugs have all three kinds.
    void listAllTfxKinds()
    {
        w->ShowTab(w->TabRef);
        ref->AtcTxtEdt->setText(QStringLiteral("gátlók"));
        ref->AtcTxtKeres->click();
        ref->AtcTxtNext->click();
        ASSERT_EQ(ref->CurAtc.substr(0, 6), "B01A C");
        EXPECT_EQ(ref->TfxTerment->text(), QStringLiteral("Eü. kiemelt TFX azonosak listázása"));
        QApplication::processEvents();
        EXPECT_EQ(outside(), QStringList());

        ref->AtcKodEdt->setText(QStringLiteral("A"));
        ref->AtcKodKeres->click();
        ASSERT_TRUE(ref->TfxNorm->isEnabled() && ref->TfxTerkot->isEnabled() && ref->TfxTerment->isEnabled());
        EXPECT_EQ(ref->TfxNorm->text(), QStringLiteral("Normatív TFX azonosak listázása"));
        QApplication::processEvents();
    }

    // The product with the longest name, described.
    void describeLongestName()
    {
        int best = -1, kind = 1;
        QString longest;
        for (const auto &[list, k] : {std::pair{&w->GyCb, 1}, std::pair{&w->TapCb, 0}})
            for (int i = 0; i < list->size(); ++i)
                if ((*list)[i].size() > longest.size()) {
                    longest = (*list)[i];
                    best = k == 1 ? i : i + vm::globals().DrugCount();
                    kind = k;
                }
        w->GoToLeirTabKind(best, kind, w->TabRef);
        QApplication::processEvents();
        ASSERT_EQ(leir->GyList2()->itemText(leir->GyList2()->itemIndex()), longest);
    }

    // Every sheet of every page control of the window, nested ones too.
    std::vector<QWidget *> allSheets() const
    {
        std::vector<QWidget *> sheets;
        for (QTabWidget *pages : w->findChildren<QTabWidget *>())
            for (int i = 0; i < pages->count(); ++i)
                sheets.push_back(pages->widget(i));
        return sheets;
    }

    // Makes sheet current in its page control and in every one around it.
    static void showSheet(QWidget *sheet)
    {
        for (QWidget *w = sheet; w; w = w->parentWidget())
            if (auto *pages = qobject_cast<QTabWidget *>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr))
                if (pages->indexOf(w) >= 0)
                    pages->setCurrentWidget(w);
        QApplication::processEvents();
    }

    QStringList outside() const { return vmtest::ControlsOutside(w.get()); }

    void expectEveryPageFits(const QSize &screen)
    {
        for (QWidget *sheet : allSheets()) {
            showSheet(sheet);
            const QString name = sheet->objectName();
            EXPECT_LE(w->minimumSizeHint().width(), screen.width()) << name.toStdString();
            EXPECT_LE(w->minimumSizeHint().height(), screen.height()) << name.toStdString();
            EXPECT_EQ(w->size(), screen) << name.toStdString();
            EXPECT_EQ(outside(), QStringList()) << name.toStdString();
        }
    }

    // Every item of view shows whole.
    static void expectWholeNames(const QAbstractItemView *view, const char *what)
    {
        const QAbstractItemModel *m = view->model();
        for (int r = 0; r < m->rowCount(); ++r) {
            const QRect rect = view->visualRect(m->index(r, 0));
            const int needed = view->fontMetrics().horizontalAdvance(m->index(r, 0).data().toString());
            EXPECT_GE(std::min(rect.width(), view->viewport()->width()), needed)
                << what << ": " << m->index(r, 0).data().toString().toStdString();
        }
    }

    static bool inView(const QAbstractItemView *view)
    {
        const QRect r = view->visualRect(view->currentIndex());
        return view->currentIndex().isValid() && view->viewport()->rect().intersects(r) &&
               r.top() >= 0 && r.bottom() <= view->viewport()->height();
    }

    // Every row of the detailed list shows the figures of its caption (the
    // strength, the pack size), and no two rows read the same.
    void expectRowsTellApart(const char *drug) const
    {
        const vm::RefListModel *m = ref->RefLst->refModel();
        QStringList shown;
        for (int r = 0; r < m->rowCount(); ++r) {
            const QModelIndex ix = m->index(r, 0);
            const QString caption = ix.data().toString();
            shown << vm::shownItemText(ref->RefLst, ix);
            EXPECT_EQ(vmtest::figuresOf(shown.last()), vmtest::figuresOf(caption))
                << drug << ": " << caption.toStdString() << " as " << shown.last().toStdString();
        }
        shown.removeDuplicates();
        EXPECT_EQ(shown.size(), m->rowCount()) << drug;
    }

    // Lists every drug of the name list in turn; returns the row caption
    // that takes the most room (the longest real package name).
    QString walkEveryDrug()
    {
        QString longest;
        const QFontMetrics fm = ref->RefLst->fontMetrics();
        for (int i = 0; i < ref->Gylist->count(); ++i) {
            ref->Gylist->setItemIndex(i);
            QApplication::processEvents();
            const std::string drug = ref->Gylist->itemText(i).toStdString();
            expectRowsTellApart(drug.c_str());
            for (int r = 0; r < ref->RefLst->refModel()->rowCount(); ++r) {
                const QString caption = ref->RefLst->refModel()->index(r, 0).data().toString();
                if (fm.horizontalAdvance(caption) > fm.horizontalAdvance(longest))
                    longest = caption;
            }
        }
        return longest;
    }

    // Lists the drug whose name begins with name and selects the row whose
    // caption is caption (its first row for "").
    void selectPackage(const QString &name, const QString &caption = {})
    {
        w->ShowTab(w->TabRef);
        int drug = -1;
        for (int i = 0; i < ref->Gylist->count() && drug < 0; ++i)
            if (ref->Gylist->itemText(i).startsWith(name))
                drug = i;
        ASSERT_GE(drug, 0) << name.toStdString();
        ref->Gylist->setItemIndex(drug);
        QApplication::processEvents();
        const vm::RefListModel *m = ref->RefLst->refModel();
        int row = caption.isEmpty() ? 0 : -1;
        for (int r = 0; r < m->rowCount() && row < 0; ++r)
            if (m->index(r, 0).data().toString() == caption)
                row = r;
        ASSERT_GE(row, 0) << caption.toStdString();
        ref->RefLst->selectRowAt(row);
        ref->ShowRefSubPanel();
        QApplication::processEvents();
    }

    std::unique_ptr<vm::Tvm> w;
    vm::RefListPage *ref = nullptr;
    vm::LeirPage *leir = nullptr;
    vm::HaPage *ha = nullptr;
    QString oldDir;
};

TEST_F(LayoutInTvmTest, EveryPageFitsA1024x768WindowWhateverTheDataPutsInIt)
{
    const QSize screen(1024, 768);
    start(screen);
    listAllTfxKinds();
    ref->RefLst->selectRowAt(0);
    ref->ShowRefSubPanel();
    describeLongestName();
    expectEveryPageFits(screen);

    // The TFX listing disables the buttons again; their long captions stay.
    w->ShowTab(w->TabRef);
    ref->TfxNormClick();
    expectEveryPageFits(screen);
}

TEST_F(LayoutInTvmTest, TheStartPictureFitsTooAndCoversThePages)
{
    const QSize screen(1024, 768);
    start(screen, "");
    EXPECT_TRUE(w->Phs0Panel->isVisible());
    EXPECT_EQ(w->Phs0Panel->geometry(), w->rect());
    EXPECT_LE(w->minimumSizeHint().width(), screen.width());
    EXPECT_LE(w->minimumSizeHint().height(), screen.height());
    EXPECT_EQ(outside(), QStringList());
}

TEST_F(LayoutInTvmTest, NameListsShowWholeNames)
{
    start(QSize(1280, 1024));
    w->ShowTab(w->TabRef);
    QApplication::processEvents();
    expectWholeNames(ref->Gylist->list(), "Gylist");
    w->ShowTab(w->TabLeir);
    QApplication::processEvents();
    expectWholeNames(leir->GyList2()->list(), "GyList2");
    w->ShowTab(w->TabHa);
    ha->HaList()->setItemIndex(0);
    ha->HaKeresClick();
    QApplication::processEvents();
    expectWholeNames(ha->HaList()->list(), "HaList");
    expectWholeNames(ha->HaGyList(), "HaGyList");
}

TEST_F(LayoutInTvmTest, WhatCodeSelectsIsInView)
{
    start(QSize(1024, 768));
    w->ShowTab(w->TabRef);
    QApplication::processEvents();
    ASSERT_GT(ref->Gylist->count() * ref->Gylist->list()->sizeHintForRow(0),
              ref->Gylist->list()->viewport()->height());   // the list scrolls

    // A drug far down the list: its row, its tree node and, after a double
    // click, its line on the description page are all in view.
    const int last = ref->Gylist->count() - 1;
    ref->Gylist->setItemIndex(last);
    QApplication::processEvents();
    EXPECT_TRUE(inView(ref->Gylist->list()));
    EXPECT_TRUE(inView(ref->AtcTree));
    EXPECT_TRUE(inView(ref->RefLst));
    ref->RefLstDblClick();
    QApplication::processEvents();
    ASSERT_EQ(w->MainPage->currentWidget(), w->TabLeir);
    EXPECT_EQ(leir->GyList2()->itemIndex(), last);
    EXPECT_TRUE(inView(leir->GyList2()->list()));

    // The same line again, after the doctor scrolled away.
    w->BackTo->click();
    leir->GyList2()->list()->scrollToTop();
    ref->RefLstDblClick();
    QApplication::processEvents();
    EXPECT_TRUE(inView(leir->GyList2()->list()));
}

// The detailed list at 1024 x 768 with the name column's stored 229
// pixels: every package of every drug shows its strength and pack size
// (the two ATORVASZTATIN-PANNON 20 mg rows differ in "30x" and "90x"), the
// column captions read whole ("Fizetendo" on two lines), and so do the TFX
// buttons and the selection panel's buttons with the longest drug name.
TEST_F(LayoutInTvmTest, TheDetailedListShowsWhatTellsItsRowsApart)
{
    start(QSize(1024, 768));
    w->ShowTab(w->TabRef);
    QApplication::processEvents();
    EXPECT_EQ(ref->RefLst->columnWidth(0), 229);
    const QString longest = walkEveryDrug();
    EXPECT_EQ(vmtest::cutHeaderCaptions(ref->RefLst), QStringList());

    selectPackage(QStringLiteral("ATORVASZTATIN-PANNON 20"));
    const vm::RefListModel *m = ref->RefLst->refModel();
    QStringList atorva;
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->index(r, 0).data().toString().startsWith(QStringLiteral("ATORVASZTATIN-PANNON 20 mg")))
            atorva << vm::shownItemText(ref->RefLst, m->index(r, 0));
    ASSERT_EQ(atorva.size(), 2);
    EXPECT_NE(atorva[0], atorva[1]);

    listAllTfxKinds();
    EXPECT_EQ(vmtest::cutButtons({ref->TfxNorm, ref->TfxTerkot, ref->TfxTerment}), QStringList());

    // The longest drug name first in the panel's captions.
    QString name;
    for (const QString &drug : w->GyCb)
        if (drug.section(' ', 0, 0).size() > name.size())
            name = drug.section(' ', 0, 0);
    selectPackage(name);
    ASSERT_TRUE(ref->RefSubPanel->isVisible());
    EXPECT_TRUE(ref->GoToRpTab->text().startsWith(name));
    EXPECT_EQ(vmtest::cutButtons({ref->ShowGyOnLeirTab, ref->GoToRpTab}), QStringList());
    EXPECT_EQ(outside(), QStringList());

    // The ATC tree's groups keep their codes.
    EXPECT_EQ(vmtest::cutNodes(ref->AtcTree), QStringList());
    EXPECT_FALSE(longest.isEmpty());
}

// The description page reached from the detailed list: its back button is
// as tall as its caption needs, and the name list and the description have
// the rest of the page.
TEST_F(LayoutInTvmTest, TheBackButtonLeavesThePageItsRoom)
{
    start(QSize(1024, 768));
    describeLongestName();
    ASSERT_TRUE(w->BackTo->isVisible());
    auto *back = qobject_cast<vm::ElidingButton *>(w->BackTo);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->height(), back->heightForWidth(back->width()));
    EXPECT_EQ(leir->geometry().bottom(), w->TabLeir->height() - 1 - w->TabLeir->layout()->contentsMargins().bottom());
}

// Whichever page is up (and highlighted), every tab caption of the window
// reads whole at 1024 x 768.
TEST_F(LayoutInTvmTest, EveryTabCaptionReadsWhole)
{
    start(QSize(1024, 768));
    for (QWidget *sheet : allSheets()) {
        showSheet(sheet);
        EXPECT_EQ(vmtest::cutTabs(w.get()), QStringList()) << sheet->objectName().toStdString();
    }
}

// The prescription at 1024 x 768: the longest package name of the sample
// with its pack size, an 18-digit "Vény sorszáma" typed in, and the EÜ
// decree lists with their points (12 and 13 as well as I4) and their
// descriptions; the BNO tree of the code choice.
TEST_F(LayoutInTvmTest, ThePrescriptionShowsTheWholeNameNumberAndDecreePoints)
{
    start(QSize(1024, 768));
    w->ShowTab(w->TabRef);
    const QString longest = walkEveryDrug();
    ASSERT_TRUE(longest.startsWith(QStringLiteral("OMEPRAZOL-ALDAVIA"))) << longest.toStdString();
    int drug = -1;
    for (int i = 0; i < w->GyCb.size() && drug < 0; ++i)
        if (w->GyCb[i].startsWith(longest.section(' ', 0, 0)))
            drug = i;
    selectPackage(w->GyCb.value(drug), longest);
    ref->GoToRpTabClick();
    QApplication::processEvents();
    vm::RpPage *rp = w->Rp();
    ASSERT_EQ(w->MainPage->currentWidget(), w->TabRp);
    EXPECT_EQ(rp->GyogyszerNev->text(), longest);
    EXPECT_TRUE(vmtest::lineEditShowsWhole(rp->GyogyszerNev));

    rp->VenyNo->setFocus();
    rp->VenyNo->clear();
    rp->VenyNo->setCursorPosition(0);
    vmtest::type("123456789012345678");
    EXPECT_EQ(rp->VenyNo->text(), QStringLiteral("123456789012345678"));
    EXPECT_TRUE(vmtest::lineEditShowsWhole(rp->VenyNo));
    EXPECT_EQ(outside(), QStringList());

    ASSERT_EQ(rp->BnoKodokCaption(), QString::fromUtf8("Kódtábla"));
    rp->BnoKodok->click();
    QApplication::processEvents();
    ASSERT_FALSE(rp->BnoTree->isHidden());
    EXPECT_EQ(vmtest::cutNodes(rp->BnoTree), QStringList());

    for (const char *name : {"KLOPIDOGREL-MEDIVAL", "GLIMEPIRID-MEDIVAL"}) {
        selectPackage(QString::fromLatin1(name));
        ref->GoToRpTabClick();
        QApplication::processEvents();
        int lists = 0;
        for (int title : {4, 5, 7, 8}) {
            if (!rp->JogcimGrp->button(title)->isEnabled())
                continue;
            rp->JogcimGrp->button(title)->click();
            QApplication::processEvents();
            if (rp->BnoEuLst->isHidden() || rp->BnoEuLst->count() == 0)
                continue;
            ++lists;
            EXPECT_EQ(vmtest::cutLines(rp->BnoEuLst), QStringList()) << name << " " << title;
        }
        EXPECT_GT(lists, 0) << name;
    }
}

// The side-effect tree, the BNO tree with its list of hits, and the
// subsidy-decree tree, every branch open, at 1024 x 768: no node and no
// listed hit ends in "…".
TEST_F(LayoutInTvmTest, TreesAndListsOfDescriptionsReadWhole)
{
    start(QSize(1024, 768));
    auto *mh = qobject_cast<vm::MhPage *>(w->PageOn(w->TabMh));
    ASSERT_TRUE(mh);
    w->ShowTab(w->TabMh);
    QApplication::processEvents();
    EXPECT_EQ(vmtest::cutNodes(mh->MhTree), QStringList());

    auto *bno = qobject_cast<vm::BnoPage *>(w->PageOn(w->TabBno));
    ASSERT_TRUE(bno);
    w->ShowTab(w->TabBno);
    bno->BnoEdt2->setText(QStringLiteral("a"));
    bno->BnoTree2Keres->click();
    QApplication::processEvents();
    QApplication::processEvents();
    ASSERT_GT(bno->FoundBnoLst->count(), 20);
    EXPECT_EQ(vmtest::cutLines(bno->FoundBnoLst), QStringList());
    EXPECT_EQ(vmtest::cutNodes(bno->BnoTree2), QStringList());

    auto *tam = qobject_cast<vm::TamPage *>(w->PageOn(w->TabTam));
    ASSERT_TRUE(tam);
    w->ShowTab(w->TabTam);
    QApplication::processEvents();
    EXPECT_EQ(vmtest::cutNodes(tam->RendeletTree), QStringList());
    EXPECT_EQ(outside(), QStringList());
}

} // namespace
