#pragma once

// The asset that names a managed script class: its name, namespace and assembly, its execution
// order, and a hash of its serialized properties. After loading it resolves the class by name
// and holds the class's shared script cache.

#include <cstdint>
#include <string>

#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/Mono/TextAsset.h"
#include "Runtime/SceneGraph/Scenes/Hash128.h"

struct MonoScriptCache;

class MonoScript : public TextAsset
{
    ORVEX_DECLARE_OBJECT_CLASS(MonoScript, TextAsset, 115)
public:
    MonoScript(MemoryLabel label, ObjectCreationMode mode) : TextAsset(label, mode) {}

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    void CleanupBeforeDestroy() override;
    void AfterLoad(int mode) override;
    void AfterLoadPrepare() override;
    const std::string& GetScriptClassName() const override { return m_ClassName; }

    void ResolveClass();
    void Rebuild(ScriptingClassPtr klass);
    ScriptingClassPtr GetClass() const;
    int32_t GetScriptType() const;
    MonoScriptCache* GetScriptCache() const { return m_ScriptCache; }
    std::string GetFullClassName() const;

    void Init(const std::string& scriptText, const std::string& className, const std::string& namespaze,
              const std::string& assemblyName, bool isEditorScript);
    void InitFromClass(ScriptingClassPtr klass);

    int32_t GetExecutionOrder() const { return m_ExecutionOrder; }
    const std::string& GetNamespace() const { return m_Namespace; }
    const std::string& GetAssemblyName() const { return m_AssemblyName; }

private:
    int32_t m_ExecutionOrder = 0;
    Hash128 m_PropertiesHash;
    MonoScriptCache* m_ScriptCache = nullptr;
    std::string m_ClassName;
    std::string m_Namespace;
    std::string m_AssemblyName;
    bool m_IsEditorScript = false;
};

MonoScript* CreateMonoScriptForClass(ScriptingClassPtr klass);

// The scripting manager's set of script assets.
void RegisterScript(MonoScript& script);
MonoScript* FindScriptByClassName(const std::string& name);
MonoScript* FindScriptByClass(ScriptingClassPtr klass);

void RegisterMonoScriptClasses();
