#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

// The keywords of the shader text and the scanner state each is known in. Groups: the common
// words (structure, switches, state commands and their value words), known in the initial state
// and in the states without a block of their own; the declarations (`SetTexture`, texture
// dimensions, sub-program declarations), known in the initial state and texture blocks; and the
// words of each state itself (channel names after `Bind`, comparison names after `ZTest`, the
// fog, stencil and texture block words, texgen modes). A state's own words win over the others.
struct ShaderTextKeyword
{
    const char* text;
    int32_t token;
    int32_t value;
    int32_t nextState;  // a ShaderTextScanner::State, or -1 to stay
};

constexpr size_t kLongestShaderTextKeyword = 24;

// A cheap hash of a lower-cased word (length, first, middle and last byte); the table compares
// the whole word.
inline uint32_t HashShaderTextWord(const char* lowered, size_t length)
{
    return (static_cast<uint32_t>(static_cast<uint8_t>(lowered[0])) * 0x9E3779B1u) ^
           (static_cast<uint32_t>(static_cast<uint8_t>(lowered[length - 1])) * 0x85EBCA77u) ^
           (static_cast<uint32_t>(static_cast<uint8_t>(lowered[length / 2])) * 0x27D4EB2Fu) ^
           (static_cast<uint32_t>(length) * 0xC2B2AE3Du);
}

// The keywords one scanner state knows, its own groups merged in their order.
class ShaderTextKeywordTable
{
public:
    // `lowered` holds `length` lower-case bytes, zero-filled to kLongestShaderTextKeyword;
    // `hash` is HashShaderTextWord of them.
    const ShaderTextKeyword* Find(const char* lowered, size_t length, uint32_t hash) const
    {
        static_assert(kLongestShaderTextKeyword == 24);
        uint64_t word[3];
        std::memcpy(word, lowered, sizeof(word));
        for (uint32_t index = Reduce(hash);; index = (index + 1) & (kSlotCount - 1))
        {
            const Slot& slot = m_Slots[index];
            if (slot.entry == nullptr)
                return nullptr;
            if (slot.length == length && slot.lowered[0] == word[0] && slot.lowered[1] == word[1] &&
                slot.lowered[2] == word[2])
                return slot.entry;
        }
    }
    // Keeps the first of equal words: the groups are added in the state's order.
    void Add(const ShaderTextKeyword& entry);

private:
    static constexpr uint32_t kSlotCount = 512;  // a power of two, at least twice the largest state's words
    static uint32_t Reduce(uint32_t hash) { return (hash >> 16 ^ hash) & (kSlotCount - 1); }

    struct Slot
    {
        const ShaderTextKeyword* entry = nullptr;
        uint32_t length = 0;
        uint64_t lowered[kLongestShaderTextKeyword / 8] = {};  // zero-filled, compared as three words
    };
    Slot m_Slots[kSlotCount];
};

// One table per scanner state, indexed by ShaderTextScanner::State; the colour-material state
// reads its two words apart and has an empty table.
const ShaderTextKeywordTable* GetShaderTextKeywordTables();
