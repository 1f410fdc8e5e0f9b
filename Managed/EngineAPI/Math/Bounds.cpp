#include "Managed/EngineAPI/Math/Bounds.h"

#include "Managed/EngineAPI/EngineImage.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(OrvexEngine::Bounds, OrvexEngine::kEngineImageName, "OrvexEngine", "Bounds", System::ValueType)
{
    using OrvexEngine::Bounds;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed | kTypeAttributeSerializable);
    c.Field<&Bounds::m_Center>("m_Center", kFieldPrivate);
    c.Field<&Bounds::m_Extents>("m_Extents", kFieldPrivate);
    c.Constructor<&Bounds::_ctor>();
    c.Method<&Bounds::get_center>("get_center");
    c.Method<&Bounds::get_extents>("get_extents");
    c.Method<&Bounds::get_size>("get_size");
    c.Property("center", "get_center");
    c.Property("extents", "get_extents");
    c.Property("size", "get_size");
}

static_assert(sizeof(OrvexEngine::Bounds) == 24, "centre then extents, as the engine's box");
