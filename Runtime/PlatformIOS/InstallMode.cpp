#include "Runtime/PlatformIOS/InstallMode.h"

#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <string_view>

#include "Platform/Host/MainBundleResources.h"
#include "Runtime/PlatformIOS/BundleInformation.h"

namespace
{
// A profile is a few kilobytes; anything far larger is not one and is not read whole.
constexpr std::streamoff kMaximumProfileSize = 16 * 1024 * 1024;

bool IsTrue(const HostObjectRef& value)
{
    return value != nullptr && value->BoolValue();
}

size_t CountOf(const HostObjectRef& value)
{
    if (value == nullptr)
        return 0;
    if (value->Is(HostObject::Kind::kArray))
        return value->elements.size();
    if (value->Is(HostObject::Kind::kDictionary))
        return value->entries.size();
    return 0;
}
}  // namespace

HostObjectRef ParseProvisioningProfile(const char* bytes, size_t size)
{
    // The bytes are read as ISO Latin-1 text and written back the same way, which maps every
    // byte to itself: the markers are searched in the bytes directly.
    const std::string_view text(bytes, size);
    const size_t start = text.find("<plist");
    if (start == std::string_view::npos)
        return nullptr;
    const size_t end = text.find("</plist>", start);
    if (end == std::string_view::npos)
        return nullptr;
    std::string document(text.substr(start, end - start));
    document += "</plist>";
    return HostParsePropertyListObject(document.data(), document.size());
}

HostObjectRef ReadProvisioningProfile()
{
    const std::optional<std::string> path = HostMainBundlePathForResource("embedded", "mobileprovision");
    if (!path)
        return nullptr;
    std::ifstream file(*path, std::ios::binary | std::ios::ate);
    if (!file)
        return nullptr;
    const std::streamoff size = file.tellg();
    if (size < 0 || size > kMaximumProfileSize)
        return nullptr;
    file.seekg(0);
    std::string bytes(size_t(size), '\0');
    if (!file.read(bytes.data(), size))
        return nullptr;
    return ParseProvisioningProfile(bytes.data(), bytes.size());
}

int32_t InstallModeFromProfile(const HostObjectRef& profile)
{
    if (profile == nullptr)
        return kInstallModeUnknown;
    int32_t mode = kInstallModeStore;
    // Only a dictionary has entries to look at; any other root reads as a store profile.
    if (!profile->Is(HostObject::Kind::kDictionary) || profile->entries.empty())
        return mode;
    if (IsTrue(profile->Find("ProvisionsAllDevices")))
        return kInstallModeEnterprise;
    if (CountOf(profile->Find("ProvisionedDevices")) > 0)
    {
        const HostObjectRef entitlements = profile->Find("Entitlements");
        const bool taskAllow = entitlements != nullptr && entitlements->Is(HostObject::Kind::kDictionary) &&
                               IsTrue(entitlements->Find("get-task-allow"));
        mode = taskAllow ? kInstallModeDevelopment : kInstallModeAdHoc;
    }
    return mode;
}

int32_t GetInstallMode(PlatformApplicationInfo& info)
{
    static std::mutex mutex;
    std::lock_guard<std::mutex> lock(mutex);
    if (info.installMode != 0 || info.installModeComputed)
        return info.installMode;
    info.installModeComputed = true;
    info.installMode = InstallModeFromProfile(ReadProvisioningProfile());
    return info.installMode;
}
