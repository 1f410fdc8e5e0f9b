#include "Runtime/PlatformIOS/PlayerPreferences.h"

#include <algorithm>
#include <cstring>

#include "Platform/Host/PlatformString.h"
#include "Platform/Host/UserDefaults.h"

namespace PlayerPreferences
{
namespace
{
constexpr const char* kIntegerTypeLetters = "cCiIsSlLqQ";
}

std::string DefaultsKey(const std::string& key)
{
    std::string mapped = key;
    std::replace(mapped.begin(), mapped.end(), '@', '_');
    return HostStringWithUTF8(mapped.c_str()).value_or(std::string());
}

bool SetString(const std::string& key, const std::string& value)
{
    HostUserDefaults::Standard().SetObject(DefaultsKey(key),
                                           HostPropertyValue::String(HostStringWithUTF8(value.c_str()).value_or(std::string())));
    return true;
}

std::string GetString(const std::string& key, const std::string& defaultValue)
{
    std::optional<HostPropertyValue> value = HostUserDefaults::Standard().ValueForKey(DefaultsKey(key));
    if (!value || value->kind != HostPropertyValue::Kind::kString)
        return defaultValue;
    return value->text;
}

int GetInt(const std::string& key, int defaultValue)
{
    std::optional<HostPropertyValue> value = HostUserDefaults::Standard().ValueForKey(DefaultsKey(key));
    if (!value || value->kind != HostPropertyValue::Kind::kNumber || value->typeLetter == 0 ||
        strchr(kIntegerTypeLetters, value->typeLetter) == nullptr)
        return defaultValue;
    return int(int32_t(uint32_t(uint64_t(value->integer))));
}

bool GetBool(const std::string& key, bool defaultValue)
{
    const std::string text = GetString(key, std::string());
    if (text == "yes")
        return true;
    if (text == "no")
        return false;
    return defaultValue;
}

void SetBool(const std::string& key, bool value)
{
    SetString(key, value ? "yes" : "no");
}

void Sync()
{
    HostUserDefaults::Standard().Synchronize();
}
}  // namespace PlayerPreferences
