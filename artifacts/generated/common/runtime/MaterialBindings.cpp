// The native side of OrvexEngine.Material and OrvexEngine.Shader: material properties by
// property ID, keywords, copies, shader lookup by name and warm-up.
#include "artifacts/generated/common/runtime/EngineBindings.h"

#include <iterator>
#include <string>

#include "Managed/EngineAPI/Components/MaterialInternalCalls.h"
#include "Managed/EngineAPI/Math/Color.h"
#include "Managed/EngineAPI/Math/Vector2.h"
#include "Managed/EngineAPI/Math/Vector4.h"
#include "Platform/Xelcor/InternalCalls.h"
#include "Runtime/Mono/InternalCallReceiver.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/ShaderProperties/FastPropertyName.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/ShadersMaterials/ShaderAssets/ScriptMapper.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Shader.h"
#include "Runtime/ShadersMaterials/ShaderWarmup/ShaderWarmup.h"

namespace
{
// Lets scripts read and change native materials and find shaders. A property arrives as an ID or a
// name and becomes a FastPropertyName; an invalid one makes a read return a fixed default and a
// write do nothing. Methods on a material resolve the receiver before they look at other
// arguments. Shaders and textures cross as managed wrappers, and AddMaterialBindings registers the
// material and shader calls as two tables.
static_assert(sizeof(OrvexEngine::Color) == sizeof(ColorRGBA), "colours cross as four floats");
static_assert(sizeof(OrvexEngine::Vector4) == sizeof(Vector4f), "vectors cross as four floats");

Material& Self(XelcorObject* self) { return InternalCallReceiver<Material>(self); }

// The ID a script got from PropertyToID. -1 (the ID of a null name) names no property, so it
// reads as missing and writes nothing instead of registering a property under it.
FastPropertyName PropertyFromID(int32_t id)
{
    // Setting the index directly skips the name lookup, so an ID from a script never adds a name.
    FastPropertyName name;
    name.index = id;
    return name;
}

// Null leaves the property uninitialised, which IsValid rejects, so callers need only that one
// test for a missing name.
FastPropertyName PropertyFromName(XelcorString* name)
{
    FastPropertyName property;
    if (name != nullptr)
        property.Init(ScriptingStringToUTF8(name).c_str());
    return property;
}

// Null keywords do nothing, as empty ones do.
std::string KeywordText(XelcorString* keyword) { return keyword != nullptr ? ScriptingStringToUTF8(keyword) : ""; }

void Material_set_shader(XelcorObject* self, XelcorObject* shader)
{
    Material& material = Self(self);
    Object* native = NativeOfWrapper(shader);
    // The class is checked before the cast, since the wrapper may belong to another kind of
    // object. Null or a non-shader sets the material's shader to null.
    material.SetShader(native != nullptr && native->IsDerivedFrom(Shader::kClassID) ? static_cast<Shader*>(native) : nullptr);
}

void Material_INTERNAL_CALL_SetColor(XelcorObject* self, int32_t nameID, OrvexEngine::Color* color)
{
    Material& material = Self(self);
    const FastPropertyName property = PropertyFromID(nameID);
    if (property.IsValid())
        material.SetColor(property, ColorRGBA(color->r, color->g, color->b, color->a));
}

void Material_INTERNAL_CALL_GetColor(XelcorObject* self, int32_t nameID, OrvexEngine::Color* result)
{
    Material& material = Self(self);
    const FastPropertyName property = PropertyFromID(nameID);
    // An invalid ID reads as transparent black, all four components 0.
    const ColorRGBA color = property.IsValid() ? material.GetColor(property) : ColorRGBA(0.0f, 0.0f, 0.0f, 0.0f);
    *result = OrvexEngine::Color{color.r, color.g, color.b, color.a};
}

XelcorObject* Material_GetTexture(XelcorObject* self, int32_t nameID)
{
    Material& material = Self(self);
    const FastPropertyName property = PropertyFromID(nameID);
    return property.IsValid() ? GetOrCreateManagedWrapper(material.GetTexture(property)) : nullptr;
}

void Material_Internal_GetTextureScaleAndOffset(XelcorObject* self, XelcorString* name, OrvexEngine::Vector4* result)
{
    Material& material = Self(self);
    const FastPropertyName property = PropertyFromName(name);
    // The default is scale (1, 1) in x and y and offset (0, 0) in z and w, which leaves texture
    // coordinates unchanged.
    const Vector4f value = property.IsValid() ? material.GetTextureScaleAndOffset(property) : Vector4f(1.0f, 1.0f, 0.0f, 0.0f);
    *result = OrvexEngine::Vector4{value.x, value.y, value.z, value.w};
}

// The scale stays; a name the material has no property for changes nothing.
void Material_INTERNAL_CALL_SetTextureOffset(XelcorObject* self, XelcorString* name, OrvexEngine::Vector2* offset)
{
    Material& material = Self(self);
    const FastPropertyName property = PropertyFromName(name);
    // Both tests are needed: the name may be null, or may be a proper name that this material's
    // shader does not use.
    if (!property.IsValid() || !material.HasProperty(property))
        return;
    const Vector4f current = material.GetTextureScaleAndOffset(property);
    // The setter takes scale and offset together, so the current scale is passed back. From (2, 2,
    // 0, 0), an offset of (0.5, 0) gives scale (2, 2) and offset (0.5, 0).
    material.SetTextureScaleAndOffset(property, Vector2f(current.x, current.y), Vector2f(offset->x, offset->y));
}

void Material_SetFloat(XelcorObject* self, int32_t nameID, float value)
{
    Material& material = Self(self);
    const FastPropertyName property = PropertyFromID(nameID);
    if (property.IsValid())
        material.SetFloat(property, value);
}

bool Material_HasProperty(XelcorObject* self, int32_t nameID)
{
    Material& material = Self(self);
    const FastPropertyName property = PropertyFromID(nameID);
    // Validity is tested first, so the material is never asked about an ID that names nothing.
    return property.IsValid() && material.HasProperty(property);
}

// `self` is the managed object whose constructor runs; it is bound to the copy.
void Material_Internal_CreateWithMaterial(XelcorObject* self, XelcorObject* source)
{
    // The receiver here is the source, not self: self is still being constructed and has no native
    // material until the copy is bound to it.
    Material& original = InternalCallReceiver<Material>(source);
    Material* copy = Material::CreateMaterialCopy(original, 0);
    if (copy != nullptr && self != nullptr)
        BindManagedWrapper(self, copy);
}

void Material_EnableKeyword(XelcorObject* self, XelcorString* keyword)
{
    Material& material = Self(self);
    // The converted keyword is a temporary that lasts to the end of this statement, long enough
    // for the call.
    material.EnableKeyword(KeywordText(keyword).c_str());
}

void Material_DisableKeyword(XelcorObject* self, XelcorString* keyword)
{
    Material& material = Self(self);
    material.DisableKeyword(KeywordText(keyword).c_str());
}

XelcorObject* Shader_Find(XelcorString* name)
{
    ScriptMapper* mapper = GetScriptMapper();
    // Answers null before the script mapper exists, so a lookup that early looks the same to a
    // script as one for a null name.
    if (mapper == nullptr || name == nullptr)
        return nullptr;
    return GetOrCreateManagedWrapper(mapper->FindShader(ScriptingStringToUTF8(name).c_str()));
}

int32_t Shader_PropertyToID(XelcorString* name)
{
    // PropertyFromID turns this value back into an invalid property, so the result of a null name
    // can be passed on to the calls above without effect.
    if (name == nullptr)
        return FastPropertyName::kUninitialized;
    return FastPropertyName(ScriptingStringToUTF8(name).c_str()).index;
}

void Shader_WarmupAllShaders() { WarmupAllShaders(); }

const xelcor::InternalCallEntry kMaterialCalls[] = {ORVEX_MATERIAL_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_ENTRY)};
// Kept apart from the material calls because the bridge's lists are one per class; both tables
// must be handed over in AddMaterialBindings.
const xelcor::InternalCallEntry kShaderCalls[] = {ORVEX_SHADER_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_ENTRY)};
}  // namespace

void AddMaterialBindings()
{
    AddInternalCallTable(kMaterialCalls);
    AddInternalCallTable(kShaderCalls);
}
