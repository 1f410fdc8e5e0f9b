/*
 * Defines each component message as a global object and publishes them through one ordered list.
 * The objects are constant-initialised, so they are valid before any start-up code runs, while the
 * list exists only between the two callbacks registered at the bottom. The list holds pointers, so
 * an index written through an entry is also seen by code that names the global directly. A new
 * message needs a definition, a place in kMessageTableOrder and an extern declaration in the
 * header.
 */
#include "Runtime/ObjectModel/MessageIdentifiers.h"

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Startup/InitCleanup.h"

// Values follow the struct's field order. Here the parameter class name is null, the index is -1
// until the message handler assigns one, the parameter is native class ID 56, and options 1 is
// kSendToScripts.
MessageIdentifier kOnTriggerEnter = {"OnTriggerEnter", nullptr, -1, 56, 1};
MessageIdentifier kOnTriggerExit = {"OnTriggerExit", nullptr, -1, 56, 1};
MessageIdentifier kOnTriggerStay = {"OnTriggerStay", nullptr, -1, 56, 1};
// 100004 is kCollisionParameter, a parameter kind and not a native class ID as in the trigger
// messages above.
MessageIdentifier kOnCollisionEnter = {"OnCollisionEnter", nullptr, -1, 100004, 1};
MessageIdentifier kOnCollisionExit = {"OnCollisionExit", nullptr, -1, 100004, 1};
MessageIdentifier kOnCollisionStay = {"OnCollisionStay", nullptr, -1, 100004, 1};
// The 2D collision messages use their own kind, 100007 (kCollision2DParameter), so their payload
// is not interchangeable with the 100004 one.
MessageIdentifier kOnCollisionEnter2D = {"OnCollisionEnter2D", nullptr, -1, 100007, 1};
MessageIdentifier kOnCollisionExit2D = {"OnCollisionExit2D", nullptr, -1, 100007, 1};
MessageIdentifier kOnCollisionStay2D = {"OnCollisionStay2D", nullptr, -1, 100007, 1};
MessageIdentifier kOnTriggerEnter2D = {"OnTriggerEnter2D", nullptr, -1, 53, 1};
MessageIdentifier kOnTriggerExit2D = {"OnTriggerExit2D", nullptr, -1, 53, 1};
MessageIdentifier kOnTriggerStay2D = {"OnTriggerStay2D", nullptr, -1, 53, 1};
MessageIdentifier kOnJointBreak2D = {"OnJointBreak2D", nullptr, -1, 230, 1};
// Carries a float (100002), whereas kOnJointBreak2D passes an object of class ID 230; the two are
// not handled alike despite their names.
MessageIdentifier kOnJointBreak = {"OnJointBreak", nullptr, -1, 100002, 1};
// Options 0 leaves out kSendToScripts, so the integer it carries reaches native handlers and no
// script components.
MessageIdentifier kOnTransformChanged = {"OnTransformChanged", nullptr, -1, 100000, 0};
MessageIdentifier kOnBeforeTransformParentChanged = {"OnBeforeTransformParentChanged", nullptr, -1, 0, 1};
MessageIdentifier kOnTransformParentChanged = {"OnTransformParentChanged", nullptr, -1, 0, 1};
MessageIdentifier kOnTransformChildrenChanged = {"OnTransformChildrenChanged", nullptr, -1, 0, 1};
MessageIdentifier kOnParticleCollision = {"OnParticleCollision", nullptr, -1, 1, 1};
MessageIdentifier kOnDidModifyMeshValidity = {"OnDidModifyMeshValidity", nullptr, -1, 0, 0};
// Alone among the four mesh messages in having a parameter, class ID 43; the other three use 0,
// kNoParameter.
MessageIdentifier kOnDidModifyMeshDelete = {"OnDidModifyMeshDelete", nullptr, -1, 43, 0};
MessageIdentifier kOnDidModifyMeshBounds = {"OnDidModifyMeshBounds", nullptr, -1, 0, 0};
MessageIdentifier kOnDidModifyMesh = {"OnDidModifyMesh", nullptr, -1, 0, 0};
MessageIdentifier kOnLayersChanged = {"OnLayersChanged", nullptr, -1, 0, 0};
// Options 2 is kNotInHandlerTable, so the index stays -1 for good. The message is still in the
// list, so code that walks the list to number messages has to test this bit.
MessageIdentifier kOnDestroyedComponent = {"OnDestroyedComponent", nullptr, -1, 0, 2};
MessageIdentifier kOnDidAddComponent = {"OnDidAddComponent", nullptr, -1, 2, 0};
MessageIdentifier kOnDidRemoveComponent = {"OnDidRemoveComponent", nullptr, -1, 2, 0};
MessageIdentifier kOnBecameVisible = {"OnBecameVisible", nullptr, -1, 0, 1};
MessageIdentifier kOnBecameInvisible = {"OnBecameInvisible", nullptr, -1, 0, 1};
// Options 5 is 0x1 | 0x4: sent to scripts, except those whose behaviour is disabled. With 1 alone,
// disabled scripts would receive it too.
MessageIdentifier kOnWillRenderObject = {"OnWillRenderObject", nullptr, -1, 0, 5};
MessageIdentifier kOnPreCull = {"OnPreCull", nullptr, -1, 0, 5};
MessageIdentifier kOnPostRender = {"OnPostRender", nullptr, -1, 0, 5};
MessageIdentifier kOnPreRender = {"OnPreRender", nullptr, -1, 0, 5};
MessageIdentifier kOnControllerColliderHit = {"OnControllerColliderHit", nullptr, -1, 100003, 1};
MessageIdentifier kOnAnimatorMove = {"OnAnimatorMove", nullptr, -1, 0, 5};
// Native counterpart of kOnAnimatorMove: options 0 keeps it from scripts, and its parameter is a
// pointer to the AnimatorMovePayload declared in the header.
MessageIdentifier kOnAnimatorMoveBuiltin = {"OnAnimatorMoveBuiltin", nullptr, -1, 100006, 0};
MessageIdentifier kOnAnimatorIK = {"OnAnimatorIK", nullptr, -1, 100000, 5};
MessageIdentifier kForceRecreateCollider = {"ForceRecreateCollider", nullptr, -1, 0, 0};
// The value travels as an integer (100000), and the class name tells which type scripts receive it
// as. Each message here that has a class name also has parameter 100000.
MessageIdentifier kOnServerInitialized = {"OnServerInitialized", "NetworkPlayer", -1, 100000, 1};
MessageIdentifier kOnPlayerConnected = {"OnPlayerConnected", "NetworkPlayer", -1, 100000, 1};
MessageIdentifier kOnConnectedToServer = {"OnConnectedToServer", nullptr, -1, 0, 1};
MessageIdentifier kOnPlayerDisconnected = {"OnPlayerDisconnected", "NetworkPlayer", -1, 100000, 1};
MessageIdentifier kOnDisconnectedFromServer = {"OnDisconnectedFromServer", "NetworkDisconnection", -1, 100000, 1};
MessageIdentifier kOnFailedToConnect = {"OnFailedToConnect", "NetworkConnectionError", -1, 100000, 1};
MessageIdentifier kOnFailedToConnectToMasterServer = {"OnFailedToConnectToMasterServer", "NetworkConnectionError", -1, 100000, 1};
MessageIdentifier kOnDisconnectedFromMasterServer = {"OnDisconnectedFromMasterServer", "NetworkDisconnection", -1, 100000, 1};
MessageIdentifier kOnMasterServerEvent = {"OnMasterServerEvent", "MasterServerEvent", -1, 100000, 1};
// Also an integer, but with a null class name, so scripts get no enumeration type for it.
MessageIdentifier kOnLevelWasLoaded = {"OnLevelWasLoaded", nullptr, -1, 100000, 1};
MessageIdentifier kOnApplicationPause = {"OnApplicationPause", nullptr, -1, 100001, 1};
MessageIdentifier kOnApplicationFocus = {"OnApplicationFocus", nullptr, -1, 100001, 1};
MessageIdentifier kOnApplicationQuit = {"OnApplicationQuit", nullptr, -1, 0, 1};
MessageIdentifier kOnTerrainChanged = {"OnTerrainChanged", "TerrainChangedFlags", -1, 100000, 1};
MessageIdentifier kOnDidModifyAnimatorController = {"OnDidModifyAnimatorController", nullptr, -1, 0, 0};
MessageIdentifier kOnDidModifyMotion = {"OnDidModifyMotion", nullptr, -1, 0, 0};
MessageIdentifier kOnDidDeleteMotion = {"OnDidDeleteMotion", nullptr, -1, 0, 0};
MessageIdentifier kOnDidVelocityChange = {"OnDidVelocityChange", nullptr, -1, 100005, 4};
MessageIdentifier kOnDidModifyAvatar = {"OnDidModifyAvatar", nullptr, -1, 0, 0};
MessageIdentifier kOnRectTransformRemoved = {"OnRectTransformRemoved", nullptr, -1, 0, 1};
MessageIdentifier kOnDidModifyAudioMixer = {"OnDidModifyAudioMixer", nullptr, -1, 0, 0};
MessageIdentifier kOnChangeAudioMixerFloat = {"OnChangeAudioMixerFloat", nullptr, -1, 100008, 0};
// Mute, solo and both bypass messages share parameter kind 100009, while the float change above
// uses 100008.
MessageIdentifier kOnChangeAudioMixerMute = {"OnChangeAudioMixerMute", nullptr, -1, 100009, 0};
MessageIdentifier kOnChangeAudioMixerSolo = {"OnChangeAudioMixerSolo", nullptr, -1, 100009, 0};
MessageIdentifier kOnChangeAudioMixerBypassGroupEffects = {"OnChangeAudioMixerBypassGroupEffects", nullptr, -1, 100009, 0};
MessageIdentifier kOnChangeAudioMixerBypassSingleEffect = {"OnChangeAudioMixerBypassSingleEffect", nullptr, -1, 100009, 0};
MessageIdentifier kOnRectTransformDimensionsChange = {"OnRectTransformDimensionsChange", nullptr, -1, 0, 1};
MessageIdentifier kOnMovieEvent = {"OnMovieEvent", nullptr, -1, 100000, 1};
MessageIdentifier kOnCanvasGroupChanged = {"OnCanvasGroupChanged", nullptr, -1, 0, 1};
MessageIdentifier kOnCanvasHierarchyChanged = {"OnCanvasHierarchyChanged", nullptr, -1, 0, 1};
MessageIdentifier kOnDidDeleteBillboard = {"OnDidDeleteBillboard", nullptr, -1, 226, 0};
MessageIdentifier kOnDidModifyBillboardBounds = {"OnDidModifyBillboardBounds", nullptr, -1, 226, 0};
MessageIdentifier kOnUpdateCollider2D = {"OnUpdateCollider2D", nullptr, -1, 100010, 0};

namespace
{
// This order becomes the list order, so moving an entry changes what every walker of the list
// sees. A message defined above but left out here never enters the list. The pointers are const
// but the messages are not, which lets their index be filled in later.
MessageIdentifier* const kMessageTableOrder[] = {
    &kOnTriggerEnter,
    &kOnTriggerExit,
    &kOnTriggerStay,
    &kOnCollisionEnter,
    &kOnCollisionExit,
    &kOnCollisionStay,
    &kOnCollisionEnter2D,
    &kOnCollisionExit2D,
    &kOnCollisionStay2D,
    &kOnTriggerEnter2D,
    &kOnTriggerExit2D,
    &kOnTriggerStay2D,
    &kOnJointBreak2D,
    &kOnJointBreak,
    &kOnTransformChanged,
    &kOnBeforeTransformParentChanged,
    &kOnTransformParentChanged,
    &kOnTransformChildrenChanged,
    &kOnParticleCollision,
    &kOnDidModifyMeshValidity,
    &kOnDidModifyMeshDelete,
    &kOnDidModifyMeshBounds,
    &kOnDidModifyMesh,
    &kOnLayersChanged,
    &kOnDestroyedComponent,
    &kOnDidAddComponent,
    &kOnDidRemoveComponent,
    &kOnBecameVisible,
    &kOnBecameInvisible,
    &kOnWillRenderObject,
    &kOnPreCull,
    &kOnPostRender,
    &kOnPreRender,
    &kOnControllerColliderHit,
    &kOnAnimatorMove,
    &kOnAnimatorMoveBuiltin,
    &kOnAnimatorIK,
    &kForceRecreateCollider,
    &kOnServerInitialized,
    &kOnPlayerConnected,
    &kOnConnectedToServer,
    &kOnPlayerDisconnected,
    &kOnDisconnectedFromServer,
    &kOnFailedToConnect,
    &kOnFailedToConnectToMasterServer,
    &kOnDisconnectedFromMasterServer,
    &kOnMasterServerEvent,
    &kOnLevelWasLoaded,
    &kOnApplicationPause,
    &kOnApplicationFocus,
    &kOnApplicationQuit,
    &kOnTerrainChanged,
    &kOnDidModifyAnimatorController,
    &kOnDidModifyMotion,
    &kOnDidDeleteMotion,
    &kOnDidVelocityChange,
    &kOnDidModifyAvatar,
    &kOnRectTransformRemoved,
    &kOnDidModifyAudioMixer,
    &kOnChangeAudioMixerFloat,
    &kOnChangeAudioMixerMute,
    &kOnChangeAudioMixerSolo,
    &kOnChangeAudioMixerBypassGroupEffects,
    &kOnChangeAudioMixerBypassSingleEffect,
    &kOnRectTransformDimensionsChange,
    &kOnMovieEvent,
    &kOnCanvasGroupChanged,
    &kOnCanvasHierarchyChanged,
    &kOnDidDeleteBillboard,
    &kOnDidModifyBillboardBounds,
    &kOnUpdateCollider2D,
};

// Null before start-up and again after shutdown; GetMessageIdentifierList relies on that to choose
// its fallback.
MessageIdentifierList* gMessageIdentifierList = nullptr;

void CreateMessageIdentifierList(void*)
{
    // The label covers the list object itself; its nodes come from the default allocator of
    // std::list.
    gMessageIdentifierList = NewLabeled<MessageIdentifierList>(kMemPermanent);
    // Appending keeps the table order, so kOnTriggerEnter comes first and kOnUpdateCollider2D
    // last.
    for (MessageIdentifier* message : kMessageTableOrder)
        gMessageIdentifierList->push_back(message);
}

void DestroyMessageIdentifierList(void*)
{
    // Frees the list and its nodes but not the messages, which are static objects. The label has
    // to match the one used at creation.
    DeleteLabeled(gMessageIdentifierList, kMemPermanent);
    // Without this reset, a late caller of GetMessageIdentifierList would be handed the freed
    // list.
    gMessageIdentifierList = nullptr;
}

// Constructed during static initialisation, which only registers the two callbacks; the list is
// built when the start-up callback runs.
InitCleanupRegistrar gMessageIdentifierListInitCleanup(CreateMessageIdentifierList, DestroyMessageIdentifierList, 0,
                                                       nullptr);
}

// Callers need no null check, because an empty list stands in whenever the real one does not
// exist. Fetch the reference anew instead of keeping it: one taken before start-up goes on naming
// the empty list, and one kept past shutdown dangles.
const MessageIdentifierList& GetMessageIdentifierList()
{
    static const MessageIdentifierList kEmpty;
    return gMessageIdentifierList ? *gMessageIdentifierList : kEmpty;
}
