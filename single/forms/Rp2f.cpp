/*
 * Builds the old-layout prescription print form and gives it only its object name.
 */
#include "single/forms/Rp2f.h"

namespace vm {

TRp2::TRp2(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Rp2"));
}

} // namespace vm
