/*
 * Checks the Windows-1250 conversion, case folding and line splitting of the text layer against
 * fixed byte strings.
 */
#include "platform/text.h"

#include <gtest/gtest.h>

using namespace vm::text;

TEST(Text, EveryByteRoundTrips)
{
    // All 256 byte values, so ok proves that no byte failed on the way back.
    std::string all;
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    bool ok = false;
    EXPECT_EQ(toCp1250(fromCp1250(all), &ok), all);
    EXPECT_TRUE(ok);
    // The five bytes Windows-1250 leaves undefined stay C1 controls.
    for (const unsigned b : {0x81u, 0x83u, 0x88u, 0x90u, 0x98u})
        EXPECT_EQ(fromCp1250(std::string(1, char(b)))[0].unicode(), b);
}

TEST(Text, HungarianLettersAndSigns)
{
    const QString s = QString::fromUtf8("őŐűŰáéíóöúüÁÉ€„”–Šž");
    const std::string bytes = toCp1250(s);
    EXPECT_EQ(bytes, std::string("\xF5\xD5\xFB\xDB\xE1\xE9\xED\xF3\xF6\xFA\xFC\xC1\xC9\x80\x84\x94\x96\x8A\x9E"));
    EXPECT_EQ(fromCp1250(bytes), s);
    EXPECT_EQ(cp("Tovább"), std::string("Tov\xE1" "bb"));
}

TEST(Text, UnmappableCharactersAreMarked)
{
    bool ok = true;
    EXPECT_EQ(toCp1250(QString::fromUtf8("a€ñ😀b"), &ok), "a\x80??b");
    EXPECT_FALSE(ok);
    ok = false;
    toCp1250(QStringLiteral("plain"), &ok);
    EXPECT_TRUE(ok);
}

TEST(Text, UpperFoldsAccentedLetters)
{
    EXPECT_EQ(upper(cp("árvíztűrő tükörfúrógép šťžź ł ą ß µ 1;x")),
              cp("ÁRVÍZTŰRŐ TÜKÖRFÚRÓGÉP ŠŤŽŹ Ł Ą ß µ 1;X"));
    EXPECT_TRUE(equalsNoCase(cp("Lezárva"), cp("LEZÁRVA")));
    EXPECT_TRUE(equalsNoCase(cp("ő"), cp("Ő")));
    EXPECT_FALSE(equalsNoCase(cp("ő"), cp("ö")));
    // A string that is a prefix of a longer one is still unequal to it.
    EXPECT_FALSE(equalsNoCase("abc", "abcd"));
    // ÷ and × are not a letter pair.
    EXPECT_EQ(upper("\xF7"), "\xF7");
}

TEST(Text, LinesAndLineBreaks)
{
    using V = std::vector<std::string_view>;
    const struct {
        std::string_view in;
        V lines;
        std::string oneLine;
    } cases[] = {
        {"a\r\nb\nc", V{"a", "b", "c"}, "a b c"},
        {"a\r\n", V{"a"}, "a "},           // no line after a final line end
        {"\n\n", V{"", ""}, "  "},
        {"a\rb\r\n", V{"a\rb"}, "a b "},   // a lone CR stays in its line, and is a break of its own
        {"", V{}, ""},
    };
    // oneLine puts one blank for each line end, so CR LF gives one blank and a final end still
    // leaves a trailing blank, as "a\r\n" gives "a ".
    for (const auto &c : cases) {
        EXPECT_EQ(vm::text::lines(c.in), c.lines) << c.in;
        EXPECT_EQ(vm::text::oneLine(c.in), c.oneLine) << c.in;
    }
}
