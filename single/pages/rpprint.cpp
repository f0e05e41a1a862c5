// Printing the prescription and the print layout settings (the offsets
// panel that F11 in the journal-number field opens, the layout and print
// mode groups).
#include "single/pages/rp.h"

namespace vm {

void RpPage::LoadPrintSettings() {}
void RpPage::PrintRp() {}
void RpPage::RpFormatClick() {}
void RpPage::PrintModeGrpClick() {}
void RpPage::SaveNewMarginsClick() {}
void RpPage::NaploSzamKeyDown(int) {}

} // namespace vm
