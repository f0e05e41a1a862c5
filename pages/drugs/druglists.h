#pragma once
// The list boxes of drugs that several pages show: the taken drugs and the
// drugs a search found; and the drug a line of text names.
//
// Every box of taken drugs shows the one list TakenDrugs, whichever page
// changed it. A box of found drugs keeps, row by row, the drug that row
// shows, so that a click describes that drug also after another page's
// search has refilled the program-wide FoundList.

#include <QString>
#include <QStringList>
#include <vector>

class QListWidget;

namespace vm {

class GlobalData;
class SimpleCombo;
struct SharedState;

// How the pages that keep the taken drugs say no: vmprj's pages with the
// platform's plain message, vm's windows with a message box captioned
// "Kölcsönhatás vizsgálat".
enum class Refusal { Message, CaptionedBox };
void Refuse(const QString &text, Refusal how);

// Puts drug d (a name list's item index) on the taken drugs: -1 and a drug
// already there do nothing, a 21st drug is refused.
void AddTakenDrug(SharedState &shared, int d, Refusal how = Refusal::Message);

// vm's windows fill a name list as its main window's FillNameCombo does:
// the first name chosen, the keyboard in its edit with the name selected,
// so that typing replaces it.
void ChooseFirstName(SimpleCombo *names);

// The name of drug d for a box ("" for an index outside the name table).
QString DrugNameText(const GlobalData &g, int d);

// Replaces the rows of box with the names of drugs, in their order.
void ShowTakenDrugs(QListWidget *box, const GlobalData &g, const std::vector<int> &drugs);

// Appends a found row showing text for drug drugIdx.
void AddFoundRow(QListWidget *box, const QString &text, int drugIdx);
// The drug of row row, or -1 when there is no such row.
int FoundRowDrug(const QListWidget *box, int row);

// The index in names of the drug that line names (a drug line of the
// decree lists), or -1. A name is matched whole, never as the first name
// that contains the text: the name equal to the line (letter case aside);
// else the longest name the line begins with, up to a blank (a cut name,
// a remark after the name); else the one name whose first word is the
// line's first word, when only one has it. So a strength never opens
// another strength of the same drug.
int DrugNamedBy(const QStringList &names, const QString &line);

} // namespace vm
