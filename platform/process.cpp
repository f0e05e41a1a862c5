/*
 * Starts other programs, finds executables and opens files or URLs with the desktop's program,
 * through POSIX calls and Qt. findExecutable always returns a full path or "", which is the only
 * form startDetached accepts.
 */
#include "platform/process.h"

#include "platform/files.h"

#include <QDesktopServices>
#include <QFile>
#include <QProcess>
#include <QUrl>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vm::process {

namespace {

bool isExecutableFile(const std::string &path)
{
    struct stat st;
    // stat follows links, so a link to an executable regular file counts; access checks execute
    // rights for the real user.
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

QString nativeName(const std::string &s)
{
    return QFile::decodeName(QByteArray::fromStdString(s));
}

} // namespace

bool startDetached(const std::string &program, const std::vector<std::string> &args)
{
    // Only a full path: a bare name would be looked up through PATH.
    if (program.empty() || program.front() != '/' || !isExecutableFile(program))
        return false;
    QProcess p;
    p.setProgram(nativeName(program));
    QStringList list;
    for (const std::string &a : args)
        list << nativeName(a);
    p.setArguments(list);
    // The child reads end of file at once instead of sharing this process's input.
    p.setStandardInputFile(QProcess::nullDevice());
    return p.startDetached();
}

std::string findExecutable(const std::string &dir, const std::string &name)
{
    if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos
        || name == "." || name == "..")
        return {};
    std::string d = files::resolve(dir);
    // A relative result is taken from the current directory, so the returned path is absolute.
    if (d.empty() || d.front() != '/')   // a full path, for startDetached()
        d = files::currentDirectory() + (d.empty() ? "" : "/" + d);
    DIR *h = opendir(d.c_str());
    if (!h)
        return {};
    // d may already end in '/', as the root "/" does.
    const std::string base = d.back() == '/' ? d : d + "/";
    const QString wanted = QString::fromUtf8(name.data(), qsizetype(name.size()));
    std::string found;
    while (const dirent *e = readdir(h)) {
        const std::string entry = e->d_name;
        if (QString::fromUtf8(entry.data(), qsizetype(entry.size())).compare(wanted, Qt::CaseInsensitive) != 0)
            continue;
        // With entries "TOOL" and "tool" and the name "Tool", "TOOL" wins, since upper case sorts
        // first in byte order. With the name "tool", that entry wins whatever order readdir gives.
        const std::string full = base + entry;
        // Prefer the spelling as asked, then the first in name order.
        if (isExecutableFile(full) && (found.empty() || entry == name || (found != base + name && full < found)))
            found = full;
    }
    closedir(h);
    return found;
}

bool shellOpen(const std::string &pathOrUrl)
{
    if (pathOrUrl.empty())
        return false;
    const QString s = nativeName(pathOrUrl);
    // A plain path such as "/tmp/a.txt" has no scheme and falls through to the file branch.
    const QUrl asUrl(s, QUrl::StrictMode);
    const QString scheme = asUrl.scheme().toLower();
    if (scheme == "http" || scheme == "https" || scheme == "mailto" || scheme == "file")
        return QDesktopServices::openUrl(asUrl);
    const std::string path = files::resolve(pathOrUrl);
    if (!files::exists(path))
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(nativeName(path)));
}

} // namespace vm::process
