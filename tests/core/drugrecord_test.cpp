/*
 * Tests the reading of drug records from GY.FUL and its companion name files. It covers splitting
 * a pack line into its 24 fields, taking a leading number from text, and reading trimmed lines
 * whose length is capped. It also covers looking up names by record index, and opening a drug's
 * record through the offsets in nevpos.dat. A record is accepted only when its first line matches
 * the drug's key. DescFixture writes a data directory, and each test reads it back through
 * files::TextFile.
 */
#include "core/descfixture.h"
#include "core/drugrecord.h"

#include "platform/text.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <utility>

namespace vm {
namespace {

using test::DescFixture;
using test::Pack;
using test::RecordSpec;

TEST(GyPackLine, SplitsTheTwentyFourFieldsAtTheirOwnTerminators)
{
    // Each field after the eighth ends at its own terminator character, so a split that lands on
    // the wrong terminator would move every later value.
    const std::string line = text::cp(" Betaloc 50 mg 30x;1000;55;0;30,0;-;21010000000003330;x;12,13=1500+I4=800^1-2@s10#"
                                      "123456789$s12*OEP1[NF]EF{KF}TABL(MID)MC\xC5\x82MS@ADM<7>30");
    const GyPackLine p = ParseGyPackLine(line);
    EXPECT_EQ(p.fieldCount, 24);
    EXPECT_EQ(p.PackName, " Betaloc 50 mg 30x");
    EXPECT_EQ(p.Price, "1000");
    EXPECT_EQ(p.SubsidyPct, "55");
    EXPECT_EQ(p.SubsidyAmount, "0");
    EXPECT_EQ(p.DaysPerPack, "30,0");
    EXPECT_EQ(p.Spare5, "-");
    EXPECT_EQ(p.GyFlags, "21010000000003330");
    EXPECT_EQ(p.SubstMark, "x");
    EXPECT_EQ(p.EuSupportExpr, "12,13=1500+I4=800");
    EXPECT_EQ(p.RCodes, "1-2");
    EXPECT_EQ(p.Spare10, "s10");
    EXPECT_EQ(p.TttCode, "123456789");
    EXPECT_EQ(p.Spare12, "s12");
    EXPECT_EQ(p.OepId, "OEP1");
    EXPECT_EQ(p.NormFix, "NF");
    EXPECT_EQ(p.EuemFix, "EF");
    EXPECT_EQ(p.EukiemFix, "KF");
    EXPECT_EQ(p.GyForma, "TABL");
    EXPECT_EQ(p.MihaId, "MID");
    EXPECT_EQ(p.MihaC, "MC");
    EXPECT_EQ(p.MihaS, "MS");
    EXPECT_EQ(p.Adagmod, "ADM");
    EXPECT_EQ(p.NicheId, "7");
    EXPECT_EQ(p.DbPerDoboz, "30");
    // flag picks single characters out of GyFlags by position, so the expected values follow from
    // the flags string above.
    EXPECT_EQ(p.flag(GyPackLine::CrossMark), '2');
    EXPECT_EQ(p.flag(GyPackLine::Decree), '1');
    EXPECT_EQ(p.flag(GyPackLine::PublicCare), '1');
    EXPECT_EQ(p.flag(GyPackLine::TfxNorm), '3');
    EXPECT_EQ(p.flag(GyPackLine::NewPack), '0');
    // The 17-character flags string has no index 17, so indexes past its end, or below zero, give
    // a blank instead of failing.
    EXPECT_EQ(p.flag(17), ' ');
    EXPECT_EQ(p.flag(-1), ' ');
    EXPECT_FALSE(p.deregistered());
    // daysText turns the decimal comma into a point: "30,0" becomes "30.0".
    EXPECT_EQ(p.daysText(), "30.0");
    // No field is empty here, so each of the 24 accessors is shown to be filled.
    for (int i = 0; i < GyPackLine::kFieldCount; ++i)
        EXPECT_FALSE(p.field(i).empty()) << i;
}

TEST(GyPackLine, EmptyFieldsShiftAndMissingFieldsStayEmpty)
{
    // The tokenizer skips leading terminators: ";;" is one separator.
    const GyPackLine shifted = ParseGyPackLine(" A;;1000;55");
    // The three fields are " A", "1000" and "55". The skipped empty field moves every later value
    // one field to the left.
    EXPECT_EQ(shifted.fieldCount, 3);
    EXPECT_EQ(shifted.Price, "1000");
    EXPECT_EQ(shifted.SubsidyPct, "55");
    EXPECT_EQ(shifted.SubsidyAmount, "");
    EXPECT_EQ(shifted.DbPerDoboz, "");
    // A missing GyFlags field makes every flag read as a blank.
    EXPECT_EQ(shifted.flag(GyPackLine::Status), ' ');

    EXPECT_EQ(ParseGyPackLine("").fieldCount, 0);
    // A line made only of terminators gives no fields at all.
    EXPECT_EQ(ParseGyPackLine(";;;").fieldCount, 0);
    // The last field runs to the end of the line, terminators included.
    const GyPackLine tail = ParseGyPackLine(
        text::cp("a;1;2;3;4;5;6;7;8^9@10#11$12*13[14]15{16}17(18)19ł20@21<22>23;x#y"));
    EXPECT_EQ(tail.fieldCount, 24);
    EXPECT_EQ(tail.MihaC, "19");
    // After its own terminator '>', the last field keeps the rest of the line, including the ';'
    // and '#' that would end other fields.
    EXPECT_EQ(tail.DbPerDoboz, "23;x#y");
}

TEST(GyPackLine, TheDescriptionReadsNineFieldsBeforeTheFirstHash)
{
    const GyPackLine p = ParseGyPackHead(Pack(" Tabletta", "1000", "55", "0", "30,0", "00000", "x", "12=100+I4=800"));
    // The head parse stops after nine fields. The ninth field runs up to the first '#', so the '^'
    // and '@' that end later fields in a full line stay inside it.
    EXPECT_EQ(p.fieldCount, 9);
    EXPECT_EQ(p.SubstMark, "x");
    EXPECT_EQ(p.EuSupportExpr, "12=100+I4=800^123@-");
    EXPECT_EQ(p.TttCode, "");

    // With only four fields before the '#', the fourth field ends at the '#', and the fields after
    // it stay empty.
    const GyPackLine shortLine = ParseGyPackHead(" Tabletta;1000;0;0#ttt");
    EXPECT_EQ(shortLine.fieldCount, 4);
    EXPECT_EQ(shortLine.SubsidyAmount, "0");
    EXPECT_EQ(shortLine.EuSupportExpr, "");
}

TEST(GyNumber, TakesTheLeadingNumberOfTheText)
{
    // Only a leading number counts. "12,5" stops at the comma and gives 12, the leading space of "
    // 7x" is skipped, and text with no digits gives 0.
    const std::pair<const char *, float> cases[] = {
        {"1000", 1000.f}, {"12,5", 12.f}, {"28.5", 28.5f}, {"-", 0.f}, {"", 0.f}, {" 7x", 7.f}, {"abc", 0.f}};
    for (const auto &[text, value] : cases)
        EXPECT_EQ(GyNumber(text), value) << text;
}

TEST(ReadGyLine, TrimsCutsAndStopsAtTheEndOfTheFile)
{
    DescFixture fx("readgyline");
    const std::string longLine(1300, 'a');
    // The file holds a line with a '~' comment and trailing spaces, a whitespace-only line, a
    // 1300-character line, and a last line without CRLF.
    fx.writeFile("lines.txt", "first~comment  \r\n\t \r\n" + longLine + "\r\nnext\r\nlast");
    files::TextFile f(fx.dir + "/lines.txt");
    ASSERT_TRUE(f.isOpen());
    std::string line;
    ASSERT_TRUE(ReadGyLine(line, f));
    EXPECT_EQ(line, "first");
    ASSERT_TRUE(ReadGyLine(line, f));
    EXPECT_EQ(line, "");
    ASSERT_TRUE(ReadGyLine(line, f));
    // The long line is cut to kGyLineMax characters.
    EXPECT_EQ(line, std::string(kGyLineMax, 'a'));
    ASSERT_TRUE(ReadGyLine(line, f));
    EXPECT_EQ(line, "next");   // the rest of the long line is not a line of its own
    ASSERT_TRUE(ReadGyLine(line, f));
    EXPECT_EQ(line, "last");
    // At the end of the file the read fails and clears the line, and further calls keep failing.
    EXPECT_FALSE(ReadGyLine(line, f));
    EXPECT_EQ(line, "");
    EXPECT_FALSE(ReadGyLine(line, f));
}

TEST(ReadCodeName, ReadsFixedRecordsAndTrims)
{
    DescFixture fx("codename");
    fx.write();
    files::TextFile names(fx.dir + "/atcnrend.dat");
    // Records are fixed width. Without trimming, the leading spaces of record 4 are kept.
    EXPECT_EQ(ReadCodeName(names, 4, false), "   propranolol");
    EXPECT_EQ(ReadCodeName(names, 4, true), "propranolol");
    EXPECT_EQ(ReadCodeName(names, 0, true), text::cp("SZÍV- ÉS ÉRRENDSZER"));
    // An index past the last record, or below zero, gives an empty name.
    EXPECT_EQ(ReadCodeName(names, 13, true), "");
    EXPECT_EQ(ReadCodeName(names, -1, true), "");
}

class OpenDrugFilesTest : public ::testing::Test {
protected:
    // The fixture holds two records. The first has the default key, which the second test below
    // reads as "C07A B0201".
    OpenDrugFilesTest() : fx("opendrugfiles")
    {
        RecordSpec second;
        second.key = "C07A B0202";
        fx.addRecord(RecordSpec{});
        fx.addRecord(second);
        fx.write();
    }
    DescFixture fx;
};

TEST_F(OpenDrugFilesTest, PositionsGyFulAtTheRecord)
{
    DrugFiles f;
    // Status 0 means that every file is open and gy is placed at the record's key line.
    ASSERT_EQ(OpenDrugFiles(f, fx.data.DataPath, 1, DrugKeyOf(fx.data.DrugKeyTab, 1)), 0);
    std::string line;
    ASSERT_TRUE(ReadGyLine(line, f.gy));
    EXPECT_EQ(line, "C07A B0202");
    for (files::TextFile *file : {&f.gy, &f.nevpos, &f.atcNames, &f.ellNames, &f.mhNames, &f.names})
        EXPECT_TRUE(file->isOpen());
    CloseDrugFiles(f);
    EXPECT_FALSE(f.gy.isOpen());
    EXPECT_FALSE(f.names.isOpen());
    // A data path without its separator.
    ASSERT_EQ(OpenDrugFiles(f, fx.dir, 0, DrugKeyOf(fx.data.DrugKeyTab, 0)), 0);
    ASSERT_TRUE(ReadGyLine(line, f.gy));
    EXPECT_EQ(line, "C07A B0201");
}

TEST_F(OpenDrugFilesTest, IndexesWithoutARecordGiveStatusOne)
{
    DrugFiles f;
    for (const int idx : {2, 100, -1, -5}) {
        // Without a key to check, an index that has no record still gives status 1 and leaves the
        // files closed.
        EXPECT_EQ(OpenDrugFiles(f, fx.data.DataPath, idx, nullptr), 1) << idx;
        EXPECT_FALSE(f.gy.isOpen());
        EXPECT_FALSE(f.nevpos.isOpen());
    }
}

TEST_F(OpenDrugFilesTest, DamagedOffsetsGiveStatusOne)
{
    // A blank record, text, an offset past the end of GY.FUL, a short last record.
    fx.writeFile("nevpos.dat", "        \r\nabc     \r\n99999999\r\n0");
    DrugFiles f;
    for (const int idx : {0, 1, 2})
        EXPECT_EQ(OpenDrugFiles(f, fx.data.DataPath, idx, nullptr), 1) << idx;
    // The short last record "0" has no line end but still reads as offset 0.
    EXPECT_EQ(OpenDrugFiles(f, fx.data.DataPath, 3, nullptr), 0);
}

// Each reader finds a record through nevpos.dat and sees its first line
// before it reads on: a record of another key is no record of the drug.
TEST_F(OpenDrugFilesTest, ARecordIsTakenOnlyWithItsDrugsKey)
{
    const std::string first = "C07A B0201", second = "C07A B0202", other = "C07A B0203";
    files::TextFile nevpos(fx.dir + "/nevpos.dat"), gy(fx.dir + "/GY.FUL");
    std::string line;
    ASSERT_EQ(SeekDrugRecord(nevpos, gy, 1, &second), RecordAt::Found);
    ASSERT_TRUE(ReadGyLine(line, gy));   // the reader starts at the key line
    EXPECT_EQ(line, second);
    // The offset is valid, but the line there carries another key, so the record counts as damaged
    // rather than missing.
    EXPECT_EQ(SeekDrugRecord(nevpos, gy, 1, &other), RecordAt::Damaged);
    EXPECT_EQ(SeekDrugRecord(nevpos, gy, 0, &second), RecordAt::Damaged);
    EXPECT_EQ(SeekDrugRecord(nevpos, gy, 1, nullptr), RecordAt::Found);   // no key to check
    // Index 2 has no entry in nevpos.dat, so the result is None.
    EXPECT_EQ(SeekDrugRecord(nevpos, gy, 2, &other), RecordAt::None);

    // After the key check, the record's daily cost line is returned. When the check fails, the
    // line is cleared.
    EXPECT_EQ(ReadDailyCostLine(nevpos, gy, 1, &second, line), RecordAt::Found);
    EXPECT_EQ(line, "12.5,3.4");
    EXPECT_EQ(ReadDailyCostLine(nevpos, gy, 1, &first, line), RecordAt::Damaged);
    EXPECT_EQ(line, "");

    DrugFiles f;
    // A key mismatch gives kDrugRecordDamaged and leaves the files closed.
    EXPECT_EQ(OpenDrugFiles(f, fx.data.DataPath, 0, &second), kDrugRecordDamaged);
    EXPECT_FALSE(f.gy.isOpen());
    EXPECT_FALSE(f.names.isOpen());
    EXPECT_EQ(OpenDrugFiles(f, fx.data.DataPath, 0, &first), kDrugFilesOpen);

    // DrugKeyOf returns a pointer into the table for a valid index, or nullptr for an index out of
    // range.
    EXPECT_EQ(DrugKeyOf(fx.data.DrugKeyTab, 1), &fx.data.DrugKeyTab[1]);
    EXPECT_EQ(DrugKeyOf(fx.data.DrugKeyTab, -1), nullptr);
    EXPECT_EQ(DrugKeyOf(fx.data.DrugKeyTab, 5), nullptr);
}

// A record's place at GY.FUL's last byte is a place in the file (its key
// is then seen not to be there); the end of the file is no place at all.
TEST_F(OpenDrugFilesTest, ARecordPlacedAtTheEndOfGyFul)
{
    // The offset size - 1 is GY.FUL's last byte, and size is one past it.
    const auto size = std::filesystem::file_size(fx.dir + "/GY.FUL");
    const std::string key = "C07A B0202";
    for (const auto &[at, want] : {std::pair{size - 1, RecordAt::Damaged}, std::pair{size, RecordAt::None}}) {
        SCOPED_TRACE(at);
        // The offset is padded to the 8-character width of a nevpos.dat record and is written as
        // the second record, which index 1 reads.
        std::string rec = std::to_string(at);
        rec.resize(8, ' ');
        fx.writeFile("nevpos.dat", "0       \r\n" + rec + "\r\n");
        files::TextFile nevpos(fx.dir + "/nevpos.dat"), gy(fx.dir + "/GY.FUL");
        EXPECT_EQ(SeekDrugRecord(nevpos, gy, 1, &key), want);
    }
}

TEST_F(OpenDrugFilesTest, AnyMissingFileGivesStatusOne)
{
    // The fixture is rewritten before each removal, so only the one named file is missing at a
    // time.
    for (const char *name : {"GY.FUL", "nevpos.dat", "atcnrend.dat", "ellnrend.dat", "mhnrend.dat", "nevrend.dat"}) {
        fx.write();
        fx.removeFile(name);
        DrugFiles f;
        EXPECT_EQ(OpenDrugFiles(f, fx.data.DataPath, 0, nullptr), 1) << name;
        EXPECT_FALSE(f.gy.isOpen()) << name;
        EXPECT_FALSE(f.nevpos.isOpen()) << name;
        EXPECT_FALSE(f.atcNames.isOpen()) << name;
    }
}

} // namespace
} // namespace vm
