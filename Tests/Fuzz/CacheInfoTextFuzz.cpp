// Links: AssetLoading
// The download cache's "__info" texts come from the device's storage.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/AssetLoading/Caching/CacheInfoText.h"

// Runs arbitrary bytes as text through both parsers and traps when an accepted entry yields a file
// name that IsPlainCacheFileName rejects.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    int64_t time = 0;
    std::vector<std::string> names;
    if (ParseCacheEntryInfo(text, &time, &names))
        for (const std::string& name : names)
            if (!IsPlainCacheFileName(name))
                __builtin_trap();
    // Repeats the parse with no list to fill, the other way a caller may ask.
    ParseCacheEntryInfo(text, &time, nullptr);
    int64_t expiration = 0;
    ParseCacheInfo(text, &expiration);
    return 0;
}
