#include "platform/barcode.h"

#include "support/barcodes.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <set>

namespace bc = vm::barcode;

namespace {

// A whole symbol in the font's character set: start, data values, check, stop.
std::string symbol(int start, const std::vector<int> &values)
{
    std::string s(1, bc::fontChar(start));
    long sum = start;
    for (std::size_t i = 0; i < values.size(); ++i) {
        s += bc::fontChar(values[i]);
        sum += long(i + 1) * values[i];
    }
    s += bc::fontChar(int(sum % 103));
    s += bc::fontChar(bc::kStop);
    return s;
}

// Code A and B give printable ASCII as its code minus 32.
std::vector<int> asciiValues(const std::string &text)
{
    std::vector<int> v;
    for (char c : text)
        v.push_back(c - 32);
    return v;
}

std::vector<std::string> drawAndRead(const std::string &fontText)
{
    QImage image(1200, 120, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    bc::draw(p, QPointF(30, 20), fontText, 3, 80);   // a 0.254 mm module at 300 dpi
    p.end();
    return vmtest::decodeCode128(image);
}

} // namespace

TEST(Barcode, PatternsAreTheStandardShapes)
{
    std::set<std::string_view> seen;
    for (int v = 0; v <= bc::kStop; ++v) {
        const std::string_view p = bc::pattern(v);
        int modules = 0;
        for (char w : p)
            modules += w - '0';
        EXPECT_EQ(p.size(), v == bc::kStop ? 7u : 6u) << v;
        EXPECT_EQ(modules, v == bc::kStop ? 13 : 11) << v;
        EXPECT_TRUE(seen.insert(p).second) << "pattern of " << v << " repeats";
    }
    EXPECT_TRUE(bc::pattern(-1).empty());
    EXPECT_TRUE(bc::pattern(107).empty());
}

TEST(Barcode, FontCharactersMapBothWays)
{
    EXPECT_EQ(bc::fontChar(0), char(0xC2));
    EXPECT_EQ(bc::fontChar(1), '!');
    EXPECT_EQ(bc::fontChar(94), '~');
    EXPECT_EQ(bc::fontChar(95), char(0xC3));
    EXPECT_EQ(bc::fontChar(bc::kStartC), char(0xCD));
    EXPECT_EQ(bc::fontChar(bc::kStop), char(0xCE));
    for (int v = 0; v <= bc::kStop; ++v)
        EXPECT_EQ(bc::symbolValue(bc::fontChar(v)), v);
    for (int c : {0x00, 0x20, 0x7F, 0xC1, 0xCF, 0xFF})
        EXPECT_FALSE(bc::symbolValue(char(c)).has_value()) << c;
}

TEST(Barcode, QuietZonesAroundTheSymbols)
{
    const std::string s = symbol(bc::kStartC, {12, 34});
    const std::vector<bool> row = bc::modules(s);
    ASSERT_EQ(row.size(), 10u + 4 * 11 + 13 + 10);
    for (int i = 0; i < 10; ++i) {
        EXPECT_FALSE(row[i]);
        EXPECT_FALSE(row[row.size() - 1 - i]);
    }
    EXPECT_TRUE(row[10]);                 // the start's first bar
    EXPECT_TRUE(row[row.size() - 11]);    // the stop's last bar
    // A character that stands for no symbol draws nothing.
    EXPECT_EQ(bc::modules(std::string(" ") + s + "\xFF"), row);
    EXPECT_DOUBLE_EQ(bc::widthMm(s), double(row.size()) * 0.254);
}

// Every symbol value, read back by zbar: all data pairs of code set C, the
// three check values above 99, and the other two start codes.
TEST(Barcode, AnIndependentDecoderReadsEverySymbol)
{
    for (int first = 0; first < 100; first += 25) {
        std::vector<int> values;
        std::string digits;
        for (int v = first; v < first + 25; ++v) {
            values.push_back(v);
            digits += std::to_string(v / 10) + std::to_string(v % 10);
        }
        EXPECT_EQ(drawAndRead(symbol(bc::kStartC, values)), std::vector<std::string>{digits});
    }
    // Checks of 100, 101 and 102: (105 + 98) % 103, (105 + 99) % 103, (105 + 2 + 2 * 49) % 103.
    EXPECT_EQ(drawAndRead(symbol(bc::kStartC, {98})), std::vector<std::string>{"98"});
    EXPECT_EQ(drawAndRead(symbol(bc::kStartC, {99})), std::vector<std::string>{"99"});
    EXPECT_EQ(drawAndRead(symbol(bc::kStartC, {2, 49})), std::vector<std::string>{"0249"});
    EXPECT_EQ(drawAndRead(symbol(bc::kStartB, asciiValues("Velmora 2.0"))), std::vector<std::string>{"Velmora 2.0"});
    EXPECT_EQ(drawAndRead(symbol(bc::kStartA, asciiValues("RP-128"))), std::vector<std::string>{"RP-128"});
}
