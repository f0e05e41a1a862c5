#pragma once
// The interaction and contraindication check of the drugs a patient takes
// (KhCheck), and its second mode, which lists the drugs of one ATC group
// that may be given beside them.
//
// The check reads the record of every taken drug from GY.FUL and reports
// each taken drug that carries a selected contraindication and each pair of
// taken drugs where one's record names the other (its ATC code, a group
// prefix of it, or an X group holding it) as to be given with caution or to
// be avoided. Every finding is a message box (through the dialogs layer)
// and a line of the result box.
//
// It holds no widgets: the page (or window) that runs it gives it a
// KhReport for the result box and the found-drug list.

#include "core/drugrecord.h"
#include "core/globaldata.h"
#include "platform/files.h"
#include "pages/pagecontext.h"

#include <string>
#include <string_view>
#include <vector>

namespace vm {

// What the check writes to.
class KhReport {
public:
    virtual ~KhReport() = default;
    // One line of the result box (Windows-1250; "" is an empty line).
    virtual void AddResultLine(std::string_view line) = 0;
    // Mode 2: one row of the found-drug list, "name<TAB>cost", and the drug
    // it shows (FoundList holds the same, until another search refills it).
    virtual void AddFoundRow(std::string_view row, int drugIdx) = 0;
    virtual void SelectFirstFoundRow() = 0;
    // Mode 2: the taken drugs were not read whole, so the list may hold a
    // drug that an unread avoid code would have left out.
    virtual void FoundListIncomplete() = 0;
    // Public-care products marked in the rows ("Közgyógy jelölve").
    virtual bool MarkPublicCare() const = 0;
};

// A caution, avoid or component code matches: MatchXCode(c, x), or x begins
// with c. An empty code matches nothing.
bool KhCodeMatch(const GlobalData &g, std::string_view c, std::string_view x);
// The X-group comparison: with neither text an X code false; with both,
// equal; else the non-X text begins with a prefix of the X code's group.
bool MatchXCode(const GlobalData &g, std::string_view a, std::string_view b);
// A record's contraindication code and a selected one match on the length
// of the shorter; an empty one matches nothing.
bool EllCodeMatch(std::string_view code, std::string_view selected);
// Whether a package line read from gy's position on, up to the record's
// "#ha", is prescribable with public care.
bool IsKgyProduct(files::TextFile &gy);
// The sort order of the found rows: byte order of the Windows-1250 text.
int CmpKhEntry(std::string_view a, std::string_view b);

// How the ATC-group search shows and orders its rows.
enum class KhRows {
    // vmprj's page: "name<TAB>cost", in the byte order of the name (a name
    // holding "ZQ" first).
    ByName,
    // vm's window: "cost name", by daily cost (public-care rows count as 0,
    // unknown costs last); rows of equal cost keep the order of atcind.dat.
    ByCost,
};

class KhChecker {
public:
    static constexpr int kMaxComponents = 20;      // of one drug
    static constexpr int kMaxCompCodes = 100;      // of all taken drugs
    static constexpr int kMaxDrugCodes = 100;      // caution or avoid codes of one drug
    static constexpr int kMaxAllCodes = 400;       // caution or avoid codes in all
    static constexpr std::size_t kMaxEllCode = 12;
    static constexpr std::size_t kMaxOvTilCode = 10;
    static constexpr std::size_t kMaxCandidateCode = 12;
    static constexpr std::size_t kMaxResult = 32000;   // characters of result lines per check
    static constexpr std::size_t kRowWidth = 99;

    enum class Outcome {
        NotRun,       // a data file could not be opened (named in a message)
        Complete,     // every stage ran to its end
        Incomplete,   // a limit, an over-long code or a damaged record cut a stage short
    };

    // Reads g's tables, shared's TakenDrugs and SelectedEll; fills
    // shared.FoundList in mode 2, which keeps at most shared.FoundLimit()
    // drugs: the one that reaches it ends the search with message 72, and
    // the drugs kept so far are listed under it.
    KhChecker(const GlobalData &g, SharedState &shared, KhReport &report, KhRows rows = KhRows::ByName);

    // Mode 1: the taken-drug check. Mode 2: the same, then the drugs of the
    // ATC tree node atcNode that may be given beside the taken drugs.
    Outcome KhCheck(int mode, int atcNode = -1);

    // The stages, in the order KhCheck runs them; each returns 1 when it
    // ran to its end and 0 when a limit or a bad code stopped it.
    int LoadSzGyProfiles();
    int CheckSzGyEll(int i);
    int LoadSzGyOvTil(int i);
    int CheckSzGyPairs();
    // Reports one interacting pair; false (nothing shown) when a key names
    // no drug.
    bool ReportKhPair(const std::string &keyA, const std::string &keyB, const std::string &text, bool avoid);
    // Adds a result line while the check's lines stay within kMaxResult
    // characters; a line that does not fit is dropped (the check then ends
    // with a line saying that the result is cut short).
    void AddEredmenyLine(std::string_view line);

    // What the last KhCheck found.
    int KhNincsTalalat = 1;                  // 1 while nothing was found
    std::string KhResult;                    // the result lines of the check, back to back

    struct DrugProfile {
        std::string key;
        std::vector<std::string> components;   // the key line first
        std::vector<std::string> ovCodes;
        std::vector<std::string> tilCodes;
        bool read = false;                     // the record could be positioned
    };
    std::vector<DrugProfile> Profiles;
    std::vector<std::string> KhCompCodes, KhOvCodes, KhTilCodes;

private:
    struct Files {
        files::TextFile nevpos, gy, ellNames, atcNames, atcIndin, atcInd;
    };

    bool OpenFiles(int mode);
    bool ValidDrug(int d) const;
    // Positions GY.FUL at drug d's record; false when it has none, or when
    // the record there is another drug's (noted in m_damaged).
    bool SeekRecord(int d);
    std::string DrugWord(int d) const;   // the drug's name up to its first blank
    // The first selected contraindication that code matches, or -1.
    int SelectedEllHit(const std::string &code) const;
    int FirstDrugWithKey(const std::string &key);
    void Box(const std::string &text, const std::string &caption, int flags);

    void AtcGroupSearch(int atcNode);
    enum class Decision { Keep, Leave, Unreadable, OverLongCode };
    Decision DecideCandidate(int d, bool &caution);
    // The cost text of drug d's row; known is false when it has none
    // (the text is then message 78).
    std::string CostText(int d, bool &known);

    const GlobalData &m_g;
    SharedState &m_shared;
    KhReport &m_report;
    KhRows m_rows;
    Files m_files;
    bool m_incomplete = false;          // any stage cut short
    bool m_profilesIncomplete = false;  // a taken drug's codes not read whole
    bool m_resultCut = false;
    bool m_recordEnded = false;         // the record read now has met its end
    std::vector<std::pair<std::string, int>> m_keyCache;
    DamagedRecords m_damaged;           // said once the check is done
};

} // namespace vm
