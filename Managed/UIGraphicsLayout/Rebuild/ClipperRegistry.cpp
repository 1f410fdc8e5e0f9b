/*
 * Keeps one lazily created set of clippers and walks it by index to run the clipping of each.
 * Register and Unregister are static and go through get_instance, so either can be the call that
 * creates the set, while Cull works on the instance it is called on. A reset callback clears the
 * instance pointer, after which the next use starts again with an empty set.
 */
#include "Managed/UIGraphicsLayout/Rebuild/ClipperRegistry.h"

#include "Managed/UIBase/UIImage.h"
#include "Managed/UIBase/UIStaticReset.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(OrvexEngine::UI::ClipperRegistry, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI", "ClipperRegistry",
                    System::Object)
{
    using OrvexEngine::UI::ClipperRegistry;
    c.Flags(kTypeAttributePublic);
    c.StaticField<&ClipperRegistry::s_Instance>("s_Instance", kFieldPrivate);
    c.Field<&ClipperRegistry::m_Clippers>("m_Clippers", kFieldPrivate | kFieldInitOnly);
    c.Constructor<&ClipperRegistry::_ctor>();
    c.Method<&ClipperRegistry::Cull>("Cull");
    c.Method<&ClipperRegistry::Register>("Register");
    c.Method<&ClipperRegistry::Unregister>("Unregister");
    c.Property<&ClipperRegistry::get_instance>("instance");
}

namespace OrvexEngine::UI
{
ClipperRegistry* ClipperRegistry::s_Instance = nullptr;

namespace
{
void ForgetClipperRegistry() { ClipperRegistry::s_Instance = nullptr; }
}

void ClipperRegistry::_ctor() { m_Clippers = ClipperSet::New(); }

ClipperRegistry* ClipperRegistry::get_instance()
{
    if (s_Instance == nullptr)
    {
        s_Instance = xelcor::New<ClipperRegistry>();
        // Registered together with the creation, so a UI reset drops the pointer to this instance.
        RegisterUIStaticReset(&ForgetClipperRegistry);
    }
    return s_Instance;
}

// The count is read at every step: a clipper that unregisters while clipping shortens the walk.
void ClipperRegistry::Cull()
{
    for (int32_t i = 0; i < m_Clippers->get_Count(); ++i)
        xelcor::CallVirtual<&IClipper::PerformClipping>(m_Clippers->get_Item(i));
}

void ClipperRegistry::Register(IClipper* c)
{
    if (c == nullptr)
        return;
    // A clipper registered twice still has one entry, so it clips once per cull.
    get_instance()->m_Clippers->AddUnique(c);
}

void ClipperRegistry::Unregister(IClipper* c) { get_instance()->m_Clippers->Remove(c); }
}
