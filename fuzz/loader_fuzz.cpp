// The start-up files: NICHE.DAT, MSG.DAT, VM.INI, inf.dat, KOD.DAT, xd.dat,
// x.dat and nevrend.dat, loaded into the global tables.
#include "fuzzsupport.h"

#include "core/loader.h"

namespace {

void checkTables(const vm::GlobalData &g)
{
    using vmfuzz::check;
    // These size checks hold even when loading stopped early.
    check(g.DrugKeyTab.size() == static_cast<std::size_t>(g.NameCount), "a key per drug");
    check(g.AtcCodeTab.size() == static_cast<std::size_t>(g.AtcCount), "an ATC code per count");
    check(g.EllCodeTab.size() == static_cast<std::size_t>(g.EllCodeCount), "a contraindication per count");
    check(g.MhCodeTab.size() == static_cast<std::size_t>(g.MhCodeCount), "a side effect per count");
    // Names and the part counts are checked only after a load that did not stop.
    if (g.stop == vm::LoadStop::None) {
        check(g.DrugNames.size() == static_cast<std::size_t>(g.NameCount), "a name per drug");
        check(g.TapCount >= 0 && g.OtherCount >= 0 && g.DrugCount() >= 0, "the three parts are not negative");
        check(g.DrugCount() <= g.NameCount, "the drugs are a part of the names");
    }
    // Runs two past the table end, so out-of-range message numbers are probed too.
    for (int n = 0; n <= static_cast<int>(g.MsgTab.size()) + 2; ++n)
        check(g.HasMsg(n) || g.Msg(n).empty(), "a missing message is empty");
    // From -1 to one past the end, covering invalid group numbers on both sides.
    for (int n = -1; n <= static_cast<int>(g.XGroupTab.size()) + 1; ++n)
        for (const std::string &prefix : g.XGroupMembers(n))
            check(prefix.size() <= 11, "X-group prefixes keep their width");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    vmfuzz::quietPlatform();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // writeParts empties the work directory first, so no file of an earlier input is left behind.
    vmfuzz::writeParts(vmfuzz::bytes(data, size), vmfuzz::kStartUpFiles);
    // Held over both loads, since the loader reads the current directory.
    const vmfuzz::InWorkDir in;
    // Each flag value gets a fresh GlobalData, so the second load sees nothing of the first.
    for (const bool withNiche : {true, false}) {
        vm::GlobalData g;
        vm::LoadGlobalData(g, withNiche);
        checkTables(g);
    }
    // Drops the dialogs recorded during loading so a long run does not keep growing.
    vmfuzz::forgetDialogs();
    return 0;
}
