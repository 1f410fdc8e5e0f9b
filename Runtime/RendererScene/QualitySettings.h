#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/CoreServices/Math/Vector3.h"
#include "Runtime/ObjectModel/GameManager.h"

// One quality level. Consumers read the fields directly; the manager repairs them after a
// load, so every value is inside the range its comment gives.
struct QualitySetting
{
    std::string name;
    int32_t pixelLightCount = 0;             // >= 0
    int32_t shadows = 0;                     // 0 none, 1 hard, 2 hard and soft
    int32_t shadowResolution = 0;            // 0..3
    int32_t shadowProjection = 1;            // 0..1
    int32_t shadowCascades = 1;              // 1, 2 or 4
    float shadowDistance = 15.0f;            // >= 0
    float shadowNearPlaneOffset = 2.0f;      // >= 0
    float shadowCascade2Split = 1.0f / 3.0f;
    Vector3f shadowCascade4Split{1.0f / 15.0f, 0.2f, 7.0f / 15.0f};
    int32_t blendWeights = 1;                // 1, 2 or 4
    int32_t textureQuality = 1;              // master texture mip limit 0..10
    int32_t anisotropicTextures = 0;         // 0..2
    int32_t antiAliasing = 0;                // 0, 2, 4 or 8
    int32_t vSyncCount = 0;                  // 0..2
    bool softParticles = false;
    bool softVegetation = false;
    bool realtimeReflectionProbes = false;
    bool billboardsFaceCameraPosition = false;
    float lodBias = 0.3f;                    // >= 0
    int32_t maximumLODLevel = 0;             // 0..7
    int32_t particleRaycastBudget = 4;
    int32_t asyncUploadTimeSlice = 2;        // milliseconds per frame
    int32_t asyncUploadBufferSize = 4;       // megabytes

    static const char* GetTypeString() { return "QualitySetting"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// The six built-in levels "Fastest" ... "Fantastic".
constexpr int kBuiltinQualityLevelCount = 6;
constexpr int kBuiltinQualityLevelGood = 3;

// The ordered quality levels and the one in force. The level is chosen once, after loading,
// from the player preference "OrvexGraphicsQuality"; the texture and LOD values of the level
// are pushed into their owners by ApplySettings, which the engine repeats after every scene
// load. Main thread only.
class QualitySettings : public GlobalGameManager
{
    ORVEX_DECLARE_OBJECT_CLASS(QualitySettings, GlobalGameManager, 47)
public:
    QualitySettings(MemoryLabel label, ObjectCreationMode mode);

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    void Reset() override;
    void CheckConsistency() override;
    void AfterLoad(int mode) override;

    static void MakeDefaultLevels(std::vector<QualitySetting>& levels);

    // The built-in defaults before a load has given the list its first level.
    const QualitySetting& GetCurrent() const;
    int GetCurrentIndex() const { return m_CurrentQuality; }
    const std::vector<QualitySetting>& GetLevels() const { return m_QualitySettings; }
    std::vector<QualitySetting>& GetLevelsForEditing() { return m_QualitySettings; }
    void SetCurrentIndexForTesting(int index) { m_CurrentQuality = index; }
    int GetStrippedMaximumLODLevel() const { return m_StrippedMaximumLODLevel; }
    void SetStrippedMaximumLODLevel(int level) { m_StrippedMaximumLODLevel = level; }

    float GetShadowDistance() const { return GetCurrent().shadowDistance; }
    // Below 0 stores 0.
    void SetShadowDistance(float distance);

    void ApplySettings();

    // Installs the frame-pacing and upload entries of the player loop.
    static void InitializeClass();
    static void CleanupClass();

private:
    int32_t m_CurrentQuality = 0;
    std::vector<QualitySetting> m_QualitySettings;
    int32_t m_StrippedMaximumLODLevel = 0;
};

QualitySettings& GetQualitySettings();
// Null when no quality settings are loaded.
QualitySettings* FindQualitySettings();

// Where the level's LOD values go; the LOD group manager installs it when it exists.
struct QualityLODTarget
{
    void (*setLODBias)(float bias) = nullptr;
    void (*setMaximumLODLevel)(int level) = nullptr;
};
void SetQualityLODTarget(const QualityLODTarget& target);
const QualityLODTarget& GetQualityLODTarget();

// The current level's vertical-sync count, 0 without quality settings.
int GetQualityVSyncCount();
// One step of the asynchronous texture uploads with the current level's time slice and buffer
// size (the built-in defaults without quality settings); nothing without a graphics device.
void StepAsyncUploadsFromQualitySettings();

void RegisterQualitySettingsClass();
