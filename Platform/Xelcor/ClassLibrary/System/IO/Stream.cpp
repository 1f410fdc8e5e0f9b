/*
 * Registers the abstract Stream class and its two exception classes, and supplies what concrete
 * streams share. The abstract members have C++ bodies that raise NotImplementedException; concrete
 * classes such as FileStream override their slots. Dispose leads to the Close of the derived
 * class, and CheckBufferRange is the common argument check for reading and writing.
 */
#include "Platform/Xelcor/ClassLibrary/System/IO/Stream.h"

#include "Platform/Xelcor/Runtime.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(System::IO::IOException, xelcor::kCorlibImageName, "System.IO", "IOException", System::SystemException)
{
    c.Flags(kTypeAttributePublic | kTypeAttributeSerializable);
}

XELCOR_DEFINE_CLASS(System::IO::FileNotFoundException, xelcor::kCorlibImageName, "System.IO", "FileNotFoundException",
                    System::IO::IOException)
{
    c.Flags(kTypeAttributePublic | kTypeAttributeSerializable);
}

XELCOR_DEFINE_CLASS(System::IO::Stream, xelcor::kCorlibImageName, "System.IO", "Stream", System::Object)
{
    using System::IO::Stream;
    c.Flags(kTypeAttributePublic | kTypeAttributeAbstract | kTypeAttributeSerializable);
    // The interface lets managed code use a stream in a using statement, which ends in Dispose.
    c.Implements<System::IDisposable>();
    c.Abstract<&Stream::Read>("Read");
    c.Abstract<&Stream::Write>("Write");
    c.Abstract<&Stream::Flush>("Flush");
    c.Abstract<&Stream::get_Length>("get_Length");
    c.Abstract<&Stream::get_Position>("get_Position");
    c.Abstract<&Stream::set_Position>("set_Position");
    c.Virtual<&Stream::Close>("Close");
    c.Virtual<&Stream::Dispose>("Dispose");
    c.Property("Length", "get_Length");
    c.Property("Position", "get_Position", "set_Position");
}

namespace System::IO
{
namespace
{
// Being marked noreturn, it lets the members below that have a result end without a return
// statement.
[[noreturn]] void RaiseAbstractStreamCall()
{
    xelcor::RaiseCorlibException("System", "NotImplementedException", "The stream does not implement this member.");
}
}

int32_t Stream::Read(SZArray<uint8_t>*, int32_t, int32_t) { RaiseAbstractStreamCall(); }
void Stream::Write(SZArray<uint8_t>*, int32_t, int32_t) { RaiseAbstractStreamCall(); }
void Stream::Flush() { RaiseAbstractStreamCall(); }
int64_t Stream::get_Length() { RaiseAbstractStreamCall(); }
int64_t Stream::get_Position() { RaiseAbstractStreamCall(); }
void Stream::set_Position(int64_t) { RaiseAbstractStreamCall(); }

void Stream::Dispose()
{
    // The virtual call is needed here: a plain Close() would run the empty base version and leave
    // a FileStream's file open and locked.
    CloseVirtual();
}

void Stream::CheckBufferRange(SZArray<uint8_t>* buffer, int32_t offset, int32_t count)
{
    if (buffer == nullptr)
        xelcor::RaiseCorlibException("System", "ArgumentNullException", "Value cannot be null.\nParameter name: buffer");
    if (offset < 0 || count < 0)
        xelcor::RaiseCorlibException("System", "ArgumentOutOfRangeException",
                                     "Non-negative number required.\nParameter name: offset or count");
    // The sum is taken in 64 bits because two large int32_t values would overflow. For a 16-byte
    // buffer, offset 10 with count 6 passes and count 7 raises; offset 16 with count 0 is accepted
    // as an empty range.
    if (int64_t(offset) + int64_t(count) > int64_t(buffer->Length()))
        xelcor::RaiseCorlibException("System", "ArgumentException",
                                     "Offset and length were out of bounds for the array or count is greater than the "
                                     "number of elements from index to the end of the source collection.");
}
}
