#pragma once

// The stored forms of the scene objects the data builder writes, field for field as the player
// reads them: game objects, transforms, script components and the script assets they name, and
// network views.
// References are instance IDs that the file builder maps to (file, path ID).

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/CoreServices/Math/Quaternion.h"
#include "Runtime/CoreServices/Math/Vector3.h"
#include "Runtime/ObjectModel/Component.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/PPtr.h"

// Reference type names of classes this library does not link.
struct StoredTransformClass
{
    static const char* GetPPtrTypeString() { return "PPtr<Transform>"; }
};
struct StoredMonoScriptClass
{
    static const char* GetPPtrTypeString() { return "PPtr<MonoScript>"; }
};

struct StoredGameObject
{
    std::vector<std::pair<int32_t, PPtr<Component>>> m_Component;
    uint32_t m_Layer = 0;
    std::string m_Name;
    uint16_t m_Tag = 0;
    bool m_IsActive = true;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(4);
        transfer.Transfer(m_Component, "m_Component");
        transfer.Transfer(m_Layer, "m_Layer");
        transfer.Transfer(m_Name, "m_Name");
        transfer.Transfer(m_Tag, "m_Tag");
        transfer.Transfer(m_IsActive, "m_IsActive");
    }
};

struct StoredTransform
{
    PPtr<GameObject> m_GameObject;
    Quaternionf m_LocalRotation = Quaternionf(0.0f, 0.0f, 0.0f, 1.0f);
    Vector3f m_LocalPosition = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f m_LocalScale = Vector3f(1.0f, 1.0f, 1.0f);
    std::vector<PPtr<StoredTransformClass>> m_Children;
    PPtr<StoredTransformClass> m_Father;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_GameObject, "m_GameObject");
        transfer.Transfer(m_LocalRotation, "m_LocalRotation");
        transfer.Transfer(m_LocalPosition, "m_LocalPosition");
        transfer.Transfer(m_LocalScale, "m_LocalScale");
        transfer.Transfer(m_Children, "m_Children");
        transfer.Transfer(m_Father, "m_Father");
    }
};

struct StoredMonoBehaviour
{
    PPtr<GameObject> m_GameObject;
    uint8_t m_Enabled = 1;
    PPtr<StoredMonoScriptClass> m_Script;
    std::string m_Name;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_GameObject, "m_GameObject");
        transfer.Transfer(m_Enabled, "m_Enabled");
        transfer.Align();
        transfer.Transfer(m_Script, "m_Script");
        transfer.Transfer(m_Name, "m_Name");
        transfer.Align();
    }
};

struct StoredMonoScript
{
    std::string m_Name;
    int32_t m_ExecutionOrder = 0;
    std::string m_ClassName;
    std::string m_Namespace;
    std::string m_AssemblyName;
    bool m_IsEditorScript = false;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(4);
        transfer.Transfer(m_Name, "m_Name");
        transfer.Transfer(m_ExecutionOrder, "m_ExecutionOrder");
        transfer.Transfer(m_ClassName, "m_ClassName");
        transfer.Transfer(m_Namespace, "m_Namespace");
        transfer.Transfer(m_AssemblyName, "m_AssemblyName");
        transfer.Transfer(m_IsEditorScript, "m_IsEditorScript");
    }
};

// A view ID as a scene stores it: the level prefix is never stored.
struct StoredNetworkViewID
{
    static constexpr uint32_t kSceneType = 1;

    uint32_t m_ID = 0;
    uint32_t m_Type = kSceneType;

    static const char* GetTypeString() { return "NetworkViewID"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_ID, "m_ID");
        transfer.Transfer(m_Type, "m_Type");
    }
};

// A network view; an all-zero ID gets a new scene ID when the game starts.
struct StoredNetworkView
{
    static constexpr uint32_t kViewIDMetaFlags = 0x10;

    PPtr<GameObject> m_GameObject;
    uint8_t m_Enabled = 1;
    int32_t m_StateSynchronization = 1;   // reliable delta-compressed
    PPtr<Component> m_Observed;
    StoredNetworkViewID m_ViewID;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_GameObject, "m_GameObject");
        transfer.Transfer(m_Enabled, "m_Enabled");
        transfer.Align();
        transfer.Transfer(m_StateSynchronization, "m_StateSynchronization");
        transfer.Transfer(m_Observed, "m_Observed");
        transfer.Transfer(m_ViewID, "m_ViewID", kViewIDMetaFlags);
    }
};
