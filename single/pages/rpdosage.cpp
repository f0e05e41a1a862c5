// Days per quantity and the three monthly therapy periods.
#include "single/pages/rp.h"

namespace vm {

void RpPage::hXhChange() {}
void RpPage::InsToRpClick() {}
void RpPage::RpNoGrpClick() {}
void RpPage::RpNoGrpEnter() {}

} // namespace vm
