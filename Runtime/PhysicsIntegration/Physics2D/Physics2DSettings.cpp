/*
 * Holds the 2D physics settings as serialized values and pushes them into the running simulation.
 * Loading reads the fields, brings them into range, then applies gravity to the world and the
 * tuning values to a shared tuning record, converting degrees to radians on the way. The layer
 * matrix is kept here as one 32-bit row per layer and is looked up on request. Class setup and
 * teardown also start and stop the physics world and its reset callback.
 */
#include "Runtime/PhysicsIntegration/Physics2D/Physics2DSettings.h"

#include <cmath>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Modules/GlobalCallbacks.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/PhysicsIntegration/Physics2D/Collider2D.h"
#include "Runtime/PhysicsIntegration/Physics2D/Physics2DMath.h"
#include "Runtime/PhysicsIntegration/Physics2D/Physics2DTuning.h"
#include "Runtime/PhysicsIntegration/Physics2D/PhysicsWorld2D.h"

namespace
{
constexpr uint32_t kVectorNodeMetaFlags = 0x200000;
// The lower bound is above zero, so a stored 0 or negative tuning value ends up as 0.0001 instead
// of switching its limit off.
constexpr float kSmallestTuningValue = 1e-4f;
constexpr float kLargestTuningValue = 1e6f;

float ClampTuning(float value, float upper = kLargestTuningValue)
{
    return ClampOrLower2D(value, kSmallestTuningValue, upper);
}
}  // namespace

Physics2DSettings::Physics2DSettings(MemoryLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}

// The same body serves each transfer type, so the order of the calls is the order of the fields in
// the stored data, and the strings are the stored names. Changing either affects data that is
// already saved.
template <class TransferFunction>
void Physics2DSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_Gravity, "m_Gravity", kVectorNodeMetaFlags);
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
    // Version 1 data holds these two switches under their older names. They are read into the same
    // members, so the rest of the code needs no knowledge of the version.
    if (transfer.IsOldVersion(1))
    {
        transfer.Transfer(m_QueriesHitTriggers, "m_RaycastsHitTriggers");
        transfer.Transfer(m_QueriesStartInColliders, "m_RaycastsStartInColliders");
    }
    else
    {
        transfer.Transfer(m_QueriesHitTriggers, "m_QueriesHitTriggers");
        transfer.Transfer(m_QueriesStartInColliders, "m_QueriesStartInColliders");
    }
    // The align flag sits on the last of three consecutive bools, so the padding comes once, after
    // the group and before the matrix.
    transfer.Transfer(m_ChangeStopsCallbacks, "m_ChangeStopsCallbacks", kMetaFlagAlignBytes);
    transfer.Transfer(m_LayerCollisionMatrix, "m_LayerCollisionMatrix", kMetaFlagHidden);
    // Padding is limited to reading, so that writing does not alter the object.
    if (transfer.IsReading())
        PadLayerCollisionMatrix();
}

ORVEX_IMPLEMENT_OBJECT_CLASS(Physics2DSettings)

// Rows are indexed by layer up to 31: a short stored matrix gets rows that collide with all.
void Physics2DSettings::PadLayerCollisionMatrix()
{
    if (m_LayerCollisionMatrix.size() < size_t(kLayerCount))
        m_LayerCollisionMatrix.resize(kLayerCount, 0xFFFFFFFFu);
}

void Physics2DSettings::Reset()
{
    Super::Reset();
    // Assigning through the values base replaces the settings alone and leaves the manager part of
    // the object untouched.
    static_cast<Physics2DSettingsValues&>(*this) = Physics2DSettingsValues();
    ApplyTuning();
}

void Physics2DSettings::CheckConsistency()
{
    Super::CheckConsistency();
    // One non-finite component discards the whole vector, so gravity returns to the default (0,
    // -9.81) and not to a mix of old and default parts.
    if (!IsFinite2D(m_Gravity))
        m_Gravity = Physics2DSettingsValues().m_Gravity;
    // The solver gets at least one pass of each kind: 0 or -5 becomes 1, while 8 stays 8. There is
    // no upper limit.
    m_VelocityIterations = m_VelocityIterations > 1 ? m_VelocityIterations : 1;
    m_PositionIterations = m_PositionIterations > 1 ? m_PositionIterations : 1;
    m_VelocityThreshold = ClampTuning(m_VelocityThreshold);
    m_MaxLinearCorrection = ClampTuning(m_MaxLinearCorrection);
    m_MaxAngularCorrection = ClampTuning(m_MaxAngularCorrection);
    m_MaxTranslationSpeed = ClampTuning(m_MaxTranslationSpeed);
    m_MaxRotationSpeed = ClampTuning(m_MaxRotationSpeed);
    // This value has a tighter ceiling of 1 because ApplyTuning uses it as the polygon radius; a
    // stored 50 becomes 1.
    m_MinPenetrationForPenalty = ClampTuning(m_MinPenetrationForPenalty, 1.0f);
    m_BaumgarteScale = ClampTuning(m_BaumgarteScale);
    m_BaumgarteTimeOfImpactScale = ClampTuning(m_BaumgarteTimeOfImpactScale);
    m_TimeToSleep = ClampTuning(m_TimeToSleep);
    m_LinearSleepTolerance = ClampTuning(m_LinearSleepTolerance);
    m_AngularSleepTolerance = ClampTuning(m_AngularSleepTolerance);
    PadLayerCollisionMatrix();
}

void Physics2DSettings::AfterLoad(int mode)
{
    Super::AfterLoad(mode);
    // Values read from a file reach the library only within their ranges.
    CheckConsistency();
    ApplyGravity();
    ApplyTuning();
}

bool Physics2DSettings::GetIgnoreLayerCollision(int layerA, int layerB) const
{
    if (layerA < 0 || layerA >= kLayerCount || layerB < 0 || layerB >= kLayerCount)
    {
        ErrorString(FormatString("Failed GetIgnoreLayerCollision : layer numbers must be between 0 and %d",
                                 kLayerCount - 1));
        return false;
    }
    // A row that is absent counts as colliding with everything, which agrees with the rows that
    // padding would add.
    if (size_t(layerA) >= m_LayerCollisionMatrix.size())
        return false;
    // A set bit means that the layers collide, so the test is inverted. With row 0xFFFFFFFB for
    // layerA, bit 2 is clear and layerB 2 gives true, while layerB 3 gives false. Only layerA's
    // row is consulted, so the answer is symmetric only if both rows agree.
    return (m_LayerCollisionMatrix[layerA] & (1u << layerB)) == 0;
}

// Replaces one row and does not mirror its bits into the rows of the other layers; a caller that
// wants a symmetric matrix has to set those too. Padding first guarantees that the row exists.
void Physics2DSettings::SetLayerCollisionRow(int layer, uint32_t row)
{
    if (layer < 0 || layer >= kLayerCount)
        return;
    PadLayerCollisionMatrix();
    m_LayerCollisionMatrix[layer] = row;
}

void Physics2DSettings::ApplyGravity()
{
    b2World* world = GetWorld2D();
    if (world == nullptr)
        return;
    world->SetGravity(b2Vec2(m_Gravity.x, m_Gravity.y));
    // With zero gravity nothing new pulls on a resting body, so sleeping bodies may stay asleep.
    if (m_Gravity.x == 0.0f && m_Gravity.y == 0.0f)
        return;
    // A sleeping body is skipped by the solver and would hang in place after gravity changes.
    // Static and kinematic bodies, and those with a gravity scale of 0, do not respond to gravity
    // and are not woken.
    for (b2Body* body = world->GetBodyList(); body != nullptr; body = body->GetNext())
        if (body->GetType() == b2_dynamicBody && body->GetGravityScale() != 0.0f)
            body->SetAwake(true);
}

// The tuning record is written even when there is no world; only the fixture loop at the end needs
// one. Angular settings are stored in degrees and converted here, so the default 8 degree
// correction becomes about 0.14 radians.
void Physics2DSettings::ApplyTuning()
{
    Physics2DTuning& tuning = GetPhysics2DTuning();
    tuning.polygonRadius = m_MinPenetrationForPenalty;
    tuning.velocityThreshold = m_VelocityThreshold;
    tuning.maxLinearCorrection = m_MaxLinearCorrection;
    tuning.maxAngularCorrection = m_MaxAngularCorrection * kDegreesToRadians2D;
    tuning.maxTranslation = m_MaxTranslationSpeed;
    tuning.maxTranslationSquared = m_MaxTranslationSpeed * m_MaxTranslationSpeed;
    tuning.maxRotation = m_MaxRotationSpeed * kDegreesToRadians2D;
    // Squares the radian value just stored, so it must follow that line: 360 degrees gives about
    // 6.28, and its square is about 39.5.
    tuning.maxRotationSquared = tuning.maxRotation * tuning.maxRotation;
    tuning.baumgarte = m_BaumgarteScale;
    tuning.timeOfImpactBaumgarte = m_BaumgarteTimeOfImpactScale;
    tuning.timeToSleep = m_TimeToSleep;
    tuning.linearSleepTolerance = m_LinearSleepTolerance;
    tuning.angularSleepTolerance = m_AngularSleepTolerance * kDegreesToRadians2D;
    // The velocity threshold is the one value the library keeps per fixture.
    if (b2World* world = GetWorld2D())
        for (b2Body* body = world->GetBodyList(); body != nullptr; body = body->GetNext())
            for (b2Fixture* fixture = body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext())
                fixture->SetRestitutionThreshold(tuning.velocityThreshold);
}

// The cast gives null both when no manager is registered and when the registered one is of another
// type.
Physics2DSettings* GetPhysics2DSettingsPtr()
{
    return dynamic_cast<Physics2DSettings*>(FindManagerInContext(kPhysics2DSettings));
}

// The result refers either to the live settings object or to a static set of defaults, so callers
// need no null check. A reference obtained before the settings exist keeps showing the defaults.
const Physics2DSettingsValues& GetPhysics2DSettingsValues()
{
    if (Physics2DSettings* settings = GetPhysics2DSettingsPtr())
        return *settings;
    static const Physics2DSettingsValues sDefaults;
    return sDefaults;
}

void Physics2DSettings::InitializeClass()
{
    // The stored name "m_DeleteStopsCallbacks" is among the engine's built-in renamed fields.
    GetGlobalCallbacks().previousScenesUnloaded.Register(&ResetEmptyWorld2D);
    InitializePhysicsWorld2D();
}

void Physics2DSettings::CleanupClass()
{
    // The callback is removed before the world is cleaned up, so a scene unload can no longer
    // reach ResetEmptyWorld2D afterwards.
    GetGlobalCallbacks().previousScenesUnloaded.Unregister(&ResetEmptyWorld2D);
    CleanupPhysicsWorld2D();
}
