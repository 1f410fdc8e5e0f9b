#pragma once

// System.IO.Stream: the abstract sequence of bytes the class library's readers and writers work
// on, and System.IO.IOException and FileNotFoundException, which its file calls raise.

#include "Platform/Xelcor/ClassLibrary/System/Array.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IEnumerator.h"
#include "Platform/Xelcor/ClassLibrary/System/Exception.h"

namespace System::IO
{
XELCOR_EXCEPTION_CLASS(IOException, SystemException);
XELCOR_EXCEPTION_CLASS(FileNotFoundException, IOException);

struct Stream : Object
{
    XELCOR_MANAGED_CLASS();

    // Abstract: the bytes read into buffer[offset..] (0 at the end), the bytes written from it.
    int32_t Read(SZArray<uint8_t>* buffer, int32_t offset, int32_t count);
    void Write(SZArray<uint8_t>* buffer, int32_t offset, int32_t count);
    void Flush();
    int64_t get_Length();
    int64_t get_Position();
    void set_Position(int64_t position);
    // Releases what the stream holds; the base does nothing. Dispose closes.
    void Close() {}
    void Dispose();

    int32_t ReadVirtual(SZArray<uint8_t>* buffer, int32_t offset, int32_t count)
    {
        return xelcor::CallVirtual<&Stream::Read>(this, buffer, offset, count);
    }
    void WriteVirtual(SZArray<uint8_t>* buffer, int32_t offset, int32_t count)
    {
        xelcor::CallVirtual<&Stream::Write>(this, buffer, offset, count);
    }
    void CloseVirtual() { xelcor::CallVirtual<&Stream::Close>(this); }

protected:
    // ArgumentNullException, ArgumentOutOfRangeException or ArgumentException unless
    // buffer[offset..offset + count) lies inside the buffer.
    static void CheckBufferRange(SZArray<uint8_t>* buffer, int32_t offset, int32_t count);
};
}
