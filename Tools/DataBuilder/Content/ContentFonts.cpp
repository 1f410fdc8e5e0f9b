// Fonts of content: "font <name>" blocks with "file <ttf>" (a content file) or "system <ttf>" (a
// file of the built-in font's folder) and "size <points>", dynamic fonts made as the built-in one
// is, and the "font=<name>" option of a text.
#include <cmath>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "Runtime/AssetLoading/Files/FileUtilities.h"
#include "Runtime/ShaderProperties/FastPropertyName.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Shader.h"
#include "Runtime/TextCanvasGUI/Text/Font.h"
#include "Runtime/TexturesImages/Texture2D.h"
#include "Tools/DataBuilder/Content/ContentBuilder.h"

namespace
{
// The size of a font block that has no size line.
constexpr float kContentDefaultFontSize = 16.0f;

// A file name of the built-in font's folder: no folders, nothing outside it.
bool IsSystemFontFileName(const std::string& name)
{
    return !name.empty() && name.find('/') == std::string::npos && name.find("..") == std::string::npos;
}

// The family of the first face the bytes hold; false when FreeType reads no face from them.
bool ReadFontFamily(const std::string& bytes, std::string& family)
{
    // FreeType reads from the caller's bytes without copying them, so they must outlive the face,
    // which is released before this returns.
    FT_Face face = nullptr;
    if (GetFreeTypeLibrary() == nullptr ||
        FT_New_Memory_Face(GetFreeTypeLibrary(), reinterpret_cast<const FT_Byte*>(bytes.data()), FT_Long(bytes.size()),
                           0, &face) != 0)
        return false;
    // The name belongs to the face, so it is copied before FT_Done_Face frees it. A face without a
    // family name counts as unreadable, because the font asset is given this name.
    family = face->family_name != nullptr ? face->family_name : "";
    FT_Done_Face(face);
    return !family.empty();
}
}  // namespace

// Made on the first call and kept, so the materials of all fonts made here refer to one shader
// object.
Shader* ContentBuilder::BuiltinUIShaderStandIn()
{
    if (m_BuiltinUIShaderStandIn == nullptr)
        m_BuiltinUIShaderStandIn = Make<Shader>(false);
    return m_BuiltinUIShaderStandIn;
}

// Makes three objects that refer to each other: the font holds the texture and the material, and
// the material's "_MainTex" slot holds the same texture. The texture comes first because the other
// two need it.
ContentBuilder::DynamicFontAssets ContentBuilder::MakeDynamicFont(const std::string& name, const std::string& bytes,
                                                                  int32_t size, const std::string& familyName)
{
    Texture2D* texture = Make<Texture2D>();
    texture->SetName(name.c_str());
    TextRenderingPrivate::Font* font = Make<TextRenderingPrivate::Font>();
    font->SetName(name.c_str());
    font->m_ConvertCase = TextRenderingPrivate::Font::kDynamicFontCase;
    font->m_FontNames = {familyName};
    font->m_FontSize = size;
    // The whole font file goes into the font asset, so the built data does not depend on the
    // source path.
    font->m_FontData.append(bytes.data(), bytes.data() + bytes.size());
    font->m_Texture = texture;
    // The font's material draws its glyphs on canvases; its shader is the built-in "UI/Default",
    // which the built-in resource file holds (a stand-in gives the reference its ID).
    Material* material = Make<Material>(false);
    material->SetName("Font Material");
    material->SetShader(BuiltinUIShaderStandIn());
    OrvexTexEnv glyphs;
    // The slot refers to the texture by instance ID, not by pointer.
    glyphs.m_Texture = texture->GetInstanceID();
    material->GetSavedProperties().m_TexEnvs[FastPropertyName("_MainTex").index] = glyphs;
    font->m_DefaultMaterial = material;
    return DynamicFontAssets{font, texture, material};
}

// Loads the font's bytes from the one source the block names and gives back the path for later
// messages.
bool ContentBuilder::ReadFontFile(const ContentBlock& block, std::string& bytes, std::string& path)
{
    const ContentProperty* file = block.Find("file");
    const ContentProperty* system = block.Find("system");
    // Equal null tests mean that both lines are there or neither is; both cases are refused. The
    // message gives the block's line, since no single property is at fault.
    if ((file == nullptr) == (system == nullptr))
        return m_Values.Fail(block.line, "font '" + block.name + "' names its file by one file= or system=");
    std::string name;
    if (file != nullptr)
        return m_Values.Word(*file, name) && ReadContentFile(name, file->line, bytes, &path);
    if (!m_Values.Word(*system, name))
        return false;
    if (!IsSystemFontFileName(name))
        return m_Values.Fail(system->line, "system names a file of the built-in font folder, without folders");
    path = std::string(ORVEX_BUILTIN_FONT_FOLDER) + "/" + name;
    if (!FileExists(path))
        return m_Values.Fail(system->line, "the built-in font folder has no '" + name + "'");
    // The size is tested first, so an oversized file is refused without being loaded.
    if (GetFileLength(path) > kMaxContentFileSize || !ReadStringFromFile(bytes, path))
        return m_Values.Fail(system->line, "the font file '" + path + "' is too large or cannot be read");
    return true;
}

// Checks the properties before touching any file, then reads the bytes, asks FreeType for the
// family and makes the assets.
bool ContentBuilder::BuildFont(const ContentBlock& block)
{
    float size = kContentDefaultFontSize;
    for (const ContentProperty& property : block.properties)
    {
        if (property.key == "size" && !m_Values.Numbers(property, &size, 1))
            return false;
        if (property.key != "size" && property.key != "file" && property.key != "system")
            return m_Values.Fail(property.line, "fonts have no '" + property.key + "'");
    }
    // Written as a negated range so that a NaN would fail as well. Sizes such as 12.5 are refused,
    // which makes the later cast to int32_t exact.
    if (!(size >= 1.0f && size <= float(TextRenderingPrivate::Font::kMaximumFontSize)) || std::floor(size) != size)
        return m_Values.Fail(block.line, "a font's size is a whole number from 1 to 500");
    std::string bytes;
    std::string path;
    std::string family;
    if (!ReadFontFile(block, bytes, path))
        return false;
    if (!ReadFontFamily(bytes, family))
        return m_Values.Fail(block.line, "the font file '" + path + "' holds no font FreeType reads");
    const DynamicFontAssets made = MakeDynamicFont(block.name, bytes, int32_t(size), family);
    // Only the font is added under the block's name. Its texture and material have no block of
    // their own, so they go straight into the object list, and only once the font was accepted.
    if (!AddAsset(block, made.font))
        return false;
    m_AssetObjects.push_back(made.texture);
    m_AssetObjects.push_back(made.material);
    return true;
}

// True with a null font means that the text has no font option and the caller decides what to use;
// false means a malformed option or a name that no font has.
bool ContentBuilder::FindTextFont(const ContentProperty& property, Object*& font)
{
    std::string name;
    font = nullptr;
    if (!m_Values.OptionWord(property, "font", name, false))
        return false;
    if (name.empty())
        return true;
    font = FindAsset("font", name, property.line);
    return font != nullptr;
}
