#pragma once
// The registry settings and their defaults.
//
// Every setting is a key of its own under HKEY_CURRENT_USER holding one
// value named like the full key path: "\Software\Velmora\MaxBmp" holds the
// value "\Software\Velmora\MaxBmp". Integers and bools are 32-bit integers.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace vm {

enum RegType : int32_t { RegString = 0, RegInteger = 1, RegBool = 2 };

struct RegDefault {
    std::string_view key;          // key path, also the value name
    std::string_view defaultValue; // as text; converted for RegInteger and RegBool
    int32_t type;
};

// 86 settings and the end row with an empty key.
extern const std::array<RegDefault, 87> RegDefaults;

// The key path of a setting below "\Software\Velmora\" ("RpData\VSp1").
std::string RegKey(std::string_view name);

// Creates every setting of RegDefaults that is missing, and writes the
// default into a key that exists without its value. A registry error is
// shown in a message box and ends the pass.
void InitRegDefaults();

// The string (bool) value named like the key path, read from that key. An
// error is shown in a message box and gives "" (false).
std::string RegReadStr(std::string_view path);
bool RegReadBool(std::string_view path);

} // namespace vm
