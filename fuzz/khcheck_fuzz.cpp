// The interaction checker: the drug records it reads for its profiles
// (GY.FUL through nevpos.dat), the code name files and the ATC index pair
// of its group search, with the start-up tables loaded from the same
// input. Every check of the first drugs, with and without contraindications
// selected, and the group search of the first tree nodes.
#include "fuzzsupport.h"

#include "core/loader.h"
#include "platform/text.h"
#include "pages/check/khcheck.h"

#include <algorithm>

namespace {

class Report : public vm::KhReport {
public:
    std::size_t rows = 0;
    bool markPublicCare = false;
    void AddResultLine(std::string_view) override {}
    void AddFoundRow(std::string_view, int) override { ++rows; }
    void SelectFirstFoundRow() override {}
    void FoundListIncomplete() override {}
    bool MarkPublicCare() const override { return markPublicCare; }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    vmfuzz::quietPlatform();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    std::vector<std::string> files = vmfuzz::kStartUpFiles;
    files.insert(files.end(), {"GY.FUL", "nevpos.dat", "atcnrend.dat", "ellnrend.dat", "atcindin.dat", "atcind.dat"});
    vmfuzz::writeParts(vmfuzz::bytes(data, size), files);
    vm::GlobalData g;
    {
        const vmfuzz::InWorkDir in;
        vm::LoadGlobalData(g, true);
    }

    vm::SharedState shared;
    const int drugs = static_cast<int>(g.DrugKeyTab.size());
    // The first 20 drugs, and indexes outside the tables.
    for (int d = 0; d < std::min(drugs, 18); ++d)
        shared.TakenDrugs.push_back(d);
    shared.TakenDrugs.push_back(drugs);
    shared.TakenDrugs.push_back(-1);
    for (int pass = 0; pass < 2; ++pass) {
        shared.SelectedEll.clear();
        if (pass == 1) {
            for (int e = 0; e < 20; ++e)
                shared.SelectedEll.push_back(e);
            shared.SelectedEll.back() = g.EllCodeCount + 3;
        }
        Report report;
        report.markPublicCare = pass == 1;
        // The second pass as vm runs it: the rows by cost, a shorter found list.
        shared.FoundSize = pass == 1 ? vm::SharedState::kFoundSizeVm : vm::SharedState::kFoundSizeVmprj;
        vm::KhChecker checker(g, shared, report, pass == 1 ? vm::KhRows::ByCost : vm::KhRows::ByName);
        checker.KhCheck(1);
        vmfuzz::check(checker.KhResult.size() <= vm::KhChecker::kMaxResult + 200, "the result keeps its limit");
        for (const int node : {-1, 0, 1, 2, g.AtcCount - 1, g.AtcCount}) {
            report.rows = 0;
            checker.KhCheck(2, node);
            vmfuzz::check(report.rows < static_cast<std::size_t>(shared.FoundLimit()), "fewer rows than the limit");
            for (std::size_t k = 0; k < report.rows; ++k) {
                const int d = shared.FoundList[k].drugIdx;
                vmfuzz::check(d >= 0 && d < drugs, "every row a drug of the name table");
            }
        }
        vmfuzz::forgetDialogs();
    }
    return 0;
}
