#include "core/paths.h"

#include "core/globaldata.h"
#include "platform/files.h"
#include "platform/profile.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

namespace vm {

std::string JoinPath(std::string_view dir, std::string_view name)
{
    std::string path(dir);
    if (!path.empty() && path.back() != '/' && path.back() != '\\')
        path += '/';
    return path.append(name);
}

std::string IniPathIn(const std::string &dataPath)
{
    // Before the loader ran, the data directory is still the current one.
    return JoinPath(dataPath.empty() ? files::currentDirectory() : dataPath, "VM.INI");
}

std::string GetIniPath()
{
    return IniPathIn(globals().DataPath);
}

std::string GetKgyTxtPath()
{
    return profile::getString(GetIniPath(), kVmIniSection, "KgyTxtPath", "");
}

std::string BetegIniPathIn(const std::string &dataPath)
{
    // The VM.INI read is done before the patient file is opened.
    const std::string value = profile::getString(IniPathIn(dataPath), kVmIniSection, "BetegAdatokIniPath", "");
    std::string path = value;
    if (value == "TEMP") {
        const char *temp = std::getenv("TEMP");
        if (!temp || !*temp)
            return {};
        path = JoinPath(temp, "beteg.ini");
    }
    if (path.empty())
        return {};
    // A drive letter names no directory here: "c:\praxis\beteg.ini" is
    // /praxis/beteg.ini. A relative path is relative to the data directory.
    if (path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':')
        path.erase(0, 2);
    if (path[0] != '/' && path[0] != '\\' && !dataPath.empty())
        path = JoinPath(dataPath, path);
    return files::resolve(path);
}

std::string GetBetegIniPath()
{
    return BetegIniPathIn(globals().DataPath);
}

namespace {

bool isTrimmed(char c)
{
    constexpr unsigned long long set = 1ull << ' ' | 1ull << '\t' | 1ull << '\n' | 1ull << '\r';
    const auto u = static_cast<unsigned char>(c);
    return u <= ' ' && (set >> u & 1);
}

} // namespace

std::string_view CutTrimmed(std::string_view text)
{
    if (const auto tilde = text.find('~'); tilde != std::string_view::npos)
        text = text.substr(0, tilde);
    std::size_t n = text.size();
    // Names are blank-padded to their record width: skip blanks 8 at a time.
    constexpr std::uint64_t blanks = 0x2020202020202020ull;
    std::uint64_t word;
    while (n >= 8 && (std::memcpy(&word, text.data() + n - 8, 8), word == blanks))
        n -= 8;
    while (n > 0 && isTrimmed(text[n - 1]))
        --n;
    return text.substr(0, n);
}

namespace {

// Cuts a text file into the lines that TextFile::gets reads with a buffer of
// kLineBufSize bytes, from the file read whole: at most kLineBufSize - 1
// bytes per line, a longer line going on as the next one, a line ending at
// a NUL byte as a C string does, and a CR LF pair counted as the line end
// also when the buffer fills on the CR. Lines come without their line end.
class LineCutter {
public:
    explicit LineCutter(std::string_view data) : m_data(data) {}

    bool next(std::string_view &line)
    {
        if (m_pos >= m_data.size())
            return false;
        const char *start = m_data.data() + m_pos;
        const std::size_t avail = std::min<std::size_t>(kLineBufSize - 1, m_data.size() - m_pos);
        const auto *lf = static_cast<const char *>(std::memchr(start, '\n', avail));
        const std::size_t raw = lf ? static_cast<std::size_t>(lf - start) + 1 : avail;
        m_pos += raw;
        // What the C string holds, then the line end as gets drops it.
        std::size_t len = raw;
        if (const void *nul = std::memchr(start, '\0', len))
            len = static_cast<std::size_t>(static_cast<const char *>(nul) - start);
        if (len > 0 && start[len - 1] == '\n') {
            --len;
            if (len > 0 && start[len - 1] == '\r')
                --len;
        } else if (len > 0 && start[len - 1] == '\r' && m_pos < m_data.size() && m_data[m_pos] == '\n') {
            --len;
            ++m_pos;
        }
        line = std::string_view(start, len);
        return true;
    }

private:
    std::string_view m_data;
    std::size_t m_pos = 0;
};

} // namespace

void CutTrimLine(std::string &line)
{
    line.resize(CutTrimmed(line).size());
}

void TrimLeftBlanks(std::string &text)
{
    const auto first = text.find_first_not_of(' ');
    text.erase(0, first == std::string::npos ? text.size() : first);
}

std::string_view TrimmedBlanks(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

void PadRightBlanks(std::string &text, int width)
{
    text.resize(width > 0 ? static_cast<std::size_t>(width - 1) : 0, ' ');
}

std::optional<std::string> ReadWholeFile(const std::string &fileName)
{
    files::TextFile file(fileName);
    if (!file.isOpen())
        return std::nullopt;
    std::FILE *f = file.handle();
    std::string data;
    // Only a regular file's end is its size: a directory seeks to a huge
    // offset, and reading it fails below.
    struct stat st;
    if (::fstat(::fileno(f), &st) == 0 && S_ISREG(st.st_mode) && std::fseek(f, 0, SEEK_END) == 0) {
        const long size = std::ftell(f);
        if (size > 0)
            data.resize(static_cast<std::size_t>(size));
        std::rewind(f);
    }
    // The size is a hint: a file that grew meanwhile is read to its end.
    std::size_t got = std::fread(data.data(), 1, data.size(), f);
    data.resize(got);
    char buf[4096];
    while ((got = std::fread(buf, 1, sizeof buf, f)) > 0)
        data.append(buf, got);
    if (std::ferror(f))
        return std::nullopt;
    return data;
}

bool LoadLinesToArray(std::vector<std::string> &lines, const std::string &fileName, int cutColumn,
                      std::size_t maxLines)
{
    // One read and no copy per line: the start-up tables are loaded this
    // way, and nevrend.dat alone has a line per product.
    const auto data = ReadWholeFile(fileName);
    if (!data)
        return false;
    CutLines(lines, *data, cutColumn, maxLines);
    return true;
}

void CutLines(std::vector<std::string> &lines, std::string_view bytes, int cutColumn, std::size_t maxLines)
{
    lines.clear();
    if (maxLines <= bytes.size() + 1)
        lines.reserve(maxLines);
    LineCutter cutter(bytes);
    std::string_view line;
    while (lines.size() < maxLines && cutter.next(line)) {
        if (cutColumn > 0 && line.size() > static_cast<std::size_t>(cutColumn))
            line = line.substr(0, static_cast<std::size_t>(cutColumn));
        lines.emplace_back(CutTrimmed(line));
    }
}

} // namespace vm
