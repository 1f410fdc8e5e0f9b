#include "Runtime/Networking/Multiplayer/NetValuePacker.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Platform/RakNet/BitStream.h"
#include "Platform/RakNet/StringCompressor.h"
#include "Runtime/CoreServices/Math/Quaternion.h"
#include "Runtime/CoreServices/Math/Vector3.h"
#include "Runtime/Networking/Multiplayer/NetworkViewID.h"

NetValuePacker::NetValuePacker(BitStream& stream, dynamic_array<uint8_t>* nextState, const uint8_t* previousState,
                               int32_t previousSize, bool reading)
    : m_Stream(&stream),
      m_PreviousState(previousState),
      m_PreviousSize(previousState != nullptr && previousSize > 0 ? previousSize : 0),
      m_NextState(nextState),
      m_Reading(reading)
{
}

NetValuePacker::NetValuePacker(BitStream& stream, bool reading) : m_Stream(&stream), m_Reading(reading)
{
}

int32_t NetValuePacker::TakeRecordedSpan(int64_t width)
{
    const int64_t start = m_ReadPos;
    if (start + width <= m_PreviousSize)
    {
        m_ReadPos = int32_t(start + width);
        return int32_t(start);
    }
    // Every later value lies beyond the state as well: the position rests at its end.
    m_ReadPos = m_PreviousSize;
    return -1;
}

template <class T>
void NetValuePacker::TakeRecorded(T& out)
{
    const int32_t start = TakeRecordedSpan(sizeof(T));
    if (start >= 0)
        std::memcpy(&out, m_PreviousState + start, sizeof(T));
    else
        out = T{};
}

std::string NetValuePacker::TakeRecordedBytes()
{
    if (int64_t(m_ReadPos) + 4 > m_PreviousSize)
        return std::string();   // the length itself is missing: nothing is consumed
    int32_t length = 0;
    std::memcpy(&length, m_PreviousState + TakeRecordedSpan(4), 4);
    if (length <= 0)
        return std::string();
    const int32_t start = TakeRecordedSpan(length);
    return start >= 0 ? std::string(reinterpret_cast<const char*>(m_PreviousState + start), size_t(length))
                      : std::string();
}

// A fixed width, so that the copy is one store.
template <class T>
void NetValuePacker::Record(const T& value)
{
    if (!IsDelta())
        return;
    const size_t needed = size_t(m_WritePos) + sizeof(T);
    if (needed > m_NextState->capacity())
        m_NextState->reserve(std::max(needed, m_NextState->capacity() * 2));   // one growth per doubling
    m_NextState->resize_uninitialized(needed);
    std::memcpy(m_NextState->data() + m_WritePos, &value, sizeof(T));
    m_WritePos += int32_t(sizeof(T));
}

// The next state ends at the write position after every value; what follows it is dropped.
void NetValuePacker::Record(const void* bytes, int32_t width)
{
    if (!IsDelta())
        return;
    const size_t needed = size_t(m_WritePos) + size_t(width);
    if (needed > m_NextState->capacity())
        m_NextState->reserve(std::max(needed, m_NextState->capacity() * 2));   // one growth per doubling
    m_NextState->resize_uninitialized(needed);
    std::memcpy(m_NextState->data() + m_WritePos, bytes, size_t(width));
    m_WritePos += width;
}

void NetValuePacker::RecordBytes(const char* bytes, int32_t length)
{
    Record(&length, 4);
    if (length > 0)
        Record(bytes, length);
}

bool NetValuePacker::ReadMarker(bool& marker)
{
    if (m_Stream->Read(marker))
        return true;
    m_Ok = false;
    return false;
}

template <class T>
void NetValuePacker::WriteEncoding(const T& value)
{
    if constexpr (std::is_same_v<T, NetworkViewID>)
        value.Write(*m_Stream);
    else
        m_Stream->Write(value);
}

template <class T>
bool NetValuePacker::ReadEncoding(T& value)
{
    if constexpr (std::is_same_v<T, NetworkViewID>)
        return value.Read(*m_Stream);
    else
        return m_Stream->Read(value);
}

template <class T>
void NetValuePacker::SerializeNumber(T& value)
{
    if (!IsDelta())
    {
        T incoming;
        if (m_Reading && ReadEncoding(incoming))
            value = incoming;
        else if (m_Reading)
            m_Ok = false;
        else
        {
            WriteEncoding(value);
            m_Changed = true;
        }
        return;
    }
    T recorded;
    TakeRecorded(recorded);
    if (!m_Reading)
    {
        if (std::memcmp(&value, &recorded, sizeof(T)) == 0 || value == recorded)
        {
            m_Stream->Write0();
            Record(recorded);
            return;
        }
        m_Stream->Write1();
        WriteEncoding(value);
        Record(value);
        m_Changed = true;
        return;
    }
    bool marker = false;
    if (!ReadMarker(marker) || !marker)
        value = recorded;
    else
    {
        T incoming;
        if (ReadEncoding(incoming))
            value = incoming;
        else
        {
            m_Ok = false;
            value = recorded;
        }
    }
    Record(value);
}

// The delta read of a float is the one a view's state makes most often: marker and value
// read here, without the general number path.
void NetValuePacker::SerializeFloat(float& value, float maxDelta)
{
    if (!IsDelta())
        return SerializeNumber(value);
    float recorded;
    TakeRecorded(recorded);
    if (m_Reading)
    {
        uint64_t bits = 0;
        if (m_Stream->GetNumberOfUnreadBits() == 0)
        {
            m_Ok = false;
            value = recorded;
        }
        else if (!m_Stream->ReadBit())
            value = recorded;
        else if (m_Stream->ReadValueBits(bits, 32))
        {
            const uint32_t narrowed = uint32_t(bits);
            std::memcpy(&value, &narrowed, 4);
        }
        else
        {
            m_Ok = false;
            value = recorded;
        }
        Record(value);
        return;
    }
    // A negative allowance sends every time; a NaN difference counts as changed, except between
    // equal bits (an unchanged infinity or NaN is not sent again with every state).
    const bool sameBits = std::memcmp(&value, &recorded, sizeof(float)) == 0;
    if ((sameBits && maxDelta >= 0.0f) || std::fabs(value - recorded) <= maxDelta)
    {
        m_Stream->Write0();
        Record(recorded);
        return;
    }
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    m_Stream->WriteValueBits(uint64_t(1) << 32 | bits, 33);   // the marker and the value at once
    Record(value);
    m_Changed = true;
}

// Each float lies inside the recorded state or, like every one after it, past its end.
inline const uint8_t* NetValuePacker::TakeRecordedFloats(int32_t count, int32_t& inside)
{
    const int32_t start = m_ReadPos;
    const int64_t left = int64_t(m_PreviousSize) - start;
    inside = int32_t(std::clamp<int64_t>(left / 4, 0, count));
    m_ReadPos = int64_t(start) + int64_t(count) * 4 <= m_PreviousSize ? start + count * 4 : m_PreviousSize;
    return m_PreviousState + start;
}

inline uint8_t* NetValuePacker::RecordRoom(int32_t width)
{
    const size_t needed = size_t(m_WritePos) + size_t(width);
    if (needed > m_NextState->capacity())
        m_NextState->reserve(std::max(needed, m_NextState->capacity() * 2));
    m_NextState->resize_uninitialized(needed);
    uint8_t* room = m_NextState->data() + m_WritePos;
    m_WritePos += width;
    return room;
}

namespace
{
// The recorded images of a run: in place when the recorded state holds them all, else a copy
// of what it holds followed by zeros.
const uint8_t* RecordedImages(const uint8_t* recorded, int32_t inside, int32_t count, uint8_t* padded)
{
    if (inside == count)
        return recorded;
    if (inside > 0)
        std::memcpy(padded, recorded, size_t(inside) * 4);
    std::memset(padded + size_t(inside) * 4, 0, size_t(count - inside) * 4);
    return padded;
}
}  // namespace

void NetValuePacker::WriteFloatRun(float* values, const float* maxDeltas, int32_t count)
{
    int32_t inside = 0;
    const uint8_t* recordedState = TakeRecordedFloats(count, inside);
    uint8_t padded[kFloatRun * 4];
    const uint8_t* recorded = RecordedImages(recordedState, inside, count, padded);
    uint8_t* next = RecordRoom(count * 4);
    uint32_t changed = 0;
    BitStream::Appender out(*m_Stream, BitSize_t(count) * 33);
    for (int32_t i = 0; i < count; ++i)
    {
        uint32_t bits;
        std::memcpy(&bits, &values[i], 4);
        uint32_t image;
        std::memcpy(&image, recorded + size_t(i) * 4, 4);
        float recordedValue;
        std::memcpy(&recordedValue, &image, 4);
        // As a single float: equal bits stay unless the allowance is negative.
        const bool kept = (bits == image && maxDeltas[i] >= 0.0f) || std::fabs(values[i] - recordedValue) <= maxDeltas[i];
        out.Put(kept ? 0 : (uint64_t(1) << 32 | bits), kept ? 1 : 33);
        const uint32_t nextImage = kept ? image : bits;
        std::memcpy(next + size_t(i) * 4, &nextImage, 4);
        changed |= kept ? 0u : 1u;
    }
    m_Changed = m_Changed || changed != 0;
}

void NetValuePacker::ReadFloatRun(float* values, int32_t count)
{
    int32_t inside = 0;
    const uint8_t* recordedState = TakeRecordedFloats(count, inside);
    uint8_t padded[kFloatRun * 4];
    const uint8_t* recorded = RecordedImages(recordedState, inside, count, padded);
    uint8_t* next = RecordRoom(count * 4);
    BitStream& stream = *m_Stream;
    // While a marker and a value are surely unread, straight from the buffer's windows; the
    // rest float by float.
    int32_t i = 0;
    BitSize_t last = 0;
    if (stream.LastWindowedOffset(33, last))
    {
        BitSize_t offset = stream.GetReadOffset();
        const uint8_t* data = stream.GetData();   // a local: the stores below would make it reload
        for (; i < count && offset <= last; ++i)
        {
            uint64_t window;
            std::memcpy(&window, data + (offset >> 3), 8);
            window = __builtin_bswap64(window) << (offset & 7);
            const bool marker = (window >> 63) != 0;
            uint32_t image;
            std::memcpy(&image, recorded + size_t(i) * 4, 4);
            image = marker ? uint32_t(window >> 31) : image;
            offset += marker ? 33 : 1;
            std::memcpy(&values[i], &image, 4);
            std::memcpy(next + size_t(i) * 4, &image, 4);
        }
        stream.SetReadOffset(offset);
    }
    for (; i < count; ++i)
    {
        uint32_t image;
        std::memcpy(&image, recorded + size_t(i) * 4, 4);
        if (stream.GetNumberOfUnreadBits() == 0)
            m_Ok = false;
        else if (stream.ReadBit())
        {
            uint64_t incoming = 0;
            if (stream.ReadValueBits(incoming, 32))
                image = uint32_t(incoming);
            else
                m_Ok = false;
        }
        std::memcpy(&values[i], &image, 4);
        std::memcpy(next + size_t(i) * 4, &image, 4);
    }
}

void NetValuePacker::Serialize(float* values, const float* maxDeltas, int32_t count)
{
    if (count <= 0)
        return;
    if (!IsDelta())
    {
        for (int32_t i = 0; i < count; ++i)
            SerializeNumber(values[i]);
        return;
    }
    if (count <= kFloatRun)   // a view's state
        return m_Reading ? ReadFloatRun(values, count) : WriteFloatRun(values, maxDeltas, count);
    // In bounded runs, each held on the stack while it is packed.
    for (int32_t done = 0; done < count; done += kFloatRun)
    {
        const int32_t run = std::min(kFloatRun, count - done);
        if (m_Reading)
            ReadFloatRun(values + done, run);
        else
            WriteFloatRun(values + done, maxDeltas + done, run);
    }
}

void NetValuePacker::Serialize(bool& value)
{
    // A reading pass skips the recorded byte: a bool always travels.
    const int32_t recordedAt = IsDelta() ? TakeRecordedSpan(1) : -1;
    const uint8_t recordedByte = !m_Reading && recordedAt >= 0 ? m_PreviousState[recordedAt] : 0;
    if (m_Reading)
    {
        bool incoming = false;
        if (m_Stream->Read(incoming))
            value = incoming;
        else
            m_Ok = false;
    }
    else
    {
        m_Stream->Write(value);
        if (!IsDelta() || (recordedByte != 0) != value)
            m_Changed = true;
    }
    const uint8_t image = value ? 1 : 0;
    Record(image);
}

void NetValuePacker::Serialize(uint8_t& value)
{
    SerializeNumber(value);
}

void NetValuePacker::Serialize(int16_t& value)
{
    SerializeNumber(value);
}

void NetValuePacker::Serialize(int32_t& value)
{
    SerializeNumber(value);
}

void NetValuePacker::Serialize(float& value, float maxDelta)
{
    SerializeFloat(value, maxDelta);
}

void NetValuePacker::Serialize(Vector3f& value, float maxDelta)
{
    SerializeFloat(value.x, maxDelta);
    SerializeFloat(value.y, maxDelta);
    SerializeFloat(value.z, maxDelta);
}

void NetValuePacker::Serialize(Quaternionf& value, float maxDelta)
{
    SerializeFloat(value.x, maxDelta);
    SerializeFloat(value.y, maxDelta);
    SerializeFloat(value.z, maxDelta);
    SerializeFloat(value.w, maxDelta);
}

void NetValuePacker::Serialize(NetworkViewID& value)
{
    SerializeNumber(value);
}

void NetValuePacker::Serialize(std::string& value)
{
    StringCompressor& compressor = StringCompressor::Instance();
    if (!IsDelta())
    {
        if (!m_Reading)
        {
            compressor.EncodeString(value, kStringLimit, *m_Stream);
            m_Changed = true;
        }
        else if (!compressor.DecodeString(value, kStringLimit, *m_Stream))
        {
            value.clear();
            m_Ok = false;
        }
        return;
    }
    const std::string recorded = TakeRecordedBytes();
    if (!m_Reading)
    {
        if (value == recorded)
        {
            m_Stream->Write0();
            RecordBytes(recorded.data(), int32_t(recorded.size()));
            return;
        }
        m_Stream->Write1();
        compressor.EncodeString(value, kStringLimit, *m_Stream);
        RecordBytes(value.data(), int32_t(value.size()));
        m_Changed = true;
        return;
    }
    bool marker = false;
    std::string incoming;
    if (ReadMarker(marker) && marker && compressor.DecodeString(incoming, kStringLimit, *m_Stream))
        value = incoming;
    else
    {
        if (marker)
            m_Ok = false;
        value = recorded;
    }
    RecordBytes(value.data(), int32_t(value.size()));
}

void NetValuePacker::Serialize(uint8_t* data, int32_t length)
{
    if (length < 0)
        length = 0;
    if (!IsDelta())
    {
        if (!m_Reading)
        {
            m_Stream->Write(reinterpret_cast<const char*>(data), uint32_t(length));
            m_Changed = true;
        }
        else if (!m_Stream->Read(reinterpret_cast<char*>(data), uint32_t(length)))
            m_Ok = false;
        return;
    }
    const std::string recorded = TakeRecordedBytes();
    auto copyRecorded = [&] {
        std::memset(data, 0, size_t(length));
        std::memcpy(data, recorded.data(), std::min(recorded.size(), size_t(length)));
    };
    if (!m_Reading)
    {
        if (recorded.size() == size_t(length) && std::memcmp(recorded.data(), data, size_t(length)) == 0)
        {
            m_Stream->Write0();
            RecordBytes(recorded.data(), int32_t(recorded.size()));
            return;
        }
        m_Stream->Write1();
        m_Stream->Write(reinterpret_cast<const char*>(data), uint32_t(length));
        RecordBytes(reinterpret_cast<const char*>(data), length);
        m_Changed = true;
        return;
    }
    bool marker = false;
    if (!ReadMarker(marker) || !marker)
        copyRecorded();
    else if (!m_Stream->Read(reinterpret_cast<char*>(data), uint32_t(length)))
    {
        m_Ok = false;
        copyRecorded();
    }
    RecordBytes(reinterpret_cast<const char*>(data), length);
}

void NetValuePacker::SerializeIntAsBool(int32_t& value)
{
    bool flag = value != 0;
    Serialize(flag);
    value = flag ? 1 : 0;
}

void NetValuePacker::SerializeCharacter(uint16_t& value)
{
    uint8_t low = uint8_t(value & 0xFF);
    Serialize(low);
    value = uint16_t((value & 0xFF00) | low);
}
