#pragma once
// The interaction page (TabKh, "Kölcsönhatás"): the doctor puts the
// patient's drugs and contraindications on two lists, runs the
// interaction and contraindication check, and searches an ATC group for
// drugs that may be given beside the taken ones (KhCheck, khcheck.h).
//
// The taken-drug list is the program-wide TakenDrugs: its box shows that
// list whichever page changed it. The page holds its inner page control
// Tab (drugs, contraindications, ATC tree, result), so that a window of
// the multi-window program can host the page with the differences of
// KhPageOptions.

#include "pages/check/khcheck.h"
#include "pages/drugs/druglists.h"
#include "pages/pagecontext.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTreeWidget;

namespace vm {

class RichEdit;
class SettingsSplitter;
class SimpleCombo;
class TabListBox;

// Where vm's interaction window differs from vmprj's page.
struct KhPageOptions {
    KhRows rows = KhRows::ByName;              // the ATC-group search's rows
    QString eredmenyCaption = QStringLiteral("Ellenorzés eredménye");
    QString ellenorizCaption = QStringLiteral("Szedett gyógszereket - ellenjavallatokat ellenoriz");
    // The refusals and the "select first" messages; with CaptionedBox the
    // focus stays where it is.
    Refusal refusal = Refusal::Message;
    bool addClearsResult = false;   // an added drug empties the result box too
    bool atcChangeClears = false;   // another ATC node empties the found list and the result box
    bool startOnResult = false;     // the result page in front at start
    int helpContext = 0;            // F1 anywhere on the page, the found list too: 0 none
    bool firstNameChosen = false;   // the first show chooses the first drug name

    static KhPageOptions Window();   // vm's interaction window
};

class KhPage : public QWidget, private KhReport {
    Q_OBJECT
public:
    explicit KhPage(PageContext ctx, QWidget *parent = nullptr, KhPageOptions options = {});

    // Controls.
    QTabWidget *Tab;
    QWidget *GyTab, *ETab, *ATCTab, *EredmenyTab;
    SimpleCombo *GyListKh;
    QPushButton *GyToListKh, *GyMegnezKh;
    QTreeWidget *EllTree;
    QPushButton *EllToList;
    QTreeWidget *AtcTreeKh;
    QPushButton *ATCKeres;
    RichEdit *EredmenyRtf;
    QPushButton *Ellenoriz;
    QListWidget *KhSzedettGyList;
    QPushButton *KhSzGyTorol, *KhSzGyListTorol;
    QListWidget *EllList;
    QPushButton *EllTorol, *EllListTorol;
    TabListBox *KhGyList;
    QPushButton *KhGyMegnez;
    QCheckBox *KgyJelolve;
    QLabel *KhGyListNote;   // shown when the found list rests on an incomplete check
    SettingsSplitter *Split;

    bool PageInited = false;

    // Handlers.
    void TabKhShow();
    void AddSzGyKh();   // GyToListKh's click and GyListKh's double click
    void GyMegnezKhClick();
    void KhSzedettGyListDblClick();
    void EllToListClick();
    void KhSzGyTorolClick();
    void KhSzGyListTorolClick();
    void EllTorolClick();
    void EllListTorolClick();
    void ATCKeresClick();
    void EllenorizClick();
    void KhGyMegnezClick();   // also KhGyList's double click
    void ATCTreeChange();

    // What the last check ended with (for the tests).
    KhChecker::Outcome LastOutcome = KhChecker::Outcome::NotRun;

protected:
    void showEvent(QShowEvent *event) override;

private:
    // KhReport.
    void AddResultLine(std::string_view line) override;
    void AddFoundRow(std::string_view row, int drugIdx) override;
    void SelectFirstFoundRow() override;
    void FoundListIncomplete() override;
    bool MarkPublicCare() const override;

    void TakenDrugsChanged(SharedSignals::Change change);
    void ClearFound();
    void RunCheck(int mode, int atcNode);
    // "Select first": false after the message when box has no selected row.
    bool SelectedFirst(QListWidget *box, const QString &message);

    PageContext m_ctx;
    KhPageOptions m_options;
};

} // namespace vm
