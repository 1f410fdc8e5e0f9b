#pragma once

#include <cstdint>
#include <string>

class BitStream;

// The identity every peer knows a network view by: a scene ID (qualified by its level prefix)
// or an ID allocated at run time from a batch the server handed to a player. All zero is the
// unassigned ID. Same twelve bytes as the managed struct.
struct NetworkViewID
{
    uint32_t m_LevelPrefix = 0;
    uint32_t m_ID = 0;
    uint32_t m_Type = 0;   // 1 scene, 0 allocated

    static const char* GetTypeString() { return "NetworkViewID"; }
    // The level prefix is a session's, never stored.
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_ID, "m_ID");
        transfer.Transfer(m_Type, "m_Type");
    }

    static constexpr uint32_t kSceneType = 1;
    static constexpr uint32_t kAllocatedType = 0;

    // The compact form: 16 bits for small IDs, 32 for larger ones; an ID beyond the 32-bit
    // form's fields is written with its fields cut to their widths.
    void Write(BitStream& stream) const;
    // False when too few bits remain; the ID is then zero or partly filled.
    bool Read(BitStream& stream);
    std::string ToString() const;
    void SetSceneID(uint32_t id)
    {
        m_LevelPrefix = 0;
        m_ID = id;
        m_Type = kSceneType;
    }
    void SetAllocatedID(uint32_t id)
    {
        m_LevelPrefix = 0;
        m_ID = id;
        m_Type = kAllocatedType;
    }
    void SetLevelPrefix(uint32_t prefix) { m_LevelPrefix = prefix; }
    bool IsSceneID() const { return m_Type == kSceneType; }

    bool operator==(const NetworkViewID& other) const
    {
        return m_LevelPrefix == other.m_LevelPrefix && m_ID == other.m_ID && m_Type == other.m_Type;
    }
    bool operator!=(const NetworkViewID& other) const { return !(*this == other); }
};
static_assert(sizeof(NetworkViewID) == 12, "the managed struct has the same layout");
