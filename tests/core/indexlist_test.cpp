#include "core/indexlist.h"
#include "coretest.h"

#include <gtest/gtest.h>

namespace vm {
namespace {

std::string record(const std::string &text)
{
    std::string r = text;
    r.resize(14, ' ');
    return r + "\r\n";
}

TEST(IndexList, RecordsAndTheirLists)
{
    test::TempDir dir;
    // Index file: "23 24\r\n25\r\n7x9\r\n99999999999\r\n-3\r\n" at offsets 0, 7, 11, 16, 29.
    dir.write("ind.dat", "23 24\r\n25\r\n7x9\r\n99999999999\r\n-3\r\n");
    dir.write("indin.dat", record("0,3") + record("") + record("11,2") + record("16,1") + record("29,1")
                               + record("0,-2") + record("99,1") + "1234567890123456" + record("x,1")
                               + "0,1");
    files::TextFile records(dir.file("indin.dat"));
    files::TextFile indexes(dir.file("ind.dat"));
    struct Case {
        int rec;
        int limit;
        std::vector<int> want;
        bool more;
    };
    const Case cases[] = {
        {0, 10, {23, 24, 25}, false},
        {0, 2, {23, 24}, true},         // one more than the limit is told
        {0, 3, {23, 24, 25}, false},
        {1, 10, {}, false},             // a blank record does not borrow the next one's numbers
        {2, 10, {7}, false},            // a damaged number ends the list there
        {3, 10, {}, false},             // a number beyond int
        {4, 10, {-3}, false},           // the caller decides about bad indexes
        {5, 10, {}, false},             // no entries
        {6, 10, {}, false},             // an offset past the end of the index file
        {7, 10, {}, false},             // no room for the count in its 16 bytes
        {8, 10, {}, false},
        {9, 10, {23}, false},           // the last record without its line end
        {10, 10, {}, false},            // past the end
        {-1, 10, {}, false},
    };
    for (const Case &c : cases) {
        bool more = true;
        EXPECT_EQ(ReadIndexList(records, indexes, c.rec, c.limit, &more), c.want) << "record " << c.rec;
        EXPECT_EQ(more, c.more) << "record " << c.rec;
    }
    long offset = -1;
    int count = -1;
    ASSERT_TRUE(ReadIndexRecord(records, 2, offset, count));
    EXPECT_EQ(offset, 11);
    EXPECT_EQ(count, 2);
}

TEST(IndexList, AReaderTakesOneEntryAtATimeAndSaysWhenTheListIsShort)
{
    test::TempDir dir;
    // mhind.dat follows every number by a comma.
    dir.write("ind.dat", "5,6,\r\n7,\r\n8,9");
    dir.write("indin.dat", record("0,3") + record("10,3") + record("0,0") + record("99,2") + record("x"));
    files::TextFile records(dir.file("indin.dat"));
    files::TextFile indexes(dir.file("ind.dat"));
    struct Case {
        int rec;
        bool ok;
        std::vector<int> want;
        bool complete;
    };
    const Case cases[] = {
        {0, true, {5, 6, 7}, true},
        {1, true, {8, 9}, false},   // the file ends one entry short
        {2, true, {}, true},
        {3, true, {}, false},       // an offset past the end of the list file
        {4, false, {}, false},
    };
    for (const Case &c : cases) {
        IndexListReader list(records, indexes, c.rec, IndexListReader::Sep::Comma);
        std::vector<int> got;
        for (int d = 0; list.next(d);)
            got.push_back(d);
        EXPECT_EQ(list.ok(), c.ok) << "record " << c.rec;
        EXPECT_EQ(got, c.want) << "record " << c.rec;
        EXPECT_EQ(list.complete(), c.complete) << "record " << c.rec;
    }
}

} // namespace
} // namespace vm
