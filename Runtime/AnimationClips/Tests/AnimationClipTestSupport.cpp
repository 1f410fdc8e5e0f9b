#include "Runtime/AnimationClips/Tests/AnimationClipTestSupport.h"

#include <cstring>

#include "Runtime/AnimationClips/Clips/AnimationClip.h"
#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/ObjectModel/MessageIdentifiers.h"
#include "Runtime/ObjectModel/ObjectClassDeclaration.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

ORVEX_IMPLEMENT_OBJECT_CLASS(MotionUserStandIn)

namespace
{
void HearMotionMessage(Object* receiver, int messageIndex, MessageData&)
{
    auto* user = static_cast<MotionUserStandIn*>(receiver);
    user->heard.emplace_back(GetMessageHandler().GetMessageName(messageIndex));
    MotionUserStandIn::HearingOrder().push_back(user);
}

void StoredIdentity(StoredClipBytes& out)
{
    out.Floats({0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1});
}

void StoredFloatArray(StoredClipBytes& out, uint32_t count)
{
    out.U32(count);
    for (uint32_t i = 0; i < count; ++i)
        out.F32(0.0f);
}

void StoredHandPose(StoredClipBytes& out)
{
    StoredIdentity(out);
    StoredFloatArray(out, 20);
    out.Floats({0, 0, 0, 0});
}
}  // namespace

void MotionUserStandIn::RegisterHandlers()
{
    RegisterMessageCallback(kClassID, kOnDidModifyMotion, &HearMotionMessage, 0);
    RegisterMessageCallback(kClassID, kOnDidDeleteMotion, &HearMotionMessage, 0);
}

std::vector<MotionUserStandIn*>& MotionUserStandIn::HearingOrder()
{
    static std::vector<MotionUserStandIn*> order;
    return order;
}

AnimationClip* NewTestClip()
{
    return static_cast<AnimationClip*>(Object::Produce(AnimationClip::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}

MotionUserStandIn* NewMotionUser()
{
    return static_cast<MotionUserStandIn*>(
        Object::Produce(MotionUserStandIn::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}

void DestroyTestObject(Object* object)
{
    DeleteObject(object);
}

void StoredClipBytes::U16(uint16_t value)
{
    uint8_t bytes[2];
    std::memcpy(bytes, &value, 2);
    if (m_BigEndian)
        std::swap(bytes[0], bytes[1]);
    m_Bytes.insert(m_Bytes.end(), bytes, bytes + 2);
}

void StoredClipBytes::U32(uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        m_Bytes.push_back(uint8_t(value >> (m_BigEndian ? (24 - 8 * i) : (8 * i))));
}

void StoredClipBytes::I64(int64_t value)
{
    const uint64_t bits = uint64_t(value);
    for (int i = 0; i < 8; ++i)
        m_Bytes.push_back(uint8_t(bits >> (m_BigEndian ? (56 - 8 * i) : (8 * i))));
}

void StoredClipBytes::F32(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    U32(bits);
}

void StoredClipBytes::Align()
{
    while (m_Bytes.size() % 4 != 0)
        m_Bytes.push_back(0);
}

void StoredClipBytes::String(const std::string& text)
{
    U32(uint32_t(text.size()));
    m_Bytes.insert(m_Bytes.end(), text.begin(), text.end());
    Align();
}

void WriteStoredMuscleClip(StoredClipBytes& out, const StoredMuscleClipOptions& options)
{
    // m_DeltaPose: root, look-at position and weight, four goals, two hands, muscles, TDoF.
    StoredIdentity(out);
    out.Floats({0, 0, 0, 0, 0, 0, 0, 0});
    out.U32(4);
    for (int goal = 0; goal < 4; ++goal)
    {
        StoredIdentity(out);
        out.Floats({0, 0, 0, 0, 0, 0, 0});
    }
    StoredHandPose(out);
    StoredHandPose(out);
    StoredFloatArray(out, 52);
    out.U32(7);
    for (int i = 0; i < 7 * 4; ++i)
        out.F32(0.0f);
    // m_StartX, m_LeftFootStartX, m_RightFootStartX, m_AverageSpeed.
    StoredIdentity(out);
    StoredIdentity(out);
    StoredIdentity(out);
    out.Floats({0, 0, 0, 0});
    // m_Clip: streamed (data, curveCount), dense (frames, curves, rate, begin, samples),
    // constant (data), then the value binding.
    out.U32(0);
    out.U32(0);
    out.I32(0);
    out.U32(0);
    out.Floats({0, 0});
    out.U32(0);
    out.U32(0);
    out.U32(uint32_t(options.values.size()));
    for (const std::vector<uint32_t>& value : options.values)
    {
        for (uint32_t word : value)
            out.U32(word);
    }
    // Start, stop, orientation offset, level, cycle offset, angular speed.
    out.Floats({0, 1, 0, 0, 0, 0});
    if (options.indexArray.empty())
    {
        out.U32(155);
        for (int i = 0; i < 155; ++i)
            out.I32(-1);
    }
    else
    {
        out.U32(uint32_t(options.indexArray.size()));
        for (int32_t index : options.indexArray)
            out.I32(index);
    }
    out.U32(uint32_t(options.valueDeltas.size()));
    for (const auto& [start, stop] : options.valueDeltas)
        out.Floats({start, stop});
    out.U32(0);
    // m_Mirror ... m_HeightFromFeet, then the alignment.
    const bool flags[10] = {false, options.loopTime, options.loopBlend, false, false, false, false, true, false,
                            options.heightFromFeet};
    for (bool flag : flags)
        out.U8(flag ? 1 : 0);
    out.Align();
}
