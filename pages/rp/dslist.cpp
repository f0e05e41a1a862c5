/*
 * Reads and changes DsList.txt for both programs. Read fetches the file, or copies the template
 * into it when the file is missing, and sorts the lines as the list box sorts them. Load only
 * reads. Add and Delete go through Locked, which holds the folder's lock while it rereads the
 * file, applies one change and rewrites the whole file. Lines stay Windows-1250 bytes throughout
 * and become QStrings only for comparing and for the list handed back.
 */
#include "pages/rp/dslist.h"

#include "core/paths.h"
#include "platform/files.h"
#include "platform/text.h"

#include <algorithm>
#include <utility>

namespace vm {

namespace {

const char *const kList = "DsList.txt";
const char *const kTemplate = "DsListT.txt";

// Each line is converted once. The stable sort keeps lines with equal keys in their file order.
void sortLines(std::vector<std::string> &lines)
{
    // Compared as the list box compares them; the bytes stay the file's.
    std::vector<std::pair<QString, std::string>> keyed;
    keyed.reserve(lines.size());
    for (std::string &line : lines)
        keyed.emplace_back(text::fromCp1250(line), std::move(line));
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto &a, const auto &b) { return text::sortedListBefore(a.first, b.first); });
    for (std::size_t i = 0; i < lines.size(); ++i)
        lines[i] = std::move(keyed[i].second);
}

QStringList shown(const std::vector<std::string> &lines)
{
    QStringList out;
    out.reserve(qsizetype(lines.size()));
    for (const std::string &line : lines)
        out << text::fromCp1250(line);
    return out;
}

} // namespace

std::string DsPhrases::PathOf(const char *name) const
{
    return files::resolve(JoinPath(m_dataPath.empty() ? "." : m_dataPath, name));
}

std::optional<DsPhrases::Lines> DsPhrases::Read(bool startEmpty, std::string *error) const
{
    const std::string list = PathOf(kList);
    files::ReadFailure why = files::ReadFailure::Missing;
    std::optional<std::string> bytes = files::readAll(list, std::size_t(-1), &why);
    // Only a missing list falls back to the template. A list that exists but fails to read takes
    // the else branch, so the template never overwrites it.
    if (!bytes && why == files::ReadFailure::Missing) {
        // The user's own copy starts from the template.
        const std::string templ = PathOf(kTemplate);
        bytes = files::readAll(templ, std::size_t(-1), &why);
        // With startEmpty and no template, bytes stays empty: nothing is written here, the change
        // starts from no lines, and the change's own write then creates the file.
        if (!bytes && !startEmpty) {
            *error = text::cp("A D.S. lista üres: ") + files::readFailureText(templ, why, std::size_t(-1)) + ".";
            return std::nullopt;
        }
        std::string reason;
        // The template's bytes are written as they stand, unsorted; the sort below orders only the
        // copy in memory.
        if (bytes && !files::replaceFile(list, *bytes, &reason)) {
            *error = text::cp("A D.S. lista nem hozható létre: ") + reason;
            return std::nullopt;
        }
    } else if (!bytes) {
        // Never replaced by a list of our few lines.
        *error = text::cp("A D.S. lista nem olvasható: ") + files::readFailureText(list, why, std::size_t(-1));
        return std::nullopt;
    }
    Lines lines;
    if (bytes)
        for (const std::string_view line : text::lines(*bytes))
            lines.emplace_back(line);
    // Sorting on every read keeps Add's upper_bound valid even for a file edited out of order by
    // hand.
    sortLines(lines);
    return lines;
}

template <typename Change>
bool DsPhrases::Locked(QStringList &phrases, std::string *error, Change change) const
{
    const files::ExclusiveLock lock(PathOf(""), files::ExclusiveLock::Folder);
    if (!lock.locked()) {
        *error = text::cp("A D.S. lista nem módosítható: ") + lock.error();
        return false;
    }
    const std::optional<Lines> read = Read(true, error);
    if (!read)
        return false;
    // Set before the change runs, so a failed write still leaves the caller the file as it was
    // read.
    phrases = shown(*read);
    // change works on its own copy of the lines. A nullopt means there is nothing to write, and
    // phrases stays the list as read.
    const std::optional<Lines> changed = change(*read);
    if (!changed)
        return true;
    std::string bytes;
    // Every line ends in CRLF, the last one too.
    for (const std::string &line : *changed)
        bytes += line + "\r\n";
    std::string why;
    if (!files::replaceFile(PathOf(kList), bytes, &why)) {
        *error = text::cp("A D.S. lista nem menthető: ") + why;
        return false;
    }
    phrases = shown(*changed);
    return true;
}

std::optional<QStringList> DsPhrases::Load(std::string *error) const
{
    // The lock: the other program may be making the list from the
    // template, or changing it, just now.
    const files::ExclusiveLock lock(PathOf(""), files::ExclusiveLock::Folder);
    // With startEmpty false, a missing list with no template is an error rather than an empty
    // list.
    const std::optional<Lines> lines = Read(false, error);
    if (!lines)
        return std::nullopt;
    return shown(*lines);
}

bool DsPhrases::Add(const std::string &typed, QStringList &phrases, std::string *error) const
{
    // A phrase is one line of the file: a line break in it would make two.
    const std::string phrase = text::oneLine(typed);
    return Locked(phrases, error, [&phrase](Lines lines) -> std::optional<Lines> {
        const QString key = text::fromCp1250(phrase);
        // upper_bound places the phrase after every line with an equal key, so a duplicate goes
        // after its older copies: adding "b" to a, b, c gives a, b, b (new), c.
        const auto at = std::upper_bound(lines.begin(), lines.end(), key, [](const QString &k, const std::string &l) {
            return text::sortedListBefore(k, text::fromCp1250(l));
        });
        lines.insert(at, phrase);
        return lines;
    });
}

bool DsPhrases::Delete(const std::string &phrase, QStringList &phrases, std::string *error, bool *deleted) const
{
    bool found = false;
    const bool ok = Locked(phrases, error, [&phrase, &found](Lines lines) -> std::optional<Lines> {
        // A byte-exact match against the stored line. Only the first equal line goes, so one of
        // two duplicates stays.
        const auto at = std::find(lines.begin(), lines.end(), phrase);
        if (at == lines.end())
            return std::nullopt;   // already gone: nothing to write
        found = true;
        lines.erase(at);
        return lines;
    });
    // A found line whose write failed counts as not deleted.
    if (deleted)
        *deleted = ok && found;
    return ok;
}

} // namespace vm
