// The update-information file read by position, the ordinal order of the
// labels, the server address and the proxy port.
#include "multi/upginfo.h"

#include "platform/convert.h"
#include "platform/text.h"
#include "support/qtprinters.h"

#include <gtest/gtest.h>

namespace {

// Each case gives a reply body and the three fields expected from it.
struct ParseCase {
    const char *what;
    std::string body;
    std::string verzio, datum, oldal;
};

void PrintTo(const ParseCase &c, std::ostream *os)
{
    *os << c.what;
}

class ParseUpgInfo : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseUpgInfo, ReadsTheThreeLinesByPosition)
{
    const ParseCase &c = GetParam();
    // The lines are taken by position, each ended by CR LF. A line with no CR LF after it is not
    // read.
    const vm::UpgInfo info = vm::ParseUpgInfo(c.body);
    EXPECT_EQ(info.UpgVerzio, c.verzio) << c.what;
    EXPECT_EQ(info.UpgZarasDatum, c.datum) << c.what;
    EXPECT_EQ(info.UpgOldal, c.oldal) << c.what;
}

const std::string k99(99, 'd'), k100(100, 'd');

INSTANTIATE_TEST_SUITE_P(
    Bodies, ParseUpgInfo,
    ::testing::Values(
        ParseCase{"three lines", "2024.05\r\n2024.05.31.\r\nwww.velmora.hu\r\n", "2024.05", "2024.05.31.", "www.velmora.hu"},
        ParseCase{"nothing after line 3 is read", "a\r\nb\r\nc\r\nd\r\n", "a", "b", "c"},
        ParseCase{"third line without CR LF", "2024.05\r\n2024.05.31.\r\nwww.velmora.hu", "2024.05", "2024.05.31.", ""},
        ParseCase{"LF alone ends no line", "2024.05\n2024.05.31.\n", "", "", ""},
        ParseCase{"no CR at all", "2024.05", "", "", ""},
        ParseCase{"empty", "", "", "", ""},
        ParseCase{"line 2 of 99 characters", "v\r\n" + k99 + "\r\npage\r\n", "v", k99, "page"},
        ParseCase{"line 2 of 100 characters is empty, line 3 is looked for at the wrong place",
                  "v\r\n" + k100 + "\r\npage\r\n", "v", "", std::string(98, 'd')},
        ParseCase{"line 1 may be long", std::string(500, 'v') + "\r\nd\r\np\r\n", std::string(500, 'v'), "d", "p"},
        ParseCase{"empty line 2", "v\r\n\r\npage\r\n", "v", "", "page"},
        ParseCase{"start past the end", "v\r\n", "v", "", ""},
        ParseCase{"Windows-1250 bytes stay as they are", vm::text::cp("v\r\nd\r\nújabb.hu\r\n"), "v", "d",
                  vm::text::cp("újabb.hu")}),
    [](const ::testing::TestParamInfo<ParseCase> &info) { return "case" + std::to_string(info.index); });

// The comparison is of bytes read as unsigned values, never of numbers.
TEST(SortsBefore, ComparesBytesAsUnsignedNumbers)
{
    EXPECT_TRUE(vm::SortsBefore("2024.04", "2024.05"));
    EXPECT_FALSE(vm::SortsBefore("2024.05", "2024.05"));
    EXPECT_TRUE(vm::SortsBefore("10", "9"));              // no numeric reading
    EXPECT_TRUE(vm::SortsBefore("2024", "2024.01"));      // a prefix first
    // 0xE1 read as unsigned is above every ASCII byte; read as signed it would be negative and
    // sort first.
    EXPECT_TRUE(vm::SortsBefore("z", "\xE1"));            // á (0xE1) after every ASCII letter
    EXPECT_FALSE(vm::SortsBefore("\xE1", "z"));
    EXPECT_TRUE(vm::SortsBefore("", "1.0"));
}

TEST(UpgUrl, IsTheFileAtTheRootOfAHostOrHostAndPort)
{
    // The setting gives only host or host:port; scheme and path are fixed.
    EXPECT_EQ(vm::UpgUrl("www.velmora.hu").toString(), "http://www.velmora.hu/vmupg.ini");
    EXPECT_EQ(vm::UpgUrl("127.0.0.1:8080").toString(), "http://127.0.0.1:8080/vmupg.ini");
    // Nothing in the setting can change what is fetched, or from whom.
    for (const char *bad : {"", "host/other", "host?x=1", "host#x", "user@host", "host:port", "a b", "host/../x"})
        EXPECT_TRUE(vm::UpgUrl(bad).isEmpty()) << bad;
}

TEST(ProxyPortOf, IsAWholeNumberFrom1To65535)
{
    EXPECT_EQ(vm::ProxyPortOf("8080"), 8080);
    EXPECT_EQ(vm::ProxyPortOf("1"), 1);
    EXPECT_EQ(vm::ProxyPortOf("65535"), 65535);
    // Text that is not a whole number, 0, a negative number, a number above 65535 or one too large
    // to convert all throw ConvertError.
    for (const char *bad : {"", "abc", "80x", "0", "-1", "65536", "99999999999"})
        EXPECT_THROW(vm::ProxyPortOf(bad), vm::ConvertError) << bad;
}

} // namespace
