/*
 * Moves skeleton poses between parent-relative and root-relative form, for a whole pose or for the
 * path from a node up to an ancestor, and copies, converts or remaps poses. Shared templates serve
 * both xform and AffineX poses, and the overloads of ComposeGlobal and ComposeLocal choose the
 * arithmetic. A parent has to come before its child in the node array, which lets one forward pass
 * build the globals and makes upward walks end. A chain update reads the global above its top
 * node, so that one must be current before the call.
 */
#include "Runtime/AnimationStateMachines/Skeleton/SkeletonPoseOperations.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "Runtime/AnimationStateMachines/Blob/BlobAllocation.h"
#include "Runtime/AnimationStateMachines/Math/QuaternionNormalizeEstimate.h"

namespace kinetra
{
namespace animation
{
using math::float4;
using math::xform;

namespace
{
// Compared with the determinant itself, which shrinks with the cube of a uniform scale: a scale of
// 0.005 gives 1.25e-7 and already counts as singular.
constexpr float kSingularDeterminant = 1e-6f;

// Divides the w lanes too, so a caller that needs w to be 0 has to set it afterwards.
float4 Divide(const float4& a, const float4& b) { return float4(a.x / b.x, a.y / b.y, a.z / b.z, a.w / b.w); }

// rotate(q, v) for a unit q, as v + 2 w (u x v) + 2 u x (u x v) with u the vector part: the
// same rotation as q * v * conjugate(q) in about half the products.
inline __attribute__((always_inline)) float4 RotateVector(const float4& q, const float4& v)
{
    // c = 2 (u x v) is computed once and used twice. For a quarter turn about z, q = (0, 0,
    // 0.7071, 0.7071), and v = (1, 0, 0), c is (0, 1.4142, 0); x becomes 1 - 0.7071 * 1.4142 = 0
    // and y becomes 0.7071 * 1.4142 = 1.
    const float cx = 2.0f * (q.y * v.z - q.z * v.y);
    const float cy = 2.0f * (q.z * v.x - q.x * v.z);
    const float cz = 2.0f * (q.x * v.y - q.y * v.x);
    return float4(v.x + q.w * cx + (q.y * cz - q.z * cy), v.y + q.w * cy + (q.z * cx - q.x * cz),
                  v.z + q.w * cz + (q.x * cy - q.y * cx), 0.0f);
}

// Global from local; inlined into the whole-pose loop, where a call per node would cost as
// much as the composition.
inline __attribute__((always_inline)) xform ComposeGlobal(const xform& parent, const xform& child)
{
    xform global;
    // The child's offset is scaled in the parent's axes first, then rotated, then moved. With
    // parent t (1, 0, 0), scale 2 and a quarter turn about z, a child at (1, 0, 0) lands at (1, 2,
    // 0).
    global.t = parent.t + RotateVector(parent.q, parent.s * child.t);
    // The result is the parent rotation of the next level down, and RotateVector needs a unit q,
    // so rounding errors must not build up along a deep chain.
    global.q = math::QuaternionNormalizeEstimate(math::QuaternionMultiply(parent.q, child.q));
    // Scales multiply lane by lane without regard to the child's rotation, so an xform cannot hold
    // the shear that a non-uniform parent scale causes; the AffineX overload does keep it.
    global.s = parent.s * child.s;
    return global;
}

// Local from global, dividing by the parent's scale.
xform ComposeLocal(const xform& parent, const xform& child)
{
    // The conjugate is the inverse only for a unit quaternion, so the parent's rotation must be
    // normalised.
    const float4 inverse = math::QuaternionConjugate(parent.q);
    xform local;
    // Undoes ComposeGlobal in reverse order: remove the parent's translation, rotate back, then
    // divide by the scale. The parent's x, y and z scales must not be 0.
    local.t = Divide(math::QuaternionRotate(inverse, child.t - parent.t), parent.s);
    // The division above also ran on the w lanes, whatever the scale's w holds.
    local.t.w = 0.0f;
    local.q = math::QuaternionNormalize(math::QuaternionMultiply(inverse, child.q));
    local.s = Divide(child.s, parent.s);
    return local;
}

// Applies the axes only: v.w is ignored and m.t is not added, so directions can be passed as they
// are and points need the translation added by the caller.
float4 MultiplyColumns(const AffineX& m, const float4& v) { return m.x * v.x + m.y * v.y + m.z * v.z; }

// A full matrix product, with the child's axes turned and scaled by the parent's axes and only its
// origin moved by the parent's translation.
AffineX ComposeGlobal(const AffineX& parent, const AffineX& child)
{
    AffineX global;
    global.x = MultiplyColumns(parent, child.x);
    global.y = MultiplyColumns(parent, child.y);
    global.z = MultiplyColumns(parent, child.z);
    global.t = parent.t + MultiplyColumns(parent, child.t);
    return global;
}

float4 Cross(const float4& a, const float4& b)
{
    return float4(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x, 0.0f);
}
float Dot3(const float4& a, const float4& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// The inverse of the 3x3 part by cofactors; the identity for a (nearly) singular matrix.
AffineX InverseAxes(const AffineX& m)
{
    // Each cross product of two columns is a row of the inverse before the division by the
    // determinant. For axes of lengths 2, 4 and 5 along x, y and z, r0 is (20, 0, 0), the
    // determinant 40 and the first entry of the inverse 20 / 40 = 0.5.
    const float4 r0 = Cross(m.y, m.z);
    const float4 r1 = Cross(m.z, m.x);
    const float4 r2 = Cross(m.x, m.y);
    const float determinant = Dot3(m.x, r0);
    AffineX inverse;
    // Written as a negated >= so that a NaN determinant also takes the identity.
    if (!(std::fabs(determinant) >= kSingularDeterminant))
        return inverse;
    const float scale = 1.0f / determinant;
    // The rows of the inverse are the cofactor vectors; store them as columns.
    inverse.x = float4(r0.x, r1.x, r2.x, 0.0f) * scale;
    inverse.y = float4(r0.y, r1.y, r2.y, 0.0f) * scale;
    inverse.z = float4(r0.z, r1.z, r2.z, 0.0f) * scale;
    return inverse;
}

AffineX ComposeLocal(const AffineX& parent, const AffineX& child)
{
    // Only the axes are inverted; the translation is dealt with below by subtracting parent.t
    // first. Under a singular parent the child keeps its global axes and its plain offset from the
    // parent.
    const AffineX inverse = InverseAxes(parent);
    AffineX local;
    local.x = MultiplyColumns(inverse, child.x);
    local.y = MultiplyColumns(inverse, child.y);
    local.z = MultiplyColumns(inverse, child.z);
    local.t = MultiplyColumns(inverse, child.t - parent.t);
    return local;
}

// A pose without an element array counts as empty whatever its m_Count says, which keeps loops
// bounded by this from touching a null array.
template <class Pose>
uint32_t PoseCount(const Pose& pose)
{
    return pose.m_X.IsNull() ? 0 : pose.m_Count;
}

// Nodes that both poses and the skeleton hold.
template <class PoseA, class PoseB>
uint32_t SharedCount(const Skeleton& skeleton, const PoseA& a, const PoseB& b)
{
    const uint32_t nodes = skeleton.m_Node.IsNull() ? 0 : skeleton.m_Count;
    return std::min({nodes, PoseCount(a), PoseCount(b)});
}

// The parent of a node, -1 for a root or for a parent index that does not come before the node.
int32_t ParentOf(const Skeleton& skeleton, int32_t node)
{
    // The node must already be in range. As a returned parent is lower than its node, a walk
    // upwards strictly descends, so it ends even on damaged data and stays within a range that
    // holds its start.
    const int32_t parent = skeleton.m_Node[uint32_t(node)].m_ParentId;
    return parent >= 0 && parent < node ? parent : -1;
}

// The sign is tested before the cast, since -1 would turn into 4294967295.
bool InRange(int32_t node, uint32_t count) { return node >= 0 && uint32_t(node) < count; }

// Null means that the record itself could not be allocated. If only the element array fails, the
// caller gets a record without elements, so a non-null result does not prove that the pose has
// room for the skeleton.
template <class Pose, class Element>
Pose* CreatePose(const Skeleton& skeleton, memory::Allocator& allocator)
{
    Pose* pose = NewBlobRecord<Pose>(allocator);
    if (pose == nullptr)
        return nullptr;
    const uint32_t count = skeleton.m_Node.IsNull() ? 0 : skeleton.m_Count;
    if (count == 0)
        return pose;
    void* memory = allocator.Allocate(sizeof(Element) * size_t(count), alignof(Element));
    if (memory == nullptr)
        return pose;
    Element* elements = static_cast<Element*>(memory);
    // The memory is raw, so the elements are constructed in place rather than assigned to.
    std::uninitialized_fill(elements, elements + count, Element());
    pose->m_X.Set(elements);
    // Set only once the array exists, so the count never promises elements that are not there.
    pose->m_Count = count;
    return pose;
}

// The array goes first because its pointer is stored in the record. The allocator must be the one
// the pose was created with.
template <class Pose>
void DestroyPose(Pose* pose, memory::Allocator& allocator)
{
    if (pose == nullptr)
        return;
    if (!pose->m_X.IsNull())
        allocator.Deallocate(pose->m_X.Get());
    DeleteBlobRecord(pose, allocator);
}

// One pass is enough because a parent's global is finished before its children are reached. Both
// arguments may be the same pose: element i is read as a local before it is overwritten, and its
// parent is global by then.
template <class Pose>
void ComputeGlobal(const Skeleton& skeleton, const Pose& local, Pose& global)
{
    const uint32_t count = SharedCount(skeleton, local, global);
    const SkeletonNode* nodes = skeleton.m_Node.Get();
    const auto* locals = local.m_X.Get();
    auto* globals = global.m_X.Get();
    for (uint32_t i = 0; i < count; ++i)
    {
        const int32_t parent = nodes[i].m_ParentId;
        // A parent index that does not come before the node is taken as a root.
        globals[i] = parent >= 0 && uint32_t(parent) < i ? ComposeGlobal(globals[parent], locals[i]) : locals[i];
    }
}

// Visits the path from b (or the root when b is not above a) down to a, parents first. A short
// path is gathered once on the stack; a longer one is walked again from a for each step down,
// which needs no memory.
constexpr uint32_t kGatheredChainLength = 32;

// With parents 0 <- 1 <- 2 <- 3, a = 3 and b = 1, the path is gathered as 3, 2, 1 and visited as
// (1, 0), (2, 1), (3, 2). Node 1 is therefore composed with the existing global of node 0. A b of
// -1 matches no node and leads to the root.
template <class Pose, class Compute>
void ForEachChainNodeTopDown(const Skeleton& skeleton, const Pose& first, const Pose& second, int32_t a, int32_t b,
                             Compute compute)
{
    const uint32_t count = SharedCount(skeleton, first, second);
    if (!InRange(a, count))
        return;
    int32_t path[kGatheredChainLength];
    uint32_t length = 0;
    int32_t parent = ParentOf(skeleton, a);
    // The parent is looked up one step ahead, since the visit of the top node needs it and a
    // negative one marks the root. A path of exactly 32 nodes still finishes in this loop.
    for (int32_t node = a; length < kGatheredChainLength; node = parent, parent = ParentOf(skeleton, node))
    {
        path[length++] = node;
        if (node == b || parent < 0)
        {
            compute(node, parent);
            for (uint32_t i = length - 1; i-- > 0;)
                compute(path[i], path[i + 1]);
            return;
        }
    }
    // Longer paths start again from a: find the top, then descend one node at a time.
    int32_t top = a;
    while (top != b && ParentOf(skeleton, top) >= 0)
        top = ParentOf(skeleton, top);
    compute(top, ParentOf(skeleton, top));
    for (int32_t done = top; done != a;)
    {
        int32_t next = a;
        // Nodes hold no child links, so the next node down is the one on the way up from a whose
        // parent was just done. This ends because done lies on that path; the cost grows with the
        // square of the path length.
        while (ParentOf(skeleton, next) != done)
            next = ParentOf(skeleton, next);
        compute(next, done);
        done = next;
    }
}

// Nodes outside the path keep their old globals, including the children of a, which are stale if a
// moved.
template <class Pose>
void ComputeGlobalChain(const Skeleton& skeleton, const Pose& local, Pose& global, int32_t a, int32_t b)
{
    ForEachChainNodeTopDown(skeleton, local, global, a, b, [&](int32_t node, int32_t parent) {
        global.m_X[uint32_t(node)] = parent < 0
                                         ? local.m_X[uint32_t(node)]
                                         : ComposeGlobal(global.m_X[uint32_t(parent)], local.m_X[uint32_t(node)]);
    });
}

// Walks up from a; each local depends only on globals, so the order does not matter.
template <class Pose, class Compute>
void ForEachChainNodeUpwards(const Skeleton& skeleton, const Pose& first, const Pose& second, int32_t a, int32_t b,
                             Compute compute)
{
    const uint32_t count = SharedCount(skeleton, first, second);
    if (!InRange(a, count))
        return;
    // If one pose serves as both source and target, going upwards matters: a parent still holds
    // its global while its child is converted.
    for (int32_t node = a; node >= 0;)
    {
        const int32_t parent = ParentOf(skeleton, node);
        compute(node, parent);
        if (node == b)
            break;
        node = parent;
    }
}

// Reads the globals of the path and also that of b's parent, which has to be current.
template <class Pose>
void ComputeLocalChain(const Skeleton& skeleton, const Pose& global, Pose& local, int32_t a, int32_t b)
{
    ForEachChainNodeUpwards(skeleton, global, local, a, b, [&](int32_t node, int32_t parent) {
        local.m_X[uint32_t(node)] = parent < 0 ? global.m_X[uint32_t(node)]
                                               : ComposeLocal(global.m_X[uint32_t(parent)], global.m_X[uint32_t(node)]);
    });
}

// Target nodes that no entry names keep their values, and of two entries naming the same node the
// later wins. The map {2, -1, 0} sends element 0 to node 2, skips element 1 and sends element 2 to
// node 0.
template <class Element, class Pose, class Convert>
void Scatter(const SkeletonPose& source, Pose& destination, uint32_t count, const int32_t* map, Convert convert)
{
    if (map == nullptr)
        return;
    const uint32_t elements = std::min(count, PoseCount(source));
    const uint32_t room = PoseCount(destination);
    for (uint32_t i = 0; i < elements; ++i)
    {
        if (InRange(map[i], room))
            destination.m_X[uint32_t(map[i])] = convert(source.m_X[i]);
    }
}
}  // namespace

SkeletonPose* CreateSkeletonPose(const Skeleton& skeleton, memory::Allocator& allocator)
{
    return CreatePose<SkeletonPose, xform>(skeleton, allocator);
}

SkeletonPoseAffine* CreateSkeletonPoseAffine(const Skeleton& skeleton, memory::Allocator& allocator)
{
    return CreatePose<SkeletonPoseAffine, AffineX>(skeleton, allocator);
}

void DestroySkeletonPose(SkeletonPose* pose, memory::Allocator& allocator) { DestroyPose(pose, allocator); }
void DestroySkeletonPose(SkeletonPoseAffine* pose, memory::Allocator& allocator) { DestroyPose(pose, allocator); }

void SkeletonPoseCopy(const SkeletonPose& source, SkeletonPose& destination)
{
    // Elements of a longer destination past this count are left as they were.
    const uint32_t count = std::min(PoseCount(source), PoseCount(destination));
    std::copy(source.m_X.Get(), source.m_X.Get() + count, destination.m_X.Get());
}

// Expects a unit q. Scaling whole columns applies the scale before the rotation: a quarter turn
// about z with scale (2, 1, 1) gives x = (0, 2, 0) and y = (-1, 0, 0).
AffineX AffineFromXform(const xform& x)
{
    const float4& q = x.q;
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    AffineX m;
    m.x = float4(1.0f - 2.0f * (yy + zz), 2.0f * (xy + wz), 2.0f * (xz - wy), 0.0f) * x.s.x;
    m.y = float4(2.0f * (xy - wz), 1.0f - 2.0f * (xx + zz), 2.0f * (yz + wx), 0.0f) * x.s.y;
    m.z = float4(2.0f * (xz + wy), 2.0f * (yz - wx), 1.0f - 2.0f * (xx + yy), 0.0f) * x.s.z;
    m.t = float4(x.t.x, x.t.y, x.t.z, 0.0f);
    return m;
}

// Converts node by node, so a local pose stays local and a global one global.
void SkeletonPoseToAffine(const SkeletonPose& source, SkeletonPoseAffine& destination)
{
    const uint32_t count = std::min(PoseCount(source), PoseCount(destination));
    for (uint32_t i = 0; i < count; ++i)
        destination.m_X[i] = AffineFromXform(source.m_X[i]);
}

void SkeletonPoseScatter(const SkeletonPose& source, SkeletonPose& destination, uint32_t count, const int32_t* map)
{
    Scatter<xform>(source, destination, count, map, [](const xform& x) { return x; });
}

void SkeletonPoseScatterToAffine(const SkeletonPose& source, SkeletonPoseAffine& destination, uint32_t count,
                                 const int32_t* map)
{
    Scatter<AffineX>(source, destination, count, map, &AffineFromXform);
}

void SkeletonPoseComputeGlobal(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global)
{
    ComputeGlobal(skeleton, local, global);
}

void SkeletonPoseComputeGlobalAffine(const Skeleton& skeleton, const SkeletonPoseAffine& local,
                                     SkeletonPoseAffine& global)
{
    ComputeGlobal(skeleton, local, global);
}

void SkeletonPoseComputeGlobalChain(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global,
                                    int32_t a, int32_t b)
{
    ComputeGlobalChain(skeleton, local, global, a, b);
}

void SkeletonPoseComputeGlobalChainAffine(const Skeleton& skeleton, const SkeletonPoseAffine& local,
                                          SkeletonPoseAffine& global, int32_t a, int32_t b)
{
    ComputeGlobalChain(skeleton, local, global, a, b);
}

void SkeletonPoseComputeLocalChain(const Skeleton& skeleton, const SkeletonPose& global, SkeletonPose& local, int32_t a,
                                   int32_t b)
{
    ComputeLocalChain(skeleton, global, local, a, b);
}

void SkeletonPoseComputeLocalChainAffine(const Skeleton& skeleton, const SkeletonPoseAffine& global,
                                         SkeletonPoseAffine& local, int32_t a, int32_t b)
{
    ComputeLocalChain(skeleton, global, local, a, b);
}

// Translations and scales in global are not touched, so positions below a changed rotation stay
// old until a full chain update.
void SkeletonPoseComputeGlobalQ(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global, int32_t a,
                                int32_t b)
{
    ForEachChainNodeTopDown(skeleton, local, global, a, b, [&](int32_t node, int32_t parent) {
        const float4& q = local.m_X[uint32_t(node)].q;
        global.m_X[uint32_t(node)].q =
            parent < 0 ? q : math::QuaternionNormalize(math::QuaternionMultiply(global.m_X[uint32_t(parent)].q, q));
    });
}

void SkeletonPoseComputeLocalQ(const Skeleton& skeleton, const SkeletonPose& global, SkeletonPose& local, int32_t a,
                               int32_t b)
{
    ForEachChainNodeUpwards(skeleton, global, local, a, b, [&](int32_t node, int32_t parent) {
        // Removes the parent's turn from the left: a node at 120 degrees about z under a parent at
        // 90 degrees gets a local rotation of 30.
        const float4& q = global.m_X[uint32_t(node)].q;
        local.m_X[uint32_t(node)].q = parent < 0 ? q
                                                 : math::QuaternionNormalize(math::QuaternionMultiply(
                                                       math::QuaternionConjugate(global.m_X[uint32_t(parent)].q), q));
    });
}

bool SkeletonIsParentOf(const Skeleton& skeleton, int32_t parent, int32_t child)
{
    const uint32_t count = skeleton.m_Node.IsNull() ? 0 : skeleton.m_Count;
    // The range check has to come before ParentOf, which indexes without one. The test for parent
    // >= 0 keeps -1 from matching a root.
    return parent >= 0 && InRange(child, count) && ParentOf(skeleton, child) == parent;
}

int32_t SkeletonFindNode(const Skeleton& skeleton, uint32_t id)
{
    if (skeleton.m_ID.IsNull())
        return -1;
    for (uint32_t i = 0; i < skeleton.m_Count; ++i)
    {
        if (skeleton.m_ID[i] == id)
            return int32_t(i);
    }
    return -1;
}

// Searches b from the start for each node of a, so the cost is the product of the two node counts.
// Without IDs in a, its nodes all map to -1.
void SkeletonBuildIndexMap(const Skeleton& a, const Skeleton& b, int32_t* out)
{
    for (uint32_t i = 0; i < a.m_Count; ++i)
        out[i] = a.m_ID.IsNull() ? -1 : SkeletonFindNode(b, a.m_ID[i]);
}

void SkeletonBuildReverseIndexMap(const int32_t* map, const Skeleton& a, const Skeleton& b, int32_t* out)
{
    // Filled first, since the loop writes only the nodes that are mapped. With map {1, 1} and two
    // nodes in b, out ends as {-1, 1}.
    std::fill(out, out + b.m_Count, -1);
    for (uint32_t i = 0; i < a.m_Count; ++i)
    {
        if (InRange(map[i], b.m_Count))
            out[map[i]] = int32_t(i);
    }
}
}  // namespace animation
}  // namespace kinetra
