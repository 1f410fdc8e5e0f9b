/*
 * Binds a native behaviour to a managed script class. Whether the script comes from serialized
 * data, as an asset reference or as a bare class, a new binding goes through BindToScript, which
 * drops the old one, takes the class's script cache and then adopts or creates the managed
 * instance. Reading binds the script first, so that the script's own fields have an instance to
 * land in. A behaviour can hold a cache without an instance, which is why the two are tested
 * separately throughout.
 */
#include "Runtime/Mono/MonoBehaviour.h"

#include <type_traits>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/MonoBehaviourPropertyBinding.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/Serialization/TransferScriptData.h"
#include "Runtime/ObjectModel/ComponentListVersion.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/MessageIdentifiers.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/RenamedFields.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

namespace
{
// The readers that bind a script in the middle of a transfer. Other transfers work on the existing
// binding, except a remap that reads references back.
template <class TransferFunction>
constexpr bool kIsStreamRead = std::is_same_v<TransferFunction, StreamReadTransfer> ||
                               std::is_same_v<TransferFunction, SwappedStreamReadTransfer> ||
                               std::is_same_v<TransferFunction, CheckedReadTransfer>;

bool IsUsableScriptType(int32_t type)
{
    return type == kScriptTypeMonoBehaviour || type == kScriptTypeScriptableObject;
}
}  // namespace

MonoBehaviour::MonoBehaviour(MemoryLabel label, ObjectCreationMode mode)
    : Behaviour(label, mode), m_UpdateNode(this), m_FixedUpdateNode(this), m_LateUpdateNode(this), m_GUINode(this)
{
    // An empty list is a head that points at itself, so the head needs this before its first use.
    m_Coroutines.MakeEmptyList();
    m_RenderObjectNode.owner = this;
    // The render list knows only the base node, so the callback casts back to the derived node to
    // find the behaviour.
    m_RenderObjectNode.call = [](RenderObjectListNode& node) {
        static_cast<OwnedRenderObjectNode&>(node).owner->CallOnRenderObject();
    };
}

MonoBehaviour::~MonoBehaviour()
{
    m_Coroutines.MakeEmptyList();
}

template <class TransferFunction>
void MonoBehaviour::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // The reference goes through a copy because SetScript compares it with m_Script to decide
    // whether to rebind. Reading straight into the member would hide the change.
    PPtr<MonoScript> script = m_Script;
    transfer.Transfer(script, "m_Script", 0);
    transfer.Transfer(m_Name, "m_Name", 0x1);
    transfer.Align();
    if constexpr (kIsStreamRead<TransferFunction>)
    {
        // The script is bound before its data is read, so its fields land in the new instance.
        SetScript(script, nullptr);
    }
    else if constexpr (std::is_same_v<TransferFunction, RemapTransfer>)
    {
        // The remap may have replaced the script reference; SetScript rebinds if it did and
        // otherwise keeps the instance.
        if (transfer.IsReadingPPtr())
            SetScript(script, nullptr);
    }
    // Without an instance, as with a missing script, the script's own fields are not transferred.
    if (HasInstance())
        TransferScriptFields(transfer);
}

template <class TransferFunction>
void MonoBehaviour::TransferScriptFields(TransferFunction& transfer)
{
    if constexpr (kIsStreamRead<TransferFunction>)
    {
        // Leftovers of an earlier read are dropped first. The scope then gathers the references
        // this read cannot answer yet, and AfterLoad resolves them.
        m_PendingReferences.Clear();
        ScopedPendingScriptReferences pending(m_PendingReferences);
        TransferScriptData(transfer, GetInstance(), GetClass(), m_ScriptCache);
    }
    else
    {
        TransferScriptData(transfer, GetInstance(), GetClass(), m_ScriptCache);
    }
}

ORVEX_IMPLEMENT_OBJECT_CLASS(MonoBehaviour)

void RegisterScriptComponentMessageForwarder();

void MonoBehaviour::InitializeClass()
{
    RegisterScriptComponentMessageForwarder();
    RegisterRenamedField("GUISkin", "customStyles", "m_CustomStyles");
    RegisterRenamedField("MonoBehaviour", "m_EditorClassIdentifier", "m_ScriptingClassIdentifier");
    RegisterMonoBehaviourPropertyBinding();
}

void MonoBehaviour::CleanupClass()
{
    CleanupMonoBehaviourPropertyBinding();
}

void MonoBehaviour::CleanupBeforeDestroy()
{
    // The nodes leave their lists before the cache goes, since the managers reach the behaviour
    // through them and the calls look up their methods in the cache.
    RemoveFromUpdateLists();
    DestroyAudioCustomFilter();
    if (m_ScriptCache != nullptr)
    {
        ReleaseScriptCache(m_ScriptCache);
        m_ScriptCache = nullptr;
        m_Methods = nullptr;
    }
    Super::CleanupBeforeDestroy();
}

const char* MonoBehaviour::GetName() const
{
    // On a game object the name is the game object's own, for reading and for writing; m_Name
    // answers only without one.
    if (GameObject* gameObject = GetGameObject())
        return gameObject->GetName();
    return m_Name.c_str();
}

void MonoBehaviour::SetName(const char* name)
{
    if (GameObject* gameObject = GetGameObject())
        gameObject->SetName(name);
    else
        m_Name = name != nullptr ? name : "";
}

ScriptingClassPtr MonoBehaviour::GetClass() const
{
    return m_ScriptCache != nullptr ? m_ScriptCache->klass : nullptr;
}

int32_t MonoBehaviour::GetScriptType() const
{
    // -1 means that no cache is bound, as opposed to a cache whose type says why the script is
    // unusable.
    return m_ScriptCache != nullptr ? m_ScriptCache->scriptType : -1;
}

std::string MonoBehaviour::GetScriptClassName() const
{
    if (MonoScript* script = m_Script.Dereference())
        return script->GetScriptClassName();
    ScriptingClassPtr klass = GetClass();
    return klass != nullptr ? ScriptingClassGetName(klass) : "";
}

std::string MonoBehaviour::GetScriptFullClassName() const
{
    std::string namespaze;
    std::string name;
    if (MonoScript* script = m_Script.Dereference())
    {
        namespaze = script->GetNamespace();
        name = script->GetScriptClassName();
    }
    else if (ScriptingClassPtr klass = GetClass())
    {
        namespaze = ScriptingClassGetNamespace(klass);
        name = ScriptingClassGetName(klass);
    }
    // Namespace "Game" and class "Door" give "Game.Door"; without a namespace the result is just
    // "Door". With neither an asset nor a class it is empty.
    return namespaze.empty() ? name : namespaze + "." + name;
}

bool MonoBehaviour::IsInstanceAlive() const
{
    // A behaviour without an instance and one whose wrapper was cleared both answer false.
    return GetNativePointerFromManagedObject(GetInstance()) != nullptr;
}

bool MonoBehaviour::IsBlocked() const
{
    // True for a persistent state machine behaviour that is not shared between animators. Its
    // update calls and its registration with the managers are skipped, though it keeps its
    // instance.
    return m_ScriptCache != nullptr && m_ScriptCache->isStateMachineBehaviour && !m_ScriptCache->sharedBetweenAnimators &&
           IsPersistent();
}

ScriptingMethodHandle MonoBehaviour::GetMethod(int slot) const
{
    // Anything outside the cached table gives an empty handle, so callers test IsEmpty and not the
    // range. An unusable script leaves m_Methods null and so has no callable slot.
    if (m_Methods == nullptr || m_ScriptCache == nullptr || slot < 0 || size_t(slot) >= m_ScriptCache->methods.size())
        return ScriptingMethodHandle();
    return m_Methods[slot];
}

namespace
{
// The bits of a game object's supported-message mask the physics reads: 0x1 collision stay,
// 0x2 collision enter or exit, 0x200 trigger stay.
struct ScriptMessageBit
{
    const MessageIdentifier* message;
    uint32_t bit;
};
const ScriptMessageBit kScriptMessageBits[] = {
    {&kOnCollisionStay, 0x1u}, {&kOnCollisionEnter, 0x2u}, {&kOnCollisionExit, 0x2u}, {&kOnTriggerStay, 0x200u}};
}  // namespace

uint32_t MonoBehaviour::GetSupportedMessages()
{
    uint32_t mask = 0;
    // Message slots follow the built-in ones in the same table: message index 5 sits at
    // kBuiltinScriptMethodCount + 5. A negative index has to be skipped, as it would land on a
    // built-in slot. A script with OnCollisionEnter and OnTriggerStay gives 0x2 | 0x200 = 0x202.
    for (const ScriptMessageBit& entry : kScriptMessageBits)
        if (entry.message->messageIndex >= 0 && !GetMethod(kBuiltinScriptMethodCount + entry.message->messageIndex).IsEmpty())
            mask |= entry.bit;
    return mask;
}

ScriptingMethodHandle MonoBehaviour::FindMethod(const char* name) const
{
    if (!HasInstance())
        return ScriptingMethodHandle();
    return ScriptingClassFindMethodInHierarchy(GetClass(), name, kScriptingSkipStatic);
}

void MonoBehaviour::SetScript(PPtr<MonoScript> script, ScriptingObjectPtr instance)
{
    // The same script with a cache at hand keeps its current instance and at most repeats the
    // missing-script warning. Without a cache the binding is tried again.
    if (script == m_Script && m_ScriptCache != nullptr)
    {
        CheckMissingScript();
        return;
    }
    m_Script = script;
    MonoScript* asset = script.Dereference();
    RebindScript(asset != nullptr ? asset->GetClass() : nullptr, instance);
}

void MonoBehaviour::RebindScript(ScriptingClassPtr klass, ScriptingObjectPtr instance)
{
    // Leaving the managers first lets the old script get its disable calls while its instance is
    // still bound. Joining again afterwards registers the methods of the new script.
    const bool registered = IsAddedToManager();
    if (registered)
        RemoveFromManager();
    BindToScript(klass, instance, m_Script.Dereference());
    if (registered)
        AddToManager();
}

void MonoBehaviour::ReleaseBinding()
{
    if (HasInstance())
        SetManagedWrapper(nullptr);
    // m_Methods points into the cache's method table, so it must not outlive this behaviour's hold
    // on the cache.
    m_Methods = nullptr;
    if (m_ScriptCache != nullptr)
        ReleaseScriptCache(m_ScriptCache);
    m_ScriptCache = nullptr;
}

void MonoBehaviour::BindToScript(ScriptingClassPtr klass, ScriptingObjectPtr instance, MonoScript* script)
{
    // The component lists of scripts now answer with another managed object.
    ComponentListVersion::Advance();
    ReleaseBinding();
    // When the script asset resolves, its class replaces the one passed in.
    if (script != nullptr)
        klass = script->GetClass();
    m_ScriptCache = GetOrCreateScriptCache(klass, this);
    if (m_ScriptCache == nullptr)
        return;
    // ReleaseBinding or CleanupBeforeDestroy gives this reference back.
    RetainScriptCache(m_ScriptCache);
    const int32_t type = m_ScriptCache->scriptType;
    // An unusable script keeps its cache, so GetScriptType can still tell the reason, but gets
    // neither methods nor an instance. Outside play this passes without a warning.
    if (!IsUsableScriptType(type))
    {
        if (IsGamePlaying())
        {
            if (type == kScriptTypeClassNotFound)
                PostLogEntry("The referenced script on this Behaviour is missing!", 0, "", 0, kLogModeWarning, GetInstanceID());
            else
                PostLogEntry(GetScriptTypeErrorMessage(type, GetScriptFullClassName().c_str()).c_str(), 0, "", 0,
                             kLogModeWarning, GetInstanceID());
        }
        return;
    }
    m_Methods = m_ScriptCache->methods.data();
    // GetSupportedMessages reads the method table that was just replaced, so the game object must
    // ask again.
    if (GameObject* gameObject = GetGameObject())
        gameObject->SetSupportedMessagesDirty();
    if (instance != nullptr)
    {
        // An instance handed in is only paired with this object; the constructor is run only for
        // those CreateInstance makes.
        BindManagedWrapper(instance, this);
        return;
    }
    CreateInstance();
}

void MonoBehaviour::CreateInstance()
{
    ScriptingObjectPtr created = ScriptingObjectNew(m_ScriptCache->klass);
    if (created == nullptr)
    {
        if (IsGamePlaying())
            PostLogEntry(FormatString("The script behaviour '%s' could not be instantiated!", GetScriptFullClassName().c_str()).c_str(),
                         0, "", 0, kLogModeWarning, GetInstanceID());
        return;
    }
    // Bound before the constructor runs, so that constructor code already has the native object
    // behind it. If the constructor throws, the exception is logged and the instance stays bound.
    BindManagedWrapper(created, this);
    ScriptingExceptionPtr exception = nullptr;
    xelcor_api_runtime_object_init_exception(created, &exception);
    if (exception != nullptr)
        LogScriptingException(exception, GetInstanceID(), "");
}

void MonoBehaviour::CheckMissingScript()
{
    if (GetClass() != nullptr || !IsGamePlaying())
        return;
    GameObject* gameObject = GetGameObject();
    const char* name = gameObject != nullptr ? gameObject->GetName() : "<null>";
    PostLogEntry(FormatString("The referenced script on this Behaviour (Game Object '%s') is missing!", name).c_str(), 0, "",
                 0, kLogModeWarning, GetInstanceID());
}

void MonoBehaviour::SetScriptClass(ScriptingClassPtr klass, ScriptingObjectPtr instance)
{
    if (klass == nullptr)
    {
        CheckMissingScript();
        return;
    }
    const char* name = ScriptingClassGetName(klass);
    // Going through the asset records it in m_Script, which is what serialization writes. A class
    // without an asset is bound directly.
    if (MonoScript* script = FindScriptByClass(klass))
    {
        if (!IsUsableScriptType(script->GetScriptType()))
            ErrorString(FormatString("Instance of %s couldn't be created. The the script class needs to derive from ScriptableObject.", name));
        else if (script->GetClass() != nullptr)
        {
            SetScript(script, instance);
            return;
        }
        else
            ErrorString(FormatString("Instance of %s couldn't be created. All script needs to successfully compile first!", name));
    }
    RebindScript(klass, instance);
}

void MonoBehaviour::CopyScriptFrom(const MonoBehaviour& source)
{
    // A source bound by class alone has no asset to name, so its class is taken over. Only the
    // binding is copied, not the values of the script's fields.
    if (source.m_Script.Dereference() != nullptr)
        SetScript(source.m_Script, nullptr);
    else
        SetScriptClass(source.GetClass(), nullptr);
}

MonoScript* CastToMonoScript(Object* object)
{
    return object != nullptr && object->IsDerivedFrom(MonoScript::kClassID) ? static_cast<MonoScript*>(object) : nullptr;
}

void ResetAndAwakeFromLoad(Object& object, bool awake)
{
    object.Reset();
    object.ResetWithDefaults();
    if (awake)
        object.AfterLoad(kAfterLoadCreatedOrCloned);
}
