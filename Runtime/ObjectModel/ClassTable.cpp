/*
 * Lists the engine's classes in a constant table and feeds them to the class registry.
 * RegisterAllClasses hands over one register callback per row, together with the callbacks found
 * in the class's native binding. When the register pass later calls a row's function, it makes
 * sure the base class has its record and then creates its own from the row and the binding. The
 * table thus supplies ID, name, base and abstractness, and the binding supplies size and factory.
 */
#include "Runtime/ObjectModel/ClassTable.h"

#include <array>
#include <utility>

#include "Runtime/ObjectModel/ClassCallbacks.h"
#include "Runtime/ObjectModel/NativeClassBinding.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/ObjectModelClasses.h"

namespace
{
// Each row gives ID, name, base ID and whether the class is abstract. A base may stand below its
// subclasses, as EditorExtension (18) does for GameObject (1), so row order alone does not put
// bases first.
constexpr ClassTableEntry kClassTableEntries[] = {
    {0, "Object", -1, true},
    {1, "GameObject", 18, false},
    {2, "Component", 18, false},
    {3, "LevelGameManager", 9, true},
    {4, "Transform", 2, false},
    {5, "TimeManager", 6, false},
    {6, "GlobalGameManager", 9, true},
    {8, "Behaviour", 2, true},
    {9, "GameManager", 0, true},
    {11, "AudioManager", 6, false},
    {12, "ParticleAnimator", 2, false},
    {13, "InputManager", 6, false},
    {18, "EditorExtension", 0, false},
    {19, "Physics2DSettings", 6, false},
    {20, "Camera", 8, false},
    {21, "Material", 130, false},
    {23, "MeshRenderer", 25, false},
    {25, "Renderer", 2, true},
    {27, "Texture", 130, true},
    {28, "Texture2D", 27, false},
    {30, "GraphicsSettings", 6, false},
    {33, "MeshFilter", 2, false},
    {43, "Mesh", 130, false},
    {45, "Skybox", 8, false},
    {47, "QualitySettings", 6, false},
    {48, "Shader", 49, false},
    {49, "TextAsset", 130, false},
    {50, "Rigidbody2D", 2, false},
    {53, "Collider2D", 8, true},
    {54, "Rigidbody", 2, false},
    {55, "PhysicsManager", 6, false},
    {56, "Collider", 2, true},
    {58, "CircleCollider2D", 53, false},
    {61, "BoxCollider2D", 53, false},
    {65, "BoxCollider", 56, false},
    {74, "AnimationClip", 207, false},
    {78, "TagManager", 6, false},
    {81, "AudioListener", 180, false},
    {82, "AudioSource", 180, false},
    {83, "AudioClip", 271, false},
    {84, "RenderTexture", 27, false},
    {88, "ParticleEmitter", 2, true},
    {89, "Cubemap", 28, false},
    {91, "AnimatorController", 93, false},
    {92, "GUILayer", 8, false},
    {93, "RuntimeAnimatorController", 130, true},
    {94, "ScriptMapper", 6, false},
    {95, "Animator", 320, false},
    {96, "TrailRenderer", 25, false},
    {98, "DelayedCallManager", 6, false},
    {104, "RenderSettings", 3, false},
    {108, "Light", 8, false},
    {114, "MonoBehaviour", 8, false},
    {115, "MonoScript", 49, false},
    {116, "MonoManager", 6, false},
    {117, "Texture3D", 27, false},
    {120, "LineRenderer", 25, false},
    {121, "Flare", 130, false},
    {124, "FlareLayer", 8, false},
    {128, "Font", 130, false},
    {129, "PlayerSettings", 6, false},
    {130, "NamedObject", 18, true},
    {135, "SphereCollider", 56, false},
    {136, "CapsuleCollider", 56, false},
    {141, "BuildSettings", 6, false},
    {147, "ResourceManager", 6, false},
    {148, "NetworkView", 8, false},
    {149, "NetworkManager", 6, false},
    {150, "PreloadData", 130, false},
    {155, "MasterServerInterface", 6, false},
    {157, "LightmapSettings", 3, false},
    {180, "AudioBehaviour", 8, true},
    {184, "SubstanceArchive", 130, false},
    {198, "ParticleSystem", 2, false},
    {199, "ParticleSystemRenderer", 25, false},
    {207, "Motion", 130, true},
    {212, "SpriteRenderer", 25, false},
    {213, "Sprite", 130, false},
    {222, "CanvasRenderer", 2, false},
    {223, "Canvas", 8, false},
    {224, "RectTransform", 4, false},
    {225, "CanvasGroup", 8, false},
    {258, "LightProbes", 130, false},
    {271, "SampleClip", 130, false},
    {300, "RuntimeInitializeOnLoadManager", 6, false},
    {301, "CloudWebServicesManager", 6, false},
    {303, "OrvexAnalyticsManager", 6, false},
    {310, "OrvexConnectSettings", 6, false},
    {320, "DirectorPlayer", 8, true},
};
constexpr size_t kClassTableRowCount = sizeof(kClassTableEntries) / sizeof(kClassTableEntries[0]);
// Adding or removing a row means changing this number too, or the build stops.
static_assert(kClassTableRowCount == 89, "the class table holds 89 classes");

// IDs have gaps, so a row number is not a class ID: Behaviour has ID 8 but stands in row 7.
// Returns -1 for an ID that is not in the table.
int FindClassTableRow(int classID)
{
    for (size_t row = 0; row < kClassTableRowCount; ++row)
        if (kClassTableEntries[row].classID == classID)
            return int(row);
    return -1;
}

// Declared ahead because the template below calls it, while its definition follows the function
// table.
void RegisterClassTableRow(size_t row);

// Carries the row number in the function itself, which lets it fit the argumentless ClassCallback
// type.
template <size_t Row>
void RegisterClassOfRow()
{
    RegisterClassTableRow(Row);
}

// Builds the array at compile time with element i registering row i, so both tables can be indexed
// by the same row.
template <size_t... Rows>
constexpr auto MakeRowRegisterFunctions(std::index_sequence<Rows...>)
{
    return std::array<ClassCallback, sizeof...(Rows)>{&RegisterClassOfRow<Rows>...};
}

// Register callbacks take no argument, so each row gets its own instantiation.
constexpr auto kRowRegisterFunctions = MakeRowRegisterFunctions(std::make_index_sequence<kClassTableRowCount>());

// A class registers its base first when the base has no record yet.
void RegisterClassTableRow(size_t row)
{
    const ClassTableEntry& entry = kClassTableEntries[row];
    // On an empty registry GameObject (1) asks for 18, which asks for 0, and the records appear in
    // the order 0, 18, 1. The recursion ends at Object, whose base ID is -1. When the turn of
    // class 18 comes later, RegisterClass finds its record and leaves it alone.
    if (entry.baseClassID != -1 && Object::FindClassRecord(entry.baseClassID) == nullptr)
    {
        int baseRow = FindClassTableRow(entry.baseClassID);
        // A base that is missing from the table is passed over, and the class then gets a record
        // with a null base.
        if (baseRow >= 0)
            RegisterClassTableRow(size_t(baseRow));
    }
    // A class without a binding still gets a record, so its name and base can be looked up, but
    // with size 0 and no factory.
    const NativeClassBinding* binding = FindNativeClassBinding(entry.classID);
    Object::RegisterClass(entry.classID, entry.baseClassID, entry.name, binding ? binding->size : 0,
                          binding ? binding->factory : nullptr, entry.isAbstract);
}
}

// The array lives for the whole run and has no end marker; GetClassTableSize gives its length.
const ClassTableEntry* GetClassTable()
{
    return kClassTableEntries;
}

size_t GetClassTableSize()
{
    return kClassTableRowCount;
}

void RegisterAllClasses()
{
    RegisterObjectModelClasses();
    for (size_t row = 0; row < kClassTableRowCount; ++row)
    {
        const ClassTableEntry& entry = kClassTableEntries[row];
        // Object gets no callback of its own: its record comes into being as the base of the first
        // class that leads up to it.
        if (entry.classID == Object::kClassID)
            continue;
        // Initialize, post-initialize and cleanup are fixed here, so a class bound after this loop
        // would miss them, though its size and factory are looked up again in the register pass.
        const NativeClassBinding* binding = FindNativeClassBinding(entry.classID);
        RegisterClassCallbacks(entry.classID, kRowRegisterFunctions[row], binding ? binding->initialize : nullptr,
                               binding ? binding->postInitialize : nullptr, binding ? binding->cleanup : nullptr);
    }
}
