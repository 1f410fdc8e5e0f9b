#pragma once

// System.IO.FileStream: a file opened for reading and writing and held exclusively (another
// opening of the same file fails while it is open). Writes are buffered; Flush, Close and Dispose
// put them on disk, and so does the finalizer of a stream dropped without closing.

#include <cstdio>

#include "Platform/Xelcor/ClassLibrary/System/IO/Stream.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

namespace System::IO
{
struct FileStream : Stream
{
    void* m_Handle;  // the FILE, null once closed
    String* m_Name;

    XELCOR_MANAGED_CLASS();

    // The stream over a file the caller opened and locked; it takes the file over.
    static FileStream* Adopt(FILE* file, String* path);

    int32_t Read(SZArray<uint8_t>* buffer, int32_t offset, int32_t count);
    void Write(SZArray<uint8_t>* buffer, int32_t offset, int32_t count);
    void Flush();
    // With flushToDisk, also waits until the system has the bytes on the disk.
    void Flush(bool flushToDisk);
    int64_t get_Length();
    int64_t get_Position();
    void set_Position(int64_t position);
    String* get_Name() { return m_Name; }
    // Flushes and releases the file; a closed stream raises ObjectDisposedException from then on.
    void Close();
    void Finalize();

private:
    FILE* OpenedFile();
};
}
