// Links: Host
// Any bytes as a stored settings file: the reader gives a dictionary or nothing, and whatever
// it gives is written back into a file that reads as the same dictionary.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "Platform/Host/PropertyList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::optional<HostPropertyDictionary> read = HostParsePropertyList(reinterpret_cast<const char*>(data), size);
    if (!read)
        return 0;
    const std::string written = HostWritePropertyList(*read);
    std::optional<HostPropertyDictionary> again = HostParsePropertyList(written.data(), written.size());
    if (!again)
        abort();
    // Reals compare by value, so a NaN never equals itself: compare the written texts instead.
    if (HostWritePropertyList(*again) != written)
        abort();
    return 0;
}
