/*
 * Packs a view ID into 16 or 32 bits and reads it back. Leading bits tell the form and the kind: 0
 * opens the short form, 1 then 0 the long one, and the next bit is 1 for an allocated ID. Write
 * and Read must agree on these bits and on the field widths and order.
 */
#include "Runtime/Networking/Multiplayer/NetworkViewID.h"

#include <cstdio>

#include "Platform/RakNet/BitStream.h"

namespace
{
void WriteField(BitStream& stream, uint32_t value, BitSize_t bits)
{
    stream.WriteBits(reinterpret_cast<const uint8_t*>(&value), bits, true);
}

uint32_t ReadField(BitStream& stream, BitSize_t bits)
{
    // Starts at zero because a field narrower than 32 bits does not fill the whole value.
    uint32_t value = 0;
    stream.ReadBits(reinterpret_cast<uint8_t*>(&value), bits, true);
    return value;
}

// The first limit is exclusive (10 bits hold 0 to 1023); the other two are the largest values of 4
// and 14 bits.
constexpr uint32_t kShortSceneIDLimit = 1024;
constexpr uint32_t kShortPrefixLimit = 15;
constexpr uint32_t kShortAllocatedLimit = 16383;
}  // namespace

void NetworkViewID::Write(BitStream& stream) const
{
    if (IsSceneID())
    {
        // Both must fit: ID 1023 with prefix 15 takes 2 + 4 + 10 = 16 bits, while ID 1024 or
        // prefix 16 moves to 3 + 15 + 14 = 32.
        if (m_ID < kShortSceneIDLimit && m_LevelPrefix <= kShortPrefixLimit)
        {
            stream.Write0();
            stream.Write0();
            WriteField(stream, m_LevelPrefix, 4);
            WriteField(stream, m_ID, 10);
            return;
        }
        stream.Write1();
        stream.Write0();
        stream.Write0();
        WriteField(stream, m_LevelPrefix, 15);
        WriteField(stream, m_ID, 14);
        return;
    }
    if (m_ID <= kShortAllocatedLimit)
    {
        stream.Write0();
        stream.Write1();
        WriteField(stream, m_ID, 14);
        return;
    }
    stream.Write1();
    stream.Write0();
    stream.Write1();
    WriteField(stream, m_ID, 29);
}

bool NetworkViewID::Read(BitStream& stream)
{
    *this = NetworkViewID();
    if (stream.GetNumberOfUnreadBits() < 16)
        return false;
    const bool longForm = stream.ReadBit();
    bool wideForm = false;
    if (longForm)
    {
        wideForm = stream.ReadBit();
        // Two bits are already consumed, so 30 remain of a 32-bit form and 62 of a 64-bit one.
        if (stream.GetNumberOfUnreadBits() < (wideForm ? 62u : 30u))
            return false;
    }
    const bool allocated = stream.ReadBit();
    m_Type = allocated ? kAllocatedType : kSceneType;
    if (wideForm)
        return true;   // a form nothing writes: the kind alone is known
    if (allocated)
        m_ID = ReadField(stream, longForm ? 29 : 14);
    else
    {
        m_LevelPrefix = ReadField(stream, longForm ? 15 : 4);
        m_ID = ReadField(stream, longForm ? 14 : 10);
    }
    return true;
}

std::string NetworkViewID::ToString() const
{
    char text[128];
    if (IsSceneID())
        std::snprintf(text, sizeof(text), "SceneID: %u Level Prefix: %u", m_ID, m_LevelPrefix);
    else
        std::snprintf(text, sizeof(text), "AllocatedID: %u", m_ID);
    return text;
}
