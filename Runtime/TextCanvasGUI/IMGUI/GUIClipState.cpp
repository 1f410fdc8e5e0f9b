/*
 * Keeps a stack of nested clip rectangles while a GUI event is handled and rewrites the event's
 * mouse position and delta into the innermost clip's coordinates. BeginOnGUI saves the raw mouse
 * positions and seeds the stack; a successful push, pop or matrix change then goes through Apply.
 * Apply always starts from those raw positions, so nested conversions never accumulate. On repaint
 * it also loads the device projection and the clip rectangle shared through a global. EndOnGUI
 * gives the event its raw coordinates back.
 */
#include "Runtime/TextCanvasGUI/IMGUI/GUIClipState.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/SceneGraph/Player/InputEvent.h"
#include "Runtime/SceneGraph/Screen/ScreenManager.h"
#include "Runtime/ShaderProperties/BuiltinShaderParamNames.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Runtime/TexturesImages/RenderTexture.h"

namespace
{
// The scroll offset cancels the rectangle's origin, so under an identity matrix the base clip
// leaves points unchanged: 50 - (-10000) - 10000 = 50.
const GUIClipEntry kBaseEntry = {Rectf(-10000.0f, -10000.0f, 40000.0f, 40000.0f),
                                 Rectf(-10000.0f, -10000.0f, 40000.0f, 40000.0f), Vector2f(10000.0f, 10000.0f),
                                 Vector2f(0.0f, 0.0f), Vector2f(0.0f, 0.0f)};
Rectf gGUIClipRect;

Vector2f Add(const Vector2f& a, const Vector2f& b)
{
    return Vector2f(a.x + b.x, a.y + b.y);
}
Vector2f Subtract(const Vector2f& a, const Vector2f& b)
{
    return Vector2f(a.x - b.x, a.y - b.y);
}

Matrix4x4f Multiply(const Matrix4x4f& a, const Matrix4x4f& b)
{
    Matrix4x4f result = a;
    result *= b;
    return result;
}

// The size drawing goes to: the active render texture, else the screen.
void RenderTargetSize(float& width, float& height)
{
    if (RenderTexture* target = RenderTexture::GetActive(0))
    {
        width = float(target->GetGLWidth());
        height = float(target->GetGLHeight());
        return;
    }
    ScreenManager* screen = GetScreenManager();
    // The fallback of 1 keeps the divisions by target size in LoadDeviceClip defined when there is
    // no screen.
    width = screen != nullptr ? float(screen->GetWidth()) : 1.0f;
    height = screen != nullptr ? float(screen->GetHeight()) : 1.0f;
}

// Looked up once, on the first call. The index starts at -1, and SetGUIClipRect uploads nothing
// for a negative slot.
int GUIClipTextureMatrixSlot()
{
    static int slot = [] {
        int index = -1;
        IsBuiltinMatrixParam("_GUIClipTextureMatrix", &index);
        return index;
    }();
    return slot;
}
}  // namespace

// Treats the point as lying at z = 0 and divides by w, so perspective matrices work too; a w near
// zero yields the origin instead of a huge or infinite result.
Vector2f TransformGUIPoint(const Matrix4x4f& m, const Vector2f& p)
{
    const float x = m.Get(0, 0) * p.x + m.Get(0, 1) * p.y + m.Get(0, 3);
    const float y = m.Get(1, 0) * p.x + m.Get(1, 1) * p.y + m.Get(1, 3);
    const float w = m.Get(3, 0) * p.x + m.Get(3, 1) * p.y + m.Get(3, 3);
    if (std::fabs(w) <= 1e-7f)
        return Vector2f(0.0f, 0.0f);
    return Vector2f(x / w, y / w);
}

GUIClipState::GUIClipState()
{
    m_Matrix.SetIdentity();
    m_InverseMatrix.SetIdentity();
}

void GUIClipState::BeginOnGUI(InputEvent& event)
{
    m_RealMousePosition = event.mousePosition;
    // Event deltas get overwritten later, so the previous position is recovered here while the
    // delta is still raw.
    m_PreviousRealMousePosition = Subtract(event.mousePosition, event.delta);
    m_Matrix.SetIdentity();
    m_InverseMatrix.SetIdentity();
    m_Stack.clear();
    m_Stack.push_back(kBaseEntry);
    Apply(event);
}

// Places r in the parent's scrolled space and cuts it to the parent. scroll is both input and
// output: the caller gets back the adjusted value. With a parent at x 100 and no scroll, a child
// at x -20, width 50, starts at 80; it is cut to 100, scroll.x drops by 20 and the width becomes
// 30.
void GUIClipState::Push(InputEvent& event, const Rectf& r, Vector2f& scroll, const Vector2f& renderOffset,
                        bool resetOffset)
{
    if (m_Stack.empty())
    {
        ErrorString("GUIClip pushing empty stack not allowed.");
        return;
    }
    const GUIClipEntry& parent = m_Stack.back();
    const Rectf& p = parent.physicalRect;
    const Vector2f& s = parent.scrollOffset;
    float left = r.x + p.x + s.x;
    float top = r.y + p.y + s.y;
    // A child that starts before its parent is cut, and scrolled by what was cut.
    if (left < p.x)
    {
        scroll.x += left - p.x;
        left = p.x;
    }
    if (top < p.y)
    {
        scroll.y += top - p.y;
        top = p.y;
    }
    const float right = std::min(r.x + r.width + p.x + s.x, p.x + p.width);
    const float bottom = std::min(r.y + r.height + p.y + s.y, p.y + p.height);
    // The max turns a child lying wholly outside its parent into a zero-sized clip rather than a
    // negative one.
    const float width = std::max(left, right) - left;
    const float height = std::max(top, bottom) - top;

    GUIClipEntry entry;
    entry.screenRect = r;
    if (!resetOffset)
    {
        entry.physicalRect = Rectf(left, top, width, height);
        entry.scrollOffset = scroll;
        entry.globalScrollOffset = Add(parent.globalScrollOffset, scroll);
        entry.renderOffset = Add(parent.renderOffset, renderOffset);
    }
    else
    {
        // The GUI matrix's translation and scale are taken out of the clip.
        const float kx = 1.0f / (m_Matrix.Get(0, 0) + 1e-6f);
        const float ky = 1.0f / (m_Matrix.Get(1, 1) + 1e-6f);
        // Replaces the caller's scroll. With scale 2 and translation 100, kx is about 0.5 and the
        // scroll about 50; a 200 wide clip then shrinks to 100 around its own centre.
        scroll = Vector2f(kx * m_Matrix.Get(0, 3), ky * m_Matrix.Get(1, 3));
        left += width * (1.0f - kx) * 0.5f;
        top += height * (1.0f - ky) * 0.5f;
        entry.physicalRect = Rectf(left, top, width * kx, height * ky);
        entry.scrollOffset = scroll;
        entry.globalScrollOffset = Add(parent.globalScrollOffset, scroll);
        // Starts afresh from this clip instead of adding to the parent's render offset.
        entry.renderOffset = Vector2f(left + scroll.x + renderOffset.x, top + scroll.y + renderOffset.y);
    }
    m_Stack.push_back(entry);
    Apply(event);
}

void GUIClipState::Pop(InputEvent& event)
{
    // The base entry may not be popped here; EndOnGUI removes it.
    if (m_Stack.size() < 2)
    {
        ErrorString("Invalid GUIClip stack popping");
        return;
    }
    m_Stack.pop_back();
    Apply(event);
}

Vector2f GUIClipState::Unclip(const Vector2f& point) const
{
    if (m_Stack.empty())
        return Vector2f(0.0f, 0.0f);
    const GUIClipEntry& top = m_Stack.back();
    const Vector2f q = TransformGUIPoint(m_InverseMatrix, point);
    return Vector2f(q.x - top.physicalRect.x - top.scrollOffset.x, q.y - top.physicalRect.y - top.scrollOffset.y);
}

void GUIClipState::SetMatrix(InputEvent& event, const Matrix4x4f& matrix)
{
    // Inverted into a local first, so a rejected matrix leaves the current matrix and its inverse
    // untouched and still matching.
    Matrix4x4f inverse;
    if (!InvertMatrix4x4Full(matrix, inverse))
    {
        ErrorString("Ignoring invalid matrix assinged to GUI.matrix - the matrix needs to be invertible. Did you "
                    "scale by 0 on Z-axis?");
        return;
    }
    m_Matrix = matrix;
    m_InverseMatrix = inverse;
    if (!m_Stack.empty())
        Apply(event);
}

void GUIClipState::EndOnGUI(InputEvent& event)
{
    // Ignored and used events may end with an unbalanced stack without an error. Just one entry is
    // popped below; leftovers are cleared by the next BeginOnGUI.
    if (event.type != InputEvent::kIgnore && event.type != InputEvent::kUsed)
    {
        if (m_Stack.empty())
            ErrorString("GUI Error: You are popping more GUIClips than you are pushing. Make sure they are balanced)");
        else if (m_Stack.size() > 1)
            ErrorString("GUI Error: You are pushing more GUIClips than you are popping. Make sure they are balanced)");
    }
    if (!m_Stack.empty())
        m_Stack.pop_back();
    event.mousePosition = m_RealMousePosition;
    event.delta = Subtract(m_RealMousePosition, m_PreviousRealMousePosition);
}

void GUIClipState::Apply(InputEvent& event)
{
    if (m_Stack.empty())
        return;
    const GUIClipEntry& top = m_Stack.back();
    event.mousePosition = Unclip(m_RealMousePosition);
    const Vector2f real = TransformGUIPoint(m_InverseMatrix, m_RealMousePosition);
    const Rectf& p = top.physicalRect;
    // The right and bottom edges are exclusive, so a point on the border of two adjacent clips is
    // inside only one. Inside is stored as -1, outside as 0.
    m_MouseInside = (real.x >= p.x && real.y >= p.y && real.x < p.x + p.width && real.y < p.y + p.height) ? -1 : 0;
    // A scroll wheel event keeps its delta, which mouse travel would otherwise overwrite.
    if (event.type != InputEvent::kScrollWheel)
        event.delta = Subtract(event.mousePosition, Unclip(m_PreviousRealMousePosition));
    // Expressed in the clip's own coordinates, where the visible corner sits at minus the scroll.
    m_VisibleRect = Rectf(-top.scrollOffset.x, -top.scrollOffset.y, p.width, p.height);
    if (event.type == InputEvent::kRepaint)
    {
        LoadDeviceClip(top);
        SetGUIClipRect(m_VisibleRect);
    }
}

// Folds clip position, GUI matrix and pixel density into one projection over the full target. For
// a 200 wide clip on an 800 wide target, k scales x by 0.25 and the ortho spans 200 / s units, so
// 800 units fill the target at s = 1 and 400 at s = 2.
void GUIClipState::LoadDeviceClip(const GUIClipEntry& top)
{
    GfxDevice* device = GetGfxDevice();
    if (device == nullptr)
        return;
    float targetWidth = 1.0f, targetHeight = 1.0f;
    RenderTargetSize(targetWidth, targetHeight);
    const Rectf& p = top.physicalRect;
    const float a = std::max(p.width, 0.0f);
    const float b = std::max(p.height, 0.0f);
    const Vector2f t = TransformGUIPoint(m_Matrix, Vector2f(p.x - top.renderOffset.x, p.y - top.renderOffset.y));
    Matrix4x4f k;
    k.SetIdentity();
    k.Get(0, 0) = a / targetWidth;
    k.Get(1, 1) = b / targetHeight;
    k.Get(0, 3) = a / targetWidth * t.x;
    k.Get(1, 3) = b / targetHeight * t.y;
    const Matrix4x4f view = Multiply(k, m_Matrix);
    GfxRect viewport;
    viewport.width = int32_t(targetWidth);
    viewport.height = int32_t(targetHeight);
    device->SetViewport(viewport);
    const Vector2f u = TransformGUIPoint(m_Matrix, Vector2f(-top.scrollOffset.x, -top.scrollOffset.y));
    // Subtracting the transformed visible corner as the left edge makes that corner land at t.
    const float d = a / targetWidth * u.x;
    const float e = b / targetHeight * u.y;
    const float s = m_PixelsPerPoint;
    Matrix4x4f ortho;
    // The larger y is passed as the bottom, so y grows downward.
    ortho.SetOrtho(d, d + p.width / s, e + p.height / s, e, -1.0f, 100.0f);
    Matrix4x4f projection = Multiply(ortho, view);
    if (GetGraphicsCaps().needsHalfTexelOffset)
    {
        // Texel centres sit half a pixel off on such devices: shift the clip by half a pixel.
        Matrix4x4f halfTexel;
        halfTexel.SetIdentity();
        // A pixel spans 2 / width in clip space, so half a pixel is 1 / width. Multiplying from
        // the left applies the shift after projection.
        halfTexel.Get(0, 3) = -1.0f / targetWidth;
        halfTexel.Get(1, 3) = 1.0f / targetHeight;
        projection = Multiply(halfTexel, projection);
    }
    device->SetProjectionMatrix(projection);
    // The GUI matrix is already part of the projection, so the view must not add another
    // transform.
    Matrix4x4f identity;
    identity.SetIdentity();
    device->SetViewMatrix(identity);
}

// Maps the rectangle to 0.0625..0.9375, leaving a sixteenth of the texture as border on each side.
// For x 10 and width 100 the scale is 0.00875 and the offset -0.025, so 110 maps to 0.9375.
Matrix4x4f CalculateGUIClipTextureMatrix(const Rectf& r)
{
    const float sx = r.width > 0.0f ? 0.875f / r.width : std::numeric_limits<float>::infinity();
    const float sy = r.height > 0.0f ? 0.875f / r.height : std::numeric_limits<float>::infinity();
    Matrix4x4f m;
    m.SetIdentity();
    m.Get(0, 0) = sx;
    m.Get(1, 1) = sy;
    m.Get(0, 3) = 0.0625f - r.x * sx;
    m.Get(1, 3) = 0.0625f - r.y * sy;
    return m;
}

void SetGUIClipRect(const Rectf& rect)
{
    // Stored before the device check, so GetGUIClipRect reports the latest rectangle even without
    // a device.
    gGUIClipRect = rect;
    GfxDevice* device = GetGfxDevice();
    const int slot = GUIClipTextureMatrixSlot();
    if (device != nullptr && slot >= 0)
        device->GetBuiltinParamValues().SetMatrix(slot, CalculateGUIClipTextureMatrix(rect));
}

const Rectf& GetGUIClipRect()
{
    return gGUIClipRect;
}
