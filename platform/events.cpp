/*
 * Runs event handlers so that no exception escapes them, turning each caught exception into a
 * message shown through dialogs(). guard() counts how deeply handlers are nested; noticeOnce()
 * queues per-topic notices while that count is above zero, and the outermost guard() shows them in
 * arrival order once it ends. onEnter() builds on on(), filtering the application's focus changes
 * down to moves into an area.
 */
#include "platform/events.h"

#include "platform/dialogs.h"
#include "platform/text.h"

#include <QApplication>
#include <QWidget>
#include <algorithm>
#include <exception>
#include <functional>
#include <new>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <typeinfo>
#include <utility>
#include <vector>

namespace vm {

std::string exceptionText(const std::exception &e)
{
    // Only these library types get the generic text; any other std::exception is taken to carry
    // its own Windows-1250 text in what().
    const bool library = dynamic_cast<const std::bad_alloc *>(&e) || dynamic_cast<const std::out_of_range *>(&e)
                         || dynamic_cast<const std::length_error *>(&e)
                         || dynamic_cast<const std::invalid_argument *>(&e)
                         || dynamic_cast<const std::system_error *>(&e) || dynamic_cast<const std::bad_cast *>(&e)
                         || dynamic_cast<const std::bad_optional_access *>(&e)
                         || dynamic_cast<const std::bad_function_call *>(&e);
    if (!library)
        return e.what();   // ours: Windows-1250, like all data text
    qWarning("%s", e.what());
    if (dynamic_cast<const std::bad_alloc *>(&e))
        return text::cp("Nincs elég memória, ezért a művelet nem fejeződött be.");
    return text::cp("Belső programhiba miatt a művelet nem fejeződött be.");
}

namespace {

// Handlers running now (a modal box runs others inside its own), and the
// notices they have come to, one per topic.
int g_handlers = 0;
// Kept in arrival order, at most one pair per topic string.
std::vector<std::pair<std::string, std::string>> g_notices;

bool run(const std::function<void()> &fn)
{
    try {
        fn();
        return true;
    } catch (const std::exception &e) {
        dialogs().showException(text::fromCp1250(exceptionText(e)));
    } catch (...) {
        // A foreign exception is shown with an empty message.
        dialogs().showException(QString());
    }
    return false;
}

} // namespace

bool guard(const std::function<void()> &fn)
{
    ++g_handlers;
    const bool ran = run(fn);
    // Nested guard() calls, such as a modal box run inside a handler, leave the queue alone; only
    // the call that brings the count back to zero shows it.
    if (--g_handlers == 0) {
        // Each is taken off before it shows: its box runs handlers too.
        while (!g_notices.empty()) {
            const std::string text = std::move(g_notices.front().second);
            g_notices.erase(g_notices.begin());
            showMessage(text);
        }
    }
    return ran;
}

void noticeOnce(std::string_view topic, const std::string &cp1250Text)
{
    if (g_handlers == 0) {
        showMessage(cp1250Text);
        return;
    }
    // A later text for a topic already queued is dropped: two readers reporting "damaged" show
    // only the first message.
    if (std::none_of(g_notices.begin(), g_notices.end(), [topic](const auto &n) { return n.first == topic; }))
        g_notices.emplace_back(std::string(topic), cp1250Text);
}

QMetaObject::Connection onEnter(QWidget *area, std::function<void()> fn)
{
    const auto inside = [area](const QWidget *w) { return w == area || area->isAncestorOf(w); };
    return on(qApp, &QApplication::focusChanged, area, [area, inside, fn = std::move(fn)](QWidget *old, QWidget *now) {
        // A null old means focus came from outside the application or from its activation, so fn
        // does not run.
        if (now && inside(now) && old && !inside(old) && old->window() == area->window())
            fn();
    });
}

} // namespace vm
