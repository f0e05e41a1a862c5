// The on-screen prescription and the field handlers of the prescription page.
#include "single/pages/rp.h"

namespace vm {

void RpPage::RefreshRpPanel() {}
void RpPage::MennyisegChange() {}
void RpPage::JogcimGrpClick() {}
void RpPage::BetegSzulDatChange() {}
void RpPage::SzoJavDatumDblClick() {}

} // namespace vm
