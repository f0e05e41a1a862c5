/*
 * Builds the new-layout prescription print form and gives it only its object name.
 */
#include "single/forms/Rp3u.h"

namespace vm {

TRp3::TRp3(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Rp3"));
}

} // namespace vm
