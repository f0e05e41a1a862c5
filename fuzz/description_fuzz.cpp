// The drug record file and the description files: GY.FUL with nevpos.dat,
// the code name files, nevrend.dat and rend.dat, rendered into a
// description with the start-up tables loaded from the same input.
#include "fuzzsupport.h"

#include "core/description.h"
#include "core/loader.h"
#include "core/recordingsink.h"

#include <algorithm>

namespace {

// Products rendered from the start of the name table (and the last one):
// the sample database has about this many, and the inputs a fuzzer makes
// fewer.
constexpr int kMaxRendered = 64;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    vmfuzz::quietPlatform();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    std::vector<std::string> files = vmfuzz::kStartUpFiles;
    files.insert(files.end(), {"GY.FUL", "nevpos.dat", "atcnrend.dat", "ellnrend.dat", "mhnrend.dat", "rend.dat"});
    vmfuzz::writeParts(vmfuzz::bytes(data, size), files);
    vm::GlobalData g;
    {
        const vmfuzz::InWorkDir in;
        vm::LoadGlobalData(g, true);
    }
    const int count = static_cast<int>(g.DrugKeyTab.size());
    std::vector<int> indexes = {-2, -1, count - 1, count, count + 1};
    for (int i = 0; i < std::min(count, kMaxRendered); ++i)
        indexes.push_back(i);
    for (const int idx : indexes) {
        vm::test::RecordingSink sink;
        vm::HideTT = idx % 2 != 0;
        const int result = vm::ShowDrugDesc(g, idx, sink);
        vmfuzz::check(result == 0 || result == 1, "the formatter answers 0 or 1");
        for (const int caret : sink.carets)
            vmfuzz::check(caret >= 0 && static_cast<std::size_t>(caret) <= sink.text().size() + 1,
                          "the caret stays in the text");
    }
    vm::HideTT = false;

    vm::files::TextFile names(vmfuzz::workDir() + "/atcnrend.dat");
    std::string out;
    for (const auto *tab : {&g.AtcCodeTab, &g.DrugKeyTab})
        for (std::size_t i = 0; i < std::min<std::size_t>(tab->size(), kMaxRendered); ++i)
            vm::ReadAtcName(g, names, (*tab)[i], out);
    vmfuzz::forgetDialogs();
    return 0;
}
