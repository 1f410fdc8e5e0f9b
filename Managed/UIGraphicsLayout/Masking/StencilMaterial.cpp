/*
 * Hands out copies of UI materials with stencil settings written into them, and keeps one list
 * entry for each copy. Add returns the base material itself when no copy is needed or possible;
 * otherwise it raises the count of an entry with the same base and settings, or has NewEntry build
 * one. Remove finds the entry by its copy and lowers the count, so each Add that returned a copy
 * needs one Remove. The list is a static that Entries creates on first use and the UI reset drops.
 */
#include "Managed/UIGraphicsLayout/Masking/StencilMaterial.h"

#include <string>

#include "Managed/EngineAPI/Components/Material.h"
#include "Managed/EngineAPI/Components/Texture.h"
#include "Managed/EngineAPI/Diagnostics/Debug.h"
#include "Managed/EngineAPI/HideFlags.h"
#include "Managed/UIBase/UIImage.h"
#include "Managed/UIBase/UIStaticReset.h"
#include "Managed/UIGraphicsLayout/Masking/Misc.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/ObsoleteAttribute.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Runtime/TextCanvasGUI/Canvas/UIShaderStencilProperties.h"

XELCOR_DEFINE_CLASS(OrvexEngine::UI::StencilMaterial::MatEntry, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI",
                    "StencilMaterial/MatEntry", System::Object)
{
    using E = OrvexEngine::UI::StencilMaterial::MatEntry;
    c.Field<&E::baseMat>("baseMat");
    c.Field<&E::customMat>("customMat");
    c.Field<&E::count>("count");
    c.Field<&E::stencilId>("stencilId");
    c.Field<&E::operation>("operation");
    c.Field<&E::compareFunction>("compareFunction");
    c.Field<&E::readMask>("readMask");
    c.Field<&E::writeMask>("writeMask");
    c.Field<&E::useAlphaClip>("useAlphaClip");
    c.Field<&E::colorMask>("colorMask");
    c.Constructor<&E::_ctor>();
}

XELCOR_DEFINE_CLASS(OrvexEngine::UI::StencilMaterial, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI", "StencilMaterial",
                    System::Object)
{
    using S = OrvexEngine::UI::StencilMaterial;
    using OrvexEngine::Material;
    // Public, abstract and sealed together are how the runtime's metadata marks a static class: it
    // can be neither instantiated nor derived from.
    c.Flags(kTypeAttributePublic | kTypeAttributeAbstract | kTypeAttributeSealed);
    c.StaticField<&S::m_List>("m_List", kFieldPrivate);
    c.Method<static_cast<Material* (*)(Material*, int32_t)>(&S::Add)>("Add")
        .Attribute<System::ObsoleteAttribute>("Use Material.Add instead.");
    c.Method<static_cast<Material* (*)(Material*, int32_t, int32_t, int32_t, int32_t)>(&S::Add)>("Add");
    c.Method<static_cast<Material* (*)(Material*, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t)>(&S::Add)>("Add");
    c.Method<&S::Remove>("Remove");
    c.Method<&S::ClearAll>("ClearAll");
}

namespace OrvexEngine::UI
{
StencilMaterial::EntryList* StencilMaterial::m_List = nullptr;

namespace
{
// The UI reset destroys the copies at once: no frame end follows a reset.
void ForgetStencilMaterials()
{
    // Reads m_List directly, since Entries would create a list and register this reset again just
    // to empty it. The null left at the end makes the next Entries call start afresh.
    if (StencilMaterial::EntryList* entries = StencilMaterial::m_List)
        for (int32_t i = 0; i < entries->get_Count(); ++i)
            if (OrvexEngine::Object::op_Implicit(entries->get_Item(i)->customMat))
                OrvexEngine::Object::DestroyImmediate(entries->get_Item(i)->customMat);
    StencilMaterial::m_List = nullptr;
}

constexpr int32_t kStencilCopyHideFlags = 61;

System::String* ManagedText(const char* text) { return System::String::FromUtf8(text); }

// In the order the shaders' interface lists them; the first one missing is reported.
constexpr const char* kRequiredStencilProperties[] = {
    ORVEX_UI_STENCIL_REFERENCE,  ORVEX_UI_STENCIL_OPERATION,  ORVEX_UI_STENCIL_COMPARISON,
    ORVEX_UI_STENCIL_READ_MASK, ORVEX_UI_STENCIL_WRITE_MASK, ORVEX_UI_COLOR_WRITE_MASK,
};

std::string NameOf(Material* material) { return System::String::ToUtf8(material->get_name()); }

// The name spells out every setting, so copies of one base can be told apart. Id 1 with Replace
// (2), Always (8), both masks 255 and colour mask 15 on a base named Default gives "Stencil Id:1,
// Op:2, Comp:8, WriteMask:255, ReadMask:255, ColorMask:15, AlphaClip:True (Default)".
std::string StencilCopyName(const StencilMaterial::MatEntry& entry, Material* baseMat)
{
    return "Stencil Id:" + std::to_string(entry.stencilId) + ", Op:" + std::to_string(entry.operation) +
           ", Comp:" + std::to_string(entry.compareFunction) + ", WriteMask:" + std::to_string(entry.writeMask) +
           ", ReadMask:" + std::to_string(entry.readMask) + ", ColorMask:" + std::to_string(entry.colorMask) +
           ", AlphaClip:" + (entry.useAlphaClip ? "True" : "False") + " (" + NameOf(baseMat) + ")";
}
}

StencilMaterial::EntryList* StencilMaterial::Entries()
{
    if (m_List == nullptr)
    {
        m_List = xelcor::New<EntryList>();
        RegisterUIStaticReset(&ForgetStencilMaterials);
    }
    return m_List;
}

// useAlphaClip is left out because NewEntry derives it from operation and writeMask, which are
// both compared. A new independent setting must be compared here too, or requests that differ only
// in it would share one copy.
bool StencilMaterial::MatEntry::Matches(Material* material, int32_t id, int32_t op, int32_t compare, int32_t read,
                                        int32_t write, int32_t color)
{
    return OrvexEngine::Object::op_Equality(baseMat, material) && stencilId == id && operation == op &&
           compareFunction == compare && readMask == read && writeMask == write && colorMask == color;
}

// The obsolete overload ignores both arguments and gives null, not the base material.
Material* StencilMaterial::Add(Material*, int32_t) { return nullptr; }

Material* StencilMaterial::Add(Material* baseMat, int32_t stencilID, int32_t operation, int32_t compareFunction,
                               int32_t colorWriteMask)
{
    // Passes full eight-bit masks, so callers of this overload share entries with callers that
    // pass 255 and 255 themselves.
    return Add(baseMat, stencilID, operation, compareFunction, colorWriteMask, 255, 255);
}

bool StencilMaterial::HasStencilProperties(Material* baseMat)
{
    for (const char* property : kRequiredStencilProperties)
    {
        // The check stops at the first gap, so a material lacking several properties gives one
        // warning per call.
        if (baseMat->HasProperty(ManagedText(property)))
            continue;
        const std::string message = "Material " + NameOf(baseMat) + " doesn't have " + property +
                                    " property; it is drawn without stencil masking.";
        Debug::LogWarning(reinterpret_cast<System::Object*>(ManagedText(message.c_str())), baseMat);
        return false;
    }
    return true;
}

Material* StencilMaterial::Add(Material* baseMat, int32_t stencilID, int32_t operation, int32_t compareFunction,
                               int32_t colorWriteMask, int32_t readMask, int32_t writeMask)
{
    // Id 0 with colour mask 15 asks for neither stencil nor colour masking, so the base goes back;
    // id 0 with colour mask 0 still needs a copy. The liveness test must come before
    // HasStencilProperties, which calls into the material. No entry is made or counted for a base
    // returned here.
    if ((stencilID <= 0 && colorWriteMask == kColorWriteMaskAll) || !OrvexEngine::Object::op_Implicit(baseMat))
        return baseMat;
    if (!HasStencilProperties(baseMat))
        return baseMat;
    EntryList* entries = Entries();
    for (int32_t i = 0; i < entries->get_Count(); ++i)
    {
        MatEntry* existing = entries->get_Item(i);
        if (existing->Matches(baseMat, stencilID, operation, compareFunction, readMask, writeMask, colorWriteMask))
        {
            ++existing->count;
            return existing->customMat;
        }
    }
    MatEntry* entry = NewEntry(baseMat, stencilID, operation, compareFunction, colorWriteMask, readMask, writeMask);
    entries->Add(entry);
    return entry->customMat;
}

StencilMaterial::MatEntry* StencilMaterial::NewEntry(Material* baseMat, int32_t stencilID, int32_t operation,
                                                     int32_t compareFunction, int32_t colorWriteMask, int32_t readMask,
                                                     int32_t writeMask)
{
    auto* entry = xelcor::New<MatEntry>();
    entry->count = 1;
    entry->baseMat = baseMat;
    entry->customMat = xelcor::New<Material>(baseMat);
    entry->customMat->set_hideFlags(HideFlags(kStencilCopyHideFlags));
    entry->stencilId = stencilID;
    entry->operation = operation;
    entry->compareFunction = compareFunction;
    entry->readMask = readMask;
    entry->writeMask = writeMask;
    entry->colorMask = colorWriteMask;
    // Alpha clipping is wanted only where the draw changes the stencil buffer, so that transparent
    // pixels don't write to it. Replace with write mask 255 gives true; Keep, or write mask 0,
    // gives false.
    entry->useAlphaClip = operation != int32_t(StencilOp::Keep) && writeMask > 0;

    Material* copy = entry->customMat;
    copy->set_name(ManagedText(StencilCopyName(*entry, baseMat).c_str()));
    // Add has had these six properties confirmed on the base before it calls here; the alpha clip
    // property further down is optional and is tested first.
    copy->SetInt(ManagedText(ORVEX_UI_STENCIL_REFERENCE), stencilID);
    copy->SetInt(ManagedText(ORVEX_UI_STENCIL_OPERATION), operation);
    copy->SetInt(ManagedText(ORVEX_UI_STENCIL_COMPARISON), compareFunction);
    copy->SetInt(ManagedText(ORVEX_UI_STENCIL_READ_MASK), readMask);
    copy->SetInt(ManagedText(ORVEX_UI_STENCIL_WRITE_MASK), writeMask);
    copy->SetInt(ManagedText(ORVEX_UI_COLOR_WRITE_MASK), colorWriteMask);
    if (copy->HasProperty(ManagedText(ORVEX_UI_ALPHA_CLIP)))
        copy->SetInt(ManagedText(ORVEX_UI_ALPHA_CLIP), entry->useAlphaClip ? 1 : 0);
    // The keyword is set either way, so it follows useAlphaClip whatever state the copy started
    // with.
    if (entry->useAlphaClip)
        copy->EnableKeyword(ManagedText(ORVEX_UI_ALPHA_CLIP_KEYWORD));
    else
        copy->DisableKeyword(ManagedText(ORVEX_UI_ALPHA_CLIP_KEYWORD));
    return entry;
}

void StencilMaterial::Remove(Material* customMat)
{
    if (!OrvexEngine::Object::op_Implicit(customMat))
        return;
    EntryList* entries = Entries();
    for (int32_t i = 0; i < entries->get_Count(); ++i)
    {
        MatEntry* entry = entries->get_Item(i);
        if (!OrvexEngine::Object::op_Equality(entry->customMat, customMat))
            continue;
        // Two equal Adds leave the count at 2: the first Remove lowers it to 1 and the copy stays,
        // the second reaches 0 and destroys it.
        if (--entry->count == 0)
        {
            Misc::DestroyImmediate(entry->customMat);
            entry->baseMat = nullptr;
            // This shifts later entries down, but the method returns right after, so the walk
            // never uses a stale index.
            entries->RemoveAt(i);
        }
        return;
    }
}

// Destroys every copy whatever its count, so materials still held from Add are dead afterwards.
// The list object stays in place, emptied.
void StencilMaterial::ClearAll()
{
    EntryList* entries = Entries();
    for (int32_t i = 0; i < entries->get_Count(); ++i)
    {
        MatEntry* entry = entries->get_Item(i);
        Misc::DestroyImmediate(entry->customMat);
        entry->baseMat = nullptr;
    }
    entries->Clear();
}
}
