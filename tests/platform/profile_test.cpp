#include "platform/profile.h"

#include "platform/files.h"
#include "platform/text.h"

#include "platform/testutil.h"

#include <QFileInfo>

namespace profile = vm::profile;
namespace files = vm::files;
using vm::text::cp;

namespace {

class ProfileTest : public vmtest::TempDirTest {
protected:
    std::string put(const std::string &bytes, const std::string &name = "test.ini")
    {
        const std::string p = dir + "/" + name;
        EXPECT_TRUE(files::replaceFile(p, bytes));
        return p;
    }
};

// A patient file as the practice-management system might write it.
const std::string kPatient = cp("; írta a rendelő programja\r\n"
                                "Top=before any section\r\n"
                                "[BetegAdatok]\r\n"
                                "  Nev  =  Kovács Ödön  \r\n"
                                "TAJ=\"123 456 789\"\r\n"
                                "Single='egy'\r\n"
                                "Unbalanced=\"abc\r\n"
                                "Mixed=\"abc'\r\n"
                                "Semi=a;b ; c\r\n"
                                "Dup=first\r\n"
                                "DUP=second\r\n"
                                "Empty=\r\n"
                                "Quotes=\"\"\r\n"
                                "Num=42abc\r\n"
                                "Neg=-7\r\n"
                                "Eq=a=b\r\n"
                                ";Hidden=1\r\n"
                                "\r\n"
                                "[ OrvosAdatok ]\r\n"
                                "Nev=Dr. Őri Ű\r\n"
                                "[betegadatok]\r\n"
                                "Late=in a second section of the same name\r\n");

} // namespace

TEST_F(ProfileTest, ReadsAsWindowsDoes)
{
    const std::string ini = put(kPatient);
    struct Case {
        const char *what;
        std::string section, key, def;
        std::size_t buf;
        std::string want;
    };
    const std::size_t all = profile::kUnlimited;
    const Case cases[] = {
        {"names match without regard to case, blanks trimmed", "betegadatok", "NEV", "-", all, cp("Kovács Ödön")},
        {"double quotes stripped", "BetegAdatok", "TAJ", "-", all, "123 456 789"},
        {"single quotes stripped", "BetegAdatok", "Single", "-", all, "egy"},
        {"one quote kept", "BetegAdatok", "Unbalanced", "-", all, "\"abc"},
        {"quotes of two kinds kept", "BetegAdatok", "Mixed", "-", all, "\"abc'"},
        {"';' belongs to the value", "BetegAdatok", "Semi", "-", all, "a;b ; c"},
        {"first duplicate wins", "BetegAdatok", "dup", "-", all, "first"},
        {"empty value is not the default", "BetegAdatok", "Empty", "-", all, ""},
        {"a pair of quotes alone", "BetegAdatok", "Quotes", "-", all, ""},
        {"'=' inside a value", "BetegAdatok", "Eq", "-", all, "a=b"},
        {"a comment is no key", "BetegAdatok", ";Hidden", "def", all, "def"},
        {"a comment is no key either way", "BetegAdatok", "Hidden", "def", all, "def"},
        {"missing key gives the default", "BetegAdatok", "Nothing", "def", all, "def"},
        {"missing section gives the default", "Nincs", "Nev", "def", all, "def"},
        {"keys before any section belong to none", "", "Top", "def", all, "def"},
        {"blanks inside the brackets", "OrvosAdatok", "nev", "-", all, cp("Dr. Őri Ű")},
        {"the first section of a name is the one read", "BetegAdatok", "Late", "def", all, "def"},
        {"buffer of n gives n - 1", "BetegAdatok", "Nev", "-", 5, cp("Ková")},
        {"buffer of 1", "BetegAdatok", "Nev", "-", 1, ""},
        {"buffer of 0", "BetegAdatok", "Nev", "-", 0, ""},
        {"value shorter than the buffer", "BetegAdatok", "TAJ", "-", 80, "123 456 789"},
        {"default loses trailing blanks", "BetegAdatok", "Nothing", "NEM  ", all, "NEM"},
        {"default is cut by the buffer too", "BetegAdatok", "Nothing", "default", 4, "def"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(profile::getString(ini, c.section, c.key, c.def, c.buf), c.want) << c.what;

    EXPECT_EQ(profile::getString(dir + "/missing.ini", "BetegAdatok", "Nev", "def"), "def");
    EXPECT_EQ(profile::getString(dir + "\\TEST.INI", "BetegAdatok", "TAJ", ""), "123 456 789");

    const std::pair<const char *, int> ints[] = {{"Num", 42}, {"Neg", -7}, {"Nev", 0}, {"Empty", 99}, {"Nothing", 99}};
    for (const auto &[key, want] : ints)
        EXPECT_EQ(profile::getInt(ini, "BetegAdatok", key, 99), want) << key;
}

TEST_F(ProfileTest, WritesKeepEveryOtherByte)
{
    enum Op { Write, DeleteKey, DeleteSection };
    struct Case {
        const char *what;
        std::string before;   // "<none>": no file
        Op op;
        std::string section, key, value;
        std::string after;
    };
    const Case cases[] = {
        {"value replaced in place", "[S]\r\nA=1\r\nB=2\r\n", Write, "S", "A", "xyz", "[S]\r\nA=xyz\r\nB=2\r\n"},
        {"key spelling and blanks before '=' stay", "[s]\r\n  Key = old \r\n", Write, "S", "KEY", "new",
         "[s]\r\n  Key =new\r\n"},
        {"first duplicate replaced, LF file", "[S]\nA=1\nA=2\n", Write, "S", "a", "9", "[S]\nA=9\nA=2\n"},
        {"new key at the end of its section", "[S]\r\nA=1\r\n\r\n[T]\r\nB=2\r\n", Write, "S", "C", "3",
         "[S]\r\nA=1\r\nC=3\r\n\r\n[T]\r\nB=2\r\n"},
        {"new key in an empty section", "[S]\r\n[T]\r\n", Write, "S", "A", "1", "[S]\r\nA=1\r\n[T]\r\n"},
        {"new key after a last line without line end", "[S]\r\nA=1", Write, "S", "C", "3",
         "[S]\r\nA=1\r\nC=3\r\n"},
        {"new key after a header without line end", "[S]", Write, "S", "A", "1", "[S]\r\nA=1\r\n"},
        {"new section at the end", "[S]\r\nA=1\r\n", Write, "T", "B", "2", "[S]\r\nA=1\r\n[T]\r\nB=2\r\n"},
        {"new section after a last line without line end", "[S]\r\nA=1", Write, "T", "B", "2",
         "[S]\r\nA=1\r\n[T]\r\nB=2\r\n"},
        {"new section in an LF file", "[S]\nA=1\n", Write, "T", "B", "2", "[S]\nA=1\n[T]\nB=2\n"},
        {"new file uses CR LF", "<none>", Write, "S", "A", "1", "[S]\r\nA=1\r\n"},
        {"Windows-1250 and comments kept", cp("; megjegyzés\r\n[S]\r\nNév=Ő\r\n;x=y\r\n"), Write, "S", "X", cp("ű;"),
         cp("; megjegyzés\r\n[S]\r\nNév=Ő\r\n;x=y\r\nX=ű;\r\n")},
        {"accented section name matches", cp("[ÁRAK]\r\nA=1\r\n"), Write, cp("árak"), "A", "2", cp("[ÁRAK]\r\nA=2\r\n")},
        {"a line break cannot add keys", "[S]\r\nA=1\r\n", Write, "S", "A", "x\r\n[Evil]\nB=1",
         "[S]\r\nA=x [Evil] B=1\r\n"},
        {"appended record grows the value", "[B]\r\nFelirt=a;~\r\n", Write, "B", "Felirt", "a;~b;~",
         "[B]\r\nFelirt=a;~b;~\r\n"},
        {"delete key, duplicates too", "[S]\r\nA=1\r\nB=2\r\na=3\r\n[T]\r\nA=4\r\n", DeleteKey, "S", "A", "",
         "[S]\r\nB=2\r\n[T]\r\nA=4\r\n"},
        {"delete missing key", "[S]\r\nB=2\r\n", DeleteKey, "S", "A", "", "[S]\r\nB=2\r\n"},
        {"delete section with its lines", "x\r\n[S]\r\nA=1\r\n; c\r\n[T]\r\nB=2\r\n", DeleteSection, "s", "", "",
         "x\r\n[T]\r\nB=2\r\n"},
        {"delete last section", "[S]\r\nA=1\r\n[T]\r\nB=2", DeleteSection, "T", "", "", "[S]\r\nA=1\r\n"},
        {"delete missing section", "[S]\r\nA=1\r\n", DeleteSection, "T", "", "", "[S]\r\nA=1\r\n"},
    };
    int n = 0;
    for (const Case &c : cases) {
        const std::string ini = dir + "/w" + std::to_string(n++) + ".ini";
        if (c.before != "<none>") {
            ASSERT_TRUE(files::replaceFile(ini, c.before));
        }
        std::string error;
        bool ok = false;
        switch (c.op) {
        case Write: ok = profile::writeString(ini, c.section, c.key, c.value, &error); break;
        case DeleteKey: ok = profile::deleteKey(ini, c.section, c.key, &error); break;
        case DeleteSection: ok = profile::deleteSection(ini, c.section, &error); break;
        }
        EXPECT_TRUE(ok) << c.what << ": " << error;
        EXPECT_EQ(files::readAll(ini).value_or("<none>"), c.after) << c.what;
        if (c.op == Write && c.value.find('\n') == std::string::npos) {
            EXPECT_EQ(profile::getString(ini, c.section, c.key, "<def>"), c.value) << c.what;
        }
    }
    // Only the files themselves: every write replaced its file whole.
    EXPECT_EQ(QDir(QString::fromStdString(dir)).entryList(QDir::Files | QDir::Hidden).size(), n);
}

TEST_F(ProfileTest, RefusedNamesLeaveTheFileAlone)
{
    const std::string ini = put("[S]\r\nA=1\r\n");
    const std::pair<std::string, std::string> bad[] = {
        {"", "A"}, {"S]x", "A"}, {"S\r\nT", "A"}, {"S", ""}, {"S", "A=B"}, {"S", "[X"}, {"S", ";c"}, {"S", "A\nB"},
    };
    for (const auto &[section, key] : bad) {
        std::string error;
        EXPECT_FALSE(profile::writeString(ini, section, key, "v", &error)) << section << "/" << key;
        EXPECT_FALSE(error.empty());
    }
    EXPECT_EQ(files::readAll(ini), "[S]\r\nA=1\r\n");
    std::string error;
    EXPECT_FALSE(profile::writeString(dir + "/no/such/dir/x.ini", "S", "A", "1", &error));
    EXPECT_FALSE(error.empty());
}

TEST_F(ProfileTest, UnreadableFileIsNotReplaced)
{
    QDir(QString::fromStdString(dir)).mkdir("folder.ini");
    std::string error;
    EXPECT_FALSE(profile::writeString(dir + "/folder.ini", "S", "A", "1", &error));
    EXPECT_NE(error.find("Cannot read"), std::string::npos) << error;
    EXPECT_TRUE(QFileInfo(QString::fromStdString(dir + "/folder.ini")).isDir());
}

TEST_F(ProfileTest, KeysAndSectionsInFileOrder)
{
    const std::string ini = put(kPatient);
    EXPECT_EQ(profile::sections(ini), (std::vector<std::string>{"BetegAdatok", "OrvosAdatok"}));
    const auto keys = profile::keys(ini, "BETEGADATOK");
    EXPECT_EQ(keys, (std::vector<std::string>{"Nev", "TAJ", "Single", "Unbalanced", "Mixed", "Semi", "Dup", "Empty",
                                              "Quotes", "Num", "Neg", "Eq"}));
    EXPECT_TRUE(profile::keys(ini, "Nincs").empty());
    EXPECT_TRUE(profile::sections(dir + "/missing.ini").empty());
}
