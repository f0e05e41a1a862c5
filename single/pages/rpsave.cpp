// Validation of the prescription and saving it to the patient INI file.
#include "single/pages/rp.h"

namespace vm {

void RpPage::RpPrintClick() {}
void RpPage::RpSaveOnlyClick() {}

} // namespace vm
