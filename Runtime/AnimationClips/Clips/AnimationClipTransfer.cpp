// The field routine of the animation clip under the six transfer visitors.

#include <cstring>

#include "Runtime/AnimationClips/Clips/AnimationClip.h"
#include "Runtime/AnimationStateMachines/Clips/ClipMuscleConstant.h"
#include "Runtime/AnimationStateMachines/Values/AnimationNameHash.h"
#include "Runtime/MeshesRenderers/MeshTransferArrays.h"
#include "Runtime/ObjectModel/KnownClassIDs.h"
#include "Runtime/ObjectModel/ObjectClassDeclaration.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

using kinetra::animation::ClipMuscleConstant;

namespace
{
// Passed with the clip's list fields: the rotation curves, the other curve lists and the events.
constexpr uint32_t kClipVectorMetaFlag = 0x1;
constexpr uint32_t kClipFlagMetaFlag = 0x10;

// The quaternion form of a packed vector: no bit size of its own.
struct StoredPackedQuats
{
    PackedQuatVector& vector;

    static const char* GetTypeString() { return "PackedBitVector"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(vector.m_NumItems, "m_NumItems");
        TransferAlignedArray(transfer, vector.m_Data, "m_Data");
        transfer.Align();
    }
};

// The baked clip inside the clip's transfer: its records take their memory from the clip's
// allocator.
struct MuscleClipField
{
    ClipMuscleConstant& constant;
    kinetra::memory::Allocator& allocator;

    static const char* GetTypeString() { return ClipMuscleConstant::GetTypeString(); }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        constant.Transfer(transfer, allocator);
    }
};

// Joins two separate members of the clip into one nested stored field. It holds references only,
// so a read fills the clip's lists directly and the wrapper can be dropped afterwards.
struct ClipBindingConstantField
{
    dynamic_array<GenericBinding>& genericBindings;
    dynamic_array<PPtr<Object>>& pptrCurveMapping;

    static const char* GetTypeString() { return "AnimationClipBindingConstant"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(genericBindings, "genericBindings");
        transfer.Transfer(pptrCurveMapping, "pptrCurveMapping");
    }
};

template <class TF>
constexpr bool kIsCheckedRead = std::is_same_v<TF, CheckedReadTransfer>;

// In memory a baked clip takes more room than in a stream (links and array heads have no
// stored bytes of their own, records are padded), but never this many times more.
constexpr uint64_t kBakedClipBytesPerStoredByte = 8;

// Whether a baked clip of this size can come from the bytes left; if not, the stream is
// marked corrupt and the read stops.
template <class TransferFunction>
bool BakedClipSizeFits(TransferFunction& transfer, uint32_t size)
{
    // Rounds up, so a size of 17 needs (17 + 7) / 8 = 3 stored bytes and a size of 0 needs none.
    // The sum is taken in 64 bits because adding 7 to a size near the 32-bit limit would wrap to a
    // tiny number and let it through.
    const uint64_t storedAtLeast = (uint64_t(size) + kBakedClipBytesPerStoredByte - 1) / kBakedClipBytesPerStoredByte;
    if constexpr (kIsCheckedRead<TransferFunction>)
    {
        const size_t position = transfer.GetCurrentPosition();
        const size_t end = transfer.GetStream().GetMaximumPosition();
        // The order is tested first because both values are unsigned: with the position past the
        // end, the subtraction would wrap to a huge count.
        if (end >= position && storedAtLeast <= end - position)
            return true;
        // The range is already known not to fit; the call is made for its effect on the stream,
        // and its result is not needed.
        transfer.GetStream().CheckRange(position, size_t(storedAtLeast));
        return false;
    }
    else
    {
        return transfer.GetStream().CheckBytesLeft(storedAtLeast);
    }
}

struct RootMotionRename
{
    const char* stored;
    const char* current;
};
constexpr RootMotionRename kRootMotionRenames[] = {
    {"MotionT.x", "RootT.x"}, {"MotionT.y", "RootT.y"}, {"MotionT.z", "RootT.z"}, {"MotionQ.x", "RootQ.x"},
    {"MotionQ.y", "RootQ.y"}, {"MotionQ.z", "RootQ.z"}, {"MotionQ.w", "RootQ.w"},
};
}  // namespace

template <class TransferFunction>
void CompressedRotationCurve::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(curve.m_Path, "m_Path");
    transfer.Transfer(curve.m_Times, "m_Times");
    // The wrapper refers to the curve's own vector, so a read through this local fills
    // curve.m_Values.
    StoredPackedQuats values{curve.m_Values};
    transfer.Transfer(values, "m_Values");
    transfer.Transfer(curve.m_Slopes, "m_Slopes");
    transfer.Transfer(curve.m_PreInfinity, "m_PreInfinity");
    transfer.Transfer(curve.m_PostInfinity, "m_PostInfinity");
}

// A clip's curves travel in one of two stored lists: m_RotationCurves when it is not compressed,
// m_CompressedRotationCurves when it is. The other list is still visited so that both fields keep
// their place in the layout, apart from the case below. m_Compressed picks the branch, so it must
// have been transferred before this is called.
template <class TransferFunction>
void AnimationClip::TransferRotationCurves(TransferFunction& transfer)
{
    // Whether the compressed list is in the stream at all: data made for asset collection
    // leaves it out of compressed clips, on both sides.
    const bool compressedListStored = !(m_Compressed && (transfer.GetFlags() & kTransferOptionAssetGarbageCollection));
    if constexpr (TransferFunction::IsReading())
    {
        if (!m_Compressed)
        {
            transfer.Transfer(m_RotationCurves, "m_RotationCurves", kClipVectorMetaFlag);
            // Read only to move the stream past the field; the contents are thrown away.
            CompressedRotationCurves dropped;
            transfer.Transfer(dropped, "m_CompressedRotationCurves", kClipVectorMetaFlag);
            return;
        }
        AnimationVector<QuaternionCurve> dropped;
        transfer.Transfer(dropped, "m_RotationCurves", kClipVectorMetaFlag);
        // Curves left from an earlier read must go even when the compressed list is absent, in
        // which case the clip ends up with no rotation curves.
        m_RotationCurves.clear();
        if (!compressedListStored)
            return;
        CompressedRotationCurves compressed;
        transfer.Transfer(compressed, "m_CompressedRotationCurves", kClipVectorMetaFlag);
        DecompressRotationCurves(compressed);
    }
    else if constexpr (TransferFunction::IsTypeTreeTransfer())
    {
        AnimationVector<QuaternionCurve> empty;
        transfer.Transfer(m_Compressed ? empty : m_RotationCurves, "m_RotationCurves", kClipVectorMetaFlag);
        CompressedRotationCurves compressed;
        if (compressedListStored)
            transfer.Transfer(compressed, "m_CompressedRotationCurves", kClipVectorMetaFlag);
    }
    else if constexpr (TransferFunction::IsWriting())
    {
        CompressedRotationCurves compressed;
        if (!m_Compressed)
        {
            transfer.Transfer(m_RotationCurves, "m_RotationCurves", kClipVectorMetaFlag);
            transfer.Transfer(compressed, "m_CompressedRotationCurves", kClipVectorMetaFlag);
            return;
        }
        AnimationVector<QuaternionCurve> empty;
        transfer.Transfer(empty, "m_RotationCurves", kClipVectorMetaFlag);
        if (!compressedListStored)
            return;
        // Packing comes after the early return, so a collection pass does not pay for a list it
        // leaves out.
        CompressRotationCurves(compressed);
        transfer.Transfer(compressed, "m_CompressedRotationCurves", kClipVectorMetaFlag);
    }
    else
    {
        // Rotation curves hold no object references.
        (void)compressedListStored;
    }
}

// The size goes first for every visitor; what follows depends on the visitor. A remap pass stops
// there, a type tree describes a throwaway default, and the stream visitors work on the clip's own
// constant.
template <class TransferFunction>
void AnimationClip::TransferMuscleClip(TransferFunction& transfer)
{
    transfer.Transfer(m_MuscleClipSize, "m_MuscleClipSize");
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
    {
        // Returning here keeps a pass over object references from creating a baked clip as a side
        // effect.
        return;
    }
    else if constexpr (TransferFunction::IsTypeTreeTransfer())
    {
        // The layout is described from a default constant, never from the clip's own.
        kinetra::memory::ChainedAllocator scratch(kBlobBlockSize);
        ClipMuscleConstant* prototype = kinetra::animation::CreateClipMuscleConstant(scratch);
        MuscleClipField field{*prototype, scratch};
        transfer.Transfer(field, "m_MuscleClip");
    }
    else
    {
        if constexpr (TransferFunction::IsReading())
        {
            // Before the first read the allocator is empty; one block of the stored size holds a
            // blob written from one piece. A size its stored bytes cannot make is corrupt data.
            if (m_MuscleClip == nullptr && !BakedClipSizeFits(transfer, m_MuscleClipSize))
            {
                // The clip must not claim a size for a blob it does not have. m_MuscleClip stays
                // null, which RebuildBindingsFromMuscleClip takes as nothing to rebuild from.
                m_MuscleClipSize = 0;
                return;
            }
        }
        ClipMuscleConstant* constant = GetOrCreateMuscleClip();
        if (constant == nullptr)
            return;
        MuscleClipField field{*constant, m_BlobAllocator};
        transfer.Transfer(field, "m_MuscleClip");
    }
}

// Edits the float curves in place, so m_FloatCurves must have been read already. Only curves bound
// to the animator are touched: "MotionT.x" becomes "RootT.x" there, while the same name on another
// class, or a name outside the table, stays as it is.
void AnimationClip::RenameRootMotionCurves()
{
    for (FloatCurve& curve : m_FloatCurves)
    {
        if (curve.classID != kClassIDAnimator)
            continue;
        for (const RootMotionRename& rename : kRootMotionRenames)
        {
            if (curve.attribute == rename.stored)
            {
                curve.attribute = rename.current;
                break;
            }
        }
    }
}

// Turns the baked clip's flat list of values into one binding per animated property. A position, a
// quaternion, a scale and a single animator value, in that order, move index through 0, 3, 7, 10
// and 11 and give four bindings. They are appended, so the caller makes sure the list is empty
// first.
void AnimationClip::RebuildBindingsFromMuscleClip()
{
    if (m_MuscleClip == nullptr || m_MuscleClip->m_Clip.IsNull() || m_MuscleClip->m_Clip->m_Binding.IsNull())
        return;
    const kinetra::BlobArray<kinetra::animation::ValueConstant>& values = m_MuscleClip->m_Clip->m_Binding->m_ValueArray;
    const uint32_t positionX = kinetra::animation::AnimationNameHash("PositionX");
    const uint32_t quaternionX = kinetra::animation::AnimationNameHash("QuaternionX");
    const uint32_t scaleX = kinetra::animation::AnimationNameHash("ScaleX");
    uint32_t index = 0;
    while (index < values.size())
    {
        const kinetra::animation::ValueConstant& value = values[index];
        GenericBinding binding;
        // Only the X component is looked for: the other components are taken to follow it directly
        // and are skipped by the step below.
        if (value.m_TypeID == positionX || value.m_TypeID == quaternionX || value.m_TypeID == scaleX)
        {
            binding.path = value.m_ID;
            binding.classID = uint16_t(kClassIDTransform);
            binding.attribute = value.m_TypeID == positionX ? 1 : value.m_TypeID == quaternionX ? 2 : 3;
            // May step past the end if the last property is cut short; the loop compares with
            // less-than, so it simply stops.
            index += value.m_TypeID == quaternionX ? 4 : 3;
        }
        else
        {
            // The id of an animator value goes into the attribute, not the path, which keeps its
            // default.
            binding.attribute = value.m_ID;
            binding.classID = kClassIDAnimator;
            index += 1;
        }
        m_GenericBindings.push_back(binding);
    }
}

// The calls fix the stored order, and several depend on an earlier one: the rotation curves need
// m_Compressed, the rename needs m_FloatCurves, and the rebuilt bindings need the baked clip.
// Moving a line changes the format and can break these.
template <class TransferFunction>
void AnimationClip::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(kVersion);
    transfer.Transfer(m_Legacy, "m_Legacy");
    transfer.Transfer(m_Compressed, "m_Compressed", kClipFlagMetaFlag);
    transfer.Transfer(m_UseHighQualityCurve, "m_UseHighQualityCurve", kClipFlagMetaFlag);
    transfer.Align();
    TransferRotationCurves(transfer);
    transfer.Transfer(m_EulerCurves, "m_EulerCurves", kClipVectorMetaFlag);
    transfer.Transfer(m_PositionCurves, "m_PositionCurves", kClipVectorMetaFlag);
    transfer.Transfer(m_ScaleCurves, "m_ScaleCurves", kClipVectorMetaFlag);
    transfer.Transfer(m_FloatCurves, "m_FloatCurves", kClipVectorMetaFlag);
    transfer.Transfer(m_PPtrCurves, "m_PPtrCurves", kClipVectorMetaFlag);
    transfer.Transfer(m_SampleRate, "m_SampleRate");
    transfer.Transfer(m_WrapMode, "m_WrapMode");
    transfer.Transfer(m_Bounds, "m_Bounds");
    if constexpr (kIsCheckedRead<TransferFunction>)
    {
        if (transfer.IsVersionSmallerOrEqual(4) && !IsHumanMotion())
            RenameRootMotionCurves();
        // In data up to version 5 the legacy state is taken from the animation type, which
        // overrides the m_Legacy transferred above. Starting at 1 makes the clip legacy if the
        // read leaves the value alone. Version 4 data comes through both this step and the rename
        // check.
        if (transfer.IsVersionSmallerOrEqual(5))
        {
            int32_t animationType = 1;
            transfer.Transfer(animationType, "m_AnimationType");
            m_Legacy = animationType == 1;
        }
    }
    TransferMuscleClip(transfer);
    ClipBindingConstantField bindings{m_GenericBindings, m_PPtrCurveMapping};
    transfer.Transfer(bindings, "m_ClipBindingConstant");
    // Older layouts kept no bindings: they are rebuilt from the baked clip's values. Data that
    // holds its own is taken as it is, so nothing is listed twice.
    if constexpr (kIsCheckedRead<TransferFunction>)
    {
        if (m_GenericBindings.empty())
            RebuildBindingsFromMuscleClip();
    }
    transfer.Transfer(m_Events, "m_Events", kClipVectorMetaFlag);
}

ORVEX_IMPLEMENT_OBJECT_CLASS(AnimationClip)
