/*
 * Turns an Animator's pose into one matrix per bone for skinning, relative to a root node whose
 * scale is left out of the inverse. The pose is borrowed from the source, read bone by bone
 * through an index array, and given back before returning. Composition is done on AffineX values;
 * Matrix4x4f appears only when bind poses are read and results written.
 */
#include "Runtime/AnimationStateMachines/Skinning/AnimatorSkinMatrices.h"

#include <cmath>

#include "Runtime/AnimationStateMachines/Math/Vector3.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"

namespace kinetra
{
namespace animation
{
using math::float4;

namespace
{
// Serves as the limit for both the determinant and the axis lengths.
constexpr float kDegenerateLength = 1e-6f;

// Get takes row, then column. The bottom row is dropped, so the matrix must be affine.
AffineX AffineFromMatrix(const Matrix4x4f& m)
{
    AffineX a;
    a.x = float4(m.Get(0, 0), m.Get(1, 0), m.Get(2, 0), 0.0f);
    a.y = float4(m.Get(0, 1), m.Get(1, 1), m.Get(2, 1), 0.0f);
    a.z = float4(m.Get(0, 2), m.Get(1, 2), m.Get(2, 2), 0.0f);
    a.t = float4(m.Get(0, 3), m.Get(1, 3), m.Get(2, 3), 0.0f);
    return a;
}

Matrix4x4f MatrixFromAffine(const AffineX& a)
{
    Matrix4x4f m;
    const float4* columns[] = {&a.x, &a.y, &a.z, &a.t};
    for (int c = 0; c < 4; ++c)
    {
        m.Get(0, c) = columns[c]->x;
        m.Get(1, c) = columns[c]->y;
        m.Get(2, c) = columns[c]->z;
        m.Get(3, c) = c == 3 ? 1.0f : 0.0f;
    }
    return m;
}

float4 ApplyAxes(const AffineX& m, const float4& v) { return m.x * v.x + m.y * v.y + m.z * v.z; }

// The result applies b first, then a.
AffineX ComposeAffine(const AffineX& a, const AffineX& b)
{
    AffineX r;
    r.x = ApplyAxes(a, b.x);
    r.y = ApplyAxes(a, b.y);
    r.z = ApplyAxes(a, b.z);
    r.t = a.t + ApplyAxes(a, b.t);
    return r;
}

void FillIdentity(const SkinMatricesTask& task)
{
    for (int32_t i = 0; i < task.boneCount; ++i)
        task.outMatrices[i].SetIdentity();
}
}  // namespace

AffineX InverseRigidRoot(const AffineX& root)
{
    const float4 bc = math::Vector3Cross(root.y, root.z);
    const float4 ca = math::Vector3Cross(root.z, root.x);
    const float4 ab = math::Vector3Cross(root.x, root.y);
    const float det = root.x.x * bc.x + root.y.x * ca.x + root.z.x * ab.x;
    float4 column0(1.0f, 0.0f, 0.0f, 0.0f);
    float4 column1(0.0f, 1.0f, 0.0f, 0.0f);
    if (std::fabs(det) >= kDegenerateLength)
    {
        // These are the first two columns of the inverse; the third is not needed, as it is
        // rebuilt from a cross product. An unrotated root of scale 2 has bc = (4, 0, 0) and
        // determinant 8, giving column0 = (0.5, 0, 0), which is later stretched to length 1.
        column0 = float4(bc.x, ca.x, ab.x, 0.0f) * (1.0f / det);
        column1 = float4(bc.y, ca.y, ab.y, 0.0f) * (1.0f / det);
    }
    AffineX inverse;
    const float length0 = math::Vector3Length(column0);
    const float4 orthogonal = column1 - column0 * math::Vector3Dot(column0, column1);
    const float length1 = math::Vector3Length(orthogonal);
    // A NaN length fails this test too and leaves the default axes.
    if (length0 > kDegenerateLength && length1 > kDegenerateLength)
    {
        inverse.x = column0 * (1.0f / length0);
        inverse.y = orthogonal * (1.0f / length1);
        inverse.z = math::Vector3Cross(inverse.x, inverse.y);
    }
    // Uses the final axes, so the root's origin maps to zero even when they are the defaults.
    inverse.t = -ApplyAxes(inverse, root.t);
    inverse.t.w = 0.0f;
    return inverse;
}

bool ComputeSkinMatricesFromAnimator(const SkinMatricesTask& task, AnimatorPoseSource& source)
{
    // Returns before a pose is acquired, so nothing needs releasing and the output is untouched.
    if (task.animator == nullptr || task.outMatrices == nullptr || task.boneCount <= 0)
        return false;
    const SkeletonPoseAffine* pose = source.AcquirePose(*task.animator);
    if (pose == nullptr || pose->m_X.IsNull())
    {
        ErrorString("no animated pose. thread failure.");
        FillIdentity(task);
        // Called even for a null pose, so a source has to accept null here.
        source.ReleasePose(*task.animator, pose);
        return false;
    }
    const uint32_t nodeCount = pose->m_Count;
    // With the root outside the pose, the bones are not made relative to anything.
    const bool rootInPose = task.rootSkeletonIndex >= 0 && uint32_t(task.rootSkeletonIndex) < nodeCount;
    const AffineX inverseRoot = rootInPose ? InverseRigidRoot(pose->m_X[uint32_t(task.rootSkeletonIndex)]) : AffineX();
    for (int32_t i = 0; i < task.boneCount; ++i)
    {
        const int32_t node = task.skeletonIndices != nullptr ? task.skeletonIndices[i] : -1;
        if (node < 0 || uint32_t(node) >= nodeCount)
        {
            task.outMatrices[i].SetIdentity();
            continue;
        }
        const AffineX& bone = pose->m_X[uint32_t(node)];
        if (task.raw)
        {
            task.outMatrices[i] = MatrixFromAffine(bone);
            continue;
        }
        // Read from right to left: bind pose, bone, inverse root. Bind poses are indexed by bone,
        // not by skeleton node.
        AffineX skin = ComposeAffine(inverseRoot, bone);
        if (task.bindPoses != nullptr)
            skin = ComposeAffine(skin, AffineFromMatrix(task.bindPoses[i]));
        task.outMatrices[i] = MatrixFromAffine(skin);
    }
    // bone refers into the pose, so its last use has to come before this.
    source.ReleasePose(*task.animator, pose);
    return true;
}
}  // namespace animation
}  // namespace kinetra
