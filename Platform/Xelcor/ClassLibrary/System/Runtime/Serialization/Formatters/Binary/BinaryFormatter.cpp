/*
 * Turns a record object into bytes on a stream and back, and registers the class and its callable
 * members with the runtime. Saving derives a RecordShape from the object's class, has the shape
 * turn the object into a RecordGraph, and encodes that graph. Loading collects the stream's bytes,
 * decodes them against the shape of the class the caller names, and lets the shape create the
 * object. The formatter has no fields, so nothing carries over between calls.
 */
#include "Platform/Xelcor/ClassLibrary/System/Runtime/Serialization/Formatters/Binary/BinaryFormatter.h"

#include <vector>

#include "Platform/Xelcor/ClassLibrary/System/Array.h"
#include "Platform/Xelcor/ClassLibrary/System/Runtime/Serialization/Formatters/Binary/BinaryRecordReader.h"
#include "Platform/Xelcor/ClassLibrary/System/Runtime/Serialization/Formatters/Binary/BinaryRecordWriter.h"
#include "Platform/Xelcor/Runtime.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(System::Runtime::Serialization::Formatters::Binary::BinaryFormatter, xelcor::kCorlibImageName,
                    "System.Runtime.Serialization.Formatters.Binary", "BinaryFormatter", System::Object)
{
    using System::Runtime::Serialization::Formatters::Binary::BinaryFormatter;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Constructor<&BinaryFormatter::_ctor>();
    c.Method<&BinaryFormatter::Serialize>("Serialize");
    c.Method<&BinaryFormatter::Deserialize>("Deserialize");
}

namespace System::Runtime::Serialization::Formatters::Binary
{
namespace
{
constexpr int32_t kReadChunk = 4096;

void RequireArgument(const void* argument, const char* name)
{
    if (argument == nullptr)
        xelcor::RaiseCorlibException("System", "ArgumentNullException",
                                     (std::string("Value cannot be null.\nParameter name: ") + name).c_str());
}

// A stream may return fewer bytes than asked for, so only a result of zero or less ends the loop,
// and just the first `read` bytes of the reused chunk are appended: 5000 bytes may arrive as 4096
// and then 904.
std::vector<uint8_t> ReadToEnd(IO::Stream* stream)
{
    std::vector<uint8_t> bytes;
    SZArray<uint8_t>* chunk = SZArray<uint8_t>::New(kReadChunk);
    for (;;)
    {
        const int32_t read = stream->ReadVirtual(chunk, 0, kReadChunk);
        if (read <= 0)
            return bytes;
        bytes.insert(bytes.end(), chunk->Data(), chunk->Data() + read);
    }
}
}

void BinaryFormatter::Serialize(IO::Stream* serializationStream, Object* graph)
{
    RequireArgument(serializationStream, "serializationStream");
    RequireArgument(graph, "graph");
    const RecordShape shape = RecordShape::Of(graph->klass);
    // The whole graph is encoded before the stream is touched, so an exception raised here leaves
    // nothing half written.
    const std::vector<uint8_t> bytes = WriteRecordGraph(shape, shape.GraphOf(graph));
    SZArray<uint8_t>* buffer = SZArray<uint8_t>::New(int32_t(bytes.size()));
    std::copy(bytes.begin(), bytes.end(), buffer->Data());
    serializationStream->WriteVirtual(buffer, 0, buffer->Length());
}

Object* BinaryFormatter::Deserialize(IO::Stream* serializationStream, Type* recordType)
{
    RequireArgument(serializationStream, "serializationStream");
    // Checked before reading, so that a null type does not use up the stream.
    RequireArgument(recordType, "recordType");
    const std::vector<uint8_t> bytes = ReadToEnd(serializationStream);
    return DeserializeBytes(recordType->TypeClass(), bytes.data(), bytes.size());
}

Object* BinaryFormatter::DeserializeBytes(XelcorClass* recordClass, const uint8_t* bytes, size_t size)
{
    const RecordShape shape = RecordShape::Of(recordClass);
    // ReadRecordGraph completes all its checks before Create runs, so refused bytes never lead to
    // a record object.
    return shape.Create(ReadRecordGraph(shape, bytes, size));
}
}
