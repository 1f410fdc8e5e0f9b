/*
 * Holds project settings and the resource table as plain values, each struct pairing defaults with
 * one templated Transfer. A caller changes the fields it has values for, and Transfer then passes
 * them in stored order to whichever transfer visits the struct. The strings in those calls are the
 * stored names, so a member may be renamed freely but its string may not.
 */
#pragma once

// The stored forms of the global managers that a content's project settings fill, field for field
// under the names and versions the player's managers read; the type trees let every field not
// stored here keep the manager's default.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Runtime/CoreServices/Math/Vector2.h"
#include "Runtime/CoreServices/Math/Vector3.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/ObjectModel/TagManager.h"
#include "Runtime/SceneGraph/InputAxis.h"

struct StoredTagManager
{
    std::vector<std::string> tags;
    // Sized up front with empty names, so a layer's number is its index and a name is assigned in
    // place rather than appended.
    std::vector<std::string> layers = std::vector<std::string>(kTagManagerLayerCount);
    // The list starts with the "Default" entry, so further sorting layers are appended after it.
    std::vector<SortingLayerEntry> m_SortingLayers{SortingLayerEntry{"Default", 0}};

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        transfer.Transfer(tags, "tags");
        transfer.Transfer(layers, "layers");
        transfer.Transfer(m_SortingLayers, "m_SortingLayers");
    }
};

struct StoredPhysicsManager
{
    Vector3f m_Gravity = Vector3f(0.0f, -9.81f, 0.0f);
    // One word of 32 bits for each of 32 layers, all set, so every pair of layers collides until
    // bits are cleared.
    std::vector<uint32_t> m_LayerCollisionMatrix = std::vector<uint32_t>(32, 0xFFFFFFFFu);

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        transfer.Transfer(m_Gravity, "m_Gravity");
        transfer.Transfer(m_LayerCollisionMatrix, "m_LayerCollisionMatrix");
    }
};

struct StoredTimeManager
{
    // 0.02 seconds makes 50 fixed steps a second.
    float fixedTimestep = 0.02f;
    // At the default step of 0.02, a third of a second has room for 16 whole fixed steps.
    float maximumTimestep = 1.0f / 3.0f;
    float m_TimeScale = 1.0f;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        // These two stored names contain spaces and differ from the members, so they cannot be
        // derived from the member names.
        transfer.Transfer(fixedTimestep, "Fixed Timestep");
        transfer.Transfer(maximumTimestep, "Maximum Allowed Timestep");
        transfer.Transfer(m_TimeScale, "m_TimeScale");
    }
};

struct StoredInputManager
{
    std::vector<InputAxis> m_Axes;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        // The version is set before the fields, as in the other versioned structs here; it belongs
        // to the stored layout and has to change together with it.
        transfer.SetVersion(2);
        transfer.Transfer(m_Axes, "m_Axes");
    }
};

struct StoredPlayerSettings
{
    int32_t defaultScreenOrientation = 0;
    std::string companyName;
    std::string productName;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(defaultScreenOrientation, "defaultScreenOrientation");
        transfer.Transfer(companyName, "companyName");
        transfer.Transfer(productName, "productName");
    }
};

// One asset of the resource table and what it needs loaded first.
struct StoredResourceDependency
{
    // A reference to the asset, as are the entries below it; the struct owns none of the objects.
    PPtr<Object> m_Object;
    std::vector<PPtr<Object>> m_Dependencies;

    // Gives the stored type name, which differs from the C++ name of the struct.
    static const char* GetTypeString() { return "ResourceManager_Dependency"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Object, "m_Object");
        transfer.Transfer(m_Dependencies, "m_Dependencies");
    }
};

// The resource table: lower-case paths to the assets of "resources.assets".
struct StoredResourceManager
{
    // A multimap, so several assets may share one path, and entries are kept sorted by path.
    // Nothing here lowers the case of a key: whoever fills the table must do that.
    std::multimap<std::string, PPtr<Object>> m_Container;
    std::vector<StoredResourceDependency> m_DependentAssets;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Container, "m_Container");
        transfer.Transfer(m_DependentAssets, "m_DependentAssets");
    }
};
