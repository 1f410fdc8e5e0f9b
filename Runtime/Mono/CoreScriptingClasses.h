/*
 * Turns one macro list of class and method rows into the record that native code reads. The list
 * is expanded here with declaring macros, which make a field of each row, and in
 * CoreScriptingClasses.cpp with filling macros, which make a lookup of the same row, so fields and
 * lookups cannot drift apart. A reader calls GetCoreScriptingClasses and picks a field; that call
 * builds the record if there is none. A fill or a clear deletes the record, so a reference to it
 * is good only until the next one.
 */
#pragma once

// The managed classes and methods of the engine assembly that native code uses, looked up by
// name once per fill so that every user reads a field instead of searching the runtime. Optional
// entries stay null without a message; every other missing entry posts its error once per fill.

#include "Runtime/Mono/ScriptingWrappers.h"

// Each entry in lookup order: CLASS(field, namespace, class, optional) or
// METHOD(field, namespace, class, method, optional).
#define ORVEX_CORE_SCRIPTING_ENTRIES(CLASS, METHOD) \
    CLASS(androidJNIHelperInternal, "OrvexEngine", "_AndroidJNIHelper", true) \
    CLASS(androidJNIHelper, "OrvexEngine", "AndroidJNIHelper", true) \
    CLASS(animationCurve, "OrvexEngine", "AnimationCurve", false) \
    CLASS(animator, "OrvexEngine", "Animator", true) \
    METHOD(applicationCallLogCallback, "OrvexEngine", "Application", "CallLogCallback", false) \
    CLASS(assemblyIsEditorAssembly, "OrvexEngine", "AssemblyIsEditorAssembly", false) \
    CLASS(assetBundleCreateRequest, "OrvexEngine", "AssetBundleCreateRequest", false) \
    CLASS(assetBundleRequest, "OrvexEngine", "AssetBundleRequest", false) \
    CLASS(asyncOperation, "OrvexEngine", "AsyncOperation", false) \
    METHOD(attributeHelperEngineCheckIsEditorScript, "OrvexEngine", "AttributeHelperEngine", "CheckIsEditorScript", false) \
    METHOD(attributeHelperEngineGetParentTypeDisallowingMultipleInclusion, "OrvexEngine", "AttributeHelperEngine", "GetParentTypeDisallowingMultipleInclusion", false) \
    METHOD(attributeHelperEngineGetRequiredComponents, "OrvexEngine", "AttributeHelperEngine", "GetRequiredComponents", false) \
    METHOD(audioSettingsInvokeOnAudioConfigurationChanged, "OrvexEngine", "AudioSettings", "InvokeOnAudioConfigurationChanged", false) \
    CLASS(bitStream, "OrvexEngine", "BitStream", false) \
    CLASS(boneWeight, "OrvexEngine", "BoneWeight", true) \
    CLASS(bounds, "OrvexEngine", "Bounds", true) \
    CLASS(cacheIndex, "OrvexEngine", "CacheIndex", true) \
    CLASS(camera, "OrvexEngine", "Camera", true) \
    METHOD(cameraFireOnPostRender, "OrvexEngine", "Camera", "FireOnPostRender", false) \
    METHOD(cameraFireOnPreCull, "OrvexEngine", "Camera", "FireOnPreCull", false) \
    METHOD(cameraFireOnPreRender, "OrvexEngine", "Camera", "FireOnPreRender", false) \
    CLASS(color, "OrvexEngine", "Color", true) \
    CLASS(color32, "OrvexEngine", "Color32", true) \
    CLASS(component, "OrvexEngine", "Component", false) \
    CLASS(coroutine, "OrvexEngine", "Coroutine", false) \
    METHOD(cullingGroupSendEvents, "OrvexEngine", "CullingGroup", "SendEvents", false) \
    CLASS(display, "OrvexEngine", "Display", true) \
    METHOD(displayFireDisplaysUpdated, "OrvexEngine", "Display", "FireDisplaysUpdated", false) \
    METHOD(displayRecreateDisplayList, "OrvexEngine", "Display", "RecreateDisplayList", false) \
    CLASS(playable, "OrvexEngine.Experimental.Director", "Playable", false) \
    CLASS(gradient, "OrvexEngine", "Gradient", false) \
    CLASS(gradientAlphaKey, "OrvexEngine", "GradientAlphaKey", true) \
    CLASS(gradientColorKey, "OrvexEngine", "GradientColorKey", true) \
    CLASS(hideInInspector, "OrvexEngine", "HideInInspector", true) \
    CLASS(hostData, "OrvexEngine", "HostData", false) \
    CLASS(imageEffectOpaque, "OrvexEngine", "ImageEffectOpaque", true) \
    CLASS(imageEffectTransformsToLDR, "OrvexEngine", "ImageEffectTransformsToLDR", true) \
    CLASS(adBannerView, "OrvexEngine.iOS", "ADBannerView", false) \
    METHOD(adBannerViewFireBannerFailedToLoad, "OrvexEngine.iOS", "ADBannerView", "FireBannerFailedToLoad", false) \
    METHOD(adBannerViewFireBannerWasClicked, "OrvexEngine.iOS", "ADBannerView", "FireBannerWasClicked", false) \
    METHOD(adBannerViewFireBannerWasLoaded, "OrvexEngine.iOS", "ADBannerView", "FireBannerWasLoaded", false) \
    CLASS(adInterstitialAd, "OrvexEngine.iOS", "ADInterstitialAd", false) \
    METHOD(adInterstitialAdFireInterstitialWasLoaded, "OrvexEngine.iOS", "ADInterstitialAd", "FireInterstitialWasLoaded", false) \
    METHOD(adInterstitialAdFireInterstitialWasViewed, "OrvexEngine.iOS", "ADInterstitialAd", "FireInterstitialWasViewed", false) \
    CLASS(localNotification, "OrvexEngine.iOS", "LocalNotification", false) \
    CLASS(onDemandResourcesRequest, "OrvexEngine.iOS", "OnDemandResourcesRequest", true) \
    CLASS(remoteNotification, "OrvexEngine.iOS", "RemoteNotification", false) \
    CLASS(iSerializationCallbackReceiver, "OrvexEngine", "ISerializationCallbackReceiver", false) \
    METHOD(iSerializationCallbackReceiverOnAfterDeserialize, "OrvexEngine", "ISerializationCallbackReceiver", "OnAfterDeserialize", true) \
    METHOD(iSerializationCallbackReceiverOnBeforeSerialize, "OrvexEngine", "ISerializationCallbackReceiver", "OnBeforeSerialize", true) \
    CLASS(keyframe, "OrvexEngine", "Keyframe", false) \
    CLASS(layerMask, "OrvexEngine", "LayerMask", true) \
    CLASS(lod, "OrvexEngine", "LOD", true) \
    CLASS(matrix4x4, "OrvexEngine", "Matrix4x4", true) \
    CLASS(monoBehaviour, "OrvexEngine", "MonoBehaviour", false) \
    CLASS(networkMessageInfo, "OrvexEngine", "NetworkMessageInfo", false) \
    CLASS(networkPlayer, "OrvexEngine", "NetworkPlayer", false) \
    CLASS(networkViewID, "OrvexEngine", "NetworkViewID", false) \
    CLASS(object, "OrvexEngine", "Object", false) \
    CLASS(proceduralPropertyDescription, "OrvexEngine", "ProceduralPropertyDescription", true) \
    CLASS(quaternion, "OrvexEngine", "Quaternion", true) \
    CLASS(rect, "OrvexEngine", "Rect", true) \
    CLASS(rectOffset, "OrvexEngine", "RectOffset", true) \
    METHOD(rectTransformSendReapplyDrivenProperties, "OrvexEngine", "RectTransform", "SendReapplyDrivenProperties", false) \
    CLASS(commandBuffer, "OrvexEngine.Rendering", "CommandBuffer", true) \
    CLASS(graphicsDeviceType, "OrvexEngine.Rendering", "GraphicsDeviceType", true) \
    CLASS(reflectionProbeBlendInfo, "OrvexEngine.Rendering", "ReflectionProbeBlendInfo", true) \
    CLASS(sphericalHarmonicsL2, "OrvexEngine.Rendering", "SphericalHarmonicsL2", true) \
    CLASS(renderTexture, "OrvexEngine", "RenderTexture", true) \
    CLASS(resolution, "OrvexEngine", "Resolution", true) \
    CLASS(resourceRequest, "OrvexEngine", "ResourceRequest", false) \
    CLASS(rpc, "OrvexEngine", "RPC", false) \
    CLASS(scriptableObject, "OrvexEngine", "ScriptableObject", false) \
    METHOD(sendMouseEventsDoSendMouseEvents, "OrvexEngine", "SendMouseEvents", "DoSendMouseEvents", false) \
    METHOD(sendMouseEventsSetMouseMoved, "OrvexEngine", "SendMouseEvents", "SetMouseMoved", false) \
    CLASS(formerlySerializedAsAttribute, "OrvexEngine.Serialization", "FormerlySerializedAsAttribute", false) \
    CLASS(serializeField, "OrvexEngine", "SerializeField", false) \
    CLASS(serializePrivateVariables, "OrvexEngine", "SerializePrivateVariables", false) \
    CLASS(setupCoroutine, "OrvexEngine", "SetupCoroutine", false) \
    METHOD(setupCoroutineInvokeMember, "OrvexEngine", "SetupCoroutine", "InvokeMember", false) \
    METHOD(setupCoroutineInvokeMoveNext, "OrvexEngine", "SetupCoroutine", "InvokeMoveNext", false) \
    CLASS(sharedBetweenAnimatorsAttribute, "OrvexEngine", "SharedBetweenAnimatorsAttribute", false) \
    CLASS(gameCenterPlatform, "OrvexEngine.SocialPlatforms.GameCenter", "GameCenterPlatform", false) \
    METHOD(gameCenterPlatformAchievementCallbackWrapper, "OrvexEngine.SocialPlatforms.GameCenter", "GameCenterPlatform", "AchievementCallbackWrapper", false) \
    METHOD(gameCenterPlatformAuthenticateCallbackWrapper, "OrvexEngine.SocialPlatforms.GameCenter", "GameCenterPlatform", "AuthenticateCallbackWrapper", false) \
    METHOD(gameCenterPlatformClearAchievementDescriptions, "OrvexEngine.SocialPlatforms.GameCenter", "GameCenterPlatform", "ClearAchievementDescriptions", false) \
    METHOD(gameCenterPlatformClearFriends, "OrvexEngine.SocialPlatforms.GameCenter", "GameCenterPlatform", "ClearFriends", false) \
    METHOD(gameCenterPlatformClearUsers, "OrvexEngine.SocialPlatforms.GameCenter", "GameCenterPlatform", "ClearUsers", false) \
    METHOD(gameCenterPlatformLeaderboardCallbackWrapper, "OrvexEngine.SocialPlatforms.GameCenter", "GameCenterPlatform", "LeaderboardCallbackWrapper", false) \
    METHOD(gameCenterPlatformPopulateLocalUser, "OrvexEngine.SocialPlatforms.GameCenter", "GameCenterPlatform", "PopulateLocalUser", false) \
    METHOD(gameCenterPlatformProgressCallbackWrapper, "OrvexEngine.SocialPlatforms.GameCenter", "GameCenterPlatform", "ProgressCallbackWrapper", false) \
    METHOD(gameCenterPlatformSafeSetUserImage, "OrvexEngine.SocialPlatforms.GameCenter", "GameCenterPlatform", "SafeSetUserImage", false) \
    METHOD(gameCenterPlatformScoreCallbackWrapper, "OrvexEngine.SocialPlatforms.GameCenter", "GameCenterPlatform", "ScoreCallbackWrapper", false) \
    METHOD(gameCenterPlatformScoreLoaderCallbackWrapper, "OrvexEngine.SocialPlatforms.GameCenter", "GameCenterPlatform", "ScoreLoaderCallbackWrapper", false) \
    METHOD(gameCenterPlatformSetAchievementDescription, "OrvexEngine.SocialPlatforms.GameCenter", "GameCenterPlatform", "SetAchievementDescription", false) \
    METHOD(gameCenterPlatformSetAchievementDescriptionImage, "OrvexEngine.SocialPlatforms.GameCenter", "GameCenterPlatform", "SetAchievementDescriptionImage", false) \
    METHOD(gameCenterPlatformSetFriendImage, "OrvexEngine.SocialPlatforms.GameCenter", "GameCenterPlatform", "SetFriendImage", false) \
    METHOD(gameCenterPlatformSetFriends, "OrvexEngine.SocialPlatforms.GameCenter", "GameCenterPlatform", "SetFriends", false) \
    METHOD(gameCenterPlatformSetUser, "OrvexEngine.SocialPlatforms.GameCenter", "GameCenterPlatform", "SetUser", false) \
    METHOD(gameCenterPlatformSetUserImage, "OrvexEngine.SocialPlatforms.GameCenter", "GameCenterPlatform", "SetUserImage", false) \
    METHOD(gameCenterPlatformTriggerAchievementDescriptionCallback, "OrvexEngine.SocialPlatforms.GameCenter", "GameCenterPlatform", "TriggerAchievementDescriptionCallback", false) \
    METHOD(gameCenterPlatformTriggerFriendsCallbackWrapper, "OrvexEngine.SocialPlatforms.GameCenter", "GameCenterPlatform", "TriggerFriendsCallbackWrapper", false) \
    METHOD(gameCenterPlatformTriggerResetAchievementCallback, "OrvexEngine.SocialPlatforms.GameCenter", "GameCenterPlatform", "TriggerResetAchievementCallback", false) \
    METHOD(gameCenterPlatformTriggerUsersCallbackWrapper, "OrvexEngine.SocialPlatforms.GameCenter", "GameCenterPlatform", "TriggerUsersCallbackWrapper", false) \
    CLASS(gcAchievementData, "OrvexEngine.SocialPlatforms.GameCenter", "GcAchievementData", false) \
    CLASS(gcAchievementDescriptionData, "OrvexEngine.SocialPlatforms.GameCenter", "GcAchievementDescriptionData", false) \
    CLASS(gcScoreData, "OrvexEngine.SocialPlatforms.GameCenter", "GcScoreData", false) \
    CLASS(gcUserProfileData, "OrvexEngine.SocialPlatforms.GameCenter", "GcUserProfileData", false) \
    METHOD(stackTraceUtilityExtractStackTrace, "OrvexEngine", "StackTraceUtility", "ExtractStackTrace", false) \
    METHOD(stackTraceUtilityPostprocessStacktrace, "OrvexEngine", "StackTraceUtility", "PostprocessStacktrace", false) \
    METHOD(stackTraceUtilityExtractStringFromExceptionInternal, "OrvexEngine", "StackTraceUtility", "ExtractStringFromExceptionInternal", false) \
    METHOD(stackTraceUtilitySetProjectFolder, "OrvexEngine", "StackTraceUtility", "SetProjectFolder", false) \
    CLASS(stateMachineBehaviour, "OrvexEngine", "StateMachineBehaviour", false) \
    METHOD(unhandledExceptionHandlerRegisterUECatcher, "OrvexEngine", "UnhandledExceptionHandler", "RegisterUECatcher", false) \
    CLASS(orvexException, "OrvexEngine", "OrvexException", false) \
    CLASS(vector2, "OrvexEngine", "Vector2", true) \
    CLASS(vector3, "OrvexEngine", "Vector3", true) \
    CLASS(vector4, "OrvexEngine", "Vector4", true) \
    CLASS(waitForEndOfFrame, "OrvexEngine", "WaitForEndOfFrame", false) \
    CLASS(waitForFixedUpdate, "OrvexEngine", "WaitForFixedUpdate", false) \
    CLASS(waitForSeconds, "OrvexEngine", "WaitForSeconds", false) \
    CLASS(www, "OrvexEngine", "WWW", true)

// One flat record with a field for each row, in row order, whose class pointers start out null.
// The type serves two uses: the filled record on the heap, and a constant default-made one that
// GetCoreScriptingClasses returns when no record could be allocated. Readers therefore test the
// field they need and not the record as a whole; Coroutine.cpp, for instance, treats a null class
// as matching no yielded object.
struct CoreScriptingClasses
{
// Of a class row's four arguments only the first is used here; the names and the optional flag
// matter to the filling macro. The row for animator, for example, becomes a ScriptingClassPtr
// named animator that starts as null, and the fill later assigns it LookUpClass of "OrvexEngine",
// "Animator" and true. The parameter count has to match the rows, since a row with more or fewer
// arguments does not compile.
#define ORVEX_CORE_CLASS_FIELD(field, namespaze, name, optional) ScriptingClassPtr field = nullptr;
// A method row has five arguments, with the method name after the class name. No initializer is
// written, so the starting state rests on the default constructor of ScriptingMethodHandle, and
// the constant record that is never filled depends on it. A handle is tested with IsEmpty, as
// Coroutine.cpp does before a dispose, while a class is compared with null. The lookup gets no
// parameter types, so a row picks its method by name alone.
#define ORVEX_CORE_METHOD_FIELD(field, namespaze, name, method, optional) ScriptingMethodHandle field;
    // Both kinds of row land in one struct, so a field name must be unique across classes and
    // methods. Each method row carries its own namespace and class name and is looked up apart
    // from the class rows, which makes the flags independent: display is optional while its two
    // methods are required, and iSerializationCallbackReceiver is required while its two methods
    // are optional. A method row needs no class row beside it, as the one for Application shows.
    ORVEX_CORE_SCRIPTING_ENTRIES(ORVEX_CORE_CLASS_FIELD, ORVEX_CORE_METHOD_FIELD)
#undef ORVEX_CORE_CLASS_FIELD
#undef ORVEX_CORE_METHOD_FIELD
};

// The current record; the first call fills one and registers the fill and clear pair with the
// scripting manager, so that every later fill of its class caches fills this record again.
const CoreScriptingClasses& GetCoreScriptingClasses();
// Deletes the current record before it builds the new one, so references handed out earlier must
// not be used after a fill. If the allocation fails there is no current record, and the next
// GetCoreScriptingClasses tries again. A direct call does not register the callback pair:
// GetCoreScriptingClasses does that only when it finds no record, so filling ahead of it leaves
// the pair unregistered for as long as that record lives.
void FillCoreScriptingClasses();
// Deletes the record and nulls the shared pointer, so that a following fill or clear does not
// delete the same memory twice. Every fill calls it first, even when there is no record yet.
// Clearing is not final: the next GetCoreScriptingClasses finds no record and runs all the lookups
// again, so code that must not set that off can ask HasCoreScriptingClasses beforehand.
void ClearCoreScriptingClasses();
// Tells whether a record exists without building one, which GetCoreScriptingClasses would do
// together with the lookups and their error messages. It is already true while a fill is still
// setting the fields, and it says nothing about single entries: an optional class that was not
// found is null although this returns true. It turns false after a clear, and after a fill whose
// allocation failed.
bool HasCoreScriptingClasses();
