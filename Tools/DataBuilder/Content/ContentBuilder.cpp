/*
 * Turns one scene's content description into live engine objects and writes the asset objects into
 * serialized files. Build makes the blocks in the order they are written, registering assets by
 * kind and name so that later blocks can refer to them, then runs passes that need all blocks
 * present. Built-in assets are kept apart from the content's own, each with its local ID in the
 * built-in resource file. Writing first maps instance IDs to file and path IDs and then adds the
 * objects, so references resolve in either direction. A fault is recorded through m_Values and
 * ends the build, and the destructor destroys what was made.
 */
#include "Tools/DataBuilder/Content/ContentBuilder.h"

#include <string>
#include <utility>
#include <vector>

#include "Runtime/AssetLoading/Files/FileUtilities.h"
#include "Runtime/CoreServices/Color/ColorRGBA32.h"
#include "Runtime/CoreServices/Strings/PathNames.h"
#include "Runtime/Lighting/RenderSettings.h"
#include "Runtime/MeshesRenderers/Mesh.h"
#include "Runtime/MeshesRenderers/Sprite.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/Scenes/BuiltinResourceManager.h"
#include "Runtime/ShaderProperties/FastPropertyName.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Shader.h"
#include "Runtime/TextCanvasGUI/Text/Font.h"
#include "Runtime/TexturesImages/GLTextureSettings.h"
#include "Runtime/TexturesImages/ImageDecoder.h"
#include "Runtime/TexturesImages/Texture2D.h"
#include "Tools/DataBuilder/BuiltinShaderPrograms.h"
#include "Tools/DataBuilder/DefaultSkinWriter.h"
#include "Tools/DataBuilder/Content/ContentFileLookup.h"
#include "Tools/DataBuilder/Content/ContentShaderSource.h"
#include "Tools/DataBuilder/Content/PrimitiveMeshes.h"
#include "Tools/DataBuilder/LightVolumeGeometry.h"
#include "Tools/DataBuilder/SerializedFileBuilder.h"

namespace
{
// Sprite and mesh sizes beyond this are certainly a typing error.
constexpr float kMaxContentExtent = 10000.0f;

// The kind is part of the key, so "texture/Wall" and "material/Wall" can exist side by side.
std::string AssetKey(const std::string& kind, const std::string& name)
{
    return kind + "/" + name;
}

// On any other word `value` is left as it was, so a caller's default survives.
bool ParseYesNo(const std::string& word, bool& value)
{
    if (word != "yes" && word != "no")
        return false;
    value = word == "yes";
    return true;
}
}  // namespace

// This form makes a project of its own for a single description. Members are initialised in
// declaration order, so the class has to declare m_OwnProject before m_Project, and m_Project
// before the script lists taken from it.
ContentBuilder::ContentBuilder(const std::string& contentFolder, const ContentDescription& description)
    : m_OwnProject(std::make_unique<ContentProject>(contentFolder)), m_Project(*m_OwnProject), m_Folder(contentFolder),
      m_Description(description), m_Values(description.path), m_ScriptClasses(m_Project.GetScripts().gameClasses),
      m_LibraryScripts(m_Project.GetScripts().libraryScripts)
{
}

// Here the project is the caller's and is shared between the scenes of a build, so m_OwnProject
// stays empty. The level index is the scene's place in the build, with 0 the first.
ContentBuilder::ContentBuilder(ContentProject& project, const ContentDescription& description, int levelIndex)
    : m_Project(project), m_Folder(project.GetFolder()), m_Description(description), m_LevelIndex(levelIndex),
      m_Values(description.path), m_ScriptClasses(project.GetScripts().gameClasses),
      m_LibraryScripts(project.GetScripts().libraryScripts)
{
}

ContentBuilder::~ContentBuilder()
{
    // Game objects take their components and their children with them; assets go one by one.
    std::vector<int> gameObjectIDs;
    // Instance IDs are collected before anything is destroyed. Destroying a parent also ends its
    // children, which may stand later in the list, and a pointer kept to such a child would
    // dangle; looking the ID up again at each step avoids using it.
    for (GameObject* gameObject : m_GameObjects)
        gameObjectIDs.push_back(gameObject->GetInstanceID());
    for (int id : gameObjectIDs)
        DestroyObjectImmediate(Object::IDToPointer(id), false);
    for (Object* object : m_AssetObjects)
        DestroyObjectImmediate(object, false);
    for (const auto& [object, localFileID] : m_BuiltinAssets)
        DestroyObjectImmediate(object, false);
    if (m_RenderSettings != nullptr)
        DestroyObjectImmediate(m_RenderSettings, false);
    if (m_BuiltinUIShaderStandIn != nullptr)
        DestroyObjectImmediate(m_BuiltinUIShaderStandIn, false);
    // A GC handle keeps its managed object reachable until it is freed, so each wrapper's handle
    // has to be given back here.
    for (const auto& [instanceID, handle] : m_Wrappers)
        ScriptingGCHandleFree(handle);
}

// New objects go to whichever list m_KeepInto points at, so it must point at one before anything
// is kept.
void ContentBuilder::Keep(Object* object)
{
    m_KeepInto->push_back(object);
}

// Registers a new asset under its kind and name and puts it in one of two lists: the content's own
// assets, or the built-in ones when the block has a "builtin" property. That choice decides which
// file the asset is written to.
bool ContentBuilder::AddAsset(const ContentBlock& block, Object* asset)
{
    m_Assets[AssetKey(block.kind, block.name)] = asset;
    const ContentProperty* builtin = block.Find("builtin");
    if (builtin == nullptr)
    {
        m_AssetObjects.push_back(asset);
        return AddResourceLines(block, *asset);
    }
    // The entry is added with ID 0 before the checks, so the destructor finds the asset even if
    // one of them fails. The table lookup below then fills the ID in place through back().
    m_BuiltinAssets.emplace_back(asset, 0);
    std::string resourceName;
    if (!m_Values.Word(*builtin, resourceName))
        return false;
    // Line 0 is the builder's own (the default skin's images, made for every scene). The first
    // scene's file entered again names the same built-in resources.
    if (m_LevelIndex != 0 && builtin->line != 0 && !DescribesFirstScene())
        return m_Values.Fail(builtin->line, "built-in resources are described in the build's first scene");
    // The class is needed beside the name because one resource name can have several rows:
    // "Arial.ttf" has one each for the font, its texture and its material.
    if (!FindBuiltinResourceRowOfClass(resourceName, asset->GetClassID(), m_BuiltinAssets.back().second))
        return m_Values.Fail(builtin->line, "'" + resourceName + "' is no built-in resource of this kind");
    return true;
}

// The paths are compared as text, with the first entry's path joined to the content folder in the
// same way as when the scene was read. If entries 0 and 3 name the same file, the builder of entry
// 3 gets true here. Without a build list the answer is false.
bool ContentBuilder::DescribesFirstScene() const
{
    const std::vector<ContentBuildEntry>& build = m_Project.GetSettings().build;
    return !build.empty() && m_Description.path == AppendPathComponent(m_Folder, build.front().file);
}

// For files other than the built-in one: references to built-in assets are sent to that file by
// its external index. With no built-in assets the file gets no external reference at all.
void ContentBuilder::MapBuiltinAssets(SerializedFileBuilder& file) const
{
    if (m_BuiltinAssets.empty())
        return;
    const int builtinFile = file.AddExternalReference(BuiltinResourceManager::GetResourcePath());
    for (const auto& [asset, localFileID] : m_BuiltinAssets)
        file.MapInstanceID(asset->GetInstanceID(), builtinFile, localFileID);
    // The content's fonts draw with the built-in UI shader too.
    int64_t uiShaderLocalID = 0;
    if (m_BuiltinUIShaderStandIn != nullptr && FindBuiltinResourceRowOfClass("UI-Default.shader", Shader::kClassID, uiShaderLocalID))
        file.MapInstanceID(m_BuiltinUIShaderStandIn->GetInstanceID(), builtinFile, uiShaderLocalID);
}

// Here the file being written is the built-in one itself, so the same assets are mapped to file
// index 0.
void ContentBuilder::WriteBuiltinAssets(SerializedFileBuilder& builtinResources) const
{
    int64_t uiShaderLocalID = 0;
    if (m_BuiltinUIShaderStandIn != nullptr && FindBuiltinResourceRowOfClass("UI-Default.shader", Shader::kClassID, uiShaderLocalID))
        builtinResources.MapInstanceID(m_BuiltinUIShaderStandIn->GetInstanceID(), 0, uiShaderLocalID);
    for (const auto& [asset, localFileID] : m_BuiltinAssets)
        builtinResources.MapInstanceID(asset->GetInstanceID(), 0, localFileID);
    // Objects are added only after the loop above has mapped them all, since one may refer to
    // another that comes later, as a font does to its texture and material.
    for (const auto& [asset, localFileID] : m_BuiltinAssets)
        builtinResources.AddObject(localFileID, *asset);
    // The skin finds its images through the same table that gave the textures their IDs in
    // AddAsset, so both sides agree on the numbers.
    WriteDefaultSkin(builtinResources, [](const std::string& name, int32_t classID) {
        int64_t localID = 0;
        FindBuiltinResourceRowOfClass(name, classID, localID);
        return localID;
    });
}

bool ContentBuilder::Build()
{
    // Blocks are built strictly in file order, which is why an asset has to stand above the blocks
    // that name it.
    for (const ContentBlock& block : m_Description.blocks)
        if (!BuildBlock(block))
            return false;
    // The passes that follow run from left to right and stop at the first that fails, so each can
    // count on the ones before it. Script fields have to come before the UI references, as they
    // may add objects whose references still need resolving.
    FinishSoundBank();
    // Fields may write prefabs into the shared assets, whose UI lines refer to their own objects.
    return ResolveParents() && BuildBuiltinFont() && BuildDefaultSkinImages() && BuildLightVolumeMeshes() &&
           ResolveScriptFields() && CheckMapGraphs() && ResolveUIReferences();
}

// The skin is the engine's, not the game's: its images come from the project's own content, whatever
// folder the game's content is in.
bool ContentBuilder::BuildDefaultSkinImages()
{
    // ReadContentFile looks in m_Folder and m_GeneratedFolder, so both are swapped for the
    // duration of the call. The result is held in `built` so that the folders are put back after a
    // failure too.
    const std::string gameContent = m_Folder;
    const std::string generated = m_GeneratedFolder;
    m_Folder = ORVEX_CONTENT_FOLDER;
    m_GeneratedFolder.clear();
    const bool built = BuildDefaultSkinTextures();
    m_Folder = gameContent;
    m_GeneratedFolder = generated;
    return built;
}

bool ContentBuilder::BuildDefaultSkinTextures()
{
    for (const char* fileName : GetDefaultSkinImageFiles())
    {
        ContentBlock block;
        block.kind = "texture";
        block.name = std::string("GameSkin/") + fileName;
        block.properties = {{"image", {std::string(kDefaultSkinImageFolder) + "/" + fileName}, 0},
                            {"filter", {"point"}, 0},
                            {"wrap", {"clamp"}, 0},
                            {"builtin", {block.name}, 0}};
        if (!BuildTexture(block))
            return false;
    }
    return true;
}

// The GUI's built-in font, "Arial.ttf", is a dynamic font over DejaVu Sans: a font file any
// Debian system has, and the glyphs are rendered at run time into the font's own texture.
bool ContentBuilder::BuildBuiltinFont()
{
    const std::string path = std::string(ORVEX_BUILTIN_FONT_FOLDER) + "/DejaVuSans.ttf";
    std::string bytes;
    // An empty file is refused along with a missing one, before the font is made from its bytes.
    if (!FileExists(path) || !ReadStringFromFile(bytes, path) || bytes.empty())
        return m_Values.FailWith(path + ": the built-in font's file is missing or cannot be read");
    const DynamicFontAssets made = MakeDynamicFont("Arial", bytes, kBuiltinFontSize, "Arial");
    // The three objects share one resource name, and the class ID of each picks its row in the
    // built-in table.
    for (Object* asset : {static_cast<Object*>(made.font), static_cast<Object*>(made.texture), static_cast<Object*>(made.material)})
    {
        m_BuiltinAssets.emplace_back(asset, 0);
        if (!FindBuiltinResourceRowOfClass("Arial.ttf", asset->GetClassID(), m_BuiltinAssets.back().second))
            return m_Values.FailWith("the built-in resource table has no \"Arial.ttf\" row of this kind");
    }
    return true;
}

// The deferred lights' volume meshes live in the built-in resource file beside the font.
bool ContentBuilder::BuildLightVolumeMeshes()
{
    const std::pair<const char*, LightVolumeGeometry> shapes[] = {{kIcosahedronMeshName, MakeIcosahedronGeometry()},
                                                                  {kIcosphereMeshName, MakeIcosphereGeometry()},
                                                                  {kPyramidMeshName, MakePyramidGeometry()}};
    for (const auto& [name, geometry] : shapes)
    {
        Mesh* mesh = Make<Mesh>();
        // The mesh name is also the key of its row in the built-in table, so changing one of these
        // names alone makes the lookup below fail.
        mesh->SetName(name);
        BuildLightVolumeMesh(*mesh, geometry);
        m_BuiltinAssets.emplace_back(mesh, 0);
        if (!FindBuiltinResourceRowOfClass(name, mesh->GetClassID(), m_BuiltinAssets.back().second))
            return m_Values.FailWith(std::string("the built-in resource table has no \"") + name + "\" mesh row");
    }
    return true;
}

bool ContentBuilder::BuildBlock(const ContentBlock& block)
{
    // Objects may share a name, so they are not checked. Settings are left to BuildSettings, which
    // refuses a second block itself. The check comes before anything is made, so a duplicate never
    // replaces the registered asset.
    if (block.kind != "object" && block.kind != "settings" && m_Assets.count(AssetKey(block.kind, block.name)) != 0)
        return m_Values.Fail(block.line, block.kind + " '" + block.name + "' is described twice");
    // A texture block with a "text" property is drawn from text; otherwise it needs an image file.
    if (block.kind == "texture")
        return block.Find("text") != nullptr ? BuildTextTexture(block) : BuildTexture(block);
    if (block.kind == "font")
        return BuildFont(block);
    if (block.kind == "sprite")
        return BuildSprite(block);
    if (block.kind == "mesh")
        return BuildMesh(block);
    if (block.kind == "shader")
        return BuildShader(block);
    if (block.kind == "material")
        return BuildMaterial(block);
    if (block.kind == "settings")
        return BuildSettings(block);
    if (block.kind == "sound")
        return BuildSound(block);
    if (block.kind == "object")
        return BuildGameObject(block);
    if (block.kind == "asset")
        return BuildScriptAsset(block);
    if (block.kind == "prefab")
        return BuildPrefabBlock(block);
    return m_Values.Fail(block.line, "unknown block kind '" + block.kind + "'");
}

// Only assets already built are found, so a reference to a later block fails as if the asset did
// not exist. Callers cast the result by its kind, which holds as long as each kind registers a
// single type. On null the fault is already recorded and the caller just returns false.
Object* ContentBuilder::FindAsset(const std::string& kind, const std::string& name, int line)
{
    auto found = m_Assets.find(AssetKey(kind, name));
    if (found != m_Assets.end())
        return found->second;
    m_Values.Fail(line, "no " + kind + " '" + name + "' is described before this line");
    return nullptr;
}

// `foundPath` is optional and receives the path the lookup settled on, for use in later messages.
// It is not touched on failure.
bool ContentBuilder::ReadContentFile(const std::string& relativePath, int line, std::string& bytes, std::string* foundPath,
                                     uint64_t maxSize)
{
    std::string path;
    std::string cause;
    if (!ContentFileLookup(m_Folder, m_GeneratedFolder).Read(relativePath, maxSize, bytes, path, cause))
        return m_Values.Fail(line, cause);
    if (foundPath != nullptr)
        *foundPath = path;
    return true;
}

bool ContentBuilder::BuildTexture(const ContentBlock& block)
{
    const ContentProperty* image = block.Find("image");
    if (image == nullptr)
        return m_Values.Fail(block.line, "texture '" + block.name + "' names no image");
    std::string imagePath;
    std::string bytes;
    std::string fullPath;
    if (!m_Values.Word(*image, imagePath) || !ReadContentFile(imagePath, image->line, bytes, &fullPath))
        return false;

    PngDecoder decoder;
    // The decoder's size is used only after this check, since the pixel buffer below is allocated
    // from it.
    if (!LoadFromMemory(decoder, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()) || decoder.HasError())
        return m_Values.Fail(image->line, "the image '" + fullPath + "' is not a readable PNG: " + decoder.GetErrorText());
    const int32_t width = decoder.GetWidth();
    const int32_t height = decoder.GetHeight();
    // Both sides are widened before the multiplication, so the product is not formed in 32 bits. A
    // 64 by 32 image takes 2048 pixels, and Decode gets a row stride of 64 * 4 = 256 bytes.
    std::vector<ColorRGBA32> pixels(size_t(width) * size_t(height));
    // Rows go bottom first, as textures store them.
    decoder.Decode(reinterpret_cast<uint8_t*>(pixels.data()), width * 4, true, kTexFormatRGBA32);
    // Decode returns nothing that is looked at here; damage in the image data shows only through
    // HasError afterwards.
    if (decoder.HasError() || width == 0 || height == 0)
        return m_Values.Fail(image->line, "the image '" + fullPath + "' is not a readable PNG: " + decoder.GetErrorText());

    // A texture that names none of these has no mipmaps, filters bilinearly and repeats.
    bool mipMaps = false;
    int32_t filter = GLTextureSettings::kFilterBilinear;
    int32_t wrap = GLTextureSettings::kWrapRepeat;
    for (const ContentProperty& property : block.properties)
    {
        std::string word;
        if (property.key == "image")
            continue;
        if (!m_Values.Word(property, word))
            return false;
        // ParseYesNo both checks and stores the word. When it succeeds the condition is false and
        // the chain runs on, with no later test matching "mipmaps". "builtin" is let through
        // because AddAsset reads it.
        if (property.key == "mipmaps" && !ParseYesNo(word, mipMaps))
            return m_Values.Fail(property.line, "mipmaps is yes or no");
        else if (property.key == "filter" && word != "point" && word != "bilinear" && word != "trilinear")
            return m_Values.Fail(property.line, "filter is point, bilinear or trilinear");
        else if (property.key == "wrap" && word != "repeat" && word != "clamp")
            return m_Values.Fail(property.line, "wrap is repeat or clamp");
        else if (property.key != "mipmaps" && property.key != "filter" && property.key != "wrap" && property.key != "builtin" &&
                 property.key != "resource")
            return m_Values.Fail(property.line, "textures have no '" + property.key + "'");
        // The word was checked above, so whatever is neither point nor bilinear can only be
        // trilinear.
        if (property.key == "filter")
            filter = word == "point" ? GLTextureSettings::kFilterPoint
                                     : word == "bilinear" ? GLTextureSettings::kFilterBilinear
                                                          : GLTextureSettings::kFilterTrilinear;
        if (property.key == "wrap")
            wrap = word == "repeat" ? GLTextureSettings::kWrapRepeat : GLTextureSettings::kWrapClamp;
    }

    // The texture is made only after every property has been read, so a fault in one of them
    // leaves no half-made object.
    Texture2D* texture = Make<Texture2D>();
    texture->SetName(block.name.c_str());
    if (!AddAsset(block, texture))
        return false;
    const int32_t flags = mipMaps ? Texture2D::kMipMapsFlag : 0;
    if (!texture->Initialize(width, height, kTexFormatRGBA32, flags, 1, -1, 0) ||
        !texture->SetPixels32(0, pixels.data(), int32_t(pixels.size())))
        return m_Values.Fail(image->line, "the image '" + fullPath + "' does not make a texture");
    // SetPixels32 filled level 0 alone; the smaller levels are derived from it, so this has to
    // follow the pixels.
    texture->RegenerateMipLevels();
    texture->SetFilterMode(filter);
    texture->SetWrapMode(wrap);
    return true;
}

bool ContentBuilder::BuildSprite(const ContentBlock& block)
{
    const ContentProperty* textureName = block.Find("texture");
    const ContentProperty* rect = block.Find("rect");
    if (textureName == nullptr || rect == nullptr)
        return m_Values.Fail(block.line, "sprite '" + block.name + "' needs a texture and a rect");
    std::string name;
    float r[4];
    if (!m_Values.Word(*textureName, name) || !m_Values.Numbers(*rect, r, 4))
        return false;
    Texture2D* texture = static_cast<Texture2D*>(FindAsset("texture", name, textureName->line));
    if (texture == nullptr)
        return false;
    // The rect is x, y, width and height in pixels. Since the texture stores its bottom row first,
    // y counts up from the image's bottom edge. A rect may touch the texture's edges but not cross
    // them.
    if (r[0] < 0 || r[1] < 0 || r[2] <= 0 || r[3] <= 0 || r[0] + r[2] > float(texture->GetSourceWidth()) ||
        r[1] + r[3] > float(texture->GetSourceHeight()))
        return m_Values.Fail(rect->line, "the rect lies outside texture '" + name + "'");
    float pivot[2] = {0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;
    if (const ContentProperty* property = block.Find("pivot"); property != nullptr && !m_Values.Numbers(*property, pivot, 2))
        return false;
    if (const ContentProperty* property = block.Find("pixelsPerUnit");
        property != nullptr && !m_Values.Numbers(*property, &pixelsPerUnit, 1))
        return false;
    // Written as a negated comparison so that NaN is refused too. The width in world units is
    // limited as well: 200 pixels at 0.01 pixels per unit would be 20000 units, over the limit of
    // 10000.
    if (!(pixelsPerUnit > 0.0f) || r[2] / pixelsPerUnit > kMaxContentExtent)
        return m_Values.Fail(block.line, "pixelsPerUnit must be positive");
    const Rectf pixelRect(r[0], r[1], r[2], r[3]);
    Vector4f border;
    if (!ReadSpriteBorder(block, pixelRect, border))
        return false;

    Sprite* sprite = Make<Sprite>();
    sprite->SetName(block.name.c_str());
    if (!AddAsset(block, sprite))
        return false;
    sprite->SetRect(pixelRect);
    sprite->SetBorder(border);
    // The offset leads from the pivot to the rect's centre, in pixels. A centred pivot gives (0,
    // 0); a pivot of (0, 0) on a 64 by 32 rect gives (32, 16).
    sprite->SetOffset(Vector2f((0.5f - pivot[0]) * r[2], (0.5f - pivot[1]) * r[3]));
    sprite->SetPixelsToUnits(pixelsPerUnit);
    SpriteRenderData& renderData = sprite->EditRenderData();
    renderData.texture = PPtr<Texture2D>(texture->GetInstanceID());
    renderData.textureRect = SpriteRectf();
    // The whole textureRect is reset first and then only its Rectf part is assigned, leaving its
    // other fields at their defaults.
    static_cast<Rectf&>(renderData.textureRect) = pixelRect;
    renderData.settingsRaw = 0;  // rectangle-packed, not rotated
    // A vertex at (x, y) world units from the pivot samples texture pixel
    // (x * ppu + pivot's pixel x, y * ppu + pivot's pixel y).
    renderData.uvTransform =
        Vector4f(pixelsPerUnit, r[0] + pivot[0] * r[2], pixelsPerUnit, r[1] + pivot[1] * r[3]);
    // Two triangles over the rectangle, in world units around the pivot.
    SharedSpriteRenderData& mesh = sprite->EditSharedRenderData();
    // A rect at (10, 20) of 200 by 100 pixels, with a centred pivot and 100 pixels per unit, spans
    // -1 to 1 across and -0.5 to 0.5 up. The UV transform above is then (100, 110, 100, 70), so
    // the left edge samples -1 * 100 + 110 = 10 and the bottom edge -0.5 * 100 + 70 = 20, the
    // rect's own corner.
    const float left = -pivot[0] * r[2] / pixelsPerUnit;
    const float bottom = -pivot[1] * r[3] / pixelsPerUnit;
    const float right = left + r[2] / pixelsPerUnit;
    const float top = bottom + r[3] / pixelsPerUnit;
    mesh.vertices.clear();
    mesh.indices.clear();
    // The corner order is fixed by the indices below: 0 is top left, 1 top right, 2 bottom left
    // and 3 bottom right.
    for (const Vector2f& corner : {Vector2f(left, top), Vector2f(right, top), Vector2f(left, bottom), Vector2f(right, bottom)})
    {
        SpriteVertex vertex;
        vertex.pos = Vector3f(corner.x, corner.y, 0.0f);
        mesh.vertices.push_back(vertex);
    }
    // The triangles 0-1-3 and 3-2-0 share the diagonal from top left to bottom right, and both run
    // clockwise with y up. Changing the corner order or the indices alone would flip or fold a
    // triangle.
    for (uint16_t index : {0, 1, 3, 3, 2, 0})
        mesh.indices.push_back(index);
    return true;
}

bool ContentBuilder::BuildMesh(const ContentBlock& block)
{
    const ContentProperty* shape = block.Find("shape");
    std::string shapeName;
    if (shape == nullptr || !m_Values.Word(*shape, shapeName))
        return m_Values.Fail(block.line, "mesh '" + block.name + "' needs a shape");
    if (shapeName != "cube" && shapeName != "quad")
        return m_Values.Fail(shape->line, "shape is cube or quad");
    // Both default to 1. Only the quad uses uvScale; on a cube it is still range-checked but has
    // no effect.
    float size = 1.0f;
    float uvScale = 1.0f;
    if (const ContentProperty* property = block.Find("size"); property != nullptr && !m_Values.Numbers(*property, &size, 1))
        return false;
    if (const ContentProperty* property = block.Find("uvScale");
        property != nullptr && !m_Values.Numbers(*property, &uvScale, 1))
        return false;
    // Each range is tested inside a negation, so NaN fails as well as zero, negative numbers and
    // anything over 10000.
    if (!(size > 0.0f && size <= kMaxContentExtent) || !(uvScale > 0.0f && uvScale <= kMaxContentExtent))
        return m_Values.Fail(block.line, "size and uvScale must be positive");

    Mesh* mesh = Make<Mesh>();
    mesh->SetName(block.name.c_str());
    if (!AddAsset(block, mesh))
        return false;
    if (shapeName == "cube")
        BuildCubeMesh(*mesh, size);
    else
        BuildQuadMesh(*mesh, size, uvScale);
    return true;
}

bool ContentBuilder::BuildShader(const ContentBlock& block)
{
    const ContentProperty* source = block.Find("source");
    std::string sourcePath;
    std::string fullPath;
    std::string text;
    if (source == nullptr)
        return m_Values.Fail(block.line, "shader '" + block.name + "' names no source");
    if (!m_Values.Word(*source, sourcePath) || !ReadContentFile(sourcePath, source->line, text, &fullPath))
        return false;
    ContentShaderSource prepared;
    std::string error;
    // The error text from preparing is passed on whole, without adding the block's line.
    if (!PrepareContentShader(text, fullPath, prepared, error))
        return m_Values.FailWith(error);
    std::vector<GLES3ProgramVariant> variants;
    // The two lists run in parallel: programKeywords needs an entry for each program. Entry i of
    // the blob holds program i, so the order must not change here.
    for (size_t i = 0; i < prepared.programs.size(); ++i)
        variants.push_back(GLES3ProgramVariant{prepared.programs[i], prepared.programKeywords[i]});
    const std::vector<uint8_t> blob = MakeGLES3SubProgramBlob(variants);
    std::vector<uint8_t> compressed;
    if (!CompressSubProgramBlob(blob, compressed))
        return m_Values.Fail(source->line, "the programs of '" + sourcePath + "' do not compress");

    Shader* shader = Make<Shader>();
    shader->SetName(block.name.c_str());
    if (!AddAsset(block, shader))
        return false;
    // The size handed over is that of the blob before compression. An LZ4 block does not record
    // it, so a reader needs it to size its output.
    shader->SetStoredForm(prepared.text, compressed, uint32_t(blob.size()));
    return true;
}

bool ContentBuilder::BuildMaterial(const ContentBlock& block)
{
    const ContentProperty* shaderName = block.Find("shader");
    std::string name;
    if (shaderName == nullptr || !m_Values.Word(*shaderName, name))
        return m_Values.Fail(block.line, "material '" + block.name + "' names no shader");
    // The shader has to be described above the material.
    Shader* shader = static_cast<Shader*>(FindAsset("shader", name, shaderName->line));
    if (shader == nullptr)
        return false;
    Material* material = Make<Material>(false);
    material->SetName(block.name.c_str());
    if (!AddAsset(block, material))
        return false;
    material->SetShader(shader);
    OrvexPropertySheet& saved = material->GetSavedProperties();
    for (const ContentProperty& property : block.properties)
    {
        std::string propertyName;
        // These keys are not shader properties: "shader" was read above and "builtin" belongs to
        // AddAsset.
        if (property.key == "shader" || property.key == "builtin" || property.key == "resource")
            continue;
        if (property.key != "color" && property.key != "float" && property.key != "texture")
            return m_Values.Fail(property.line, "materials have no '" + property.key + "'");
        // The first value is the shader property's name and the data starts at index 1, hence the
        // trailing 1 in the reads below. A "float" property with the values "_Gloss" and "0.5"
        // stores 0.5 under _Gloss. Whether the shader has such a property is not checked.
        if (!m_Values.Word(property, propertyName))
            return false;
        // Saved values are keyed by the name's index, so a later line for the same name and kind
        // replaces the earlier one.
        const int32_t id = FastPropertyName(propertyName.c_str()).index;
        if (property.key == "color")
        {
            ColorRGBA color;
            if (!m_Values.Color(property, color, 1))
                return false;
            saved.m_Colors[id] = color;
        }
        else if (property.key == "float")
        {
            float value = 0.0f;
            if (!m_Values.Numbers(property, &value, 1, 1))
                return false;
            saved.m_Floats[id] = value;
        }
        else
        {
            std::string textureName;
            if (!m_Values.Word(property, textureName, 1))
                return false;
            Object* texture = FindAsset("texture", textureName, property.line);
            if (texture == nullptr)
                return false;
            OrvexTexEnv environment;
            // The texture is kept by instance ID, which the mappings made before writing turn into
            // a file reference. The other fields of the environment keep their defaults.
            environment.m_Texture = texture->GetInstanceID();
            saved.m_TexEnvs[id] = environment;
        }
    }
    return true;
}

bool ContentBuilder::BuildSettings(const ContentBlock& block)
{
    if (block.name != "Render" || m_RenderSettings != nullptr)
        return m_Values.Fail(block.line, "the one settings block is 'settings Render'");
    RenderSettings* settings = Make<RenderSettings>();
    // Stored at once, so that the destructor destroys the settings even if a property below is
    // faulty, and so that a second block is refused.
    m_RenderSettings = settings;
    for (const ContentProperty& property : block.properties)
    {
        if (property.key == "skybox")
        {
            std::string materialName;
            if (!m_Values.Word(property, materialName))
                return false;
            Object* material = FindAsset("material", materialName, property.line);
            if (material == nullptr)
                return false;
            settings->m_SkyboxMaterial = MaterialReference(material);
            continue;
        }
        if (property.key != "ambient")
            return m_Values.Fail(property.line, "render settings have no '" + property.key + "'");
        ColorRGBA ambient;
        if (!m_Values.Color(property, ambient))
            return false;
        // One colour fills sky, equator and ground, together with the flat mode. Without an
        // "ambient" line the mode and the colours stay as RenderSettings was made.
        settings->m_AmbientMode = kAmbientFlat;
        settings->m_AmbientSkyColor = ambient;
        settings->m_AmbientEquatorColor = ambient;
        settings->m_AmbientGroundColor = ambient;
    }
    return true;
}

// All mappings come before WriteObjects, because the objects' references to built-in assets,
// resources, scripts and each other are looked up while they are written.
void ContentBuilder::WriteAssets(SerializedFileBuilder& sharedAssets) const
{
    MapBuiltinAssets(sharedAssets);
    WriteUIPreloadData(sharedAssets);
    // The resources file is referenced only when this project has resource objects; otherwise -1
    // stands for no such file. The 0 before it is the file being written.
    const bool anyResource = !ResourceObjects().empty();
    MapAssets(sharedAssets, 0, anyResource ? sharedAssets.AddExternalReference(kContentResourcesFile) : -1);
    MapScripts(sharedAssets, kManagerAssetsFile, kFirstScriptPathID);
    std::vector<std::pair<Object*, int64_t>> objects;
    // Path IDs follow the order of SharedObjects without gaps: if the first is 5, three objects
    // get 5, 6 and 7. They have to match the IDs MapAssets gave the same objects, or references
    // would land on the wrong object.
    int64_t pathID = FirstAssetPathID();
    for (Object* asset : SharedObjects())
        objects.emplace_back(asset, pathID++);
    WriteObjects(sharedAssets, objects);
}
