#pragma once

// The rectangular clippers whose cull step runs between the layout and the graphic half of a
// frame. Created on first use and kept for the run (until the UI reset).

#include "Managed/UIGraphicsLayout/Pools/IndexedSet.h"
#include "Managed/UIGraphicsLayout/Rebuild/IClipper.h"

namespace OrvexEngine::UI
{
struct ClipperRegistry : System::Object
{
    using ClipperSet = IndexedSet<IClipper*>;

    static ClipperRegistry* s_Instance;
    ClipperSet* m_Clippers;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    static ClipperRegistry* get_instance();
    void Cull();
    static void Register(IClipper* c);
    static void Unregister(IClipper* c);
};
}
