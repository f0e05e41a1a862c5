#pragma once
// DsList.txt: the doctor's D.S. phrases, one a line, in the data folder,
// made from the template DsListT.txt the first time it is needed (the
// template is never written). Both programs change it, also at the same
// time: each change takes the folder's lock, reads the file again and
// applies only itself (one phrase added, or one line deleted), so that no
// program's copy of the list ever replaces the other's phrases.

#include <QStringList>
#include <optional>
#include <string>
#include <vector>

namespace vm {

class DsPhrases {
public:
    // dataPath: the data folder of DsList.txt and DsListT.txt.
    explicit DsPhrases(std::string dataPath) : m_dataPath(std::move(dataPath)) {}

    // The phrases in the list's (sorted) order; nullopt, with the reason
    // as a message in *error, when there is no list to read.
    std::optional<QStringList> Load(std::string *error) const;
    // Adds phrase (Windows-1250; a line break in it becomes a blank), a
    // duplicate too. phrases: the list as it stands after, or as it was
    // read when the write failed (false, the message in *error; phrases
    // untouched when nothing could be read).
    bool Add(const std::string &phrase, QStringList &phrases, std::string *error) const;
    // Deletes one line equal to phrase; a phrase that is no longer there
    // (the other program deleted it) is no error. phrases as for Add;
    // *deleted (when given) tells whether the file held the phrase.
    bool Delete(const std::string &phrase, QStringList &phrases, std::string *error, bool *deleted = nullptr) const;

private:
    using Lines = std::vector<std::string>;
    // The lines of DsList.txt, sorted; a missing file is made from the
    // template. Without a template a change starts from no lines
    // (startEmpty), a load fails. Holding the lock.
    std::optional<Lines> Read(bool startEmpty, std::string *error) const;
    // Runs change on the lines read afresh under the folder's lock and
    // writes what it gives back (nothing when it gives nullopt).
    template <typename Change>
    bool Locked(QStringList &phrases, std::string *error, Change change) const;
    std::string PathOf(const char *name) const;

    std::string m_dataPath;
};

} // namespace vm
