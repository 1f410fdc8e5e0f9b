/*
 * Implements a managed stream over a C FILE. Adopt makes the stream from an open file; the
 * reading, writing, flushing and positioning calls then get the FILE through OpenedFile, which
 * raises once the stream is closed. m_Handle is the only record of that state: Close and Finalize
 * set it to null, so the file is closed once. Failures of the C library become IOExceptions that
 * carry the file's name.
 */
#include "Platform/Xelcor/ClassLibrary/System/IO/FileStream.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/Runtime.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(System::IO::FileStream, xelcor::kCorlibImageName, "System.IO", "FileStream", System::IO::Stream)
{
    using System::IO::FileStream;
    c.Flags(kTypeAttributePublic);
    c.Field<&FileStream::m_Handle>("_handle", kFieldPrivate);
    c.Field<&FileStream::m_Name>("_fileName", kFieldPrivate);
    c.Virtual<&FileStream::Read>("Read");
    c.Virtual<&FileStream::Write>("Write");
    // Only the parameterless Flush overrides a slot of Stream; the one with the flag is a plain
    // method of this class. The casts tell the two apart.
    c.Virtual<static_cast<void (FileStream::*)()>(&FileStream::Flush)>("Flush");
    c.Method<static_cast<void (FileStream::*)(bool)>(&FileStream::Flush)>("Flush");
    c.Virtual<&FileStream::get_Length>("get_Length");
    c.Virtual<&FileStream::get_Position>("get_Position");
    c.Virtual<&FileStream::set_Position>("set_Position");
    c.Virtual<&FileStream::Close>("Close");
    c.Virtual<&FileStream::Finalize>("Finalize", kMethodFamily);
    c.Method<&FileStream::get_Name>("get_Name");
    c.Property("Name", "get_Name");
}

namespace System::IO
{
namespace
{
// Takes the reason from errno, so call it straight after the failed call, before anything else can
// change that value.
[[noreturn]] void RaiseFileStreamFault(String* name, const char* what)
{
    const std::string message = std::string(what) + " '" + String::ToUtf8(name) + "': " + std::strerror(errno);
    xelcor::RaiseCorlibException("System.IO", "IOException", message.c_str());
}
}

FileStream* FileStream::Adopt(FILE* file, String* path)
{
    auto* stream = xelcor::New<FileStream>();
    stream->m_Handle = file;
    stream->m_Name = path;
    return stream;
}

FILE* FileStream::OpenedFile()
{
    if (m_Handle == nullptr)
        xelcor::RaiseCorlibException("System", "ObjectDisposedException", "Cannot access a closed file.");
    return static_cast<FILE*>(m_Handle);
}

int32_t FileStream::Read(SZArray<uint8_t>* buffer, int32_t offset, int32_t count)
{
    // The arguments are checked before the state of the stream, so a null buffer raises
    // ArgumentNullException even when the stream is closed.
    CheckBufferRange(buffer, offset, count);
    FILE* file = OpenedFile();
    // Reading after writing needs a positioning call in between.
    std::fseek(file, 0, SEEK_CUR);
    // A short count is an error only if ferror says so; otherwise it is the end of the file. With
    // 10 bytes in the file and the position at 8, a request for 5 returns 2, and the next one
    // returns 0.
    const size_t read = std::fread(buffer->Data() + offset, 1, size_t(count), file);
    if (read < size_t(count) && std::ferror(file))
        RaiseFileStreamFault(m_Name, "Reading failed from");
    return int32_t(read);
}

void FileStream::Write(SZArray<uint8_t>* buffer, int32_t offset, int32_t count)
{
    CheckBufferRange(buffer, offset, count);
    FILE* file = OpenedFile();
    // The same rule holds the other way round: C requires a positioning call between reading and
    // writing on one FILE.
    std::fseek(file, 0, SEEK_CUR);
    if (std::fwrite(buffer->Data() + offset, 1, size_t(count), file) != size_t(count))
        RaiseFileStreamFault(m_Name, "Writing failed to");
}

void FileStream::Flush()
{
    if (std::fflush(OpenedFile()) != 0)
        RaiseFileStreamFault(m_Name, "Flushing failed to");
}

void FileStream::Flush(bool flushToDisk)
{
    // The order matters: fflush hands the buffered bytes to the system, and fsync can only force
    // to disk what the system already has.
    Flush();
    if (flushToDisk && fsync(fileno(OpenedFile())) != 0)
        RaiseFileStreamFault(m_Name, "Flushing to the disk failed for");
}

int64_t FileStream::get_Length()
{
    // Measures by seeking to the end and then returns to the saved position, so the caller's place
    // is kept. Seeking writes out buffered bytes first, so they count towards the length.
    FILE* file = OpenedFile();
    const long position = std::ftell(file);
    std::fseek(file, 0, SEEK_END);
    const long length = std::ftell(file);
    std::fseek(file, position, SEEK_SET);
    return int64_t(length);
}

int64_t FileStream::get_Position()
{
    return int64_t(std::ftell(OpenedFile()));
}

void FileStream::set_Position(int64_t position)
{
    if (position < 0)
        xelcor::RaiseCorlibException("System", "ArgumentOutOfRangeException",
                                     "Non-negative number required.\nParameter name: value");
    // A position past the end is accepted; the file grows only when something is written there.
    if (std::fseek(OpenedFile(), long(position), SEEK_SET) != 0)
        RaiseFileStreamFault(m_Name, "Seeking failed in");
}

void FileStream::Close()
{
    if (m_Handle == nullptr)
        return;
    FILE* file = static_cast<FILE*>(m_Handle);
    // Cleared before fclose, because the FILE may not be used again even when fclose fails. If the
    // exception below is raised, the stream already counts as closed, and neither a second Close
    // nor the finalizer touches the file.
    m_Handle = nullptr;
    // fclose flushes, and releases the lock with the descriptor.
    if (std::fclose(file) != 0)
        RaiseFileStreamFault(m_Name, "Closing failed for");
}

// Does nothing after Close. For a stream that was dropped open it closes the file, which also
// writes the buffer and releases the lock, and it raises no exception.
void FileStream::Finalize()
{
    if (m_Handle == nullptr)
        return;
    std::fclose(static_cast<FILE*>(m_Handle));
    m_Handle = nullptr;
}
}
