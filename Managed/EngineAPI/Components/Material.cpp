/*
 * Binds the managed Material and Shader classes to the engine: the two call lists become wrapper
 * types, the class blocks name what managed code can reach, and the methods below forward to the
 * wrappers. Colours, floats, textures and property tests meet in forms that take an integer ID,
 * which the by-name forms get from Shader::PropertyToID, while texture offsets and keywords pass
 * on the string itself. Colours and offsets cross through an address, and object results are cast
 * to their C++ type by ManagedAs.
 */
#include "Managed/EngineAPI/Components/Material.h"

#include "Managed/EngineAPI/Components/MaterialInternalCalls.h"
#include "Managed/EngineAPI/Components/Texture.h"
#include "Managed/EngineAPI/EngineImage.h"
#include "Managed/EngineAPI/ManagedCallArguments.h"
#include "Managed/EngineAPI/Math/Vector4.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/InternalCalls.h"

namespace OrvexEngine::InternalCalls
{
// Expands each list entry into a wrapper named after the entry's first item, which is what the
// Invoke calls further down use.
ORVEX_MATERIAL_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
ORVEX_SHADER_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
}

XELCOR_DEFINE_CLASS(OrvexEngine::Shader, OrvexEngine::kEngineImageName, "OrvexEngine", "Shader", OrvexEngine::Object)
{
    using OrvexEngine::Shader;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Method<&Shader::Find>("Find");
    c.Method<&Shader::PropertyToID>("PropertyToID");
    c.Method<&Shader::WarmupAllShaders>("WarmupAllShaders");
}

XELCOR_DEFINE_CLASS(OrvexEngine::Material, OrvexEngine::kEngineImageName, "OrvexEngine", "Material", OrvexEngine::Object)
{
    using OrvexEngine::Material;
    // Not sealed, unlike Shader, so managed classes may derive from it.
    c.Flags(kTypeAttributePublic);
    c.Constructor<&Material::_ctor>();
    // A bare &Material::GetColor would be ambiguous between the name and the ID overload; the cast
    // selects one by its exact parameter types.
    c.Method<static_cast<OrvexEngine::Color (Material::*)(System::String*)>(&Material::GetColor)>("GetColor");
    c.Method<static_cast<OrvexEngine::Color (Material::*)(int32_t)>(&Material::GetColor)>("GetColor");
    c.Method<static_cast<void (Material::*)(System::String*, OrvexEngine::Color)>(&Material::SetColor)>("SetColor");
    c.Method<static_cast<void (Material::*)(int32_t, OrvexEngine::Color)>(&Material::SetColor)>("SetColor");
    c.Method<static_cast<OrvexEngine::Texture* (Material::*)(System::String*)>(&Material::GetTexture)>("GetTexture");
    c.Method<static_cast<OrvexEngine::Texture* (Material::*)(int32_t)>(&Material::GetTexture)>("GetTexture");
    c.Method<&Material::GetTextureOffset>("GetTextureOffset");
    c.Method<&Material::SetTextureOffset>("SetTextureOffset");
    c.Method<static_cast<void (Material::*)(System::String*, float)>(&Material::SetFloat)>("SetFloat");
    c.Method<static_cast<void (Material::*)(int32_t, float)>(&Material::SetFloat)>("SetFloat");
    c.Method<&Material::SetInt>("SetInt");
    c.Method<static_cast<bool (Material::*)(System::String*)>(&Material::HasProperty)>("HasProperty");
    c.Method<static_cast<bool (Material::*)(int32_t)>(&Material::HasProperty)>("HasProperty");
    c.Method<&Material::EnableKeyword>("EnableKeyword");
    c.Method<&Material::DisableKeyword>("DisableKeyword");
    // The null getter makes shader write-only here, while mainTexture below has a getter and no
    // setter.
    c.Property<nullptr, &Material::set_shader>("shader");
    c.Property<&Material::get_color, &Material::set_color>("color");
    c.Property<&Material::get_mainTexture>("mainTexture");
    c.Property<&Material::get_mainTextureOffset, &Material::set_mainTextureOffset>("mainTextureOffset");
}

namespace OrvexEngine
{
using namespace InternalCalls;

Shader* Shader::Find(System::String* name) { return ManagedAs<Shader>(Shader_Find::Invoke(RawString(name))); }
int32_t Shader::PropertyToID(System::String* name) { return Shader_PropertyToID::Invoke(RawString(name)); }
void Shader::WarmupAllShaders() { Shader_WarmupAllShaders::Invoke(); }

void Material::_ctor(Material* source)
{
    // The base constructor runs first, then the engine call binds a native material to the
    // constructed wrapper.
    Object::_ctor();
    Material_Internal_CreateWithMaterial::Invoke(this, source);
}

void Material::set_shader(Shader* value) { Material_set_shader::Invoke(this, value); }

Color Material::GetColor(int32_t nameID)
{
    // Zeroed first, then filled by the engine through the address, since the call itself returns
    // void.
    Color value{};
    Material_INTERNAL_CALL_GetColor::Invoke(this, nameID, &value);
    return value;
}

// Passes the address of the by-value parameter, which lives only until this setter returns.
void Material::SetColor(int32_t nameID, Color color) { Material_INTERNAL_CALL_SetColor::Invoke(this, nameID, &color); }
Texture* Material::GetTexture(int32_t nameID) { return ManagedAs<Texture>(Material_GetTexture::Invoke(this, nameID)); }

Vector2 Material::GetTextureOffset(System::String* propertyName)
{
    // The engine fills one vector with the scale in x and y and the offset in z and w; {2, 2, 0.5,
    // 0.25} thus gives the offset (0.5, 0.25).
    Vector4 scaleAndOffset{};
    Material_Internal_GetTextureScaleAndOffset::Invoke(this, RawString(propertyName), &scaleAndOffset);
    return Vector2{scaleAndOffset.z, scaleAndOffset.w};
}

void Material::SetTextureOffset(System::String* propertyName, Vector2 offset)
{
    Material_INTERNAL_CALL_SetTextureOffset::Invoke(this, RawString(propertyName), &offset);
}

void Material::SetFloat(int32_t nameID, float value) { Material_SetFloat::Invoke(this, nameID, value); }
bool Material::HasProperty(int32_t nameID) { return Material_HasProperty::Invoke(this, nameID); }
void Material::EnableKeyword(System::String* keyword) { Material_EnableKeyword::Invoke(this, RawString(keyword)); }
void Material::DisableKeyword(System::String* keyword) { Material_DisableKeyword::Invoke(this, RawString(keyword)); }

// The names the engine's own shaders give their main colour and main texture.
System::String* Material::MainColorName() { return System::String::FromUtf8("_Color"); }
// Reaches the engine as an ID for mainTexture, but as this string for mainTextureOffset.
System::String* Material::MainTextureName() { return System::String::FromUtf8("_MainTex"); }
}
