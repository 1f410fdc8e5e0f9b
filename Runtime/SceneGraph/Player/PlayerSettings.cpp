/*
 * Holds the player's settings as a serialized global manager and answers questions that combine
 * them with the state of the device. The constructor gives numbers and flags a zero state, Reset
 * sets the defaults, Transfer moves the fields to or from data, and CheckConsistency clamps the
 * values used as choices. AfterLoad and PostInitializeClass both lead to ApplyDefaultCursor, which
 * hands the cursor to an installed function. Device support, the graphics device and the cursor
 * are reached through three global function pointers, so this code still works when none is set.
 */
#include "Runtime/SceneGraph/Player/PlayerSettings.h"

#include <algorithm>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/RenamedFields.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TransferPPtr.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

namespace
{
// Both queries may stay null, and a null query is taken as a no: sRGB counts as unsupported and a
// load does not apply the cursor.
PlayerSettingsDeviceQuery gPlayerSettingsSRGBSupport = nullptr;
PlayerSettingsDeviceQuery gPlayerSettingsGraphicsDevice = nullptr;
DefaultCursorFunction gDefaultCursorFunction = nullptr;
}  // namespace

// The template bodies are in this source file, so the instantiations for the transfer types have
// to be made here for other files to link against them.
template <class TransferFunction>
void PlayerSettingsTextureReference::Transfer(TransferFunction& transfer)
{
    // The reference is stored as an instance ID and goes through the pointer transfer, not as a
    // plain integer, so that it can be translated between file and memory.
    TransferPPtr(instanceID, transfer);
}

template <class TransferFunction>
void PlayerSettingsAspectRatios::Transfer(TransferFunction& transfer)
{
    // The labels are the serialized names and cannot be C++ identifiers, which is why they differ
    // from the members. Changing one changes the data format, while renaming a member does not.
    transfer.Transfer(ratio4x3, "4:3");
    transfer.Transfer(ratio5x4, "5:4");
    transfer.Transfer(ratio16x10, "16:10");
    transfer.Transfer(ratio16x9, "16:9");
    transfer.Transfer(others, "Others");
}

// Gives the numbers and flags a definite value before anything is read. These are not the defaults
// of a new project: defaultScreenWidth is 0 here and 1024 after Reset. The strings, texture
// references and preloadedAssets are left to their own default constructors.
PlayerSettings::PlayerSettings(MemoryLabel label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode), AndroidProfiler(false), defaultScreenOrientation(0), targetDevice(0),
      useOnDemandResources(false), accelerometerFrequency(0), cursorHotspot(0.0f, 0.0f), reserved(false),
      defaultScreenWidth(0), defaultScreenHeight(0), defaultScreenWidthWeb(0), defaultScreenHeightWeb(0),
      m_RenderingPath(0), m_MobileRenderingPath(0), m_ActiveColorSpace(0), m_MTRendering(false),
      m_MobileMTRendering(false), m_Stereoscopic3D(false), iosShowActivityIndicatorOnLoading(0),
      androidShowActivityIndicatorOnLoading(0), iosAppInBackgroundBehavior(0), displayResolutionDialog(0),
      iosAllowHTTPDownload(false), allowedAutorotateToPortrait(false), allowedAutorotateToPortraitUpsideDown(false),
      allowedAutorotateToLandscapeRight(false), allowedAutorotateToLandscapeLeft(false), useOSAutorotation(false),
      use32BitDisplayBuffer(false), disableDepthAndStencilBuffers(false), defaultIsFullScreen(false),
      defaultIsNativeResolution(false), runInBackground(false), captureSingleScreen(false), overrideIPodMusic(false),
      prepareIOSForRecording(false), submitAnalytics(false), usePlayerLog(false), bakeCollisionMeshes(false),
      forceSingleInstance(false), resizableWindow(false), useMacAppStoreValidation(false), gpuSkinning(false),
      xboxPIXTextureCapture(false), xboxEnableAvatar(false), xboxEnableKinect(false),
      xboxEnableKinectAutoTracking(false), xboxEnableFitness(false), visibleInBackground(false),
      allowFullscreenSwitch(false), macFullscreenMode(0), d3d9FullscreenMode(0), d3d11FullscreenMode(0),
      xboxSpeechDB(0), xboxEnableHeadOrientation(false), xboxEnableGuest(false), xboxEnablePIXSampling(false),
      n3dsDisableStereoscopicView(false), n3dsEnableSharedListOpt(false), n3dsEnableVSync(false),
      uiUse16BitDepthBuffer(false), ignoreAlphaClear(false), xboxOneResolution(0), videoMemoryForVertexBuffers(0),
      psp2PowerMode(0), psp2AcquireBGM(false), wiiUTVResolution(0), wiiUGamePadMSAA(0), wiiUSupportsNunchuk(false),
      wiiUSupportsClassicController(false), wiiUSupportsBalanceBoard(false), wiiUSupportsMotionPlus(false),
      wiiUSupportsProController(false), wiiUAllowScreenCapture(false), wiiUControllerCount(0),
      metroEnableIndependentInputSource(false), metroEnableLowLatencyPresentationAPI(false),
      xboxOneDisableKinectGpuReservation(false), virtualRealitySupported(false), cloudEnabled(false)
{
}

// One body serves reading, writing, remapping and type description, so the directions cannot drift
// apart. For a transfer that walks a byte stream, the order of the calls is the layout: a line
// moved, added or removed shifts whatever follows it.
template <class TransferFunction>
void PlayerSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // The branch is chosen at compile time, and its return keeps a remap away from the plain
    // fields below. A new field that refers to an object has to be added both here and in the full
    // list, or remapping will not see it.
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
    {
        // Cloning and collection only look at the object references.
        transfer.Transfer(defaultCursor, "defaultCursor");
        transfer.Transfer(m_VirtualRealitySplashScreen, "m_VirtualRealitySplashScreen");
        transfer.Transfer(ps3SplashScreen, "ps3SplashScreen");
        transfer.Transfer(preloadedAssets, "preloadedAssets");
        return;
    }
    // The align flag follows a flag field, or the last of a run of them, when wider data comes
    // next. Fields inside a run carry no flag and stay packed, such as the two before
    // m_Stereoscopic3D. A field appended to a run has to take over the flag from the one before
    // it.
    transfer.Transfer(AndroidProfiler, "AndroidProfiler", kMetaFlagAlignBytes);
    transfer.Transfer(defaultScreenOrientation, "defaultScreenOrientation");
    transfer.Transfer(targetDevice, "targetDevice");
    transfer.Transfer(useOnDemandResources, "useOnDemandResources", kMetaFlagAlignBytes);
    transfer.Transfer(accelerometerFrequency, "accelerometerFrequency", kMetaFlagAlignBytes);
    transfer.Transfer(companyName, "companyName");
    transfer.Transfer(productName, "productName");
    transfer.Transfer(defaultCursor, "defaultCursor");
    transfer.Transfer(cursorHotspot, "cursorHotspot");
    transfer.Transfer(reserved, "reserved", kMetaFlagAlignBytes);
    transfer.Transfer(m_VirtualRealitySplashScreen, "m_VirtualRealitySplashScreen");
    transfer.Transfer(defaultScreenWidth, "defaultScreenWidth");
    transfer.Transfer(defaultScreenHeight, "defaultScreenHeight");
    transfer.Transfer(defaultScreenWidthWeb, "defaultScreenWidthWeb");
    transfer.Transfer(defaultScreenHeightWeb, "defaultScreenHeightWeb");
    transfer.Transfer(m_RenderingPath, "m_RenderingPath");
    transfer.Transfer(m_MobileRenderingPath, "m_MobileRenderingPath");
    transfer.Transfer(m_ActiveColorSpace, "m_ActiveColorSpace");
    transfer.Transfer(m_MTRendering, "m_MTRendering");
    transfer.Transfer(m_MobileMTRendering, "m_MobileMTRendering");
    transfer.Transfer(m_Stereoscopic3D, "m_Stereoscopic3D", kMetaFlagAlignBytes);
    transfer.Transfer(iosShowActivityIndicatorOnLoading, "iosShowActivityIndicatorOnLoading");
    transfer.Transfer(androidShowActivityIndicatorOnLoading, "androidShowActivityIndicatorOnLoading");
    transfer.Transfer(iosAppInBackgroundBehavior, "iosAppInBackgroundBehavior");
    transfer.Transfer(displayResolutionDialog, "displayResolutionDialog");
    transfer.Transfer(iosAllowHTTPDownload, "iosAllowHTTPDownload");
    transfer.Transfer(allowedAutorotateToPortrait, "allowedAutorotateToPortrait");
    transfer.Transfer(allowedAutorotateToPortraitUpsideDown, "allowedAutorotateToPortraitUpsideDown");
    transfer.Transfer(allowedAutorotateToLandscapeRight, "allowedAutorotateToLandscapeRight");
    transfer.Transfer(allowedAutorotateToLandscapeLeft, "allowedAutorotateToLandscapeLeft");
    transfer.Transfer(useOSAutorotation, "useOSAutorotation");
    transfer.Transfer(use32BitDisplayBuffer, "use32BitDisplayBuffer");
    transfer.Transfer(disableDepthAndStencilBuffers, "disableDepthAndStencilBuffers", kMetaFlagAlignBytes);
    transfer.Transfer(defaultIsFullScreen, "defaultIsFullScreen");
    transfer.Transfer(defaultIsNativeResolution, "defaultIsNativeResolution");
    transfer.Transfer(runInBackground, "runInBackground");
    transfer.Transfer(captureSingleScreen, "captureSingleScreen");
    // This label and the next contain spaces and capitals that the members lack. They are the
    // names in the data, so they have to stay as they are even if the members are renamed.
    transfer.Transfer(overrideIPodMusic, "Override IPod Music");
    transfer.Transfer(prepareIOSForRecording, "Prepare IOS For Recording");
    transfer.Transfer(submitAnalytics, "submitAnalytics");
    transfer.Transfer(usePlayerLog, "usePlayerLog");
    transfer.Transfer(bakeCollisionMeshes, "bakeCollisionMeshes");
    transfer.Transfer(forceSingleInstance, "forceSingleInstance");
    transfer.Transfer(resizableWindow, "resizableWindow");
    transfer.Transfer(useMacAppStoreValidation, "useMacAppStoreValidation");
    transfer.Transfer(gpuSkinning, "gpuSkinning");
    transfer.Transfer(xboxPIXTextureCapture, "xboxPIXTextureCapture");
    transfer.Transfer(xboxEnableAvatar, "xboxEnableAvatar");
    transfer.Transfer(xboxEnableKinect, "xboxEnableKinect");
    transfer.Transfer(xboxEnableKinectAutoTracking, "xboxEnableKinectAutoTracking");
    transfer.Transfer(xboxEnableFitness, "xboxEnableFitness");
    transfer.Transfer(visibleInBackground, "visibleInBackground");
    transfer.Transfer(allowFullscreenSwitch, "allowFullscreenSwitch", kMetaFlagAlignBytes);
    transfer.Transfer(macFullscreenMode, "macFullscreenMode");
    transfer.Transfer(d3d9FullscreenMode, "d3d9FullscreenMode");
    transfer.Transfer(d3d11FullscreenMode, "d3d11FullscreenMode", kMetaFlagAlignBytes);
    transfer.Transfer(xboxSpeechDB, "xboxSpeechDB");
    transfer.Transfer(xboxEnableHeadOrientation, "xboxEnableHeadOrientation", kMetaFlagAlignBytes);
    transfer.Transfer(xboxEnableGuest, "xboxEnableGuest", kMetaFlagAlignBytes);
    transfer.Transfer(xboxEnablePIXSampling, "xboxEnablePIXSampling", kMetaFlagAlignBytes);
    transfer.Transfer(n3dsDisableStereoscopicView, "n3dsDisableStereoscopicView");
    transfer.Transfer(n3dsEnableSharedListOpt, "n3dsEnableSharedListOpt");
    transfer.Transfer(n3dsEnableVSync, "n3dsEnableVSync");
    transfer.Transfer(uiUse16BitDepthBuffer, "uiUse16BitDepthBuffer");
    transfer.Transfer(ignoreAlphaClear, "ignoreAlphaClear", kMetaFlagAlignBytes);
    transfer.Transfer(xboxOneResolution, "xboxOneResolution");
    // An object reference in the middle of plain fields; its place in the sequence is part of the
    // layout, although the remap branch handles it separately.
    transfer.Transfer(ps3SplashScreen, "ps3SplashScreen");
    transfer.Transfer(videoMemoryForVertexBuffers, "videoMemoryForVertexBuffers");
    transfer.Transfer(psp2PowerMode, "psp2PowerMode");
    transfer.Transfer(psp2AcquireBGM, "psp2AcquireBGM", kMetaFlagAlignBytes);
    transfer.Transfer(wiiUTVResolution, "wiiUTVResolution");
    transfer.Transfer(wiiUGamePadMSAA, "wiiUGamePadMSAA");
    transfer.Transfer(wiiUSupportsNunchuk, "wiiUSupportsNunchuk");
    transfer.Transfer(wiiUSupportsClassicController, "wiiUSupportsClassicController");
    transfer.Transfer(wiiUSupportsBalanceBoard, "wiiUSupportsBalanceBoard");
    transfer.Transfer(wiiUSupportsMotionPlus, "wiiUSupportsMotionPlus");
    transfer.Transfer(wiiUSupportsProController, "wiiUSupportsProController");
    transfer.Transfer(wiiUAllowScreenCapture, "wiiUAllowScreenCapture", kMetaFlagAlignBytes);
    transfer.Transfer(wiiUControllerCount, "wiiUControllerCount");
    // A nested structure: its five ratio fields are written in place, and the alignment applies
    // after the whole group.
    transfer.Transfer(m_SupportedAspectRatios, "m_SupportedAspectRatios", kMetaFlagAlignBytes);
    transfer.Transfer(bundleIdentifier, "bundleIdentifier");
    transfer.Transfer(bundleVersion, "bundleVersion");
    transfer.Transfer(preloadedAssets, "preloadedAssets");
    transfer.Transfer(metroEnableIndependentInputSource, "metroEnableIndependentInputSource");
    transfer.Transfer(metroEnableLowLatencyPresentationAPI, "metroEnableLowLatencyPresentationAPI");
    transfer.Transfer(xboxOneDisableKinectGpuReservation, "xboxOneDisableKinectGpuReservation", kMetaFlagAlignBytes);
    transfer.Transfer(virtualRealitySupported, "virtualRealitySupported", kMetaFlagAlignBytes);
    // Aligns once more on its own account before the strings, independent of the flag on the field
    // above.
    transfer.Align();
    transfer.Transfer(cloudProjectId, "cloudProjectId");
    transfer.Transfer(projectName, "projectName");
    transfer.Transfer(organizationId, "organizationId");
    transfer.Transfer(cloudEnabled, "cloudEnabled");
}

ORVEX_IMPLEMENT_OBJECT_CLASS(PlayerSettings)

void PlayerSettings::Reset()
{
    // The base class resets first, so the assignments below have the last word on anything both
    // touch.
    Super::Reset();
    AndroidProfiler = false;
    defaultScreenOrientation = 4;
    targetDevice = 2;
    useOnDemandResources = false;
    accelerometerFrequency = 60;
    // Assigning a fresh reference drops the old one, so a reset object no longer points at a
    // cursor texture; ApplyDefaultCursor then does nothing unless the empty reference resolves to
    // an object.
    defaultCursor = PlayerSettingsTextureReference();
    cursorHotspot = Vector2f(0.0f, 0.0f);
    m_VirtualRealitySplashScreen = PlayerSettingsTextureReference();
    // Standalone and web sizes are separate pairs: 1024 by 768 here and 960 by 600 below. Changing
    // one pair leaves the other alone.
    defaultScreenWidth = 1024;
    defaultScreenHeight = 768;
    defaultScreenWidthWeb = 960;
    defaultScreenHeightWeb = 600;
    // The defaults for the rendering path and the colour space lie inside the ranges that
    // CheckConsistency enforces, 0 to 3 and 0 to 1, so a reset object passes it unchanged.
    m_RenderingPath = 1;
    m_MobileRenderingPath = 1;
    m_ActiveColorSpace = 0;
    m_MTRendering = true;
    m_MobileMTRendering = false;
    m_Stereoscopic3D = false;
    // The two indicator settings start at -1 and not at the constructor's 0, so a reset object can
    // be told from one that was merely constructed.
    iosShowActivityIndicatorOnLoading = -1;
    androidShowActivityIndicatorOnLoading = -1;
    iosAppInBackgroundBehavior = 0;
    displayResolutionDialog = 1;
    iosAllowHTTPDownload = true;
    allowedAutorotateToPortrait = true;
    allowedAutorotateToPortraitUpsideDown = true;
    allowedAutorotateToLandscapeRight = true;
    allowedAutorotateToLandscapeLeft = true;
    useOSAutorotation = true;
    use32BitDisplayBuffer = true;
    disableDepthAndStencilBuffers = false;
    defaultIsFullScreen = true;
    defaultIsNativeResolution = true;
    runInBackground = false;
    captureSingleScreen = false;
    overrideIPodMusic = false;
    prepareIOSForRecording = false;
    submitAnalytics = true;
    usePlayerLog = true;
    bakeCollisionMeshes = false;
    forceSingleInstance = false;
    resizableWindow = false;
    useMacAppStoreValidation = false;
    gpuSkinning = false;
    xboxPIXTextureCapture = false;
    xboxEnableAvatar = false;
    xboxEnableKinect = false;
    xboxEnableKinectAutoTracking = false;
    xboxEnableFitness = false;
    visibleInBackground = false;
    allowFullscreenSwitch = true;
    macFullscreenMode = 2;
    d3d9FullscreenMode = 1;
    d3d11FullscreenMode = 1;
    xboxSpeechDB = 0;
    xboxEnableHeadOrientation = false;
    xboxEnableGuest = false;
    xboxEnablePIXSampling = false;
    n3dsDisableStereoscopicView = false;
    n3dsEnableSharedListOpt = true;
    n3dsEnableVSync = false;
    uiUse16BitDepthBuffer = false;
    ignoreAlphaClear = false;
    xboxOneResolution = 0;
    ps3SplashScreen = PlayerSettingsTextureReference();
    videoMemoryForVertexBuffers = 0;
    psp2PowerMode = 0;
    psp2AcquireBGM = true;
    wiiUTVResolution = 0;
    wiiUGamePadMSAA = 1;
    wiiUSupportsNunchuk = false;
    wiiUSupportsClassicController = false;
    wiiUSupportsBalanceBoard = false;
    wiiUSupportsMotionPlus = false;
    wiiUSupportsProController = false;
    wiiUAllowScreenCapture = true;
    wiiUControllerCount = 0;
    m_SupportedAspectRatios = PlayerSettingsAspectRatios();
    bundleIdentifier = "com.Company.ProductName";
    bundleVersion = "1.0";
    // Emptied and not reassigned: the list holds references, and clearing it does not destroy the
    // assets they name.
    preloadedAssets.clear();
    metroEnableIndependentInputSource = false;
    metroEnableLowLatencyPresentationAPI = false;
    xboxOneDisableKinectGpuReservation = false;
    virtualRealitySupported = false;
    cloudProjectId.clear();
    projectName.clear();
    organizationId.clear();
    cloudEnabled = false;
}

// Pulls out-of-range values to the nearest limit instead of rejecting them: a rendering path of 7
// becomes 3 and -2 becomes 0, and a colour space of 5 becomes 1. Code that uses these two as a
// choice can then rely on the range.
void PlayerSettings::CheckConsistency()
{
    Super::CheckConsistency();
    m_RenderingPath = std::clamp(m_RenderingPath, 0, 3);
    m_ActiveColorSpace = std::clamp(m_ActiveColorSpace, 0, 1);
}

void PlayerSettings::AfterLoad(int mode)
{
    Super::AfterLoad(mode);
    // Modes other than 1 and 2 skip the cursor, and so does a load without a graphics device.
    // PostInitializeClass tries again later for settings that are already in their manager slot.
    const bool loadedFromFile = mode == 1 || mode == 2;
    if (loadedFromFile && gPlayerSettingsGraphicsDevice != nullptr && gPlayerSettingsGraphicsDevice())
        ApplyDefaultCursor();
}

// Maps an orientation constant to its own permission flag. It reports the stored flag alone and
// does not look at useOSAutorotation or the default orientation.
bool PlayerSettings::IsAutorotationAllowed(int orientation) const
{
    switch (orientation)
    {
        case kOrientationPortrait: return allowedAutorotateToPortrait;
        case kOrientationPortraitUpsideDown: return allowedAutorotateToPortraitUpsideDown;
        case kOrientationLandscapeRight: return allowedAutorotateToLandscapeRight;
        case kOrientationLandscapeLeft: return allowedAutorotateToLandscapeLeft;
        // A value outside the four orientations is logged and refused, so callers get a usable
        // answer but should not use this as a range test.
        default:
            ErrorString("orientation out of range");
            return false;
    }
}

// Returns the colour space that can really be used, which may differ from the stored one. A stored
// 1 comes back as 1 when the query reports sRGB support, and as 0 when it reports none or was
// never installed. The stored field is not altered, so a query installed later changes the answer.
int PlayerSettings::GetActiveColorSpace() const
{
    const bool sRGBSupported = gPlayerSettingsSRGBSupport != nullptr && gPlayerSettingsSRGBSupport();
    return sRGBSupported ? m_ActiveColorSpace : 0;
}

void PlayerSettings::ApplyDefaultCursor()
{
    // Resolves the reference at the moment of use, not at load time. If it yields no object, or no
    // cursor function is installed, the current cursor is left alone without an error.
    Object* texture = PPtrDereference(defaultCursor.instanceID);
    if (texture == nullptr || gDefaultCursorFunction == nullptr)
        return;
    // The texture goes out as a plain Object, so this code needs no texture type; the receiver has
    // to check or cast it.
    gDefaultCursorFunction(*texture, cursorHotspot);
}

// Maps old field names to the current ones, so data that still carries an old name can fill the
// current field. The third argument has to match the label used in Transfer: enableHWStatistics
// leads to submitAnalytics. If such a label changes, its entry here has to change with it.
void PlayerSettings::InitializeClass()
{
    RegisterRenamedField("PlayerSettings", "defaultWebScreenWidth", "defaultScreenWidthWeb");
    RegisterRenamedField("PlayerSettings", "defaultWebScreenHeight", "defaultScreenHeightWeb");
    RegisterRenamedField("PlayerSettings", "iPhoneBundleIdentifier", "bundleIdentifier");
    RegisterRenamedField("PlayerSettings", "iPhoneBundleVersion", "bundleVersion");
    RegisterRenamedField("PlayerSettings", "enableHWStatistics", "submitAnalytics");
}

void PlayerSettings::PostInitializeClass()
{
    // The settings may not exist yet at this point, which is no error. Unlike AfterLoad, this path
    // does not ask the graphics device query.
    if (PlayerSettings* settings = FindPlayerSettings())
        settings->ApplyDefaultCursor();
}

// For callers that know the manager is loaded: the result is dereferenced without a null check and
// cast without a type check. Use FindPlayerSettings during start-up and shutdown.
PlayerSettings& GetPlayerSettings()
{
    return *static_cast<PlayerSettings*>(GetManagerFromContext(kPlayerSettings));
}

PlayerSettings* FindPlayerSettings()
{
    // The dynamic cast gives null for an empty slot and also for an object of another class in it,
    // so a single null test covers both cases.
    return dynamic_cast<PlayerSettings*>(FindManagerInContext(kPlayerSettings));
}

// Replaces the earlier query, and null removes it. The query runs again at each
// GetActiveColorSpace call, so nothing has to be refreshed after a change.
void SetPlayerSettingsSRGBSupportQuery(PlayerSettingsDeviceQuery query)
{
    gPlayerSettingsSRGBSupport = query;
}

// Consulted only by AfterLoad; installing it later does not apply the cursor of settings that have
// already loaded.
void SetPlayerSettingsGraphicsDeviceQuery(PlayerSettingsDeviceQuery query)
{
    gPlayerSettingsGraphicsDevice = query;
}

// Just stores the function. The cursor reaches it at the next ApplyDefaultCursor, so it should be
// installed before the settings load or before PostInitializeClass runs.
void SetDefaultCursorFunction(DefaultCursorFunction function)
{
    gDefaultCursorFunction = function;
}
