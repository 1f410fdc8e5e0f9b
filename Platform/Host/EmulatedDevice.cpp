/*
 * Holds the pretended device's version and model behind one mutex, handing out copies, and
 * compares version strings by numeric value. The comparison walks both strings in step and passes
 * digit runs to a helper that advances both positions.
 */
#include "Platform/Host/EmulatedDevice.h"

#include <mutex>

namespace
{
constexpr const char* kDefaultSystemVersion = "9.3";
constexpr const char* kDefaultHardwareModel = "iPhone8,1";

struct EmulatedDevice
{
    std::mutex mutex;
    std::string systemVersion = kDefaultSystemVersion;
    std::string hardwareModel = kDefaultHardwareModel;
};

EmulatedDevice& Device()
{
    static EmulatedDevice device;
    return device;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Compares the digit runs starting at a[i] and b[j] by value and moves past them.
int CompareDigitRuns(const std::string& a, size_t& i, const std::string& b, size_t& j)
{
    // Leading zeros carry no value: "007" equals "7", and a run of zeros shrinks to length 0,
    // below any other number.
    while (i < a.size() && a[i] == '0')
        ++i;
    while (j < b.size() && b[j] == '0')
        ++j;
    size_t startA = i;
    size_t startB = j;
    while (i < a.size() && IsDigit(a[i]))
        ++i;
    while (j < b.size() && IsDigit(b[j]))
        ++j;
    size_t lengthA = i - startA;
    size_t lengthB = j - startB;
    // Without leading zeros the longer run is the larger number. Nothing is converted to an
    // integer, so long runs cannot overflow.
    if (lengthA != lengthB)
        return lengthA < lengthB ? -1 : 1;
    // At equal length, character order is also numeric order.
    int order = a.compare(startA, lengthA, b, startB, lengthB);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}
}  // namespace

std::string HostGetSystemName()
{
    return "iPhone OS";
}

std::string HostGetSystemVersion()
{
    std::lock_guard<std::mutex> lock(Device().mutex);
    return Device().systemVersion;
}

std::string HostGetHardwareModel()
{
    std::lock_guard<std::mutex> lock(Device().mutex);
    return Device().hardwareModel;
}

void HostSetSystemVersion(const std::string& version)
{
    std::lock_guard<std::mutex> lock(Device().mutex);
    Device().systemVersion = version;
}

void HostSetHardwareModel(const std::string& model)
{
    std::lock_guard<std::mutex> lock(Device().mutex);
    Device().hardwareModel = model;
}

void HostResetEmulatedDevice()
{
    std::lock_guard<std::mutex> lock(Device().mutex);
    Device().systemVersion = kDefaultSystemVersion;
    Device().hardwareModel = kDefaultHardwareModel;
}

// For "9.3" and "9.10", the 9s and dots match, then run lengths 1 and 2 decide: the result is -1.
int HostCompareNumeric(const std::string& a, const std::string& b)
{
    size_t i = 0;
    size_t j = 0;
    while (i < a.size() && j < b.size())
    {
        if (IsDigit(a[i]) && IsDigit(b[j]))
        {
            int order = CompareDigitRuns(a, i, b, j);
            if (order != 0)
                return order;
            // Both positions already stand past the equal runs, so the increments below must be
            // skipped.
            continue;
        }
        if (a[i] != b[j])
            return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]) ? -1 : 1;
        ++i;
        ++j;
    }
    // When one string runs out first, the one with text left is greater: "9.0" is above "9".
    if (i < a.size())
        return 1;
    if (j < b.size())
        return -1;
    return 0;
}
