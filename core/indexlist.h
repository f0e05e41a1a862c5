#pragma once
// Index list pairs: a record file of fixed 16-byte text records
// "offset,count", one per tree node or list line, pointing into an index
// file of drug indexes written as decimal numbers separated by blanks or
// line ends. The ATC groups, the active ingredients and the side effects
// each have such a pair.

#include "platform/files.h"

#include <vector>

namespace vm {

inline constexpr long kIndexRecordSize = 16;

// The four files a listing of an ATC node's drugs reads: the ATC index
// list pair and the drug records.
struct AtcListFiles {
    files::TextFile indin;    // atcindin.dat
    files::TextFile ind;      // atcind.dat
    files::TextFile gyful;    // gy.ful
    files::TextFile nevpos;   // nevpos.dat
    // Opens the four in dataPath; false when one cannot be opened.
    bool open(const std::string &dataPath);
};

// Record rec of the record file: where its list starts in the index file
// and how many entries it has. False when the record is missing or does
// not hold two numbers within its 16 bytes (never the next record's).
bool ReadIndexRecord(files::TextFile &records, int rec, long &offset, int &count);

// The drug indexes of record rec, at most limit of them; *more is set when
// the record names more than that. A missing or damaged record gives
// none; a damaged number or the end of the index file ends the list there.
std::vector<int> ReadIndexList(files::TextFile &records, files::TextFile &indexes, int rec, int limit,
                               bool *more);

// The list of one record read an entry at a time, for callers that decide
// about each drug as it comes. mhind.dat follows every number by a comma
// ("%d,"); the other index files separate them by white space.
class IndexListReader {
public:
    enum class Sep { Blank, Comma };

    // Reads record rec of records and stands at the start of its list.
    IndexListReader(files::TextFile &records, files::TextFile &indexes, int rec, Sep sep);

    // False when the record is missing or damaged (it then lists nothing).
    bool ok() const { return m_ok; }
    int count() const { return m_count; }
    // The next drug index; false when the count is used up or the index
    // file holds no further number.
    bool next(int &drugIdx);
    // False when the list ended before its count (or its offset was bad).
    bool complete() const { return m_ok && m_read >= m_count && !m_broken; }

private:
    files::TextFile &m_indexes;
    bool m_comma;
    bool m_ok = false;
    bool m_broken = false;
    int m_count = 0;
    int m_read = 0;
};

} // namespace vm
