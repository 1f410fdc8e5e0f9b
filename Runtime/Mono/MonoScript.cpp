#include "Runtime/Mono/MonoScript.h"

#include "Runtime/CoreServices/Strings/PathNames.h"
#include "Runtime/ObjectModel/NativeClassBinding.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/ScriptingManager.h"

namespace
{
// Shown read-only by tools; the player only stores it.
constexpr uint32_t kMetaFlagNotEditable = 0x10;
// AfterLoad mode bit that defers resolving to AfterLoadPrepare.
constexpr int kAfterLoadSkipResolve = 2;
constexpr int kAfterLoadCreatedAtRunTime = 4;

void ConvertAssemblyIdentifier(const std::string& identifier, std::string& assemblyName, std::string& namespaze)
{
    if (identifier == "Orvex Engine Special")
    {
        assemblyName = "OrvexEngine.dll";
        namespaze = "OrvexEngine";
    }
    else if (identifier == "Orvex Editor Special")
    {
        assemblyName = "OrvexEditor.dll";
        namespaze = "OrvexEditor";
    }
    else
    {
        assemblyName = "Assembly - " + identifier + ".dll";
    }
}
}  // namespace

template <class TransferFunction>
void MonoScript::Transfer(TransferFunction& transfer)
{
    // A script asset stores no text: its data starts after the named-object fields.
    NamedObject::Transfer(transfer);
    transfer.SetVersion(4);
    transfer.Transfer(m_ExecutionOrder, "m_ExecutionOrder", kMetaFlagNotEditable);
    transfer.Transfer(m_PropertiesHash, "m_PropertiesHash", kMetaFlagNotEditable);
    transfer.Transfer(m_ClassName, "m_ClassName", kMetaFlagNotEditable);
    transfer.Transfer(m_Namespace, "m_Namespace", kMetaFlagNotEditable);
    transfer.Transfer(m_AssemblyName, "m_AssemblyName", kMetaFlagNotEditable);
    transfer.Transfer(m_IsEditorScript, "m_IsEditorScript", kMetaFlagHidden);
    if constexpr (std::is_same_v<TransferFunction, CheckedReadTransfer>)
    {
        if (transfer.IsVersionSmallerOrEqual(1))
        {
            std::string identifier;
            transfer.Transfer(identifier, "m_AssemblyIdentifier");
            ConvertAssemblyIdentifier(identifier, m_AssemblyName, m_Namespace);
        }
    }
}

ORVEX_IMPLEMENT_OBJECT_CLASS(MonoScript)

void MonoScript::CleanupBeforeDestroy()
{
    ReleaseScriptCache(m_ScriptCache);
    m_ScriptCache = nullptr;
    Super::CleanupBeforeDestroy();
}

void MonoScript::AfterLoad(int mode)
{
    Super::AfterLoad(mode);
    if ((mode & kAfterLoadSkipResolve) == 0)
        ResolveClass();
}

void MonoScript::AfterLoadPrepare()
{
    ResolveClass();
}

void MonoScript::ResolveClass()
{
    Rebuild(FindScriptingClass(m_AssemblyName.c_str(), m_Namespace.c_str(), GetScriptClassName().c_str()));
}

void MonoScript::Rebuild(ScriptingClassPtr klass)
{
    ReleaseScriptCache(m_ScriptCache);
    m_ScriptCache = GetOrCreateScriptCache(klass, this);
    RetainScriptCache(m_ScriptCache);
}

ScriptingClassPtr MonoScript::GetClass() const
{
    return m_ScriptCache != nullptr ? m_ScriptCache->klass : nullptr;
}

int32_t MonoScript::GetScriptType() const
{
    return m_ScriptCache != nullptr ? m_ScriptCache->scriptType : kScriptTypeNotExamined;
}

std::string MonoScript::GetFullClassName() const
{
    return m_Namespace.empty() ? m_ClassName : m_Namespace + "." + m_ClassName;
}

void MonoScript::Init(const std::string& scriptText, const std::string& className, const std::string& namespaze,
                      const std::string& assemblyName, bool isEditorScript)
{
    SetScript(scriptText);
    m_ClassName = className;
    m_Namespace = namespaze;
    m_AssemblyName = assemblyName;
    m_IsEditorScript = isEditorScript;
    m_PropertiesHash = Hash128();
    RegisterScript(*this);
}

void MonoScript::InitFromClass(ScriptingClassPtr klass)
{
    Init("", ScriptingClassGetName(klass), ScriptingClassGetNamespace(klass),
         AppendPathExtension(ScriptingClassGetAssemblyName(klass), "dll"), false);
}

MonoScript* CreateMonoScriptForClass(ScriptingClassPtr klass)
{
    auto* script = static_cast<MonoScript*>(Object::Produce(MonoScript::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    if (script == nullptr)
        return nullptr;
    script->Reset();
    script->InitFromClass(klass);
    script->AfterLoad(kAfterLoadCreatedAtRunTime);
    return script;
}

void RegisterScript(MonoScript& script)
{
    if (MonoManager* manager = FindMonoManager())
        manager->GetScripts().insert(PPtr<MonoScript>(&script));
}

namespace
{
template <class Matches>
MonoScript* FindScriptWhere(Matches matches)
{
    MonoManager* manager = FindMonoManager();
    if (manager == nullptr)
        return nullptr;
    std::set<PPtr<MonoScript>>& scripts = manager->GetScripts();
    for (auto it = scripts.begin(); it != scripts.end();)
    {
        MonoScript* script = it->Dereference();
        // An asset that was unloaded leaves its ID behind; forget it on the way.
        if (script == nullptr)
        {
            it = scripts.erase(it);
            continue;
        }
        if (matches(*script))
            return script;
        ++it;
    }
    return nullptr;
}
}  // namespace

MonoScript* FindScriptByClassName(const std::string& name)
{
    return FindScriptWhere([&name](MonoScript& script) { return script.GetScriptClassName() == name; });
}

MonoScript* FindScriptByClass(ScriptingClassPtr klass)
{
    if (klass == nullptr)
        return nullptr;
    return FindScriptWhere([klass](MonoScript& script) { return script.GetClass() == klass; });
}

void RegisterMonoScriptClasses()
{
    RegisterNativeClass<TextAsset>(nullptr, nullptr, nullptr);
    RegisterNativeClass<MonoScript>(nullptr, nullptr, nullptr);
}
