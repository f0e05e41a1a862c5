/*
 * Keeps SharedState's taken-drug list and reports each change to listening pages through notify's
 * takenDrugsChanged signal.
 */
#include "pages/pagecontext.h"

#include <algorithm>

namespace vm {

SharedState::AddResult SharedState::AddTakenDrug(int drugIdx)
{
    // The duplicate test comes before the size test, so adding an already listed drug to a full
    // list reports AlreadyThere, not Full.
    if (std::find(TakenDrugs.begin(), TakenDrugs.end(), drugIdx) != TakenDrugs.end())
        return AddResult::AlreadyThere;
    if (static_cast<int>(TakenDrugs.size()) >= kMaxTaken)
        return AddResult::Full;
    TakenDrugs.push_back(drugIdx);
    emit notify.takenDrugsChanged(SharedSignals::Change::Added);
    return AddResult::Added;
}

void SharedState::RemoveTakenDrugAt(int pos)
{
    if (pos < 0 || pos >= static_cast<int>(TakenDrugs.size()))
        return;
    TakenDrugs.erase(TakenDrugs.begin() + pos);
    emit notify.takenDrugsChanged(SharedSignals::Change::Removed);
}

void SharedState::ClearTakenDrugs()
{
    // Clearing an already empty list still emits Cleared.
    TakenDrugs.clear();
    emit notify.takenDrugsChanged(SharedSignals::Change::Cleared);
}

} // namespace vm
