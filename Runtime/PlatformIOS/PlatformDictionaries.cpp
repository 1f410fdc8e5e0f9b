/*
 * Builds header fields as a list of pairs in insertion order, searched from the front on each set.
 */
#include "Runtime/PlatformIOS/PlatformDictionaries.h"

#include "Platform/Host/PlatformString.h"

HostHeaderFields NewMutableDictionary(size_t capacity)
{
    HostHeaderFields dictionary;
    dictionary.reserve(capacity);
    return dictionary;
}

void DictionarySetStringPair(HostHeaderFields& dictionary, const std::string& key, const std::string& value)
{
    // Both texts are checked before any change, so a malformed value leaves an existing pair as it
    // was.
    if (!HostIsWellFormedUTF8(key.data(), key.size()) || !HostIsWellFormedUTF8(value.data(), value.size()))
        return;
    for (auto& [existingKey, existingValue] : dictionary)
    {
        // The comparison is exact, so "Accept" and "accept" are separate keys.
        if (existingKey == key)
        {
            existingValue = value;
            return;
        }
    }
    dictionary.emplace_back(key, value);
}
