/*
 * Makes random UUIDs, checks their form, and keeps one in a Library file as the vendor identifier.
 * The advertising manager is a borrowed pointer, so its owner must remove it here before
 * destroying it.
 */
#include "Platform/Host/DeviceIdentifiers.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <sys/stat.h>

#include "Platform/Host/UserDirectories.h"

namespace
{
constexpr const char* kVendorIdentifierFile = "VendorIdentifier";
constexpr size_t kUUIDLength = 36;

HostAdvertisingManager* gAdvertisingManager = nullptr;

// Dashes split the text into groups of 8, 4, 4, 4 and 12 digits.
bool IsDashPosition(size_t i)
{
    return i == 8 || i == 13 || i == 18 || i == 23;
}
}  // namespace

void HostInstallAdvertisingManager(HostAdvertisingManager* manager)
{
    gAdvertisingManager = manager;
}

HostAdvertisingManager* HostGetAdvertisingManager()
{
    return gAdvertisingManager;
}

std::string HostMakeUUID()
{
    std::random_device device;
    std::uniform_int_distribution<int> nibble(0, 15);
    const char* digits = "0123456789ABCDEF";
    std::string text;
    for (size_t i = 0; i < kUUIDLength; ++i)
    {
        // Fixed positions are tested before the random default. Index 19 comes out as 8, 9, A or
        // B: a nibble of 13 gives 13 % 4 = 1, so digits[9].
        if (IsDashPosition(i))
            text.push_back('-');
        else if (i == 14)
            text.push_back('4');  // version 4: random
        else if (i == 19)
            text.push_back(digits[8 + nibble(device) % 4]);  // the variant bits 10xx
        else
            text.push_back(digits[nibble(device)]);
    }
    return text;
}

bool HostIsWellFormedUUID(const std::string& text)
{
    if (text.size() != kUUIDLength)
        return false;
    for (size_t i = 0; i < text.size(); ++i)
    {
        // Accepts either letter case and does not check version or variant. The cast matters
        // because isxdigit is undefined for negative char values.
        const bool ok = IsDashPosition(i) ? text[i] == '-' : std::isxdigit(static_cast<unsigned char>(text[i])) != 0;
        if (!ok)
            return false;
    }
    return true;
}

std::optional<std::string> HostGetVendorIdentifier()
{
    const std::vector<std::string> libraries = HostSearchUserDirectories(HostUserDirectory::kLibrary);
    if (libraries.empty())
        return std::nullopt;
    const std::string path = libraries.front() + "/" + kVendorIdentifierFile;
    std::ifstream stored(path, std::ios::binary);
    // A missing file reads as empty text and so fails the form check like a damaged one. Even a
    // trailing newline makes 37 characters and gets the identifier replaced.
    std::string text((std::istreambuf_iterator<char>(stored)), std::istreambuf_iterator<char>());
    if (HostIsWellFormedUUID(text))
        return text;
    const std::string made = HostMakeUUID();
    ::mkdir(libraries.front().c_str(), 0755);
    std::ofstream written(path, std::ios::binary | std::ios::trunc);
    written << made;
    return made;
}
