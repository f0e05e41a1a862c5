#include "core/paths.h"

#include "core/globaldata.h"
#include "platform/files.h"
#include "platform/profile.h"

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

void CutTrimLine(std::string &line)
{
    const auto tilde = line.find('~');
    if (tilde != std::string::npos)
        line.resize(tilde);
    const auto last = line.find_last_not_of(" \t\r\n");
    line.resize(last == std::string::npos ? 0 : last + 1);
}

void TrimLeftBlanks(std::string &text)
{
    const auto first = text.find_first_not_of(' ');
    text.erase(0, first == std::string::npos ? text.size() : first);
}

void PadRightBlanks(std::string &text, int width)
{
    text.resize(width > 0 ? static_cast<std::size_t>(width - 1) : 0, ' ');
}

bool LoadLinesToArray(std::vector<std::string> &lines, const std::string &fileName, int cutColumn,
                      std::size_t maxLines)
{
    files::TextFile file(fileName);
    if (!file.isOpen())
        return false;
    lines.clear();
    std::string line;
    while (lines.size() < maxLines && file.gets(line, kLineBufSize)) {
        if (cutColumn > 0 && line.size() > static_cast<std::size_t>(cutColumn))
            line.resize(static_cast<std::size_t>(cutColumn));
        CutTrimLine(line);
        lines.push_back(line);
    }
    return true;
}

} // namespace vm
