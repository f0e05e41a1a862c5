#include "pages/drugs/ttsetting.h"

#include "core/paths.h"
#include "platform/profile.h"

namespace vm {

namespace {

constexpr const char *kKey = "TTNemKellLeirasba";
constexpr std::size_t kValueBuf = 256;   // the value is read as into 255 characters

} // namespace

bool ReadHideTTSetting()
{
    return profile::getString(GetIniPath(), kVmIniSection, kKey, "NEM", kValueBuf).find("IGEN") != std::string::npos;
}

bool StoreHideTTSetting(bool hide)
{
    return profile::writeString(GetIniPath(), kVmIniSection, kKey, hide ? "IGEN" : "NEM");
}

} // namespace vm
