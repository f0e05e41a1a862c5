/*
 * Bounds-checked lookups into the loaded tables, plus the process-wide instance. Each lookup first
 * checks its index, so a table the loader left short or empty gives an empty result instead of an
 * out-of-range access.
 */
#include "core/globaldata.h"

#include <algorithm>

namespace vm {

const std::string &GlobalData::Msg(int n) const
{
    // Function-local static, so the reference returned for a missing message stays valid after the
    // call.
    static const std::string empty;
    return HasMsg(n) ? *MsgTab[static_cast<std::size_t>(n)] : empty;
}

bool GlobalData::HasMsg(int n) const
{
    return n >= 0 && static_cast<std::size_t>(n) < MsgTab.size() && MsgTab[static_cast<std::size_t>(n)];
}

std::span<const std::string> GlobalData::XGroupMembers(int n) const
{
    if (n < 1 || static_cast<std::size_t>(n) > XGroupTab.size())
        return {};
    const XGroup &grp = XGroupTab[static_cast<std::size_t>(n - 1)];
    const long long size = static_cast<long long>(XPrefixTab.size());
    // Example: start 5, count 10 and eight prefixes give first 5 and last 8, so three entries. A
    // negative start is clamped to 0, and last never falls below first.
    const long long first = std::clamp<long long>(grp.start, 0, size);
    const long long last = std::clamp<long long>(static_cast<long long>(grp.start) + grp.count, first, size);
    return std::span<const std::string>(XPrefixTab).subspan(static_cast<std::size_t>(first),
                                                            static_cast<std::size_t>(last - first));
}

int GlobalData::AtcNodeOf(std::string_view code) const
{
    // Only the first AtcCount codes are searched, and never past the table's real size.
    const int n = std::min(AtcCount, static_cast<int>(AtcCodeTab.size()));
    for (int i = 0; i < n; ++i)
        if (AtcCodeTab[static_cast<std::size_t>(i)] == code)
            return i;
    return -1;
}

GlobalData &globals()
{
    // Built on the first call and shared by every later caller.
    static GlobalData instance;
    return instance;
}

} // namespace vm
