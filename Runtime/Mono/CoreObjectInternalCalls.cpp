#include "Runtime/Mono/CoreObjectInternalCalls.h"

#include <cstring>
#include <string>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Managed/EngineAPI/Math/Quaternion.h"
#include "Managed/EngineAPI/Math/Vector3.h"
#include "Runtime/Mono/AddComponentByManagedType.h"
#include "Runtime/Mono/Coroutine.h"
#include "Runtime/Mono/FindAllObjectsOfType.h"
#include "Runtime/Mono/InternalCallReceiver.h"
#include "Runtime/Mono/InternalCallRegistration.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptCoroutineStarter.h"
#include "Runtime/Mono/ScriptComponentQueries.h"
#include "Runtime/Mono/ScriptMessageSending.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/PersistentManager.h"
#include "Runtime/SceneGraph/ObjectCloning.h"
#include "Runtime/SceneGraph/Scenes/RuntimeSceneManager.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DelayedCallManager.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/Transform.h"

namespace
{
constexpr int32_t kInvokeMode = kRunFixedFrameRate | kRunDynamicFrameRate;
constexpr float kSmallestRepeatRate = 0.00001f;

Object* NativeOf(XelcorObject* wrapper)
{
    return NativeOfWrapper(wrapper);
}

template <class T>
T& Receiver(XelcorObject* self)
{
    return InternalCallReceiver<T>(self);
}

std::string TextOf(XelcorString* text)
{
    return text != nullptr ? ScriptingStringToUTF8(text) : std::string();
}

// Behaviours stop at once when their object is destroyed without delay; the destruction itself
// waits for the delayed call.
void DisableBehavioursOf(GameObject& gameObject)
{
    for (int index = 0; index < gameObject.GetComponentCount(); ++index)
    {
        Component* component = gameObject.GetComponentAtIndex(index);
        if (component != nullptr && component->IsDerivedFrom(Behaviour::kClassID))
            static_cast<Behaviour*>(component)->SetEnabled(false);
    }
}

void DestroyWithDelay(XelcorObject* wrapper, float delay)
{
    if (!IsGamePlaying())
    {
        ErrorString("Destroy may not be called from edit mode! Use DestroyImmediate instead.\nAlso think twice if you "
                    "really want to destroy something in edit mode. Since this will destroy objects permanently.");
        return;
    }
    Object* object = Object::IDToPointer(GetInstanceIDFromManagedObject(wrapper));
    if (object == nullptr)
        return;
    if (delay <= 0.0f)
    {
        if (object->IsDerivedFrom(Behaviour::kClassID))
            static_cast<Behaviour*>(object)->SetEnabled(false);
        else if (auto* gameObject = dynamic_cast<GameObject*>(object))
        {
            DisableBehavioursOf(*gameObject);
            if (Transform* transform = GetTransformOf(*gameObject))
                for (int index = 0; index < transform->GetChildrenCount(); ++index)
                    if (GameObject* child = transform->GetChild(index).GetGameObject())
                        DisableBehavioursOf(*child);
        }
    }
    DestroyObjectDelayed(object, delay);
}

void Object_Destroy(XelcorObject* object, float delay)
{
    DestroyWithDelay(object, delay);
}

void Object_DestroyObject(XelcorObject* object, float delay)
{
    DestroyWithDelay(object, delay);
}

void Object_DestroyImmediate(XelcorObject* object, bool)
{
    if (Object* native = NativeOf(object))
        DestroyObjectImmediate(native, false);
}

XelcorString* Object_get_name(XelcorObject* self)
{
    return ScriptingStringNew(Receiver<Object>(self).GetName());
}

void Object_set_name(XelcorObject* self, XelcorString* name)
{
    Receiver<Object>(self).SetName(TextOf(name).c_str());
}

int32_t Object_get_hideFlags(XelcorObject* self)
{
    return int32_t(Receiver<Object>(self).GetHideFlags());
}

void Object_set_hideFlags(XelcorObject* self, int32_t flags)
{
    Receiver<Object>(self).SetHideFlags(uint32_t(flags));
}

XelcorString* Object_ToString(XelcorObject* wrapper)
{
    Object* object = NativeOf(wrapper);
    if (object == nullptr)
        return ScriptingStringNew("null");
    const std::string kind = object->GetClassID() == MonoBehaviour::kClassID
                                 ? static_cast<MonoBehaviour*>(object)->GetScriptClassName()
                                 : std::string("OrvexEngine.") + Object::ClassIDToName(object->GetClassID());
    return ScriptingStringNew(FormatString("%s (%s)", object->GetName(), kind.c_str()).c_str());
}

// The source is a receiver: a null or destroyed wrapper raises NullReferenceException.
XelcorObject* Object_Internal_CloneSingle(XelcorObject* source)
{
    return GetOrCreateManagedWrapper(CloneObject(Receiver<Object>(source)));
}

XelcorObject* Object_INTERNAL_CALL_Internal_InstantiateSingle(XelcorObject* source, OrvexEngine::Vector3* position,
                                                             OrvexEngine::Quaternion* rotation)
{
    Object& original = Receiver<Object>(source);
    return GetOrCreateManagedWrapper(InstantiateObject(original, Vector3f(position->x, position->y, position->z),
                                                       Quaternionf(rotation->x, rotation->y, rotation->z, rotation->w)));
}

XelcorObject* Object_FindObjectsOfType(XelcorObject* type)
{
    return reinterpret_cast<XelcorObject*>(FindAllObjectsOfType(type, kFindSceneObjectsOnly));
}

XelcorObject* Object_FindSceneObjectsOfType(XelcorObject* type)
{
    return reinterpret_cast<XelcorObject*>(FindAllObjectsOfType(type, kFindSceneObjectsOnly));
}

XelcorObject* Object_FindObjectsOfTypeIncludingAssets(XelcorObject* type)
{
    return reinterpret_cast<XelcorObject*>(FindAllObjectsOfType(type, kFindObjectsIncludingAssets));
}

void Object_DontDestroyOnLoad(XelcorObject* target)
{
    if (Object* object = NativeOf(target))
        GetRuntimeSceneManager().DontDestroyOnLoad(object);
}

// A live object, or one a loaded file can still produce.
bool Object_DoesObjectWithInstanceIDExist(int32_t instanceID)
{
    if (instanceID == 0)
        return false;
    if (Object::IDToPointer(instanceID) != nullptr)
        return true;
    PersistentManager* manager = GetPersistentManagerPtr();
    return manager != nullptr && manager->IsObjectProducible(instanceID);
}

XelcorObject* Component_get_gameObject(XelcorObject* self)
{
    return GetOrCreateManagedWrapper(Receiver<Component>(self).GetGameObject());
}

GameObject& ReceiverGameObject(XelcorObject* self)
{
    GameObject* gameObject = Receiver<Component>(self).GetGameObject();
    if (gameObject == nullptr)
        RaiseOrvexException("The component is not attached to any game object!");
    return *gameObject;
}

XelcorObject* Component_get_transform(XelcorObject* self)
{
    return GetOrCreateManagedWrapper(ReceiverGameObject(self).GetComponentAtIndex(0));
}

// Whether a receiver is required is not used: a message without one is dropped.
void Component_SendMessage(XelcorObject* self, XelcorString* name, XelcorObject* value, int32_t)
{
    SendMessageToGameObject(ReceiverGameObject(self), TextOf(name).c_str(), value);
}

void Component_SendMessageUpwards(XelcorObject* self, XelcorString* name, XelcorObject* value, int32_t)
{
    SendMessageUpwardsImplementation(ReceiverGameObject(self), TextOf(name).c_str(), value);
}

void Component_BroadcastMessage(XelcorObject* self, XelcorString* name, XelcorObject* value, int32_t)
{
    BroadcastMessageImplementation(ReceiverGameObject(self), TextOf(name).c_str(), value);
}

XelcorObject* Component_GetComponent(XelcorObject* self, XelcorString* name)
{
    return GetComponentByName(ReceiverGameObject(self), TextOf(name).c_str());
}

XelcorObject* FindComponent(XelcorObject* self, XelcorObject* type, bool recursive, bool includeInactive, int direction)
{
    ComponentQuery query;
    query.gameObject = &Receiver<GameObject>(self);
    query.searchType = type;
    query.recursive = recursive;
    query.includeInactive = includeInactive;
    query.direction = direction;
    return GetComponentsImplementation(query);
}

XelcorObject* GameObject_GetComponent(XelcorObject* self, XelcorObject* type)
{
    return FindComponent(self, type, false, true, 0);
}

XelcorObject* GameObject_GetComponentInChildren(XelcorObject* self, XelcorObject* type, bool includeInactive)
{
    return FindComponent(self, type, true, includeInactive, 0);
}

XelcorObject* GameObject_GetComponentInParent(XelcorObject* self, XelcorObject* type)
{
    return FindComponent(self, type, true, false, 1);
}

XelcorObject* GameObject_get_transform(XelcorObject* self)
{
    return GetOrCreateManagedWrapper(Receiver<GameObject>(self).GetComponentAtIndex(0));
}

void GameObject_SetActive(XelcorObject* self, bool active)
{
    Receiver<GameObject>(self).SetActive(active);
}

bool GameObject_get_activeSelf(XelcorObject* self)
{
    return Receiver<GameObject>(self).IsActive();
}

bool GameObject_get_activeInHierarchy(XelcorObject* self)
{
    return Receiver<GameObject>(self).IsActiveInHierarchy();
}

void GameObject_SendMessage(XelcorObject* self, XelcorString* name, XelcorObject* value, int32_t)
{
    SendMessageToGameObject(Receiver<GameObject>(self), TextOf(name).c_str(), value);
}

void GameObject_BroadcastMessage(XelcorObject* self, XelcorString* name, XelcorObject* value, int32_t)
{
    BroadcastMessageImplementation(Receiver<GameObject>(self), TextOf(name).c_str(), value);
}

XelcorObject* GameObject_Internal_AddComponentWithType(XelcorObject* self, XelcorObject* type)
{
    return AddComponentByManagedType(Receiver<GameObject>(self), type);
}

// The managed object is the one whose constructor runs, not a receiver.
void GameObject_Internal_CreateGameObject(XelcorObject* self, XelcorString* name)
{
    const std::string text = TextOf(name);
    GameObject* created = CreateGameObjectWithTransform(name != nullptr ? text.c_str() : nullptr);
    if (created != nullptr && self != nullptr)
        BindManagedWrapper(self, created);
}

bool Behaviour_get_enabled(XelcorObject* self)
{
    return Receiver<Behaviour>(self).GetEnabled();
}

void Behaviour_set_enabled(XelcorObject* self, bool enabled)
{
    Receiver<Behaviour>(self).SetEnabled(enabled);
}

bool Behaviour_get_isActiveAndEnabled(XelcorObject* self)
{
    return Receiver<Behaviour>(self).IsAddedToManager();
}

void RunInvokedMethod(Object* object, void* name)
{
    auto* behaviour = static_cast<MonoBehaviour*>(object);
    if (behaviour->HasInstance())
        behaviour->CallMethodByName(static_cast<const char*>(name));
}

void FreeInvokedName(void* name)
{
    ORVEX_FREE(kMemMono, name);
}

int InvokedNameEquals(void* name, void* wanted)
{
    return std::strcmp(static_cast<const char*>(name), static_cast<const char*>(wanted)) == 0 ? 1 : 0;
}

void MonoBehaviour_InvokeRepeating(XelcorObject* self, XelcorString* name, float time, float repeatRate)
{
    MonoBehaviour& behaviour = Receiver<MonoBehaviour>(self);
    if (repeatRate != 0.0f && !(repeatRate > kSmallestRepeatRate))
        RaiseOrvexException("Invoke repeat rate has to be larger than 0.00001F)");
    DelayedCallManager* delayed = GetDelayedCallManagerPtr();
    if (delayed == nullptr)
        return;
    const std::string text = TextOf(name);
    auto* copy = static_cast<char*>(ORVEX_MALLOC(kMemMono, text.size() + 1));
    std::memcpy(copy, text.c_str(), text.size() + 1);
    delayed->CallDelayed(&RunInvokedMethod, behaviour.GetInstanceID(), copy, &FreeInvokedName, kInvokeMode, time, repeatRate);
}

void MonoBehaviour_Invoke(XelcorObject* self, XelcorString* name, float time)
{
    MonoBehaviour_InvokeRepeating(self, name, time, 0.0f);
}

void MonoBehaviour_CancelInvoke(XelcorObject* self, XelcorString* name)
{
    MonoBehaviour& behaviour = Receiver<MonoBehaviour>(self);
    std::string text = TextOf(name);
    if (DelayedCallManager* delayed = GetDelayedCallManagerPtr())
        delayed->CancelCallDelayed(behaviour.GetInstanceID(), &RunInvokedMethod, &InvokedNameEquals, text.data());
}

void MonoBehaviour_Internal_CancelInvokeAll(XelcorObject* self)
{
    MonoBehaviour& behaviour = Receiver<MonoBehaviour>(self);
    if (DelayedCallManager* delayed = GetDelayedCallManagerPtr())
        delayed->CancelCallDelayed(behaviour.GetInstanceID(), &RunInvokedMethod);
}

bool MonoBehaviour_IsInvoking(XelcorObject* self, XelcorString* name)
{
    MonoBehaviour& behaviour = Receiver<MonoBehaviour>(self);
    std::string text = TextOf(name);
    DelayedCallManager* delayed = GetDelayedCallManagerPtr();
    return delayed != nullptr && delayed->HasDelayedCall(behaviour.GetInstanceID(), &RunInvokedMethod, &InvokedNameEquals, text.data());
}

bool MonoBehaviour_Internal_IsInvokingAll(XelcorObject* self)
{
    MonoBehaviour& behaviour = Receiver<MonoBehaviour>(self);
    DelayedCallManager* delayed = GetDelayedCallManagerPtr();
    return delayed != nullptr && delayed->HasDelayedCall(behaviour.GetInstanceID(), &RunInvokedMethod);
}

// Coroutines run only on script components with an identity.
MonoBehaviour& CoroutineReceiver(XelcorObject* self, const char* refusal)
{
    Object* object = NativeOf(self);
    if (object == nullptr || object->GetInstanceID() == 0 || !object->IsDerivedFrom(MonoBehaviour::kClassID))
        RaiseArgumentException("%s", refusal);
    return *static_cast<MonoBehaviour*>(object);
}

constexpr const char* kStartRefusal = "Coroutines can only be started from a MonoBehaviour";
constexpr const char* kStopRefusal = "Coroutines can only be stopped on a MonoBehaviour";

XelcorObject* MonoBehaviour_StartCoroutine_Auto(XelcorObject* self, XelcorObject* enumerator)
{
    ReturnIfNotNull(enumerator);
    return StartCoroutineWithEnumerator(CoroutineReceiver(self, kStartRefusal), enumerator);
}

XelcorObject* MonoBehaviour_StartCoroutine(XelcorObject* self, XelcorString* name, XelcorObject* value)
{
    ReturnIfNotNull(name);
    return StartCoroutineByName(CoroutineReceiver(self, kStartRefusal), TextOf(name).c_str(), value);
}

void MonoBehaviour_StopCoroutine(XelcorObject* self, XelcorString* name)
{
    StopCoroutineByName(Receiver<MonoBehaviour>(self), TextOf(name).c_str());
}

void MonoBehaviour_StopCoroutineViaEnumerator_Auto(XelcorObject* self, XelcorObject* enumerator)
{
    ReturnIfNotNull(enumerator);
    StopCoroutineWithEnumerator(CoroutineReceiver(self, kStopRefusal), enumerator);
}

void MonoBehaviour_StopCoroutine_Auto(XelcorObject* self, XelcorObject* coroutine)
{
    ReturnIfNotNull(coroutine);
    Coroutine* record = ReturnIfNotNull(CoroutineRecordOf(coroutine));
    StopCoroutineRecord(CoroutineReceiver(self, kStopRefusal), record);
}

void MonoBehaviour_StopAllCoroutines(XelcorObject* self)
{
    StopAllScriptCoroutines(Receiver<MonoBehaviour>(self));
}

bool MonoBehaviour_get_useGUILayout(XelcorObject* self)
{
    return Receiver<MonoBehaviour>(self).GetUseGUILayout();
}

void MonoBehaviour_set_useGUILayout(XelcorObject* self, bool use)
{
    Receiver<MonoBehaviour>(self).SetUseGUILayout(use);
}

const xelcor::InternalCallEntry kObjectCalls[] = {ORVEX_OBJECT_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_ENTRY)};
const xelcor::InternalCallEntry kComponentCalls[] = {ORVEX_COMPONENT_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_ENTRY)};
const xelcor::InternalCallEntry kGameObjectCalls[] = {ORVEX_GAMEOBJECT_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_ENTRY)};
const xelcor::InternalCallEntry kBehaviourCalls[] = {ORVEX_BEHAVIOUR_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_ENTRY)};
const xelcor::InternalCallEntry kMonoBehaviourCalls[] = {ORVEX_MONOBEHAVIOUR_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_ENTRY)};
}  // namespace

void AddCoreObjectInternalCallTables()
{
    AddInternalCallTable(kObjectCalls);
    AddInternalCallTable(kComponentCalls);
    AddInternalCallTable(kGameObjectCalls);
    AddInternalCallTable(kBehaviourCalls);
    AddInternalCallTable(kMonoBehaviourCalls);
}
