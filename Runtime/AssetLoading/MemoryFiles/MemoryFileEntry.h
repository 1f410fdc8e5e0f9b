#pragma once

#include <cstdint>

#include "Runtime/AssetLoading/FileSystem/IFile.h"
#include "Runtime/CoreServices/Memory/MemoryLabel.h"

class FileEntryData;

// Fills the entry with a memory file over a caller's buffer, opened in the given mode: the
// buffer is borrowed, or owned and freed under the label when takeOwnership is set. The entry's
// adapter owns the file, so a FileAccessor opened on the entry reads and writes the buffer and
// its Close deletes the file.
void CreateMemoryFileEntry(FileEntryData& entry, MemoryLabel label, FileOpenMode mode, void* buffer, uint64_t length,
                           bool takeOwnership);
