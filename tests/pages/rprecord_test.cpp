/*
 * Builds the record of a prescribed drug as eleven fields, each followed by a semicolon, with line
 * breaks turned into blanks and a closing tilde, and names any field whose text holds a separator.
 * PrintInputError refuses the inputs the printed barcode cannot take. PatientStampOf reads the
 * patient's name and TAJ from the patient ini; AppendFelirtGy then adds a record to that file's
 * prescribed-drugs value only while the file still holds the same patient. Every other byte of the
 * file is kept, and a save killed midway leaves the whole old or whole new file. PatientIniForSave
 * resolves where that file lives from the program's settings.
 */
#include "datadirtest.h"

#include "pages/rp/rprecord.h"

#include "platform/files.h"
#include "platform/profile.h"
#include "platform/text.h"

#include <QDir>
#include <cstdlib>
#include <csignal>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vm {
namespace {

using text::cp;

// The fields hold CR LF, lone LF and a trailing blank in the title code, so the tests see how each
// survives in the record.
FelirtGyFields sampleFields()
{
    FelirtGyFields f;
    f.GyogyszerNev = cp("RAMIPRIL-PANNON 5 MG TABLETTA");
    f.Mennyiseg = "2";
    f.Kiszertip = "Tabl.Orig No.";
    f.Jogcim = "HM";
    f.Helyettesites = cp("Helyettesíthető");
    f.Ds = cp("D.S.:\r\nnaponta 1 tablettát");
    f.Bno = "I10H0";
    f.VenyNo = "001230000000000042";
    f.TttKod = "200100113";
    f.JogcimKod = "004 ";
    f.Egyeb = cp("Első sor\r\nmásodik\nharmadik");
    return f;
}

TEST(FelirtGyRecordTest, ElevenFieldsThenTheClosingTilde)
{
    EXPECT_EQ(FelirtGyRecord(sampleFields()),
              cp("RAMIPRIL-PANNON 5 MG TABLETTA;2;Tabl.Orig No.;HM;Helyettesíthető;D.S.: naponta 1 tablettát;"
                 "I10H0;001230000000000042;200100113;004 ;Első sor második harmadik;~"));
    // Each CR LF, lone CR or lone LF becomes one blank: a, two blanks for the two CR LFs, b, a
    // blank, c, a blank.
    EXPECT_EQ(text::oneLine("a\r\n\r\nb\rc\n"), "a  b c ");
    FelirtGyFields empty;
    // An empty record still has all eleven separators and the tilde.
    EXPECT_EQ(FelirtGyRecord(empty), ";;;;;;;;;;;~");
}

TEST(FelirtGyRecordTest, VmsRecordEndsWithTheTitleCode)
{
    // Without the extra text field the record has ten fields, then the tilde.
    EXPECT_EQ(FelirtGyRecord(sampleFields(), kFelirtFieldsWithoutExtra),
              cp("RAMIPRIL-PANNON 5 MG TABLETTA;2;Tabl.Orig No.;HM;Helyettesíthető;D.S.: naponta 1 tablettát;"
                 "I10H0;001230000000000042;200100113;004 ;~"));
    // The extra text is not saved there, so its separators refuse nothing;
    // those of a saved field do.
    FelirtGyFields f = sampleFields();
    f.Egyeb = "x;y~z";
    // Separators in the extra text are ignored here because that field is not written.
    EXPECT_EQ(BadRecordField(f, kFelirtFieldsWithoutExtra), std::nullopt);
    f.JogcimKod = "00;3";
    EXPECT_EQ(BadRecordField(f, kFelirtFieldsWithoutExtra), cp("Jogcím kódja"));
}

TEST(FelirtGyRecordTest, SeparatorsInsideAFieldAreNamed)
{
    EXPECT_EQ(BadRecordField(sampleFields()), std::nullopt);   // memo line breaks become blanks
    struct Case {
        // A pointer to member lets each row name the field it overwrites, applied with f.*c.field.
        std::string FelirtGyFields::*field;
        std::string value;
        const char *caption;
    };
    for (const Case &c : {Case{&FelirtGyFields::GyogyszerNev, "A;B", "Készítmény"},
                          Case{&FelirtGyFields::GyogyszerNev, "A\rB", "Készítmény"},   // a lone CR ends a line too
                          Case{&FelirtGyFields::Bno, "I10H0\r", "BNO"},
                          Case{&FelirtGyFields::Mennyiseg, "2\n", "Mennyiség"},
                          Case{&FelirtGyFields::Ds, "D.S.: reggel~este", "D.S."},
                          Case{&FelirtGyFields::VenyNo, "12~", "Vény sorszáma"},
                          Case{&FelirtGyFields::Egyeb, "x;y", "Recepten megjelenítendo további szöveg"}}) {
        FelirtGyFields f = sampleFields();
        f.*c.field = c.value;
        // Single-line fields refuse any line break, while D.S. and the extra text refuse ';' and
        // '~' but have their line breaks flattened.
        EXPECT_EQ(BadRecordField(f), cp(c.caption)) << c.value;
    }
    // The message quotes the caption in double quotes followed by the word "mező".
    EXPECT_NE(BadRecordFieldMessage(cp("Készítmény")).find(cp("\"Készítmény\" mező")), std::string::npos);
}

TEST(PrintInputTest, WhatTheBarcodeCannotTakeIsRefused)
{
    PrintInputs ok;
    ok.quantity = "2";
    ok.szoAzon = "12345";
    ok.szoJavDatum = "2024.03.05.";
    ok.taj = "123456788";
    ok.tttKod = "200100113";
    // Every row changes one field of this accepted set, so a refusal comes from that field alone.
    EXPECT_EQ(PrintInputError(ok), std::nullopt);

    struct Case {
        const char *what;
        void (*change)(PrintInputs &);
        bool refused;
    };
    // The quantity must fit 0..999, an empty one counting as 1; a specialist id of six characters
    // needs digits only in places 2 to 6; the product code must be nine digits; dates must be in
    // dotted year-first form; a TAJ of eight characters is not read at all.
    const Case cases[] = {
        {"empty quantity counts as 1", [](PrintInputs &p) { p.quantity = ""; }, false},
        {"999", [](PrintInputs &p) { p.quantity = "999"; }, false},
        {"leading zeros", [](PrintInputs &p) { p.quantity = "0012"; }, false},
        {"1000", [](PrintInputs &p) { p.quantity = "1000"; }, true},
        {"a lone blank", [](PrintInputs &p) { p.quantity = " "; }, true},
        {"negative", [](PrintInputs &p) { p.quantity = "-2"; }, true},
        {"text", [](PrintInputs &p) { p.quantity = "2 doboz"; }, true},
        {"text under No.", [](PrintInputs &p) { p.quantity = "2 doboz"; p.quantityRead = false; }, false},
        {"no specialist", [](PrintInputs &p) { p.szoAzon = ""; }, false},
        {"specialist letters", [](PrintInputs &p) { p.szoAzon = "12a"; }, true},
        {"long specialist: 2-6 digits", [](PrintInputs &p) { p.szoAzon = "A12345"; }, false},
        {"long specialist: letter in 2-6", [](PrintInputs &p) { p.szoAzon = "A12B45"; }, true},
        {"bad recommendation date", [](PrintInputs &p) { p.szoJavDatum = "2024.13.05."; }, true},
        {"half a date", [](PrintInputs &p) { p.szoJavDatum = "2024.  .  ."; }, true},
        {"TAJ of 8 is not read", [](PrintInputs &p) { p.taj = "1234567x"; }, false},
        {"TAJ of 9 with a letter", [](PrintInputs &p) { p.taj = "12345678x"; }, true},
        {"product code of 8", [](PrintInputs &p) { p.tttKod = "20010011"; }, true},
        {"product code of 10", [](PrintInputs &p) { p.tttKod = "2001001130"; }, true},
        {"product code with a TAB", [](PrintInputs &p) { p.tttKod = "200100113\t"; }, true},
        {"prescription date of another year", [](PrintInputs &p) { p.felirDat = "2023.12.31."; }, false},
        {"prescription date of the locale", [](PrintInputs &p) { p.felirDat = "31/12/2023"; }, true},
        {"empty prescription date", [](PrintInputs &p) { p.felirDat = "    .  .  ."; }, true},
        {"closing date", [](PrintInputs &p) { p.zarasDatum = "2024.03.01."; }, false},
        {"closing date of the locale", [](PrintInputs &p) { p.zarasDatum = "01/03/2024"; }, true},
        {"no closing date", [](PrintInputs &p) { p.zarasDatum = ""; }, true},
    };
    for (const Case &c : cases) {
        PrintInputs in = ok;
        c.change(in);
        EXPECT_EQ(PrintInputError(in).has_value(), c.refused) << c.what;
    }
    PrintInputs fono = ok;
    fono.itemKind = 1;
    fono.itemName = cp("Acidi borici solutio");
    fono.tttKod = "FoNo VII.";
    // An itemKind of 1 with a product code that is not nine digits is refused, and the message
    // names the item in quotes.
    const auto msg = PrintInputError(fono);
    ASSERT_TRUE(msg);
    EXPECT_NE(msg->find(cp("\"Acidi borici solutio\" FoNo tétel")), std::string::npos);
}

class PatientFileTest : public vmtest::TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        ini = dir + "/OrdaBeteg.ini";
        ASSERT_TRUE(files::replaceFile(ini, original));
    }
    std::string ini;
    // The original has a comment line, CR LF endings, a second section and non-ASCII text, so any
    // rewrite that changes other bytes shows up.
    const std::string original = cp("; a rendelőprogram írta\r\n[BetegAdatok]\r\nBeteg neve=Kovács Mária\r\n"
                                    "Beteg TAJ=123456788\r\nFelirt gyogyszerek=A;~\r\nX=ő\r\n\r\n[OrvosAdatok]\r\n"
                                    "orvnev=Dr. Ő\r\n");
};

TEST_F(PatientFileTest, AppendsTheRecordAndKeepsEveryOtherByte)
{
    const PatientStamp stamp = PatientStampOf(ini);
    EXPECT_EQ(stamp.name, cp("Kovács Mária"));
    // Appending twice adds two records: each call writes, with no check for a repeated record.
    EXPECT_EQ(AppendFelirtGy(ini, "B;~", stamp), AppendResult::Written);
    EXPECT_EQ(AppendFelirtGy(ini, "B;~", stamp), AppendResult::Written);   // twice: two records
    std::string want = original;
    // The record goes straight after the existing value, with no separator added.
    want.replace(want.find("A;~"), 3, "A;~B;~B;~");
    EXPECT_EQ(files::readAll(ini), want);

    // A long value is read whole and kept.
    const std::string big(200000, 'x');
    ASSERT_TRUE(files::replaceFile(ini, cp("[BetegAdatok]\r\nBeteg neve=Kovács Mária\r\nBeteg TAJ=123456788\r\n"
                                           "Felirt gyogyszerek=") + big + "\r\n"));
    EXPECT_EQ(AppendFelirtGy(ini, "C;~", stamp), AppendResult::Written);
    EXPECT_EQ(profile::getString(ini, "BetegAdatok", kFelirtKey, ""), big + "C;~");
}

TEST_F(PatientFileTest, AnotherPatientInTheFileIsNotWrittenTo)
{
    const PatientStamp read = PatientStampOf(ini);
    // A changed TAJ or a changed name alone makes it another patient: nothing is written and the
    // file stays byte for byte.
    for (const auto &[from, to] : {std::pair{std::string("123456788"), std::string("987654321")},
                                   std::pair{cp("Kovács Mária"), cp("Kovács Márta")}}) {
        std::string other = original;
        other.replace(other.find(from), from.size(), to);
        ASSERT_TRUE(files::replaceFile(ini, other));
        EXPECT_EQ(AppendFelirtGy(ini, "B;~", read), AppendResult::PatientChanged);
        EXPECT_EQ(files::readAll(ini), other);
    }
}

// The patient was read, then the file lost it (gone, or rewritten without
// its section): nothing is written, and no new file is made.
TEST_F(PatientFileTest, AFileWithoutAPatientNowIsNotWrittenTo)
{
    const PatientStamp read = PatientStampOf(ini);
    ASSERT_TRUE(read.read);
    const std::string noSection = "\xEF\xBB\xBF" + cp("[BetegAdatok]\r\nBeteg neve=Kovács Mária\r\nBeteg TAJ=123456788\r\n");
    // Per the premise above, this content has no patient section as read, so the save is refused
    // and the bytes stay as they were.
    ASSERT_TRUE(files::replaceFile(ini, noSection));
    EXPECT_EQ(AppendFelirtGy(ini, "B;~", read), AppendResult::NoPatient);
    EXPECT_EQ(files::readAll(ini), noSection);

    // A missing file is also no patient, and the save must not create it.
    ASSERT_EQ(::unlink(ini.c_str()), 0);
    EXPECT_EQ(AppendFelirtGy(ini, "B;~", read), AppendResult::NoPatient);
    EXPECT_FALSE(files::exists(ini));
    // Nor without a patient read at all, whatever the file holds now.
    ASSERT_TRUE(files::replaceFile(ini, original));
    // A stamp that was never read refuses the save even though the file now holds a patient.
    EXPECT_EQ(AppendFelirtGy(ini, "B;~", PatientStamp{}), AppendResult::NoPatient);
    EXPECT_EQ(files::readAll(ini), original);
}

TEST_F(PatientFileTest, AReadOnlyFileIsRefusedAndLeftAsItWas)
{
    ASSERT_EQ(::chmod(ini.c_str(), 0444), 0);
    std::string error;
    // The read-only file makes the write fail: Failed is returned, the error text is filled in,
    // and the content is unchanged.
    EXPECT_EQ(AppendFelirtGy(ini, "B;~", PatientStampOf(ini), &error), AppendResult::Failed);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(files::readAll(ini), original);
    ::chmod(ini.c_str(), 0644);
}

class SaveTargetTest : public vmtest::DataDirTest {};

TEST_F(SaveTargetTest, WhereToSave)
{
    // TEMP is kept so the test can set it back, or unset it if it was unset.
    const char *oldTemp = std::getenv("TEMP");
    const std::string keepTemp = oldTemp ? oldTemp : "";
    // Rewrites the settings file with only the patient-ini path line.
    const auto setPath = [&](const std::string &value) {
        writeLines("VM.INI", {"[Velmora Beallitasok]", "BetegAdatokIniPath=" + value});
    };
    writeLines("OrdaBeteg.ini", {"[BetegAdatok]"});
    setPath("OrdaBeteg.ini");
    // A relative setting resolves against the data directory.
    EXPECT_EQ(PatientIniForSave(data.DataPath).path, dir + "/OrdaBeteg.ini");   // relative to the data directory
    // A path whose folder does not exist gives a message instead of a path.
    setPath("..\\t\\nincs\\beteg.ini");
    EXPECT_NE(PatientIniForSave(data.DataPath).message.find(cp("mappája nem létezik")), std::string::npos);
    // An empty setting gives a message naming the setting key.
    setPath("");
    EXPECT_NE(PatientIniForSave(data.DataPath).message.find("BetegAdatokIniPath"), std::string::npos);
    // The value TEMP means the folder named by the TEMP environment variable, with beteg.ini as
    // the file; unset, it gives a message about the variable.
    setPath("TEMP");
    ::unsetenv("TEMP");
    EXPECT_NE(PatientIniForSave(data.DataPath).message.find(cp("környezeti változó")), std::string::npos);
    ::setenv("TEMP", dir.c_str(), 1);
    const SaveTarget t = PatientIniForSave(data.DataPath);
    EXPECT_EQ(t.path, dir + "/beteg.ini");
    EXPECT_EQ(t.message, "");

    if (oldTemp)
        ::setenv("TEMP", keepTemp.c_str(), 1);
    else
        ::unsetenv("TEMP");
}

} // namespace
} // namespace vm

namespace vm {
namespace {

// A child process saves in a loop and is killed at a random moment, round
// after round: the patient file is always the old or the new one, whole.
TEST_F(PatientFileTest, SavesKilledAtAnyMomentLeaveAWholeFile)
{
    const PatientStamp stamp = PatientStampOf(ini);
    const std::string record = cp("RAMIPRIL;2;Tabl.Orig No.;Normatív;Helyettesíthető;D.S.:;I10H0;;200100113;ALT;;~");
    // The test splits the original around "A;~" into head and tail, so every round can check that
    // all bytes outside the value are unchanged.
    const std::string head = original.substr(0, original.find("A;~"));
    const std::string tail = original.substr(original.find("A;~") + 3);
    // A fixed seed makes the kill moments the same on every run.
    std::mt19937 rng(20240305);
    std::size_t saved = 0;
    for (int round = 0; round < 25; ++round) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        // The child only saves, over and over, until it is killed between 2 and 50 ms later.
        if (pid == 0) {
            for (;;)
                AppendFelirtGy(ini, record, stamp);
        }
        ::usleep(std::uniform_int_distribution<int>(2000, 50000)(rng));
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);

        const std::string now = files::readAll(ini).value_or("");
        ASSERT_TRUE(now.starts_with(head) && now.ends_with(tail)) << "round " << round;
        const std::string value = now.substr(head.size(), now.size() - head.size() - tail.size());
        ASSERT_TRUE(value.starts_with("A;~")) << "round " << round;
        std::size_t count = 0;
        // After "A;~" the value must be whole records only; a partial record at the end fails the
        // round.
        for (std::string_view rest = std::string_view(value).substr(3); !rest.empty(); rest.remove_prefix(record.size())) {
            ASSERT_TRUE(rest.starts_with(record)) << "round " << round << ": a record cut short";
            ++count;
        }
        // Each kill leaves the old or the new file, so the record count never goes down from one
        // round to the next.
        EXPECT_GE(count, saved);
        saved = count;
        // The other section must survive every round unchanged.
        EXPECT_EQ(profile::getString(ini, "OrvosAdatok", "orvnev", ""), cp("Dr. Ő"));
    }
    // At least one save must have landed across the 25 rounds.
    EXPECT_GT(saved, 0u);
    // Each killed save may leave its temporary copy of the patient's data;
    // the next save removes those, and leaves none of its own.
    EXPECT_EQ(AppendFelirtGy(ini, record, stamp), AppendResult::Written);
    EXPECT_EQ(QDir(QString::fromStdString(dir)).entryList(QDir::Files | QDir::Hidden), QStringList{"OrdaBeteg.ini"});
}

} // namespace
} // namespace vm
