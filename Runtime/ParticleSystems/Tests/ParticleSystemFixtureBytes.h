#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

// The stored bytes of a default particle system, written field by field from the published
// layout in either byte order, independently of the engine's transfer code.
class ParticleFixtureBytes
{
public:
    explicit ParticleFixtureBytes(bool bigEndian) : m_BigEndian(bigEndian) {}

    const std::vector<uint8_t>& Bytes() const { return m_Bytes; }

    void U8(uint8_t value) { m_Bytes.push_back(value); }
    void U16(uint16_t value) { Scalar(&value, 2); }
    void I32(int32_t value) { Scalar(&value, 4); }
    void U32(uint32_t value) { Scalar(&value, 4); }
    void I64(int64_t value) { Scalar(&value, 8); }
    void F32(float value) { Scalar(&value, 4); }
    void Align()
    {
        while (m_Bytes.size() % 4 != 0)
            m_Bytes.push_back(0);
    }
    void Bool(bool value) { U8(value ? 1 : 0); }
    void Reference()
    {
        I32(0);
        I64(0);
    }
    void Enabled(bool value)
    {
        Bool(value);
        Align();
    }

    // A two-key flat curve, clamped on both sides, rotation order 4.
    void FlatCurve(float value)
    {
        I32(2);
        for (float time : {0.0f, 1.0f})
        {
            F32(time);
            F32(value);
            F32(0.0f);
            F32(0.0f);
        }
        I32(2);
        I32(2);
        I32(4);
    }
    // "scalar", "maxCurve" (flat 1), "minCurve" (flat 0), "minMaxState" 0 and two zero bytes.
    void StoredMinMaxCurve(float scalar)
    {
        F32(scalar);
        FlatCurve(1.0f);
        FlatCurve(0.0f);
        U16(0);
        Align();
    }
    // Opaque white from time 0 to 1 in both key lists.
    void WhiteGradient()
    {
        for (int i = 0; i < 8; ++i)
            U32(i < 2 ? 0xFFFFFFFFu : 0u);
        for (int list = 0; list < 2; ++list)
            for (int i = 0; i < 8; ++i)
                U16(i == 1 ? 65535 : 0);
        U8(2);
        U8(2);
        Align();
    }
    void StoredMinMaxGradient()
    {
        WhiteGradient();
        WhiteGradient();
        U32(0xFFFFFFFFu);
        U32(0xFFFFFFFFu);
        U16(0);
        Align();
    }

private:
    void Scalar(const void* value, size_t size)
    {
        uint8_t bytes[8];
        std::memcpy(bytes, value, size);
        for (size_t i = 0; i < size; ++i)
            m_Bytes.push_back(m_BigEndian ? bytes[size - 1 - i] : bytes[i]);
    }

    bool m_BigEndian;
    std::vector<uint8_t> m_Bytes;
};

// A loose default system: no game object, every setting at its constructed value.
std::vector<uint8_t> DefaultParticleSystemBytes(bool bigEndian);
