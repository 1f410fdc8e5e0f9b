/*
 * Holds the list of quality levels and the index of the current one, and pushes part of that level
 * into the texture, LOD and frame systems. Loading runs Transfer, which also upgrades older
 * layouts, then CheckConsistency, which brings values into range, and AfterLoad, which lets a
 * stored player preference choose the level before ApplySettings sends it out. InitializeClass
 * installs hooks through which the player frame code reads or applies the level. Those hooks look
 * the manager up on each call and cope with its absence, so they can be called before it exists.
 */
#include "Runtime/RendererScene/QualitySettings.h"

#include <algorithm>

#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/NativeClassBinding.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/PlatformIOS/PlayerPreferences.h"
#include "Runtime/SceneGraph/Player/PlayerFrameServices.h"
#include "Runtime/TexturesImages/Texture.h"

namespace
{
const char* const kBuiltinLevelNames[kBuiltinQualityLevelCount] = {"Fastest", "Fast", "Simple", "Good", "Beautiful", "Fantastic"};

// Shared by the whole process and not tied to a manager instance. ApplySettings tests each pointer
// separately, so a target may supply just one of them.
QualityLODTarget gLODTarget;

// The upper bound is applied last and wins if the bounds cross: Clamp(0, 0, -1) gives -1. An index
// clamped to a list's size therefore needs a list that is not empty.
int Clamp(int value, int low, int high)
{
    return std::min(std::max(value, low), high);
}

// Forces loaded values into the ranges used here. Values in range stay as they are, apart from the
// counts that are rounded down to a supported step, so repairing a level twice gives the same
// result.
void RepairLevel(QualitySetting& level)
{
    level.pixelLightCount = std::max(level.pixelLightCount, 0);
    level.shadows = Clamp(level.shadows, 0, 2);
    level.shadowResolution = Clamp(level.shadowResolution, 0, 3);
    level.shadowProjection = Clamp(level.shadowProjection, 0, 1);
    level.shadowCascades = Clamp(level.shadowCascades, 1, 4);
    // Only 1, 2 and 4 cascades remain; split settings exist for two and for four.
    if (level.shadowCascades == 3)
        level.shadowCascades = 2;
    // Rounds down to 0, 2, 4 or 8 samples: -1 and 1 give 0, 3 gives 2, 5 gives 4 and 16 gives 8.
    if (level.antiAliasing <= 1)
        level.antiAliasing = 0;
    else if (level.antiAliasing <= 3)
        level.antiAliasing = 2;
    else if (level.antiAliasing <= 7)
        level.antiAliasing = 4;
    else
        level.antiAliasing = 8;
    // Written as "not above 0" so that a NaN from corrupt data is repaired too.
    if (!(level.shadowDistance >= 0.0f))
        level.shadowDistance = 0.0f;
    if (!(level.shadowNearPlaneOffset >= 0.0f))
        level.shadowNearPlaneOffset = 0.0f;
    level.blendWeights = Clamp(level.blendWeights, 1, 4);
    // Three weights are rounded down as well, which leaves 1, 2 or 4.
    if (level.blendWeights == 3)
        level.blendWeights = 2;
    level.textureQuality = Clamp(level.textureQuality, 0, 10);
    level.anisotropicTextures = Clamp(level.anisotropicTextures, 0, 2);
    level.vSyncCount = Clamp(level.vSyncCount, 0, 2);
    if (!(level.lodBias > 0.0f))
        level.lodBias = 0.0f;
    level.maximumLODLevel = Clamp(level.maximumLODLevel, 0, 7);
}

int QualityVSyncCountService()
{
    return GetQualityVSyncCount();
}

int32_t QualityAntiAliasingService()
{
    // Without a manager or without levels the answer is 0, the same value that stands for no
    // anti-aliasing in the level table.
    const QualitySettings* settings = FindQualitySettings();
    return settings != nullptr && !settings->GetLevels().empty() ? settings->GetCurrent().antiAliasing : 0;
}

void ApplyCurrentQualityLevel()
{
    QualitySettings* settings = FindQualitySettings();
    if (settings != nullptr && !settings->GetLevels().empty())
        settings->ApplySettings();
}
}  // namespace

template <class TransferFunction>
void QualitySetting::Transfer(TransferFunction& transfer)
{
    // The version tells old data from new in the branch at the end. The order of the transfers
    // below is the order in the stream, so moving a field changes the format.
    transfer.SetVersion(2);
    transfer.Transfer(name, "name");
    transfer.Transfer(pixelLightCount, "pixelLightCount");
    transfer.Transfer(shadows, "shadows");
    transfer.Transfer(shadowResolution, "shadowResolution");
    transfer.Transfer(shadowProjection, "shadowProjection");
    transfer.Transfer(shadowCascades, "shadowCascades");
    transfer.Transfer(shadowDistance, "shadowDistance");
    transfer.Transfer(shadowNearPlaneOffset, "shadowNearPlaneOffset");
    transfer.Transfer(shadowCascade2Split, "shadowCascade2Split");
    transfer.Transfer(shadowCascade4Split, "shadowCascade4Split");
    transfer.Transfer(blendWeights, "blendWeights");
    transfer.Transfer(textureQuality, "textureQuality");
    transfer.Transfer(anisotropicTextures, "anisotropicTextures");
    transfer.Transfer(antiAliasing, "antiAliasing");
    transfer.Transfer(softParticles, "softParticles");
    transfer.Transfer(softVegetation, "softVegetation");
    transfer.Transfer(realtimeReflectionProbes, "realtimeReflectionProbes");
    transfer.Transfer(billboardsFaceCameraPosition, "billboardsFaceCameraPosition");
    // Pads the stream after the run of flags, so that the integer that follows starts aligned. A
    // flag added to the run belongs before this call.
    transfer.Align();
    transfer.Transfer(vSyncCount, "vSyncCount");
    transfer.Transfer(lodBias, "lodBias");
    transfer.Transfer(maximumLODLevel, "maximumLODLevel");
    transfer.Transfer(particleRaycastBudget, "particleRaycastBudget");
    transfer.Transfer(asyncUploadTimeSlice, "asyncUploadTimeSlice");
    transfer.Transfer(asyncUploadBufferSize, "asyncUploadBufferSize");
    transfer.Align();
    if (transfer.IsReading() && transfer.IsVersionSmallerOrEqual(1))
    {
        // Older data kept a flag instead of a count. Reading it into two different starting
        // values tells an absent field (both keep their value) from a stored one.
        bool syncIfAbsentFalse = false;
        bool syncIfAbsentTrue = true;
        transfer.Transfer(syncIfAbsentFalse, "syncToVBL");
        transfer.Transfer(syncIfAbsentTrue, "syncToVBL");
        // A stored true makes both true and gives a count of 1; a stored false makes both false
        // and gives 0. An absent field leaves false and true, which differ, so vSyncCount keeps
        // its value.
        if (syncIfAbsentFalse == syncIfAbsentTrue)
            vSyncCount = syncIfAbsentTrue ? 1 : 0;
    }
}

QualitySettings::QualitySettings(MemoryLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}

template <class TransferFunction>
void QualitySettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(5);
    transfer.Transfer(m_CurrentQuality, "m_CurrentQuality");
    transfer.Transfer(m_QualitySettings, "m_QualitySettings");
    // Up to version 4 there was one default level per platform. The four are read by their old
    // names, but only the mobile one becomes the current level, and it is 2 when the field is
    // absent.
    if (transfer.IsReading() && transfer.IsVersionSmallerOrEqual(4))
    {
        int32_t standalone = 3, web = 3, mobile = 2, editor = 0;
        transfer.Transfer(standalone, "m_DefaultStandaloneQuality");
        transfer.Transfer(web, "m_DefaultWebPlayerQuality");
        transfer.Transfer(mobile, "m_DefaultMobileQuality");
        transfer.Transfer(editor, "m_EditorQuality");
        m_CurrentQuality = mobile;
        // Names are assigned by position, which only makes sense for a list of exactly six. A list
        // of another length keeps the names it was read with.
        if (m_QualitySettings.size() == size_t(kBuiltinQualityLevelCount))
        {
            for (int i = 0; i < kBuiltinQualityLevelCount; ++i)
                m_QualitySettings[size_t(i)].name = kBuiltinLevelNames[i];
        }
    }
    if (transfer.IsReading() && transfer.IsVersionSmallerOrEqual(3))
    {
        // The oldest layout kept the six levels as named fields.
        std::vector<QualitySetting> levels;
        // Starting from the built-in levels means that a level or field absent from the old data
        // keeps its built-in value.
        MakeDefaultLevels(levels);
        transfer.Transfer(levels[0], "Fastest");
        transfer.Transfer(levels[1], "Fast");
        transfer.Transfer(levels[2], "Simple");
        transfer.Transfer(levels[3], "Good");
        transfer.Transfer(levels[4], "Beautiful");
        transfer.Transfer(levels[5], "Fantastic");
        // Up to version 2 the projection is set to 0 on all six levels, whatever the defaults or
        // the read put there.
        if (transfer.IsVersionSmallerOrEqual(2))
        {
            for (QualitySetting& level : levels)
                level.shadowProjection = 0;
        }
        // Replaces whatever the m_QualitySettings transfer above produced. The current index
        // chosen in the version 4 step stays, since data this old passes through both steps.
        m_QualitySettings = std::move(levels);
    }
    transfer.Transfer(m_StrippedMaximumLODLevel, "m_StrippedMaximumLODLevel");
}

ORVEX_IMPLEMENT_OBJECT_CLASS(QualitySettings)

void QualitySettings::MakeDefaultLevels(std::vector<QualitySetting>& levels)
{
    struct Column
    {
        int pixelLights, shadows, shadowResolution, cascades;
        float shadowDistance;
        int blendWeights, textureQuality, aniso, antiAliasing, vSync;
        bool softParticles, softVegetation, reflectionProbes, billboards;
        float lodBias;
        int raycastBudget;
    };
    // One row per level, in the order of kBuiltinLevelNames. Row 3, "Good", has 2 pixel lights, 2
    // cascades, a shadow distance of 40 and a vSync count of 1.
    static const Column kColumns[kBuiltinQualityLevelCount] = {
        {0, 0, 0, 1, 15.0f, 1, 1, 0, 0, 0, false, false, false, false, 0.3f, 4},
        {0, 0, 0, 1, 20.0f, 2, 0, 0, 0, 0, false, false, false, false, 0.4f, 16},
        {1, 1, 0, 1, 20.0f, 2, 0, 1, 0, 0, false, false, false, false, 0.7f, 64},
        {2, 2, 1, 2, 40.0f, 2, 0, 1, 0, 1, false, true, true, true, 1.0f, 256},
        {3, 2, 2, 2, 70.0f, 4, 0, 2, 2, 1, true, true, true, true, 1.5f, 1024},
        {4, 2, 2, 4, 150.0f, 4, 0, 2, 2, 1, true, true, true, true, 2.0f, 4096},
    };
    // Discards the caller's old contents. Fields without a column, such as shadowProjection, the
    // cascade splits and the async upload sizes, keep the initial values of QualitySetting.
    levels.assign(size_t(kBuiltinQualityLevelCount), QualitySetting());
    for (int i = 0; i < kBuiltinQualityLevelCount; ++i)
    {
        const Column& c = kColumns[i];
        QualitySetting& level = levels[size_t(i)];
        level.name = kBuiltinLevelNames[i];
        level.pixelLightCount = c.pixelLights;
        level.shadows = c.shadows;
        level.shadowResolution = c.shadowResolution;
        level.shadowCascades = c.cascades;
        level.shadowDistance = c.shadowDistance;
        level.blendWeights = c.blendWeights;
        level.textureQuality = c.textureQuality;
        level.anisotropicTextures = c.aniso;
        level.antiAliasing = c.antiAliasing;
        level.vSyncCount = c.vSync;
        level.softParticles = c.softParticles;
        level.softVegetation = c.softVegetation;
        level.realtimeReflectionProbes = c.reflectionProbes;
        level.billboardsFaceCameraPosition = c.billboards;
        level.lodBias = c.lodBias;
        level.particleRaycastBudget = c.raycastBudget;
    }
}

void QualitySettings::Reset()
{
    Super::Reset();
    MakeDefaultLevels(m_QualitySettings);
    // Selects the last built-in level, index 5, "Fantastic".
    m_CurrentQuality = kBuiltinQualityLevelCount - 1;
}

// The order matters: an empty list first gets the built-in "Good" level, then every level is
// repaired, and the index is clamped last, when the list is sure to hold at least one level.
void QualitySettings::CheckConsistency()
{
    Super::CheckConsistency();
    if (m_QualitySettings.empty())
    {
        std::vector<QualitySetting> builtin;
        MakeDefaultLevels(builtin);
        m_QualitySettings.push_back(builtin[size_t(kBuiltinQualityLevelGood)]);
    }
    for (QualitySetting& level : m_QualitySettings)
        RepairLevel(level);
    m_CurrentQuality = Clamp(m_CurrentQuality, 0, int(m_QualitySettings.size()) - 1);
}

void QualitySettings::AfterLoad(int mode)
{
    Super::AfterLoad(mode);
    // A manager read without its consistency pass must still give GetCurrent a level.
    if (m_QualitySettings.empty())
        CheckConsistency();
    const int count = int(m_QualitySettings.size());
    // The serialized index is only the fallback for a player without a stored choice. The
    // preference may come from a build with more levels, so it is clamped: 9 with six levels gives
    // 5.
    const int preferred = PlayerPreferences::GetInt("OrvexGraphicsQuality", m_CurrentQuality);
    m_CurrentQuality = Clamp(preferred, 0, count - 1);
    // Has to follow the choice of the index, because it sends out whatever GetCurrent returns.
    ApplySettings();
}

const QualitySetting& QualitySettings::GetCurrent() const
{
    // Static, so that the returned reference stays valid. Callers get these defaults when the
    // index is outside the list, which includes an empty list.
    static const QualitySetting kDefaults;
    if (m_CurrentQuality < 0 || size_t(m_CurrentQuality) >= m_QualitySettings.size())
        return kDefaults;
    return m_QualitySettings[size_t(m_CurrentQuality)];
}

void QualitySettings::SetShadowDistance(float distance)
{
    // An index outside the list changes nothing, since there is no level of this manager to write
    // to. Otherwise only the current level changes, and the new distance is lost when the levels
    // are reset or reloaded.
    if (m_CurrentQuality < 0 || size_t(m_CurrentQuality) >= m_QualitySettings.size())
        return;
    m_QualitySettings[size_t(m_CurrentQuality)].shadowDistance = distance < 0.0f ? 0.0f : distance;
}

// Pushes only the anisotropic mode, mip skip, LOD bias and maximum LOD level. Other fields take
// effect where code reads them from the current level, so a change to them needs no call here.
void QualitySettings::ApplySettings()
{
    const QualitySetting& level = GetCurrent();
    Texture::SetAnisotropicFilteringMode(level.anisotropicTextures, false);
    Texture::SetGlobalMipSkip(level.textureQuality, true);
    if (gLODTarget.setLODBias != nullptr)
        gLODTarget.setLODBias(level.lodBias);
    int maximumLOD = level.maximumLODLevel;
    // While the game plays, the stripped level is a lower bound: a level value of 0 with a
    // stripped value of 2 sends 2. Outside play the level's own value is sent unchanged.
    if (IsGamePlaying())
        maximumLOD = std::max(maximumLOD, m_StrippedMaximumLODLevel);
    if (gLODTarget.setMaximumLODLevel != nullptr)
        gLODTarget.setMaximumLODLevel(maximumLOD);
}

// Frame code reaches the quality settings through these function pointers, without depending on
// this class. Each service added here also needs its matching test in CleanupClass.
void QualitySettings::InitializeClass()
{
    PlayerFrameServices& services = GetPlayerFrameServices();
    services.qualityVSyncCount = &QualityVSyncCountService;
    services.qualityAntiAliasing = &QualityAntiAliasingService;
    services.stepAsyncUploads = &StepAsyncUploadsFromQualitySettings;
    services.applyQualityLevel = &ApplyCurrentQualityLevel;
}

// Clears a service only while it still points at the function installed here, so a replacement set
// by other code survives.
void QualitySettings::CleanupClass()
{
    PlayerFrameServices& services = GetPlayerFrameServices();
    if (services.qualityVSyncCount == &QualityVSyncCountService)
        services.qualityVSyncCount = nullptr;
    if (services.qualityAntiAliasing == &QualityAntiAliasingService)
        services.qualityAntiAliasing = nullptr;
    if (services.stepAsyncUploads == &StepAsyncUploadsFromQualitySettings)
        services.stepAsyncUploads = nullptr;
    if (services.applyQualityLevel == &ApplyCurrentQualityLevel)
        services.applyQualityLevel = nullptr;
}

// For callers that know the manager exists: the result is dereferenced without a test. Code that
// may run earlier or later uses FindQualitySettings.
QualitySettings& GetQualitySettings()
{
    return *static_cast<QualitySettings*>(GetManagerFromContext(kQualitySettings));
}

QualitySettings* FindQualitySettings()
{
    // The dynamic cast gives null both for an absent manager and for an object of another class in
    // that slot.
    return dynamic_cast<QualitySettings*>(FindManagerInContext(kQualitySettings));
}

void SetQualityLODTarget(const QualityLODTarget& target)
{
    // Only stores the pointers. The new target receives no values until the next ApplySettings.
    gLODTarget = target;
}

const QualityLODTarget& GetQualityLODTarget()
{
    return gLODTarget;
}

int GetQualityVSyncCount()
{
    const QualitySettings* settings = FindQualitySettings();
    if (settings == nullptr || settings->GetLevels().empty())
        return 0;
    return settings->GetCurrent().vSyncCount;
}

void StepAsyncUploadsFromQualitySettings()
{
    // Uploads go through the device, so there is nothing to step until one exists.
    if (!HasGfxDevice())
        return;
    QualitySetting defaults;
    const QualitySettings* settings = FindQualitySettings();
    // Uploads go on without a manager or levels, using the initial time slice and buffer size of
    // QualitySetting. The reference may bind to the local defaults, which live until the function
    // returns.
    const QualitySetting& level = settings != nullptr && !settings->GetLevels().empty() ? settings->GetCurrent() : defaults;
    GetGfxDevice()->ProcessAsyncUploads(level.asyncUploadTimeSlice, level.asyncUploadBufferSize);
}

void RegisterQualitySettingsClass()
{
    // Ties the service hooks to the life of the class registration, not to that of a manager
    // object.
    RegisterNativeClass<QualitySettings>(&QualitySettings::InitializeClass, nullptr, &QualitySettings::CleanupClass);
}
