/*
 * Converts, clamps and wraps points against a rectangle that Start reads once, and turns the
 * object to face one of two ways. Clamp and Wrap depend on those stored bounds, so Start has to
 * run before them, while ToLocal needs origin and scale instead. The point methods return their
 * result and move nothing; SetFacing changes the transform.
 */
#include "Game/FrontEnd/Widgets/ScreenWrapHelper.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/EngineAPI/Math/Mathf.h"

XELCOR_DEFINE_CLASS(Game::ScreenWrapHelper, GameScripts::kGameAssemblyName, "", "ScreenWrapHelper", OrvexEngine::MonoBehaviour)
{
    using Game::ScreenWrapHelper;
    c.Flags(kTypeAttributePublic);
    c.Field<&ScreenWrapHelper::origin>("origin");
    c.Field<&ScreenWrapHelper::scale>("scale");
    c.Field<&ScreenWrapHelper::bounds>("bounds");
    c.Method<&ScreenWrapHelper::Start>("Start", kMethodPrivate);
    c.Method<&ScreenWrapHelper::ToLocal>("ToLocal");
    c.Method<&ScreenWrapHelper::Clamp>("Clamp");
    c.Method<&ScreenWrapHelper::Wrap>("Wrap");
    c.Method<&ScreenWrapHelper::SetFacing>("SetFacing");
}

namespace Game
{
using OrvexEngine::Mathf;
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;

void ScreenWrapHelper::Start()
{
    // This is a copy taken at the start, so a rectangle resized later keeps its old bounds here.
    bounds = xelcor::NullCheck(GetComponent<OrvexEngine::RectTransform>())->get_rect();
}

Vector2 ScreenWrapHelper::ToLocal(Vector3 point)
{
    // The offset is taken in world axes and its z is dropped. With the origin at x 1 and a scale
    // of 100, a point at x 3 becomes 200.
    const Vector3 offset = Vector3::op_Subtraction(point, xelcor::NullCheck(origin)->get_position());
    return Vector2{offset.x * scale, offset.y * scale};
}

Vector2 ScreenWrapHelper::Clamp(Vector2 point)
{
    return Vector2{Mathf::Clamp(point.x, bounds.get_xMin(), bounds.get_xMax()),
                   Mathf::Clamp(point.y, bounds.get_yMin(), bounds.get_yMax())};
}

Vector2 ScreenWrapHelper::Wrap(Vector2 point)
{
    // Wrapping assumes x is measured from the middle of the rectangle. With a width of 800, 450
    // becomes -350 and -450 becomes 350, while exactly 400 stays. One width at most is added or
    // removed, so 1300 becomes 500, and y is never changed.
    const float width = bounds.get_width();
    if (point.x > width / 2.0f)
        point.x -= width;
    else if (point.x < -width / 2.0f)
        point.x += width;
    return point;
}

void ScreenWrapHelper::SetFacing(int32_t kind)
{
    // Kinds other than 1 and 2 keep the present rotation. Both cases set all three world angles,
    // so any tilt is lost.
    if (kind == 2)
        get_transform()->set_eulerAngles(Vector3{0.0f, 180.0f, 0.0f});
    else if (kind == 1)
        get_transform()->set_eulerAngles(Vector3{0.0f, 0.0f, 0.0f});
}
}
