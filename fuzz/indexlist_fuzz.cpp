// Index list pairs: the record file and the index file of the ATC groups,
// active ingredients and side effects.
#include "fuzzsupport.h"

#include "core/indexlist.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    vmfuzz::writeParts(vmfuzz::bytes(data, size), {"indin.dat", "ind.dat"});
    vm::files::TextFile records(vmfuzz::workDir() + "/indin.dat");
    vm::files::TextFile indexes(vmfuzz::workDir() + "/ind.dat");
    const std::size_t recordsSize = vmfuzz::splitParts(vmfuzz::bytes(data, size))[0].size();
    const int last = static_cast<int>(std::min<std::size_t>(recordsSize / 16 + 1, 300));
    for (int rec = -1; rec <= last; ++rec) {
        for (const int limit : {0, 3, 1201}) {
            bool more = false;
            const std::vector<int> list = vm::ReadIndexList(records, indexes, rec, limit, &more);
            vmfuzz::check(static_cast<int>(list.size()) <= limit, "never more than the limit");
            vmfuzz::check(!more || static_cast<int>(list.size()) == limit, "more only with a full list");
        }
        // One entry at a time, as the side-effect and interaction searches read.
        for (const auto sep : {vm::IndexListReader::Sep::Blank, vm::IndexListReader::Sep::Comma}) {
            vm::IndexListReader reader(records, indexes, rec, sep);
            int n = 0;
            for (int d = 0; reader.next(d);)
                ++n;
            vmfuzz::check(n <= std::max(0, reader.count()), "never more entries than the count");
            vmfuzz::check(!reader.complete() || n == std::max(0, reader.count()), "complete only when all were read");
        }
    }
    return 0;
}
