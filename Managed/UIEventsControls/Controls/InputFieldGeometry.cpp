// The input field's geometric half: the visible window of the text that follows the caret, the
// caret object and its caret or selection quads, blinking, pointer positions to characters,
// drags with their automatic scrolling, and line-wise up and down moves.

#include <algorithm>
#include <cmath>

#include "Managed/EngineAPI/Components/Camera.h"
#include "Managed/EngineAPI/Components/Canvas.h"
#include "Managed/EngineAPI/Components/CanvasRenderer.h"
#include "Managed/EngineAPI/Components/Mesh.h"
#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/EngineAPI/Components/RenderMode.h"
#include "Managed/EngineAPI/Components/TextGenerator.h"
#include "Managed/EngineAPI/Components/Texture.h"
#include "Managed/EngineAPI/Components/UIVertex.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/HideFlags.h"
#include "Managed/EngineAPI/Input.h"
#include "Managed/EngineAPI/Math/Color32.h"
#include "Managed/EngineAPI/Math/Geometry.h"
#include "Managed/EngineAPI/Math/Mathf.h"
#include "Managed/EngineAPI/Screen.h"
#include "Managed/EngineAPI/Time.h"
#include "Managed/EngineAPI/Transform.h"
#include "Managed/EngineAPI/YieldBase.h"
#include "Managed/UIEventsControls/Controls/InputField.h"
#include "Managed/UIEventsControls/EventData/PointerEventData.h"
#include "Managed/UIEventsControls/EventSystem/BaseInputModule.h"
#include "Managed/UIEventsControls/EventSystem/EventSystem.h"
#include "Managed/UIGraphicsLayout/Geometry/VertexHelper.h"
#include "Managed/UIGraphicsLayout/Graphics/Graphic.h"
#include "Managed/UIGraphicsLayout/Layout/LayoutElement.h"
#include "Managed/UIGraphicsLayout/Rebuild/CanvasUpdateRegistry.h"
#include "Managed/UIGraphicsLayout/Rebuild/ICanvasElement.h"
#include "Managed/UIGraphicsLayout/Text/Text.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/TypeInitialization.h"

namespace
{
using OrvexEngine::TextGenerator;
using OrvexEngine::UICharInfo;
using OrvexEngine::UILineInfo;

constexpr const char* kCaretObjectSuffix = " Input Caret";
// The generator the control makes for its own layout starts with room for this many characters.
constexpr int32_t kInputTextCacheCapacity = 50;

UILineInfo LineAt(TextGenerator* generator, int32_t line)
{
    // The generator must have at least one line, since the clamp needs a valid upper bound;
    // callers test HasLines first. Out-of-range line numbers give the first or last line.
    auto* lines = generator->get_lines();
    return lines->get_Item(std::clamp(line, 0, lines->get_Count() - 1));
}

// The line holding the character: the first whose successor starts after it, else the last.
int32_t LineOfCharacter(TextGenerator* generator, int32_t index)
{
    auto* lines = generator->get_lines();
    const int32_t count = lines->get_Count();
    for (int32_t i = 0; i + 1 < count; ++i)
        if (lines->get_Item(i + 1).startCharIdx > index)
            return i;
    return std::max(0, count - 1);
}

int32_t LineStart(TextGenerator* generator, int32_t line) { return LineAt(generator, line).startCharIdx; }

int32_t LineEnd(TextGenerator* generator, int32_t line)
{
    line = std::max(line, 0);
    auto* lines = generator->get_lines();
    if (line + 1 < lines->get_Count())
        return lines->get_Item(line + 1).startCharIdx - 1;
    return generator->get_characterCountVisible();
}

// The y axis points up, so lower lines have smaller values and the height is subtracted.
float LineBottom(UILineInfo line) { return line.topY - static_cast<float>(line.height); }

// The cursor x of a character the generator placed, else 0.
float CursorXOf(TextGenerator* generator, int32_t index)
{
    auto* characters = generator->get_characters();
    return index >= 0 && index < characters->get_Count() ? characters->get_Item(index).cursorPos.x : 0.0f;
}

float WidthOf(TextGenerator* generator, int32_t index)
{
    auto* characters = generator->get_characters();
    return index >= 0 && index < characters->get_Count() ? characters->get_Item(index).charWidth : 0.0f;
}

bool HasLines(TextGenerator* generator) { return generator != nullptr && generator->get_lineCount() > 0; }

// Disposes the helper however the mesh generation ends.
struct DisposingVertexHelper
{
    OrvexEngine::UI::VertexHelper* helper = OrvexEngine::UI::VertexHelper::New();
    ~DisposingVertexHelper() { helper->Dispose(); }
};

OrvexEngine::UIVertex PlainVertex(OrvexEngine::Color color)
{
    // The static template vertex is read directly, so its class has to be initialised first.
    xelcor::EnsureClassInitialized(xelcor::ClassOf<OrvexEngine::UIVertex>());
    OrvexEngine::UIVertex vertex = OrvexEngine::UIVertex::simpleVert;
    vertex.uv0 = OrvexEngine::Vector2::get_zero();
    vertex.color = OrvexEngine::Color32::op_Implicit(color);
    return vertex;
}

OrvexEngine::Vector3 Offset(float x, float y, OrvexEngine::Vector2 offset) { return OrvexEngine::Vector3{x + offset.x, y + offset.y, 0.0f}; }
}

namespace OrvexEngine::UI
{
Rect InputField::TextRect() { return m_TextComponent->get_rectTransform()->get_rect(); }

// ---- Label and visible window ----

void InputField::UpdateLabel()
{
    // The conversion test is needed beside the null test: a destroyed engine object can still have
    // a non-null reference.
    if (m_TextComponent == nullptr || !Object::op_Implicit(m_TextComponent) || m_TextComponent->get_font() == nullptr ||
        m_PreventFontCallback)
        return;
    // Every path from here on must reach the reset at the end, or later calls would return without
    // updating anything.
    m_PreventFontCallback = true;
    System::String* composition = Input::get_compositionString();
    System::String* fullText = m_Text;
    if (!System::String::IsNullOrEmpty(composition))
    {
        // Shows the composition at the anchor without storing it. "abcd" with caret 2 and "xy"
        // being composed displays "abxycd", and the internal caret position becomes 4, behind the
        // composed part.
        const int32_t at = ClampToText(m_CaretPosition);
        fullText = System::String::Concat(m_Text->Substring(0, at), composition, m_Text->Substring(at));
    }
    // The mask is laid out in place of the text, so caret positions and scrolling match what is
    // seen.
    System::String* processed =
        m_InputType == InputType::Password ? System::String::CreateString(m_AsteriskChar, fullText->get_Length()) : fullText;
    // Judged with the composition included, so the placeholder disappears as soon as composing
    // begins.
    const bool isEmpty = System::String::IsNullOrEmpty(fullText);
    if (m_Placeholder != nullptr && Object::op_Implicit(m_Placeholder))
        m_Placeholder->set_enabled(isEmpty);
    // Without focus the scroll position left from editing is dropped and the window starts from
    // the beginning again.
    if (!m_AllowInput)
    {
        m_DrawStart = 0;
        m_DrawEnd = TextLength();
    }
    if (!isEmpty)
    {
        TextGenerationSettings settings = m_TextComponent->GetGenerationSettings(TextRect().get_size());
        // Characters outside the rectangle must be laid out too, or the window could not be moved
        // to them.
        settings.generateOutOfBounds = true;
        if (m_InputTextCache == nullptr)
            m_InputTextCache = xelcor::New<TextGenerator>(kInputTextCacheCapacity);
        m_InputTextCache->Populate(processed, settings);
        // Has to follow Populate, because the window is measured from the layout just made.
        SetDrawRangeToContainCaretPosition(CaretSelectPositionInternal());
        const int32_t length = processed->get_Length();
        // The window comes from generator counts and a caret index; clamping keeps the substring
        // within the text that is shown.
        const int32_t start = std::clamp(m_DrawStart, 0, length);
        const int32_t end = std::clamp(m_DrawEnd, start, length);
        processed = processed->Substring(start, end - start);
        // Every label update restarts the blink, so the caret does not vanish while the user
        // types.
        SetCaretVisible();
    }
    m_TextComponent->set_text(processed);
    MarkGeometryAsDirty();
    m_PreventFontCallback = false;
}

void InputField::SetDrawRangeToContainCaretPosition(int32_t caretPos)
{
    TextGenerator* generator = m_InputTextCache;
    // Without a layout the previous window stays; UpdateLabel clamps it before use.
    if (!HasLines(generator))
        return;
    const Vector2 available = generator->get_rectExtents().get_size();
    if (get_multiLine())
        FitMultiLineWindow(generator, caretPos, available.y);
    else
        FitSingleLineWindow(generator, caretPos, available.x);
}

void InputField::FitMultiLineWindow(TextGenerator* generator, int32_t caretPos, float height)
{
    const int32_t caretLine = LineOfCharacter(generator, caretPos);
    if (caretPos > m_DrawEnd)
    {
        m_DrawEnd = LineEnd(generator, caretLine);
        const float bottom = LineBottom(LineAt(generator, caretLine));
        int32_t startLine = caretLine;
        while (startLine > 0 && LineAt(generator, startLine - 1).topY - bottom <= height)
            --startLine;
        m_DrawStart = LineStart(generator, startLine);
        return;
    }
    // The caret has moved above the window, so its line becomes the first one shown. Otherwise the
    // start is kept and the rest is measured again, as an edit may have changed the lines.
    if (caretPos < m_DrawStart)
        m_DrawStart = LineStart(generator, caretLine);
    int32_t startLine = LineOfCharacter(generator, m_DrawStart);
    int32_t endLine = startLine;
    const float top = LineAt(generator, startLine).topY;
    float bottom = LineBottom(LineAt(generator, endLine));
    const int32_t lastLine = generator->get_lineCount() - 1;
    while (endLine < lastLine)
    {
        // Once a line does not fit, bottom keeps the value of that line. The upward loop below
        // then finds no room and leaves the start alone.
        bottom = LineBottom(LineAt(generator, endLine + 1));
        if (top - bottom > height)
            break;
        ++endLine;
    }
    m_DrawEnd = LineEnd(generator, endLine);
    // Takes effect when the last line was reached with room to spare, for instance after lines
    // were deleted at the end: earlier lines are pulled in to fill the height.
    while (startLine > 0 && LineAt(generator, startLine - 1).topY - bottom <= height)
        --startLine;
    m_DrawStart = LineStart(generator, startLine);
}

void InputField::FitSingleLineWindow(TextGenerator* generator, int32_t caretPos, float width)
{
    const int32_t visible = generator->get_characterCountVisible();
    // Text may have been deleted since the last call, so the old end can lie behind the layout.
    m_DrawEnd = std::min(m_DrawEnd, visible);
    float taken = 0.0f;
    // The window is anchored at its right edge when the caret passed it, and also when the caret
    // sits on it in scrolled text. The second case lets a deletion at the end bring hidden text
    // back in from the left.
    if (caretPos > m_DrawEnd || (caretPos == m_DrawEnd && m_DrawStart > 0))
    {
        m_DrawEnd = caretPos;
        // Walks left from the caret while the characters fit. With ten characters 10 wide, a width
        // of 45 and the caret at 10, characters 9 to 6 take 40 and character 5 would exceed it, so
        // the window is 6 to 10.
        int32_t start = std::min(caretPos, visible) - 1;
        for (; start >= 0; --start)
        {
            if (taken + WidthOf(generator, start) > width)
                break;
            taken += WidthOf(generator, start);
        }
        m_DrawStart = start + 1;
    }
    else
    {
        if (caretPos < m_DrawStart)
            m_DrawStart = caretPos;
        // Measures again from the start, moved to the caret if that lies before it. A caret at 2
        // in a window that began at 6 gives, with the same widths, a window of 2 to 6.
        m_DrawEnd = m_DrawStart;
    }
    m_DrawStart = std::max(m_DrawStart, 0);
    m_DrawEnd = std::max(m_DrawEnd, m_DrawStart);
    // Uses the width that is left. In the right-anchored case taken already holds the characters
    // before the caret, so the total still stays within the width.
    for (; m_DrawEnd < visible; ++m_DrawEnd)
    {
        taken += WidthOf(generator, m_DrawEnd);
        if (taken > width)
            break;
    }
}

// ---- Caret object and geometry ----

void InputField::MarkGeometryAsDirty() { CanvasUpdateRegistry::RegisterForGraphicRebuild(reinterpret_cast<ICanvasElement*>(this)); }

void InputField::Rebuild(CanvasUpdate update)
{
    // The quads read the text component's generator, so they are built in this late step, when the
    // text has had its turn to take in the new visible part.
    if (update == CanvasUpdate::LatePreRender)
        UpdateGeometry();
}

void InputField::UpdateGeometry()
{
    // Where the platform shows its own input line, that line shows the text and the caret.
    if (!get_shouldHideMobileInput())
        return;
    // Made on first need. The test is on the reference alone, so a renderer that was destroyed
    // later is not replaced; the next check returns instead.
    if (m_CachedInputRenderer == nullptr && m_TextComponent != nullptr && Object::op_Implicit(m_TextComponent))
        CreateCaretObject();
    if (m_CachedInputRenderer == nullptr || !Object::op_Implicit(m_CachedInputRenderer))
        return;
    // One mesh serves all rebuilds and is refilled each time.
    if (m_Mesh == nullptr)
        m_Mesh = xelcor::New<Mesh>();
    OnFillVBO(m_Mesh);
    m_CachedInputRenderer->SetMesh(m_Mesh);
}

void InputField::CreateCaretObject()
{
    System::String* name = System::String::Concat(get_gameObject()->get_name(), System::String::FromUtf8(kCaretObjectSuffix));
    GameObject* caret = xelcor::New<GameObject>(name);
    caret->set_hideFlags(HideFlags(kCaretHideFlags));
    // The rect transform replaces the plain one first, so that the parenting below is kept.
    m_CaretRectTrans = caret->AddComponent<RectTransform>();
    // A sibling of the text rather than a child, so the text's local placement can be copied one
    // to one.
    m_CaretRectTrans->SetParent(m_TextComponent->get_transform()->get_parent());
    // Siblings are drawn in order, so the first place puts the caret and the highlight behind the
    // glyphs.
    m_CaretRectTrans->SetAsFirstSibling();
    caret->set_layer(get_gameObject()->get_layer());
    m_CachedInputRenderer = caret->AddComponent<CanvasRenderer>();
    // The renderer needs a material slot before SetMaterial can fill one.
    if (m_CachedInputRenderer->get_materialCount() < 1)
        m_CachedInputRenderer->set_materialCount(1);
    // The plain white texture leaves the vertex colors as the visible color of the quads.
    m_CachedInputRenderer->SetMaterial(Graphic::get_defaultGraphicMaterial(), Texture2D::get_whiteTexture());
    // Keeps a layout group on the shared parent from reserving room for the caret object or moving
    // it.
    caret->AddComponent<LayoutElement>()->set_ignoreLayout(true);
    // Comes after the parenting, since the copied values are relative to the parent.
    AssignPositioningIfNeeded();
}

void InputField::AssignPositioningIfNeeded()
{
    if (m_TextComponent == nullptr || !Object::op_Implicit(m_TextComponent) || m_CaretRectTrans == nullptr ||
        !Object::op_Implicit(m_CaretRectTrans))
        return;
    RectTransform* text = m_TextComponent->get_rectTransform();
    RectTransform* caret = m_CaretRectTrans;
    // Comparing first avoids writing to the transform when nothing has moved, as each write would
    // count as a change for the canvas.
    const bool differs = Vector3::op_Inequality(caret->get_localPosition(), text->get_localPosition()) ||
                         Quaternion::op_Inequality(caret->get_localRotation(), text->get_localRotation()) ||
                         Vector3::op_Inequality(caret->get_localScale(), text->get_localScale()) ||
                         Vector2::op_Inequality(caret->get_anchorMin(), text->get_anchorMin()) ||
                         Vector2::op_Inequality(caret->get_anchorMax(), text->get_anchorMax()) ||
                         Vector2::op_Inequality(caret->get_anchoredPosition(), text->get_anchoredPosition()) ||
                         Vector2::op_Inequality(caret->get_sizeDelta(), text->get_sizeDelta()) ||
                         Vector2::op_Inequality(caret->get_pivot(), text->get_pivot());
    if (!differs)
        return;
    caret->set_localPosition(text->get_localPosition());
    caret->set_localRotation(text->get_localRotation());
    caret->set_localScale(text->get_localScale());
    // The anchored position and size delta are measured against the anchors, so the anchors are
    // set before them.
    caret->set_anchorMin(text->get_anchorMin());
    caret->set_anchorMax(text->get_anchorMax());
    caret->set_anchoredPosition(text->get_anchoredPosition());
    caret->set_sizeDelta(text->get_sizeDelta());
    caret->set_pivot(text->get_pivot());
}

Vector2 InputField::CaretRoundingOffset()
{
    const Rect rect = TextRect();
    const Vector2 size = Rect(rect).get_size();
    const Vector2 pivot = Text::GetTextAnchorPivot(m_TextComponent->get_alignment());
    Rect bounds = rect;
    // The point of the rectangle the text is aligned to, for example its centre for centred text.
    const Vector2 reference{Mathf::Lerp(bounds.get_xMin(), bounds.get_xMax(), pivot.x), Mathf::Lerp(bounds.get_yMin(), bounds.get_yMax(), pivot.y)};
    const Vector2 rounded = m_TextComponent->PixelAdjustPoint(reference);
    Vector2 offset = Vector2::op_Addition(Vector2::op_Subtraction(rounded, reference), Vector2::Scale(size, pivot));
    // Keeps only the distance to the nearest whole number, from -0.5 up to but not including 0.5:
    // 2.7 becomes -0.3 and 2.2 becomes 0.2. The quads shift by less than a pixel, not by the full
    // offset.
    offset.x -= std::floor(0.5f + offset.x);
    offset.y -= std::floor(0.5f + offset.y);
    return offset;
}

void InputField::OnFillVBO(Mesh* vbo)
{
    DisposingVertexHelper scoped;
    if (!m_AllowInput || m_TextComponent == nullptr || !Object::op_Implicit(m_TextComponent))
    {
        // Filling from an empty helper clears the mesh, which removes the caret of a field that
        // has lost focus.
        scoped.helper->FillMesh(vbo);
        return;
    }
    const Vector2 roundingOffset = CaretRoundingOffset();
    // Caret and highlight exclude each other; with a selection the blink state does not matter.
    if (!HasSelection())
        GenerateCaret(scoped.helper, roundingOffset);
    else
        GenerateHighlight(scoped.helper, roundingOffset);
    scoped.helper->FillMesh(vbo);
}

void InputField::GenerateCaret(VertexHelper* vbo, Vector2 roundingOffset)
{
    if (!m_CaretVisible)
        return;
    TextGenerator* generator = m_TextComponent->get_cachedTextGenerator();
    if (!HasLines(generator))
        return;
    if (m_CursorVerts == nullptr)
    {
        m_CursorVerts = System::SZArray<UIVertex>::New(kCaretVertexCount);
        for (int32_t i = 0; i < kCaretVertexCount; ++i)
            m_CursorVerts->Data()[i] = PlainVertex(Color{1, 1, 1, 1});
    }
    const float pixelsPerUnit = m_TextComponent->get_pixelsPerUnit();
    // The text component's generator knows only the visible part: caret 12 in a window starting at
    // 10 is its character 2.
    const int32_t character = std::max(0, CaretPositionInternal() - m_DrawStart);
    // Generator values are in pixels and are divided into local units. The cap keeps the caret
    // inside the rectangle behind a full line.
    const float x = std::min(CursorXOf(generator, character) / pixelsPerUnit, TextRect().get_xMax());
    const UILineInfo line = LineAt(generator, LineOfCharacter(generator, character));
    const float top = line.topY / pixelsPerUnit;
    const float height = static_cast<float>(line.height) / pixelsPerUnit;
    const float width = static_cast<float>(m_CaretWidth);
    const Color32 color = Color32::op_Implicit(get_caretColor());
    const Vector2 offset = Vector2::op_Inequality(roundingOffset, Vector2::get_zero()) ? roundingOffset : Vector2::get_zero();
    // Goes round from the bottom left by way of the bottom right, the order in which
    // AddUIVertexQuad joins the four into two triangles.
    const Vector3 corners[kCaretVertexCount] = {Offset(x, top - height, offset), Offset(x + width, top - height, offset),
                                                Offset(x + width, top, offset), Offset(x, top, offset)};
    for (int32_t i = 0; i < kCaretVertexCount; ++i)
    {
        m_CursorVerts->Data()[i].color = color;
        m_CursorVerts->Data()[i].position = corners[i];
    }
    vbo->AddUIVertexQuad(m_CursorVerts);
    // Reached only after a caret quad was built, so while the caret is hidden or text is selected
    // the input method keeps the last position.
    Input::set_compositionCursorPos(Vector2{x, static_cast<float>(Screen::get_height()) - top});
}

void InputField::GenerateHighlight(VertexHelper* vbo, Vector2 roundingOffset)
{
    // A part of the selection before the window collapses to the first visible character.
    int32_t start = std::max(0, CaretPositionInternal() - m_DrawStart);
    int32_t end = std::max(0, CaretSelectPositionInternal() - m_DrawStart);
    if (start > end)
        std::swap(start, end);
    TextGenerator* generator = m_TextComponent->get_cachedTextGenerator();
    if (!HasLines(generator))
        return;
    const float pixelsPerUnit = m_TextComponent->get_pixelsPerUnit();
    const Rect rect = TextRect();
    const UIVertex vertex = PlainVertex(m_SelectionColor);
    int32_t line = LineOfCharacter(generator, start);
    int32_t lineEnd = LineEnd(generator, line);
    const int32_t characterCount = generator->get_characterCount();
    for (int32_t i = start; i < end && i < characterCount; ++i)
    {
        // One rectangle per line, emitted at the line's last character or at the selection's. With
        // lines starting at 0 and 6 and a selection of 3 to 9, i = 5 closes characters 3 to 5 and
        // i = 8 closes 6 to 8.
        if (i != lineEnd && i != end - 1)
            continue;
        const UILineInfo info = LineAt(generator, line);
        const float left = CursorXOf(generator, start) / pixelsPerUnit;
        const float top = info.topY / pixelsPerUnit;
        float right = (CursorXOf(generator, i) + WidthOf(generator, i)) / pixelsPerUnit;
        const float bottom = top - static_cast<float>(info.height) / pixelsPerUnit;
        // A character the generator did not place ends the highlight at the rectangle's edge.
        if (right > Rect(rect).get_xMax() || right < Rect(rect).get_xMin())
            right = Rect(rect).get_xMax();
        AddSelectionRectangle(vbo, vertex, left, right, top, bottom, roundingOffset);
        // The next rectangle starts with the first character of the following line.
        start = i + 1;
        ++line;
        lineEnd = LineEnd(generator, line);
    }
}

void InputField::AddSelectionRectangle(VertexHelper* vbo, UIVertex vertex, float left, float right, float top, float bottom,
                                       Vector2 roundingOffset)
{
    // Taken before the vertices are added, since the triangles index the whole mesh and earlier
    // lines already have theirs in it.
    const int32_t first = vbo->get_currentVertCount();
    const Vector3 corners[] = {Offset(left, bottom, roundingOffset), Offset(right, bottom, roundingOffset),
                               Offset(right, top, roundingOffset), Offset(left, top, roundingOffset)};
    for (const Vector3& corner : corners)
    {
        // The vertex was passed by value, so changing its position does not affect the caller's
        // template.
        vertex.position = corner;
        vbo->AddVert(vertex);
    }
    vbo->AddTriangle(first, first + 1, first + 2);
    vbo->AddTriangle(first + 2, first + 3, first);
}

// ---- Blinking ----

void InputField::SetCaretVisible()
{
    if (!m_AllowInput)
        return;
    m_CaretVisible = true;
    // Unscaled time keeps the blink going while the game's time scale is zero.
    m_BlinkStartTime = Time::get_unscaledTime();
    SetCaretActive();
}

void InputField::SetCaretActive()
{
    if (!m_AllowInput)
        return;
    if (m_CaretBlinkRate > 0.0f)
    {
        // An already running blink picks up the new start time by itself.
        if (m_BlinkCoroutine == nullptr)
            m_BlinkCoroutine = StartCoroutine(
                reinterpret_cast<System::Collections::IEnumerator*>(System::Collections::IteratorEnumerator::Create(CaretBlink(this))));
    }
    else
    {
        m_CaretVisible = true;
    }
}

XELCOR_ITERATOR xelcor::Iterator InputField::CaretBlink(InputField* field)
{
    field->m_CaretVisible = true;
    // Yields before the first test, so the coroutine cannot end inside StartCoroutine, before its
    // handle is stored; the null written at its end would then be overwritten.
    co_yield nullptr;
    while (field->m_AllowInput && field->m_CaretBlinkRate > 0.0f)
    {
        // Read again on each step, so a changed rate takes effect during the blink. A rate of 2
        // gives a period of 0.5 seconds, with the caret on for the first 0.25.
        const float period = 1.0f / field->m_CaretBlinkRate;
        const bool on = std::fmod(Time::get_unscaledTime() - field->m_BlinkStartTime, period) < period / 2.0f;
        if (field->m_CaretVisible != on)
        {
            field->m_CaretVisible = on;
            // The highlight does not depend on the blink state, so a selection needs no rebuild;
            // the state is still tracked for when it goes.
            if (!field->HasSelection())
                field->MarkGeometryAsDirty();
        }
        co_yield nullptr;
    }
    field->m_BlinkCoroutine = nullptr;
}

// ---- Pointer ----

int32_t InputField::LineOfPointer(TextGenerator* generator, float y)
{
    if (!get_multiLine())
        return 0;
    // Brings the local y into the generator's pixels. The result is a line index, -1 above the
    // first line or the line count below the last; the caller has to handle both ends.
    const float scaled = y * m_TextComponent->get_pixelsPerUnit();
    float previousBottom = 0.0f;
    const int32_t count = generator->get_lineCount();
    for (int32_t i = 0; i < count; ++i)
    {
        const UILineInfo line = LineAt(generator, i);
        const float top = line.topY;
        const float bottom = LineBottom(line);
        if (scaled > top)
            return scaled > top - 0.5f * (top - previousBottom) ? i - 1 : i;
        if (scaled > bottom)
            return i;
        previousBottom = bottom;
    }
    return count;
}

int32_t InputField::GetCharacterIndexFromPosition(Vector2 position)
{
    if (m_TextComponent == nullptr || !Object::op_Implicit(m_TextComponent))
        return 0;
    TextGenerator* generator = m_TextComponent->get_cachedTextGenerator();
    if (!HasLines(generator))
        return 0;
    const int32_t line = LineOfPointer(generator, position.y);
    if (line < 0)
        return 0;
    // Below the last line the caret goes behind the last visible character.
    if (line >= generator->get_lineCount())
        return generator->get_characterCountVisible();
    const float pixelsPerUnit = m_TextComponent->get_pixelsPerUnit();
    const int32_t end = LineEnd(generator, line);
    const int32_t visible = generator->get_characterCountVisible();
    for (int32_t i = LineStart(generator, line); i < end && i < visible; ++i)
    {
        const float left = CursorXOf(generator, i) / pixelsPerUnit;
        const float distanceToStart = position.x - left;
        const float distanceToEnd = left + WidthOf(generator, i) / pixelsPerUnit - position.x;
        // Picks the nearer edge. On a character from 10 to 20, a pointer at 14 gives its own
        // index, while 16 moves on to the next character, which is the caret place behind it. A
        // pointer left of the line gives the line's first character.
        if (distanceToStart < distanceToEnd)
            return i;
    }
    // On an inner line this is the index of its last character, such as the line break, so the
    // caret stays on the line that was clicked.
    return end;
}

bool InputField::MayDrag(EventSystems::PointerEventData* eventData)
{
    // Shared by the press and the drag handlers. While an on-screen keyboard object exists, the
    // pointer does not move the caret.
    return IsActiveVirtual(this) && IsInteractableVirtual(this) && eventData != nullptr &&
           eventData->get_button() == EventSystems::InputButton::Left && m_TextComponent != nullptr &&
           Object::op_Implicit(m_TextComponent) && m_Keyboard == nullptr;
}

void InputField::OnPointerDown(EventSystems::PointerEventData* eventData)
{
    if (!MayDrag(eventData))
        return;
    if (EventSystems::EventSystem* current = EventSystems::EventSystem::get_current(); current != nullptr)
        current->SetSelectedGameObject(get_gameObject(), eventData);
    const bool hadFocusBefore = m_AllowInput;
    Selectable::OnPointerDown(eventData);
    // With an on-screen keyboard the press opens or reopens the field and places no caret.
    if (TouchScreenKeyboardSupported() && (m_Keyboard == nullptr || !m_Keyboard->get_active()))
    {
        OnSelect(eventData);
        return;
    }
    // A press that gives focus keeps the select-all of activation; a later one places the caret.
    if (hadFocusBefore)
    {
        Vector2 local{};
        RectTransformUtility::ScreenPointToLocalPointInRectangle(m_TextComponent->get_rectTransform(), eventData->get_position(),
                                                                 eventData->get_pressEventCamera(), &local);
        // The hit test counts within the visible text, so the window start is added. Setting both
        // ends clears any selection and makes this place the anchor for a drag that follows.
        SetBothCaretFields(GetCharacterIndexFromPosition(local) + m_DrawStart);
    }
    UpdateLabel();
    eventData->Use();
}

void InputField::OnBeginDrag(EventSystems::PointerEventData* eventData)
{
    if (MayDrag(eventData))
        m_UpdateDrag = true;
}

void InputField::OnEndDrag(EventSystems::PointerEventData* eventData)
{
    if (MayDrag(eventData))
        m_UpdateDrag = false;
}

void InputField::OnDrag(EventSystems::PointerEventData* eventData)
{
    if (!MayDrag(eventData))
        return;
    RectTransform* textRect = m_TextComponent->get_rectTransform();
    Vector2 local{};
    RectTransformUtility::ScreenPointToLocalPointInRectangle(textRect, eventData->get_position(), eventData->get_pressEventCamera(), &local);
    // Moves the focus alone; the anchor stays where the press put it.
    SetCaretSelectPositionInternal(GetCharacterIndexFromPosition(local) + m_DrawStart);
    // The label is left as it is, since a pointer inside the rectangle needs no scrolling. Outside
    // it, the coroutine refreshes the label at each step.
    MarkGeometryAsDirty();
    m_DragPositionOutOfBounds =
        !RectTransformUtility::RectangleContainsScreenPoint(textRect, eventData->get_position(), eventData->get_pressEventCamera());
    // Only a drag that began scrolls: a scroll started without one would end in its first step,
    // before its coroutine is stored, and leave the field believing a scroll still runs.
    if (m_DragPositionOutOfBounds && m_UpdateDrag && m_DragCoroutine == nullptr)
        m_DragCoroutine = StartCoroutine(reinterpret_cast<System::Collections::IEnumerator*>(
            System::Collections::IteratorEnumerator::Create(MouseDragOutsideRect(this, eventData))));
    eventData->Use();
}

XELCOR_ITERATOR xelcor::Iterator InputField::MouseDragOutsideRect(InputField* field, EventSystems::PointerEventData* eventData)
{
    // Ends when the drag ends or the pointer comes back inside, and OnDrag can then start a new
    // scroll.
    while (field->m_UpdateDrag && field->m_DragPositionOutOfBounds)
    {
        RectTransform* textRect = field->m_TextComponent->get_rectTransform();
        Vector2 local{};
        // Reads the event's position again on every step, so scrolling goes on while the pointer
        // rests outside without new drag events.
        RectTransformUtility::ScreenPointToLocalPointInRectangle(textRect, eventData->get_position(), eventData->get_pressEventCamera(), &local);
        Rect rect = textRect->get_rect();
        if (field->get_multiLine())
        {
            if (local.y > rect.get_yMax())
                field->MoveUp(true, true);
            else if (local.y < rect.get_yMin())
                field->MoveDown(true, true);
        }
        else
        {
            if (local.x < rect.get_xMin())
                field->MoveLeft(true, false);
            else if (local.x > rect.get_xMax())
                field->MoveRight(true, false);
        }
        // The moves change only the indices; this scrolls the window after the focus.
        field->UpdateLabel();
        const float delay = field->get_multiLine() ? kVerticalScrollDelay : kHorizontalScrollDelay;
        co_yield reinterpret_cast<XelcorObject*>(xelcor::New<WaitForSeconds>(delay));
    }
    // Must be cleared, or OnDrag would take the scroll as still running and not start another.
    field->m_DragCoroutine = nullptr;
}

// ---- Up and down ----

int32_t InputField::LineUpCharacterPosition(int32_t originalPos, bool goToFirstChar)
{
    // Works on the layout of the whole text, so the line above can be outside the visible window
    // and the result needs no m_DrawStart added.
    TextGenerator* generator = m_InputTextCache;
    if (!HasLines(generator) || originalPos > generator->get_characterCountVisible())
        return 0;
    const float originX = CursorXOf(generator, originalPos);
    const int32_t originLine = LineOfCharacter(generator, originalPos);
    // On the first line the caret jumps to the start of the text or stays, as the caller asks.
    if (originLine <= 0)
        return goToFirstChar ? 0 : originalPos;
    const int32_t endOfLineAbove = LineStart(generator, originLine) - 1;
    // Takes the first character at or right of the old x. With lines starting at 0 and 6 and
    // characters 10 wide, index 9 is at x 30 and leads to index 3. If the line above is too short,
    // the loop ends and the caret goes to that line's last character.
    for (int32_t i = LineStart(generator, originLine - 1); i < endOfLineAbove; ++i)
        if (CursorXOf(generator, i) >= originX)
            return i;
    return endOfLineAbove;
}

int32_t InputField::LineDownCharacterPosition(int32_t originalPos, bool goToLastChar)
{
    TextGenerator* generator = m_InputTextCache;
    // Behind the last laid-out character there is no line to go down to, so the caret goes to the
    // end of the text.
    if (!HasLines(generator) || originalPos >= generator->get_characterCountVisible())
        return TextLength();
    const float originX = CursorXOf(generator, originalPos);
    const int32_t originLine = LineOfCharacter(generator, originalPos);
    if (originLine + 1 >= generator->get_lineCount())
        return goToLastChar ? TextLength() : originalPos;
    // For the last line this is the place behind its final character; for an inner line it is that
    // line's own last character.
    const int32_t endOfLineBelow = LineEnd(generator, originLine + 1);
    for (int32_t i = LineStart(generator, originLine + 1); i < endOfLineBelow; ++i)
        if (CursorXOf(generator, i) >= originX)
            return i;
    return endOfLineBelow;
}

void InputField::MoveUp(bool shift, bool goToFirstChar)
{
    // Without shift the selection collapses to its upper end first, and the move starts from
    // there. MoveDown does the same with the lower end.
    if (HasSelection() && !shift)
        SetBothCaretFields(std::min(CaretPositionInternal(), CaretSelectPositionInternal()));
    // In a single-line field up means the start of the text, and down in MoveDown its end.
    const int32_t position = get_multiLine() ? LineUpCharacterPosition(CaretSelectPositionInternal(), goToFirstChar) : 0;
    if (!shift)
        SetCaretPositionInternal(position);
    SetCaretSelectPositionInternal(position);
}

void InputField::MoveDown(bool shift, bool goToLastChar)
{
    if (HasSelection() && !shift)
        SetBothCaretFields(std::max(CaretPositionInternal(), CaretSelectPositionInternal()));
    const int32_t position = get_multiLine() ? LineDownCharacterPosition(CaretSelectPositionInternal(), goToLastChar) : TextLength();
    if (!shift)
        SetCaretPositionInternal(position);
    SetCaretSelectPositionInternal(position);
}

// ---- The old screen conversion ----

Vector2 InputField::ScreenToLocal(Vector2 screen)
{
    Canvas* canvas = m_TextComponent != nullptr ? m_TextComponent->get_canvas() : nullptr;
    // Without a canvas the point comes back unchanged, while a camera canvas that has no camera
    // gives zero below.
    if (canvas == nullptr || !Object::op_Implicit(canvas))
        return screen;
    Transform* textTransform = m_TextComponent->get_transform();
    // In an overlay canvas screen points are already world points, so the inverse transform is
    // enough.
    if (canvas->get_renderMode() == RenderMode::ScreenSpaceOverlay)
        return Vector2::op_Implicit(textTransform->InverseTransformPoint(Vector2::op_Implicit(screen)));
    Camera* camera = canvas->get_worldCamera();
    if (camera == nullptr || !Object::op_Implicit(camera))
        return Vector2::get_zero();
    Ray ray = camera->ScreenPointToRay(Vector2::op_Implicit(screen));
    Plane plane{};
    // The plane of the text itself; a ray from the camera through the screen point meets it at the
    // place the user sees.
    plane._ctor(textTransform->get_forward(), textTransform->get_position());
    float distance = 0.0f;
    // The result is not tested. For a ray parallel to the plane the distance is zero, and the
    // point converted is the ray's origin.
    plane.Raycast(ray, &distance);
    return Vector2::op_Implicit(textTransform->InverseTransformPoint(ray.GetPoint(distance)));
}
}
