#include "core/description.h"
#include "core/loader.h"
#include "core/paths.h"
#include "coretest.h"
#include "recordingsink.h"
#include "platform/cursor.h"
#include "platform/files.h"
#include "platform/text.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace vm {
namespace {

using test::InDir;
using test::recorded;
using test::TempDir;
using text::cp;

std::vector<std::string> texts(const std::vector<std::string> &v) { return v; }

// nevrend.dat record: the name blank-padded so that with CR LF it takes 50 bytes.
std::string nameRecord(std::string name)
{
    name.resize(48, ' ');
    return name + "\r\n";
}

// A small data directory, written by hand; each test damages one file.
class Loader : public ::testing::Test {
protected:
    TempDir dir;
    GlobalData g;

    void SetUp() override
    {
        recorded().clear();
        dir.write("NICHE.DAT", "11\tAlfa\r\n12\t" + cp("Béta niche") + "\r\n");
        dir.write("MSG.DAT", "first\r\nNULL\r\nthird  ~ comment\r\n");
        dir.write("VM.INI", "[Velmora Beallitasok]\r\nNapiKezTeljesArbol=IGEN\r\n");
        // Names, ATC codes, side-effect codes, contraindication codes, -, -, -,
        // X groups, X prefixes, -, nutrition products, other products, -.
        dir.write("inf.dat", "3,4,2,1,0,0,0,2,3,0,1,1,0\r\nignored\r\n");
        dir.write("KOD.DAT", kod());
        dir.write("xd.dat", "0,2\r\n2,1\r\n");
        dir.write("x.dat", "C07\r\nC08 \r\nN02B\r\n");
        dir.write("nevrend.dat", nameRecord(cp("Cardiolol 50 mg tabletta")) + nameRecord("Dolorex 500 mg")
                                     + nameRecord("Nutri"));
        // The drug records, found through nevpos.dat, each beginning with its key.
        std::string gy;
        std::vector<std::size_t> at;
        for (const char *key : {"C07A B0201", "N02B E01", "A10B A0299"}) {
            at.push_back(gy.size());
            gy += std::string(key) + "\r\n#ar\r\n1,1\r\n#ha\r\n#ter\r\n#rp\r\n#ell\r\n#mh\r\n#ov\r\n#til\r\n"
                  "#mer\r\n#r\r\n#nev\r\n";
        }
        dir.write("GY.FUL", gy);
        dir.write("nevpos.dat", nevposOf(at));
    }

    // nevpos.dat: the record places, each in a 10-byte record.
    static std::string nevposOf(const std::vector<std::size_t> &places)
    {
        std::string nevpos;
        for (const std::size_t place : places) {
            std::string rec = std::to_string(place);
            rec.resize(8, ' ');
            nevpos += rec + "\r\n";
        }
        return nevpos;
    }

    static std::string kod()
    {
        return std::string("C07A B0201") + "N02B E01  " + "A10B A0299"   // drug keys
               + "C         " + "C07       " + "C07A      " + "C07A B    " // ATC codes
               + "123456"                                                 // contraindication
               + "M1    " + "M22   ";                                     // side effects
    }

    LoadStop load(bool withNiche = true)
    {
        InDir in(dir.path());
        return LoadGlobalData(g, withNiche);
    }

    QStringList shown() const { return recorded().texts(); }
};

TEST_F(Loader, LoadsEveryTable)
{
    ASSERT_EQ(load(), LoadStop::None);
    EXPECT_TRUE(shown().isEmpty());
    EXPECT_EQ(g.DataPath, std::filesystem::canonical(dir.path()).string() + "/");

    ASSERT_EQ(g.NicheTab.size(), 3u);
    EXPECT_EQ(g.NicheTab[0].id, 11);
    EXPECT_EQ(g.NicheTab[0].name, "Alfa");
    EXPECT_EQ(g.NicheTab[1].name, cp("Béta niche"));
    EXPECT_EQ(g.NicheTab[2].id, 0);

    EXPECT_EQ(g.NapiKezTeljesFlag, 1);
    EXPECT_EQ(g.NameCount, 3);
    EXPECT_EQ(g.AtcCount, 4);
    EXPECT_EQ(g.EllCodeCount, 1);
    EXPECT_EQ(g.MhCodeCount, 2);
    EXPECT_EQ(g.TapCount, 1);
    EXPECT_EQ(g.OtherCount, 1);
    EXPECT_EQ(g.DrugCount(), 1);

    // Blank padding goes; a field that fills its width stays whole.
    EXPECT_EQ(g.DrugKeyTab, texts({"C07A B0201", "N02B E01", "A10B A0299"}));
    EXPECT_EQ(g.AtcCodeTab, texts({"C", "C07", "C07A", "C07A B"}));
    EXPECT_EQ(g.EllCodeTab, texts({"123456"}));
    EXPECT_EQ(g.MhCodeTab, texts({"M1", "M22"}));

    ASSERT_EQ(g.XGroupTab.size(), 2u);
    EXPECT_EQ(g.XGroupTab[1].start, 2);
    EXPECT_EQ(g.XGroupTab[1].count, 1);
    EXPECT_EQ(g.XPrefixTab, texts({"C07", "C08", "N02B"}));
    EXPECT_EQ(g.DrugNames, texts({cp("Cardiolol 50 mg tabletta"), "Dolorex 500 mg", "Nutri"}));
}

TEST_F(Loader, MessagesNullAndClosingEntries)
{
    ASSERT_EQ(load(), LoadStop::None);
    ASSERT_EQ(g.MsgTab.size(), 5u);
    EXPECT_EQ(g.MsgTab[0], "first");
    EXPECT_FALSE(g.MsgTab[1].has_value());
    EXPECT_EQ(g.MsgTab[2], "third");
    EXPECT_FALSE(g.MsgTab[3].has_value());
    EXPECT_FALSE(g.MsgTab[4].has_value());
    EXPECT_EQ(g.Msg(2), "third");
    EXPECT_EQ(g.Msg(1), "");
    EXPECT_EQ(g.Msg(-1), "");
    EXPECT_EQ(g.Msg(1000), "");
    EXPECT_TRUE(g.HasMsg(0));
    EXPECT_FALSE(g.HasMsg(1));
}

TEST_F(Loader, HourglassIsRestored)
{
    setScreenCursor(Cursor::Default);
    load();
    EXPECT_EQ(screenCursor(), Cursor::Default);
    dir.remove("KOD.DAT");
    load();
    EXPECT_EQ(screenCursor(), Cursor::Default);
}

TEST_F(Loader, NapiKezTeljesFlag)
{
    const struct {
        const char *ini;
        int flag;
    } cases[] = {
        {"[Velmora Beallitasok]\r\nNapiKezTeljesArbol=NEM\r\n", 0},
        {"[Velmora Beallitasok]\r\nNapiKezTeljesArbol=xIGENx\r\n", 1},
        {"[Velmora Beallitasok]\r\nNapiKezTeljesArbol=igen\r\n", 0},
        {"[Other]\r\nNapiKezTeljesArbol=IGEN\r\n", 0},
    };
    for (const auto &c : cases) {
        dir.write("VM.INI", c.ini);
        load();
        EXPECT_EQ(g.NapiKezTeljesFlag, c.flag) << c.ini;
    }
    dir.remove("VM.INI");
    load();
    EXPECT_EQ(g.NapiKezTeljesFlag, 0);
}

TEST_F(Loader, FileNamesMatchInAnyCase)
{
    namespace fs = std::filesystem;
    fs::rename(dir.file("KOD.DAT"), dir.file("kod.dat"));
    fs::rename(dir.file("inf.dat"), dir.file("INF.DAT"));
    fs::rename(dir.file("nevrend.dat"), dir.file("Nevrend.Dat"));
    ASSERT_EQ(load(), LoadStop::None);
    EXPECT_EQ(g.DrugNames.size(), 3u);
}

// A damaged or missing file: which stop, which file the message names, and
// how far the tables got.
struct StopCase {
    const char *what;
    const char *file;       // the file written (or removed when bytes is null)
    const char *bytes;
    LoadStop stop;
    const char *named;      // the file the message must name
    int nameCount;          // counts reached
    bool xGroups;           // XGroupTab loaded
};

class LoaderStops : public Loader, public ::testing::WithParamInterface<StopCase> {};

TEST_P(LoaderStops, NamesTheFileAndKeepsWhatWasReached)
{
    const StopCase &c = GetParam();
    if (c.bytes)
        dir.write(c.file, c.bytes);
    else
        dir.remove(c.file);
    EXPECT_EQ(load(), c.stop);
    EXPECT_EQ(g.stop, c.stop);
    ASSERT_EQ(shown().size(), 1) << shown().join("|").toStdString();
    EXPECT_TRUE(shown()[0].contains(QString::fromUtf8(c.named))) << shown()[0].toStdString();
    EXPECT_EQ(g.stopMessage, text::toCp1250(shown()[0]));

    EXPECT_EQ(g.NameCount, c.nameCount);
    EXPECT_EQ(g.DrugKeyTab.size(), static_cast<std::size_t>(c.nameCount));
    EXPECT_EQ(g.AtcCount, c.nameCount ? 4 : 0);
    EXPECT_EQ(g.AtcCodeTab.size(), c.nameCount ? 4u : 0u);
    EXPECT_EQ(g.XGroupTab.empty(), !c.xGroups);
    EXPECT_TRUE(g.DrugNames.empty());
    EXPECT_GE(g.DrugCount(), 0);
    if (c.stop != LoadStop::NicheError) {
        EXPECT_EQ(g.Msg(0), "first");   // loaded before the stop
    }
}

const std::string kodShort = std::string(87, ' ');
const std::string kodLong(120001, ' ');

INSTANTIATE_TEST_SUITE_P(
    Cases, LoaderStops,
    ::testing::Values(
        StopCase{"NicheMissing", "NICHE.DAT", nullptr, LoadStop::NicheError, "NICHE.DAT", 0, false},
        StopCase{"NicheNoTab", "NICHE.DAT", "1\tA\r\n2 B\r\n", LoadStop::NicheError, "NICHE.DAT", 0, false},
        StopCase{"NicheIdNotANumber", "NICHE.DAT", "1\tA\r\nx2\tB\r\n", LoadStop::NicheError, "NICHE.DAT", 0,
                 false},
        StopCase{"InfMissing", "inf.dat", nullptr, LoadStop::InfMissing, "inf.dat", 0, false},
        StopCase{"InfTwelveValues", "inf.dat", "3,4,2,1,0,0,0,2,3,0,1,1\r\n", LoadStop::InfShort, "inf.dat", 0,
                 false},
        StopCase{"InfEmpty", "inf.dat", "", LoadStop::InfShort, "inf.dat", 0, false},
        StopCase{"InfBlankBeforeComma", "inf.dat", "3 ,4,2,1,0,0,0,2,3,0,1,1,0\r\n", LoadStop::InfShort,
                 "inf.dat", 0, false},
        StopCase{"InfNegativeCount", "inf.dat", "3,-4,2,1,0,0,0,2,3,0,1,1,0\r\n", LoadStop::InfBad, "inf.dat", 0,
                 false},
        StopCase{"InfNegativeNutritionCount", "inf.dat", "3,4,2,1,0,0,0,2,3,0,-2147483648,2,0\r\n", LoadStop::InfBad,
                 "inf.dat", 0, false},
        StopCase{"InfNegativeOtherCount", "inf.dat", "3,4,2,1,0,0,0,2,3,0,1,-1,0\r\n", LoadStop::InfBad, "inf.dat", 0,
                 false},
        StopCase{"InfMoreNutritionThanNames", "inf.dat", "3,4,2,1,0,0,0,2,3,0,300,2,0\r\n", LoadStop::InfBad,
                 "inf.dat", 0, false},
        StopCase{"InfPartsOverflowTogether", "inf.dat", "3,4,2,1,0,0,0,2,3,0,2147483647,2147483647,0\r\n",
                 LoadStop::InfBad, "inf.dat", 0, false},
        // Counts that no KOD.DAT of 120000 bytes could hold are inf.dat's fault.
        StopCase{"InfCountsBeyondAnyKod", "inf.dat", "3,12000,2,1,0,0,0,2,3,0,1,1,0\r\n", LoadStop::InfBad,
                 "inf.dat", 0, false},
        StopCase{"KodMissing", "KOD.DAT", nullptr, LoadStop::KodMissing, "KOD.DAT", 0, false},
        StopCase{"KodShorterThanItsBlocks", "KOD.DAT", kodShort.c_str(), LoadStop::KodBad, "KOD.DAT", 0, false},
        StopCase{"KodLongerThanItsBuffer", "KOD.DAT", kodLong.c_str(), LoadStop::KodBad, "KOD.DAT", 0, false},
        StopCase{"XdMissing", "xd.dat", nullptr, LoadStop::XdMissing, "xd.dat", 3, false},
        StopCase{"XMissing", "x.dat", nullptr, LoadStop::XMissing, "x.dat", 3, true},
        StopCase{"NevrendMissing", "nevrend.dat", nullptr, LoadStop::NevrendMissing, "nevrend.dat", 3, true}),
    [](const auto &info) { return std::string(info.param.what); });

// Files that disagree with themselves or with each other: the load goes on
// as far as it can, and one message names the file and says what to do.
struct DamageCase {
    const char *what;
    const char *file;
    std::function<std::string(const std::string &bytes)> damage;   // the file's new bytes
    LoadStop stop;
    const char *named = nullptr;   // the file the message begins with, when not the damaged one
};

class LoaderDamage : public Loader, public ::testing::WithParamInterface<DamageCase> {};

// Bytes that no writer of these files leaves: the same length, another content.
std::string overwritten(const std::string &bytes)
{
    std::string out(bytes.size(), '\0');
    unsigned v = 12345;
    for (char &c : out) {
        v = v * 1103515245u + 12345u;
        c = static_cast<char>(v >> 16);
    }
    return out;
}

TEST_P(LoaderDamage, OneMessageNamesTheFile)
{
    const DamageCase &c = GetParam();
    dir.write(c.file, c.damage(files::readAll(dir.file(c.file)).value_or("")));
    EXPECT_EQ(load(), c.stop);
    ASSERT_EQ(shown().size(), 1) << shown().join("|").toStdString();
    const char *named = c.named ? c.named : c.file;
    EXPECT_TRUE(shown()[0].startsWith(QString::fromUtf8(named) + QString::fromUtf8(" hibás: "))) << shown()[0].toStdString();
    EXPECT_TRUE(shown()[0].contains(QString::fromUtf8(c.file))) << shown()[0].toStdString();
    EXPECT_TRUE(shown()[0].endsWith(QString::fromUtf8("Az adatbázist újra kell telepíteni."))) << shown()[0].toStdString();
    if (c.stop == LoadStop::None) {
        EXPECT_EQ(g.DrugNames.size(), 3u);   // the program goes on with what it has
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LoaderDamage,
    ::testing::Values(
        DamageCase{"GyFulCutInHalf", "GY.FUL", [](const std::string &b) { return b.substr(0, b.size() / 2); },
                   LoadStop::None},
        DamageCase{"GyFulCutInItsLastRecord", "GY.FUL", [](const std::string &b) { return b.substr(0, b.size() - 12); },
                   LoadStop::None},
        DamageCase{"GyFulOverwritten", "GY.FUL", overwritten, LoadStop::None},
        DamageCase{"NevposCutInHalf", "nevpos.dat", [](const std::string &b) { return b.substr(0, b.size() / 2); },
                   LoadStop::None},
        DamageCase{"NevposOverwritten", "nevpos.dat", overwritten, LoadStop::None},
        // Which of the two is wrong cannot be told: the message names both.
        DamageCase{"NevposPastTheEnd", "nevpos.dat", [](std::string b) { return b.replace(10, 8, "99999   "); },
                   LoadStop::None, "GY.FUL"},
        DamageCase{"NevrendOverwritten", "nevrend.dat", overwritten, LoadStop::None},
        DamageCase{"NevrendOfOtherLines", "nevrend.dat",
                   [](const std::string &) { return std::string("Cardiolol\r\nDolorex\r\nNutri\r\n"); },
                   LoadStop::None},
        DamageCase{"NevrendOneNameShort", "nevrend.dat", [](const std::string &b) { return b.substr(0, 100); },
                   LoadStop::None},
        DamageCase{"KodOverwritten", "KOD.DAT", overwritten, LoadStop::KodBad},
        DamageCase{"KodAtcCodesOutOfOrder", "KOD.DAT",
                   [](std::string b) { return b.replace(30, 10, "C07       ").replace(40, 10, "C         "); },
                   LoadStop::KodBad},
        DamageCase{"XOverwritten", "x.dat", overwritten, LoadStop::None},
        DamageCase{"XShorterThanItsCount", "x.dat", [](const std::string &) { return std::string("C07\r\n"); },
                   LoadStop::None},
        DamageCase{"XdGroupBeyondX", "xd.dat", [](const std::string &) { return std::string("0,2\r\n2,5\r\n"); },
                   LoadStop::None}),
    [](const auto &info) { return std::string(info.param.what); });

// GY.FUL is read record by record later on; the start reads no more of it
// than its last bytes. A record that begins with another key is named when
// it is read, as the start named it once.
TEST_F(Loader, ARecordOfAnotherKeyIsNamedWhenItIsRead)
{
    std::string gy = files::readAll(dir.file("GY.FUL")).value_or("");
    dir.write("GY.FUL", gy.replace(gy.find("N02B E01"), 8, "N02B E02"));
    for (const char *name : {"atcnrend.dat", "ellnrend.dat", "mhnrend.dat"})
        dir.write(name, "");
    EXPECT_EQ(load(), LoadStop::None);
    EXPECT_TRUE(shown().isEmpty()) << shown().join("|").toStdString();

    test::RecordingSink box;
    EXPECT_EQ(ShowDrugDesc(g, 0, box), 0);
    EXPECT_TRUE(shown().isEmpty()) << shown().join("|").toStdString();
    EXPECT_EQ(ShowDrugDesc(g, 1, box), kDescDamaged);
    EXPECT_EQ(shown(), QStringList{QString::fromUtf8("GY.FUL hibás: a(z) 2. termék leírása nem a KOD.DAT szerinti "
                                                     "\"N02B E01\" kulccsal kezdődik. Az adatbázist újra kell "
                                                     "telepíteni.")});
}

// How many bytes this process has read from files so far; nullopt where
// the system does not count them.
std::optional<long long> bytesRead()
{
    std::ifstream io("/proc/self/io");
    std::string name;
    long long value = 0;
    while (io >> name >> value)
        if (name == "rchar:")
            return value;
    return std::nullopt;
}

TEST_F(Loader, TheStartReadsNoWholeDrugFile)
{
    // A last record of eight megabytes, as large as a whole GY.FUL.
    std::string gy = files::readAll(dir.file("GY.FUL")).value_or("");
    const std::string line = "Egy sor a javallatok " + std::string(40, 'x') + "\r\n";
    std::string big;
    while (big.size() < (std::size_t(8) << 20))
        big += line;
    gy.insert(gy.rfind("#mer"), big);
    dir.write("GY.FUL", gy);

    const auto before = bytesRead();
    if (!before)
        GTEST_SKIP() << "the system counts no bytes read";
    EXPECT_EQ(load(), LoadStop::None);
    EXPECT_TRUE(shown().isEmpty()) << shown().join("|").toStdString();
    EXPECT_LT(*bytesRead() - *before, 1 << 20);
}

// A record begins inside GY.FUL: at its last byte at the latest (what is
// there is then seen when the record is read), never at its end.
TEST_F(Loader, ARecordPlacedAtTheEndOfGyFulIsNamedAtStart)
{
    const std::size_t size = files::readAll(dir.file("GY.FUL")).value_or("").size();
    for (const auto &[place, named] : {std::pair{size - 1, false}, std::pair{size, true}}) {
        SCOPED_TRACE(place);
        recorded().clear();
        dir.write("nevpos.dat", nevposOf({0, place, 0}));
        EXPECT_EQ(load(), LoadStop::None);
        if (!named) {
            EXPECT_TRUE(shown().isEmpty()) << shown().join("|").toStdString();
            continue;
        }
        ASSERT_EQ(shown().size(), 1) << shown().join("|").toStdString();
        EXPECT_TRUE(shown()[0].startsWith(QString::fromUtf8("GY.FUL hibás: "))) << shown()[0].toStdString();
        EXPECT_TRUE(shown()[0].contains(QString::number(size))) << shown()[0].toStdString();
    }
}

TEST_F(Loader, NicheWithoutTabKeepsItsText)
{
    dir.write("NICHE.DAT", "1\tA\r\n\r\n");   // an empty line has no TAB either
    EXPECT_EQ(load(), LoadStop::NicheError);
    EXPECT_EQ(shown(), QStringList{"NICHE.DAT hibás"});
    EXPECT_TRUE(g.NicheTab.empty());
    EXPECT_TRUE(g.MsgTab.empty());
}

TEST_F(Loader, NicheIdErrorNamesTheLineAndTheText)
{
    dir.write("NICHE.DAT", "1\tA\r\n12a\tB\r\n");
    EXPECT_EQ(load(), LoadStop::NicheError);
    ASSERT_EQ(shown().size(), 1);
    EXPECT_TRUE(shown()[0].startsWith("NICHE.DAT hibás")) << shown()[0].toStdString();
    EXPECT_TRUE(shown()[0].contains("2")) << shown()[0].toStdString();
    EXPECT_TRUE(shown()[0].contains("12a")) << shown()[0].toStdString();
}

// A line written over is not quoted back: its bytes would stand in the
// message as garbage, as long as the line is; a short one for its control
// bytes.
TEST_F(Loader, AnOverwrittenLineIsNotQuotedInTheMessage)
{
    std::string garbage(150, '\x01');   // within a line of the readers
    for (std::size_t i = 0; i < garbage.size(); i += 3)
        garbage[i] = static_cast<char>(0xE9);
    const std::string shortGarbage = "\x01\xE9\x02z";   // far shorter than a quoted line may be
    const struct {
        const char *file;
        std::string bytes;
    } cases[] = {
        {"xd.dat", "0,2\r\n" + garbage + "\r\n"},
        {"NICHE.DAT", "1\tA\r\n" + garbage + "\tB\r\n"},
        {"xd.dat", "0,2\r\n" + shortGarbage + "\r\n"},
        {"NICHE.DAT", "1\tA\r\n" + shortGarbage + "\tB\r\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file + (" " + std::to_string(c.bytes.size())));
        recorded().clear();
        dir.write(c.file, c.bytes);
        load();
        ASSERT_EQ(shown().size(), 1) << shown().join("|").toStdString();
        const QString said = shown()[0];
        EXPECT_TRUE(said.startsWith(QString::fromUtf8(c.file) + QString::fromUtf8(" hibás: "))) << said.toStdString();
        EXPECT_LT(said.size(), 200) << said.toStdString();
        EXPECT_FALSE(said.contains(QChar(0x01))) << said.toStdString();
        SetUp();
    }
}

TEST_F(Loader, WithoutNicheTheNicheFileIsNotRead)
{
    dir.remove("NICHE.DAT");
    EXPECT_EQ(load(false), LoadStop::None);
    EXPECT_TRUE(shown().isEmpty());
    EXPECT_TRUE(g.NicheTab.empty());
    EXPECT_EQ(g.DrugNames.size(), 3u);
}

TEST_F(Loader, MissingMessagesAreReportedButTheLoadGoesOn)
{
    dir.remove("MSG.DAT");
    EXPECT_EQ(load(), LoadStop::None);
    ASSERT_EQ(shown().size(), 1);
    EXPECT_TRUE(shown()[0].contains("MSG.DAT"));
    EXPECT_TRUE(g.MsgTab.empty());
    EXPECT_EQ(g.Msg(0), "");
    EXPECT_EQ(g.DrugNames.size(), 3u);
}

TEST_F(Loader, AVmIniThatIsNoRegularFileIsNamedAndNeverWaitedOn)
{
    // A pipe with no writer would hold an ordinary open for ever.
    dir.remove("VM.INI");
    const std::string fifo = dir.path() + "/VM.INI";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    EXPECT_EQ(load(), LoadStop::None);
    ASSERT_EQ(shown().size(), 1) << shown().join("|").toStdString();
    EXPECT_TRUE(shown()[0].contains(QString::fromStdString(fifo))) << shown()[0].toStdString();
    EXPECT_EQ(g.NapiKezTeljesFlag, 0);   // the default
    EXPECT_EQ(g.DrugNames.size(), 3u);
}

// Every byte of the codes is looked at, whatever its place in them: a
// control byte is a file written over, a letter of the code page (0x80 and
// up) or a blank is none.
TEST_F(Loader, EveryByteOfTheCodesIsLookedAt)
{
    const std::string good = kod();
    std::vector<std::size_t> places;
    for (std::size_t at = 0; at < 30; ++at)   // the drug keys
        places.push_back(at);
    for (std::size_t at = 70; at < good.size(); ++at)   // the contraindication and side-effect codes
        places.push_back(at);
    for (const std::size_t at : places) {
        for (const unsigned char byte : {0x00, 0x01, 0x1F, 0x7F, 0x20, 0x80, 0xD5, 0xFF}) {
            SCOPED_TRACE(std::to_string(at) + ": " + std::to_string(byte));
            std::string bytes = good;
            bytes[at] = static_cast<char>(byte);
            dir.write("KOD.DAT", bytes);
            recorded().clear();
            const bool control = byte < 0x20 || byte == 0x7F;
            EXPECT_EQ(load(), control ? LoadStop::KodBad : LoadStop::None);
        }
    }
}

TEST_F(Loader, KodDatOfExactlyItsBlocksOrMore)
{
    dir.write("KOD.DAT", kod() + "trailing bytes are not read");
    EXPECT_EQ(load(), LoadStop::None);
    EXPECT_EQ(g.MhCodeTab, texts({"M1", "M22"}));

    std::string full = kod();
    full.resize(120000, ' ');   // the largest file the tables are built for
    dir.write("KOD.DAT", full);
    EXPECT_EQ(load(), LoadStop::None);
    EXPECT_EQ(g.MhCodeTab, texts({"M1", "M22"}));
}

TEST_F(Loader, EveryNameMayBeANutritionOrOtherProduct)
{
    dir.write("inf.dat", "3,4,2,1,0,0,0,2,3,0,2,1,0\r\n");
    ASSERT_EQ(load(), LoadStop::None);
    EXPECT_EQ(g.DrugCount(), 0);
}

TEST_F(Loader, OverlongFieldsAreCutToTheirWidths)
{
    dir.write("NICHE.DAT", "1\t" + std::string(120, 'n') + "\r\n");
    dir.write("x.dat", "ABCDEFGHIJKLMNO\r\nC08\r\nN02B\r\n");
    dir.write("nevrend.dat", std::string(60, 'a') + "\r\n" + nameRecord("b") + nameRecord("c"));
    ASSERT_EQ(load(), LoadStop::None);
    EXPECT_EQ(g.NicheTab[0].name, std::string(99, 'n'));
    EXPECT_EQ(g.XPrefixTab[0], "ABCDEFGHIJK");
    EXPECT_EQ(g.DrugNames[0], std::string(50, 'a'));
    // The names are of 99 characters at most; the prefix and the name line
    // break the files' own formats, and are told.
    ASSERT_EQ(shown().size(), 2) << shown().join("|").toStdString();
    EXPECT_TRUE(shown()[0].startsWith(QString::fromUtf8("x.dat hibás"))) << shown()[0].toStdString();
    EXPECT_TRUE(shown()[1].startsWith(QString::fromUtf8("nevrend.dat hibás"))) << shown()[1].toStdString();
}

TEST_F(Loader, LinesBeyondTheCountsAreIgnoredAndShortFilesLeaveNoHoles)
{
    dir.write("xd.dat", "0,2\r\n2,1\r\n9,9\r\n");
    dir.write("x.dat", "C07\r\nC08\r\nN02B\r\nEXTRA\r\n");
    dir.write("nevrend.dat", nameRecord("a") + nameRecord("b"));   // one name short
    ASSERT_EQ(load(), LoadStop::None);
    EXPECT_EQ(g.XGroupTab.size(), 2u);
    EXPECT_EQ(g.XPrefixTab.size(), 3u);
    EXPECT_EQ(g.DrugNames, texts({"a", "b", ""}));
    ASSERT_EQ(shown().size(), 1);   // the missing name is told, the extra lines are not
    EXPECT_TRUE(shown()[0].startsWith(QString::fromUtf8("nevrend.dat hibás: 2 név áll benne az inf.dat szerinti 3 helyett.")))
        << shown()[0].toStdString();

    recorded().clear();
    dir.write("nevrend.dat", nameRecord("a") + nameRecord("b") + nameRecord("c") + nameRecord("d"));
    ASSERT_EQ(load(), LoadStop::None);
    EXPECT_EQ(g.DrugNames, texts({"a", "b", "c"}));
    EXPECT_TRUE(shown().isEmpty()) << shown().join("|").toStdString();
}

TEST(XGroupMembers, GroupCodeNamesItsPrefixes)
{
    GlobalData g;
    g.XPrefixTab = {"p0", "p1", "p2", "p3", "p4", "p5", "p6", "p7"};
    g.XGroupTab = {{0, 1}, {1, 4}, {5, 2}, {7, 5}, {-3, 2}, {9, 1}};
    auto members = [&](int n) { return std::vector<std::string>(g.XGroupMembers(n).begin(), g.XGroupMembers(n).end()); };
    EXPECT_EQ(members(3), texts({"p5", "p6"}));   // "X3" with xd.dat line 3 "5,2"
    EXPECT_EQ(members(1), texts({"p0"}));
    EXPECT_EQ(members(4), texts({"p7"}));          // clipped to the table
    EXPECT_TRUE(members(5).empty());
    EXPECT_TRUE(members(6).empty());
    EXPECT_TRUE(members(0).empty());
    EXPECT_TRUE(members(7).empty());
}

// atcnrend.dat: 128-byte records.
class AtcName : public ::testing::Test {
protected:
    TempDir dir;
    GlobalData g;
    files::TextFile names;

    void SetUp() override
    {
        g.AtcCodeTab = {"C", "C07", "C07A", "C07A A", "C07A B", "C07B", "C07B A", "N"};
        std::string file;
        for (const std::string &code : g.AtcCodeTab) {
            std::string rec = "  name of " + code + "~remark  ";
            rec.resize(126, ' ');
            file += rec + "\r\n";
        }
        dir.write("atcnrend.dat", file);
        ASSERT_TRUE(names.open(dir.file("atcnrend.dat")));
    }

    std::pair<bool, std::string> name(const std::string &code)
    {
        std::string out = "stale";
        const bool found = ReadAtcName(g, names, code, out);
        return {found, out};
    }
};

TEST_F(AtcName, PrefersTheFourthLevelOverTheThird)
{
    EXPECT_EQ(name("C07A B02"), std::make_pair(true, std::string("name of C07A B")));
    EXPECT_EQ(name("C07A A05"), std::make_pair(true, std::string("name of C07A A")));
}

TEST_F(AtcName, FallsBackToTheThirdLevel)
{
    EXPECT_EQ(name("C07A C03"), std::make_pair(true, std::string("name of C07A")));   // scan ends at C07B
    EXPECT_EQ(name("C07B B01"), std::make_pair(true, std::string("name of C07B")));   // scan ends at the end
}

TEST_F(AtcName, WithoutAThirdLevelTheCodeItself)
{
    EXPECT_EQ(name("N02B E01"), std::make_pair(false, std::string("N02B E01")));
}

TEST_F(AtcName, AnUnreadableRecordGivesTheCode)
{
    g.AtcCodeTab.push_back("R03A");   // no record of its own in the file
    EXPECT_EQ(name("R03A C02"), std::make_pair(false, std::string("R03A C02")));
}

TEST(SampleData, LoadsWithoutAStop)
{
    const std::string sample = VM_SAMPLE_DATA_DIR;
    if (!files::exists(JoinPath(sample, "inf.dat")))
        GTEST_SKIP() << "no sample database at " << sample;
    recorded().clear();
    GlobalData g;
    {
        InDir in(sample);
        EXPECT_EQ(LoadGlobalData(g), LoadStop::None);
    }
    EXPECT_TRUE(recorded().texts().isEmpty()) << recorded().texts().join("|").toStdString();
    EXPECT_GT(g.NameCount, 0);
    EXPECT_EQ(g.DrugNames.size(), static_cast<std::size_t>(g.NameCount));
    EXPECT_GT(g.NicheTab.size(), 1u);
    EXPECT_GT(g.MsgTab.size(), 2u);
    for (int i = 0; i < g.NameCount; ++i)
        EXPECT_FALSE(g.DrugNames[static_cast<std::size_t>(i)].empty()) << "drug " << i;
    for (std::size_t i = 1; i < g.AtcCodeTab.size(); ++i)
        EXPECT_LT(g.AtcCodeTab[i - 1], g.AtcCodeTab[i]) << "ATC codes ascend";
    for (std::size_t k = 1; k <= g.XGroupTab.size(); ++k)
        EXPECT_EQ(g.XGroupMembers(static_cast<int>(k)).size(), static_cast<std::size_t>(g.XGroupTab[k - 1].count));
}

} // namespace
} // namespace vm
