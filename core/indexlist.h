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

// Record rec of the record file: where its list starts in the index file
// and how many entries it has. False when the record is missing or does
// not hold two numbers within its 16 bytes (never the next record's).
bool ReadIndexRecord(files::TextFile &records, int rec, long &offset, int &count);

// The drug indexes of record rec, at most limit of them; *more is set when
// the record names more than that. A missing or damaged record gives
// none; a damaged number or the end of the index file ends the list there.
std::vector<int> ReadIndexList(files::TextFile &records, files::TextFile &indexes, int rec, int limit,
                               bool *more);

} // namespace vm
