/*
 * Rounds element-space points to whole pixels of a screen-space canvas. PreparePixelSnap gathers
 * the matrices, scale and ancestor correction once, and SnapPoint then takes each point into
 * canvas space, rounds it and brings it back. The frame is valid only when preparation returned
 * true, so both public functions hand back their unsnapped input otherwise.
 */
#include "Runtime/TextCanvasGUI/Canvas/CanvasPixelSnap.h"

#include <cmath>

#include "Runtime/CoreServices/Math/Matrix4x4.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/SceneGraph/RectTransform.h"
#include "Runtime/TextCanvasGUI/Canvas/Canvas.h"

namespace UI
{
namespace
{
struct PixelSnapFrame
{
    Matrix4x4f toCanvas;
    Matrix4x4f fromCanvas;
    Vector3f offset;
    float scale;
    Vector2f rectOrigin;
};

Vector3f MultiplyWithDivide(const Matrix4x4f& m, const Vector3f& p)
{
    const float x = m.Get(0, 0) * p.x + m.Get(0, 1) * p.y + m.Get(0, 2) * p.z + m.Get(0, 3);
    const float y = m.Get(1, 0) * p.x + m.Get(1, 1) * p.y + m.Get(1, 2) * p.z + m.Get(1, 3);
    const float z = m.Get(2, 0) * p.x + m.Get(2, 1) * p.y + m.Get(2, 2) * p.z + m.Get(2, 3);
    const float w = m.Get(3, 0) * p.x + m.Get(3, 1) * p.y + m.Get(3, 2) * p.z + m.Get(3, 3);
    // A point with w near zero has no finite projection, so the origin is returned instead of
    // dividing.
    if (std::fabs(w) <= 1e-7f)
        return Vector3f(0.0f, 0.0f, 0.0f);
    return Vector3f(x / w, y / w, z / w);
}

bool PreparePixelSnap(Transform* element, Canvas* canvas, PixelSnapFrame& frame)
{
    if (element == nullptr || canvas == nullptr || canvas->GetRenderMode() == kCanvasRenderWorld)
        return false;
    frame.scale = canvas->GetScaleFactor();
    GameObject* gameObject = canvas->GetGameObject();
    auto* canvasRect = gameObject != nullptr ? dynamic_cast<RectTransform*>(gameObject->GetTransform()) : nullptr;
    if (frame.scale == 0.0f || canvasRect == nullptr)
        return false;
    frame.toCanvas = canvasRect->GetWorldToLocalMatrix();
    // Multiplied on the right, so a point goes from element to world first and then from world to
    // canvas.
    frame.toCanvas *= element->GetLocalToWorldMatrix();
    if (!InvertMatrix4x4Full(frame.toCanvas, frame.fromCanvas))
        return false;
    const float s = frame.scale;
    Vector2f sum(0.0f, 0.0f);
    // Sums how far each ancestor between element and canvas, both left out, would shift if rounded
    // to a pixel. With scale 2, a local x of 10.3 is 20.6 pixels, rounds to 21 and adds 0.4, which
    // is 0.2 canvas units after the division below.
    for (Transform* t = element->GetParent(); t != nullptr && t != canvasRect; t = t->GetParent())
    {
        const Vector3f& p = t->GetLocalPosition();
        // Adding 0.4999 sends an exact half down, so 2.5 gives 2, while SnapPoint adds 0.5 and
        // sends 2.5 up to 3.
        sum.x += std::floor(p.x * s + 0.4999f) - p.x * s;
        sum.y += std::floor(p.y * s + 0.4999f) - p.y * s;
    }
    frame.offset = Vector3f(sum.x / s, sum.y / s, 0.0f);
    const Rectf rect = canvasRect->GetRect();
    frame.rectOrigin = Vector2f(rect.x, rect.y);
    return true;
}

Vector2f SnapPoint(const PixelSnapFrame& frame, const Vector2f& q)
{
    const float s = frame.scale;
    Vector3f v = MultiplyWithDivide(frame.toCanvas, Vector3f(q.x + frame.offset.x, q.y + frame.offset.y, frame.offset.z));
    // With scale 2 and rect origin 0, a canvas x of 3.3 becomes 6.6 pixels, rounds to 7 and
    // returns as 3.5.
    v.x = (frame.rectOrigin.x + std::floor(s * v.x - frame.rectOrigin.x + 0.5f)) / s;
    v.y = (frame.rectOrigin.y + std::floor(s * v.y - frame.rectOrigin.y + 0.5f)) / s;
    const Vector3f back = MultiplyWithDivide(frame.fromCanvas, v);
    return Vector2f(back.x, back.y);
}
}  // namespace

Vector2f PixelAdjustPoint(const Vector2f& point, Transform* element, Canvas* canvas)
{
    PixelSnapFrame frame;
    if (!PreparePixelSnap(element, canvas, frame))
        return point;
    return SnapPoint(frame, point);
}

Rectf PixelAdjustRect(RectTransform* rect, Canvas* canvas)
{
    if (rect == nullptr)
        return Rectf(0.0f, 0.0f, 0.0f, 0.0f);
    const Rectf r = rect->GetRect();
    PixelSnapFrame frame;
    if (!PreparePixelSnap(rect, canvas, frame))
        return r;
    // Each midpoint supplies just one coordinate: left and right give x, bottom and top give y.
    // Width and height are differences of snapped edges, so they follow the grid as well.
    const Vector2f left = SnapPoint(frame, Vector2f(r.x, r.y + r.height * 0.5f));
    const Vector2f bottom = SnapPoint(frame, Vector2f(r.x + r.width * 0.5f, r.y));
    const Vector2f right = SnapPoint(frame, Vector2f(r.x + r.width, r.y + r.height * 0.5f));
    const Vector2f top = SnapPoint(frame, Vector2f(r.x + r.width * 0.5f, r.y + r.height));
    return Rectf(left.x, bottom.y, right.x - left.x, top.y - bottom.y);
}
}  // namespace UI
