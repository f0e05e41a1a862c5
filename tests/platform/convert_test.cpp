/*
 * Tests the text-to-number and text-to-date converters. Each good input must give its value. Each
 * bad one must throw ConvertError, whose Windows-1250 message quotes the input and gives a
 * Hungarian reason. errorOf returns that message decoded to UTF-8, so the expectations can be
 * plain UTF-8 literals. The leading-number readers are checked to return a value for any text
 * instead of throwing.
 */
#include "platform/convert.h"

#include "platform/testutil.h"
#include "platform/text.h"

#include <QLocale>

using vm::ConvertError;

namespace {
// The message as the error display shows it (Windows-1250 read back).
template <typename Fn>
std::string errorOf(Fn fn)
{
    // The message is decoded from Windows-1250 through QString, so its accented letters compare
    // equal to the UTF-8 literals in the expectations.
    return vm::text::fromCp1250(vmtest::errorOf<ConvertError>(fn)).toStdString();
}
} // namespace

TEST(Convert, StrToInt)
{
    // "$FFFFFFFF" giving -1 shows that hex is read as 32 bits and wraps into the signed range.
    // INT_MIN is written as -2147483647 - 1 because the literal 2147483648 does not fit an int.
    const std::pair<const char *, int> good[] = {
        {"0", 0}, {"42", 42}, {"  -17", -17}, {"+5", 5}, {"$FF", 255}, {"0x10", 16},
        {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1}, {"$FFFFFFFF", -1},
    };
    for (const auto &[text, value] : good)
        EXPECT_EQ(vm::strToInt(text), value) << text;
    // "2147483648" is one past INT_MAX, so decimal overflow is an error even though hex wraps.
    // Leading spaces are accepted, but "12 " with a trailing space is rejected.
    for (const char *bad : {"", " ", "abc", "12a", "12 ", "1.5", "2147483648", "-", "$", "$G"})
        EXPECT_EQ(errorOf([&] { vm::strToInt(bad); }), "'" + std::string(bad) + "' nem érvényes egész szám")
            << bad;
    // strToIntDef returns the default where strToInt would throw.
    EXPECT_EQ(vm::strToIntDef("x", 7), 7);
    EXPECT_EQ(vm::strToIntDef("8", 7), 8);
}

TEST(Convert, StrToFloat)
{
    // Both comma and point act as the decimal separator, and spaces may surround the number. For
    // example, "1,25E-1" is 1.25 × 10⁻¹ = 0.125.
    const std::pair<const char *, double> good[] = {
        {"1.5", 1.5}, {"1,5", 1.5}, {" -2 ", -2.0}, {"3e2", 300.0}, {".5", 0.5}, {"5.", 5.0}, {"1,25E-1", 0.125},
    };
    for (const auto &[text, value] : good)
        EXPECT_DOUBLE_EQ(vm::strToFloat(text), value) << text;
    // "1,000.5" uses both separators and is rejected. "1e999" overflows a double and is rejected
    // too.
    for (const char *bad : {"", "x", "1.2.3", "1,000.5", "e5", "1e", "inf", "nan", "0x10", "1e999"})
        EXPECT_EQ(errorOf([&] { vm::strToFloat(bad); }),
                  "'" + std::string(bad) + "' nem érvényes szám")
            << bad;
}

TEST(Convert, StrToDate)
{
    // The year.month.day form, with or without a trailing dot; 2024 is a leap year.
    EXPECT_EQ(vm::strToDate("2024.02.29."), QDate(2024, 2, 29));
    EXPECT_EQ(vm::strToDate("2024.3.5"), QDate(2024, 3, 5));
    // 2023 is not a leap year, so its February 29 is rejected.
    for (const char *bad : {"2023.02.29.", "2024.13.01.", "abc", "", "2024.01.01.x", "2024..01."})
        EXPECT_EQ(errorOf([&] { vm::strToDate(bad); }), "'" + std::string(bad) + "' nem érvényes dátum") << bad;
}

// The strict form reads the masks' dates alike in every locale and never
// falls back to the locale's own short form.
TEST(Convert, StrToDateYmd)
{
    // The default locale is saved here and restored at the end, so later tests do not run under
    // en_GB.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));   // dd/MM/yyyy
    const QString localShort = QLocale().toString(QDate(2024, 3, 5), QLocale::ShortFormat);
    // strToDate also accepts the locale's own short form, here 05/03/2024.
    EXPECT_EQ(vm::strToDate(localShort.toStdString()), QDate(2024, 3, 5));
    EXPECT_EQ(vm::strToDateYmd("2024.03.05."), QDate(2024, 3, 5));
    EXPECT_EQ(vm::strToDateYmd(" 2024.03.05"), QDate(2024, 3, 5));
    // The locale form is rejected here. So is the empty mask "    .  .  .", and so is a day that
    // does not exist.
    for (const std::string &bad : {localShort.toStdString(), std::string("    .  .  ."),
                                  std::string("2024.02.30.")})
        EXPECT_EQ(errorOf([&] { vm::strToDateYmd(bad); }), "'" + bad + "' nem érvényes dátum") << bad;
    QLocale::setDefault(before);
}

TEST(Convert, LeadingNumbers)
{
    EXPECT_EQ(vm::leadingInt("  123abc"), 123);
    EXPECT_EQ(vm::leadingInt("-4,5"), -4);
    EXPECT_EQ(vm::leadingInt("x12"), 0);
    EXPECT_EQ(vm::leadingInt(""), 0);
    // An overflowing leading number clamps to INT_MAX instead of failing.
    EXPECT_EQ(vm::leadingInt("99999999999999"), 2147483647);
    EXPECT_DOUBLE_EQ(vm::leadingFloat("12.5 Ft"), 12.5);
    // Unlike strToFloat, leadingFloat stops at a comma, so "1,5" reads as 1.0.
    EXPECT_DOUBLE_EQ(vm::leadingFloat("1,5"), 1.0);
    EXPECT_DOUBLE_EQ(vm::leadingFloat("abc"), 0.0);
}
