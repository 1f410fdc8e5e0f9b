#pragma once

#include <cstdint>
#include <string>

#include "Runtime/CoreServices/Utilities/dynamic_array.h"

class BitStream;
struct NetworkViewID;
struct Quaternionf;
struct Vector3f;

// One pass of values onto a bit stream or back. Every operation takes its value by reference:
// a writing pass reads it, a reading pass overwrites it, so one call sequence serves both.
//
// A delta pass compares each value with the state the previous pass recorded (host-order
// images in call order: bool 1 byte, byte 1, int16 2, int32 4, float 4, Vector3 12,
// Quaternion 16, view ID 12, string and block an int32 length then the bytes) and sends an
// unchanged value as one 0 bit; a changed one as a 1 bit and the value. Every value is
// recorded into the next state. A plain pass has no states and no markers.
//
// Running out of bits never stops a pass: later values keep their recorded (delta) or
// present (plain) values and `IsOk` ends false. Recorded state shorter than the pass reads
// as zeros.
class NetValuePacker
{
public:
    static constexpr int kStringLimit = 4096;   // characters with the terminator

    NetValuePacker(BitStream& stream, dynamic_array<uint8_t>* nextState, const uint8_t* previousState,
                   int32_t previousSize, bool reading);
    NetValuePacker(BitStream& stream, bool reading);

    void Serialize(bool& value);
    void Serialize(uint8_t& value);
    void Serialize(int16_t& value);
    void Serialize(int32_t& value);
    void Serialize(float& value, float maxDelta);
    void Serialize(Vector3f& value, float maxDelta);
    void Serialize(Quaternionf& value, float maxDelta);
    // `count` floats, each with its own allowance: the same bits, recorded state and outcome as
    // that many single float calls, in one pass over plain data (a view's whole state at once).
    void Serialize(float* values, const float* maxDeltas, int32_t count);
    void Serialize(NetworkViewID& value);
    void Serialize(std::string& value);
    // `length` bytes at `data`; the length is the caller's and never changes.
    void Serialize(uint8_t* data, int32_t length);

    // The managed wrapper's forms: an int as a bool (afterwards 1 or 0), and the low 8 bits
    // of a 16-bit character (a read sets only those).
    void SerializeIntAsBool(int32_t& value);
    void SerializeCharacter(uint16_t& value);

    bool IsReading() const { return m_Reading; }
    bool IsWriting() const { return !m_Reading; }
    bool HasChanged() const { return m_Changed; }
    bool IsOk() const { return m_Ok; }
    int32_t GetWritePosition() const { return m_WritePos; }

private:
    bool IsDelta() const { return m_NextState != nullptr; }
    // Where the recorded image of the next `width` bytes starts, or -1 when it runs past the
    // recorded state, which then counts as read to its end.
    int32_t TakeRecordedSpan(int64_t width);
    // The recorded image of one value (zeros beyond the recorded state).
    template <class T>
    void TakeRecorded(T& out);
    // A recorded string or block: its bytes, or empty.
    std::string TakeRecordedBytes();
    template <class T>
    void Record(const T& value);
    void Record(const void* bytes, int32_t width);
    void RecordBytes(const char* bytes, int32_t length);
    bool ReadMarker(bool& marker);

    template <class T>
    void SerializeNumber(T& value);
    template <class T>
    void WriteEncoding(const T& value);
    template <class T>
    bool ReadEncoding(T& value);
    void SerializeFloat(float& value, float maxDelta);
    // The longest run packed at once: its bits are reserved and its padded images held on the
    // stack in one piece.
    static constexpr int32_t kFloatRun = 64;
    void WriteFloatRun(float* values, const float* maxDeltas, int32_t count);
    void ReadFloatRun(float* values, int32_t count);
    // The recorded images of the next `count` floats (how many lie inside the recorded state,
    // and where they start), and the next state's room for them.
    const uint8_t* TakeRecordedFloats(int32_t count, int32_t& inside);
    uint8_t* RecordRoom(int32_t width);

    BitStream* m_Stream;
    int32_t m_ReadPos = 0;
    const uint8_t* m_PreviousState = nullptr;
    int32_t m_PreviousSize = 0;
    dynamic_array<uint8_t>* m_NextState = nullptr;
    int32_t m_WritePos = 0;
    bool m_Changed = false;
    bool m_Reading = false;
    bool m_Ok = true;
};
