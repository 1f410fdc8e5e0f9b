/*
 * Maps a class and name to an object of the built-in resource file. InitializeResources copies the
 * fixed table into m_Rows with an instance ID for each row and sorts it; FindRow then does a
 * binary search in it, and GetResource turns the ID found into an object. Until
 * InitializeResources has run, and again after UnloadAllResources, m_Rows is empty and lookups
 * through the manager find nothing. The two free functions walk the fixed table itself, so they
 * work without the manager, and they give file IDs rather than instance IDs.
 */
#include "Runtime/SceneGraph/Scenes/BuiltinResourceManager.h"

#include <algorithm>
#include <cstring>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Startup/InitCleanup.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/PersistentManager.h"

namespace
{
struct BuiltinResourceEntry
{
    int32_t classID;
    int64_t localFileID;
    const char* name;
};

constexpr int32_t kShader = 48;
constexpr int32_t kTexture2D = 28;
constexpr int32_t kMaterial = 21;
constexpr int32_t kFont = 128;
constexpr int32_t kMesh = 43;
constexpr int32_t kMonoBehaviour = 114;
constexpr int32_t kMonoScript = 115;

// Rows may stand in any order for the manager, which sorts its copy, but FindBuiltinResourceRow
// takes the first of a name. The pair of class and name must stay unique, or a search reaches just
// one of the rows. Names are matched byte for byte, with case, folder and extension.
const BuiltinResourceEntry kBuiltinResources[] = {
    {kShader, 17, "Internal-ErrorShader.shader"},
    {kShader, 62, "Camera-DepthNormalTexture.shader"},
    {kShader, 64, "Internal-PrePassCollectShadows.shader"},
    {kShader, 65, "Internal-CombineDepthNormals.shader"},
    {kShader, 66, "Internal-BlitCopy.shader"},
    {kShader, 68, "Internal-Clear.shader"},
    {kShader, 69, "Internal-Colored.shader"},
    {kShader, 70, "Internal-SplashShadowCaster.shader"},
    {kShader, 71, "Internal-SplashShadowBlur.shader"},
    {kShader, 72, "Internal-SplashShadowReceiver.shader"},
    {kShader, 73, "Internal-SplashShadowReceiverSimple.shader"},
    {kShader, 74, "Internal-DeferredShading.shader"},
    {kShader, 75, "Internal-PrePassLighting.shader"},
    {kShader, 76, "Internal-DeferredReflections.shader"},
    {kShader, 45, "Standard.shader"},
    {kShader, 102, "Internal-Flare.shader"},
    {kShader, 105, "Internal-Halo.shader"},
    {kShader, 9000, "Internal-GUITextureClip.shader"},
    {kShader, 9001, "Internal-GUITextureClipText.shader"},
    {kShader, 9002, "Internal-GUITexture.shader"},
    {kShader, 9003, "Internal-GUITextureBlit.shader"},
    // The built-in sky shaders (six flat faces, and a sphere coloured by direction).
    {kShader, 9110, "Skybox-SixSidedColor.shader"},
    {kShader, 9111, "Skybox-Direction.shader"},
    // The reflection probes' cube-map utilities, found by shader name.
    {kShader, 9112, "Internal-CubeBlend.shader"},
    {kShader, 9113, "Internal-CubeCopy.shader"},
    {kShader, 9114, "Internal-CubeBlur.shader"},
    {kShader, 10101, "Font.shader"},
    {kShader, 10753, "Sprites-Default.shader"},
    {kShader, 10770, "UI-Default.shader"},
    {kTexture2D, 10001, "Soft.psd"},
    {kTexture2D, 10103, "Arial.ttf"},
    {kTexture2D, 10401, "EscToExit_back.png"},
    {kTexture2D, 10402, "EscToExit_text.png"},
    {kTexture2D, 10411, "WarningSign.psd"},
    {kTexture2D, 11001, "GameSkin/box.png"},
    {kTexture2D, 11002, "GameSkin/button active.png"},
    {kTexture2D, 11003, "GameSkin/button hover.png"},
    {kTexture2D, 11004, "GameSkin/button on hover.png"},
    {kTexture2D, 11005, "GameSkin/button on.png"},
    {kTexture2D, 11006, "GameSkin/button.png"},
    {kTexture2D, 11007, "GameSkin/horizontal scrollbar thumb.png"},
    {kTexture2D, 11008, "GameSkin/horizontal scrollbar.png"},
    {kTexture2D, 11009, "GameSkin/horizontalslider.png"},
    {kTexture2D, 11010, "GameSkin/slider thumb active.png"},
    {kTexture2D, 11011, "GameSkin/slider thumb.png"},
    {kTexture2D, 11012, "GameSkin/slidert humb hover.png"},
    {kTexture2D, 11013, "GameSkin/toggle active.png"},
    {kTexture2D, 11014, "GameSkin/toggle hover.png"},
    {kTexture2D, 11015, "GameSkin/toggle on hover.png"},
    {kTexture2D, 11016, "GameSkin/toggle on.png"},
    {kTexture2D, 11017, "GameSkin/toggle on active.png"},
    {kTexture2D, 11018, "GameSkin/toggle.png"},
    {kTexture2D, 11019, "GameSkin/vertical scrollbar thumb.png"},
    {kTexture2D, 11020, "GameSkin/vertical scrollbar.png"},
    {kTexture2D, 11021, "GameSkin/verticalslider.png"},
    {kTexture2D, 11022, "GameSkin/window on.png"},
    {kTexture2D, 11023, "GameSkin/window.png"},
    {kTexture2D, 11024, "GameSkin/textfield.png"},
    {kTexture2D, 11025, "GameSkin/textfield on.png"},
    {kTexture2D, 11026, "GameSkin/textfield hover.png"},
    {kMaterial, 10100, "Arial.ttf"},
    {kMaterial, 10754, "Sprites-Default.mat"},
    {kFont, 10102, "Arial.ttf"},
    {kMesh, 10200, "Sphere.fbx"},
    {kMesh, 10202, "Cube.fbx"},
    {kMesh, 10203, "Cylinder.fbx"},
    {kMesh, 10204, "Plane.fbx"},
    {kMesh, 10205, "Capsule.fbx"},
    {kMesh, 10206, "New-Cylinder.fbx"},
    {kMesh, 10207, "New-Sphere.fbx"},
    {kMesh, 10208, "New-Capsule.fbx"},
    {kMesh, 10209, "New-Plane.fbx"},
    {kMesh, 10210, "Quad.fbx"},
    {kMesh, 10211, "icosphere.fbx"},
    {kMesh, 10212, "icosahedron.fbx"},
    {kMesh, 10213, "pyramid.fbx"},
    {kMonoBehaviour, 11000, "GameSkin/GameSkin.guiskin"},
    {kMonoScript, 11998, "DeveloperConsole"},
    {kMonoScript, 11999, "UserAuthorizationDialog"},
    {kMonoScript, 12001, "GUISkin"},
};

BuiltinResourceManager* gBuiltinResourceManager = nullptr;

// The one ordering for both the sort and the search; were they to differ, the search would miss
// rows. By it the three "Arial.ttf" rows stand as classes 21, 28, 128.
bool RowBefore(const BuiltinResourceManager::Row& row, const char* name, int32_t classID)
{
    const int order = std::strcmp(row.name, name);
    return order < 0 || (order == 0 && row.classID < classID);
}

void CreateBuiltinResourceManager(void*)
{
    // Also reached from GetBuiltinResourceManager, so whichever call comes first creates the
    // manager and later ones keep it.
    if (gBuiltinResourceManager == nullptr)
        gBuiltinResourceManager = NewLabeled<BuiltinResourceManager>(kMemResource);
}

void DestroyBuiltinResourceManager(void*)
{
    // Frees the table alone; loaded objects are deleted by UnloadAllResources, which needs the
    // rows and so has to run earlier.
    DeleteLabeled(gBuiltinResourceManager, kMemResource);
    // Reset so that a later GetBuiltinResourceManager builds a new manager instead of handing out
    // the freed one.
    gBuiltinResourceManager = nullptr;
}

InitCleanupRegistrar gBuiltinResourceManagerInitCleanup(CreateBuiltinResourceManager, DestroyBuiltinResourceManager, 0,
                                                        nullptr);
}  // namespace

void BuiltinResourceManager::InitializeResources()
{
    // Without a persistent manager (an engine started with no data) no row can resolve.
    PersistentManager* manager = GetPersistentManagerPtr();
    m_Rows.clear();
    for (const BuiltinResourceEntry& entry : kBuiltinResources)
    {
        const int32_t instanceID =
            manager != nullptr ? manager->PathAndLocalIDToInstanceID(GetResourcePath(), entry.localFileID) : 0;
        // The name pointer is shared with the fixed table, whose string literals live as long as
        // the program.
        m_Rows.push_back(Row{entry.name, entry.classID, entry.localFileID, instanceID});
    }
    std::sort(m_Rows.begin(), m_Rows.end(),
              [](const Row& a, const Row& b) { return RowBefore(a, b.name, b.classID); });
}

const BuiltinResourceManager::Row* BuiltinResourceManager::FindRow(int32_t classID, const std::string& name) const
{
    // The 0 is only a placeholder for the value lower_bound requires; the lambda ignores it and
    // compares with the captured name and class.
    auto found = std::lower_bound(m_Rows.begin(), m_Rows.end(), 0, [&](const Row& row, int) {
        return RowBefore(row, name.c_str(), classID);
    });
    // The search stops at the first row not before the request: "Arial.ttf" with class 48 lands on
    // the font's row, class 128, and is refused here.
    if (found == m_Rows.end() || found->classID != classID || name != found->name)
        return nullptr;
    return &*found;
}

// For "Arial.ttf" this gives the texture, class 28 and file ID 10103, as its row comes before the
// material's and the font's. The outputs are left as they were when it returns false.
bool FindBuiltinResourceRow(const std::string& name, int32_t& classID, int64_t& localFileID)
{
    for (const BuiltinResourceEntry& entry : kBuiltinResources)
    {
        if (name == entry.name)
        {
            classID = entry.classID;
            localFileID = entry.localFileID;
            return true;
        }
    }
    return false;
}

// "Arial.ttf" with class 128 passes over the texture and the material and gives 10102.
bool FindBuiltinResourceRowOfClass(const std::string& name, int32_t classID, int64_t& localFileID)
{
    for (const BuiltinResourceEntry& entry : kBuiltinResources)
    {
        if (name == entry.name && classID == entry.classID)
        {
            localFileID = entry.localFileID;
            return true;
        }
    }
    return false;
}

int32_t BuiltinResourceManager::GetResourceInstanceID(int32_t classID, const std::string& name) const
{
    const Row* row = FindRow(classID, name);
    return row != nullptr ? row->instanceID : 0;
}

Object* BuiltinResourceManager::GetResource(int32_t classID, const std::string& name)
{
    Object* object = PPtrDereference(GetResourceInstanceID(classID, name));
    // The object must really be of the class asked for, or of one derived from it, since callers
    // may cast the result.
    if (object != nullptr && object->IsDerivedFrom(classID))
        return object;
    ErrorString("The resource " + name + " could not be loaded from the resource file!");
    return nullptr;
}

void BuiltinResourceManager::UnloadAllResources()
{
    for (const Row& row : m_Rows)
    {
        // IDToPointer looks among the objects in memory and loads nothing, so rows whose object
        // was never loaded are passed over.
        if (Object* object = Object::IDToPointer(row.instanceID))
            DeleteObject(object);
    }
    m_Rows.clear();
}

BuiltinResourceManager& GetBuiltinResourceManager()
{
    CreateBuiltinResourceManager(nullptr);
    return *gBuiltinResourceManager;
}
