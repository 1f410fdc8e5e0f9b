#pragma once

#include <cstdint>

#include "Runtime/AssetLoading/FileSystem/FileSystemTypes.h"

// Whether a listed item is dropped by an EnumerateFilter; the name is the item's last path
// component. A filter of 0 keeps everything.
bool IsDroppedByEnumerateFilter(const FileEntryInfo& item, const char* name, uint32_t filter);
