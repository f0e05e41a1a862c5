// Every error of the platform layer that reaches a message box, fed on its
// own: the text is Hungarian (no English word in it) and names the file it
// is about.
#include "platform/convert.h"
#include "platform/events.h"
#include "platform/files.h"
#include "platform/profile.h"
#include "platform/recordingdialogs.h"
#include "platform/registry.h"
#include "platform/syserror.h"
#include "platform/text.h"
#include "support/english.h"

#include "platform/testutil.h"

#include <cerrno>
#include <cstring>
#include <functional>
#include <sys/stat.h>

namespace {

using vm::Registry;
using vm::text::cp;

// A message as the user reads it, and the file it must name ("" for none).
struct Said {
    // Label that SCOPED_TRACE prints when a check on this message fails.
    const char *what;
    std::string text;   // Windows-1250
    // Exact substring the text must contain: the quoted input for the conversion errors, the store
    // file's path for the settings store.
    std::string file;
};

// Fails when the text is empty, when any English word remains once the expected file name is cut
// out, or when a non-empty file name is absent. The name is cut out first because a temporary path
// may itself hold English words.
void expectHungarian(const Said &s)
{
    SCOPED_TRACE(s.what);
    // Decoded only so that a failure prints readable text; the checks themselves run on the
    // Windows-1250 bytes.
    const QString shown = vm::text::fromCp1250(s.text);
    EXPECT_FALSE(s.text.empty());
    EXPECT_EQ(vmtest::englishWordIn(vmtest::without(s.text, s.file)), "") << shown.toStdString();
    if (!s.file.empty()) {
        EXPECT_NE(s.text.find(s.file), std::string::npos) << shown.toStdString();
    }
}

// Returns the text of the Error that fn throws, as vmtest::errorOf gives it, so each call below
// names only the error type.
template <typename Error>
std::string errorOf(const std::function<void()> &fn)
{
    return vmtest::errorOf<Error>(fn);
}

class Messages : public vmtest::TempDirTest {
protected:
    // Points the settings store into this test's temporary folder and remembers the store file in
    // use before.
    void SetUp() override
    {
        TempDirTest::SetUp();
        m_old = Registry::storeFile();
        Registry::setStoreDirectory(dir + "/store");
    }
    // The remembered value is a file path, so the folder handed back to setStoreDirectory is
    // everything before its last '/'.
    void TearDown() override { Registry::setStoreDirectory(m_old.substr(0, m_old.rfind('/'))); }

private:
    std::string m_old;
};

} // namespace

TEST_F(Messages, ConversionErrorsQuoteTheText)
{
    using E = vm::ConvertError;
    // Each bad input must come back in its message between single quotes.
    for (const Said &s : {
             Said{"integer", errorOf<E>([] { vm::strToInt("2a"); }), "'2a'"},
             Said{"number", errorOf<E>([] { vm::strToFloat("1,2,3"); }), "'1,2,3'"},
             Said{"date", errorOf<E>([] { vm::strToDate("2026.13.45."); }), "'2026.13.45.'"},
             Said{"date of the masks", errorOf<E>([] { vm::strToDateYmd("2026.02.30."); }), "'2026.02.30.'"},
         })
        expectHungarian(s);
    // One message is pinned word for word, beyond the mere absence of English.
    EXPECT_EQ(vm::text::fromCp1250(errorOf<E>([] { vm::strToInt("2a"); })),
              QString::fromUtf8("'2a' nem érvényes egész szám"));
}

TEST_F(Messages, TheSettingsStoreNamesItsFile)
{
    using E = vm::RegistryError;
    // Read after SetUp, so this is the path inside the temporary store folder that the
    // file-related messages must name.
    const std::string file = Registry::storeFile();
    Registry r;
    // An open key is needed for the two reads below and for the writes after the chmod.
    ASSERT_TRUE(r.openKey("\\Software\\Velmora", true));
    r.writeInteger("n", 1);
    // The first two errors concern a value, not the file, so only their language is checked.
    std::vector<Said> said = {
        {"a missing value", errorOf<E>([&] { r.readString("nincs"); }), ""},
        {"a value of another type", errorOf<E>([&] { r.readString("n"); }), ""},
        {"a write without an open key", errorOf<E>([] { Registry().writeString("x", "y"); }), file},
    };
    const std::string store = dir + "/store";
    ASSERT_EQ(::chmod(store.c_str(), 0500), 0);   // refused by the files layer, also as root
    said.push_back({"a write to a store that cannot be written", errorOf<E>([&] { r.writeInteger("m", 2); }), file});
    said.push_back({"a delete from it", errorOf<E>([&] { r.deleteValue("n"); }), file});
    said.push_back({"the defaults written to it",
                    errorOf<E>([] { Registry::writeMissing({{"\\T", "t", Registry::DataType::Integer, {}, 1}}); }),
                    file});
    // Write access comes back before the damaged contents are put in place.
    ASSERT_EQ(::chmod(store.c_str(), 0700), 0);
    // The third line is an integer entry whose value is no number, so any read of the store fails
    // on it.
    ASSERT_TRUE(vm::files::replaceFile(file, "VELMORA-REGISTRY 1\nK :A\nI :n notanumber\n"));
    said.push_back({"a damaged store", errorOf<E>([&] { r.keyExists("\\A"); }), file});
    // A folder now stands where the store file stood: the path exists but is no regular file.
    ASSERT_EQ(::unlink(file.c_str()), 0);
    ASSERT_EQ(::mkdir(file.c_str(), 0700), 0);
    said.push_back({"a store that is no file", errorOf<E>([&] { r.keyExists("\\A"); }), file});
    for (const Said &s : said)
        expectHungarian(s);
    EXPECT_NE(said[6].text.find(cp("(3. sor)")), std::string::npos) << said[6].text;
}

TEST_F(Messages, IniFileErrorsNameTheFile)
{
    std::string error;
    std::vector<Said> said;
    const std::string folder = dir + "/folder.ini";
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    // A folder in place of the ini file makes the write fail, and the error must name the folder's
    // path.
    EXPECT_FALSE(vm::profile::writeString(folder, "S", "K", "v", &error));
    said.push_back({"a folder", error, folder});
    const std::string big = dir + "/big.ini";
    // The file is 109 bytes: 7 for the header and "K=", 100 for the value and 2 for the line end.
    ASSERT_TRUE(vm::files::replaceFile(big, "[S]\r\nK=" + std::string(100, 'x') + "\r\n"));
    // The last argument, 50, is below the file's 109 bytes, so the update comes back Failed with
    // the file named in its error.
    const auto r = vm::profile::updateString(
        big, "S", "K", [](const vm::profile::Snapshot &) { return std::optional<std::string>("v"); }, &error, 50);
    EXPECT_EQ(r, vm::profile::UpdateResult::Failed);
    said.push_back({"a file too large", error, big});
    const std::string ini = dir + "/ok.ini";
    // Names that could not be written as asked; these errors name no file, so only their language
    // is checked.
    EXPECT_FALSE(vm::profile::writeString(ini, "S]", "K", "v", &error));
    said.push_back({"a section name with ']'", error, ""});
    EXPECT_FALSE(vm::profile::writeString(ini, "S", "K=", "v", &error));
    said.push_back({"a key name with '='", error, ""});
    for (const Said &s : said)
        expectHungarian(s);
}

// The C library's reasons are English: every errno value has a text of ours.
TEST(SystemErrorText, EveryReasonIsHungarian)
{
    // Each code from 0 to 133 needs a text of its own, non-empty, free of English words and
    // different from the C library's; the trace shows the number and the library's reason.
    for (int err = 0; err < 134; ++err) {
        const std::string text = vm::systemErrorText(err);
        SCOPED_TRACE(std::to_string(err) + " " + std::strerror(err));
        EXPECT_FALSE(text.empty());
        EXPECT_EQ(vmtest::englishWordIn(text), "") << vm::text::fromCp1250(text).toStdString();
        EXPECT_NE(text, std::strerror(err));
    }
    // EACCES is pinned word for word.
    EXPECT_EQ(vm::text::fromCp1250(vm::systemErrorText(EACCES)), QString::fromUtf8("nincs hozzá jogosultság"));
}
