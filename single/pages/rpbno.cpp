// BNO choice, decree eligibility and the hand-over to the specialist's
// recommendation. Each handler is wired to its control by the page; the
// BNO choice also runs when an EÜ title is clicked (JogcimGrpClick).
#include "single/pages/rp.h"

namespace vm {

void RpPage::BnoKodokClick() {}
void RpPage::BnoEuLstDblClick() {}
void RpPage::BnoEuLstMouseDown(Qt::MouseButton) {}
void RpPage::BnoTreeDblClick() {}
void RpPage::BnoKeresClick() {}
void RpPage::BnoNextClick() {}
void RpPage::BnoEdtChange() {}
void RpPage::BnoCollapseClick() {}
void RpPage::RpSzakJavClick() {}

} // namespace vm
