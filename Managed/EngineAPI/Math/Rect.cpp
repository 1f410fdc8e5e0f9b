#include "Managed/EngineAPI/Math/Rect.h"

#include "Managed/EngineAPI/EngineImage.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(OrvexEngine::Rect, OrvexEngine::kEngineImageName, "OrvexEngine", "Rect", System::ValueType)
{
    using OrvexEngine::Rect;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed | kTypeAttributeSerializable);
    c.Field<&Rect::m_XMin>("m_XMin", kFieldPrivate);
    c.Field<&Rect::m_YMin>("m_YMin", kFieldPrivate);
    c.Field<&Rect::m_Width>("m_Width", kFieldPrivate);
    c.Field<&Rect::m_Height>("m_Height", kFieldPrivate);
    c.Constructor<&Rect::_ctor>();
    c.Method<&Rect::get_x>("get_x");
    c.Method<&Rect::get_y>("get_y");
    c.Method<&Rect::get_width>("get_width");
    c.Method<&Rect::get_height>("get_height");
    c.Property("x", "get_x");
    c.Property("y", "get_y");
    c.Property("width", "get_width");
    c.Property("height", "get_height");
}

static_assert(sizeof(OrvexEngine::Rect) == 16, "x, y, width, height as the engine's rectangle");
