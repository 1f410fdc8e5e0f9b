#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/CoreServices/Math/Vector2.h"
#include "Runtime/ObjectModel/GameManager.h"
#include "Runtime/PhysicsIntegration/Physics2D/Physics2DMaterialReference.h"

// The values of the 2D settings, with their defaults.
struct Physics2DSettingsValues
{
    Vector2f m_Gravity = Vector2f(0.0f, -9.81f);
    PhysicsMaterial2DReference m_DefaultMaterial;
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
    std::vector<uint32_t> m_LayerCollisionMatrix = std::vector<uint32_t>(32, 0xFFFFFFFFu);
};

// The global settings of 2D physics: gravity, iterations, the solver's tuning values, how
// queries treat triggers and start overlaps, and the layer collision matrix.
class Physics2DSettings : public GlobalGameManager, public Physics2DSettingsValues
{
    ORVEX_DECLARE_OBJECT_CLASS(Physics2DSettings, GlobalGameManager, 19)
public:
    static constexpr int kLayerCount = 32;

    Physics2DSettings(MemoryLabel label, ObjectCreationMode mode);

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    void AfterLoad(int mode) override;
    void CheckConsistency() override;
    void Reset() override;

    // True when the two layers do not collide; layers outside [0, 31] log and answer false.
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    void SetLayerCollisionRow(int layer, uint32_t row);
    void ApplyGravity();
    void ApplyTuning();

    static void InitializeClass();
    static void CleanupClass();


private:
    void PadLayerCollisionMatrix();
};

// Null before the global managers exist.
Physics2DSettings* GetPhysics2DSettingsPtr();
// The settings' values, or the defaults while there are no settings.
const Physics2DSettingsValues& GetPhysics2DSettingsValues();
