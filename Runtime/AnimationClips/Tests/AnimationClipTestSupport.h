#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/ObjectModel/Component.h"
#include "Runtime/SceneGraph/Player/TwoWayLinkList.h"

class AnimationClip;

// A motion user: its list links to clips, and it records every message it hears. It borrows the
// row of a component no class of this binary takes.
class MotionUserStandIn : public Component
{
    ORVEX_DECLARE_OBJECT_CLASS(MotionUserStandIn, Component, 33)
public:
    MotionUserStandIn(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) { links.SetOwner(this); }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        Super::Transfer(transfer);
    }
    static void RegisterHandlers();

    TwoWayLinkList links;
    std::vector<std::string> heard;
    // The order in which every user heard something, across users.
    static std::vector<MotionUserStandIn*>& HearingOrder();
};

AnimationClip* NewTestClip();
MotionUserStandIn* NewMotionUser();
void DestroyTestObject(Object* object);

// Stored values in one byte order, for fixtures written from the published layout.
class StoredClipBytes
{
public:
    explicit StoredClipBytes(bool bigEndian = false) : m_BigEndian(bigEndian) {}

    void U8(uint8_t value) { m_Bytes.push_back(value); }
    void U16(uint16_t value);
    void U32(uint32_t value);
    void I32(int32_t value) { U32(uint32_t(value)); }
    void I64(int64_t value);
    void F32(float value);
    void Floats(std::initializer_list<float> values)
    {
        for (float value : values)
            F32(value);
    }
    void Align();
    void String(const std::string& text);
    void Reference(int32_t fileID, int64_t pathID)
    {
        I32(fileID);
        I64(pathID);
    }

    const std::vector<uint8_t>& Bytes() const { return m_Bytes; }
    size_t Size() const { return m_Bytes.size(); }

private:
    bool m_BigEndian;
    std::vector<uint8_t> m_Bytes;
};

// Options of the stored baked-clip fixture; the defaults are a default constant.
struct StoredMuscleClipOptions
{
    // Stored m_IndexArray entries; empty means the 155 defaults.
    std::vector<int32_t> indexArray;
    std::vector<std::pair<float, float>> valueDeltas;
    bool loopTime = false;
    bool loopBlend = false;
    bool heightFromFeet = false;
    // Value constants of the clip's binding: {id, typeID, type, index}.
    std::vector<std::vector<uint32_t>> values;
};

// A baked clip as stored, written from the field tables.
void WriteStoredMuscleClip(StoredClipBytes& out, const StoredMuscleClipOptions& options);

// A stored clip: one rotation curve, one position curve, one float curve, one object-reference
// curve, one binding, one mapping entry and one event; the baked clip as given.
struct StoredClipOptions
{
    std::string name = "Clip";
    bool legacy = false;
    float sampleRate = 30.0f;
    uint32_t muscleClipSize = 4096;
    StoredMuscleClipOptions muscleClip;
};
void WriteStoredClip(StoredClipBytes& out, const StoredClipOptions& options);
// The clip WriteStoredClip describes, built in memory.
void FillClipLikeStoredFixture(AnimationClip& clip, const StoredClipOptions& options);
