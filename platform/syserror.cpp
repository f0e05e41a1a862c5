/*
 * Turns errno values into short lower-case Hungarian reasons for user messages. reasonOf holds the
 * table and returns nullptr for any value it lacks. systemErrorText passes a found reason through
 * text::cp, and otherwise builds a text that names the code.
 */
#include "platform/syserror.h"

#include "platform/text.h"

#include <cerrno>

namespace vm {

namespace {

const char *reasonOf(int err)
{
    switch (err) {
    // Zero, meaning no error was recorded, still gets a reason of its own rather than the numeric
    // fallback.
    case 0: return "ismeretlen hiba";
    case ENOENT: return "nincs ilyen fájl vagy mappa";
    case EACCES: return "nincs hozzá jogosultság";
    case EPERM: return "a művelet nem engedélyezett";
    case EROFS: return "csak olvasható meghajtón van";
    case ENOSPC: return "betelt a lemez";
    case EDQUOT: return "elfogyott a felhasználó lemezkvótája";
    case EISDIR: return "mappa, nem fájl";
    case ENOTDIR: return "az útvonal egyik tagja nem mappa";
    case EINVAL: return "érvénytelen művelet erre a fájlra";
    case EIO: return "a lemez vagy a hálózati meghajtó olvasási-írási hibája";
    // The per-process and the system-wide open-file limits share one text.
    case EMFILE:
    case ENFILE: return "túl sok a megnyitott fájl";
    case ENAMETOOLONG: return "túl hosszú a fájl neve vagy útvonala";
    case ELOOP: return "körbe mutató hivatkozás az útvonalban";
    case EEXIST: return "már létezik";
    // EBUSY and ETXTBSY share one text.
    case EBUSY:
    case ETXTBSY: return "foglalt";
    case EFBIG: return "túl nagy a fájl";
    case ENOMEM: return "nincs elég memória";
    case EAGAIN: return "átmenetileg nem érhető el";
    case EINTR: return "a műveletet megszakították";
    case EXDEV: return "másik meghajtón van";
    case ENOTEMPTY: return "a mappa nem üres";
    case ESTALE: return "a hálózati meghajtó elérhetetlenné vált";
    case ENXIO:
    case ENODEV: return "az eszköz nem érhető el";
    case ETIMEDOUT: return "időtúllépés";
    case EBADF: return "érvénytelen fájlazonosító";
    // nullptr tells systemErrorText to fall back to the number.
    default: return nullptr;
    }
}

} // namespace

std::string systemErrorText(int err)
{
    if (const char *reason = reasonOf(err))
        return text::cp(reason);
    // Only the fixed prefix goes through text::cp; the digits and the closing parenthesis are
    // appended as they are, so an unlisted value 9999 ends in "9999)".
    return text::cp("rendszerhiba (hibakód: ") + std::to_string(err) + ")";
}

} // namespace vm
