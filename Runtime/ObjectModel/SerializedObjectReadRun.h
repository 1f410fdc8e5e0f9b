#pragma once

#include <cstdint>

#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"

class SerializedFile;

// Objects of one file read one after another on one thread with the same options, as a load
// reads thousands of them in a row: the options and the native-order stream reader, with its
// source and the file's resource images, are set up once for the run instead of once per
// object. Read through SerializedFile::ReadObject, which sets the run to its file first.
class SerializedObjectReadRun
{
public:
    // A run set to no file yet.
    SerializedObjectReadRun(bool threaded, bool persistent) : m_Threaded(threaded), m_Persistent(persistent) {}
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

private:
    friend class SerializedFile;
    void SetUpFor(SerializedFile& file);

    SerializedFile* m_File = nullptr;
    uint32_t m_Options = 0;
    bool m_Threaded;
    bool m_Persistent;
    StreamReadTransfer m_Transfer;
};
