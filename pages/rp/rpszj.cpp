// The specialist recommendation page's patient and doctor blocks, which
// follow every re-read of the patient INI file on the prescription page.
#include "pages/rp/rp.h"

namespace vm {

void RpPage::FillSzjBlocks(const std::array<std::string, 5> &patient, const std::array<std::string, 5> &doctor)
{
    m_ctx.nav.FillSzjBlocks(patient, doctor);
}

} // namespace vm
