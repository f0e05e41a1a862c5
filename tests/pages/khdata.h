#pragma once
// Small data directories for the interaction checker and the interaction
// and side-effect pages, written from a few lines of test code into a fresh
// temporary directory that is the current directory while the object lives.
//
// Messages are "M<n>" (message 76, the caution prefix, is "M76"), so that
// every text a test expects shows where it came from. Texts are UTF-8.

#include "descpagedata.h"

#include "core/globaldata.h"
#include "platform/recordingdialogs.h"
#include "pages/check/khcheck.h"
#include "pages/pagecontext.h"

#include <QTemporaryDir>
#include <map>
#include <string>
#include <vector>

namespace vm::test {

// One product. Its record is written in the grammar of GY.FUL; the section
// lists are written as given ("$2" pairs included), so a test can put any
// line anywhere.
struct KhDrug {
    std::string name;
    std::string key;                        // DrugKeyTab; its first 8 characters the ATC code
    std::vector<std::string> components;    // after the key line
    std::vector<std::string> ov, til, ell, mh;
    std::string cost = "12.50,3.20";        // the daily-cost line
    std::vector<std::string> packs;         // package lines
    std::string raw;                        // when set: the whole record, exactly
};

// A node of a code tree: code, name, depth in the tree text file.
struct KhNode {
    std::string code, name;
    int depth = 0;
};

class KhData {
public:
    KhData();
    ~KhData();
    KhData(const KhData &) = delete;
    KhData &operator=(const KhData &) = delete;

    std::vector<KhDrug> drugs;
    std::vector<KhNode> atc, ell, mh;
    std::vector<std::vector<std::string>> xgroups;   // X1, X2, ... and their prefixes
    // The drugs of a tree node in atcind.dat / mhind.dat, in file order;
    // a node without an entry lists the drugs whose key (ATC) or mh codes
    // (side effects) begin with its code.
    std::map<int, std::vector<int>> atcLists, mhLists;

    // Writes every file and fills data from the fields above.
    void write();
    void writeFile(const std::string &name, const std::string &bytes) const;
    void removeFile(const std::string &name) const;

    PageContext context() { return PageContext{data, shared, nav}; }
    int atcNode(const std::string &code) const;   // index of code in atc
    int ellNode(const std::string &code) const;
    int mhNode(const std::string &code) const;

    QTemporaryDir tmp;
    std::string dir;
    GlobalData data;
    SharedState shared;
    FakeNavigator nav;

private:
    QString m_oldCurrent;
};

// A check's result box, list box and public-care box, recorded.
class RecordingReport : public KhReport {
public:
    std::vector<std::string> lines;                       // UTF-8
    std::vector<std::pair<std::string, int>> rows;        // UTF-8 row, drug
    int firstSelected = 0;
    bool incompleteList = false;
    bool kgy = false;

    void AddResultLine(std::string_view line) override;
    void AddFoundRow(std::string_view row, int drugIdx) override;
    void SelectFirstFoundRow() override { ++firstSelected; }
    void FoundListIncomplete() override { incompleteList = true; }
    bool MarkPublicCare() const override { return kgy; }
};

RecordingDialogs &Recorded();

// A package line with GyFlags flags (position 3: '1' public care).
std::string PackLine(const std::string &flags);

} // namespace vm::test
