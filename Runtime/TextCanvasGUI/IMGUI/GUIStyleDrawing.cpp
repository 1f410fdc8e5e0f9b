/*
 * Paints a control in layers: a background image, then text and a content image, with carets,
 * selections or composition underlines between them when a text field has focus. Draw and
 * DrawWithTextSelection snap the rectangle, pick a look with ChooseState and pass both to the
 * layer methods. DrawWithControlID first works out hover, active and focus from the GUI state,
 * then calls Draw and records tooltips. The layers share the GUI clip rectangle, which is global
 * to them: DrawBackground sets it to the visible area, and a layer that narrows it puts it back
 * for the next one.
 */
#include <algorithm>
#include <cmath>

#include "Runtime/CameraRendering/GUITextureDrawing.h"
#include "Runtime/CoreServices/Color/ConvertColor.h"
#include "Runtime/CoreServices/Math/Matrix4x4.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/GraphicsDevice/SubMeshDrawing.h"
#include "Runtime/MeshesRenderers/Mesh.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/SceneGraph/Player/InputEvent.h"
#include "Runtime/ShaderProperties/FastPropertyName.h"
#include "Runtime/ShaderProperties/PassGlobals.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/TextCanvasGUI/IMGUI/GUIStyle.h"
#include "Runtime/TextCanvasGUI/IMGUI/GUIStyleResources.h"
#include "Runtime/TextCanvasGUI/IMGUI/GUIStyleSupport.h"
#include "Runtime/TextCanvasGUI/Text/Font.h"
#include "Runtime/TextCanvasGUI/Text/TextMeshGenerator.h"
#include "Runtime/TexturesImages/BuiltinTextures.h"
#include "Runtime/TexturesImages/Texture2D.h"

namespace
{
// A style loaded from a file names backgrounds that may not be loaded yet; they load when drawn.
Texture2D* ResolveBackground(const GUIStyleState& state)
{
    // An ID of 0 gives null without a lookup. HasBackground goes through here too, so merely
    // asking whether a state has a background can load it.
    return state.background != 0 ? PPtr<Texture2D>(state.background).Dereference() : nullptr;
}

bool HasBackground(const GUIStyleState& state)
{
    return ResolveBackground(state) != nullptr;
}

bool PointInRect(const Vector2f& p, const Rectf& r)
{
    // The left and top edges count as inside, the right and bottom edges do not, so adjoining
    // controls never both claim a point. A rectangle at x 10 with width 20 holds 10 but not 30.
    return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height;
}

Rectf IntersectRects(const Rectf& a, const Rectf& b)
{
    const float left = std::max(a.x, b.x);
    const float top = std::max(a.y, b.y);
    const float right = std::min(a.x + a.width, b.x + b.width);
    const float bottom = std::min(a.y + a.height, b.y + b.height);
    // Rectangles that do not meet give a size of zero, not a negative one: spans 0..10 and 20..30
    // give left 20, right 10 and width 0. DrawContent tests for this to skip drawing.
    return Rectf(left, top, std::max(right - left, 0.0f), std::max(bottom - top, 0.0f));
}

Rectf Moved(const Rectf& r, const Vector2f& by)
{
    return Rectf(r.x + by.x, r.y + by.y, r.width, r.height);
}

// The rectangle snapped to whole pixels, with the fixed sizes applied.
Rectf SnappedPosition(const GUIStyle& style, Rectf r)
{
    // Zero means "not fixed". The fixed sizes go in before snapping, because SnapGUIRect rounds
    // the right and bottom edges, which depend on them.
    if (style.fixedWidth != 0.0f)
        r.width = style.fixedWidth;
    if (style.fixedHeight != 0.0f)
        r.height = style.fixedHeight;
    return SnapGUIRect(r);
}

void FillWhite(const Rectf& r, const ColorRGBA& color)
{
    // Tinting a white texture yields the plain colour, and the clip material keeps the fill inside
    // the clip rectangle set at that moment.
    DrawGUITexture(r, GetBuiltinWhiteTexture(), ConvertColorToRGBA32(color), GetGUIClipMaterial());
}

void DrawTextMesh(const Rectf& textRect, TextMeshGenerator& generator, const ColorRGBA& color, const GUIStyle& style)
{
    Material* material = GetGUIClipTextMaterial();
    TextRenderingPrivate::Font* font = style.GetCurrentFont();
    Mesh* mesh = generator.GetMesh();
    if (material == nullptr || font == nullptr || mesh == nullptr)
        return;
    static const FastPropertyName colorName("_Color");
    static const FastPropertyName mainTexName("_MainTex");
    // The material is shared by text drawn in other fonts and colours, so both properties are set
    // anew here, and before SetPass applies the material.
    material->SetColor(colorName, color);
    material->SetTexture(mainTexName, Object::IDToPointer(font->GetTextureInstanceID()));
    // The mesh is moved into place by a matrix, so one cached layout can be drawn at different
    // positions without being rebuilt.
    const Vector2f offset = generator.GetTextOffset(textRect);
    Matrix4x4f translation;
    translation.SetTranslate(Vector3f(offset.x, offset.y, 0.0f));
    PassGlobals* globals = GetPassGlobals();
    // Without pass globals the loop body never runs. A pass that yields no bindings is skipped and
    // the remaining ones still draw.
    for (int32_t pass = 0; globals != nullptr && pass < material->GetPassCount(); ++pass)
    {
        const VertexInputBindings* bindings = material->SetPass(pass, *globals);
        if (bindings != nullptr)
            DrawMeshWithMatrixDefault(*bindings, mesh->GetDrawableMesh(), translation, -1, nullptr);
    }
}
}  // namespace

const GUIStyleState& GUIStyle::ChooseState(const GUIState& state, bool isHover, bool isActive, bool on,
                                           bool hasKeyboardFocus) const
{
    // The "on" states follow the plain ones in the same order, so adding the base picks the
    // matching one: kOnNormal (4) + kHover (1) is kOnHover (5). Reordering StateIndex would break
    // this.
    const int32_t base = on ? kOnNormal : kNormal;
    const GUIStyleState& hover = states[base + kHover];
    const GUIStyleState& focused = states[base + kFocused];
    const GUIStyleState& active = states[base + kActive];
    const GUIStyleState* candidate = nullptr;
    if (isHover && HasBackground(hover))
        candidate = &hover;
    // Focus overrides hover. A focused control without a focused background borrows the hover
    // look, even when the mouse is elsewhere.
    if (hasKeyboardFocus)
    {
        if (HasBackground(focused))
            candidate = &focused;
        else if (HasBackground(hover))
            candidate = &hover;
    }
    // Tested last so that it wins over hover and focus. It needs isHover as well, so a pressed
    // control loses its active look when the mouse leaves it.
    if (isHover && isActive && HasBackground(active))
        candidate = &active;
    // A state without a background is not picked even if it has its own text colour; only the
    // normal states can be returned that way. The on-normal state also needs a background,
    // otherwise a switched-on control falls back to kNormal.
    if (state.enabled == 0 || candidate == nullptr)
        candidate = on && HasBackground(states[kOnNormal]) ? &states[kOnNormal] : &states[kNormal];
    return *candidate;
}

void GUIStyle::DrawBackground(GUIState& state, const Rectf& r, const GUIStyleState& styleState) const
{
    // This comes before the early return on purpose: DrawContent relies on this clip when its
    // content fits, even if the state has no background to draw.
    SetGUIClipRect(state.clipState.GetVisibleRect());
    Texture2D* background = ResolveBackground(styleState);
    if (background == nullptr)
        return;
    const ColorRGBA color =
        HalvedWhenDisabled(state, MultiplyColors(state.color, state.backgroundColor));
    const RectOffset& o = offsets[kOverflow];
    const RectOffset& b = offsets[kBorder];
    // Overflow pushes the image outside the control without changing its layout. With left 2 and
    // right 3, a control 100 wide gets a background 105 wide that starts 2 further left.
    const Rectf grown(r.x - float(o.left), r.y - float(o.top), r.width + float(o.left) + float(o.right),
                      r.height + float(o.top) + float(o.bottom));
    DrawGUITexture(grown, background, b.left, b.right, b.top, b.bottom, ConvertColorToRGBA32(color),
                   GetGUIClipMaterial());
}

void GUIStyle::DrawContent(GUIState& state, const Rectf& r, const GUIContentData& content,
                           const GUIStyleState& styleState) const
{
    // The image takes the GUI and content colours but not the state's text colour, which tints the
    // text alone.
    const ColorRGBA imageColor =
        HalvedWhenDisabled(state, MultiplyColors(state.color, state.contentColor));
    const ColorRGBA textColor = HalvedWhenDisabled(
        state, MultiplyColors(styleState.textColor, MultiplyColors(state.color, state.contentColor)));
    TextMeshGenerator* generator = nullptr;
    Vector2f text(0, 0);
    if (imagePosition != kImageOnly && !content.text.empty())
    {
        // The whole control rectangle is passed, not the content rectangle, since GetGenerator
        // takes off the padding itself when it computes the wrap width.
        generator = GetGenerator(r, content, textColor);
        if (generator != nullptr)
            text = Vector2f(generator->GetBounds().width, generator->GetBounds().height);
    }
    const Vector2f image = GUIContentImageSize(*this, content);
    const Rectf contentRect = ContentRect(r);
    const GUIContentLayout layout = CalcContentRects(contentRect, image, text, imagePosition, alignment, contentOffset);

    const Rectf& visible = state.clipState.GetVisibleRect();
    // Clipping starts only when the content needs more room than it has. A content rectangle of
    // 100 by 20 clips content that needs 120 by 20 and leaves 90 by 20 alone.
    const bool clipped = clipping == kClip && (contentRect.width < layout.neededSize.x ||
                                               contentRect.height < layout.neededSize.y);
    if (clipped)
    {
        // The clip follows the scrolled content: it moves by both offsets first and is then cut to
        // the visible area, so it cannot reach outside the current GUI clip.
        const Vector2f shift(contentOffset.x + clipOffset.x, contentOffset.y + clipOffset.y);
        const Rectf clip = IntersectRects(Moved(contentRect, shift), visible);
        // Returning before SetGUIClipRect leaves the visible clip in place, so nothing needs
        // restoring on this path.
        if (clip.width <= 0.0f || clip.height <= 0.0f)
            return;
        SetGUIClipRect(clip);
    }
    // A width of zero marks a rectangle that CalcContentRects did not produce, here and for the
    // image below.
    if (generator != nullptr && layout.textRect.width > 0.0f)
        DrawTextMesh(layout.textRect, *generator, textColor, *this);
    if (layout.imageRect.width > 0.0f)
        DrawGUITexture(layout.imageRect, GetGUIContentImage(content), ConvertColorToRGBA32(imageColor),
                       GetGUIClipMaterial());
    if (clipped)
        SetGUIClipRect(visible);
}

void GUIStyle::Draw(GUIState& state, const Rectf& position, const GUIContentData& content, bool isHover,
                    bool isActive, bool on, bool hasKeyboardFocus) const
{
    const Rectf r = SnappedPosition(*this, position);
    const Rectf& visible = state.clipState.GetVisibleRect();
    // Rows scrolled out above or below are dropped before a background is looked up or text is
    // laid out. The test is vertical only; a control off to the side goes on to be drawn under the
    // clip. One that just touches an edge is kept.
    if (r.y + r.height < visible.y || r.y > visible.y + visible.height)
        return;
    // When hovering is not allowed the active look goes too, because ChooseState asks for hover
    // before it picks the active state.
    const bool hover = isHover && state.shared != nullptr && state.shared->mouseHoverAllowed;
    const GUIStyleState& chosen = ChooseState(state, hover, isActive, on, hasKeyboardFocus);
    DrawBackground(state, r, chosen);
    DrawContent(state, r, content, chosen);
}

void GUIStyle::DrawWithControlID(GUIState& state, const Rectf& position, const GUIContentData& content,
                                 int32_t controlID, bool on) const
{
    const Vector2f mouse = state.GetEvent().mousePosition;
    // A hot control of 0 means that no control holds the mouse.
    const int32_t hot = state.shared != nullptr ? state.shared->hotControl : 0;
    const bool inside = PointInRect(mouse, position);
    bool hover = false;
    if (inside && state.clipState.IsMouseInside())
    {
        // Marked even when another control is hot: the mouse is over this control whether or not
        // it may show hover.
        state.mouseUsed = 1;
        // While one control holds the mouse, the others do not light up. With control 7 hot,
        // control 5 under the mouse gets no hover; with none hot, it does.
        hover = controlID == hot || hot == 0;
    }
    const bool active = controlID == hot && inside && state.enabled != 0;
    const bool focused = controlID == state.keyboardControl && state.enabled != 0 && state.keyboardFocusAllowed != 0;
    Draw(state, position, content, hover, active, on, focused);
    // An empty tooltip leaves the stored ones untouched. Otherwise a later control simply
    // overwrites an earlier one, so where controls overlap the one drawn last supplies the text.
    if (content.tooltip.empty())
        return;
    // A hot control keeps its tooltip while the mouse is dragged off it.
    if (controlID == hot || (inside && state.clipState.IsMouseInside()))
        state.mouseTooltip = content.tooltip;
    if (focused)
        state.keyboardTooltip = content.tooltip;
}

Rectf GUIStyle::BeginSelectionClip(GUIState& state, const Rectf& r) const
{
    const Rectf& visible = state.clipState.GetVisibleRect();
    SetGUIClipRect(visible);
    const Rectf contentRect = ContentRect(r);
    // A style that does not clip keeps the visible clip and gets the plain content rectangle back,
    // so full-line fills still end at the content edges.
    if (clipping != kClip)
        return contentRect;
    const Rectf clip = Moved(IntersectRects(contentRect, visible),
                             Vector2f(contentOffset.x + clipOffset.x, contentOffset.y + clipOffset.y));
    SetGUIClipRect(clip);
    // Callers use the x and width of this rectangle as the left and right ends of lines that are
    // selected or underlined in full.
    return clip;
}

void GUIStyle::DrawSelection(GUIState& state, const Rectf& r, const GUIContentData& content, int32_t first,
                             int32_t last, const ColorRGBA& cursorColor, const ColorRGBA& selectionColor) const
{
    if (state.enabled == 0)
        return;
    const Rectf area = BeginSelectionClip(state, r);
    const float lineHeight = GetLineHeight();
    // GetCursorPixelPosition adds clipOffset to its result. Taking it off again leaves the content
    // offset alone, which is also what places the drawn text.
    auto pixel = [&](int32_t index) {
        const Vector2f p = GetCursorPixelPosition(r, content, index);
        return Vector2f(p.x - clipOffset.x, p.y - clipOffset.y);
    };
    const ColorRGBA guiColor = state.color;
    // Equal positions mean that nothing is selected, so a caret one unit wide is drawn instead.
    if (first == last)
    {
        Vector2f p = pixel(first);
        // A caret behind the last character can land on the control's right edge, where it would
        // not show. In a control spanning 0 to 100 it moves from 100 to 99.
        if (first == int32_t(content.text.size()) && p.x >= r.x + r.width)
            p.x -= 1.0f;
        FillWhite(Rectf(p.x, p.y, 1.0f, lineHeight), MultiplyColors(cursorColor, guiColor));
    }
    else
    {
        const ColorRGBA color = MultiplyColors(selectionColor, guiColor);
        // The two ends may come in either order, as when a selection was dragged backwards.
        const Vector2f a = pixel(std::min(first, last));
        const Vector2f b = pixel(std::max(first, last));
        const float left = area.x;
        const float right = area.x + area.width;
        // Equal y means that both ends lie on one line. The extra unit covers the end position
        // itself: from 10 to 30 the fill is 21 wide.
        if (a.y == b.y)
            FillWhite(Rectf(a.x, a.y, b.x - a.x + 1.0f, lineHeight), color);
        else
        {
            // A selection over several lines takes up to three fills: the rest of the first line,
            // a full-width block for the lines between, and the start of the last line. On
            // adjacent lines, such as y 0 and 16 with line height 16, the middle block has height
            // 0.
            FillWhite(Rectf(a.x, a.y, right - a.x, lineHeight), color);
            FillWhite(Rectf(left, a.y + lineHeight, area.width, b.y - a.y - lineHeight), color);
            // An end at the very start of a line selects nothing there, so no sliver is drawn.
            if (b.x != left)
                FillWhite(Rectf(left, b.y, b.x - left + 1.0f, lineHeight), color);
        }
    }
    // DrawContent runs next and counts on the visible clip being set.
    SetGUIClipRect(state.clipState.GetVisibleRect());
}

void GUIStyle::DrawCompositionUnderline(GUIState& state, const Rectf& r, const GUIContentData& content,
                                        const GUIStyleState& styleState, int32_t first, int32_t last) const
{
    if (state.enabled == 0)
        return;
    const Rectf area = BeginSelectionClip(state, r);
    const float lineHeight = GetLineHeight();
    const ColorRGBA color =
        MultiplyColors(styleState.textColor, MultiplyColors(state.color, state.contentColor));
    // Three percent of the line height, but at least 1: a line height of 20 gives 1, and 50 gives
    // 1.5.
    const float thickness = std::max(lineHeight * 0.03f, 1.0f);
    auto pixel = [&](int32_t index) {
        const Vector2f p = GetCursorPixelPosition(r, content, index);
        return Vector2f(p.x - clipOffset.x, p.y - clipOffset.y);
    };
    const Vector2f a = pixel(std::min(first, last));
    const Vector2f b = pixel(std::max(first, last));
    // Lines are stepped by the height rounded up to a whole number, so 15.3 advances by 16.
    const float lineStep = std::ceil(lineHeight);
    float y = a.y;
    float x = a.x;
    // A zero line height would never reach the last line.
    while (lineStep > 0.0f && y < b.y - 0.01f)
    {
        // The underline's lower edge sits at 95 percent of the line height. For height 20 and
        // thickness 1 it covers 18 to 19 below the top of the line.
        FillWhite(Rectf(x, y + lineHeight * 0.95f - thickness, area.x + area.width + 1.0f - x, thickness), color);
        y += lineStep;
        x = area.x;
    }
    // Draws the last line, or the only one when both ends share a line; x is then still the start
    // position.
    FillWhite(Rectf(x, y + lineHeight * 0.95f - thickness, b.x + 1.0f - x, thickness), color);
    SetGUIClipRect(state.clipState.GetVisibleRect());
}

void GUIStyle::DrawWithTextSelection(GUIState& state, const Rectf& position, const GUIContentData& content,
                                     bool isHover, bool isActive, bool on, bool hasKeyboardFocus,
                                     bool drawSelectionAsComposition, int32_t firstPosition, int32_t lastPosition,
                                     const ColorRGBA& cursorColor, const ColorRGBA& selectionColor) const
{
    const Rectf r = SnappedPosition(*this, position);
    const bool hover = isHover && state.shared != nullptr && state.shared->mouseHoverAllowed;
    const GUIStyleState& chosen = ChooseState(state, hover, isActive, on, hasKeyboardFocus);
    DrawBackground(state, r, chosen);
    // The selection goes in between background and content, so the text is painted over the
    // highlight.
    if (hasKeyboardFocus)
    {
        if (drawSelectionAsComposition)
        {
            DrawCompositionUnderline(state, r, content, chosen, firstPosition, lastPosition);
            // Passing the same position twice makes DrawSelection draw just a caret, at the end of
            // the composed text.
            DrawSelection(state, r, content, lastPosition, lastPosition, cursorColor, selectionColor);
        }
        else
            DrawSelection(state, r, content, firstPosition, lastPosition, cursorColor, selectionColor);
    }
    DrawContent(state, r, content, chosen);
}

void GUIStyle::DrawCursor(GUIState& state, const Rectf& position, const GUIContentData& content, int32_t index,
                          const ColorRGBA& color) const
{
    if (state.enabled == 0)
        return;
    // The position is used as passed, with no snapping or fixed size, and the caret is drawn under
    // whatever clip rectangle is already set.
    const Vector2f p = GetCursorPixelPosition(position, content, index);
    FillWhite(Rectf(p.x - clipOffset.x, p.y - clipOffset.y, 1.0f, GetLineHeight()),
              MultiplyColors(color, state.color));
}
