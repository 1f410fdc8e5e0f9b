#pragma once

#include <cstdint>
#include <string>

#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/ObjectModel/Behaviour.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Tools/DataBuilder/StoredSceneObjects.h"

// A script component (or a scriptable-object asset) as the builder writes it, in the script
// component's class and stored layout. The builder binds no live script component: it writes the
// reference to the script asset, and the player binds the class when it loads the scene. When the
// record holds a managed instance of the script's class (its constructor run, the content's field
// values set), the class's stored fields follow, written by the engine's own script-data transfer,
// so their bytes and type tree are what the player's checked script-field read takes. Registered
// only in the builder, under the script component's class ID.
class ScriptComponentRecord : public Behaviour
{
    ORVEX_DECLARE_OBJECT_CLASS(ScriptComponentRecord, Behaviour, 114)
public:
    ScriptComponentRecord(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    ~ScriptComponentRecord() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    void AddToManager() override {}
    void RemoveFromManager() override {}

    // Keeps the instance alive until the record goes; its fields are written after the record's.
    void SetInstance(ScriptingObjectPtr instance, ScriptingClassPtr klass);
    ScriptingObjectPtr GetInstance() const;
    ScriptingClassPtr GetScriptClass() const { return m_Class; }

    // A reference the file builder maps to the script asset.
    PPtr<StoredMonoScriptClass> m_Script;
    std::string m_Name;

private:
    uint32_t m_InstanceHandle = 0;
    ScriptingClassPtr m_Class = nullptr;
};

// Binds the record to the script component's class ID; call before the classes are registered.
void RegisterScriptComponentRecord();
