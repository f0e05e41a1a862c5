// The main window on a doctor's screen, on the sample database: every page
// lays out in 1024 x 768 whatever the data put into its captions, name
// lists show whole names, and what code selects is in view.
#include "reffixture.h"

#include "core/globaldata.h"
#include "platform/itemviews.h"
#include "platform/recordingdialogs.h"
#include "platform/simplecombo.h"
#include "single/Vmmain.h"
#include "pages/drugs/hatoanyag.h"
#include "pages/drugs/leiras.h"
#include "pages/drugs/reflist.h"
#include "pages/drugs/reflistview.h"
#include "support/outside.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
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

} // namespace
