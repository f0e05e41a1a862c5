/*
 * Checks the string helpers that trim, cut and pad lines against tables of inputs and expected
 * outputs. It checks the path helpers by writing VM.INI into a temporary data directory and
 * reading back what they resolve. It checks the whole-file line loader on missing, empty, overlong
 * and case-shifted files, and finally against a line-by-line read with TextFile::gets on random
 * bytes. Tests that change globals().DataPath put it back through a fixture, so their order does
 * not matter.
 */
#include "core/globaldata.h"
#include "core/paths.h"
#include "coretest.h"
#include "platform/files.h"

#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <random>

namespace vm {
namespace {

using test::InDir;
using test::TempDir;

// An input and the string expected once it has been trimmed in place; used by three of the trim
// tests.
struct TrimCase {
    std::string in, out;
};

TEST(CutTrimLine, CutsAtTildeAndTrimsTheEnd)
{
    // The cut at the first '~' comes before the trim, so everything after it goes even when it
    // holds another '~'. Only the end is trimmed, of blanks, tabs, CR and LF, so leading blanks
    // and inner tabs stay.
    const TrimCase cases[] = {
        {"abc~def  ", "abc"},
        {"~x", ""},
        {"   ", ""},
        {"\r", ""},
        {"\n", ""},
        {"\t", ""},
        {" ", ""},
        {"", ""},
        {"x", "x"},
        {"a\r\n", "a"},
        {"a\tb\t", "a\tb"},
        {"  a b \r\n", "  a b"},
        {"a~b~c", "a"},
        {"ab" + std::string(16, ' '), "ab"},
        {"ab\t" + std::string(8, ' ') + "\r\n", "ab"},
        {std::string(8, ' '), ""},
        {std::string(9, ' '), ""},
        {"a" + std::string(7, ' ') + "b" + std::string(8, ' '), "a       b"},
    };
    for (const auto &c : cases) {
        std::string s = c.in;
        CutTrimLine(s);
        EXPECT_EQ(s, c.out) << "input '" << c.in << "'";
    }
}

TEST(TrimLeftBlanks, DropsLeadingBlanksOnly)
{
    // A leading tab stops the trim, so "\t ab" stays whole.
    const TrimCase cases[] = {
        {"   ab", "ab"},
        {"\t ab", "\t ab"},
        {"   ", ""},
        {"", ""},
        {"a b ", "a b "},
    };
    for (const auto &c : cases) {
        std::string s = c.in;
        TrimLeftBlanks(s);
        EXPECT_EQ(s, c.out) << "input '" << c.in << "'";
    }
}

TEST(TrimmedBlanks, DropsBlanksAtBothEndsOnly)
{
    // Unlike CutTrimLine, tabs count as text here: "\tab\t" is left as it is.
    const TrimCase cases[] = {
        {"  ab  ", "ab"}, {"\tab\t", "\tab\t"}, {"   ", ""}, {"", ""}, {"a b", "a b"}, {" I10H0", "I10H0"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TrimmedBlanks(c.in), c.out) << "input '" << c.in << "'";
}

TEST(PadRightBlanks, GivesExactlyWidthMinusOneCharacters)
{
    struct Case {
        std::string in;
        int width;
        std::string out;
    } cases[] = {
        {"ab", 5, "ab  "}, {"abcdef", 5, "abcd"}, {"abcd", 5, "abcd"}, {"", 3, "  "}, {"x", 1, ""}, {"x", 0, ""},
    };
    for (const auto &c : cases) {
        std::string s = c.in;
        PadRightBlanks(s, c.width);
        EXPECT_EQ(s, c.out) << c.in << " width " << c.width;
    }
}

TEST(JoinPath, InsertsASeparatorOnlyWhenMissing)
{
    // A trailing backslash counts as a separator too, and an empty directory gives the bare name.
    EXPECT_EQ(JoinPath("/data", "VM.INI"), "/data/VM.INI");
    EXPECT_EQ(JoinPath("/data/", "VM.INI"), "/data/VM.INI");
    EXPECT_EQ(JoinPath("C:\\DATA\\", "VM.INI"), "C:\\DATA\\VM.INI");
    EXPECT_EQ(JoinPath("", "VM.INI"), "VM.INI");
}

class GlobalDataPath : public ::testing::Test {
protected:
    // saved is set when the fixture is built, before the test body changes DataPath, and TearDown
    // restores it so later tests see the original path.
    void TearDown() override { globals().DataPath = saved; }
    std::string saved = globals().DataPath;
};

TEST_F(GlobalDataPath, IniPathWithAndWithoutTheFinalSeparator)
{
    for (const char *dir : {"/data", "/data/"}) {
        // Both forms of the directory must give the same path to VM.INI.
        globals().DataPath = dir;
        EXPECT_EQ(GetIniPath(), "/data/VM.INI") << dir;
    }
    globals().DataPath = "C:\\DATA\\";
    EXPECT_EQ(GetIniPath(), "C:\\DATA\\VM.INI");
}

// No value is kept between calls: rewriting VM.INI changes the next answer. The value is trimmed
// of blanks, and the section and key match in any letter case.
TEST_F(GlobalDataPath, KgyTxtPathIsReadOnEveryCall)
{
    TempDir dir;
    globals().DataPath = dir.path() + "/";
    EXPECT_EQ(GetKgyTxtPath(), "");   // no VM.INI

    dir.write("VM.INI", "[Velmora Beallitasok]\r\nPathToUpdate=x\r\n");
    EXPECT_EQ(GetKgyTxtPath(), "");   // no key

    dir.write("VM.INI", "[Velmora Beallitasok]\r\nKgyTxtPath = /home/doc/kgy.txt \r\n");
    EXPECT_EQ(GetKgyTxtPath(), "/home/doc/kgy.txt");
    dir.write("VM.INI", "[velmora beallitasok]\r\nkgytxtpath=/other.txt\r\n");
    EXPECT_EQ(GetKgyTxtPath(), "/other.txt");
}

TEST_F(GlobalDataPath, PatientIniPathAndTheTempRule)
{
    TempDir dir;
    const std::string data = dir.path() + "/";
    std::filesystem::create_directories(dir.file("Praxis"));
    dir.write("Praxis/Beteg.INI", "");
    // Rewrites VM.INI with one BetegAdatokIniPath value and returns what BetegIniPathIn resolves
    // it to in the data directory.
    auto configure = [&](const std::string &value) {
        dir.write("VM.INI", "[Velmora Beallitasok]\r\nBetegAdatokIniPath=" + value + "\r\n");
        return BetegIniPathIn(data);
    };
    EXPECT_EQ(BetegIniPathIn(data), "");   // no VM.INI
    EXPECT_EQ(configure(""), "");
    // Relative to the data directory, '\\' separators and any letter case.
    EXPECT_EQ(configure("praxis\\beteg.ini"), dir.path() + "/Praxis/Beteg.INI");
    EXPECT_EQ(configure("/srv/beteg.ini"), "/srv/beteg.ini");
    // A drive letter with backslashes becomes an absolute path: "c:\\srv\\beteg.ini" gives
    // "/srv/beteg.ini".
    EXPECT_EQ(configure("c:\\srv\\beteg.ini"), "/srv/beteg.ini");

    // TEMP is saved and restored so that other tests keep the environment they started with.
    const char *oldTemp = std::getenv("TEMP");
    const std::string saved = oldTemp ? oldTemp : "";
    setenv("TEMP", (dir.path() + "/praxis").c_str(), 1);
    // The exact value TEMP takes the path from the TEMP variable, here ".../praxis"; the existing
    // file is then found as ".../Praxis/Beteg.INI", in its own letter case.
    EXPECT_EQ(configure("TEMP"), dir.path() + "/Praxis/Beteg.INI");
    // Only the exact word is the rule; in other case it is a file name.
    EXPECT_EQ(configure("temp"), dir.path() + "/temp");
    unsetenv("TEMP");
    EXPECT_EQ(configure("TEMP"), "");   // no usable path: the readers take their defaults
    if (oldTemp)
        setenv("TEMP", saved.c_str(), 1);

    // GetBetegIniPath resolves through globals().DataPath and must agree with BetegIniPathIn on
    // the same directory.
    globals().DataPath = data;
    const std::string configured = configure("praxis/beteg.ini");
    EXPECT_EQ(GetBetegIniPath(), configured);
}

class LoadLines : public ::testing::Test {
protected:
    TempDir dir;
    // A sentinel line, so a failed load can be seen to leave the vector unchanged.
    std::vector<std::string> lines{"untouched"};
};

TEST_F(LoadLines, MissingFileFailsAndLeavesTheLinesAlone)
{
    EXPECT_FALSE(LoadLinesToArray(lines, dir.file("none.dat"), 0));
    EXPECT_EQ(lines, std::vector<std::string>{"untouched"});
}

// A directory where a data file should be reads as no file at all: its
// seek offset is no size to allocate.
TEST_F(LoadLines, ADirectoryOfTheFilesNameFailsLikeAMissingFile)
{
    std::filesystem::create_directory(dir.file("d.dat"));
    EXPECT_FALSE(LoadLinesToArray(lines, dir.file("d.dat"), 0));
    EXPECT_EQ(lines, std::vector<std::string>{"untouched"});
}

TEST_F(LoadLines, EmptyFileGivesNoLines)
{
    dir.write("e.dat", "");
    EXPECT_TRUE(LoadLinesToArray(lines, dir.file("e.dat"), 0));
    EXPECT_TRUE(lines.empty());
}

TEST_F(LoadLines, EachLineIsCutThenTrimmed)
{
    const std::string sixty(60, 'n');
    // A cut at 50 falls inside the three blanks, and the trim then leaves only the 47 'p'.
    const std::string padded = std::string(47, 'p') + "   " + "tail";   // blanks straddle column 50
    // Lines may end in CR LF or a bare LF, and the last line needs no ending at all.
    dir.write("n.dat", sixty + "\r\n" + padded + "\r\nshort~comment\r\n  lead  \nlast");
    ASSERT_TRUE(LoadLinesToArray(lines, dir.file("n.dat"), 50));
    EXPECT_EQ(lines, (std::vector<std::string>{std::string(50, 'n'), std::string(47, 'p'), "short", "  lead", "last"}));
}

TEST_F(LoadLines, ALineLongerThanTheBufferContinuesAsTheNextLine)
{
    dir.write("l.dat", std::string(300, 'a') + "\r\nb\r\n");
    ASSERT_TRUE(LoadLinesToArray(lines, dir.file("l.dat"), 0));
    // 300 bytes overflow the line buffer: the first line holds 254 of them and the other 46 follow
    // as a line of their own, before "b".
    EXPECT_EQ(lines, (std::vector<std::string>{std::string(254, 'a'), std::string(46, 'a'), "b"}));
}

TEST_F(LoadLines, StopsAtMaxLinesAndFindsTheNameInAnyCase)
{
    dir.write("Lines.DAT", "1\r\n2\r\n3\r\n");
    // Asked for "lines.dat" while "Lines.DAT" exists, with a limit of two, the loader stops after
    // two of the three lines.
    ASSERT_TRUE(LoadLinesToArray(lines, dir.file("lines.dat"), 0, 2));
    EXPECT_EQ(lines, (std::vector<std::string>{"1", "2"}));
}

TEST_F(LoadLines, ABareNameIsFoundInTheCurrentDirectory)
{
    dir.write("bare.dat", "x\r\n");
    InDir in(dir.path());
    ASSERT_TRUE(LoadLinesToArray(lines, "bare.dat", 0));
    EXPECT_EQ(lines, std::vector<std::string>{"x"});
}

// The loader reads each file whole and cuts it itself; it must see the very
// lines that reading with TextFile::gets gives, on any bytes at all.
TEST_F(LoadLines, SameLinesAsReadingWithGets)
{
    // A fixed seed, so a failing round can be replayed.
    std::mt19937 rng(1250);
    const char alphabet[] = {'a', 'b', ' ', '\t', '\r', '\n', '~', '\0', '\xe1'};
    for (int round = 0; round < 300; ++round) {
        std::string bytes;
        // Two rounds in three use up to 120 bytes; every third uses up to 1200, to reach past the
        // line buffer.
        const int length = std::uniform_int_distribution<int>(0, round % 3 ? 120 : 1200)(rng);
        while (static_cast<int>(bytes.size()) < length) {
            const char c = alphabet[std::uniform_int_distribution<int>(0, sizeof alphabet - 1)(rng)];
            // Three times in four a byte is added once; otherwise a run of 1 to 300 of one byte,
            // giving long lines, long blank tails and runs of NUL or CR.
            bytes.append(std::uniform_int_distribution<int>(0, 3)(rng) ? 1 : std::uniform_int_distribution<int>(1, 300)(rng), c);
        }
        dir.write("r.dat", bytes);
        for (int cut : {0, 3, 50}) {
            std::vector<std::string> expected;
            files::TextFile file(dir.file("r.dat"));
            // The expected lines take the gets path: each line is cut to the width when one is set
            // (0 means no cut), then passed to CutTrimLine.
            for (std::string line; file.gets(line, kLineBufSize);) {
                if (cut && line.size() > static_cast<std::size_t>(cut))
                    line.resize(static_cast<std::size_t>(cut));
                CutTrimLine(line);
                expected.push_back(line);
            }
            ASSERT_TRUE(LoadLinesToArray(lines, dir.file("r.dat"), cut));
            ASSERT_EQ(lines, expected) << "round " << round << " cut " << cut;
        }
    }
}

} // namespace
} // namespace vm
