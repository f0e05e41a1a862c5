/*
 * Builds the recommendation print form and gives it only its object name.
 */
#include "single/forms/Szakjavprint.h"

namespace vm {

TQRf::TQRf(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QRf"));
}

} // namespace vm
