#pragma once
// A small data directory for the detailed drug list, written by hand:
// GY.FUL, nevpos.dat, atcindin.dat, atcind.dat, atcnren2.dat, the level
// names atcnren5.dat and what a description reads besides (Windows-1250,
// CR LF), with the matching tables put straight into a GlobalData.

#include "core/globaldata.h"
#include "pages/pagecontext.h"
#include "pages/rp/rpitem.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace vmtest {

struct RefDrug {
    std::string name;                 // UTF-8
    std::string key;                  // the record's key line
    std::vector<std::string> packs;   // package lines, UTF-8
};

struct RefData {
    std::string dir;
    std::vector<std::pair<std::string, std::string>> atc;   // code, node name (UTF-8), tree order
    std::vector<RefDrug> drugs;                             // drugs first, then nutrition products
    int tapCount = 0;
    std::map<std::string, std::vector<int>> members;        // node code -> drug indexes
    // A drug's daily-cost line where it is not "12.5,10.0"; a drug of
    // withoutAr has no "#ar" section at all.
    std::map<int, std::string> costLines;
    std::set<int> withoutAr;

    // Writes the files into dir (made empty first) and fills g.
    void write(vm::GlobalData &g) const;
};

// The hand-worked sample: ACE inhibitors, a sartan, a deregistered-only
// drug, a node without drugs and a nutrition product.
RefData sampleRefData(const std::string &dir);

// One paracetamol node ("N02B E01", below "N") of n drugs "P0000 500 mg",
// "P0001 500 mg", ..., each with one package.
RefData manyDrugsRefData(const std::string &dir, int n);

// A Navigator that fills name lists from the tables and records the moves.
class FakeNav : public vm::Navigator {
public:
    explicit FakeNav(const vm::GlobalData &g) : m_g(g) {}
    void GoToLeirTab(int drugIdx, QWidget *caller) override { leir.push_back(drugIdx); }
    void GoToLeirTabKind(int drugIdx, int kind, QWidget *caller) override
    {
        leir.push_back(drugIdx);
        leirKind.push_back(kind);
    }
    void ShowHelpTopic(int item) override { helpTopic = item; }
    void ShowHelpContext(int context) override { helpContext = context; }
    void GoToRpTab(QWidget *caller) override { ++rp; }
    void SendToRp(QWidget *caller, const vm::RpItem &item) override { rpItems.push_back(item); }
    void SetGyTapItems(vm::SimpleCombo *target, int kind) override;
    QWidget *CallerTab() const override { return nullptr; }

    std::vector<int> leir, leirKind;
    std::vector<vm::RpItem> rpItems;
    int rp = 0;
    int helpTopic = -1;
    int helpContext = 0;

private:
    const vm::GlobalData &m_g;
};

// A directory below the test tree of this process's own: test programs run
// side by side under CTest.
std::string tmpDir(const std::string &name);

// This process's own settings store, every setting at its default; and
// back to the test program's store, this one removed.
void resetRegistry();
void restoreRegistry();

} // namespace vmtest
