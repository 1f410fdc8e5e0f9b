/*
 * Binds the managed material class to native materials through a table of internal calls. Each
 * function turns managed arguments into native ones, makes the matching Material call and converts
 * the result back. Property names become FastPropertyName values and keywords become UTF-8 text.
 * Nothing is kept between calls, so the state lives in the Material objects.
 */
#include "Runtime/ShadersMaterials/ShaderAssets/EngineMaterialInternalCalls.h"

#include <iterator>
#include <string>

#include "Managed/EngineAPI/Math/Color.h"
#include "Managed/EngineAPI/Math/Vector2.h"
#include "Managed/EngineAPI/Math/Vector4.h"
#include "Managed/EngineAPI/MaterialInternalCalls.h"
#include "Platform/Xelcor/InternalCalls.h"
#include "Runtime/Mono/InternalCallReceiver.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Shader.h"

namespace
{
// The build stops if a managed type and its native counterpart differ in size.
static_assert(sizeof(OrvexEngine::Color) == sizeof(ColorRGBA), "colours cross as four floats");
static_assert(sizeof(OrvexEngine::Vector4) == sizeof(Vector4f), "vectors cross as four floats");

// The callers resolve the receiver in a statement of its own, so this happens before a property
// name is checked or converted.
Material& Self(XelcorObject* self) { return InternalCallReceiver<Material>(self); }

// A null name would otherwise register an empty property name.
FastPropertyName PropertyName(XelcorString* name)
{
    if (name == nullptr)
        RaiseArgumentException("%s", "The property name is null.");
    return FastPropertyName(ScriptingStringToUTF8(name).c_str());
}

// Null keywords do nothing, as empty ones do.
std::string KeywordText(XelcorString* keyword) { return keyword != nullptr ? ScriptingStringToUTF8(keyword) : ""; }

void Material_set_shader(XelcorObject* self, XelcorObject* shader)
{
    Material& material = Self(self);
    // A null shader is legal here and skips the receiver lookup; Material::SetShader then clears
    // the reference.
    material.SetShader(shader != nullptr ? &InternalCallReceiver<Shader>(shader) : nullptr);
}

void Material_INTERNAL_CALL_SetColor(XelcorObject* self, XelcorString* name, OrvexEngine::Color* color)
{
    Material& material = Self(self);
    material.SetColor(PropertyName(name), ColorRGBA(color->r, color->g, color->b, color->a));
}

void Material_INTERNAL_CALL_GetColor(XelcorObject* self, XelcorString* name, OrvexEngine::Color* result)
{
    Material& material = Self(self);
    const ColorRGBA color = material.GetColor(PropertyName(name));
    *result = OrvexEngine::Color{color.r, color.g, color.b, color.a};
}

XelcorObject* Material_GetTexture(XelcorObject* self, XelcorString* name)
{
    Material& material = Self(self);
    return GetOrCreateManagedWrapper(material.GetTexture(PropertyName(name)));
}

void Material_Internal_GetTextureScaleAndOffset(XelcorObject* self, XelcorString* name, OrvexEngine::Vector4* result)
{
    Material& material = Self(self);
    const Vector4f value = material.GetTextureScaleAndOffset(PropertyName(name));
    *result = OrvexEngine::Vector4{value.x, value.y, value.z, value.w};
}

void Material_INTERNAL_CALL_SetTextureOffset(XelcorObject* self, XelcorString* name, OrvexEngine::Vector2* offset)
{
    Material& material = Self(self);
    // Scale and offset are stored as one vector, so the current scale is read and written back
    // with the new offset. With (2, 3, 0, 0) stored, an offset of (0.5, 0.25) gives (2, 3, 0.5,
    // 0.25). The name is converted once because both calls need it.
    const FastPropertyName property = PropertyName(name);
    const Vector4f current = material.GetTextureScaleAndOffset(property);
    material.SetTextureScaleAndOffset(property, Vector2f(current.x, current.y), Vector2f(offset->x, offset->y));
}

void Material_SetFloat(XelcorObject* self, XelcorString* name, float value)
{
    Material& material = Self(self);
    material.SetFloat(PropertyName(name), value);
}

bool Material_HasProperty(XelcorObject* self, XelcorString* name)
{
    Material& material = Self(self);
    return material.HasProperty(PropertyName(name));
}

// `self` is the managed object whose constructor runs; it is bound to the copy.
void Material_Internal_CreateWithMaterial(XelcorObject* self, XelcorObject* source)
{
    Material& original = InternalCallReceiver<Material>(source);
    // The copy gets hide flags of 0. If creation fails, the managed object stays unbound.
    Material* copy = Material::CreateMaterialCopy(original, 0);
    if (copy != nullptr && self != nullptr)
        BindManagedWrapper(self, copy);
}

void Material_EnableKeyword(XelcorObject* self, XelcorString* keyword)
{
    Material& material = Self(self);
    // The temporary string lives until the whole statement ends, so the pointer is valid during
    // the call. Empty text makes Material::SetKeyword return early.
    material.EnableKeyword(KeywordText(keyword).c_str());
}

void Material_DisableKeyword(XelcorObject* self, XelcorString* keyword)
{
    Material& material = Self(self);
    material.DisableKeyword(KeywordText(keyword).c_str());
}

// The rows come from handing the entry macro to the shared call list, so that list decides which
// functions must exist here.
const xelcor::InternalCallEntry kEngineMaterialCalls[] = {ORVEX_MATERIAL_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_ENTRY)};
}  // namespace

const xelcor::InternalCallEntry* GetEngineMaterialInternalCalls(size_t& count)
{
    // The count is taken from the array itself and so follows the table. The table has static
    // storage, so the returned pointer stays valid.
    count = std::size(kEngineMaterialCalls);
    return kEngineMaterialCalls;
}
