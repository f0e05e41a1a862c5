/*
 * Tests the ini-file reader and writer on byte-exact files in a temporary folder. Reads go through
 * getString, getInt, keys, sections and section, and through a Snapshot parsed from the same
 * bytes; they are expected to read lines as Windows does. Writes through writeString, deleteKey,
 * deleteSection and updateString must change only the bytes of the one entry, leave a read-only
 * file or folder untouched and replace a written file whole. updateString hands its edit a
 * Snapshot of the file and writes what the edit returns, and several threads doing so must lose no
 * update.
 */
#include "platform/profile.h"

#include "platform/files.h"
#include "platform/text.h"

#include "platform/testutil.h"

#include <QFileInfo>
#include <algorithm>
#include <thread>
#include <tuple>
#include <cerrno>
#include <sys/stat.h>

using namespace std::string_literals;
namespace profile = vm::profile;
namespace files = vm::files;
using vm::text::cp;

namespace {

class ProfileTest : public vmtest::TempDirTest {
protected:
    // Writes bytes as dir/name, failing the test if the write fails, and returns the path for the
    // calls under test.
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
                                "#Hash=2\r\n"
                                "NoEquals\r\n"
                                "=empty name\r\n"
                                "[open\r\n"
                                "CrEnds=abc\rCrKey=x\r\n")
                             // bytes that are not UTF-8 text
                             + "\v Vt\f=\x1A v\v\r\nNbsp=\xA0v\xA0\r\nNul=ab\0cd=ef\r\n"s
                             + cp("Hex=0x1f\r\nHexUpper=0X1f\r\nBin=0b101\r\nOct=0o17\r\nTen=010\r\nFrac=1.5\r\n"
                                "Quoted12=\"12\"\r\nWrap=4294967297\r\nNegHex=-0x10\r\nPlus=+7\r\nMin=2147483648\r\n"
                                "\r\n"
                                "[ OrvosAdatok ]  text after the bracket\r\n"
                                "Nev=Dr. Őri Ű\r\n"
                                "[Last]bracket]x\r\n"
                                "K=in [Last]bracket]\r\n"
                                "[betegadatok]\r\n"
                                "Late=in a second section of the same name\r\n");

} // namespace

TEST_F(ProfileTest, ReadsAsWindowsDoes)
{
    const std::string ini = put(kPatient);
    // buf is the buffer size given to getString, kUnlimited for no cut; want is the exact bytes
    // expected.
    struct Case {
        const char *what;
        std::string section, key, def;
        std::size_t buf;
        std::string want;
    };
    const std::size_t all = profile::kUnlimited;
    // Buffer rows by number: Nev's value with a buffer of 5 keeps its first 4 bytes, each accented
    // letter being one byte in Windows-1250. TAJ's 11 characters between quotes come back whole at
    // 13 and 80, as 10 at 12 and as 3 at 4. A buffer of 1 or 0 gives the empty string, and the
    // default is cut and unquoted the same way.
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
        {"a ';' line is found by its whole name", "BetegAdatok", ";Hidden", "def", all, "1"},
        {"but not without its ';'", "BetegAdatok", "Hidden", "def", all, "def"},
        {"a '#' line is an ordinary key", "BetegAdatok", "#hash", "def", all, "2"},
        {"a line without '=' is no key", "BetegAdatok", "NoEquals", "def", all, "def"},
        {"a line '=v' is a key with the empty name", "BetegAdatok", "", "def", all, "empty name"},
        {"nor is '[' without ']' and '='", "BetegAdatok", "[open", "def", all, "def"},
        {"a lone CR ends the value", "BetegAdatok", "CrEnds", "def", all, "abc"},
        {"and starts the next line", "BetegAdatok", "CrKey", "def", all, "x"},
        {"VT, FF and ^Z are blanks", "BetegAdatok", "Vt", "def", all, "v"},
        {"NBSP is not", "BetegAdatok", "Nbsp", "def", all, "\xA0v\xA0"},
        {"a NUL ends the line's text", "BetegAdatok", "Nul", "def", all, "ab"},
        {"missing key gives the default", "BetegAdatok", "Nothing", "def", all, "def"},
        {"missing section gives the default", "Nincs", "Nev", "def", all, "def"},
        {"keys before any section belong to the empty name", "", "Top", "def", all, "before any section"},
        {"blanks inside the brackets", "OrvosAdatok", "nev", "-", all, cp("Dr. Őri Ű")},
        {"a section name runs to the last ']'", "Last]bracket", "k", "-", all, "in [Last]bracket]"},
        {"the first section of a name is the one read", "BetegAdatok", "Late", "def", all, "def"},
        {"buffer of n gives n - 1", "BetegAdatok", "Nev", "-", 5, cp("Ková")},
        {"buffer of 1", "BetegAdatok", "Nev", "-", 1, ""},
        {"buffer of 0", "BetegAdatok", "Nev", "-", 0, ""},
        {"value shorter than the buffer", "BetegAdatok", "TAJ", "-", 80, "123 456 789"},
        {"quotes stripped after the cut: buffer of length + 2", "BetegAdatok", "TAJ", "-", 13, "123 456 789"},
        {"buffer of length + 1 loses the last character", "BetegAdatok", "TAJ", "-", 12, "123 456 78"},
        {"a shorter buffer: n - 1 characters after the quote", "BetegAdatok", "TAJ", "-", 4, "123"},
        {"default loses trailing blanks", "BetegAdatok", "Nothing", "NEM  ", all, "NEM"},
        {"default is cut by the buffer too", "BetegAdatok", "Nothing", "default", 4, "def"},
        {"default is unquoted like a value", "BetegAdatok", "Nothing", "\"NEM\"  ", all, "NEM"},
        {"default ends at a NUL", "BetegAdatok", "Nothing", std::string("ab\0cd", 5), all, "ab"},
    };
    // Each failure names its row by its label.
    for (const Case &c : cases)
        EXPECT_EQ(profile::getString(ini, c.section, c.key, c.def, c.buf), c.want) << c.what;

    // A missing file is no error for a read: the default comes back.
    EXPECT_EQ(profile::getString(dir + "/missing.ini", "BetegAdatok", "Nev", "def"), "def");
    // A backslash separator and an upper-case name still reach test.ini in the temporary folder.
    EXPECT_EQ(profile::getString(dir + "\\TEST.INI", "BetegAdatok", "TAJ", ""), "123 456 789");

    // getInt rows with the default 99. Worked numbers: 4294967297 is 2^32 + 1 and reads as 1;
    // 2147483648 reads as the smallest int; 0x1f is 31 but 0X1f gives 0; 010 is ten, not octal;
    // 1.5 reads as 1; -0x10 is -16. A text value gives 0, while an empty value or a bare pair of
    // quotes gives the default.
    const std::pair<const char *, int> ints[] = {
        {"Num", 42},       {"Neg", -7},        {"Nev", 0},     {"Empty", 99},   {"Nothing", 99},
        {"Quotes", 99},    {"Hex", 31},        {"HexUpper", 0}, {"Bin", 5},     {"Oct", 15},
        {"Ten", 10},       {"Frac", 1},        {"Quoted12", 12}, {"Wrap", 1},   {"NegHex", -16},
        {"Plus", 7},       {"Min", -2147483647 - 1},
    };
    for (const auto &[key, want] : ints)
        EXPECT_EQ(profile::getInt(ini, "BetegAdatok", key, 99), want) << key;
}

TEST_F(ProfileTest, WritesKeepEveryOtherByte)
{
    // The three calls under test; each case makes exactly one of them.
    enum Op { Write, DeleteKey, DeleteSection };
    // What stops a write: the file's own read-only mode, or its folder's.
    enum Lock { Unlocked, FileReadOnly, FolderReadOnly };
    // before and after are whole file bytes; ok is what the call must return.
    struct Case {
        const char *what;
        std::string before;   // "<none>": no file
        Op op;
        std::string section, key, value;
        std::string after;
        Lock lock = Unlocked;
        bool ok = true;
        std::string readBack = "<value>";   // what the key reads after: "<value>" the value written, or
                                            // after a delete the default "<def>"
    };
    // Shared by the read-only cases, each of which must leave exactly these bytes.
    const std::string patient = "[BetegAdatok]\r\nNev=Kiss\r\nFelirt gyogyszerek=a;~\r\n";
    // Written values lose blanks and TABs at both ends, end at a NUL, and have each line break
    // turned into one blank, so "x\r\n[Evil]\nB=1" is stored as "x [Evil] B=1". New lines follow
    // the file's own line end (LF, CR, or CR LF for a new file), and a trailing ^Z stays last.
    const Case cases[] = {
        {"value replaced in place", "[S]\r\nA=1\r\nB=2\r\n", Write, "S", "A", "xyz", "[S]\r\nA=xyz\r\nB=2\r\n"},
        {"key spelling and spacing around '=' stay", "[s]\r\n  Key = old \r\n", Write, "S", "KEY", "new",
         "[s]\r\n  Key = new \r\n"},
        {"an empty value is filled after the blanks", "[S]\r\nA = \r\n", Write, "S", "A", "1", "[S]\r\nA = 1\r\n"},
        {"the value a key has already: no write", "[S]\r\nA = 1 \r\n", Write, "S", "a", " 1", "[S]\r\nA = 1 \r\n",
         Unlocked, true, "1"},
        {"a written value loses blanks and TABs", "[S]\r\nA=1\r\n", Write, "S", "A", " \t v w\t ",
         "[S]\r\nA=v w\r\n", Unlocked, true, "v w"},
        {"first duplicate replaced, LF file", "[S]\nA=1\nA=2\n", Write, "S", "a", "9", "[S]\nA=9\nA=2\n"},
        {"first of duplicate sections written", "[S]\r\nA=1\r\n[s]\r\nA=2\r\n", Write, "s", "B", "3",
         "[S]\r\nA=1\r\nB=3\r\n[s]\r\nA=2\r\n"},
        {"a key without '=' gets its value in place", "[S]\r\n Flag \r\nB=2\r\n", Write, "S", "flag", "1",
         "[S]\r\n Flag=1 \r\nB=2\r\n"},
        {"and an empty value makes it a key", "[S]\r\nFlag\r\n", Write, "S", "Flag", "", "[S]\r\nFlag=\r\n"},
        {"a ';' line is not the key without ';'", "[S]\r\n;A=1\r\n", Write, "S", "A", "2", "[S]\r\n;A=1\r\nA=2\r\n"},
        {"bytes after a NUL stay", std::string("[S]\r\nA=1\0junk\r\n", 15), Write, "S", "A", "2",
         std::string("[S]\r\nA=2\0junk\r\n", 15)},
        {"a NUL ends a written value", "[S]\r\n", Write, "S", "A", std::string("ab\0cd", 5), "[S]\r\nA=ab\r\n",
         Unlocked, true, "ab"},
        {"CR-only file: value replaced", "[S]\rA=1\rB=2", Write, "S", "A", "9", "[S]\rA=9\rB=2"},
        {"CR-only file: a new key ends with CR", "[S]\rA=1\r", Write, "S", "C", "3", "[S]\rA=1\rC=3\r"},
        {"new key at the end of its section", "[S]\r\nA=1\r\n\r\n[T]\r\nB=2\r\n", Write, "S", "C", "3",
         "[S]\r\nA=1\r\nC=3\r\n\r\n[T]\r\nB=2\r\n"},
        {"new key in an empty section", "[S]\r\n[T]\r\n", Write, "S", "A", "1", "[S]\r\nA=1\r\n[T]\r\n"},
        {"new key after a last line without line end", "[S]\r\nA=1", Write, "S", "C", "3",
         "[S]\r\nA=1\r\nC=3\r\n"},
        {"new key after a header without line end", "[S]", Write, "S", "A", "1", "[S]\r\nA=1\r\n"},
        {"a trailing ^Z stays last after a new key", "[S]\r\nA=1\r\n\x1A", Write, "S", "B", "2",
         "[S]\r\nA=1\r\nB=2\r\n\x1A"},
        {"and after a new section", "[S]\r\nA=1\x1A", Write, "T", "B", "2", "[S]\r\nA=1\r\n[T]\r\nB=2\r\n\x1A"},
        {"new section at the end", "[S]\r\nA=1\r\n", Write, "T", "B", "2", "[S]\r\nA=1\r\n[T]\r\nB=2\r\n"},
        {"new section after a last line without line end", "[S]\r\nA=1", Write, "T", "B", "2",
         "[S]\r\nA=1\r\n[T]\r\nB=2\r\n"},
        {"new section in an LF file", "[S]\nA=1\n", Write, "T", "B", "2", "[S]\nA=1\n[T]\nB=2\n"},
        {"new file uses CR LF", "<none>", Write, "S", "A", "1", "[S]\r\nA=1\r\n"},
        {"Windows-1250 and comments kept", cp("; megjegyzés\r\n[S]\r\nNév=Ő\r\n;x=y\r\n"), Write, "S", "X", cp("ű;"),
         cp("; megjegyzés\r\n[S]\r\nNév=Ő\r\n;x=y\r\nX=ű;\r\n")},
        {"accented section name matches", cp("[ÁRAK]\r\nA=1\r\n"), Write, cp("árak"), "A", "2", cp("[ÁRAK]\r\nA=2\r\n")},
        {"a line break cannot add keys", "[S]\r\nA=1\r\n", Write, "S", "A", "x\r\n[Evil]\nB=1",
         "[S]\r\nA=x [Evil] B=1\r\n", Unlocked, true, "x [Evil] B=1"},
        {"nor can a lone CR, which a reader takes for a line end", "[S]\r\nA=1\r\n", Write, "S", "A",
         "x\r[Evil]\rB=1\r", "[S]\r\nA=x [Evil] B=1\r\n", Unlocked, true, "x [Evil] B=1"},
        {"appended record grows the value", "[B]\r\nFelirt=a;~\r\n", Write, "B", "Felirt", "a;~b;~",
         "[B]\r\nFelirt=a;~b;~\r\n"},
        {"delete key: the first of duplicates", "[S]\r\nA=1\r\nB=2\r\na=3\r\n[T]\r\nA=4\r\n", DeleteKey, "S", "A", "",
         "[S]\r\nB=2\r\na=3\r\n[T]\r\nA=4\r\n", Unlocked, true, "3"},
        {"delete missing key", "[S]\r\nB=2\r\n", DeleteKey, "S", "A", "", "[S]\r\nB=2\r\n", Unlocked, true, "<def>"},
        {"delete section with its lines", "x\r\n[S]\r\nA=1\r\n; c\r\n[T]\r\nB=2\r\n", DeleteSection, "s", "A", "",
         "x\r\n[T]\r\nB=2\r\n", Unlocked, true, "<def>"},
        {"delete section: the first of duplicates", "[S]\r\nA=1\r\n[s]\r\nA=2\r\n", DeleteSection, "S", "A", "",
         "[s]\r\nA=2\r\n", Unlocked, true, "2"},
        {"delete last section", "[S]\r\nA=1\r\n[T]\r\nB=2", DeleteSection, "T", "", "", "[S]\r\nA=1\r\n"},
        {"delete missing section", "[S]\r\nA=1\r\n", DeleteSection, "T", "", "", "[S]\r\nA=1\r\n"},
        // A read-only file is never written, whatever our rights (the
        // tests run as root too); nor is one whose folder forbids it.
        {"read-only: new value", patient, Write, "BetegAdatok", "Felirt gyogyszerek", "a;~b;~", patient, FileReadOnly,
         false, "a;~"},
        {"read-only: the same value", patient, Write, "BetegAdatok", "Nev", "Kiss", patient, FileReadOnly, false,
         "Kiss"},
        {"read-only: new key", patient, Write, "BetegAdatok", "X", "1", patient, FileReadOnly, false, "<def>"},
        {"read-only: delete key", patient, DeleteKey, "BetegAdatok", "Nev", "", patient, FileReadOnly, false,
         "Kiss"},
        {"read-only: delete missing key", patient, DeleteKey, "BetegAdatok", "X", "", patient, FileReadOnly, false,
         "<def>"},
        {"read-only: delete section", patient, DeleteSection, "BetegAdatok", "Nev", "", patient, FileReadOnly, false,
         "Kiss"},
        {"read-only folder: new value", patient, Write, "BetegAdatok", "Nev", "Nagy", patient, FolderReadOnly, false,
         "Kiss"},
        {"read-only folder: delete key", patient, DeleteKey, "BetegAdatok", "Nev", "", patient, FolderReadOnly,
         false, "Kiss"},
        {"read-only folder: new file", "<none>", Write, "S", "A", "1", "<none>", FolderReadOnly, false, "<def>"},
    };
    // Numbers the case folders w0, w1 and so on, so no case sees another's file.
    int n = 0;
    for (const Case &c : cases) {
        // Each case in a folder of its own, which its lock may close.
        const std::string folder = dir + "/w" + std::to_string(n++);
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder)));
        const std::string ini = folder + "/p.ini";
        if (c.before != "<none>") {
            ASSERT_TRUE(files::replaceFile(ini, c.before));
        }
        // The lock is set after the file is written, so a locked case still starts from its before
        // bytes.
        if (c.lock == FileReadOnly)
            ::chmod(ini.c_str(), 0444);
        if (c.lock == FolderReadOnly)
            ::chmod(folder.c_str(), 0555);
        // The inode and mode before the call tell later whether an unchanged file was left in
        // place or rewritten with the same bytes.
        struct stat st {};
        const bool existed = ::stat(ini.c_str(), &st) == 0;

        std::string error;
        bool ok = false;
        // Cleared so that the errno check below sees only what the refused call set.
        errno = 0;
        switch (c.op) {
        case Write: ok = profile::writeString(ini, c.section, c.key, c.value, &error); break;
        case DeleteKey: ok = profile::deleteKey(ini, c.section, c.key, &error); break;
        case DeleteSection: ok = profile::deleteSection(ini, c.section, &error); break;
        }
        EXPECT_EQ(ok, c.ok) << c.what << ": " << error;
        if (!c.ok) {
            // A refused write must say the file is read-only, whether the file or its folder is
            // locked.
            EXPECT_NE(error.find(vm::text::cp("írásvédett")), std::string::npos) << c.what << ": " << error;
            EXPECT_EQ(errno, EACCES) << c.what;   // as a permission refusal reads
        }
        EXPECT_EQ(files::readAll(ini).value_or("<none>"), c.after) << c.what;
        // readBack "<value>" means the value written after a write and the default after a delete.
        const std::string want = c.readBack != "<value>" ? c.readBack : c.op == Write ? c.value : "<def>";
        // Reading back with "<def>" as the default shows whether the key is there at all.
        EXPECT_EQ(profile::getString(ini, c.section, c.key, "<def>"), want) << c.what;
        // A file that keeps its bytes was not written at all; a written one
        // was replaced whole, with no temporary file left behind.
        struct stat now {};
        // Only for a file that existed and kept its bytes: the same inode shows it was not
        // replaced, the same mode that its lock was not undone.
        if (existed && c.after == c.before) {
            ASSERT_EQ(::stat(ini.c_str(), &now), 0) << c.what;
            EXPECT_EQ(now.st_ino, st.st_ino) << c.what;
            EXPECT_EQ(now.st_mode, st.st_mode) << c.what;
        }
        // Exactly one file, the ini itself, may remain; hidden files are listed too, so any
        // leftover temporary file would be counted.
        EXPECT_EQ(QDir(QString::fromStdString(folder)).entryList(QDir::Files | QDir::Hidden).size(),
                  c.after == "<none>" ? 0 : 1)
            << c.what;
        ::chmod(folder.c_str(), 0755);
    }
}

TEST_F(ProfileTest, RefusedNamesLeaveTheFileAlone)
{
    const std::string ini = put("[S]\r\nA=1\r\n");
    // Each pair must be refused: an empty section, a section with ']' or a line break, an empty
    // key, and keys with '=' or a line break or starting with '[' or ';'.
    const std::pair<std::string, std::string> bad[] = {
        {"", "A"}, {"S]x", "A"}, {"S\r\nT", "A"}, {"S", ""}, {"S", "A=B"}, {"S", "[X"}, {"S", ";c"}, {"S", "A\nB"},
    };
    for (const auto &[section, key] : bad) {
        std::string error;
        EXPECT_FALSE(profile::writeString(ini, section, key, "v", &error)) << section << "/" << key;
        // Every refusal comes with a message.
        EXPECT_FALSE(error.empty());
    }
    std::string error;
    EXPECT_FALSE(profile::deleteSection(ini, " ", &error));   // the keys before the first section stay
    EXPECT_FALSE(error.empty());
    // None of the refused calls touched the file.
    EXPECT_EQ(files::readAll(ini), "[S]\r\nA=1\r\n");
    // A missing folder fails a write, whereas a missing file is simply created.
    EXPECT_FALSE(profile::writeString(dir + "/no/such/dir/x.ini", "S", "A", "1", &error));
    EXPECT_FALSE(error.empty());
}

TEST_F(ProfileTest, UnreadableFileIsNotReplaced)
{
    // A folder stands where the ini file should be.
    QDir(QString::fromStdString(dir)).mkdir("folder.ini");
    std::string error;
    EXPECT_FALSE(profile::writeString(dir + "/folder.ini", "S", "A", "1", &error));
    // The message quotes the path and says it is no regular file but, for instance, a folder, pipe
    // or device.
    EXPECT_EQ(error, vm::text::cp("a(z) „") + dir + vm::text::cp("/folder.ini” nem közönséges fájl (hanem például mappa, "
                                                                   "cső vagy eszköz)"));
    // The folder is neither removed nor replaced by a file.
    EXPECT_TRUE(QFileInfo(QString::fromStdString(dir + "/folder.ini")).isDir());
}

TEST_F(ProfileTest, KeysAndSectionsInFileOrder)
{
    const std::string ini = put(kPatient);
    // Duplicates are named as often as they stand; ';' lines are left out.
    EXPECT_EQ(profile::sections(ini),
              (std::vector<std::string>{"BetegAdatok", "OrvosAdatok", "Last]bracket", "betegadatok"}));
    // The section name is matched without regard to case, and the keys come from the first
    // "BetegAdatok" only, so Late, from the later "betegadatok", is absent. ";Hidden", "NoEquals"
    // and "[open" are no keys; "=empty name" gives the empty key, and the VT and FF around "Vt"
    // are trimmed.
    const auto keys = profile::keys(ini, "BETEGADATOK");
    EXPECT_EQ(keys, (std::vector<std::string>{"Nev",   "TAJ",      "Single",   "Unbalanced", "Mixed",  "Semi",
                                              "Dup",   "DUP",      "Empty",    "Quotes",     "Num",    "Neg",
                                              "Eq",    "#Hash",    "",         "CrEnds",
                                              "CrKey", "Vt",       "Nbsp",     "Nul",        "Hex",    "HexUpper",
                                              "Bin",   "Oct",      "Ten",      "Frac",       "Quoted12", "Wrap",
                                              "NegHex", "Plus",    "Min"}));
    // Only Top stands before the first header; the comment line above it is no key.
    EXPECT_EQ(profile::keys(ini, ""), std::vector<std::string>{"Top"});
    EXPECT_TRUE(profile::keys(ini, "Nincs").empty());
    // A missing file has no sections.
    EXPECT_TRUE(profile::sections(dir + "/missing.ini").empty());
}

// Three kinds of line that Windows reads its own way: a line without '='
// (no key, but listed), duplicate keys in the section listing, and an
// explicit "[]" header.
TEST_F(ProfileTest, LinesWithoutEqualsDuplicatesAndTheEmptyHeader)
{
    // Top, loose and the keys after "[]" and "[ ]" all belong to the empty section name.
    const std::string bytes = "Top=1\r\n"
                              "loose\r\n"
                              "[S]\r\n"
                              "  indented text  \r\n"
                              ";comment without equals\r\n"
                              "plain\r\n"
                              "A=first\r\n"
                              " a = \"second\" \r\n"
                              ";c=3\r\n"
                              "[]\r\n"
                              "Late=2\r\n"
                              "[ ]\r\n"
                              "Later=3\r\n"
                              "[T]\r\n"
                              "A=t\r\n";
    const std::string ini = put(bytes);
    // Parsed from the same bytes, the Snapshot must answer every read as the file functions do.
    const profile::Snapshot snap(bytes);
    // A line without '=' is never a key, whatever its blanks or a leading ';'; ";c=3" is the key
    // ";c", and the first A wins over ' a = "second" '.
    for (const auto &[section, key, want] : std::vector<std::tuple<std::string, std::string, std::string>>{
             {"S", "indented text", "def"},
             {"S", ";comment without equals", "def"},
             {"S", "plain", "def"},
             {"", "loose", "def"},
             {"S", "A", "first"},
             {"S", ";c", "3"},
             {"", "Top", "1"},
             {"", "Late", "2"},
             {"", "Later", "3"},
             {"T", "A", "t"},
         }) {
        EXPECT_EQ(profile::getString(ini, section, key, "def"), want) << section << "/" << key;
        EXPECT_EQ(snap.getString(section, key, "def"), want) << section << "/" << key;
    }
    // keys lists only lines with '=' and no leading ';', with duplicates kept.
    const std::vector<std::string> keysS{"A", "a"}, keysTop{"Top", "Late", "Later"};
    EXPECT_EQ(profile::keys(ini, "S"), keysS);
    EXPECT_EQ(profile::keys(ini, ""), keysTop);
    EXPECT_EQ(snap.keys(""), keysTop);
    // section gives every line of the section except its header, trimmed at both ends and around
    // '=', comments and lines without '=' included.
    const std::vector<std::string> listS{"indented text", ";comment without equals", "plain",
                                         "A=first",       "a=\"second\"",           ";c=3"};
    const std::vector<std::string> listTop{"Top=1", "loose", "Late=2", "Later=3"};
    EXPECT_EQ(profile::section(ini, "s"), listS);
    EXPECT_EQ(profile::section(ini, ""), listTop);
    EXPECT_EQ(snap.section("S"), listS);
    EXPECT_TRUE(profile::section(ini, "Nincs").empty());
    // "[]" is no section of its own.
    EXPECT_EQ(profile::sections(ini), (std::vector<std::string>{"S", "T"}));
    // Found without regard to case, while the empty name counts as no section even with keys under
    // it.
    EXPECT_TRUE(snap.hasSection("t"));
    EXPECT_FALSE(snap.hasSection(""));

    // The keys after "[]" are read, never written or deleted; a write to a
    // section after "[]" lands in that section, and "[]" stays where it is.
    std::string error;
    EXPECT_FALSE(profile::deleteKey(ini, "", "Late", &error));
    EXPECT_FALSE(profile::writeString(ini, "", "Late", "x", &error));
    EXPECT_TRUE(profile::writeString(ini, "T", "B", "u"));
    // Expected bytes: S's header and its six lines are gone, Top and loose still come first, and
    // B=u follows A=t.
    EXPECT_TRUE(profile::deleteSection(ini, "S"));
    EXPECT_EQ(files::readAll(ini),
              "Top=1\r\nloose\r\n[]\r\nLate=2\r\n[ ]\r\nLater=3\r\n[T]\r\nA=t\r\nB=u\r\n");
}

TEST_F(ProfileTest, UpdateSeesTheFileAndKeepsEveryOtherByte)
{
    const std::string ini = put(kPatient);
    const std::string felirt = "[BetegAdatok]\r\nFelirt gyogyszerek=A;~\r\nX=1\r\n";
    const std::string p = put(felirt, "felirt.ini");
    // append(rec) builds an edit that returns the value the Snapshot holds with rec added, the
    // same read-modify-write the writers below use.
    const auto append = [](const std::string &rec) {
        return [rec](const profile::Snapshot &s) -> std::optional<std::string> {
            return s.getString("BetegAdatok", "Felirt gyogyszerek", "") + rec;
        };
    };
    // "A;~" plus "B;~": the value grows, and X=1 stays.
    EXPECT_EQ(profile::updateString(p, "BetegAdatok", "Felirt gyogyszerek", append("B;~")),
              profile::UpdateResult::Written);
    EXPECT_EQ(files::readAll(p), "[BetegAdatok]\r\nFelirt gyogyszerek=A;~B;~\r\nX=1\r\n");

    // The edit reads other keys of the same moment and may leave the file alone.
    std::string seen;
    // Returning nullopt cancels: the result is Cancelled and the file keeps its bytes, while the
    // edit has already seen TAJ with its quotes stripped.
    EXPECT_EQ(profile::updateString(ini, "BetegAdatok", "Felirt gyogyszerek",
                                    [&](const profile::Snapshot &s) -> std::optional<std::string> {
                                        seen = s.getString("betegadatok", "TAJ", "-");
                                        return std::nullopt;
                                    }),
              profile::UpdateResult::Cancelled);
    EXPECT_EQ(seen, "123 456 789");
    EXPECT_EQ(files::readAll(ini), kPatient);

    // A key that is not there yet is added to its section.
    EXPECT_EQ(profile::updateString(ini, "BetegAdatok", "Felirt gyogyszerek", append("C;~")),
              profile::UpdateResult::Written);
    EXPECT_EQ(profile::getString(ini, "BetegAdatok", "Felirt gyogyszerek", ""), "C;~");

    std::string error;
    // With no folder the update fails and creates neither the file nor the missing folders.
    EXPECT_EQ(profile::updateString(dir + "/no/such/x.ini", "S", "A", append("x"), &error),
              profile::UpdateResult::Failed);
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(files::exists(dir + "/no"));

    // A read-only file is never written, and its edit never asked.
    ASSERT_EQ(::chmod(p.c_str(), 0444), 0);
    bool asked = false;
    error.clear();
    EXPECT_EQ(profile::updateString(p, "BetegAdatok", "Felirt gyogyszerek",
                                    [&](const profile::Snapshot &) -> std::optional<std::string> {
                                        asked = true;
                                        return "x";
                                    },
                                    &error),
              profile::UpdateResult::Failed);
    // asked stays false: the refusal comes before the edit runs, so its "x" cannot be written.
    EXPECT_FALSE(asked);
    EXPECT_FALSE(error.empty());
    // The bytes of the first update are still there.
    EXPECT_EQ(files::readAll(p), "[BetegAdatok]\r\nFelirt gyogyszerek=A;~B;~\r\nX=1\r\n");
    ::chmod(p.c_str(), 0644);
}

TEST_F(ProfileTest, UpdatesOfSeveralWritersAllLand)
{
    // Each writer appends to the same value; without the lock one writer's
    // read-modify-write would overwrite another's.
    const std::string ini = put("[S]\r\nV=\r\n");
    // 3 writers of 15 appends each: 45 letters at the end, 15 each of a, b and c.
    constexpr int kWriters = 3, kEach = 15;
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w)
        writers.emplace_back([&, w] {
            for (int i = 0; i < kEach; ++i)
                profile::updateString(ini, "S", "V", [w](const profile::Snapshot &s) -> std::optional<std::string> {
                    // Each writer adds its own letter, so the count per letter shows whose updates
                    // survived.
                    return s.getString("S", "V", "") + char('a' + w);
                });
        });
    for (auto &t : writers)
        t.join();
    const std::string v = profile::getString(ini, "S", "V", "");
    // Any lost update would leave fewer than 45 bytes.
    EXPECT_EQ(v.size(), std::size_t(kWriters * kEach));
    for (int w = 0; w < kWriters; ++w)
        EXPECT_EQ(std::count(v.begin(), v.end(), char('a' + w)), kEach);
}
