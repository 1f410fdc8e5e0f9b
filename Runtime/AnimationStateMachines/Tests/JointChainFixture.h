/*
 * Builds a straight parent-to-child chain of joints with axes and two poses for tests that need a
 * skeleton smaller than a humanoid. The constructor allocates everything from one blob and links
 * the arrays into the skeleton. Only the local translations are filled from the given offsets; the
 * global pose keeps its default transforms until a test computes it.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/AnimationStateMachines/Blob/BlobAllocation.h"
#include "Runtime/AnimationStateMachines/Math/Skeleton.h"
#include "Runtime/AnimationStateMachines/Tests/AnimationTestSupport.h"

// A chain of nodes, each the child of the one before, each with its own joint frame (identity
// frames, the given type and symmetric limits), with a local and a global pose.
struct JointChainFixture
{
    // Declared first, and it has to live as long as the fixture, because all the pointers below
    // refer to memory taken from its allocator.
    TestBlob blob;
    kinetra::animation::Skeleton* skeleton = nullptr;
    // The same array that the skeleton refers to, so a test can change one joint's frame or limits
    // after construction.
    kinetra::animation::Axes* axes = nullptr;
    kinetra::animation::SkeletonPose* local = nullptr;
    kinetra::animation::SkeletonPose* global = nullptr;

    JointChainFixture(const std::vector<kinetra::math::float4>& offsets, int32_t type, float limit)
    {
        using namespace kinetra;
        using namespace kinetra::animation;
        const uint32_t n = uint32_t(offsets.size());
        skeleton = blob.New<Skeleton>();
        SkeletonNode* nodes = NewZeroedBlobArray<SkeletonNode>(blob.allocator, n);
        uint32_t* ids = NewZeroedBlobArray<uint32_t>(blob.allocator, n);
        // Allocated raw, unlike the zeroed arrays above, so that each element can be constructed
        // in place: an all-zero Axes would lack the identity frames.
        axes = static_cast<Axes*>(blob.allocator.Allocate(sizeof(Axes) * n, alignof(Axes)));
        for (uint32_t i = 0; i < n; ++i)
        {
            // Parent first, then the index of the joint's own axes. Three offsets give {-1, 0},
            // {0, 1} and {1, 2}, where -1 marks the root.
            nodes[i] = SkeletonNode{int32_t(i) - 1, int32_t(i)};
            ids[i] = 100 + i;
            new (&axes[i]) Axes();
            axes[i].m_Type = type;
            // A limit of 0.5 allows -0.5 to 0.5 on x, y and z.
            axes[i].m_LimitMin = math::float4(-limit, -limit, -limit, 0.0f);
            axes[i].m_LimitMax = math::float4(limit, limit, limit, 0.0f);
        }
        skeleton->m_Count = n;
        skeleton->m_Node.Set(nodes);
        skeleton->m_ID.Set(ids);
        skeleton->m_AxesCount = n;
        skeleton->m_AxesArray.Set(axes);
        local = NewPose(n);
        global = NewPose(n);
        for (uint32_t i = 0; i < n; ++i)
            local->m_X[i].t = offsets[i];
    }

    // Makes a pose of n default transforms; tests can call it for further poses from the same
    // blob.
    kinetra::animation::SkeletonPose* NewPose(uint32_t n)
    {
        using namespace kinetra;
        auto* pose = blob.New<animation::SkeletonPose>();
        auto* transforms = static_cast<math::xform*>(blob.allocator.Allocate(sizeof(math::xform) * n, 16));
        for (uint32_t i = 0; i < n; ++i)
            new (&transforms[i]) math::xform();
        pose->m_Count = n;
        pose->m_X.Set(transforms);
        return pose;
    }
};
