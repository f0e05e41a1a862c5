/*
 * Holds the registry settings with their defaults, and reads single values back. InitRegDefaults
 * walks RegDefaults up to its end row, turns each row into a Registry::Default and hands the whole
 * list to Registry::writeMissing in one call. RegReadStr and RegReadBool each open a fresh
 * Registry on HKEY_CURRENT_USER, open the key named by the path and read the value of that same
 * name. A RegistryError in any of them is shown through showRegistryError rather than passed on,
 * so the caller always gets a result.
 */
#include "core/regdefaults.h"

#include "platform/convert.h"
#include "platform/dialogs.h"
#include "platform/registry.h"

#include <vector>

namespace vm {

// Rows are taken in order until the end row with an empty key, so a setting placed after that row
// is never created. The array size of 87 must match the declaration in the header. Bool defaults
// are written as "0" or "1" text and converted only when the defaults are built.
const std::array<RegDefault, 87> RegDefaults = {{
    {"Software\\Velmora", "", RegString},
    {"\\Software\\Velmora\\Version", "1.0", RegString},
    {"\\Software\\Velmora\\CheckUpg", "1", RegBool},
    {"\\Software\\Velmora\\UpgShow", "1", RegBool},
    {"\\Software\\Velmora\\HttpProxy", "", RegString},
    {"\\Software\\Velmora\\ProxyPort", "", RegString},
    {"\\Software\\Velmora\\NapiKezTeljesArbol", "0", RegBool},
    {"\\Software\\Velmora\\RtfFontSize", "22", RegString},
    {"\\Software\\Velmora\\MaxBmp", "10", RegInteger},
    {"\\Software\\Velmora\\TTNemKellLeirasba", "0", RegBool},
    {"\\Software\\Velmora\\RefColWidth\\0", "229", RegInteger},
    {"\\Software\\Velmora\\RefColWidth\\1", "85", RegInteger},
    {"\\Software\\Velmora\\RefColWidth\\2", "50", RegInteger},
    {"\\Software\\Velmora\\RefColWidth\\3", "50", RegInteger},
    {"\\Software\\Velmora\\RefColWidth\\4", "79", RegInteger},
    {"\\Software\\Velmora\\RefColWidth\\5", "30", RegInteger},
    {"\\Software\\Velmora\\RefColWidth\\6", "72", RegInteger},
    {"\\Software\\Velmora\\RefColWidth\\7", "75", RegInteger},
    {"\\Software\\Velmora\\RefColWidth\\8", "102", RegInteger},
    {"\\Software\\Velmora\\RefColWidth\\9", "47", RegInteger},
    {"\\Software\\Velmora\\RefColWidth\\10", "65", RegInteger},
    {"\\Software\\Velmora\\RefColWidth\\11", "65", RegInteger},
    {"\\Software\\Velmora\\RefColWidth\\12", "70", RegInteger},
    {"\\Software\\Velmora\\RefColWidth\\13", "82", RegInteger},
    {"\\Software\\Velmora\\RefColWidth\\14", "50", RegInteger},
    {"\\Software\\Velmora\\RefColWidth\\15", "30", RegInteger},
    {"\\Software\\Velmora\\RefColWidth\\16", "59", RegInteger},
    {"\\Software\\Velmora\\RefColWidth\\17", "50", RegInteger},
    {"\\Software\\Velmora\\RefColWidth\\18", "50", RegInteger},
    {"\\Software\\Velmora\\RefColWidth\\19", "50", RegInteger},
    {"\\Software\\Velmora\\RefColWidth\\20", "50", RegInteger},
    {"\\Software\\Velmora\\RefColWidth\\21", "50", RegInteger},
    {"\\Software\\Velmora\\RefColWidth\\22", "50", RegInteger},
    {"\\Software\\Velmora\\RefColWidth\\23", "50", RegInteger},
    {"\\Software\\Velmora\\RefColWidth\\24", "50", RegInteger},
    {"\\Software\\Velmora\\RefColWidth\\25", "50", RegInteger},
    {"\\Software\\Velmora\\RefColWidth\\26", "50", RegInteger},
    {"\\Software\\Velmora\\RefColWidth\\27", "50", RegInteger},
    {"\\Software\\Velmora\\RefColWidth\\28", "83", RegInteger},
    {"\\Software\\Velmora\\RefColWidth\\29", "0", RegInteger},
    {"\\Software\\Velmora\\RefColWidth\\30", "0", RegInteger},
    {"\\Software\\Velmora\\RefColWidth\\31", "0", RegInteger},
    {"\\Software\\Velmora\\RefColWidth\\32", "0", RegInteger},
    {"\\Software\\Velmora\\RefColWidth\\33", "0", RegInteger},
    {"\\Software\\Velmora\\RefColWidth\\34", "0", RegInteger},
    {"\\Software\\Velmora\\RefColWidth\\35", "0", RegInteger},
    {"\\Software\\Velmora\\RefColWidth\\36", "0", RegInteger},
    {"\\Software\\Velmora\\RefColWidth\\37", "0", RegInteger},
    {"\\Software\\Velmora\\RefColWidth\\38", "0", RegInteger},
    {"\\Software\\Velmora\\RefColWidth\\39", "0", RegInteger},
    {"\\Software\\Velmora\\RefColWidth\\40", "0", RegInteger},
    {"\\Software\\Velmora\\RpData\\SzuldatKell", "0", RegBool},
    {"\\Software\\Velmora\\RpData\\LocalIniPath", "c:\\ordafix\\vmlocal.ini", RegString},
    {"\\Software\\Velmora\\RpData\\KgyTxtPath", "c:\\velmoraw\\kgy.txt", RegString},
    {"\\Software\\Velmora\\RpData\\BetegAdatokIniPath", "c:\\ordafix\\ordabeteg.ini", RegString},
    {"\\Software\\Velmora\\RpData\\BetegAdatokIniPathResp", "c:\\ordafix\\OrdaBetegN.ini", RegString},
    {"\\Software\\Velmora\\RpData\\BnoKell", "1", RegBool},
    {"\\Software\\Velmora\\RpData\\VSp1", "47", RegInteger},
    {"\\Software\\Velmora\\RpData\\VSp2", "1", RegInteger},
    {"\\Software\\Velmora\\RpData\\VSp3", "14", RegInteger},
    {"\\Software\\Velmora\\RpData\\VSp4", "8", RegInteger},
    {"\\Software\\Velmora\\RpData\\VSp5", "6", RegInteger},
    {"\\Software\\Velmora\\RpData\\VSp6", "6", RegInteger},
    {"\\Software\\Velmora\\RpData\\HSp1", "27", RegInteger},
    {"\\Software\\Velmora\\RpData\\HSp2", "25", RegInteger},
    {"\\Software\\Velmora\\RpData\\HSp3", "5", RegInteger},
    {"\\Software\\Velmora\\RpData\\HSp4", "19", RegInteger},
    {"\\Software\\Velmora\\RpData\\HSp5", "8", RegInteger},
    {"\\Software\\Velmora\\RpData\\HSp6", "5", RegInteger},
    {"\\Software\\Velmora\\RpData\\HSp7", "15", RegInteger},
    {"\\Software\\Velmora\\RpData\\HSp8", "20", RegInteger},
    {"\\Software\\Velmora\\RpData\\HSp9", "25", RegInteger},
    {"\\Software\\Velmora\\RpData\\HSp10", "30", RegInteger},
    {"\\Software\\Velmora\\RpData\\HSp11", "35", RegInteger},
    {"\\Software\\Velmora\\RpData\\HSp12", "40", RegInteger},
    {"\\Software\\Velmora\\RpData\\HSp13", "164", RegInteger},
    {"\\Software\\Velmora\\RpData\\HSp14", "39", RegInteger},
    {"\\Software\\Velmora\\RpData\\HSp15", "0", RegInteger},
    {"\\Software\\Velmora\\RpData\\LeftAlloRegi", "160", RegInteger},
    {"\\Software\\Velmora\\RpData\\TopAlloRegi", "8", RegInteger},
    {"\\Software\\Velmora\\RpData\\LeftAllo", "160", RegInteger},
    {"\\Software\\Velmora\\RpData\\TopAllo", "8", RegInteger},
    {"\\Software\\Velmora\\RpData\\LeftFekvo", "655", RegInteger},
    {"\\Software\\Velmora\\RpData\\TopFekvo", "8", RegInteger},
    {"\\Software\\Velmora\\RpData\\RpFormatIdx", "0", RegInteger},
    {"\\Software\\Velmora\\RpData\\RpPrintModeIdx", "0", RegInteger},
    {"", "", RegString},
}};

// Builds the full key path that the table rows use, so reads find the defaults InitRegDefaults
// wrote. For example, "RpData\VSp1" gives "\Software\Velmora\RpData\VSp1". The name is appended as
// given, with no separator checks.
std::string RegKey(std::string_view name)
{
    return std::string("\\Software\\Velmora\\").append(name);
}

void InitRegDefaults()
{
    // One change of the store for all of them: a first start writes the
    // file once instead of once per key and value.
    std::vector<Registry::Default> defaults;
    for (const RegDefault &row : RegDefaults) {
        // The end row stops the walk here; without it the loop would run over all 87 rows.
        if (row.key.empty())
            break;
        // The key path serves both as the key and as the value name. The type starts as None, with
        // empty text and 0, until the switch below sets it.
        Registry::Default d{std::string(row.key), std::string(row.key), Registry::DataType::None, {}, 0};
        switch (row.type) {
        case RegString:
            d.type = Registry::DataType::String;
            d.text = row.defaultValue;
            break;
        case RegInteger:
            d.type = Registry::DataType::Integer;
            // The default text is converted to a number, so "229" becomes 229.
            d.number = strToInt(row.defaultValue);
            break;
        case RegBool:
            d.type = Registry::DataType::Integer;
            // Any nonzero default becomes exactly 1, so a bool is always stored as the integer 0
            // or 1.
            d.number = strToInt(row.defaultValue) != 0 ? 1 : 0;
            break;
        // A row with an unknown type is still pushed, keeping type None, empty text and 0.
        default:
            break;
        }
        defaults.push_back(std::move(d));
    }
    try {
        // Every default goes to the store in one call, and a registry error is shown in a message
        // box instead of stopping start-up.
        Registry::writeMissing(defaults);
    } catch (const RegistryError &e) {
        showRegistryError(e);
    }
}

std::string RegReadStr(std::string_view path)
{
    // Stays "" when opening or reading throws, so a failed read and an empty stored value look the
    // same to the caller.
    std::string result;
    try {
        Registry reg;
        reg.setRootKeyCurrentUser();
        reg.openKey(path, false);
        // The value name is the key path itself, matching how InitRegDefaults created it.
        result = reg.readString(path);
    } catch (const RegistryError &e) {
        showRegistryError(e);
    }
    return result;
}

bool RegReadBool(std::string_view path)
{
    // Stays false when opening or reading throws, so a failed read looks like a stored 0.
    bool result = false;
    try {
        Registry reg;
        reg.setRootKeyCurrentUser();
        reg.openKey(path, false);
        // Any nonzero integer counts as true, not only 1.
        result = reg.readInteger(path) != 0;
    } catch (const RegistryError &e) {
        showRegistryError(e);
    }
    return result;
}

} // namespace vm
