/*
 * Builds the notice dialog and gives it only its object name.
 */
#include "single/forms/Msgform.h"

namespace vm {

TMsgDlg::TMsgDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("MsgDlg"));
}

} // namespace vm
