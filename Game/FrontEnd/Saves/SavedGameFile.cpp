/*
 * Turns records into files and back through BinaryFormatter, keeping no state between calls.
 * Write, Read and Delete all build their path with PathOf, so they agree on where a file lies.
 * Read leaves the stream to Deserialized and itself decides which errors end in a null result and
 * which go on to the caller.
 */
#include "Game/FrontEnd/Saves/SavedGameFile.h"

#include "Managed/EngineAPI/Application.h"
#include "Managed/EngineAPI/Diagnostics/Debug.h"
#include "Platform/Xelcor/ClassLibrary/System/IO/File.h"
#include "Platform/Xelcor/ClassLibrary/System/Runtime/Serialization/Formatters/Binary/BinaryFormatter.h"
#include "Platform/Xelcor/ClassLibrary/System/Runtime/Serialization/SerializationException.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/ManagedException.h"
#include "Platform/Xelcor/SemanticChecks.h"

namespace Game::SavedGameFile
{
namespace
{
using System::IO::File;
using System::IO::FileStream;
using System::Runtime::Serialization::Formatters::Binary::BinaryFormatter;

constexpr char kTemporarySuffix[] = ".tmp";

// Clean-up on a path that already fails: its own error must not hide the first one.
template <typename Step>
void QuietlyAfterFailure(Step step)
{
    try
    {
        step();
    }
    catch (const xelcor::ManagedException&)
    {
    }
}

// Sorts bad content and input/output errors from the rest. A file that disappears between the
// existence check and the opening counts as unreadable too, because the file-not-found error
// derives from IOException.
bool IsUnreadableFileError(XelcorObject* exception)
{
    return xelcor::IsInstance<System::Runtime::Serialization::SerializationException>(exception) ||
           xelcor::IsInstance<System::IO::IOException>(exception);
}

System::Object* Deserialized(System::String* path, System::Type* recordType)
{
    auto* formatter = xelcor::New<BinaryFormatter>();
    // The opening stands before the try block: if it fails, there is no stream to close.
    FileStream* stream = File::Open(path, System::IO::FileMode::Open);
    System::Object* record;
    try
    {
        record = formatter->Deserialize(stream, recordType);
    }
    catch (const xelcor::ManagedException&)
    {
        // Closing here keeps a failed read from holding the file open. An error from Close is
        // swallowed, so the throw below still raises the one from Deserialize.
        QuietlyAfterFailure([&] { stream->Close(); });
        throw;
    }
    stream->Close();
    return record;
}
}

System::String* PathOf(const char* fileName)
{
    return System::String::Concat(OrvexEngine::Application::get_persistentDataPath(), System::String::FromUtf8(fileName));
}

void Write(const char* fileName, System::Object* record)
{
    auto* formatter = xelcor::New<BinaryFormatter>();
    System::String* path = PathOf(fileName);
    System::String* temporary = System::String::Concat(path, System::String::FromUtf8(kTemporarySuffix));
    FileStream* stream = File::Create(temporary);
    try
    {
        formatter->Serialize(stream, record);
        // Passing true also asks the system to empty its own buffers to the disk, so the rename
        // does not put a file in place whose bytes are still only in memory.
        stream->Flush(true);
        // The stream is closed before the move because some systems refuse to rename a file that
        // is open.
        stream->Close();
        File::Move(temporary, path, true);
    }
    catch (const xelcor::ManagedException&)
    {
        // When the move is the step that failed, the stream is closed already and a second Close
        // does nothing. Closing comes before deleting for the same reason as before the move.
        QuietlyAfterFailure([&] { stream->Close(); });
        QuietlyAfterFailure([&] { File::Delete(temporary); });
        throw;
    }
}

System::Object* Read(const char* fileName, System::Type* recordType)
{
    System::String* path = PathOf(fileName);
    if (!File::Exists(path))
        return nullptr;
    try
    {
        return Deserialized(path, recordType);
    }
    catch (const xelcor::ManagedException& raised)
    {
        // Errors of other kinds are not about the file's state, so they go on to the caller and
        // are not logged here.
        if (!IsUnreadableFileError(raised.Exception()))
            throw;
        auto* exception = reinterpret_cast<System::Exception*>(raised.Exception());
        OrvexEngine::Debug::LogError(System::String::FromUtf8("The saved game file '" + path->ToUtf8() +
                                                              "' was not read and is left as it is: " +
                                                              System::String::ToUtf8(exception->get_Message())));
        return nullptr;
    }
}

void Delete(const char* fileName)
{
    System::String* path = PathOf(fileName);
    if (File::Exists(path))
        File::Delete(path);
}
}
