// The prescription's barcode and body from the patient INI file that the
// practice-management system writes (and the item's fields, here in a
// section of their own): the digits are built, encoded for the barcode
// font, and the encoding reads back as valid Code 128 with its check.
#include "fuzzsupport.h"

#include "platform/barcode.h"
#include "platform/convert.h"
#include "platform/profile.h"
#include "pages/rp/rpprintform.h"

using vmfuzz::check;

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    vmfuzz::quietPlatform();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The whole input becomes the patient INI file. Every field below is read from it with an
    // empty default and a 1024 limit, so a missing key gives an empty string.
    const std::string file = vmfuzz::writeFile("beteg.ini", vmfuzz::bytes(data, size));
    auto get = [&](const char *section, const char *key) {
        return vm::profile::getString(file, section, key, "", 1024);
    };
    vm::RpPrintData d;
    d.BetegNev = get("BetegAdatok", "Beteg neve");
    d.BetegTAJ = get("BetegAdatok", "Beteg TAJ");
    // The BNO is cut to its first five characters. A shorter value is kept whole.
    d.BetegBNO = get("BetegAdatok", "Beteg bno").substr(0, 5);
    d.NaploSzam = get("BetegAdatok", "Naploszam");
    d.TttKod = get("Tetel", "TttKod").substr(0, 255);
    d.GyogyszerNev = get("Tetel", "Nev");
    d.RpNevSor = d.GyogyszerNev;
    d.Mennyiseg = get("Tetel", "Mennyiseg");
    d.SzoAzon = get("Tetel", "SzoAzon");
    d.SzoJavDatum = get("Tetel", "SzoJavDatum");
    d.ZarasDatum = get("Tetel", "ZarasDatum");
    // The three index fields are folded into small ranges before use: Jogcim by % 10, Kiszereles
    // by % 11, and Fajta by & 3, which always gives 0 to 3.
    d.JogcimIdx = vm::leadingInt(get("Tetel", "Jogcim")) % 10;
    d.KiszertipIdx = vm::leadingInt(get("Tetel", "Kiszereles")) % 11;
    d.RpItemKind = vm::leadingInt(get("Tetel", "Fajta")) & 3;
    d.Masolat = !get("Tetel", "Masolat").empty();

    for (const std::string &line : vm::RpBodyLines(d))
        check(line.find('\n') == std::string::npos, "a body line holds no line break");

    std::string digits;
    // An item the builder rejects with ConvertError ends the run quietly. Only digits that were
    // built are checked further.
    try {
        // A fixed timestamp means the same input always builds the same digits.
        digits = vm::BuildRpBarCode(d, QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
    } catch (const vm::ConvertError &) {
        return 0;
    }
    std::string font;
    try {
        font = vm::EncodeCode128C(digits);
    } catch (const vm::ConvertError &) {
        return 0;
    }
    // Code 128 set C packs two digits into each symbol. For example, 20 digits give 10 data
    // symbols plus start, check and stop, 13 characters in all.
    check(font.size() == digits.size() / 2 + 3, "a symbol per digit pair, start, check and stop");
    // The checksum starts from the start symbol's value, and each data symbol adds its value times
    // its position.
    long sum = vm::barcode::kStartC;
    for (std::size_t i = 0; i < font.size(); ++i) {
        const auto v = vm::barcode::symbolValue(font[i]);
        check(v.has_value(), "every character stands for a symbol");
        if (i == 0)
            check(*v == vm::barcode::kStartC, "start C first");
        else if (i + 2 < font.size()) {
            check(*v < 100, "data symbols are digit pairs");
            // Data symbol i holds digits 2(i-1) and 2(i-1)+1. For example, i = 1 over digits
            // "07..." must be 0*10+7 = 7.
            check(*v == (digits[2 * (i - 1)] - '0') * 10 + digits[2 * (i - 1) + 1] - '0', "the pair's value");
            // The weight is the symbol's own position, 1 for the first pair.
            sum += long(i) * *v;
        } else if (i + 2 == font.size())
            check(*v == sum % 103, "the check symbol");
        else
            check(*v == vm::barcode::kStop, "stop last");
    }
    return 0;
}
