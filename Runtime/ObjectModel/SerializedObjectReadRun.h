#pragma once

#include <cstdint>

#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/SerializedFile.h"
#include "Runtime/ObjectModel/Serialize/FileCacherRead.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"

class TypeTree;

// What a read tells besides the object: the stored layout of its type (null when the file has
// none) and whether the checked reader read it, its layout differing from the reading code's.
struct SerializedObjectReadResult
{
    const TypeTree* storedTree = nullptr;
    bool usedCheckedReader = false;
};

// Objects of one file read one after another on one thread with the same options, as a load
// reads thousands of them in a row: the options and the native-order stream reader, with its
// source and the file's resource images, are set up once for the run instead of once per
// object. Read through Read, or SerializedFile::ReadObject, which sets the run to its file first.
//
// A run also keeps the types of its file whose objects it has read with the native-order
// stream reader (layouts equal to the reading code's, or no stored layout): once the first
// object of such a type has settled how its type reads, the next ones skip the type record and
// its checks and go straight to the stream.
class SerializedObjectReadRun
{
public:
    // A run set to no file yet.
    SerializedObjectReadRun(bool threaded, bool persistent) : m_Threaded(threaded), m_Persistent(persistent)
    {
        ForgetStreamedTypes();
    }
    SerializedObjectReadRun(SerializedFile& file, bool threaded, bool persistent) : SerializedObjectReadRun(threaded, persistent)
    {
        SetFile(file);
    }
    SerializedObjectReadRun(const SerializedObjectReadRun&) = delete;
    SerializedObjectReadRun& operator=(const SerializedObjectReadRun&) = delete;

    // Sets the run up for another file's objects; nothing to do for the file it is set to.
    void SetFile(SerializedFile& file)
    {
        if (&file != m_File)
            SetUpFor(file);
    }

    // Reads the stored data of pathID of file into object, as SerializedFile::ReadObject does.
    void Read(SerializedFile& file, int64_t pathID, const TypeTree** storedTree, bool* usedCheckedReader, Object& object)
    {
        const SerializedObjectInfo* info = file.FindObject(pathID);
        if (info == nullptr)
            return;
        const SerializedObjectReadResult result = Read(file, *info, object);
        if (storedTree != nullptr)
            *storedTree = result.storedTree;
        if (usedCheckedReader != nullptr)
            *usedCheckedReader = result.usedCheckedReader;
    }
    // The same for an entry of file's table (GetObjects) its caller holds already: inline for the
    // objects of the types the run knows to read streamed, once it is set to the file (always:
    // the loops that read a file's objects in a row would otherwise call it for each). What the
    // read tells comes back by value, so that such a loop keeps it in registers.
    __attribute__((always_inline)) SerializedObjectReadResult Read(SerializedFile& file, const SerializedObjectInfo& info,
                                                                   Object& object)
    {
        SerializedObjectReadResult result;
        if (&file == m_File && TryReadStreamed(info, object, result))
            return result;
        file.ReadObject(*this, info, &result.storedTree, &result.usedCheckedReader, object);
        return result;
    }

    // A run for a thread that reads objects of the file of lead, a run on another thread, beside
    // it: it starts out knowing the types lead reads streamed, and reads through a block source of
    // its own, so that it shares nothing lead changes. It reads with TryReadStreamed only.
    void SetUpBeside(const SerializedObjectReadRun& lead, CacheReaderBase& source)
    {
        m_Threaded = lead.m_Threaded;
        m_Persistent = lead.m_Persistent;
        SetUpFor(*lead.m_File);
        for (uint32_t slot = 0; slot < kStreamedTypeSlots; ++slot)
            m_StreamedTypes[slot] = lead.m_StreamedTypes[slot];
        m_Source = &source;
    }
    // Reads an object of the run's file when its type is one the run reads streamed; false,
    // nothing read, otherwise.
    __attribute__((always_inline)) bool TryReadStreamed(const SerializedObjectInfo& info, Object& object,
                                                        SerializedObjectReadResult& result)
    {
        const StreamedType* type = FindStreamedType(info.typeID);
        if (type == nullptr)
            return false;
        object.SetIsPersistent(m_Persistent);
        m_File->ReadStreamed(m_Transfer, *m_Source, info, size_t(m_File->m_ReadOffset) + info.byteStart, object);
        result = SerializedObjectReadResult{type->storedTree, false};
        return true;
    }

private:
    friend class SerializedFile;
    void SetUpFor(SerializedFile& file);

    struct StreamedType
    {
        const TypeTree* storedTree = nullptr;
        uint32_t typeID = 0;
    };
    // A scene's objects are of a few types, met in turns: a small table indexed by type ID. A
    // slot no type fills holds an ID that never leads to it, so one comparison finds a type.
    static constexpr uint32_t kStreamedTypeSlots = 4;
    const StreamedType* FindStreamedType(uint32_t typeID) const
    {
        const StreamedType& type = m_StreamedTypes[typeID % kStreamedTypeSlots];
        return type.typeID == typeID ? &type : nullptr;
    }
    void RememberStreamedType(uint32_t typeID, const TypeTree* storedTree)
    {
        m_StreamedTypes[typeID % kStreamedTypeSlots] = StreamedType{storedTree, typeID};
    }
    void ForgetStreamedTypes()
    {
        for (uint32_t slot = 0; slot < kStreamedTypeSlots; ++slot)
            m_StreamedTypes[slot] = StreamedType{nullptr, slot + 1};
    }

    StreamedType m_StreamedTypes[kStreamedTypeSlots];
    SerializedFile* m_File = nullptr;
    // Where the streamed reads take their bytes: the file's own reader unless set up beside another run.
    CacheReaderBase* m_Source = nullptr;
    uint32_t m_Options = 0;
    bool m_Threaded;
    bool m_Persistent;
    StreamReadTransfer m_Transfer;
};

// The run's stream is only re-aimed at the object; the stream leaves no state behind that the
// next object could see (Init starts it afresh, End releases its block).
template <class Transfer, class StoredObject>
inline void SerializedFile::ReadStreamed(Transfer& transfer, CacheReaderBase& source, const SerializedObjectInfo& info,
                                         size_t position, StoredObject& object)
{
    CacheStreamReader& stream = transfer.GetStream();
    stream.Init(source, position, info.byteSize);
    object.TransferRead(transfer);
    // The stream stops at the end of the object's range.
    const size_t consumed = stream.End() - position;
    if (stream.IsOutOfBounds())
        ReportStreamedReadEnd(info, consumed, object);
    else if (consumed != info.byteSize)
        ReportMismatch(info.classID, info.byteSize, consumed, object);
}
