#pragma once
// How the prescription differs between its two hosts: the page of vmprj's
// main window and vm's own prescription window. The host passes one of these
// when it creates the page; the page branches on it at the points where the
// two programs differ and runs one code everywhere else.
//
// A panel the host has not got is never built: its control pointers stay
// null and every step that would touch them skips them.

#include <array>
#include <string>
#include <vector>

namespace vm {

// Captions (UTF-8) that differ from the page's; an empty text keeps the page's.
struct RpCaptions {
    std::string nemHelyett;                 // NemHelyett and its box on the on-screen prescription
    std::array<std::string, 3> rpFormat;    // the items of RpFormat
    std::array<std::string, 2> printMode;   // the items of PrintModeGrp
    std::array<std::string, 3> marginLayouts;   // the offsets' column captions, one a layout
    std::array<std::string, 2> marginSides;     // their row captions: left, top
    std::string rpSzakJav, msgLabel, rpEgyebTxt, bnoLabel, bnoNext, dsAd, dsListHint;
};

struct RpVariant {
    // The settings key of the splitter between the three columns, and the
    // widths of the first two until the doctor moves them.
    std::string splitterKey = "TabRp";
    std::vector<int> splitterSizes = {260, 320};

    // Panels.
    bool reloadButton = true;   // "Beteget újraolvas" (a save into a changed patient file names it)
    bool niche = true;          // NICHE ids: the notice panel, the NICHE name and tablet count
    bool dosagePanel = true;    // the days calculator: hXh, DbXDot, InsToRp
    bool therapyPanel = true;   // the therapy periods: TerStartDat, RpNoGrp
    // The fixed captions of the on-screen prescription and the decree
    // list's hint wrap between words, for a narrower host.
    bool wrapPanelCaptions = false;

    // Steps.
    // Every show re-reads the patient (and fills the recommendation's
    // blocks); the first show loads the print settings. Otherwise the
    // patient is read with each item and the settings when the page is built.
    bool readPatientOnShow = true;
    bool dropDeregisteredMark = true;    // the detailed list's "TT - " leaves the name
    bool monthlySupplyLine = false;      // a quantity writes "N hónapos adag" into the extra text
    bool tamtttFormTitles = false;       // a permanent drug's titles by the window's rules and captions
    bool formatInCaption = false;        // a chosen format captions the window "Recept formátum: ..."
    bool treeDoubleClickInserts = true;  // a double click on a BNO node takes its code
    bool szoJavDatumDoubleClick = true;  // a double click on the specialist's date writes today
    bool tellUnknownQualification = false;   // a decree inserted while no qualification is known says so
    bool barcodeDayFromFelirDat = false; // the barcode's day of the year is the prescription date's
    int recordFields = 11;               // fields of the saved record (the extra text is the 11th)

    RpCaptions captions;

    // vmprj's page, and vm's window "Recept".
    static RpVariant Page();
    static RpVariant Window();
};

} // namespace vm
