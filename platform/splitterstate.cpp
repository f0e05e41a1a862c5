/*
 * Restores a splitter's pane sizes from a settings key built from its name and writes them back
 * shortly after the user stops moving a handle. KeyOf builds the key path; KeepSplitterSizes reads
 * the comma-separated "Sizes" value once. It then parents a single-shot timer to the splitter, and
 * every splitterMoved restarts that timer, so only the last position of a drag is written.
 */
#include "platform/splitterstate.h"

#include "platform/registry.h"

#include <QSplitter>
#include <QStringList>
#include <QTimer>

namespace vm {

namespace {

std::string KeyOf(const std::string &name) { return "\\Software\\Velmora\\Splitters\\" + name; }

} // namespace

void KeepSplitterSizes(QSplitter *splitter, const std::string &name)
{
    try {
        Registry reg;
        if (reg.openKey(KeyOf(name), false) && reg.valueExists("Sizes")) {
            const QStringList parts = QString::fromStdString(reg.readString("Sizes")).split(QLatin1Char(','));
            QList<int> sizes;
            for (const QString &p : parts) {
                bool ok = false;
                const int v = p.toInt(&ok);
                // Parts that are not non-negative integers are dropped, so "300,x,724" on a
                // three-pane splitter leaves two sizes and fails the count check below.
                if (ok && v >= 0)
                    sizes << v;
            }
            // A stored list whose length differs from the pane count is ignored, leaving the
            // layout's sizes.
            if (sizes.size() == splitter->count())
                splitter->setSizes(sizes);
        }
    } catch (const RegistryError &) {
    }
    // Written once the user lets go, not at every step of a drag.
    auto *save = new QTimer(splitter);
    save->setSingleShot(true);
    save->setInterval(400);
    // name is captured by value because the reference parameter does not outlive this call.
    QObject::connect(save, &QTimer::timeout, splitter, [splitter, name] {
        QStringList parts;
        for (int v : splitter->sizes())
            parts << QString::number(v);
        try {
            Registry reg;
            if (reg.openKey(KeyOf(name), true))
                reg.writeString("Sizes", parts.join(QLatin1Char(',')).toStdString());
        } catch (const RegistryError &) {
        }
    });
    // Each move restarts the 400 ms countdown, so the write comes 400 ms after the last move.
    QObject::connect(splitter, &QSplitter::splitterMoved, save, [save](int, int) { save->start(); });
}

} // namespace vm
