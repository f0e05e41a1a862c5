/*
 * Tests a registry-like settings store of keys and typed values, kept in one file whose directory
 * each test sets to a fresh place. A test opens or creates a key on a `Registry` object, then
 * reads and writes values under it. Every object reads the same file, so a write by one object, or
 * by a forked process, shows in the next read of another. Failures come as `RegistryError`, whose
 * text is compared, passed through `cp`, with the Hungarian message expected. A store whose file
 * is damaged or unreadable is reported with its path and left as it was.
 */
#include "platform/registry.h"

#include "platform/files.h"
#include "platform/recordingdialogs.h"
#include "platform/text.h"

#include "platform/testutil.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using vm::Registry;
using vm::RegistryError;
using vm::text::cp;

namespace {

// Points the store at a fresh directory for one test, then back.
class RegistryTest : public vmtest::TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        // `storeFile()` gives the file's path, not its directory, so only the directory part is
        // given back in `TearDown`.
        m_old = Registry::storeFile();
        store = dir + "/velmora";
        Registry::setStoreDirectory(store);
    }
    void TearDown() override
    {
        // Cuts the file name off the saved path: "/x/velmora/registry" gives "/x/velmora". A saved
        // path without '/' makes `rfind` give npos, and the whole string is used.
        Registry::setStoreDirectory(m_old.substr(0, m_old.rfind('/')));
    }

    std::string store;

private:
    std::string m_old;
};

// Narrows the shared helper to `RegistryError`, so these tests compare only that error's text.
template <typename Fn>
std::string errorOf(Fn fn)
{
    return vmtest::errorOf<RegistryError>(fn);
}

// A key path of levels names, each name.
std::string path(int levels, const std::string &name)
{
    // `path(3, "k")` gives "k\\k\\k", with 3 names and 2 separators; a `levels` of 1 or less gives
    // the name alone.
    std::string p = name;
    for (int i = 1; i < levels; ++i)
        p += "\\" + name;
    return p;
}

} // namespace

TEST_F(RegistryTest, KeysExistWithOrWithoutValues)
{
    Registry r;
    // Opening with create false fails on a key that does not exist, and it makes no key, as the
    // next check shows.
    EXPECT_FALSE(r.openKey("\\Software\\Velmora\\MaxBmp", false));
    EXPECT_FALSE(r.keyExists("\\Software\\Velmora"));
    ASSERT_TRUE(r.openKey("\\Software\\Velmora\\MaxBmp", true));
    // The current path is kept without the leading backslash that marks the path as absolute.
    EXPECT_EQ(r.currentPath(), "Software\\Velmora\\MaxBmp");
    // Ancestors exist too; names match without regard to case.
    EXPECT_TRUE(r.keyExists("\\software\\VELMORA"));
    EXPECT_FALSE(r.valueExists("\\Software\\Velmora\\MaxBmp"));
    // The value name here is the whole path string, stored under the open key; the second object
    // below finds it though it spells the name in other cases.
    r.writeInteger("\\Software\\Velmora\\MaxBmp", 10);

    Registry other;   // a second object sees it at once, through the file
    ASSERT_TRUE(other.openKey("\\SOFTWARE\\Velmora\\maxbmp", false));
    EXPECT_EQ(other.dataType("\\software\\velmora\\MaxBmp"), Registry::DataType::Integer);
    EXPECT_EQ(other.readInteger("\\Software\\Velmora\\MaxBmp"), 10);
    // The file is the directory set in `SetUp` plus "/registry".
    EXPECT_EQ(Registry::storeFile(), store + "/registry");
    EXPECT_TRUE(vm::files::exists(Registry::storeFile()));
}

TEST_F(RegistryTest, ValuesAndTheirErrors)
{
    Registry r;
    ASSERT_TRUE(r.openKey("Software\\Velmora", true));
    const std::string text = "c:\\ordafix\\vmlocal.ini \xF5\xFB %;=\n\t end";
    r.writeString("Software\\Velmora", text);
    // An empty value name and an empty string value are stored and read back like any others.
    r.writeString("", "");
    // The lowest 32-bit int is written as a difference because the literal 2147483648 does not fit
    // in an int.
    r.writeInteger("Neg", -2147483647 - 1);
    r.writeBool("Flag", true);
    EXPECT_EQ(r.readString("Software\\Velmora"), text);
    EXPECT_EQ(r.readString(""), "");
    EXPECT_EQ(r.readInteger("neg"), -2147483647 - 1);
    EXPECT_TRUE(r.readBool("FLAG"));

    // A missing value and a value of another type are told apart by their messages, and reading by
    // type never converts.
    EXPECT_EQ(errorOf([&] { r.readString("Missing"); }), cp("Hiányzik a(z) 'Missing' beállítás értéke"));
    EXPECT_EQ(errorOf([&] { r.readInteger("Missing"); }), cp("Hiányzik a(z) 'Missing' beállítás értéke"));
    EXPECT_EQ(errorOf([&] { r.readInteger("Software\\Velmora"); }),
              cp("Más típusú a(z) 'Software\\Velmora' beállítás értéke, mint amit a program vár"));
    EXPECT_EQ(errorOf([&] { r.readString("Neg"); }), cp("Más típusú a(z) 'Neg' beállítás értéke, mint amit a program vár"));
    EXPECT_EQ(r.dataType("Missing"), Registry::DataType::None);

    // Overwriting changes the type too; deleting a value leaves the key.
    r.writeString("Neg", "now text");
    EXPECT_EQ(r.readString("Neg"), "now text");
    r.deleteValue("Neg");
    EXPECT_FALSE(r.valueExists("Neg"));
    EXPECT_TRUE(r.keyExists("\\Software\\Velmora"));

    // Writing needs an open key that still exists.
    const auto notSaved = [](const char *name) {
        return cp("Nem menthető a(z) '") + name + cp("' beállítás a beállítások fájljába (") + Registry::storeFile()
               + ")";
    };
    // This object never opened a key, so its write is refused.
    Registry closed;
    EXPECT_EQ(errorOf([&] { closed.writeString("X", "y"); }), notSaved("X"));
    Registry other;
    // Another object deletes the tree that holds r's open key, so r's next write fails, and "Flag"
    // is gone with its key.
    ASSERT_TRUE(other.deleteKey("\\Software"));
    EXPECT_EQ(errorOf([&] { r.writeInteger("Y", 1); }), notSaved("Y"));
    EXPECT_EQ(errorOf([&] { r.readInteger("FLAG"); }), cp("Hiányzik a(z) 'FLAG' beállítás értéke"));
}

TEST_F(RegistryTest, RelativePathsSubKeysAndDelete)
{
    Registry r;
    ASSERT_TRUE(r.openKey("\\Software\\Velmora", true));
    // Without a leading backslash the path is taken from the open key, here "Software\\Velmora".
    ASSERT_TRUE(r.openKey("RpData\\VSp1", true));   // relative to the open key
    EXPECT_EQ(r.currentPath(), "Software\\Velmora\\RpData\\VSp1");
    ASSERT_TRUE(r.openKey("\\Software\\Velmora\\RpData\\HSp1", true));
    ASSERT_TRUE(r.openKey("\\Software\\Velmora\\MaxBmp", true));
    ASSERT_TRUE(r.openKey("\\Software\\Velmora", false));
    // Subkeys are listed in sorted order: "MaxBmp" was made after "RpData" yet comes first.
    EXPECT_EQ(r.subKeys(), (std::vector<std::string>{"MaxBmp", "RpData"}));
    r.setRootKeyCurrentUser();
    EXPECT_EQ(r.currentPath(), "");
    EXPECT_EQ(r.subKeys(), std::vector<std::string>{"Software"});

    // Subkeys of subkeys are passed over, names that begin alike are not.
    for (const char *key : {"A\\B\\C", "A1", "A10\\X", "A[", "A]x", "a^", "B"})
        ASSERT_TRUE(r.openKey(std::string("\\Software\\Velmora\\RpData\\VSp1\\") + key, true)) << key;
    ASSERT_TRUE(r.openKey("\\Software\\Velmora\\RpData\\VSp1", false));
    // "A\\B\\C" lists as "A" alone, and "a^" comes before "B", so the order does not regard case;
    // names holding '[', ']' and '^' are listed as they stand.
    EXPECT_EQ(r.subKeys(), (std::vector<std::string>{"A", "A1", "A10", "A[", "A]x", "a^", "B"}));
    r.setRootKeyCurrentUser();

    EXPECT_TRUE(r.deleteKey("\\Software\\Velmora\\RpData"));   // with its subkeys
    EXPECT_FALSE(r.keyExists("\\Software\\Velmora\\RpData\\VSp1"));
    EXPECT_TRUE(r.keyExists("\\Software\\Velmora\\MaxBmp"));
    // A second delete of the same key reports false, as does deleting the root.
    EXPECT_FALSE(r.deleteKey("\\Software\\Velmora\\RpData"));
    EXPECT_FALSE(r.deleteKey("\\"));

    // A key whose name begins like another's is not its subkey.
    ASSERT_TRUE(r.openKey("\\Software\\Velmora\\RefColWidth\\1", true));
    ASSERT_TRUE(r.openKey("\\Software\\Velmora\\RefColWidth\\10", true));
    EXPECT_TRUE(r.deleteKey("\\Software\\Velmora\\RefColWidth\\1"));
    EXPECT_FALSE(r.keyExists("\\Software\\Velmora\\RefColWidth\\1"));
    EXPECT_TRUE(r.keyExists("\\Software\\Velmora\\RefColWidth\\10"));
}

TEST_F(RegistryTest, KeysWithinTheRegistrysLimits)
{
    Registry r;
    // 512 levels of "k" make a path of 1023 characters, the deepest the store takes.
    const std::string deepest = "\\" + path(512, "k");
    ASSERT_TRUE(r.openKey(deepest, true));
    ASSERT_TRUE(r.openKey("\\A\\" + std::string(255, 'n'), true));
    // This local holds the file's bytes; it hides the fixture's `store` directory name for the
    // rest of the test.
    const std::string store = *vm::files::readAll(Registry::storeFile());
    EXPECT_FALSE(r.openKey(deepest + "\\k", true));
    EXPECT_FALSE(r.openKey("\\A\\" + std::string(256, 'n'), true));
    // Neither failed open changed the current key nor, as the next check shows, the file.
    EXPECT_EQ(r.currentPath(), "A\\" + std::string(255, 'n'));   // the failed opens left it
    EXPECT_EQ(vm::files::readAll(Registry::storeFile()), store);
    EXPECT_TRUE(Registry().keyExists(deepest));   // a new reader loads what was written
}

TEST_F(RegistryTest, DamagedStoreIsReportedAndKept)
{
    Registry r;
    ASSERT_TRUE(r.openKey("\\A", true));
    r.writeInteger("n", 1);
    const std::string good = *vm::files::readAll(Registry::storeFile());
    // Each entry is a whole file; most are the good file plus one bad line, so only that line is
    // at fault.
    const std::string damagedFiles[] = {
        "garbage\n",
        good + "I :x notanumber\n",
        good + "I :x 99999999999\n",
        good + "S :x\n",
        good + "K :cut",
        std::string("VELMORA-REGISTRY 1") + "\nS :orphan :value\n",
        good + "K :bad%G1\n",
        // Beyond the registry's limits: 513 levels, a name of 256 characters,
        // and a path of thousands of levels that every ancestor would copy.
        good + "K :" + path(513, "k") + "\n",
        good + "K :A\\" + std::string(256, 'n') + "\n",
        good + "K :" + path(16000, "a") + "\n",
    };
    for (const std::string &bytes : damagedFiles) {
        ASSERT_TRUE(vm::files::replaceFile(Registry::storeFile(), bytes));
        const std::string error = errorOf([&] { r.keyExists("\\A"); });
        EXPECT_NE(error.find(cp("A beállítások fájlja (") + Registry::storeFile() + cp(") sérült (")),
                  std::string::npos)
            << bytes;
        EXPECT_NE(error.find(Registry::storeFile()), std::string::npos);
        // A write on a damaged store fails too, and does not build a new store over it.
        EXPECT_NE(errorOf([&] { r.writeInteger("n", 2); }), "(no error)");
        EXPECT_EQ(vm::files::readAll(Registry::storeFile()), bytes);   // never overwritten
    }
}

TEST_F(RegistryTest, TwoProcessesWritingAtOnceLoseNothing)
{
    constexpr int kPerWriter = 40;
    Registry setup;
    ASSERT_TRUE(setup.openKey("\\Software\\Velmora", true));
    // The child cannot use gtest's asserts, so it counts failures and reports them by its exit
    // status; `_exit` ends it without running the fixture's `TearDown` or any other code after the
    // test.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int failures = 0;
        for (int i = 0; i < kPerWriter; ++i) {
            try {
                Registry w;
                if (!w.openKey("\\Software\\Velmora\\Child" + std::to_string(i), true))
                    ++failures;
                w.writeInteger("v", i);
            } catch (...) {
                ++failures;
            }
        }
        _exit(failures == 0 ? 0 : 1);
    }
    for (int i = 0; i < kPerWriter; ++i) {
        Registry w;
        ASSERT_TRUE(w.openKey("\\Software\\Velmora\\Parent" + std::to_string(i), true));
        w.writeInteger("v", i);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    Registry check;
    ASSERT_TRUE(check.openKey("\\Software\\Velmora", false));
    // 80 subkeys, 40 from each process, show that neither writer's change overwrote the other's.
    EXPECT_EQ(check.subKeys().size(), std::size_t(2 * kPerWriter));
    for (int i = 0; i < kPerWriter; ++i)
        for (const char *who : {"Child", "Parent"}) {
            Registry r;
            ASSERT_TRUE(r.openKey(std::string("\\Software\\Velmora\\") + who + std::to_string(i), false));
            EXPECT_EQ(r.readInteger("v"), i);
        }
}

// A reader keeps the parsed store between calls; a write by another
// process must still be seen by the next read.
TEST_F(RegistryTest, ReadsSeeAnotherProcesssWrite)
{
    Registry r;
    ASSERT_TRUE(r.openKey("\\Software\\Velmora\\MaxBmp", true));
    r.writeInteger("\\Software\\Velmora\\MaxBmp", 10);
    EXPECT_EQ(r.readInteger("\\Software\\Velmora\\MaxBmp"), 10);

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        try {
            Registry w;
            w.openKey("\\Software\\Velmora\\MaxBmp", false);
            w.writeInteger("\\Software\\Velmora\\MaxBmp", 11);   // same length on disk
        } catch (...) {
            _exit(1);
        }
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // The reader kept its parsed store, yet it sees the child's 11, so a change on disk is noticed
    // before each read.
    EXPECT_EQ(r.readInteger("\\Software\\Velmora\\MaxBmp"), 11);

    ASSERT_TRUE(::unlink(Registry::storeFile().c_str()) == 0);
    // With the file gone, the key reads as absent; no error is raised.
    EXPECT_FALSE(r.keyExists("\\Software\\Velmora\\MaxBmp"));
}

TEST_F(RegistryTest, MissingDefaultsAreWrittenInOneChangeAndExistingOnesKept)
{
    {
        Registry r;
        ASSERT_TRUE(r.openKey("\\S\\Kept", true));
        r.writeInteger("\\S\\Kept", 7);
        ASSERT_TRUE(r.openKey("\\S\\Empty", true));   // a key without its value
    }
    struct stat before{};
    ASSERT_EQ(::stat(Registry::storeFile().c_str(), &before), 0);
    using T = Registry::DataType;
    // Each entry gives a key, a value name, a type, and the string or integer to write; type None
    // asks only for the key.
    const std::vector<Registry::Default> defaults = {
        {"\\S\\Kept", "\\S\\Kept", T::Integer, {}, 1},
        {"\\S\\Empty", "\\S\\Empty", T::String, "x", 0},
        {"\\S\\New\\Deep", "v", T::Integer, {}, 22},
        {"S\\OnlyKey", "", T::None, {}, 0},
    };
    // "Kept" already has its value and stays 7; "Empty" has its key but no value, so it gets "x".
    Registry::writeMissing(defaults);

    Registry r;
    ASSERT_TRUE(r.openKey("\\S\\Kept", false));
    EXPECT_EQ(r.readInteger("\\S\\Kept"), 7);
    ASSERT_TRUE(r.openKey("\\S\\Empty", false));
    EXPECT_EQ(r.readString("\\S\\Empty"), "x");
    ASSERT_TRUE(r.openKey("\\S\\New\\Deep", false));
    EXPECT_EQ(r.readInteger("v"), 22);
    ASSERT_TRUE(r.openKey("\\S\\OnlyKey", false));
    EXPECT_EQ(r.dataType(""), T::None);

    // Nothing missing, and a value written again as it is: the file stays
    // the same file, untouched.
    struct stat mid{};
    ASSERT_EQ(::stat(Registry::storeFile().c_str(), &mid), 0);
    // The defaults were written by replacing the file, so it has a new inode.
    EXPECT_NE(mid.st_ino, before.st_ino);
    Registry::writeMissing(defaults);
    ASSERT_TRUE(r.openKey("\\S\\Kept", false));
    r.writeInteger("\\S\\Kept", 7);
    struct stat after{};
    ASSERT_EQ(::stat(Registry::storeFile().c_str(), &after), 0);
    // The same inode shows that neither call wrote anything: no default was missing, and 7 was
    // already stored.
    EXPECT_EQ(after.st_ino, mid.st_ino);

    // A store that cannot be written, or a path beyond the limits: an error
    // naming a value, and nothing written.
    const std::string bytes = *vm::files::readAll(Registry::storeFile());
    const auto notSaved = [](const char *name) {
        return cp("Nem menthető a(z) '") + name + cp("' beállítás a beállítások fájljába (") + Registry::storeFile()
               + ")";
    };
    // 513 levels is one more than the limit; the error names the value, "deep", and nothing is
    // written.
    EXPECT_EQ(errorOf([] { Registry::writeMissing({{"\\" + path(513, "k"), "deep", T::Integer, {}, 1}}); }),
              notSaved("deep"));
    ASSERT_EQ(::chmod(store.c_str(), 0500), 0);   // refused by the files layer, also as root
    // ... and the doctor is told why, as for every other file.
    const std::string why = cp(": a(z) „") + Registry::storeFile() + cp("” fájl nem írható, mert a mappája („")
                            + store + cp("”) írásvédett");
    EXPECT_EQ(errorOf([] { Registry::writeMissing({{"\\T", "t", T::Integer, {}, 1}}); }), notSaved("t") + why);
    // A plain write names its value as it was given, the whole "\\S\\Kept", and carries the same
    // reason.
    EXPECT_EQ(errorOf([&] { r.writeInteger("\\S\\Kept", 8); }), notSaved("\\S\\Kept") + why);
    ::chmod(store.c_str(), 0700);
    EXPECT_EQ(vm::files::readAll(Registry::storeFile()), bytes);
}

TEST_F(RegistryTest, AStoreThatIsNoFileIsNamedWithTheReason)
{
    // The store directory does not exist until this test makes it; a directory is then made where
    // the file should be.
    ASSERT_EQ(::mkdir(store.c_str(), 0700), 0);
    ASSERT_EQ(::mkdir(Registry::storeFile().c_str(), 0700), 0);   // a folder in its place
    Registry r;
    EXPECT_EQ(errorOf([&] { r.keyExists("\\A"); }),
              cp("A beállítások fájlja (") + Registry::storeFile()
                  + cp(") nem olvasható: nem közönséges fájl (hanem például mappa, cső vagy eszköz)"));
}

// Every read meets a damaged store again: the user is told once, while
// what is wrong with one value is told each time.
TEST_F(RegistryTest, AFaultOfTheStoreIsShownOnce)
{
    // Dialogs here record the texts they are given instead of showing them, so the test can count
    // what the user would see.
    auto &recorded = static_cast<vm::RecordingDialogs &>(vm::dialogs());
    recorded.clear();
    Registry r;
    ASSERT_TRUE(r.openKey("\\A", true));
    for (int i = 0; i < 2; ++i) {
        try {
            r.readInteger("missing");
        } catch (const RegistryError &e) {
            // A missing value is no fault of the store, so each of the two reads is shown.
            EXPECT_FALSE(e.storeFault());
            vm::showRegistryError(e);
        }
    }
    EXPECT_EQ(recorded.texts().size(), 2);

    ASSERT_TRUE(vm::files::replaceFile(Registry::storeFile(), "garbage\n"));
    recorded.clear();
    for (int i = 0; i < 9; ++i) {
        try {
            r.readInteger("n");
            ADD_FAILURE() << "a damaged store was read";
        } catch (const RegistryError &e) {
            EXPECT_TRUE(e.storeFault());
            vm::showRegistryError(e);
        }
    }
    // Nine reads of the damaged file give one message, which names the file.
    ASSERT_EQ(recorded.texts().size(), 1);
    EXPECT_TRUE(recorded.texts()[0].contains(QString::fromStdString(Registry::storeFile())));
    // Damaged elsewhere: a new fault, told again.
    ASSERT_TRUE(vm::files::replaceFile(Registry::storeFile(), "VELMORA-REGISTRY 1\ngarbage\n"));
    try {
        r.readInteger("n");
    } catch (const RegistryError &e) {
        vm::showRegistryError(e);
    }
    // New damage in the file counts as a new fault, so it is shown once more.
    EXPECT_EQ(recorded.texts().size(), 2);
}
