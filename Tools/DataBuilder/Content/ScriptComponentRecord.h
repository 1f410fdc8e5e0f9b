#pragma once

#include <string>

#include "Runtime/ObjectModel/Behaviour.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Tools/DataBuilder/StoredSceneObjects.h"

// A script component as the builder writes it, in the script component's class and stored
// layout: the builder runs no scripting runtime, so it cannot bind a live script component to
// its class; it writes the reference to the script asset, and the player binds the class when
// it loads the scene. Registered only in the builder, under the script component's class ID.
class ScriptComponentRecord : public Behaviour
{
    ORVEX_DECLARE_OBJECT_CLASS(ScriptComponentRecord, Behaviour, 114)
public:
    ScriptComponentRecord(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        Super::Transfer(transfer);
        transfer.Transfer(m_Script, "m_Script");
        transfer.Transfer(m_Name, "m_Name");
        transfer.Align();
    }

    void AddToManager() override {}
    void RemoveFromManager() override {}

    // A reference the file builder maps to the script asset.
    PPtr<StoredMonoScriptClass> m_Script;
    std::string m_Name;
};

// Binds the record to the script component's class ID; call before the classes are registered.
void RegisterScriptComponentRecord();
