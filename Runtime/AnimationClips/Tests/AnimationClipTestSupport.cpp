/*
 * Builds the clip fixtures twice over, as a stored byte stream and as a live object with matching
 * values, and supplies a component that logs the motion messages it hears. The stream carries no
 * names or offsets, so the order of the write calls is the layout. Small writers append fields to
 * one buffer, WriteStoredMuscleClip strings them into a baked clip, and WriteStoredClip places
 * that baked clip in the middle of a whole clip. Multi-byte numbers go out in the byte order
 * chosen when the buffer was made.
 */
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
// Handles both motion messages; the stored message name tells them apart. The cast holds because
// RegisterHandlers ties this function to the MotionUserStandIn class ID alone.
void HearMotionMessage(Object* receiver, int messageIndex, MessageData&)
{
    auto* user = static_cast<MotionUserStandIn*>(receiver);
    user->heard.emplace_back(GetMessageHandler().GetMessageName(messageIndex));
    MotionUserStandIn::HearingOrder().push_back(user);
}

// Twelve floats in groups of four, 48 bytes: zero translation, the quaternion (0, 0, 0, 1) and
// unit scale.
void StoredIdentity(StoredClipBytes& out)
{
    out.Floats({0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1});
}

// The count goes before the elements, so a count of 20 takes 4 + 80 = 84 bytes.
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

// One list serves the whole process and is built on first use. It comes back by reference, so a
// caller can also clear it, and its pointers own nothing.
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

// Shifting the value instead of copying its memory makes the result independent of the host's byte
// order: 0x1234 becomes 34 12 00 00, or 00 00 12 34 when big-endian.
void StoredClipBytes::U32(uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        m_Bytes.push_back(uint8_t(value >> (m_BigEndian ? (24 - 8 * i) : (8 * i))));
}

void StoredClipBytes::I64(int64_t value)
{
    // Shifting an unsigned copy brings in zeros rather than the sign; -1 still gives eight FF
    // bytes.
    const uint64_t bits = uint64_t(value);
    for (int i = 0; i < 8; ++i)
        m_Bytes.push_back(uint8_t(bits >> (m_BigEndian ? (56 - 8 * i) : (8 * i))));
}

// The bit pattern is copied into an integer so that U32 applies the byte order: 1.0f is 0x3F800000
// and is stored little-endian as 00 00 80 3F.
void StoredClipBytes::F32(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    U32(bits);
}

// Padding is counted from the start of the buffer, not of the last field. A size of 5 grows to 8,
// and a size of 8 stays as it is.
void StoredClipBytes::Align()
{
    while (m_Bytes.size() % 4 != 0)
        m_Bytes.push_back(0);
}

// The stored length leaves out the padding: "Hips/Spine" takes 4 bytes of length, 10 of text and 2
// of padding.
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
    // Only the outer count is stored. Each entry must therefore hold exactly its four words, or
    // every field after it shifts.
    for (const std::vector<uint32_t>& value : options.values)
    {
        for (uint32_t word : value)
            out.U32(word);
    }
    // Start, stop, orientation offset, level, cycle offset, angular speed.
    out.Floats({0, 1, 0, 0, 0, 0});
    // An empty option selects the default table of 155 entries of -1, so this option cannot ask
    // for a stored array of length zero.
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
    // The count is of pairs, not floats: one pair takes 4 + 8 bytes.
    out.U32(uint32_t(options.valueDeltas.size()));
    for (const auto& [start, stop] : options.valueDeltas)
        out.Floats({start, stop});
    out.U32(0);
    // m_Mirror ... m_HeightFromFeet, then the alignment.
    const bool flags[10] = {false, options.loopTime, options.loopBlend, false, false, false, false, true, false,
                            options.heightFromFeet};
    // One byte per flag gives ten bytes; after the four-byte fields before them, the alignment
    // adds two more.
    for (bool flag : flags)
        out.U8(flag ? 1 : 0);
    out.Align();
}

namespace
{
// Time, value, in slope and out slope, 1 + 4 + 4 + 4 floats. FillClipLikeStoredFixture repeats
// these numbers.
void StoredQuaternionKey(StoredClipBytes& out, float time)
{
    out.Floats({time, 0, 0, 0, 1, 0.25f, 0, 0, 0, 0.5f, 0, 0, 0});
}

void StoredVectorKey(StoredClipBytes& out, float time)
{
    out.Floats({time, 1, 2, 3, 0, 0, 0, 0, 0, 0});
}

void StoredWrapModes(StoredClipBytes& out)
{
    out.I32(2);
    out.I32(2);
    out.I32(4);
}
}  // namespace

// Every array starts with its count, and an empty one still stores a zero. Dropping such a line
// would make a reader take the next field for the count.
void WriteStoredClip(StoredClipBytes& out, const StoredClipOptions& options)
{
    out.String(options.name);
    out.U8(options.legacy ? 1 : 0);
    out.U8(0);  // m_Compressed
    out.U8(1);  // m_UseHighQualityCurve
    // The three flag bytes follow an aligned string, so this adds one byte.
    out.Align();
    // m_RotationCurves: one curve of two keys on "Hips".
    out.U32(1);
    out.U32(2);
    StoredQuaternionKey(out, 0.0f);
    StoredQuaternionKey(out, 0.5f);
    StoredWrapModes(out);
    out.String("Hips");
    out.U32(0);  // m_CompressedRotationCurves
    out.U32(0);  // m_EulerCurves
    out.U32(1);  // m_PositionCurves
    out.U32(1);
    StoredVectorKey(out, 0.25f);
    StoredWrapModes(out);
    out.String("Hips/Spine");
    out.U32(0);  // m_ScaleCurves
    // m_FloatCurves: one Animator curve.
    out.U32(1);
    out.U32(1);
    out.Floats({0.0f, 0.75f, 0.0f, 0.0f});
    StoredWrapModes(out);
    out.String("RootT.y");
    out.String("");
    out.I32(95);
    out.Reference(0, 0);
    // m_PPtrCurves: one curve of two keys.
    out.U32(1);
    out.U32(2);
    out.F32(0.0f);
    out.Reference(0, 0);
    out.F32(1.0f);
    out.Reference(0, 0);
    out.String("m_Sprite");
    out.String("Body");
    out.I32(212);
    out.Reference(0, 0);
    out.F32(options.sampleRate);
    out.I32(2);  // m_WrapMode
    out.Floats({1, 2, 3, 4, 5, 6});
    // The size is written as the option gives it and is not measured from the baked clip that
    // follows.
    out.U32(options.muscleClipSize);
    WriteStoredMuscleClip(out, options.muscleClip);
    // m_ClipBindingConstant: one binding, one mapping entry.
    out.U32(1);
    out.U32(0x1234u);
    out.U32(2);
    out.Reference(0, 0);
    // Two bytes and two single bytes make four, so the next field is aligned without padding.
    out.U16(4);
    out.U8(0);
    out.U8(0);
    out.U32(1);
    out.Reference(0, 0);
    // m_Events: one event.
    out.U32(1);
    out.F32(0.5f);
    out.String("OnStep");
    out.String("left");
    out.Reference(0, 0);
    out.F32(1.5f);
    out.I32(7);
    out.I32(1);
}

// The literals here mirror those in WriteStoredClip, such as key times 0 and 0.5 on "Hips"; a
// change to one side needs the same change on the other.
void FillClipLikeStoredFixture(AnimationClip& clip, const StoredClipOptions& options)
{
    clip.SetName(options.name.c_str());
    clip.SetLegacy(options.legacy);
    clip.SetSampleRate(options.sampleRate);
    QuaternionCurve rotation;
    for (float time : {0.0f, 0.5f})
    {
        QuaternionKeyframe key;
        key.time = time;
        key.value = Quaternionf(0, 0, 0, 1);
        key.inSlope = Quaternionf(0.25f, 0, 0, 0);
        key.outSlope = Quaternionf(0.5f, 0, 0, 0);
        rotation.curve.m_Curve.push_back(key);
    }
    rotation.curve.m_Path = "Hips";
    clip.GetRotationCurves().push_back(rotation);
    Vector3Curve position;
    Vector3Keyframe key;
    key.time = 0.25f;
    key.value = Vector3f(1, 2, 3);
    position.curve.m_Curve.push_back(key);
    position.curve.m_Path = "Hips/Spine";
    clip.GetPositionCurves().push_back(position);
    FloatCurve animator;
    animator.curve.AddKey(Keyframe(0.0f, 0.75f, 0.0f, 0.0f));
    animator.attribute = "RootT.y";
    animator.classID = 95;
    clip.GetFloatCurves().push_back(animator);
    PPtrCurve sprites;
    sprites.curve.resize(2);
    sprites.curve[1].time = 1.0f;
    sprites.attribute = "m_Sprite";
    sprites.path = "Body";
    sprites.classID = 212;
    clip.GetPPtrCurves().push_back(sprites);
    clip.SetBounds(AABB(Vector3f(1, 2, 3), Vector3f(4, 5, 6)));
}
