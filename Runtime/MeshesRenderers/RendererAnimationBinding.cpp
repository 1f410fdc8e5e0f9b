/*
 * Lets animation curves drive two things on a renderer: its material slots, by object reference,
 * and single floats in its property sheet. Each binding works in stages: MakeBindingFromName
 * parses the curve's path into an attribute word, BindToComponent turns that word into the
 * valueWord kept with the bound property, and the read and write methods decode valueWord on every
 * call. The two classes declare no fields, so one instance of each, held in the globals below,
 * serves the curves of different renderers. Registration needs the animation module to be present
 * and does nothing without it.
 */
#include "Runtime/MeshesRenderers/RendererAnimationBinding.h"

#include <cstdlib>
#include <cstring>

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/MeshesRenderers/Renderer.h"
#include "Runtime/ShaderProperties/FastPropertyName.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/ShaderProperties/ShaderPropertySheet.h"

namespace
{
constexpr char kMaterialSlotPrefix[] = "m_Materials.Array.data[";
constexpr char kMaterialPropertyPrefix[] = "material.";
constexpr int32_t kMaterialClassID = 21;

RendererAnimationBinding* gSlotBinding = nullptr;
RendererMaterialAnimationBinding* gPropertyBinding = nullptr;

Renderer* TargetRenderer(const BoundProperty& bound)
{
    return CastToObjectClass<Renderer>(bound.targetObject);
}

// The top four bits of a word carry the kind and the component. For 0x50000000, KindOf gives 1,
// which is kKindColor, and ComponentOf gives 1, the green channel.
uint32_t KindOf(uint32_t word) { return word >> 30; }
int ComponentOf(uint32_t word) { return int((word >> 28) & 3u); }

FastPropertyName PropertyOf(uint32_t word)
{
    FastPropertyName name;
    // The mask leaves 28 bits, so the cast cannot produce a negative index. A name that was
    // unknown at bind time arrives here as 0x0FFFFFFF.
    name.index = int32_t(word & RendererMaterialAnimationBinding::kKeyMask);
    return name;
}

float VectorComponent(const Vector4f& v, int component)
{
    return component == 0 ? v.x : component == 1 ? v.y : component == 2 ? v.z : v.w;
}
}  // namespace

// ---- Material slots ---------------------------------------------------------------------------

bool RendererAnimationBinding::MakeBindingFromName(const std::string& attribute, bool isObjectReference,
                                               GenericBinding& out) const
{
    // sizeof counts the literal's terminating zero, so one is taken off to compare just the
    // visible text.
    const size_t prefixLength = sizeof(kMaterialSlotPrefix) - 1;
    if (attribute.compare(0, prefixLength, kMaterialSlotPrefix) != 0 || attribute.find(']') == std::string::npos)
        return false;
    // atol stops at the first non-digit, so "m_Materials.Array.data[2]" gives 2, and text without
    // digits gives 0.
    const long index = std::atol(attribute.c_str() + prefixLength);
    if (index == -1 || !isObjectReference)
        return false;
    out.attribute = uint32_t(index);
    return true;
}

int32_t RendererAnimationBinding::BindToComponent(Object&, const GenericBinding& generated, uintptr_t& valueWord) const
{
    // The slot index needs no lookup and is not checked against the material count here; reads and
    // writes test it each time, because the count may differ by then.
    valueWord = generated.attribute;
    return kMaterialClassID;
}

void RendererAnimationBinding::WriteObjectReference(const BoundProperty& bound, int32_t instanceID) const
{
    Renderer* renderer = TargetRenderer(bound);
    // The unsigned comparison rejects wrapped negative indices along with ones that are too large:
    // a curve for slot 3 on a renderer with two materials changes nothing.
    if (renderer != nullptr && uint32_t(bound.valueWord) < uint32_t(renderer->GetMaterialCount()))
        renderer->SetMaterial(instanceID, int32_t(uint32_t(bound.valueWord)));
}

int32_t RendererAnimationBinding::ReadObjectReference(const BoundProperty& bound) const
{
    Renderer* renderer = TargetRenderer(bound);
    if (renderer == nullptr || uint32_t(bound.valueWord) >= uint32_t(renderer->GetMaterialCount()))
        return 0;
    return renderer->GetMaterial(int32_t(uint32_t(bound.valueWord))).GetInstanceID();
}

// ---- Material properties ----------------------------------------------------------------------

bool RendererMaterialAnimationBinding::MakeBindingFromName(const std::string& attribute, bool isObjectReference,
                                                       GenericBinding& out) const
{
    const size_t prefixLength = sizeof(kMaterialPropertyPrefix) - 1;
    if (isObjectReference || attribute.compare(0, prefixLength, kMaterialPropertyPrefix) != 0)
        return false;
    const std::string rest = attribute.substr(prefixLength);
    const size_t dot = rest.find('.');
    // With no dot, the whole remainder names a float property. Its kind is 2, so the top bits of
    // the attribute are 0x80000000 and the component bits stay 0.
    if (dot == std::string::npos)
    {
        // Registered so that binding later finds the property by its name's CRC.
        FastPropertyName registered(rest.c_str());
        (void)registered;
        out.attribute = (kKindFloat << 30) | ComputePropertyNameHash(rest.c_str());
        return true;
    }
    const std::string name = rest.substr(0, dot);
    const std::string suffix = rest.substr(dot + 1);
    // The split is at the first dot, so "_Color.g" leaves "g", while a longer suffix such as "g.x"
    // is refused.
    if (suffix.size() != 1)
        return false;
    static const char kColorLetters[] = "rgba";
    static const char kVectorLetters[] = "xyzw";
    uint32_t kind = 0;
    uint32_t component = 0;
    // strchr also matches the terminating zero of the letter list, so a suffix holding a zero
    // character has to be excluded separately.
    if (const char* c = std::strchr(kColorLetters, suffix[0]); c != nullptr && suffix[0] != '\0')
        kind = kKindColor, component = uint32_t(c - kColorLetters);
    else if (const char* v = std::strchr(kVectorLetters, suffix[0]); v != nullptr && suffix[0] != '\0')
        kind = kKindVector, component = uint32_t(v - kVectorLetters);
    else
        return false;
    FastPropertyName registered(name.c_str());
    (void)registered;
    // For "_Color.g" the kind and component add 0x50000000 to the hash; for "_MainTex_ST.z" they
    // add 0x20000000, since the vector kind is 0.
    out.attribute = ComputePropertyNameHash(name.c_str()) | (kind << 30) | (component << 28);
    return true;
}

int32_t RendererMaterialAnimationBinding::BindToComponent(Object&, const GenericBinding& generated,
                                                          uintptr_t& valueWord) const
{
    // Swaps the name hash for the property ID, so later reads and writes need no hash lookup. The
    // kind and component bits are carried over unchanged.
    const int32_t id = FastPropertyName::FindByNameHash(generated.attribute & kKeyMask);
    const uint32_t key = id < 0 ? kKeyMask : uint32_t(id) & kKeyMask;
    valueWord = key | (generated.attribute & ~kKeyMask);
    return kBindFloatValue;
}

float RendererMaterialAnimationBinding::ReadFloat(const BoundProperty& bound) const
{
    Renderer* renderer = TargetRenderer(bound);
    if (renderer == nullptr)
        return 0.0f;
    const uint32_t kind = KindOf(uint32_t(bound.valueWord));
    const int component = ComponentOf(uint32_t(bound.valueWord));
    const FastPropertyName id = PropertyOf(uint32_t(bound.valueWord));
    // The renderer's own sheet is asked first, because WriteFloat stores animated values there. If
    // it lacks the property, the materials supply the value.
    if (const ShaderPropertySheet* sheet = renderer->GetCustomProperties())
    {
        if (kind == kKindVector || kind == kKindColor)
        {
            const int offset = sheet->FindVector(id);
            if (offset >= 0)
                return VectorComponent(sheet->GetVectorAt(offset), component);
        }
        else if (kind == kKindFloat)
        {
            const int offset = sheet->FindFloat(id);
            if (offset >= 0)
                return sheet->GetFloatAt(offset);
        }
    }
    // The first material that has the property decides; empty slots and materials without it are
    // passed over.
    for (int32_t i = 0; i < renderer->GetMaterialCount(); ++i)
    {
        Material* material = renderer->GetMaterial(i).Dereference();
        if (material == nullptr || !material->HasProperty(id))
            continue;
        if (kind == kKindVector || kind == kKindColor)
        {
            // Vector properties are read through GetColor as well, with r, g, b and a standing for
            // x, y, z and w, so one component index serves both kinds.
            const ColorRGBA color = material->GetColor(id);
            return VectorComponent(Vector4f(color.r, color.g, color.b, color.a), component);
        }
        if (kind == kKindFloat)
            return material->GetFloat(id);
    }
    return 0.0f;
}

void RendererMaterialAnimationBinding::WriteFloat(const BoundProperty& bound, float value) const
{
    Renderer* renderer = TargetRenderer(bound);
    if (renderer == nullptr)
        return;
    const uint32_t kind = KindOf(uint32_t(bound.valueWord));
    const int component = ComponentOf(uint32_t(bound.valueWord));
    const FastPropertyName id = PropertyOf(uint32_t(bound.valueWord));
    ShaderPropertySheet& sheet = renderer->GetOrCreatePropertySheet();
    if (kind == kKindVector || kind == kKindColor)
        sheet.SetVectorElement(id, component, Vector4f(0, 0, 0, 0), false, value);
    else if (kind == kKindFloat)
        sheet.SetFloat(id, value, false);
    else
        return;
    // The hash is refreshed after the value is stored, so that it covers the new contents; the
    // unknown-kind branch returns earlier, having changed no value.
    sheet.UpdateHash();
    // An emission change of a realtime-GI renderer (blue component of "_EmissionColor", dynamic
    // lightmap index at most 0xFFFD) is where the GI module would hear of it; that module has no
    // emission update to call, so nothing is sent.
}

// ---- Registration -----------------------------------------------------------------------------

void RegisterRendererAnimationBindings()
{
    IAnimation* animation = GetAnimationInterface();
    // A set gSlotBinding doubles as the mark that registration has happened, so a repeated call
    // neither allocates nor registers again.
    if (animation == nullptr || gSlotBinding != nullptr)
        return;
    gSlotBinding = NewLabeled<RendererAnimationBinding>(kMemRenderer);
    gPropertyBinding = NewLabeled<RendererMaterialAnimationBinding>(kMemRenderer);
    animation->RegisterCustomBinding(Renderer::kClassID, kRendererMaterialSlotBindingType, gSlotBinding);
    animation->RegisterCustomBinding(Renderer::kClassID, kRendererMaterialPropertyBindingType, gPropertyBinding);
}

void CleanupRendererAnimationBindings()
{
    DeleteLabeled(gSlotBinding, kMemRenderer);
    DeleteLabeled(gPropertyBinding, kMemRenderer);
    // Clearing the pointers lets RegisterRendererAnimationBindings create and register new
    // bindings later.
    gSlotBinding = nullptr;
    gPropertyBinding = nullptr;
}
