/*
 * Checks the registry defaults table and InitRegDefaults against a temporary store. The tests
 * cover the table's size and selected rows, that a first run writes each row's default, and that a
 * later run keeps stored values and restores only a missing key or value. They also check that the
 * readers report each error as exactly one recorded message and return an empty result. The
 * Settings fixture points Registry at a fresh TempDir in SetUp and restores the earlier directory
 * in TearDown.
 */
#include "core/regdefaults.h"
#include "coretest.h"
#include "platform/registry.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

namespace vm {
namespace {

using test::recorded;
using test::TempDir;

// The rows below the first one start with this prefix, which has a leading backslash; row 0 is
// written without one.
const std::string R = "\\Software\\Velmora\\";

TEST(RegDefaultsTable, RowsAsTabled)
{
    // The table has 87 rows: row 0 is the root key, rows 1 to 85 sit under R, and the last row has
    // an empty key. Loops that write or check values skip that empty-key row.
    ASSERT_EQ(RegDefaults.size(), 87u);
    EXPECT_EQ(RegDefaults[0].key, "Software\\Velmora");
    EXPECT_EQ(RegDefaults[0].defaultValue, "");
    EXPECT_TRUE(RegDefaults[86].key.empty());
    for (std::size_t i = 1; i < 86; ++i)
        EXPECT_TRUE(RegDefaults[i].key.starts_with(R)) << i;

    const struct {
        std::size_t row;
        const char *name;
        const char *value;
        int32_t type;
    } rows[] = {
        {1, "Version", "1.0", RegString},
        {2, "CheckUpg", "1", RegBool},
        {6, "NapiKezTeljesArbol", "0", RegBool},
        {7, "RtfFontSize", "22", RegString},
        {8, "MaxBmp", "10", RegInteger},
        {10, "RefColWidth\\0", "229", RegInteger},
        {15, "RefColWidth\\5", "30", RegInteger},
        {26, "RefColWidth\\16", "59", RegInteger},
        {37, "RefColWidth\\27", "50", RegInteger},
        {38, "RefColWidth\\28", "83", RegInteger},
        {50, "RefColWidth\\40", "0", RegInteger},
        {51, "RpData\\SzuldatKell", "0", RegBool},
        {52, "RpData\\LocalIniPath", "c:\\ordafix\\vmlocal.ini", RegString},
        {55, "RpData\\BetegAdatokIniPathResp", "c:\\ordafix\\OrdaBetegN.ini", RegString},
        {56, "RpData\\BnoKell", "1", RegBool},
        {57, "RpData\\VSp1", "47", RegInteger},
        {62, "RpData\\VSp6", "6", RegInteger},
        {75, "RpData\\HSp13", "164", RegInteger},
        {77, "RpData\\HSp15", "0", RegInteger},
        {82, "RpData\\LeftFekvo", "655", RegInteger},
        {85, "RpData\\RpPrintModeIdx", "0", RegInteger},
    };
    for (const auto &r : rows) {
        // The expected name goes through RegKey, so it is compared in the same form as the table's
        // keys.
        EXPECT_EQ(RegDefaults[r.row].key, RegKey(r.name)) << r.row;
        EXPECT_EQ(RegDefaults[r.row].defaultValue, r.value) << r.row;
        EXPECT_EQ(RegDefaults[r.row].type, r.type) << r.row;
    }
}

// Every test starts on an empty store of its own.
class Settings : public ::testing::Test {
protected:
    TempDir store;
    // This is computed as a member initializer, which runs before SetUp changes the store
    // directory, so it holds the directory that TearDown must restore.
    std::string savedStore = std::filesystem::path(Registry::storeFile()).parent_path().string();

    void SetUp() override
    {
        Registry::setStoreDirectory(store.path());
        // The recorded messages are emptied here so that each test counts only the messages it
        // caused itself.
        recorded().clear();
    }
    void TearDown() override { Registry::setStoreDirectory(savedStore); }

    static void expectDefault(const RegDefault &row)
    {
        Registry reg;
        reg.setRootKeyCurrentUser();
        ASSERT_TRUE(reg.openKey(row.key, false)) << row.key;
        // String rows are compared as text. Every other type is read as an integer and compared
        // with the parsed default, so a bool default of "1" is expected to read as 1.
        if (row.type == RegString)
            EXPECT_EQ(reg.readString(row.key), row.defaultValue) << row.key;
        else
            EXPECT_EQ(reg.readInteger(row.key), std::stoi(std::string(row.defaultValue))) << row.key;
    }

    static void writeInt(const std::string &key, int32_t value)
    {
        Registry reg;
        ASSERT_TRUE(reg.openKey(key, true));
        // The key is opened with create set to true, so writing also works on a key that was
        // deleted.
        reg.writeInteger(key, value);
    }

    static int32_t readInt(const std::string &key)
    {
        Registry reg;
        // EXPECT is used instead of ASSERT because this helper returns a value; if the open fails,
        // the read still runs.
        EXPECT_TRUE(reg.openKey(key, false)) << key;
        return reg.readInteger(key);
    }
};

TEST_F(Settings, FirstStartCreatesEverySettingWithItsDefault)
{
    InitRegDefaults();
    EXPECT_TRUE(recorded().texts().isEmpty()) << recorded().texts().join("|").toStdString();
    for (const RegDefault &row : RegDefaults)
        if (!row.key.empty())
            expectDefault(row);

    Registry reg;
    ASSERT_TRUE(reg.openKey("Software\\Velmora", false));
    EXPECT_EQ(reg.dataType("Software\\Velmora"), Registry::DataType::String);
    EXPECT_EQ(reg.dataType(R + "Version"), Registry::DataType::None);   // each value in its own key
}

TEST_F(Settings, ASecondStartKeepsEveryValue)
{
    InitRegDefaults();
    writeInt(R + "MaxBmp", 99);
    writeInt(R + "CheckUpg", 0);
    InitRegDefaults();
    EXPECT_EQ(readInt(R + "MaxBmp"), 99);
    EXPECT_EQ(readInt(R + "CheckUpg"), 0);
    EXPECT_TRUE(recorded().texts().isEmpty());
}

TEST_F(Settings, ADeletedKeyIsRecreatedAlone)
{
    InitRegDefaults();
    writeInt(R + "RefColWidth\\4", 1);
    // Only key 5 is deleted; the value written to key 4 must survive the second pass.
    Registry().deleteKey(R + "RefColWidth\\5");
    InitRegDefaults();
    EXPECT_EQ(readInt(R + "RefColWidth\\5"), 30);
    EXPECT_EQ(readInt(R + "RefColWidth\\4"), 1);
}

TEST_F(Settings, AKeyWithoutItsValueGetsTheDefault)
{
    InitRegDefaults();
    {
        Registry reg;
        ASSERT_TRUE(reg.openKey(R + "RefColWidth\\3", false));
        reg.deleteValue(R + "RefColWidth\\3");
    }
    writeInt(R + "RefColWidth\\2", 7);
    InitRegDefaults();
    EXPECT_EQ(readInt(R + "RefColWidth\\3"), 50);
    EXPECT_EQ(readInt(R + "RefColWidth\\2"), 7);
    EXPECT_TRUE(recorded().texts().isEmpty());
}

TEST_F(Settings, ReadersGiveTheStoredValues)
{
    InitRegDefaults();
    EXPECT_EQ(RegReadStr(R + "Version"), "1.0");
    EXPECT_EQ(RegReadStr(R + "RtfFontSize"), "22");
    EXPECT_TRUE(RegReadBool(R + "CheckUpg"));
    EXPECT_FALSE(RegReadBool(R + "TTNemKellLeirasba"));
    EXPECT_TRUE(recorded().texts().isEmpty());
}

TEST_F(Settings, ReaderErrorsAreShownAndGiveTheEmptyResult)
{
    {
        Registry reg;
        // Opening with create set to true makes the key without any value, which is the state the
        // first and third cases read.
        ASSERT_TRUE(reg.openKey(R + "CheckUpg", true));   // the key without its value
    }
    const struct {
        const char *what;
        std::function<bool()> read;
    } cases[] = {
        {"bool without value", [] { return !RegReadBool(R + "CheckUpg"); }},
        {"bool of a missing key", [] { return !RegReadBool(R + "Nothing"); }},
        {"string without value", [] { return RegReadStr(R + "CheckUpg").empty(); }},
    };
    for (const auto &c : cases) {
        // The messages are cleared before each case so that the size check sees only that read's
        // message.
        recorded().clear();
        EXPECT_TRUE(c.read()) << c.what;
        ASSERT_EQ(recorded().texts().size(), 1) << c.what;
        EXPECT_FALSE(recorded().texts()[0].isEmpty()) << c.what;
    }

    writeInt(R + "MaxBmp", 10);
    recorded().clear();
    EXPECT_EQ(RegReadStr(R + "MaxBmp"), "");   // an integer is not a string
    EXPECT_EQ(recorded().texts().size(), 1);
}

TEST_F(Settings, AStoreThatCannotBeWrittenEndsThePassWithOneMessage)
{
    // A plain file takes the place of a directory, so the store path below it cannot be created.
    // The check expects that failure to give one message for the whole pass, not one per row.
    store.write("file", "not a directory");
    Registry::setStoreDirectory(store.file("file") + "/velmora");
    InitRegDefaults();
    EXPECT_EQ(recorded().texts().size(), 1) << recorded().texts().join("|").toStdString();
}

} // namespace
} // namespace vm
