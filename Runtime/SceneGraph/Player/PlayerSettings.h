#pragma once

#include <string>
#include <vector>

#include "Runtime/CoreServices/Math/Vector2.h"
#include "Runtime/ObjectModel/GameManager.h"
#include "Runtime/ObjectModel/PPtr.h"

// The texture class lives in the graphics layer; its references are kept by instance ID and
// typed with the texture's reference name so stored type trees match.
struct PlayerSettingsTextureReference
{
    int32_t instanceID = 0;

    static const char* GetTypeString() { return "PPtr<Texture2D>"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// Which screen aspect ratios a standalone build offers.
struct PlayerSettingsAspectRatios
{
    bool ratio4x3 = true;
    bool ratio5x4 = true;
    bool ratio16x10 = true;
    bool ratio16x9 = true;
    bool others = true;

    static const char* GetTypeString() { return "AspectRatios"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// Screen orientations as the autorotation flags name them.
enum PlayerSettingsOrientation : int
{
    kOrientationPortrait = 0,
    kOrientationPortraitUpsideDown = 1,
    kOrientationLandscapeRight = 2,
    kOrientationLandscapeLeft = 3,
};

// The build's player options: identity, default screen and orientation, rendering choices,
// shell options and the default cursor. Many fields belong to other targets and are only
// stored so that a file round-trips.
class PlayerSettings : public GlobalGameManager
{
    ORVEX_DECLARE_OBJECT_CLASS(PlayerSettings, GlobalGameManager, 129)
public:
    PlayerSettings(MemoryLabel label, ObjectCreationMode mode);

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    void Reset() override;
    void CheckConsistency() override;
    void AfterLoad(int mode) override;

    bool IsAutorotationAllowed(int orientation) const;
    // The stored colour space where the device can render in sRGB, else gamma (0).
    int GetActiveColorSpace() const;
    int GetMobileRenderingPath() const { return m_MobileRenderingPath; }
    bool GetSubmitAnalytics() const { return submitAnalytics; }
    void ApplyDefaultCursor();

    static void InitializeClass();
    static void PostInitializeClass();

    // Stored values, named as they are stored.
    bool AndroidProfiler;
    int defaultScreenOrientation;
    int targetDevice;
    bool useOnDemandResources;
    int accelerometerFrequency;
    std::string companyName;
    std::string productName;
    PlayerSettingsTextureReference defaultCursor;
    Vector2f cursorHotspot;
    bool reserved;
    PlayerSettingsTextureReference m_VirtualRealitySplashScreen;
    int defaultScreenWidth;
    int defaultScreenHeight;
    int defaultScreenWidthWeb;
    int defaultScreenHeightWeb;
    int m_RenderingPath;
    int m_MobileRenderingPath;
    int m_ActiveColorSpace;
    bool m_MTRendering;
    bool m_MobileMTRendering;
    bool m_Stereoscopic3D;
    int iosShowActivityIndicatorOnLoading;
    int androidShowActivityIndicatorOnLoading;
    int iosAppInBackgroundBehavior;
    int displayResolutionDialog;
    bool iosAllowHTTPDownload;
    bool allowedAutorotateToPortrait;
    bool allowedAutorotateToPortraitUpsideDown;
    bool allowedAutorotateToLandscapeRight;
    bool allowedAutorotateToLandscapeLeft;
    bool useOSAutorotation;
    bool use32BitDisplayBuffer;
    bool disableDepthAndStencilBuffers;
    bool defaultIsFullScreen;
    bool defaultIsNativeResolution;
    bool runInBackground;
    bool captureSingleScreen;
    bool overrideIPodMusic;
    bool prepareIOSForRecording;
    bool submitAnalytics;
    bool usePlayerLog;
    bool bakeCollisionMeshes;
    bool forceSingleInstance;
    bool resizableWindow;
    bool useMacAppStoreValidation;
    bool gpuSkinning;
    bool xboxPIXTextureCapture;
    bool xboxEnableAvatar;
    bool xboxEnableKinect;
    bool xboxEnableKinectAutoTracking;
    bool xboxEnableFitness;
    bool visibleInBackground;
    bool allowFullscreenSwitch;
    int macFullscreenMode;
    int d3d9FullscreenMode;
    int d3d11FullscreenMode;
    unsigned int xboxSpeechDB;
    bool xboxEnableHeadOrientation;
    bool xboxEnableGuest;
    bool xboxEnablePIXSampling;
    bool n3dsDisableStereoscopicView;
    bool n3dsEnableSharedListOpt;
    bool n3dsEnableVSync;
    bool uiUse16BitDepthBuffer;
    bool ignoreAlphaClear;
    int xboxOneResolution;
    PlayerSettingsTextureReference ps3SplashScreen;
    int videoMemoryForVertexBuffers;
    int psp2PowerMode;
    bool psp2AcquireBGM;
    int wiiUTVResolution;
    int wiiUGamePadMSAA;
    bool wiiUSupportsNunchuk;
    bool wiiUSupportsClassicController;
    bool wiiUSupportsBalanceBoard;
    bool wiiUSupportsMotionPlus;
    bool wiiUSupportsProController;
    bool wiiUAllowScreenCapture;
    int wiiUControllerCount;
    PlayerSettingsAspectRatios m_SupportedAspectRatios;
    std::string bundleIdentifier;
    std::string bundleVersion;
    std::vector<PPtr<Object>> preloadedAssets;
    bool metroEnableIndependentInputSource;
    bool metroEnableLowLatencyPresentationAPI;
    bool xboxOneDisableKinectGpuReservation;
    bool virtualRealitySupported;
    std::string cloudProjectId;
    std::string projectName;
    std::string organizationId;
    bool cloudEnabled;
};

// The settings in manager slot 0; GetPlayerSettings requires them to exist.
PlayerSettings& GetPlayerSettings();
PlayerSettings* FindPlayerSettings();

// What the graphics layer answers for the settings; both start unset (no sRGB, no device).
using PlayerSettingsDeviceQuery = bool (*)();
void SetPlayerSettingsSRGBSupportQuery(PlayerSettingsDeviceQuery query);
void SetPlayerSettingsGraphicsDeviceQuery(PlayerSettingsDeviceQuery query);
// Makes a texture (by instance ID, loaded on demand) the default cursor with its hotspot.
using DefaultCursorFunction = void (*)(Object& texture, const Vector2f& hotspot);
void SetDefaultCursorFunction(DefaultCursorFunction function);
