/*
 * Writes the bulk bytes and names that follow a command, picking for a data block between its
 * address, marked chunks and one inline unit.
 */
#include "Runtime/GraphicsDevice/Threaded/GfxCommandStream.h"

void WriteGfxDataBlock(StreamRingBuffer& stream, const void* data, uint32_t size, bool byReference, bool recording)
{
    if (byReference)
    {
        WriteGfxPointer(stream, data);
        stream.SubmitWritten();
        return;
    }
    if (IsGfxLargeBlock(stream, size, recording))
    {
        WriteGfxLargeBlock(stream, data, size);
        return;
    }
    // Publishes the command first, so the reader can work through it and free ring space while the
    // block waits for room.
    stream.SubmitWritten();
    stream.WriteBytes(data, size, 4);
    stream.SubmitWritten();
}

void WriteGfxLargeBlock(StreamRingBuffer& stream, const void* data, uint32_t size)
{
    stream.WriteLargeBlock(data, size, 4, kGfxLargeBlockChunkSize);
}

void WriteGfxName(StreamRingBuffer& stream, const char* name, uint32_t lengthWithTerminator)
{
    void* place = stream.ReserveWrite(lengthWithTerminator, 4);
    if (place != nullptr)
        std::memcpy(place, name, lengthWithTerminator);
}
