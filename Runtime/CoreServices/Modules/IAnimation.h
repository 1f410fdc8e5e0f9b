#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Jobs/JobTypes.h"
#include "Runtime/CoreServices/Math/Matrix4x4.h"
#include "Runtime/CoreServices/Modules/ModuleInterfaces.h"

class Object;

// One skinned renderer's matrices from its animator's skeleton pose:
// out[i] = rootMatrix x pose of skeleton node skeletonIndices[i] x bindPoses[i].
struct SkinMatricesTask
{
    Object* animator = nullptr;
    const int32_t* skeletonIndices = nullptr;
    int32_t rootSkeletonIndex = 0;
    const Matrix4x4f* bindPoses = nullptr;
    int32_t boneCount = 0;
    Matrix4x4f rootMatrix;
    Matrix4x4f* outMatrices = nullptr;
};

// What the core asks of the animation module (KinetraAnimation). The module adds the operations its
// callers use.
class IAnimation
{
public:
    virtual ~IAnimation() = default;

    // Skinned renderers. The defaults answer as a module without skeletons does.
    // Maps bone name hashes to the animator's skeleton nodes; false when a hash is not in it.
    virtual bool BindBones(Object& animator, const uint32_t* nameHashes, int32_t count, int32_t* outSkeletonIndices)
    {
        (void)animator, (void)nameHashes, (void)count, (void)outSkeletonIndices;
        return false;
    }
    // The fence of the animator's pending work; matrix jobs are scheduled after it.
    virtual JobWaitHandle GetAnimatorJobFence(Object& animator)
    {
        (void)animator;
        return JobWaitHandle();
    }
    // Fills task.outMatrices; any thread once the animator's fence has passed.
    virtual bool CalculateSkinMatrices(const SkinMatricesTask& task)
    {
        (void)task;
        return false;
    }
};
