#pragma once

// System.Runtime.Serialization.Formatters.Binary.BinaryFormatter: the class library's writer
// and reader of saved records in the published binary serialisation format (RecordShape.h
// says what a record is, BinaryRecordWriter.h and BinaryRecordReader.h what the bytes hold).
// Unlike a general formatter it never creates a class that the bytes name: the caller says
// which record class it expects, and anything else is refused.

#include <cstddef>
#include <cstdint>

#include "Platform/Xelcor/ClassLibrary/System/IO/Stream.h"
#include "Platform/Xelcor/ClassLibrary/System/Type.h"

namespace System::Runtime::Serialization::Formatters::Binary
{
struct BinaryFormatter : Object
{
    XELCOR_MANAGED_CLASS();

    void _ctor() {}
    // Writes the graph of the record object at the stream's position, in one write.
    // ArgumentNullException for a null stream or graph; SerializationException for an object
    // that is no record.
    void Serialize(IO::Stream* serializationStream, Object* graph);
    // Reads the stream from its position to its end as one graph of the record class and
    // returns its new record object. SerializationException for an empty stream and for bytes
    // that are not exactly such a graph; ArgumentNullException for a null argument.
    Object* Deserialize(IO::Stream* serializationStream, Type* recordType);

    // What Deserialize does with the bytes it read.
    static Object* DeserializeBytes(XelcorClass* recordClass, const uint8_t* bytes, size_t size);
};
}
