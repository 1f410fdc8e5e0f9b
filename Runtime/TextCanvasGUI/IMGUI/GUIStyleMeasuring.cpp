/*
 * Answers how large a control's content is and where its characters lie, and supplies the font and
 * text layout that drawing uses too. The text queries meet in GetGenerator, which turns the style,
 * the text and a rectangle into one layout request, so measured and drawn text agree. Size queries
 * combine the text bounds with the image size by image position, then add padding unless a fixed
 * size replaces the result. Color tints and the pixel scale come from the current GUI state, so it
 * must be set up before measuring. Without text rendering or a font, text measures as zero.
 */
#include <algorithm>
#include <cmath>

#include "Runtime/CoreServices/Color/ConvertColor.h"
#include "Runtime/CoreServices/Modules/ITextRendering.h"
#include "Runtime/CoreServices/Modules/ModuleInterfaces.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/TextCanvasGUI/IMGUI/GUIStyle.h"
#include "Runtime/TextCanvasGUI/IMGUI/GUIStyleResources.h"
#include "Runtime/TextCanvasGUI/IMGUI/GUIStyleSupport.h"
#include "Runtime/TextCanvasGUI/Text/Font.h"
#include "Runtime/TextCanvasGUI/Text/TextLayoutState.h"
#include "Runtime/TextCanvasGUI/Text/TextMeshGenerator.h"
#include "Runtime/TexturesImages/Texture.h"

namespace
{
constexpr float kGUITabSize = 16.0f;
constexpr float kWrappedMinimumWidth = 32.0f;
// Tall enough that the box seldom limits the image scale in GetGenerator: an image up to 1000 high
// is not shrunk by height, so the width alone decides how the text wraps.
constexpr float kCalcHeightBoxHeight = 1000.0f;

using TextRenderingPrivate::Font;

Font* ResolveFont(int32_t instanceID)
{
    return instanceID != 0 ? CastToObjectClass<Font>(Object::IDToPointer(instanceID)) : nullptr;
}

}  // namespace

Texture* GetGUIContentImage(const GUIContentData& content)
{
    // The cast gives null if the ID belongs to an object that is not a texture.
    return content.image != 0 ? dynamic_cast<Texture*>(Object::IDToPointer(content.image)) : nullptr;
}

Vector2f GUIContentImageSize(const GUIStyle& style, const GUIContentData& content)
{
    // A text-only style reports no image even if the content has one, so callers need no check of
    // their own.
    if (style.imagePosition == GUIStyle::kTextOnly)
        return Vector2f(0, 0);
    const Texture* image = GetGUIContentImage(content);
    return image != nullptr ? Vector2f(float(image->GetSourceWidth()), float(image->GetSourceHeight())) : Vector2f(0, 0);
}

Rectf GUIStyle::ContentRect(const Rectf& r) const
{
    const RectOffset& p = offsets[kPadding];
    // The padding comes off both sides: a width of 100 with left 4 and right 6 leaves 90, starting
    // 4 further right.
    return Rectf(r.x + float(p.left), r.y + float(p.top), r.width - float(p.left) - float(p.right),
                 r.height - float(p.top) - float(p.bottom));
}

Font* GUIStyle::GetCurrentFont() const
{
    // The IDs are resolved on each call and no font pointer is kept, so a style whose own font is
    // gone moves on to the next choice.
    if (Font* own = ResolveFont(font))
        return own;
    if (Font* fallback = ResolveFont(GetGUIDefaultFontID()))
        return fallback;
    return GetGUIBuiltinFont();
}

TextMeshGenerator* GUIStyle::GetGenerator(const Rectf& r, const GUIContentData& content, const ColorRGBA& color) const
{
    ITextRendering* text = GetTextRenderingInterface();
    if (text == nullptr)
        return nullptr;
    // A style that does not wrap sends 0 as its wrap width.
    float wrapWidth = 0.0f;
    if (wordWrap)
    {
        if (imagePosition == kImageOnly)
            return nullptr;
        wrapWidth = ContentRect(r).width;
        const Vector2f image = GUIContentImageSize(*this, content);
        // An image on the left takes room from the text at its drawn size, which is scaled down to
        // fit the control but never up. In a control of 200 by 32 without padding, a 64 by 64
        // image has scale min(0.5, 3.125) = 0.5, so it takes 32 before rounding and leaves 168 for
        // the text.
        if (imagePosition == kImageLeft && image.x > 0.0f)
            wrapWidth -= RoundToGUIPixel(image.x * std::min(std::max(std::min(r.height / image.y, r.width / image.x), 0.0f), 1.0f));
    }
    Font* currentFont = GetCurrentFont();
    if (currentFont == nullptr)
        return nullptr;
    TextMeshRequest request;
    // char16_t and uint16_t have the same width, so the text needs no conversion. The length
    // counts UTF-16 units, so a surrogate pair counts as two.
    request.text = reinterpret_cast<const uint16_t*>(content.text.data());
    request.length = int32_t(content.text.size());
    request.font = currentFont;
    request.anchor = alignment;
    request.alignment = kTextAlignmentFromAnchor;
    request.richText = richText;
    request.pixelCorrect = true;
    request.color = ConvertColorToRGBA32(color);
    request.wrapWidth = wrapWidth;
    request.tabSize = kGUITabSize;
    request.lineSpacing = 1.0f;
    // The scale is part of the request, so the same style can be laid out differently when the GUI
    // state's pixel density changes.
    request.pixelsPerPoint = GetCurrentGUIState().pixelsPerPoint;
    request.fontSize = fontSize;
    request.style = fontStyle;
    return text->GetGenerator(request);
}

ColorRGBA GUIStyle::MeasuringColor(const GUIState& state) const
{
    // Repeats the tint that DrawContent gives the text of the normal state. The colour belongs to
    // the layout request, so measuring asks for the same layout that drawing a control in that
    // state does.
    const ColorRGBA tinted = MultiplyColors(MultiplyColors(states[kNormal].textColor, state.color),
                                            state.contentColor);
    return HalvedWhenDisabled(state, tinted);
}

Vector2f GUIStyle::TextSize(const Rectf& r, const GUIContentData& content, const ColorRGBA& color) const
{
    // Settled before any layout is requested, so empty text does not need a font.
    if (imagePosition == kImageOnly || content.text.empty())
        return Vector2f(0, 0);
    const TextMeshGenerator* generator = GetGenerator(r, content, color);
    return generator != nullptr ? Vector2f(generator->GetBounds().width, generator->GetBounds().height) : Vector2f(0, 0);
}

float GUIStyle::GetLineHeight() const
{
    const Font* currentFont = GetCurrentFont();
    // Zero without a font; loops that step by line height have to guard against it, as
    // DrawCompositionUnderline does.
    return currentFont != nullptr ? TextLayoutState::LineHeightOf(*currentFont, fontSize) : 0.0f;
}

int32_t GUIStyle::GetNumCharactersThatFitWithinWidth(const std::u16string& text, float width) const
{
    ITextRendering* rendering = GetTextRenderingInterface();
    if (rendering == nullptr)
        return 0;
    const RectOffset& p = offsets[kPadding];
    // The width given is that of the whole control, so the padding comes off first: 100 with 5 on
    // either side leaves 90 for characters.
    return rendering->GetCharacterIndexAtWidth(GetCurrentFont(), reinterpret_cast<const uint16_t*>(text.data()),
                                               int32_t(text.size()), fontSize, fontStyle,
                                               width - float(p.left) - float(p.right));
}

Vector2f GUIStyle::GetCursorPixelPosition(const Rectf& r, const GUIContentData& content, int32_t index) const
{
    ITextRendering* rendering = GetTextRenderingInterface();
    // The generator gets the full control rectangle and the cursor query gets the content
    // rectangle. Mixing them up would take the padding off twice or not at all.
    TextMeshGenerator* generator = GetGenerator(r, content, MeasuringColor(GetCurrentGUIState()));
    if (rendering == nullptr || generator == nullptr)
        return Vector2f(0, 0);
    const Vector2f position = rendering->GetCursorPosition(*generator, ContentRect(r), index);
    // Both offsets are included in the result. Drawing code that needs the position without
    // clipOffset subtracts it again.
    return Vector2f(position.x + contentOffset.x + clipOffset.x, position.y + contentOffset.y + clipOffset.y);
}

int32_t GUIStyle::GetCursorStringIndex(const Rectf& r, const GUIContentData& content, const Vector2f& point) const
{
    ITextRendering* rendering = GetTextRenderingInterface();
    TextMeshGenerator* generator = GetGenerator(r, content, MeasuringColor(GetCurrentGUIState()));
    if (rendering == nullptr || generator == nullptr)
        return 0;
    // Undoes the offsets that GetCursorPixelPosition adds, so a point returned there maps back to
    // the same place in the text.
    const Vector2f local(point.x - contentOffset.x - clipOffset.x, point.y - contentOffset.y - clipOffset.y);
    return rendering->GetCursorIndex(*generator, ContentRect(r), local);
}

Vector2f GUIStyle::CalcSize(const GUIContentData& content) const
{
    // A constraint of zero means unlimited, so the image keeps its full size.
    return CalcSizeWithConstraints(content, Vector2f(0, 0));
}

Vector2f GUIStyle::CalcSizeWithConstraints(const GUIContentData& content, const Vector2f& constraints) const
{
    // With both sizes fixed the content cannot matter, and no text is laid out.
    if (fixedWidth != 0.0f && fixedHeight != 0.0f)
        return Vector2f(fixedWidth, fixedHeight);
    const Vector2f text = TextSize(Rectf(0, 0, 0, 0), content, MeasuringColor(GetCurrentGUIState()));
    Vector2f image = GUIContentImageSize(*this, content);
    const float cw = constraints.x;
    const float ch = constraints.y;
    Vector2f size;
    switch (imagePosition)
    {
        case kImageLeft:
            if (image.x > 0.0f)
            {
                // Height limits the image when it is too tall, unless the width is exceeded too
                // and is at least as tight a limit. A 100 by 50 image with a height limit of 25
                // and no width limit becomes 50 by 25.
                if (ch > 0.0f && image.y > ch && !(cw > 0.0f && text.x + image.x > cw && ch / image.y >= cw / image.x))
                {
                    image.x = image.x * ch / image.y;
                    image.y = ch;
                }
                else if (cw > 0.0f && text.x + image.x > cw)
                {
                    // The text keeps its width and the image gets what is left. With limit 100,
                    // text 40 wide and an 80 by 40 image, the image becomes 60 by 30. Its height
                    // is computed first because it needs the old width.
                    const float limited = cw - text.x;
                    image.y = image.y * limited / image.x;
                    image.x = limited;
                }
            }
            size = Vector2f(text.x + image.x, std::max(text.y, image.y));
            break;
        case kImageAbove:
            if (image.y > 0.0f)
            {
                if (ch > 0.0f && text.y + image.y > ch && !(cw > 0.0f && image.x > cw && ch / image.y >= cw / image.x))
                {
                    // Here the text takes its height first. A 64 by 64 image over text 16 high,
                    // limited to 48, shrinks to 32 by 32, for a total height of 48.
                    image.x = image.x * (ch - text.y) / image.y;
                    image.y = ch - text.y;
                }
                else if (cw > 0.0f && (ch > 0.0f && text.y + image.y > ch ? image.x > cw : text.x > cw))
                {
                    image.y = image.y * cw / image.x;
                    image.x = cw;
                }
            }
            size = Vector2f(std::max(text.x, image.x), text.y + image.y);
            break;
        case kImageOnly:
            size = image;
            break;
        default:
            size = text;
            break;
    }
    // Empty content still gets the height of one line, so an empty field does not collapse to its
    // padding.
    if (imagePosition != kImageOnly && content.image == 0 && content.text.empty())
        size.y = GetLineHeight();
    const RectOffset& p = offsets[kPadding];
    // A fixed size already includes the padding, so padding is added only to a measured one.
    return Vector2f(fixedWidth != 0.0f ? fixedWidth : size.x + float(p.left) + float(p.right),
                    fixedHeight != 0.0f ? fixedHeight : size.y + float(p.top) + float(p.bottom));
}

float GUIStyle::CalcHeight(const GUIContentData& content, float width) const
{
    if (fixedHeight != 0.0f)
        return fixedHeight;
    // The width matters only to a wrapping style, where it sets the line breaks and so the number
    // of lines.
    const float textHeight = TextSize(Rectf(0, 0, width, kCalcHeightBoxHeight), content,
                                      MeasuringColor(GetCurrentGUIState())).y;
    const float imageHeight = GUIContentImageSize(*this, content).y;
    float height;
    switch (imagePosition)
    {
        case kImageLeft: height = std::max(imageHeight, textHeight); break;
        case kImageAbove: height = imageHeight + textHeight; break;
        case kImageOnly: height = imageHeight; break;
        default: height = textHeight; break;
    }
    const RectOffset& p = offsets[kPadding];
    return height + float(p.top) + float(p.bottom);
}

void GUIStyle::CalcMinMaxWidth(const GUIContentData& content, float& minWidth, float& maxWidth) const
{
    if (fixedWidth != 0.0f)
    {
        minWidth = maxWidth = fixedWidth;
        return;
    }
    // On this path minWidth and maxWidth keep the values the caller put in them, so the caller has
    // to initialise both.
    if (GetTextRenderingInterface() == nullptr)
        return;
    float textWidth = 0.0f;
    if (imagePosition != kImageOnly && !content.text.empty())
    {
        // Measured unwrapped, whatever the style's wrapping.
        GUIStyle unwrapped = *this;
        // GetGenerator reads wordWrap from the style itself, so a copy is changed and this style
        // stays as it is.
        unwrapped.wordWrap = false;
        textWidth = unwrapped.TextSize(Rectf(0, 0, 0, 0), content, ColorRGBA(1, 1, 1, 1)).x;
    }
    // Wrapping text can be squeezed down to 32, or to its own width if that is smaller. Text 200
    // wide gives 32 to 200, and text 20 wide gives 20 for both.
    float low = wordWrap ? std::min(textWidth, kWrappedMinimumWidth) : textWidth;
    float high = textWidth;
    const float imageWidth = GUIContentImageSize(*this, content).x;
    if (imageWidth > 0.0f)
    {
        switch (imagePosition)
        {
            case kImageOnly: low = high = imageWidth; break;
            case kImageAbove: low = std::max(low, imageWidth); high = std::max(high, imageWidth); break;
            // An image beside the text widens both limits. A 16 wide image turns 32 to 200 into 48
            // to 216, whereas an image above only raises a limit that is narrower than itself.
            case kImageLeft: low += imageWidth; high += imageWidth; break;
            default: break;
        }
    }
    const RectOffset& p = offsets[kPadding];
    minWidth = low + float(p.left) + float(p.right);
    maxWidth = high + float(p.left) + float(p.right);
}
