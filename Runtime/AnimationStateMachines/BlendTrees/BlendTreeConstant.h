/*
 * Holds the stored form of a blend tree, in which a flat array of nodes refers to children by
 * index and each branch carries the data of its blend type. Nodes are either leaves that name a
 * clip or branches whose child weights EvaluateBlendTree computes from parameters. Each Transfer
 * passes its fields by name in a fixed order, and nested arrays and records go through the blob
 * helpers with the allocator. BlendTreeNodeConstant also accepts the layout of version 1.
 */
#pragma once

#include <cstdint>

#include "Runtime/AnimationStateMachines/Blob/BlobTransfer.h"
#include "Runtime/CoreServices/Math/Vector2.h"

namespace kinetra
{
namespace animation
{
// Stored as a number in m_BlendType, so existing values must keep their meaning. The 1D type reads
// one parameter, the 2D types two, and the direct type one for each child.
enum BlendTreeType : uint32_t
{
    kBlend1d = 0,
    kBlend2dSimpleDirectional = 1,
    kBlend2dFreeformDirectional = 2,
    kBlend2dFreeformCartesian = 3,
    kBlendDirect = 4,
};

inline constexpr uint32_t kNoBlendNodeClip = 0xFFFFFFFFu;
inline constexpr uint32_t kNoBlendParameter = 0xFFFFFFFFu;

struct Blend1dDataConstant
{
    // Expected in ascending order: GetBlend1dWeights clamps the parameter to the first and last
    // entries and blends between neighbours.
    BlobArray<float> m_ChildThresholdArray;

    static const char* GetTypeString() { return "Blend1dDataConstant"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer, memory::Allocator& allocator)
    {
        TransferBlobArray(transfer, m_ChildThresholdArray, "m_ChildThresholdArray", allocator);
    }
};

struct MotionNeighborList
{
    BlobArray<uint32_t> m_NeighborArray;

    static const char* GetTypeString() { return "MotionNeighborList"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer, memory::Allocator& allocator)
    {
        TransferBlobArray(transfer, m_NeighborArray, "m_NeighborArray", allocator);
    }
};

struct Blend2dDataConstant
{
    BlobArray<Vector2f> m_ChildPositionArray;
    BlobArray<float> m_ChildMagnitudeArray;
    // An n by n table read at j * n + i, for child i limited by neighbour j; with n = 3, i = 1 and
    // j = 2 the entry is 7.
    BlobArray<Vector2f> m_ChildPairVectorArray;
    BlobArray<float> m_ChildPairAvgMagInvArray;
    // Lists for each child the neighbours that can lower its weight; entries of n or more are
    // ignored.
    BlobArray<MotionNeighborList> m_ChildNeighborListArray;

    static const char* GetTypeString() { return "Blend2dDataConstant"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer, memory::Allocator& allocator)
    {
        TransferBlobArray(transfer, m_ChildPositionArray, "m_ChildPositionArray", allocator);
        TransferBlobArray(transfer, m_ChildMagnitudeArray, "m_ChildMagnitudeArray", allocator);
        TransferBlobArray(transfer, m_ChildPairVectorArray, "m_ChildPairVectorArray", allocator);
        TransferBlobArray(transfer, m_ChildPairAvgMagInvArray, "m_ChildPairAvgMagInvArray", allocator);
        TransferBlobArray(transfer, m_ChildNeighborListArray, "m_ChildNeighborListArray", allocator);
    }
};

struct BlendDirectDataConstant
{
    BlobArray<uint32_t> m_ChildBlendEventIDArray;
    bool m_NormalizedBlendValues = false;

    static const char* GetTypeString() { return "BlendDirectDataConstant"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer, memory::Allocator& allocator)
    {
        TransferBlobArray(transfer, m_ChildBlendEventIDArray, "m_ChildBlendEventIDArray", allocator);
        transfer.Transfer(m_NormalizedBlendValues, "m_NormalizedBlendValues", kMetaFlagAlignBytes);
    }
};

struct BlendTreeNodeConstant
{
    static constexpr int kVersion = 2;

    uint32_t m_BlendType = kBlend1d;
    uint32_t m_BlendEventID = kNoBlendParameter;
    uint32_t m_BlendEventYID = kNoBlendParameter;
    // Positions in BlendTreeConstant's node array. A parent must stand before its children, since
    // the evaluation visits nodes once in index order.
    BlobArray<uint32_t> m_ChildIndices;
    // Of the three data pointers only the one matching m_BlendType is used; if that is null the
    // children get no weight.
    OffsetPtr<Blend1dDataConstant> m_Blend1dData;
    OffsetPtr<Blend2dDataConstant> m_Blend2dData;
    OffsetPtr<BlendDirectDataConstant> m_BlendDirectData;
    uint32_t m_ClipID = kNoBlendNodeClip;
    // Multiplies the clip length, while the leaf's time scale is its inverse: 2 gives a scale of
    // 0.5, and 0 gives 1.
    float m_Duration = 0.0f;
    float m_CycleOffset = 0.0f;
    bool m_Mirror = false;

    bool IsLeaf() const { return m_ClipID != kNoBlendNodeClip; }

    static const char* GetTypeString() { return "BlendTreeNodeConstant"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer, memory::Allocator& allocator)
    {
        transfer.SetVersion(kVersion);
        transfer.Transfer(m_BlendType, "m_BlendType");
        transfer.Transfer(m_BlendEventID, "m_BlendEventID");
        transfer.Transfer(m_BlendEventYID, "m_BlendEventYID");
        TransferBlobArray(transfer, m_ChildIndices, "m_ChildIndices", allocator);
        TransferBlobPointer(transfer, m_Blend1dData, "m_Blend1dData", allocator);
        TransferBlobPointer(transfer, m_Blend2dData, "m_Blend2dData", allocator);
        TransferBlobPointer(transfer, m_BlendDirectData, "m_BlendDirectData", allocator);
        transfer.Transfer(m_ClipID, "m_ClipID");
        transfer.Transfer(m_Duration, "m_Duration");
        transfer.Transfer(m_CycleOffset, "m_CycleOffset");
        transfer.Transfer(m_Mirror, "m_Mirror", kMetaFlagAlignBytes);
        // Version 1 kept the 1D thresholds on the node itself.
        if constexpr (blobtransfer::kChecked<TransferFunction>)
        {
            if (transfer.IsOldVersion(1))
            {
                // The thresholds need a record to live in, so one is made when there is none; if
                // that allocation fails they are left untransferred.
                if (m_Blend1dData.IsNull())
                    m_Blend1dData.Set(NewBlobRecord<Blend1dDataConstant>(allocator));
                if (!m_Blend1dData.IsNull())
                    TransferBlobArray(transfer, m_Blend1dData->m_ChildThresholdArray, "m_ChildThresholdArray", allocator);
            }
        }
    }
};

struct BlendTreeConstant
{
    // Node 0 is the root and starts with weight 1; null entries are skipped.
    BlobArray<OffsetPtr<BlendTreeNodeConstant>> m_NodeArray;

    static const char* GetTypeString() { return "BlendTreeConstant"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer, memory::Allocator& allocator)
    {
        TransferBlobArray(transfer, m_NodeArray, "m_NodeArray", allocator);
    }
};

// Frees a tree built at run time through a freeing allocator.
void DestroyBlendTreeConstant(BlendTreeConstant* tree, memory::Allocator& allocator);
}  // namespace animation
}  // namespace kinetra
