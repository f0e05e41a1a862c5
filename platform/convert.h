#pragma once
// Text to number and date with the platform's conversion errors.
//
// A text that is not a number raises ConvertError; the event wrapper
// (events.h) shows its message as the application's default error display.
// The messages are Hungarian, Windows-1250 like the texts they quote.

#include <QDate>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vm {

class ConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The conversion errors, for callers that check a text themselves:
// "'2a' nem érvényes egész szám", "'1,2,3' nem érvényes szám",
// "'2026.13.45.' nem érvényes dátum".
ConvertError notAnInteger(std::string_view text);
ConvertError notANumber(std::string_view text);
ConvertError notADate(std::string_view text);

// StrToInt: optional blanks, sign, decimal digits (or $hex); anything else
// raises notAnInteger. Range: 32-bit.
int strToInt(std::string_view text);
int strToIntDef(std::string_view text, int defaultValue);

// StrToFloat: '.' or ',' as the decimal point, optional exponent; anything
// else raises notANumber.
double strToFloat(std::string_view text);

// StrToDate in the form "yyyy.mm.dd." (the trailing dot optional) or the
// locale's short date; raises notADate.
QDate strToDate(std::string_view text);
// The same restricted to "yyyy.mm.dd." (the closing dot optional), the form
// the date masks and the data files write: read alike in every locale.
QDate strToDateYmd(std::string_view text);

// The leading numeric part of a text as the C library reads it (atoi, atof):
// a text without one counts as 0. Used for data file fields and list cells.
int leadingInt(std::string_view text);
double leadingFloat(std::string_view text);

} // namespace vm
