#pragma once
// A per-user settings store that behaves like HKEY_CURRENT_USER.
//
// Keys form a tree ("\\Software\\Velmora\\RpData\\VSp1"); a key exists with
// or without values; values are strings or 32-bit integers. The tree is
// kept in one file under $XDG_CONFIG_HOME/velmora (default ~/.config),
// read again by every call and changed read-modify-write under an exclusive
// lock, the file replaced atomically, so both programs may use it at the
// same time and see each other's writes. A damaged store (a key path
// beyond the limits of openKey() among its faults) raises a RegistryError
// naming the file and is never overwritten. Tests point it elsewhere with
// setStoreDirectory().

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vm {

// Raised by the reads and writes; what() is the text shown to the user
// (Hungarian, Windows-1250). storeFault: the store itself is damaged or
// cannot be read, which every later call meets again until it is mended.
class RegistryError : public std::runtime_error {
public:
    explicit RegistryError(const std::string &what, bool storeFault = false)
        : std::runtime_error(what), m_storeFault(storeFault)
    {
    }
    bool storeFault() const { return m_storeFault; }

private:
    bool m_storeFault;
};

// Shows e's message. A fault of the store itself is shown once: every read
// meets it again, and the user has been told what to do.
void showRegistryError(const RegistryError &e);

class Registry {
public:
    enum class DataType { None, String, Integer };

    Registry();
    ~Registry();

    // Only HKEY_CURRENT_USER exists; setting the root closes the open key.
    void setRootKeyCurrentUser();

    // Opens a key: a path with a leading '\\' starts at the root, any other
    // is relative to the open key (to the root when none is open). Returns
    // false when the key does not exist and canCreate is false, or when it
    // cannot be created (as a path deeper than 512 levels or with a name
    // longer than 255 characters cannot). With no key open, reads look at
    // the root.
    bool openKey(std::string_view path, bool canCreate);
    void closeKey();
    bool keyExists(std::string_view path) const;
    bool deleteKey(std::string_view path);
    std::string currentPath() const { return m_current; }

    bool valueExists(std::string_view name) const;
    DataType dataType(std::string_view name) const;

    // Reads throw a RegistryError naming the value when it is missing or
    // of another type.
    std::string readString(std::string_view name) const;
    int32_t readInteger(std::string_view name) const;
    bool readBool(std::string_view name) const { return readInteger(name) != 0; }

    // Writes throw a RegistryError naming the value (and the store's file)
    // when no key is open or the store cannot be written.
    void writeString(std::string_view name, std::string_view value);
    void writeInteger(std::string_view name, int32_t value);
    void writeBool(std::string_view name, bool value) { writeInteger(name, value ? 1 : 0); }
    void deleteValue(std::string_view name);

    std::vector<std::string> subKeys() const;

    // One setting for writeMissing(): a key path from the root and a value.
    struct Default {
        std::string keyPath;
        std::string name;
        DataType type = DataType::String;
        std::string text;
        int32_t number = 0;
    };
    // Creates every key of defaults that is missing and writes every value
    // that is missing, keeping the values that exist whatever they hold: one
    // change of the store for all of them. A default of type None brings
    // only its key. Throws a RegistryError naming the first value it could
    // not write (nothing is then changed) when the store cannot be written
    // or a path is beyond the limits of openKey(), and for a damaged store.
    static void writeMissing(const std::vector<Default> &defaults);

    // Where the store lives; empty means the default location.
    static void setStoreDirectory(const std::string &dir);
    // Keeps the store in *bytes instead of the file, in the file's format
    // (nullptr: the file again): a fuzz target tries a store per input
    // without a file, a lock or a flush.
    static void setMemoryStore(std::string *bytes);
    static std::string storeFile();

private:
    std::string m_current;   // normalised path of the open key, or empty
    bool m_open = false;
};

} // namespace vm
