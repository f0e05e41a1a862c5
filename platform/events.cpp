#include "platform/events.h"

#include "platform/dialogs.h"
#include "platform/text.h"

#include <exception>

namespace vm {

bool guard(const std::function<void()> &fn)
{
    try {
        fn();
        return true;
    } catch (const std::exception &e) {
        // Our exceptions carry Windows-1250 text, like all data text.
        dialogs().showException(text::fromCp1250(e.what()));
    } catch (...) {
        // A foreign exception is shown with an empty message.
        dialogs().showException(QString());
    }
    return false;
}

} // namespace vm
