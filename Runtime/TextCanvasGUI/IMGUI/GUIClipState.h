#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/CoreServices/Math/Matrix4x4.h"
#include "Runtime/CoreServices/Math/Rectf.h"
#include "Runtime/CoreServices/Math/Vector2.h"

struct InputEvent;

// One clip of the stack: the clip in absolute GUI coordinates (before the GUI matrix) already cut
// by its parent, the rectangle as pushed, the offset added to children, and the sums of scroll
// and render offsets down to it.
struct GUIClipEntry
{
    Rectf physicalRect;
    Rectf screenRect;
    Vector2f scrollOffset;
    Vector2f globalScrollOffset;
    Vector2f renderOffset;
};

// A display's stack of nested GUI clips with the GUI matrix and its inverse. Every change keeps the
// current event's mouse position in the innermost clip's coordinates and, on a repaint, loads the
// device's viewport, projection and the GUI shaders' clip-texture matrix, so that drawing stays
// inside the clip. Main thread only.
class GUIClipState
{
public:
    GUIClipState();

    void BeginOnGUI(InputEvent& event);
    void EndOnGUI(InputEvent& event);
    // The scroll offset comes back changed when the rectangle starts outside its parent.
    void Push(InputEvent& event, const Rectf& screenRect, Vector2f& scrollOffset, const Vector2f& renderOffset,
              bool resetOffset);
    void Pop(InputEvent& event);
    // Absolute GUI coordinates to the top clip's own.
    Vector2f Unclip(const Vector2f& point) const;
    void SetMatrix(InputEvent& event, const Matrix4x4f& matrix);
    // After a managed exception ended a GUI pass.
    void Reset() { m_Stack.clear(); }

    const Matrix4x4f& GetMatrix() const { return m_Matrix; }
    const Matrix4x4f& GetInverseMatrix() const { return m_InverseMatrix; }
    const Rectf& GetVisibleRect() const { return m_VisibleRect; }
    bool IsMouseInside() const { return m_MouseInside != 0; }
    const std::vector<GUIClipEntry>& GetStack() const { return m_Stack; }
    const GUIClipEntry* GetTop() const { return m_Stack.empty() ? nullptr : &m_Stack.back(); }
    void SetPixelsPerPoint(float pixelsPerPoint) { m_PixelsPerPoint = pixelsPerPoint; }

private:
    void Apply(InputEvent& event);
    void LoadDeviceClip(const GUIClipEntry& top);

    std::vector<GUIClipEntry> m_Stack;
    Matrix4x4f m_Matrix;
    Matrix4x4f m_InverseMatrix;
    Vector2f m_RealMousePosition;
    Vector2f m_PreviousRealMousePosition;
    Rectf m_VisibleRect;
    int32_t m_MouseInside = 0;
    float m_PixelsPerPoint = 1.0f;
};

// The current GUI clip rectangle, and the clip-texture matrix that maps it to the inner
// [0.0625, 0.9375] of the 16 x 16 clip texture, loaded into the device's built-in matrices.
void SetGUIClipRect(const Rectf& rect);
const Rectf& GetGUIClipRect();
Matrix4x4f CalculateGUIClipTextureMatrix(const Rectf& rect);
// A point through a matrix with the perspective divide; (0, 0) when w vanishes.
Vector2f TransformGUIPoint(const Matrix4x4f& matrix, const Vector2f& point);
