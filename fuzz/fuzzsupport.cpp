/*
 * Gives the fuzz targets a private scratch directory and the plumbing around it. A combined input
 * is cut at kPartSeparator by splitParts, and writeParts first empties the work directory and then
 * writes each part under its name through writeFile. The work directory is made lazily on the
 * first call to workDir and removed at exit; InWorkDir makes it the current directory for one
 * scope. quietPlatform is meant to run once before a target touches dialogs or the settings store,
 * and check aborts on a broken invariant.
 */
#include "fuzzsupport.h"

#include "platform/dialogs.h"
#include "platform/recordingdialogs.h"
#include "platform/registry.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <fcntl.h>
#include <unistd.h>

namespace vmfuzz {

std::vector<std::string_view> splitParts(std::string_view input)
{
    std::vector<std::string_view> parts;
    // Always yields at least one part: "a" + separator + "b" gives {"a", "b"}, input without a
    // separator gives itself alone, and a trailing separator adds an empty last part.
    for (;;) {
        const auto at = input.find(kPartSeparator);
        parts.push_back(input.substr(0, at));
        if (at == std::string_view::npos)
            return parts;
        input.remove_prefix(at + kPartSeparator.size());
    }
}

namespace {

void removeWorkDir()
{
    std::error_code ec;
    std::filesystem::remove_all(workDir(), ec);
}

} // namespace

const std::string &workDir()
{
    // A function-local static, so the directory is made once; mkdtemp replaces the XXXXXX in
    // place, leaving the real name in tmpl.
    static const std::string dir = [] {
        const char *tmp = std::getenv("TMPDIR");
        // An empty TMPDIR counts as unset.
        const std::string parent = tmp && *tmp ? tmp : "/tmp";
        std::error_code ec;
        std::filesystem::create_directories(parent, ec);
        std::string tmpl = parent + "/vmfuzz-XXXXXX";
        if (!::mkdtemp(tmpl.data())) {
            std::perror("mkdtemp");
            std::abort();
        }
        return tmpl;
    }();
    // Registered after dir exists, so removeWorkDir's own call to workDir finds it ready.
    static const bool cleanup = (std::atexit(removeWorkDir), true);
    (void)cleanup;
    return dir;
}

// The old directory is held open before chdir, so the destructor can return to it by descriptor.
InWorkDir::InWorkDir() : m_old(::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC))
{
    if (m_old < 0 || ::chdir(workDir().c_str()) != 0) {
        std::perror("chdir");
        std::abort();
    }
}

InWorkDir::~InWorkDir()
{
    // A failed return is only reported; the descriptor is closed either way.
    if (::fchdir(m_old) != 0)
        std::perror("fchdir");
    ::close(m_old);
}

void clearWorkDir()
{
    std::error_code ec;
    // The error_code overloads keep a failed removal from throwing.
    for (const auto &entry : std::filesystem::directory_iterator(workDir(), ec))
        std::filesystem::remove_all(entry.path(), ec);
}

std::string writeFile(const std::string &name, std::string_view bytes)
{
    const std::string path = workDir() + "/" + name;
    // Truncation makes a shorter input fully replace an older file of the same name.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

void writeParts(std::string_view input, const std::vector<std::string> &names)
{
    clearWorkDir();
    const auto parts = splitParts(input);
    std::size_t i = 0;
    for (const std::string &name : names) {
        // With fewer parts than names the remaining files stay absent, since clearWorkDir removed
        // them; extra parts are ignored.
        if (i == parts.size())
            break;
        writeFile(name, parts[i++]);
    }
}

void quietPlatform()
{
    // Fixes the decimal point to '.' whatever the environment says.
    std::setlocale(LC_NUMERIC, "C");
    vm::setDialogs(std::make_unique<vm::RecordingDialogs>());
    vm::Registry::setStoreDirectory(workDir() + "/config");
}

void forgetDialogs()
{
    // When the dialogs are not the recording kind the cast yields null and nothing is cleared.
    if (auto *rec = dynamic_cast<vm::RecordingDialogs *>(&vm::dialogs()))
        rec->clear();
}

void check(bool ok, const char *what)
{
    if (ok)
        return;
    std::fprintf(stderr, "broken invariant: %s\n", what);
    std::abort();
}

} // namespace vmfuzz
