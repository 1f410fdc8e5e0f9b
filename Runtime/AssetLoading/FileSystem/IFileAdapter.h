#pragma once

#include "Runtime/AssetLoading/FileSystem/IFileForwarding.h"
#include "Runtime/CoreServices/Memory/MemoryLabel.h"

// The per-entry adapter that lets an already open file object (a memory file over downloaded
// bytes, say) be opened, read and closed through the file layer like any other file. Every I/O
// operation goes to the wrapped file. Close frees the adapter itself, and the file too when the
// adapter owns it.
class IFileAdapter : public IFileForwarding<FileAccessorHandler>
{
public:
    IFileAdapter(IFile* file, MemoryLabel label, bool ownsFile) : m_File(file), m_Label(label), m_OwnsFile(ownsFile) {}

    // Stores the file as the entry's open handle; mode and flags do not apply to an open file.
    bool Open(FileEntryData& entry, FileOpenMode mode, uint32_t flags) override;
    // The owned file's close result (true for a file that is not owned). The adapter is gone
    // afterwards and the entry no longer names it.
    bool Close(FileEntryData& entry) override;

private:
    IFile* m_File;
    MemoryLabel m_Label;
    bool m_OwnsFile;
};

// Fills the entry with a new adapter (allocated under label) over the file. The entry holds no
// handler, so copies of it (a FileAccessor's) keep the adapter; the accessor's Close frees it.
// An owned file must have been allocated under the same label.
void CreateFileEntryForFile(FileEntryData& entry, MemoryLabel label, IFile* file, bool ownsFile);
