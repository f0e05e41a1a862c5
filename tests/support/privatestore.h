#pragma once
// A settings store of the test's own, in a fresh directory, for the
// object's lifetime; the test program's own store comes back after it.

#include "platform/registry.h"

#include <QTemporaryDir>
#include <string>
#include <string_view>

namespace vmtest {

class PrivateStore {
public:
    PrivateStore() : m_saved(vm::Registry::storeFile())
    {
        vm::Registry::setStoreDirectory(m_dir.path().toStdString());
    }
    ~PrivateStore() { vm::Registry::setStoreDirectory(m_saved.substr(0, m_saved.rfind('/'))); }
    PrivateStore(const PrivateStore &) = delete;
    PrivateStore &operator=(const PrivateStore &) = delete;

    bool isValid() const { return m_dir.isValid(); }

    // The integer value named like the key path, read from that key.
    static int storedInt(std::string_view key)
    {
        vm::Registry reg;
        reg.openKey(key, false);
        return reg.readInteger(key);
    }

private:
    QTemporaryDir m_dir;
    std::string m_saved;
};

} // namespace vmtest
