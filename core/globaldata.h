#pragma once
// The global tables loaded once at start-up from the data directory.
//
// The programs use one process instance (globals()); tests build their own
// GlobalData and load it with the current directory set to a fixture.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vm {

struct NicheRec {
    int32_t id = 0;
    std::string name;   // at most 99 characters
};

struct XGroup {
    int32_t start = 0;  // first entry in XPrefixTab
    int32_t count = 0;
};

// Why the loader stopped early (the tables it did not reach stay empty).
// NicheError ends the program (exit code 1); the others leave it running.
enum class LoadStop {
    None, NicheError, InfMissing, InfShort, InfBad, KodMissing, KodBad, XdMissing, XMissing, NevrendMissing
};

class GlobalData {
public:
    std::string DataPath;                    // current directory + '/'
    std::vector<NicheRec> NicheTab;          // NICHE.DAT lines, then an end record with id 0
    std::vector<std::optional<std::string>> MsgTab;   // MSG.DAT; nullopt for "NULL" and the two closing entries
    int NapiKezTeljesFlag = 0;
    std::vector<std::string> DrugKeyTab;     // NameCount entries
    std::vector<std::string> AtcCodeTab;     // AtcCount entries
    std::vector<std::string> EllCodeTab;     // EllCodeCount entries
    std::vector<std::string> MhCodeTab;      // MhCodeCount entries
    std::vector<XGroup> XGroupTab;           // xd.dat lines read, at most inf.dat value 8
    std::vector<std::string> XPrefixTab;     // x.dat lines read, at most inf.dat value 9
    std::vector<std::string> DrugNames;      // NameCount names ("" past a short nevrend.dat)
    int NameCount = 0;
    int AtcCount = 0;
    int MhCodeCount = 0;
    int EllCodeCount = 0;
    int TapCount = 0;
    int OtherCount = 0;

    LoadStop stop = LoadStop::None;
    std::string stopMessage;                 // the last message shown for a damaged start-up file

    // Message n, or "" when it is missing or "NULL".
    const std::string &Msg(int n) const;
    bool HasMsg(int n) const;
    // Index of the first nutrition product (the number of drugs); 0 when
    // the loader stopped before the names, as inf.dat's counts then stay.
    int DrugCount() const { return std::max(0, NameCount - TapCount - OtherCount); }
    // The ATC prefixes of the group code "X<n>" (n from 1): XPrefixTab
    // entries start .. start + count - 1, clipped to the table; none when
    // the group does not exist.
    std::span<const std::string> XGroupMembers(int n) const;
    // The ATC node of code: the index of the first of the AtcCount entries
    // of AtcCodeTab equal to it (whole text, case-sensitive), -1 for none.
    int AtcNodeOf(std::string_view code) const;
};

// The process instance used by both programs.
GlobalData &globals();

} // namespace vm
