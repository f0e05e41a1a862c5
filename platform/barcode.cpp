/*
 * Turns a string of barcode font characters into bar widths and draws them. fontChar and
 * symbolValue convert between symbol values and characters, pattern gives the widths for a value,
 * and modules expands a whole text into one row of dark and light modules with quiet zones at both
 * ends. widthMm and draw both rebuild that row.
 */
#include "platform/barcode.h"

#include <QPainter>
#include <array>

namespace vm::barcode {

namespace {

// Bar and space widths of symbol values 0-106 (ISO/IEC 15417).
constexpr std::array<std::string_view, 107> kPatterns = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213",
    "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132",
    "221231", "213212", "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211",
    "212123", "212321", "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313",
    "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121", "313121", "211331",
    "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111",
    "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214",
    "112412", "122114", "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",
    "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311", "113141",
    "114131", "311141", "411131", "211412", "211214", "211232", "2331112",
};

} // namespace

char fontChar(int value)
{
    // Values 1-94 map to characters 33-126 and values 95-106 to 195-206, and symbolValue reverses
    // this. For example, value 5 maps to '%' (37), and 37 - 32 gives 5 back.
    if (value == 0)
        return char(0xC2);
    if (value <= 94)
        return char(value + 32);
    return char(value + 100);
}

std::optional<int> symbolValue(char c)
{
    const int b = static_cast<unsigned char>(c);
    if (b == 0xC2)
        return 0;
    if (b >= 0x21 && b <= 0x7E)
        return b - 32;
    if (b >= 0xC3 && b <= 0xCE)
        return b - 100;
    // Spaces, control characters and other bytes have no value and are skipped by modules.
    return std::nullopt;
}

std::string_view pattern(int value)
{
    // An index outside the table gives an empty pattern, which adds no modules.
    return value >= 0 && value < int(kPatterns.size()) ? kPatterns[value] : std::string_view();
}

std::vector<bool> modules(std::string_view fontText)
{
    std::vector<bool> row(kQuietModules, false);
    for (char c : fontText) {
        const auto value = symbolValue(c);
        if (!value)
            continue;
        bool dark = true;
        // Digits alternate dark and light, starting dark; a width string "213" would add two dark,
        // one light and three dark modules.
        for (char w : pattern(*value)) {
            row.insert(row.end(), w - '0', dark);
            dark = !dark;
        }
    }
    row.insert(row.end(), kQuietModules, false);
    return row;
}

double widthMm(std::string_view fontText, double moduleMm)
{
    // The width counts both quiet zones, not only the bars.
    return double(modules(fontText).size()) * moduleMm;
}

QRectF draw(QPainter &painter, QPointF topLeft, std::string_view fontText, double moduleWidth, double height)
{
    const std::vector<bool> row = modules(fontText);
    painter.save();
    // Antialiasing is off so that bar edges stay sharp, and save/restore hands the painter back
    // unchanged.
    painter.setRenderHint(QPainter::Antialiasing, false);
    // One rectangle per bar, so that no seam shows between its modules.
    for (std::size_t i = 0; i < row.size();) {
        std::size_t end = i;
        while (end < row.size() && row[end] == row[i])
            ++end;
        if (row[i])
            painter.fillRect(QRectF(topLeft.x() + double(i) * moduleWidth, topLeft.y(),
                                    double(end - i) * moduleWidth, height),
                             Qt::black);
        i = end;
    }
    painter.restore();
    // The returned rectangle spans the quiet zones too, matching widthMm for the same module
    // width.
    return QRectF(topLeft, QSizeF(double(row.size()) * moduleWidth, height));
}

} // namespace vm::barcode
