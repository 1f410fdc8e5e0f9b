#pragma once

#include <cstddef>
#include <string>

#include "Platform/Host/URLConnection.h"

// The two dictionary helpers the engine's web requests build their header dictionaries with.
// Keys and values become platform strings: text that is not well-formed UTF-8 makes none, and
// such a pair is left out rather than set to an empty string.
HostHeaderFields NewMutableDictionary(size_t capacity);
// Sets value for key (an existing equal key keeps its place and takes the new value).
void DictionarySetStringPair(HostHeaderFields& dictionary, const std::string& key, const std::string& value);
