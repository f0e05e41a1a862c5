#pragma once
// The prescription page (TabRp, "Recept"): one item at a time, with the
// patient's and the doctor's data from the patient INI file, an on-screen
// imitation of the printed form, the titles, the dosage helpers, the BNO
// choice, saving and printing.
//
// One page class, several units. Each unit defines the members of its own
// section below; the controls and the item state are public so that every
// unit reaches them. The main window creates the page on TabRp and puts
// items on it through the item protocol (rpitem.h).
//
//   rp.cpp        controls, layout and wiring; the item set-up (InitRpTab),
//                 the patient read, first show, permanent drugs, D.S. list
//   rpfields.cpp  the on-screen prescription and the field handlers
//   rpdosage.cpp  days per quantity and the therapy periods
//   rpdata.cpp    the data texts without widgets (tamttt.dat, permanent
//                 drugs, qualification codes, Latin, name line, days)
//   rpbno.cpp     BNO choice, decree eligibility, recommendation hand-over
//   rpsave.cpp    validation and saving to the patient INI file
//   rpszj.cpp     the recommendation page's patient and doctor blocks,
//                 filled by every patient re-read
//   rpprint.cpp   printing and the print layout settings
//
// rpbno.cpp, rpsave.cpp, rpszj.cpp and rpprint.cpp each own their part
// whole: the page wires their controls to their handlers and calls them at
// the three places where its own steps hand over (a click on an EÜ title
// runs BnoKodokClick, every patient re-read runs FillSzjBlocks, the first
// show runs LoadPrintSettings).
//
// A field changed by code runs its change handler at once, as typing does:
// every field handler refreshes the on-screen prescription.
//
// Two hosts run the page: vmprj's main window (RpVariant::Page) and vm's
// prescription window (RpVariant::Window, multi/Vmrp.h). The variant says
// which panels exist and where the two programs differ (rpvariant.h); the
// window's own steps are in rpvariant.cpp.

#include "pages/pagecontext.h"
#include "pages/rp/rpdata.h"
#include "pages/rp/rpitem.h"
#include "pages/rp/rpprintform.h"
#include "pages/rp/rprecord.h"
#include "pages/rp/rpvariant.h"

#include <QDate>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLayout;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QVBoxLayout;

namespace vm {

class MaskEdit;
class RadioGroup;
class RichEdit;
class SimpleCombo;
class TabListBox;

class RpPage : public QWidget {
    Q_OBJECT
public:
    explicit RpPage(PageContext ctx, QWidget *parent = nullptr);
    RpPage(PageContext ctx, RpVariant variant, QWidget *parent = nullptr);
    ~RpPage() override;

    // ---- Controls -------------------------------------------------------
    // Patient panel.
    QGroupBox *Panel2;
    QLineEdit *BetegNev, *BetegCim1, *BetegCim2;
    QLineEdit *BetegSzulDat;   // birth date as digits (yyyymmdd)
    QLineEdit *BetegKora;      // "Kora: N év"
    QLineEdit *BetegENY, *BetegEU, *BetegTAJ;
    QLineEdit *BetegBNO;       // upper case, at most 5 characters
    QPushButton *BnoKodok;     // "Kódtábla" / "Beilleszt"
    QLineEdit *EuRendEdt;      // read-only: the chosen decree line
    MaskEdit *FelirDat;        // "!9999.99.99.;1;_": date of issue
    MaskEdit *VenyNo;          // "000000000000000000;1;_": prescription serial
    QPushButton *ReloadBa = nullptr;   // "Beteget újraolvas" (not in every host)

    // Item panel.
    QGroupBox *Panel3;
    QLineEdit *GyogyszerNev, *Mennyiseg, *MennyisegLatinul;
    RadioGroup *JogcimGrp;      // the ten titles
    RadioGroup *JogcimRovGrp;   // hidden: the code saved for each title index
    RadioGroup *KiszertipGrp;   // packaging type, items 0-10
    QCheckBox *Masolat, *NemHelyett;
    QPlainTextEdit *GyogyszerDs;   // D.S. text, first line "D.S.:"
    SimpleCombo *RpDsList;         // the D.S. phrases, sorted
    QPushButton *DsAd, *DsTorol;
    QListWidget *GyChLst;          // permanent drugs
    QGroupBox *SzakjavGrp;         // "Szakorvosi javaslat adatai"
    QLineEdit *SzoAzon;
    MaskEdit *SzoJavDatum;         // "!9999.99.99.;1;_"
    QLineEdit *NaploSzam;
    RadioGroup *RpFormat;          // "Régi", "Új álló", "Új fekvo"
    RadioGroup *PrintModeGrp;      // "Direkt", "Elokép"
    QGroupBox *RpMarginPanel;      // hidden until F11 in NaploSzam
    QLineEdit *LeftAlloRegi, *TopAlloRegi, *LeftAllo, *TopAllo, *LeftFekvo, *TopFekvo;
    QPushButton *SaveNewMargins;

    // Right panel: the on-screen prescription.
    QFrame *RpPanel;
    QLabel *BetNevLabel, *BetCim1Label, *BetCim2Label, *BetSzulDatLabel, *BetEnyLabel, *BetEuLabel,
        *BetTajLabel, *BetBnoLabel, *BetFelirDatLabel, *BetNemHelyLabel;
    QLabel *BetNormLabel, *BetEgyediLabel, *BetHmLabel, *BetKgyLabel, *BetUbLabel, *BetEuKiemLabel,
        *BetEuEmLabel, *BetTeljarLabel;   // the title boxes: "X" or empty
    QLabel *SzoJavAzonLabel, *SzoJavDatLabel, *SzoJavNszLabel;
    QPlainTextEdit *BetMemo;   // the body lines
    QLabel *NichePanel = nullptr;   // shown while the item has a NICHE id (not in every host)
    QLabel *RpEgyebTxt;
    RichEdit *RpE;             // extra text printed under the item
    // BNO choice (shown in place of the on-screen prescription).
    QTreeWidget *BnoTree;
    QLabel *BnoLabel;
    QLineEdit *BnoEdt;
    QPushButton *BnoKeres, *BnoNext, *BnoCollapse;
    TabListBox *BnoEuLst;      // tab stops every 240 dialog units
    QLabel *MsgLabel;
    QPushButton *RpPrint, *RpSaveOnly, *RpSzakJav;
    // Dosage and therapy periods (not in every host).
    QGroupBox *DosagePanel = nullptr, *TherapyPanel = nullptr;
    MaskEdit *hXh = nullptr;             // "0\X0\,0;1;_": a X b,c a day
    QLineEdit *DbXDot = nullptr;         // days the quantity lasts
    QPushButton *InsToRp = nullptr;
    MaskEdit *TerStartDat = nullptr;     // read-only, "!9999.99.99.;1;_"
    RadioGroup *RpNoGrp = nullptr;       // "1. hónap", "2. hónap", "3. hónap", "- töröl -"

    // ---- The item and the patient (rp.cpp) ----------------------------
    int RpItemKind = rikGy;
    std::string TttKod;          // at most 255 characters
    std::string RpExtraTxt;
    float DaysPerPackage = 0;
    int NicheId = 0;
    int DbPerDoboz = 0;
    std::string EmeltPontok;     // at most 127 characters
    std::string KiemeltPontok;   // at most 127 characters
    std::string OrvosSzakkepTxt;
    std::vector<std::string> SzakkepList;   // the doctor's qualification codes
    std::string TamtttBuf;       // tamttt.dat, whole ("" when missing)
    std::string SzvhrBuf;        // szvhr.dat, whole ("" when missing)
    bool PageInited = false;

    static constexpr std::size_t kTttKodMax = 255;
    static constexpr std::size_t kPontokMax = kTamtttPontokMax;

    // Puts one item on the page; the sender has set RpItemKind (and, for a
    // drug, NicheId and DbPerDoboz). Absent texts: see rpitem.h.
    void InitRpTab(const std::optional<std::string> &name, const std::optional<std::string> &tttCode,
                   const std::optional<std::string> &extraText, const std::optional<std::string> &emeltPontok,
                   const std::optional<std::string> &kiemeltPontok,
                   const std::optional<std::string> &jogcimFlags, bool readPatient,
                   const std::optional<std::string> &daysPerPackage);
    // The whole protocol step of the page: kind, drug fields, InitRpTab.
    void PutItem(const RpItem &item);
    void SetJogcimItemsFromGy(const std::optional<std::string> &flags);
    void SetJogcimItemsFromTamttt(const std::optional<std::string> &flags);
    void TabRpShow();
    void ReloadBaClick();
    void GyChLstClick();
    void RpDsListChange();
    void DsAdClick();
    void DsTorolClick();

    // ---- On-screen prescription and field handlers (rpfields.cpp) -----
    std::string RpNevSor;    // the body's name text (the NICHE name for NICHE drugs)
    std::string RpKiszSor;   // the body's packaging line
    void RefreshRpPanel();
    void MennyisegChange();
    void JogcimGrpClick();
    void BetegSzulDatChange();
    void SzoJavDatumDblClick();

    // ---- Dosage and therapy periods (rpdosage.cpp) ---------------------
    void hXhChange();
    void InsToRpClick();
    void RpNoGrpClick();
    void RpNoGrpEnter();

    // ---- BNO choice and decree eligibility (rpbno.cpp) -----------------
    std::string EuRendTxt, EuRendLeiras, SzjFlag;
    bool BnoTreeLoaded = false;
    // The right-hand area: the on-screen prescription, the EÜ list or the
    // BNO tree with its search.
    enum class BnoMode { Normal, EuList, Tree };
    void SetBnoMode(BnoMode mode);
    // Normal mode after a code was put in or the choice left.
    void LeaveBnoChoice();
    void FocusBnoChoice(QWidget *w);
    // Loads bno.tre into BnoTree once (the platform's file error when it
    // cannot be read; BnoTreeLoaded stays false then).
    void LoadBnoTree();
    // Whatever empties the decree field also forgets the decree it showed.
    void EuRendEdtChange();
    // Selects the first node from index from on that holds the search text.
    void SearchBnoTree(int from);
    void BnoKodokClick();   // also run by a click on an EÜ title
    void BnoEuLstDblClick();
    void BnoEuLstMouseDown(Qt::MouseButton button);
    void BnoTreeDblClick();
    // Return in the tree: a code goes in as on a double click, a heading
    // opens or closes.
    void BnoTreeReturn();
    // BnoKodok's caption without its mnemonic: "Kódtábla" or "Beilleszt".
    QString BnoKodokCaption() const;
    void BnoKeresClick();
    void BnoNextClick();
    void BnoEdtChange();
    void BnoCollapseClick();
    void RpSzakJavClick();

    // ---- Validation and saving (rpsave.cpp) -----------------------------
    // The patient of the last patient read; a save goes only into the file
    // while it still names this patient.
    PatientStamp PatientRead;
    enum class SaveOutcome {
        Refused,   // a field is wrong: its message was shown
        Saved,     // valid, and recorded unless a copy
        Failed,    // valid, but the patient file was not written: its message was shown
    };
    // thenPrint: the item is to be printed next; straight to the printer,
    // no default printer throws ReportError before anything is saved.
    SaveOutcome CheckAndSaveRp(bool thenPrint = false);
    void RpPrintClick();
    void RpSaveOnlyClick();

    // ---- The recommendation page's blocks (rpszj.cpp) ------------------
    // The patient as the recommendation takes it: name, the two address
    // lines, birth date and TAJ, as the fields stand.
    std::array<std::string, 5> SzjPatient() const;
    // Run by every patient re-read (ReloadBaClick) with the five patient
    // fields and the five doctor values read from the patient INI file.
    void FillSzjBlocks(const std::array<std::string, 5> &patient, const std::array<std::string, 5> &doctor);

    // ---- Printing and the print layout settings (rpprint.cpp) ----------
    std::array<int, 6> RpMargins{};   // the six print offsets in table order
    void LoadPrintSettings();        // run once by the first show
    void PrintRp();
    // What the print reads from the page now, and the print settings chosen.
    RpPrintData PrintData() const;
    RpPrintSettings PrintSettings() const;
    // Why the item's text would not print whole on the chosen form (the
    // number of lines left off), or nullopt; nullopt too in a program
    // without the print forms.
    std::optional<std::string> BodyLeftOffError() const;
    void RpFormatClick();
    void PrintModeGrpClick();
    void SaveNewMarginsClick();
    void NaploSzamKeyDown(int key);

    // ---- The window's own steps (rpvariant.cpp) -------------------------
    // The title relabelling of a permanent drug in vm's window.
    void SetJogcimItemsFromTamtttForm(const std::optional<std::string> &flags);
    // The one "N hónapos adag" line of the extra text for quantity n:
    // replaced, or removed when n months are 1 or less.
    void UpdateMonthlySupplyLine(int quantity);
    // The captions of the variant that differ from the page's.
    void ApplyCaptions();

    // ---- Helpers for every unit ----------------------------------------
    // A control's text as Windows-1250 bytes, and back.
    static std::string cp(const QLineEdit *edit);
    static void setCp(QLineEdit *edit, const std::string &cp1250);
    // The lines of a memo or of RpE, and setting them.
    static std::vector<std::string> memoLines(const QPlainTextEdit *memo);
    static void setMemoLines(QPlainTextEdit *memo, const std::vector<std::string> &lines);
    std::vector<std::string> rpELines() const;
    void setRpELines(const std::vector<std::string> &lines);
    // The designed caption of title i (JogcimGrp).
    static QString designedJogcim(int i);

    PageContext &context() { return m_ctx; }

    // Today's date (tests set their own clock), and a date in the form the
    // date masks take: "2024.03.05" (the mask adds the closing dot).
    QDate Today() const;
    void SetClock(std::function<QDate()> today) { m_today = std::move(today); }
    static std::string DateText(const QDate &d);

    // The line of tamttt.dat whose TTT field is ttt, or nullopt.
    std::optional<TamtttRec> FindTamttt(const std::string &ttt) const;
    // Shows the on-screen prescription, the extra text and the three
    // buttons, hides the BNO choice; BnoKodok reads "Kódtábla".
    void ShowNormalMode();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The page's controls, one builder a panel: the patient column (patient
    // data, permanent drugs, the recommendation's data, print format and
    // mode), the item panel, and the right column (the on-screen
    // prescription, NICHE notice, BNO choice, extra text, dosage and therapy
    // helpers, the buttons).
    void buildControls();
    QWidget *buildPatientColumn();
    QGroupBox *buildPatientPanel();
    void buildPermanentDrugs(QVBoxLayout *column);
    QGroupBox *buildSzakjavPanel();
    QLayout *buildPrintPanel();
    QWidget *buildItemPanel();
    QWidget *buildRightColumn();
    QFrame *buildRpPanel();
    QLabel *buildNichePanel();
    void buildBnoChoice(QVBoxLayout *column);
    void buildExtraText(QVBoxLayout *column);
    QLayout *buildDosageHelpers();
    QGroupBox *buildDosagePanel();
    QGroupBox *buildTherapyPanel();
    QLayout *buildButtons();
    void connectHandlers();
    // One patient read: the page's patient fields from the file, which is
    // given back for the other values the caller takes from it.
    PatientFile ReadPatient(bool forItem);
    // The D.S. phrases from DsList.txt (see DsPhrases) into RpDsList.
    void LoadDsList();
    // Shows the message of a D.S. list that could not be read, once.
    void ShowDsListFault(const std::string &error);

    PageContext m_ctx;
    RpVariant m_variant;
    int m_jogcimBefore = 0;   // the title selected before the last click
    bool m_revertingJogcim = false;
    bool m_inRpNoGrp = false;
    bool m_daysAsked = false;   // the days message has sent the focus back since the days last changed
    std::string m_dsListFault;  // the D.S. list's fault told last ("" none)
    bool m_loadingPrintSettings = false;   // the stored choices are not the user's clicks
    bool m_rightColumnKept = false;        // the right column's width is kept for the BNO modes
    std::function<QDate()> m_today;
};

} // namespace vm
