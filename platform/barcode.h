#pragma once
// Code 128 symbols drawn with filled rectangles, standing in for the Code 128
// barcode font ("AdvC128c") the print forms were designed with.
//
// The font maps each symbol value to one character: value 0 is 0xC2, values
// 1-94 are value + 32 (0x21-0x7E), values 95-106 are value + 100 (0xC3-0xCE;
// 0xCD is start code C, 0xCE the stop). A string in that character set is
// drawn as the font would print it: every character that stands for a
// symbol becomes that symbol's bars; other characters draw nothing.

#include <QRectF>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QPainter;

namespace vm::barcode {

constexpr int kStartA = 103;
constexpr int kStartB = 104;
constexpr int kStartC = 105;
constexpr int kStop = 106;
// A quiet zone of at least ten modules on either side, as scanners need.
constexpr int kQuietModules = 10;
// A module of 0.254 mm (1/100 inch): three dots at 300 dpi, six at 600.
constexpr double kModuleMm = 0.254;

// The font character of a symbol value (0-106).
char fontChar(int value);
// The symbol value of a font character, or nullopt when it stands for none.
std::optional<int> symbolValue(char c);

// The bar and space widths of a symbol, in modules, beginning with a bar:
// six digits summing to 11, the stop seven digits summing to 13.
std::string_view pattern(int value);

// The module row of a string in the font's character set, quiet zones
// included: true for a dark module.
std::vector<bool> modules(std::string_view fontText);

// The width of that row in millimetres at moduleMm.
double widthMm(std::string_view fontText, double moduleMm = kModuleMm);

// Draws the symbols of fontText with their left quiet zone starting at
// topLeft (painter units), each module moduleWidth wide and height tall.
// Returns the rectangle the symbol and its quiet zones take.
QRectF draw(QPainter &painter, QPointF topLeft, std::string_view fontText, double moduleWidth, double height);

} // namespace vm::barcode
