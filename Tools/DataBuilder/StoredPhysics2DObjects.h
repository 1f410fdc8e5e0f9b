/*
 * Describes the 2D physics settings, a rigid body and two collider shapes as default-initialised
 * records whose Transfer methods fix the stored order. Each stored object sets data version 2
 * before its first field. The colliders share a base that transfers the common fields, and each
 * shape then appends its own. Bools and byte-sized values are grouped, with alignment after the
 * last of a group, so both the grouping and the order are part of the format.
 */
#pragma once

// The stored forms of the 2D physics settings and components, field for field as the player
// reads them (data version 2). References are instance IDs that the file builder maps.

#include <cstdint>
#include <vector>

#include "Runtime/CoreServices/Math/Vector2.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/PPtr.h"

// Reference type name of a class this library does not link.
struct StoredPhysicsMaterial2DClass
{
    // An empty tag: PPtr takes the stored type name from it, so references to the material work
    // without its real class.
    static const char* GetPPtrTypeString() { return "PPtr<PhysicsMaterial2D>"; }
};

struct StoredPhysics2DSettings
{
    Vector2f m_Gravity = Vector2f(0.0f, -9.81f);
    PPtr<StoredPhysicsMaterial2DClass> m_DefaultMaterial;
    // The solver's passes per physics step, over velocities here and over positions in the next
    // field. More passes give stiffer contacts and joints but cost time.
    int32_t m_VelocityIterations = 8;
    int32_t m_PositionIterations = 3;
    float m_VelocityThreshold = 1.0f;
    float m_MaxLinearCorrection = 0.2f;
    float m_MaxAngularCorrection = 8.0f;
    float m_MaxTranslationSpeed = 100.0f;
    float m_MaxRotationSpeed = 360.0f;
    float m_MinPenetrationForPenalty = 0.01f;
    float m_BaumgarteScale = 0.2f;
    float m_BaumgarteTimeOfImpactScale = 0.75f;
    float m_TimeToSleep = 0.5f;
    float m_LinearSleepTolerance = 0.01f;
    float m_AngularSleepTolerance = 2.0f;
    bool m_QueriesHitTriggers = true;
    bool m_QueriesStartInColliders = true;
    bool m_ChangeStopsCallbacks = false;
    // One word per layer and one bit per layer it can meet, so 32 words of 0xFFFFFFFF turn on all
    // 32 x 32 combinations. A pair appears twice: turning off layers 3 and 5 means clearing bit 5
    // of word 3 and bit 3 of word 5. The parentheses matter, since braces would make a vector of
    // just two elements, 32 and 0xFFFFFFFF.
    std::vector<uint32_t> m_LayerCollisionMatrix = std::vector<uint32_t>(32, 0xFFFFFFFFu);

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        // The same flag value goes with each Vector2f field in these records: gravity here, the
        // collider offset and the box size below.
        transfer.Transfer(m_Gravity, "m_Gravity", 0x200000);
        transfer.Transfer(m_DefaultMaterial, "m_DefaultMaterial");
        transfer.Transfer(m_VelocityIterations, "m_VelocityIterations");
        transfer.Transfer(m_PositionIterations, "m_PositionIterations");
        transfer.Transfer(m_VelocityThreshold, "m_VelocityThreshold");
        transfer.Transfer(m_MaxLinearCorrection, "m_MaxLinearCorrection");
        transfer.Transfer(m_MaxAngularCorrection, "m_MaxAngularCorrection");
        transfer.Transfer(m_MaxTranslationSpeed, "m_MaxTranslationSpeed");
        transfer.Transfer(m_MaxRotationSpeed, "m_MaxRotationSpeed");
        transfer.Transfer(m_MinPenetrationForPenalty, "m_MinPenetrationForPenalty");
        transfer.Transfer(m_BaumgarteScale, "m_BaumgarteScale");
        transfer.Transfer(m_BaumgarteTimeOfImpactScale, "m_BaumgarteTimeOfImpactScale");
        transfer.Transfer(m_TimeToSleep, "m_TimeToSleep");
        transfer.Transfer(m_LinearSleepTolerance, "m_LinearSleepTolerance");
        transfer.Transfer(m_AngularSleepTolerance, "m_AngularSleepTolerance");
        transfer.Transfer(m_QueriesHitTriggers, "m_QueriesHitTriggers");
        transfer.Transfer(m_QueriesStartInColliders, "m_QueriesStartInColliders");
        // The third of three one-byte bools carries the alignment flag, so one byte of padding
        // completes the word before the matrix's element count.
        transfer.Transfer(m_ChangeStopsCallbacks, "m_ChangeStopsCallbacks", kMetaFlagAlignBytes);
        transfer.Transfer(m_LayerCollisionMatrix, "m_LayerCollisionMatrix", kMetaFlagHidden);
    }
};

struct StoredRigidbody2D
{
    PPtr<GameObject> m_GameObject;
    // Off by default, so m_Mass is used as stored. When on, the body's mass comes from its
    // colliders' areas and their m_Density.
    bool m_UseAutoMass = false;
    float m_Mass = 1.0f;
    float m_LinearDrag = 0.0f;
    float m_AngularDrag = 0.05f;
    float m_GravityScale = 1.0f;
    bool m_IsKinematic = false;
    // This and the next two fields are numbers stored in one byte each. Widening one to int32_t
    // would change the layout.
    uint8_t m_Interpolate = 0;
    uint8_t m_SleepingMode = 1;
    uint8_t m_CollisionDetection = 0;
    int32_t m_Constraints = 0;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        transfer.Transfer(m_GameObject, "m_GameObject");
        // A lone byte before a float, so it is aligned by itself: one byte of data and three of
        // padding.
        transfer.Transfer(m_UseAutoMass, "m_UseAutoMass", kMetaFlagHidden | kMetaFlagAlignBytes);
        transfer.Transfer(m_Mass, "m_Mass", kMetaFlagHidden);
        transfer.Transfer(m_LinearDrag, "m_LinearDrag");
        transfer.Transfer(m_AngularDrag, "m_AngularDrag");
        transfer.Transfer(m_GravityScale, "m_GravityScale");
        transfer.Transfer(m_IsKinematic, "m_IsKinematic");
        transfer.Transfer(m_Interpolate, "m_Interpolate");
        transfer.Transfer(m_SleepingMode, "m_SleepingMode");
        // With m_IsKinematic, m_Interpolate and m_SleepingMode this makes four bytes, a full word,
        // so m_Constraints starts aligned. A byte field added to the run would bring three bytes
        // of padding with it.
        transfer.Transfer(m_CollisionDetection, "m_CollisionDetection", kMetaFlagAlignBytes);
        transfer.Transfer(m_Constraints, "m_Constraints", 0x400001);
    }
};

// The fields every 2D collider stores before its shape's own.
struct StoredCollider2DBase
{
    PPtr<GameObject> m_GameObject;
    uint8_t m_Enabled = 1;
    float m_Density = 1.0f;
    PPtr<StoredPhysicsMaterial2DClass> m_Material;
    bool m_IsTrigger = false;
    bool m_UsedByEffector = false;
    Vector2f m_Offset = Vector2f(0.0f, 0.0f);

    // Named apart from Transfer because it is only part of an object: it sets no version and
    // leaves that to the shape. Called directly, it puts the common fields at the same level as
    // the shape's own, not inside a nested record.
    template <class TransferFunction>
    void TransferBase(TransferFunction& transfer)
    {
        transfer.Transfer(m_GameObject, "m_GameObject");
        transfer.Transfer(m_Enabled, "m_Enabled");
        // m_Enabled is a single byte, so the stream is brought back to a word boundary before the
        // float.
        transfer.Align();
        transfer.Transfer(m_Density, "m_Density", kMetaFlagHidden);
        transfer.Transfer(m_Material, "m_Material");
        transfer.Transfer(m_IsTrigger, "m_IsTrigger");
        transfer.Transfer(m_UsedByEffector, "m_UsedByEffector", kMetaFlagAlignBytes);
        transfer.Transfer(m_Offset, "m_Offset", 0x200000);
    }
};

struct StoredBoxCollider2D : StoredCollider2DBase
{
    Vector2f m_Size = Vector2f(1.0f, 1.0f);

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        // The base goes first, after the version; m_Size follows m_Offset in the stored order.
        TransferBase(transfer);
        transfer.Transfer(m_Size, "m_Size", 0x200000);
    }
};

struct StoredCircleCollider2D : StoredCollider2DBase
{
    // Gives a diameter of 1, matching the default 1 x 1 box.
    float m_Radius = 0.5f;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        TransferBase(transfer);
        transfer.Transfer(m_Radius, "m_Radius");
    }
};
