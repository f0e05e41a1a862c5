// BNO choice, decree eligibility and the hand-over to the specialist's
// recommendation. Each handler is wired to its control by the page; the
// BNO choice also runs when an EÜ title is clicked (JogcimGrpClick).
#include "pages/rp/rp.h"

#include "core/globaldata.h"
#include "core/paths.h"
#include "platform/cursor.h"
#include "platform/dialogs.h"
#include "platform/elide.h"
#include "platform/radiogroup.h"
#include "platform/richedit.h"
#include "platform/tablistbox.h"
#include "platform/text.h"
#include "platform/treetext.h"
#include "pages/rp/eubno.h"
#include "pages/treesearch.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

namespace vm {

namespace {

QString u(const char *utf8) { return QString::fromUtf8(utf8); }

bool opensEuList(int jogcimIndex) { return IsEuTitle(jogcimIndex); }

} // namespace

void RpPage::SetBnoMode(BnoMode mode)
{
    ShowNormalMode();
    if (mode == BnoMode::Normal)
        return;
    for (QWidget *w : {static_cast<QWidget *>(RpPanel), static_cast<QWidget *>(RpE),
                       static_cast<QWidget *>(RpEgyebTxt), static_cast<QWidget *>(RpPrint),
                       static_cast<QWidget *>(RpSaveOnly), static_cast<QWidget *>(RpSzakJav)})
        w->hide();
    BnoKodok->setText(u("&Beilleszt"));
    if (mode == BnoMode::EuList) {
        BnoEuLst->show();
        MsgLabel->show();
        return;
    }
    for (QWidget *w : {static_cast<QWidget *>(BnoTree), static_cast<QWidget *>(BnoLabel),
                       static_cast<QWidget *>(BnoEdt), static_cast<QWidget *>(BnoKeres),
                       static_cast<QWidget *>(BnoNext), static_cast<QWidget *>(BnoCollapse)})
        w->show();
}

// An opened choice takes the keyboard, unless the doctor is going through
// the titles with the arrows (an EÜ title opens its list on the way).
void RpPage::FocusBnoChoice(QWidget *w)
{
    if (!JogcimGrp->isAncestorOf(QApplication::focusWidget()))
        w->setFocus(Qt::OtherFocusReason);
}

QString RpPage::BnoKodokCaption() const { return plainCaption(BnoKodok->text()); }

// Back from a list to the page: the focus to the code just put in, rather
// than to wherever Qt sends it from the hidden list.
void RpPage::LeaveBnoChoice()
{
    const bool hadFocus = BnoTree->hasFocus() || BnoEuLst->hasFocus() || BnoEdt->hasFocus();
    SetBnoMode(BnoMode::Normal);
    if (hadFocus)
        BetegBNO->setFocus(Qt::OtherFocusReason);
}

void RpPage::LoadBnoTree()
{
    if (BnoTreeLoaded)
        return;
    HourGlass wait;
    treetext::loadFromFile(BnoTree, JoinPath(m_ctx.data.DataPath, "bno.tre"));
    BnoTreeLoaded = true;
}

void RpPage::EuRendEdtChange()
{
    // A later item recommended without a decree must not carry the points
    // and the percentage of the decree shown before.
    if (EuRendEdt->text().isEmpty()) {
        EuRendTxt.clear();
        EuRendLeiras.clear();
        SzjFlag.clear();
    }
    RefreshRpPanel();
}

void RpPage::BnoKodokClick()
{
    EuRendEdt->clear();
    const int title = JogcimGrp->itemIndex();
    const bool listOpen = BnoKodokCaption() == u("Beilleszt");
    if (opensEuList(title) && !listOpen) {
        if (RpItemKind != rikGy)
            return;
        const EuList list = BuildEuList(EmeltPontok, KiemeltPontok, title,
                                        JoinPath(m_ctx.data.DataPath, "bnohr.dat"));
        if (list.result != EuResult::Ok) {
            showMessage(EuMessage(list.result));
            return;
        }
        BnoEuLst->clear();
        for (const std::string &entry : list.entries)
            BnoEuLst->addItem(text::fromCp1250(entry));
        SetBnoMode(BnoMode::EuList);
        FocusBnoChoice(BnoEuLst);
        return;
    }
    if (opensEuList(title)) {
        QListWidgetItem *chosen = BnoEuLst->currentItem();
        if (!chosen || !chosen->isSelected()) {
            showMessage(text::cp("Jelölje ki a BNO kódot a listából!"));
            return;
        }
        LeaveBnoChoice();
        const EuInsert in = EuEntryInsert(text::toCp1250(chosen->text()));
        EuRendTxt = in.rendTxt;
        EuRendLeiras = in.leiras;
        SzjFlag = in.flag;
        // A point allowed for every code chooses the decree, not a diagnosis.
        if (!AllowsAnyBno(in.bno))
            setCp(BetegBNO, in.bno);
        EuRendEdt->setText(text::fromCp1250(EuRendTxt));
        if (cp(BetegBNO).size() != 5) {
            showMessage(text::cp("Rövid BNO kód"));
            return;
        }
        if (m_variant.tellUnknownQualification)
            CheckSzakkepesitesForm(SzakkepList, SzvhrBuf, EuRendTxt, cp(SzoAzon), SzjFlag);
        else
            CheckSzakkepesites(SzakkepList, SzvhrBuf, EuRendTxt, cp(SzoAzon), SzjFlag);
        return;
    }
    if (!listOpen) {
        // The tree is loaded before the page changes, so a missing file
        // leaves the page as it was.
        LoadBnoTree();
        SetBnoMode(BnoMode::Tree);
        FocusBnoChoice(BnoEdt);   // the doctor types what to look for
        return;
    }
    if (QTreeWidgetItem *node = BnoTree->currentItem(); node && node->isSelected())
        setCp(BetegBNO, BnoNodeCode(text::toCp1250(node->text(0))));
    LeaveBnoChoice();
    if (cp(BetegBNO).size() != 5)
        showMessage(text::cp("Rövid BNO kód"));
}

void RpPage::BnoEuLstDblClick()
{
    BnoKodokClick();
}

void RpPage::BnoEuLstMouseDown(Qt::MouseButton button)
{
    QListWidgetItem *chosen = BnoEuLst->currentItem();
    if (!chosen || !chosen->isSelected()) {
        showMessage(text::cp("Jelöljön ki egy sort!"));
        return;
    }
    if (button != Qt::RightButton)
        return;
    const EuDecree d = EuDecreeText(text::toCp1250(chosen->text()), JoinPath(m_ctx.data.DataPath, "rend.dat"));
    if (d.kind != EuDecree::NoFile)
        showMessage(d.text);
}

void RpPage::BnoTreeDblClick()
{
    if (!m_variant.treeDoubleClickInserts)
        return;   // the code is taken with "Beilleszt"
    QTreeWidgetItem *node = BnoTree->currentItem();
    if (!node || !node->isSelected())
        return;
    const std::string code = BnoNodeCode(text::toCp1250(node->text(0)));
    if (code.size() != 5)
        return;   // a group heading
    LeaveBnoChoice();
    setCp(BetegBNO, code);
}

void RpPage::BnoTreeReturn()
{
    QTreeWidgetItem *node = BnoTree->currentItem();
    if (!node || !node->isSelected())
        return;
    if (BnoNodeCode(text::toCp1250(node->text(0))).size() == 5)
        BnoTreeDblClick();
    else
        node->setExpanded(!node->isExpanded());
}

// The search of the BNO tree: SearchPos ends at the hit's position in
// tree order, at the node count when there is none.
void RpPage::SearchBnoTree(int from)
{
    TreeSearch nodes;
    nodes.index(BnoTree);
    const int hit = nodes.find(BnoEdt->text(), from);
    m_ctx.SearchPos() = hit < 0 ? nodes.count() : hit;
    if (hit >= 0)
        treetext::selectNode(BnoTree, nodes.node(hit));
}

void RpPage::BnoKeresClick()
{
    BnoTree->collapseAll();
    BnoTree->clearSelection();
    BnoNext->setEnabled(true);
    SearchBnoTree(0);
}

void RpPage::BnoNextClick()
{
    SearchBnoTree(m_ctx.SearchPos() + 1);
}

void RpPage::BnoEdtChange()
{
    BnoNext->setEnabled(false);
}

void RpPage::BnoCollapseClick()
{
    BnoTree->collapseAll();
}

void RpPage::RpSzakJavClick()
{
    SharedState &s = m_ctx.shared;
    s.SzjBno = cp(BetegBNO);
    s.SzjEmeltMertek.clear();
    s.SzjEmeltPont.clear();
    s.SzjKiemeltPont.clear();
    s.SzjIdotartam.clear();
    const auto part = [this](std::size_t from, std::size_t n) {
        return from < EuRendTxt.size() ? EuRendTxt.substr(from, n) : std::string();
    };
    if (EuRendTxt.find("100%") != std::string::npos) {
        s.SzjKiemeltPont = part(5, 10);
    } else {
        s.SzjEmeltMertek = part(0, 3);
        s.SzjEmeltPont = part(5, 10);
    }
    s.SzjInited = false;
    Navigator &nav = m_ctx.nav;
    nav.AddToSzakjav(true);
    if (QWidget *szj = nav.ShowSzjFrom(Sheet::Rp))
        szj->setFocus();
}

} // namespace vm
