/*
 * Makes the GUI's shared clip texture and clip materials on first request and remembers them by
 * instance ID. Each getter looks its object up again, returns it if the lookup succeeds and
 * otherwise makes a new one. Asking for a material can therefore also make the texture, and a new
 * material comes with the texture bound in the pass globals. Destruction zeroes the IDs, after
 * which the getters start over. The default font is just a stored ID that nothing here resolves.
 */
#include "Runtime/TextCanvasGUI/IMGUI/GUIStyleResources.h"

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/GraphicsDevice/TextureFormat.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/Scenes/BuiltinResourceManager.h"
#include "Runtime/ShaderProperties/FastPropertyName.h"
#include "Runtime/ShaderProperties/PassGlobals.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Shader.h"
#include "Runtime/TextCanvasGUI/Text/Font.h"
#include "Runtime/TexturesImages/BuiltinTextures.h"
#include "Runtime/TexturesImages/Texture2D.h"

namespace
{
constexpr int32_t kClipTextureSize = 16;
constexpr int32_t kShaderClassID = 48;
constexpr uint32_t kHiddenMaterialFlags = 61;

// Instance IDs, with 0 meaning nothing has been made yet. The getters test the result of the
// lookup, not the ID.
int32_t gClipTextureID = 0;
int32_t gClipMaterialID = 0;
int32_t gClipTextMaterialID = 0;
int32_t gDefaultFontID = 0;

// Opaque inside, transparent on the outermost ring, so that sampling the clip rectangle's
// inner part through point filtering gives hard clip edges.
void FillClipTexel(uint8_t* texel, int32_t x, int32_t y, int32_t width, int32_t height)
{
    // In the 16 x 16 texture x or y of 0 or 15 gives 0, so 14 x 14 texels stay opaque. Alpha8
    // holds one byte per texel, hence only texel[0] is written.
    const bool edge = x == 0 || y == 0 || x == width - 1 || y == height - 1;
    texel[0] = edge ? 0 : 255;
}

void BindClipTextureGlobally(Texture2D& texture)
{
    // Without pass globals the binding is skipped, and the texture is still returned to the
    // caller.
    if (PassGlobals* globals = GetPassGlobals())
        globals->properties.SetTextureIDAndSize(FastPropertyName("_GUIClipTexture"), texture.GetTextureID(),
                                                texture.GetGLWidth(), texture.GetGLHeight(), texture.GetTexelSizeX(),
                                                texture.GetTexelSizeY());
}

Material* MakeClipMaterial(int32_t& instanceID, const char* shaderName)
{
    if (Material* existing = CastToObjectClass<Material>(Object::IDToPointer(instanceID)))
        return existing;
    Shader* shader = CastToObjectClass<Shader>(GetBuiltinResourceManager().GetResource(kShaderClassID, shaderName));
    Material* material = shader != nullptr ? Material::CreateMaterial(shader, kHiddenMaterialFlags) : nullptr;
    // A missing shader or a failed creation stores 0, so the next call tries again.
    instanceID = material != nullptr ? material->GetInstanceID() : 0;
    // GetGUIClipTexture binds only a texture it has just made, so one that already existed is
    // bound again here.
    if (Texture2D* clip = GetGUIClipTexture())
        BindClipTextureGlobally(*clip);
    return material;
}
}  // namespace

Texture2D* GetGUIClipTexture()
{
    if (Texture2D* existing = CastToObjectClass<Texture2D>(Object::IDToPointer(gClipTextureID)))
        return existing;
    Texture2D* texture = MakeBuiltinTexture2D("OrvexGUIClip", kClipTextureSize, kClipTextureSize, kTexFormatAlpha8,
                                              &FillClipTexel, 0, false);
    if (texture == nullptr)
        return nullptr;
    texture->SetFilterMode(GLTextureSettings::kFilterPoint);
    // With clamping, coordinates outside 0 to 1 read the transparent ring. Repeating would bring
    // 1.5 back to 0.5, inside the opaque part.
    texture->SetWrapMode(GLTextureSettings::kWrapClamp);
    gClipTextureID = texture->GetInstanceID();
    BindClipTextureGlobally(*texture);
    return texture;
}

Material* GetGUIClipMaterial()
{
    return MakeClipMaterial(gClipMaterialID, "Internal-GUITextureClip.shader");
}

Material* GetGUIClipTextMaterial()
{
    return MakeClipMaterial(gClipTextMaterialID, "Internal-GUITextureClipText.shader");
}

void SetGUIDefaultFont(int32_t fontInstanceID)
{
    gDefaultFontID = fontInstanceID;
}

int32_t GetGUIDefaultFontID()
{
    return gDefaultFontID;
}

void DestroyGUIStyleResources()
{
    // The materials go before the texture. An ID is zeroed even when its object is already gone.
    for (int32_t* instanceID : {&gClipMaterialID, &gClipTextMaterialID, &gClipTextureID})
    {
        if (Object* object = Object::IDToPointer(*instanceID))
            DestroyObjectImmediate(object, true);
        *instanceID = 0;
    }
    gDefaultFontID = 0;
}

TextRenderingPrivate::Font* GetGUIBuiltinFont()
{
    TextRenderingPrivate::Font* font = GetBuiltinFont();
    if (font == nullptr)
        LogString("Couldn't load default font or font material!");
    return font;
}
