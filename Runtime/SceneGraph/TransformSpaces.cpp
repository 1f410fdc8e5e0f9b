// Transform: conversions between local and world space, Euler angles and the cached
// local-to-world matrix.
#include <cmath>

#include "Runtime/CoreServices/Math/RotationOrder.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Runtime/SceneGraph/TransformMath.h"

namespace
{
constexpr float kTransformDegreesToRadians = 0.017453294f;
constexpr float kTransformRadiansToDegrees = 57.295776f;
constexpr float kTransformTwoPi = 6.2831855f;
// The largest world-matrix walk kept on the stack: this transform and 30 ancestors.
constexpr int kTransformMatrixStackSize = 31;

// An order outside the range gives the default order, not the nearest valid one.
RotationOrder ClampedTransformRotationOrder(int order)
{
    return order >= 0 && order < kRotationOrderCount ? RotationOrder(order) : kDefaultRotationOrder;
}

// Type bits of a child under a parent: scale bits accumulate, the mirror bit is the parity of mirrors.
int CombineTransformTypeBits(int parentBits, int localBits)
{
    // A mirrored parent (6) over a mirrored child (6) gives 2, because two mirrors cancel. A
    // mirrored parent (6) over a uniform child (1) gives 7, which FinishTransformTypeBits reduces
    // to 6.
    return ((parentBits | localBits) & ~kTransformOddNegativeScale) |
           ((parentBits ^ localBits) & kTransformOddNegativeScale);
}

int FinishTransformTypeBits(int bits)
{
    // Accumulating can leave both scale bits set; non-uniform wins, so 3 becomes 2.
    return (bits & kTransformNonUniformScale) ? bits & ~kTransformUniformScale : bits;
}
}

// ---- Euler angles ----

void Transform::SetLocalEulerAngles(const Vector3f& degrees, int rotationOrder)
{
    const Vector3f radians = degrees * kTransformDegreesToRadians;
    SetLocalRotationSafe(EulerToQuaternionWithOrder(radians, ClampedTransformRotationOrder(rotationOrder)));
}

Vector3f Transform::GetLocalEulerAngles(int rotationOrder) const
{
    Vector3f angles =
        QuaternionToEulerWithOrder(NormalizeRotationSafe(m_LocalRotation), ClampedTransformRotationOrder(rotationOrder));
    for (int axis = 0; axis < 3; ++axis)
    {
        // Brings angles into one positive turn: -90 degrees becomes 270. The slack of 0.0001
        // radians keeps a rounding error such as -0.00001 near zero instead of jumping to almost
        // 360, so results can be very slightly negative. There is a single shift, which suits
        // angles at most one turn outside the range.
        if (angles[axis] < -0.0001f)
            angles[axis] += kTransformTwoPi;
        else if (angles[axis] > 6.2830853f)
            angles[axis] -= kTransformTwoPi;
    }
    return angles * kTransformRadiansToDegrees;
}

// ---- World values ----

Vector3f Transform::GetPosition() const
{
    Vector3f position = m_LocalPosition;
    // Each step applies the parent's scale, then its rotation, then its position. A local (1, 0,
    // 0) under an unrotated parent at (5, 0, 0) with scale 2 ends at (7, 0, 0).
    for (const Transform* parent = m_Father; parent != nullptr; parent = parent->m_Father)
        position = RotateVectorByQuaternion(parent->m_LocalRotation, Scale(position, parent->m_LocalScale)) +
                   parent->m_LocalPosition;
    return position;
}

Quaternionf Transform::GetRotation() const
{
    Quaternionf rotation = m_LocalRotation;
    // Ancestors multiply on the left, so the root's rotation applies last. Scale is left out, and
    // with it any mirroring.
    for (const Transform* parent = m_Father; parent != nullptr; parent = parent->m_Father)
        rotation = parent->m_LocalRotation * rotation;
    return rotation;
}

void Transform::GetPositionAndRotation(Vector3f& position, Quaternionf& rotation) const
{
    position = m_LocalPosition;
    rotation = m_LocalRotation;
    // A single climb gives the same values as GetPosition and GetRotation, which would walk the
    // parents once each.
    for (const Transform* parent = m_Father; parent != nullptr; parent = parent->m_Father)
    {
        position = RotateVectorByQuaternion(parent->m_LocalRotation, Scale(position, parent->m_LocalScale)) +
                   parent->m_LocalPosition;
        rotation = parent->m_LocalRotation * rotation;
    }
}

Vector3f Transform::TransformPoint(const Vector3f& point) const
{
    Vector3f result = point;
    // Starts at this transform rather than its parent, because the point lies in this transform's
    // own space and its own scale applies too. The point (0, 0, 0) therefore gives GetPosition().
    for (const Transform* t = this; t != nullptr; t = t->m_Father)
        result = RotateVectorByQuaternion(t->m_LocalRotation, Scale(result, t->m_LocalScale)) + t->m_LocalPosition;
    return result;
}

Vector3f Transform::InverseTransformPoint(const Vector3f& point) const
{
    // Recursing first undoes the outermost transform first. Each level then reverses
    // TransformPoint: position off, rotation back, scale out. The recursion is as deep as the
    // hierarchy.
    Vector3f local = m_Father != nullptr ? m_Father->InverseTransformPoint(point) : point;
    local = RotateVectorByQuaternion(Conjugate(m_LocalRotation), local - m_LocalPosition);
    // The scale type must match m_LocalScale, or a real scale would be skipped here. An axis
    // scaled to about zero comes back as 0 instead of infinity, so its coordinate cannot be
    // recovered.
    if (m_ScaleType != kTransformNoScale)
        local = Scale(local, InverseScaleSafe(m_LocalScale));
    return local;
}

Vector3f Transform::TransformDirection(const Vector3f& direction) const
{
    return RotateVectorByQuaternion(GetRotation(), direction);
}

Vector3f Transform::InverseTransformDirection(const Vector3f& direction) const
{
    // The conjugate is the inverse only for a unit quaternion, so this relies on normalised
    // rotations up the chain.
    return RotateVectorByQuaternion(Conjugate(GetRotation()), direction);
}

Matrix3x3f Transform::GetWorldRotationAndScale() const
{
    Matrix3x3f rotation;
    QuaternionToMatrix3x3(m_LocalRotation, rotation);
    Matrix3x3f scale;
    scale.SetScale(m_LocalScale);
    Matrix3x3f local = MultiplyMatrices3x3(rotation, scale);
    if (m_Father == nullptr)
        return local;
    // A rotation below a non-uniform scale can produce shear, which is why the result stays a
    // matrix.
    return MultiplyMatrices3x3(m_Father->GetWorldRotationAndScale(), local);
}

Matrix3x3f Transform::GetWorldScaleMatrix() const
{
    Matrix3x3f inverseRotation;
    QuaternionToMatrix3x3(Conjugate(GetRotation()), inverseRotation);
    // Taking the world rotation off the left leaves scale and shear, expressed along this
    // transform's own axes.
    return MultiplyMatrices3x3(inverseRotation, GetWorldRotationAndScale());
}

Vector3f Transform::GetWorldScale() const
{
    const Matrix3x3f scale = GetWorldScaleMatrix();
    // Shear off the diagonal is dropped. A child turned 90 degrees about z under a parent scaled
    // (2, 1, 1) reports (1, 2, 1).
    return Vector3f(scale.Get(0, 0), scale.Get(1, 1), scale.Get(2, 2));
}

void Transform::SetPosition(const Vector3f& position)
{
    SetLocalPosition(m_Father != nullptr ? m_Father->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(const Quaternionf& rotation)
{
    // Solves world = parent * local for the local rotation; the parent's inverse must stand on the
    // left.
    SetLocalRotation(m_Father != nullptr ? Conjugate(m_Father->GetRotation()) * rotation : rotation);
}

void Transform::SetRotationSafe(const Quaternionf& rotation)
{
    const Quaternionf local = m_Father != nullptr ? Conjugate(m_Father->GetRotation()) * rotation : rotation;
    // Normalising removes the drift of the multiplied chain and turns a non-finite result into the
    // identity.
    SetLocalRotation(NormalizeRotationSafe(local));
}

void Transform::SetPositionAndRotation(const Vector3f& position, const Quaternionf& rotation)
{
    // Both values are stored before the one notification, so listeners do not see the new position
    // with the old rotation.
    SetPositionAndRotationSilently(position, rotation);
    SendTransformChanged(kTransformPositionChanged | kTransformRotationChanged);
}

void Transform::SetPositionAndRotationSilently(const Vector3f& position, const Quaternionf& rotation)
{
    if (m_Father != nullptr)
    {
        m_LocalPosition = m_Father->InverseTransformPoint(position);
        m_LocalRotation = NormalizeRotationSafe(Conjugate(m_Father->GetRotation()) * rotation);
    }
    else
    {
        m_LocalPosition = position;
        m_LocalRotation = NormalizeRotationSafe(rotation);
    }
    // The matrix cache and the has-changed flag are not touched here; only the change version
    // shows that the values moved.
    TransformChangeVersion::Advance();
}

void Transform::SetPositionSilently(const Vector3f& position)
{
    m_LocalPosition = m_Father != nullptr ? m_Father->InverseTransformPoint(position) : position;
    TransformChangeVersion::Advance();
}

void Transform::SetRotationSilently(const Quaternionf& rotation)
{
    // Stored as computed, without the normalisation that SetPositionAndRotationSilently applies.
    m_LocalRotation = m_Father != nullptr ? Conjugate(m_Father->GetRotation()) * rotation : rotation;
    TransformChangeVersion::Advance();
}

void Transform::RotateAroundInternal(const Vector3f& worldAxis, float angleRadians)
{
    // With the axis in local space, the turn can multiply the local rotation on the right and
    // still act about the world axis. The position stays as it is.
    const Vector3f localAxis = InverseTransformDirection(worldAxis);
    const float squaredLength = SqrMagnitude(localAxis);
    // The limit is on the squared length, so an axis shorter than about 0.0032 changes and
    // announces nothing. The negated test also rejects NaN.
    if (!(squaredLength > 1e-5f))
        return;
    const Vector3f axis = localAxis / std::sqrt(squaredLength);
    // A quaternion holds half the angle: 90 degrees about z gives about (0, 0, 0.707, 0.707).
    const float halfAngle = angleRadians * 0.5f;
    const float s = std::sin(halfAngle);
    const Quaternionf turn(axis.x * s, axis.y * s, axis.z * s, std::cos(halfAngle));
    m_LocalRotation = NormalizeRotationSafe(m_LocalRotation * turn);
    SendTransformChanged(kTransformRotationChanged);
}

// ---- Matrices ----

Matrix4x4f Transform::GetLocalMatrix() const
{
    Matrix4x4f local;
    // Unit scale takes the cheaper path, which ignores m_LocalScale; the scale type must therefore
    // be current.
    if (m_ScaleType == kTransformNoScale)
        local.SetTR(m_LocalPosition, m_LocalRotation);
    else
        local.SetTRS(m_LocalPosition, m_LocalRotation, m_LocalScale);
    return local;
}

void Transform::ComputeLocalToWorldUncached(TransformCachedMatrix& result, int& typeBits)
{
    Matrix4x4f matrix = GetLocalMatrix();
    typeBits = m_ScaleType;
    for (Transform* parent = m_Father; parent != nullptr; parent = parent->m_Father)
    {
        // A valid cache already contains everything above that ancestor, so the climb can stop
        // there.
        if (parent->m_CacheValid)
        {
            MultiplyCachedMatrix(parent->m_CachedLocalToWorld, matrix, result);
            typeBits = FinishTransformTypeBits(CombineTransformTypeBits(parent->m_CachedTypeBits, typeBits));
            return;
        }
        Matrix4x4f product;
        MultiplyAffineMatrices(parent->GetLocalMatrix(), matrix, product);
        matrix = product;
        // The raw bits keep accumulating during the climb and are reduced once at the end.
        typeBits = CombineTransformTypeBits(parent->m_ScaleType, typeBits);
    }
    result.Store(matrix);
    typeBits = FinishTransformTypeBits(typeBits);
}

int Transform::GetLocalToWorldMatrix(Matrix4x4f& matrix)
{
    // The flag alone decides, so local values written without clearing it do not show in the
    // returned matrix.
    if (m_CacheValid)
    {
        m_CachedLocalToWorld.Load(matrix);
        return m_CachedTypeBits;
    }

    Transform* stack[kTransformMatrixStackSize];
    int count = 0;
    Transform* above = this;
    // Collects stale transforms from this one upwards until a valid cache, the root or the stack
    // limit.
    while (above != nullptr && !above->m_CacheValid && count < kTransformMatrixStackSize)
    {
        stack[count++] = above;
        above = above->m_Father;
    }
    // A chain deeper than the stack: the next ancestor is computed the slow way and cached.
    if (above != nullptr && !above->m_CacheValid)
    {
        int typeBits = 0;
        // With 40 stale transforms in the chain, 31 are stacked, the 32nd is computed and cached
        // here, and the 8 above it stay uncached.
        above->ComputeLocalToWorldUncached(above->m_CachedLocalToWorld, typeBits);
        above->m_CachedTypeBits = uint8_t(typeBits);
        above->m_CacheValid = true;
    }

    // Runs from the topmost entry down, because each transform multiplies by its parent's cache.
    // The topmost parent is null or was made valid before the loop, and later parents were filled
    // one pass earlier.
    for (int i = count - 1; i >= 0; --i)
    {
        Transform& t = *stack[i];
        const Matrix4x4f local = t.GetLocalMatrix();
        if (t.m_Father != nullptr)
        {
            MultiplyCachedMatrix(t.m_Father->m_CachedLocalToWorld, local, t.m_CachedLocalToWorld);
            t.m_CachedTypeBits = uint8_t(FinishTransformTypeBits(CombineTransformTypeBits(t.m_Father->m_CachedTypeBits, t.m_ScaleType)));
        }
        else
        {
            t.m_CachedLocalToWorld.Store(local);
            t.m_CachedTypeBits = uint8_t(FinishTransformTypeBits(t.m_ScaleType));
        }
        t.m_CacheValid = true;
    }
    // This transform is stack entry 0, so the last pass has just filled its cache.
    m_CachedLocalToWorld.Load(matrix);
    return m_CachedTypeBits;
}

Matrix4x4f Transform::GetLocalToWorldMatrix()
{
    Matrix4x4f matrix;
    GetLocalToWorldMatrix(matrix);
    return matrix;
}

Matrix4x4f Transform::GetWorldToLocalMatrix() const
{
    Matrix4x4f inverseTR;
    inverseTR.SetTRInverse(m_LocalPosition, m_LocalRotation);
    Matrix4x4f result = inverseTR;
    if (m_ScaleType != kTransformNoScale)
    {
        Matrix4x4f inverseScale;
        inverseScale.SetScale(InverseScaleSafe(m_LocalScale));
        // The inverse scale goes on the left because it is undone last, as in
        // InverseTransformPoint. A near-zero axis gives a zero row, so the result is then no true
        // inverse.
        MultiplyAffineMatrices(inverseScale, inverseTR, result);
    }
    if (m_Father == nullptr)
        return result;
    Matrix4x4f combined;
    // The inverse of parent * local is inverse local * inverse parent. This climbs to the root on
    // each call without reading or filling the cache.
    MultiplyAffineMatrices(result, m_Father->GetWorldToLocalMatrix(), combined);
    return combined;
}

Matrix4x4f Transform::GetLocalToWorldMatrixNoScale() const
{
    Vector3f position;
    Quaternionf rotation;
    // Ancestors' scales still move the position; only the matrix axes stay unscaled. A child at
    // (1, 0, 0) under a parent at the origin with scale 2 sits at 2.
    GetPositionAndRotation(position, rotation);
    Matrix4x4f matrix;
    matrix.SetTR(position, rotation);
    return matrix;
}

Matrix4x4f Transform::GetWorldToLocalMatrixNoScale() const
{
    Vector3f position;
    Quaternionf rotation;
    GetPositionAndRotation(position, rotation);
    Matrix4x4f matrix;
    // Inverts the matrix of GetLocalToWorldMatrixNoScale, which differs from GetWorldToLocalMatrix
    // once a scale is involved.
    matrix.SetTRInverse(position, rotation);
    return matrix;
}
