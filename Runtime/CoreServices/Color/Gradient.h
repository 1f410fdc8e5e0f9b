#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Color/ColorRGBA32.h"

// A colour gradient of up to eight colour keys and eight alpha keys sharing eight colour
// slots: colour key i is key[i].r, g, b at ctime[i], alpha key i is key[i].a at atime[i].
// Times are 16-bit fractions of 0..1 and are expected in ascending order; nothing sorts them.
// Stored as "GradientNEW".
struct Gradient
{
    static constexpr int kMaxKeys = 8;
    static constexpr uint16_t kTimeScale = 65535;

    ColorRGBA32 key[kMaxKeys];
    uint16_t ctime[kMaxKeys];
    uint16_t atime[kMaxKeys];
    uint8_t m_NumColorKeys;
    uint8_t m_NumAlphaKeys;

    // Opaque white from time 0 to 1 in both lists.
    Gradient();

    // The colour at t (nominally 0..1) in 16-bit fixed point.
    ColorRGBA32 Evaluate(float t) const;

    // The counts in use, never above the slots there are.
    int ColorKeyCount() const { return m_NumColorKeys < kMaxKeys ? m_NumColorKeys : kMaxKeys; }
    int AlphaKeyCount() const { return m_NumAlphaKeys < kMaxKeys ? m_NumAlphaKeys : kMaxKeys; }

    // After a read: counts above the slots are cut to 8 (a larger stored count would index
    // past the key arrays), and a list of fewer than two keys becomes a two-key list spanning
    // 0..1 with key 1 copied from key 0.
    void RepairKeysAfterLoad();

    static const char* GetTypeString() { return "GradientNEW"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    // The stored fields alone, without the repair a read ends with: for readers that must fix
    // the keys' byte order before the repair copies one key into another.
    template <class TransferFunction>
    void TransferStoredFields(TransferFunction& transfer);
};

template <class TransferFunction>
void Gradient::Transfer(TransferFunction& transfer)
{
    TransferStoredFields(transfer);
    if (transfer.IsReading())
        RepairKeysAfterLoad();
}

template <class TransferFunction>
void Gradient::TransferStoredFields(TransferFunction& transfer)
{
    static const char* const kKeyNames[kMaxKeys] = {"key0", "key1", "key2", "key3", "key4", "key5", "key6", "key7"};
    static const char* const kColorTimeNames[kMaxKeys] = {"ctime0", "ctime1", "ctime2", "ctime3",
                                                          "ctime4", "ctime5", "ctime6", "ctime7"};
    static const char* const kAlphaTimeNames[kMaxKeys] = {"atime0", "atime1", "atime2", "atime3",
                                                          "atime4", "atime5", "atime6", "atime7"};
    constexpr uint32_t kHiddenField = 0x1;
    for (int i = 0; i < kMaxKeys; ++i)
        transfer.Transfer(key[i], kKeyNames[i], kHiddenField);
    for (int i = 0; i < kMaxKeys; ++i)
        transfer.Transfer(ctime[i], kColorTimeNames[i], kHiddenField);
    for (int i = 0; i < kMaxKeys; ++i)
        transfer.Transfer(atime[i], kAlphaTimeNames[i], kHiddenField);
    transfer.Transfer(m_NumColorKeys, "m_NumColorKeys", kHiddenField);
    transfer.Transfer(m_NumAlphaKeys, "m_NumAlphaKeys", kHiddenField);
    transfer.Align();
}
