#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "Runtime/CoreServices/Streams/StreamRingBuffer.h"

// How commands are laid into a stream. A unit that holds a pointer or a 64-bit value starts at a
// multiple of 8, every other unit at a multiple of 4; the reader reserves the same units in the
// same order, so it finds each where the writer put it. Pointers travel as 8-byte values.

constexpr uint32_t kGfxLargeBlockChunkSize = 4096;
// Bit 0 of an upload's or a buffer update's flags: the caller keeps its bytes until the render
// thread has used them, so only their address travels.
constexpr uint32_t kGfxDataByReference = 1;

template <typename T>
constexpr uint32_t GfxUnitAlignment()
{
    return alignof(T) >= 8 ? 8 : 4;
}

template <typename T>
void WriteGfxUnit(StreamRingBuffer& stream, const T& value)
{
    static_assert(std::is_trivially_copyable_v<T>, "stream units are copied bytewise");
    stream.WriteBytes(&value, sizeof(T), GfxUnitAlignment<T>());
}

inline void WriteGfxPointer(StreamRingBuffer& stream, const void* pointer)
{
    uint64_t value = reinterpret_cast<uintptr_t>(pointer);
    stream.WriteBytes(&value, sizeof(value), 8);
}

// False, with a zeroed value, when the stream has no more data (a recording read past its end).
template <typename T>
bool ReadGfxUnit(StreamRingBuffer& stream, T& value)
{
    static_assert(std::is_trivially_copyable_v<T>, "stream units are copied bytewise");
    const void* place = stream.ReserveRead(sizeof(T), GfxUnitAlignment<T>());
    if (place == nullptr)
    {
        std::memset(static_cast<void*>(&value), 0, sizeof(T));
        return false;
    }
    std::memcpy(static_cast<void*>(&value), place, sizeof(T));
    return true;
}

template <typename T>
T* ReadGfxPointer(StreamRingBuffer& stream)
{
    uint64_t value = 0;
    ReadGfxUnit(stream, value);
    return reinterpret_cast<T*>(static_cast<uintptr_t>(value));
}

// True when a block of `size` bytes crosses as a large block: it is more than half the stream
// and the stream is the ring, not a recording.
inline bool IsGfxLargeBlock(const StreamRingBuffer& stream, uint64_t size, bool recording)
{
    return !recording && size > stream.GetHalfSize();
}

// Writes the bulk bytes that follow a command in the form the reader derives from the same
// values: the address alone when passed by reference, chunks with markers when large, else one
// inline unit. Publishes as it goes.
void WriteGfxDataBlock(StreamRingBuffer& stream, const void* data, uint32_t size, bool byReference, bool recording);
// A block that is large whatever its size (its length word alone when empty).
void WriteGfxLargeBlock(StreamRingBuffer& stream, const void* data, uint32_t size);
// The bytes of a zero-terminated name, terminator included, as one unit padded to 4.
void WriteGfxName(StreamRingBuffer& stream, const char* name, uint32_t lengthWithTerminator);
