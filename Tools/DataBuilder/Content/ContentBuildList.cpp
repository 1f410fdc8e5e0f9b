/*
 * Reads a content folder's project settings and scene descriptions, and later writes the player's
 * manager files from the same project. Reading fills the project's settings first, then parses
 * each build entry's scene and puts the entry's parameters into its values. Writing hands over a
 * callback that is asked slot by slot and answers only for managers the settings or the resource
 * table fill. The project is the state both halves share, so the build list has to be read before
 * the managers are written. Faults while reading end the read with a message in `error`.
 */
#include "Tools/DataBuilder/Content/ContentBuildList.h"

#include "Runtime/AssetLoading/Files/FileUtilities.h"
#include "Runtime/CoreServices/Strings/PathNames.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ShaderProperties/RendererCodes.h"
#include "Tools/DataBuilder/Content/ContentProject.h"
#include "Tools/DataBuilder/Content/ContentScripting.h"
#include "Tools/DataBuilder/Content/StoredProjectManagers.h"
#include "Tools/DataBuilder/SerializedFileBuilder.h"
#include "Tools/DataBuilder/StoredPhysics2DObjects.h"

namespace
{
// Content files larger than this are refused before they are read whole.
constexpr uint64_t kMaxBuildListFileSize = 16u << 20;
// The content's shaders are OpenGL ES 3 programs: the player picks ES 3 and falls back to
// ES 2 only where ES 3 is missing (where those shaders then fall back to the error shader).
const std::vector<int32_t> kContentGraphicsAPIs = {kGfxRendererOpenGLES3x, kGfxRendererOpenGLES20};

// A parameter name runs as far as these ASCII characters go, so "$widthpx" asks for "widthpx"
// while "$width-2" asks for "width".
bool IsParameterCharacter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// `entryLine` names the build list's line of the scene, or nothing (0) for the first scene alone.
bool ReadDescriptionFile(const ContentProject& project, const std::string& relativePath, int entryLine,
                         ContentDescription& description, std::string& error)
{
    const std::string settingsPath = AppendPathComponent(project.GetFolder(), kContentProjectSettings);
    const std::string path = AppendPathComponent(project.GetFolder(), relativePath);
    // A fault in a listed scene points at the entry's line in the project settings, where the path
    // was written; the lone first scene has no such line, so its own path is named.
    auto fail = [&](const std::string& cause) {
        error = entryLine != 0 ? ContentMessage(settingsPath, entryLine, cause) : path + ": " + cause;
        return false;
    };
    // The test for ".." is on the text alone, so a file name like "a..b.scene" is refused as well.
    if (relativePath.empty() || relativePath[0] == '/' || relativePath.find("..") != std::string::npos)
        return fail("'" + relativePath + "' is not a path inside the content folder");
    std::string text;
    // The length is asked only of a file that exists, so a missing one falls through to the next
    // check and is reported as missing. A file of exactly 16 MiB (16777216 bytes) still passes.
    if (FileExists(path) && GetFileLength(path) > kMaxBuildListFileSize)
        return fail("the scene description is too large");
    if (!FileExists(path) || !ReadStringFromFile(text, path))
        return fail(entryLine != 0 ? "the scene description '" + path + "' is missing or cannot be read"
                                   : "the scene description is missing or cannot be read");
    return ParseContentDescription(text, path, description, error);
}

// "$<param>" in a value takes the entry's value; a parameter the entry does not give is a fault.
bool GiveParameters(ContentDescription& description, const ContentBuildEntry& entry, std::string& error)
{
    // Only property values are filled in; block names and property keys keep a "$" as it stands.
    // On a fault the values before the faulty one are already replaced, so the description is of
    // no use after false.
    for (ContentBlock& block : description.blocks)
    {
        for (ContentProperty& property : block.properties)
        {
            for (std::string& value : property.values)
            {
                // The result is built apart from the value and never scanned again, so a "$"
                // inside a parameter's own value stays plain text. With x given as "5", the value
                // "$x-1" reads the name "x", appends "5", goes on at "-" and ends as "5-1".
                std::string given;
                for (size_t at = 0; at < value.size();)
                {
                    if (value[at] != '$')
                    {
                        given += value[at++];
                        continue;
                    }
                    size_t end = at + 1;
                    while (end < value.size() && IsParameterCharacter(value[end]))
                        ++end;
                    // A "$" with no name character after it looks up the empty name and is a fault
                    // like any other parameter the entry does not give.
                    const std::string name = value.substr(at + 1, end - at - 1);
                    const auto found = entry.parameters.find(name);
                    if (found == entry.parameters.end())
                    {
                        error = ContentMessage(description.path, property.line,
                                               "the build's scene '" + entry.name + "' gives no parameter '" + name + "'");
                        return false;
                    }
                    given += found->second;
                    at = end;
                }
                value = given;
            }
        }
    }
    return true;
}

// Row i holds one bit per layer that layer i collides with, and all start set. The pair (8, 9)
// clears bit 9 of row 8, leaving 0xFFFFFDFF, and bit 8 of row 9, leaving 0xFFFFFEFF. Both rows
// must change to keep the matrix symmetric, and both layers must be within 0 to 31 for the index
// and the shift. A repeated pair changes nothing more.
std::vector<uint32_t> CollisionMatrix(const ContentPhysicsSettings& physics)
{
    std::vector<uint32_t> matrix(32, 0xFFFFFFFFu);
    for (const auto& [first, second] : physics.ignoredPairs)
    {
        matrix[size_t(first)] &= ~(1u << second);
        matrix[size_t(second)] &= ~(1u << first);
    }
    return matrix;
}

StoredTagManager TagManagerOf(const ContentProjectSettings& settings)
{
    StoredTagManager tags;
    tags.tags = settings.tags;
    // The table has eight entries, so kFirstUserLayer may not grow beyond 8 without extending it.
    // User layers are taken at their own index, not counted from the first user layer: layer 10 is
    // settings.layers[10].
    const char* const builtinLayers[] = {"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", ""};
    for (size_t i = 0; i < tags.layers.size(); ++i)
        tags.layers[i] = i < kFirstUserLayer ? builtinLayers[i] : settings.layers[i];
    return tags;
}

// Axes keep the order of the settings, and several axes of one name are all stored. Fields not set
// here keep what the InputAxis constructor gives them.
StoredInputManager InputManagerOf(const ContentProjectSettings& settings)
{
    StoredInputManager input;
    for (const ContentInputAxis& axis : settings.axes)
    {
        InputAxis stored(axis.name);
        stored.m_PositiveButton = axis.positive;
        stored.m_NegativeButton = axis.negative;
        stored.m_AltPositiveButton = axis.altPositive;
        stored.m_AltNegativeButton = axis.altNegative;
        stored.m_Gravity = axis.gravity;
        stored.m_Dead = axis.dead;
        stored.m_Sensitivity = axis.sensitivity;
        stored.m_Snap = axis.snap;
        stored.m_Invert = axis.invert;
        input.m_Axes.push_back(stored);
    }
    return input;
}

StoredResourceManager ResourceManagerOf(const ContentProject& project, SerializedFileBuilder& managers)
{
    StoredResourceManager resources;
    const int file = managers.AddExternalReference(kContentResourcesFile);
    // A stored pointer is only an instance ID, so each object referred to is also mapped to its
    // path ID in the resources file. This has to happen before the caller adds the value to
    // `managers`, or the IDs could not be turned into file references.
    auto reference = [&](const Object& object) {
        managers.MapInstanceID(object.GetInstanceID(), file, project.FindResourcePathID(object));
        return PPtr<Object>(object.GetInstanceID());
    };
    for (const auto& [key, asset] : project.GetResourceEntries())
        resources.m_Container.emplace(key, reference(*asset));
    for (const auto& [asset, dependencies] : project.GetResourceDependencies())
    {
        StoredResourceDependency entry{reference(*asset), {}};
        for (const Object* dependency : dependencies)
            entry.m_Dependencies.push_back(reference(*dependency));
        resources.m_DependentAssets.push_back(entry);
    }
    return resources;
}

// The managers the project's settings fill; every other slot keeps the default.
bool WriteProjectManager(const ContentProject& project, SerializedFileBuilder& managers, int slot, int64_t pathID, int classID,
                         const char* className)
{
    // False means nothing was added for the slot. The branches test the slot together with its
    // settings, so a slot whose settings are absent ends in the last else.
    const ContentProjectSettings& settings = project.GetSettings();
    // A build list alone is enough to write the tags, because the layer names travel in the same
    // manager.
    if (slot == kTagManager && (!settings.tags.empty() || !settings.build.empty()))
    {
        StoredTagManager tags = TagManagerOf(settings);
        managers.AddValue(pathID, classID, tags, className);
    }
    else if (slot == kPhysicsManager && settings.physics.stored)
    {
        StoredPhysicsManager physics{settings.physics.gravity, CollisionMatrix(settings.physics)};
        managers.AddValue(pathID, classID, physics, className);
    }
    else if (slot == kPhysics2DSettings && settings.physics2D.stored)
    {
        StoredPhysics2DSettings physics;
        // Gravity is read into the settings type that 3D physics uses too; only x and y are
        // carried over here.
        physics.m_Gravity = Vector2f(settings.physics2D.gravity.x, settings.physics2D.gravity.y);
        physics.m_LayerCollisionMatrix = CollisionMatrix(settings.physics2D);
        managers.AddValue(pathID, classID, physics, className);
    }
    else if (slot == kTimeManager && settings.timeStored)
    {
        StoredTimeManager time{settings.fixedStep, settings.maximumStep};
        managers.AddValue(pathID, classID, time, className);
    }
    else if (slot == kInputManager && settings.inputStored)
    {
        StoredInputManager input = InputManagerOf(settings);
        managers.AddValue(pathID, classID, input, className);
    }
    else if (slot == kPlayerSettings && settings.playerStored)
    {
        StoredPlayerSettings player{settings.orientation, settings.companyName, settings.productName};
        managers.AddValue(pathID, classID, player, className);
    }
    else if (slot == kResourceManager && !project.GetResourceEntries().empty())
    {
        // Built only when there are entries, so a project without resources adds no external
        // reference to the resources file.
        StoredResourceManager resources = ResourceManagerOf(project, managers);
        managers.AddValue(pathID, classID, resources, className);
    }
    else
        return false;
    return true;
}
}  // namespace

// After false, `scenes` may still hold the descriptions read so far, the last one incomplete.
bool ReadContentBuildList(ContentProject& project, std::vector<ContentDescription>& scenes, std::string& error)
{
    scenes.clear();
    const std::string settingsPath = AppendPathComponent(project.GetFolder(), kContentProjectSettings);
    if (!FileExists(settingsPath))
    {
        scenes.emplace_back();
        return ReadDescriptionFile(project, kContentFirstScene, 0, scenes.back(), error);
    }
    ContentDescription settingsDescription;
    std::string text;
    if (GetFileLength(settingsPath) > kMaxBuildListFileSize || !ReadStringFromFile(text, settingsPath))
    {
        error = settingsPath + ": the project settings are too large or cannot be read";
        return false;
    }
    // The settings go into the project here, before any scene is read, since the loop below takes
    // its entries from them.
    if (!ParseContentDescription(text, settingsPath, settingsDescription, error) ||
        !ReadContentProjectSettings(settingsDescription, project.GetSettings(), error))
        return false;
    if (project.GetSettings().build.empty())
    {
        error = ContentMessage(settingsPath, 1, "the project settings have no settings Build listing the scenes");
        return false;
    }
    // A file listed twice is parsed twice, because each entry fills in its own parameters and
    // needs a fresh description.
    for (const ContentBuildEntry& entry : project.GetSettings().build)
    {
        scenes.emplace_back();
        if (!ReadDescriptionFile(project, entry.file, entry.line, scenes.back(), error) ||
            !GiveParameters(scenes.back(), entry, error))
            return false;
    }
    return true;
}

bool WriteContentManagers(const ContentProject& project, const std::string& folder)
{
    PlayerManagerFiles files;
    files.scriptClasses = project.GetScripts().gameClasses;
    files.libraryScripts = project.GetScripts().libraryScripts;
    files.graphicsAPIs = kContentGraphicsAPIs;
    files.assemblies = GetContentScriptAssemblies();
    // Without a build list the scenes that PlayerManagerFiles starts with are kept; with one they
    // are replaced, in build order, as the position is the scene's index.
    if (!project.GetSettings().build.empty())
    {
        files.scenes.clear();
        // The path is made from the entry's name and not from its file, so two entries sharing one
        // file still get different scene paths if their names differ.
        for (const ContentBuildEntry& entry : project.GetSettings().build)
            files.scenes.push_back("Assets/Scenes/" + entry.name + ".scene");
    }
    // The callback holds the project by reference and may only be called while the project is
    // alive.
    files.writeManager = [&project](SerializedFileBuilder& managers, int slot, int64_t pathID, int classID, const char* className) {
        return WriteProjectManager(project, managers, slot, pathID, classID, className);
    };
    return WritePlayerManagerFiles(folder, files);
}
