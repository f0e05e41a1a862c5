// The specialist recommendation page's patient and doctor blocks, which
// follow every re-read of the patient INI file on the prescription page.
#include "pages/rp/rp.h"

#include <QLineEdit>

namespace vm {

std::array<std::string, 5> RpPage::SzjPatient() const
{
    return {cp(BetegNev), cp(BetegCim1), cp(BetegCim2), cp(BetegSzulDat), cp(BetegTAJ)};
}

void RpPage::FillSzjBlocks(const std::array<std::string, 5> &patient, const std::array<std::string, 5> &doctor)
{
    m_ctx.nav.FillSzjBlocks(patient, doctor);
}

} // namespace vm
