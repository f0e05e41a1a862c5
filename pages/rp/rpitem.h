#pragma once
// The item protocol of the prescription. Every page that puts an item on
// the prescription (the detailed list, the FoNo and magistral pages, the
// medical aids) fills an RpItem and makes one call:
//
//     RpItem item;
//     item.kind = rikFoNo;
//     item.name = ...; item.tttCode = ...;
//     m_ctx.nav.SendToRp(this, item);
//
// The window remembers the sending page for the prescription's back button,
// moves the page highlight, makes the prescription page current (its show
// handler runs first) and puts the item on it with InitRpTab. Everything
// the sender leaves unset is treated as the sender giving none: no TTT code
// and no decree points clear the previous item's; no title flags give the
// titles their designed captions; no recommendation data (every sender but
// the detailed list) leave the recommendation no ingredient, strength or
// route of an earlier package.
//
// All texts are Windows-1250 bytes, as the data files hold them.

#include <optional>
#include <string>

namespace vm {

// The kind of the item on the prescription.
enum TRpItemKind : int {
    rikMagi = 0,   // own magistral recipe: no name line, quantity not required
    rikFoNo = 1,   // FoNo compound
    rikSe = 2,     // medical aid: the EÜ titles open the BNO list, the decree check passes
    rikGy = 3,     // drug from the detailed list or the permanent-drug list
};

// A package of the detailed list as the specialist's recommendation needs
// it: its ATC code, the strength mark (the first character of its "info"
// column) and its route ("Adagmod").
struct SzjDrug {
    std::string atc, erosseg, bevitel;
};

struct RpItem {
    TRpItemKind kind = rikGy;

    // InitRpTab's arguments; nullopt where the sender passes none.
    std::optional<std::string> name;             // product name; a leading "TT - " is dropped
    std::optional<std::string> tttCode;          // 9-digit product code (cut at a TAB)
    std::optional<std::string> extraText;        // text for the extra-text box (magistral recipe)
    std::optional<std::string> emeltPontok;      // decree points of raised subsidy, comma-separated
    std::optional<std::string> kiemeltPontok;    // decree points of highlighted subsidy
    std::optional<std::string> jogcimFlags;      // GyFlags (drug) or SeFlags (aid) for the titles
    std::optional<std::string> daysPerPackage;   // days one package lasts, '.' as decimal point
    bool readPatient = true;                     // read the patient INI file

    // The drug sender's own (0 for every other kind): the NICHE id and the
    // pieces per box.
    int nicheId = 0;
    int dbPerDoboz = 0;

    // The detailed list's package for the recommendation; nullopt for every
    // other sender.
    std::optional<SzjDrug> szj;
};

} // namespace vm
