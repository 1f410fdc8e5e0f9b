#include "Managed/EngineAPI/Components/TextGenerator.h"

#include <algorithm>

#include "Managed/EngineAPI/Components/Font.h"
#include "Managed/EngineAPI/Components/TextGeneratorInternalCalls.h"
#include "Managed/EngineAPI/Diagnostics/Debug.h"
#include "Managed/EngineAPI/EngineImage.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IEnumerator.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/InternalCalls.h"
#include "Platform/Xelcor/ManagedException.h"
#include "Platform/Xelcor/SemanticChecks.h"

namespace OrvexEngine::InternalCalls
{
ORVEX_TEXT_GENERATOR_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
}

XELCOR_DEFINE_CLASS(OrvexEngine::TextGenerator, OrvexEngine::kEngineImageName, "OrvexEngine", "TextGenerator", System::Object)
{
    using OrvexEngine::TextGenerator;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Implements<System::IDisposable>();
    c.Field<&TextGenerator::m_Ptr>("m_Ptr", kFieldPrivate);
    c.Field<&TextGenerator::m_LastString>("m_LastString", kFieldPrivate);
    c.Field<&TextGenerator::m_LastSettings>("m_LastSettings", kFieldPrivate);
    c.Field<&TextGenerator::m_HasGenerated>("m_HasGenerated", kFieldPrivate);
    c.Field<&TextGenerator::m_LastValid>("m_LastValid", kFieldPrivate);
    c.Field<&TextGenerator::m_Verts>("m_Verts", kFieldPrivate);
    c.Field<&TextGenerator::m_Characters>("m_Characters", kFieldPrivate);
    c.Field<&TextGenerator::m_Lines>("m_Lines", kFieldPrivate);
    c.Field<&TextGenerator::m_CachedVerts>("m_CachedVerts", kFieldPrivate);
    c.Field<&TextGenerator::m_CachedCharacters>("m_CachedCharacters", kFieldPrivate);
    c.Field<&TextGenerator::m_CachedLines>("m_CachedLines", kFieldPrivate);
    c.Constructor<static_cast<void (TextGenerator::*)()>(&TextGenerator::_ctor)>();
    c.Constructor<static_cast<void (TextGenerator::*)(int32_t)>(&TextGenerator::_ctor)>();
    c.Virtual<&TextGenerator::Dispose>("Dispose");
    c.Virtual<&TextGenerator::Finalize>("Finalize", kMethodFamily);
    c.Method<&TextGenerator::Invalidate>("Invalidate");
    c.Method<&TextGenerator::Populate>("Populate");
    c.Method<&TextGenerator::GetPreferredWidth>("GetPreferredWidth");
    c.Method<&TextGenerator::GetPreferredHeight>("GetPreferredHeight");
    c.Method<&TextGenerator::GetVertices>("GetVertices");
    c.Method<&TextGenerator::GetCharacters>("GetCharacters");
    c.Method<&TextGenerator::GetLines>("GetLines");
    c.Method<&TextGenerator::PopulateAlways>("PopulateAlways", kMethodPrivate);
    c.Method<&TextGenerator::ValidatedSettings>("ValidatedSettings", kMethodPrivate);
    c.Property<&TextGenerator::get_verts>("verts");
    c.Property<&TextGenerator::get_characters>("characters");
    c.Property<&TextGenerator::get_lines>("lines");
    c.Property<&TextGenerator::get_rectExtents>("rectExtents");
    c.Property<&TextGenerator::get_vertexCount>("vertexCount");
    c.Property<&TextGenerator::get_characterCount>("characterCount");
    c.Property<&TextGenerator::get_lineCount>("lineCount");
    c.Property<&TextGenerator::get_characterCountVisible>("characterCountVisible");
}

namespace OrvexEngine
{
using namespace InternalCalls;

namespace
{
constexpr int32_t kDefaultTextCapacity = 50;
constexpr int32_t kInitialLineCapacity = 20;
constexpr int32_t kVerticesPerQuad = 4;
constexpr int32_t kOverflow = 1;

XelcorObject* RawList(System::Object* list) { return reinterpret_cast<XelcorObject*>(list); }
}  // namespace

void TextGenerator::_ctor() { _ctor(kDefaultTextCapacity); }

void TextGenerator::_ctor(int32_t initialCapacity)
{
    m_Verts = xelcor::New<List<UIVertex>>(xelcor::CheckedMultiply(xelcor::CheckedAdd(initialCapacity, 1), kVerticesPerQuad));
    m_Characters = xelcor::New<List<UICharInfo>>(xelcor::CheckedAdd(initialCapacity, 1));
    m_Lines = xelcor::New<List<UILineInfo>>(kInitialLineCapacity);
    TextGenerator_Init::Invoke(this);
}

void TextGenerator::Dispose() { TextGenerator_Dispose_cpp::Invoke(this); }

void TextGenerator::Finalize()
{
    // A finalizer must not let an exception out onto the collector's finalizer point.
    try
    {
        xelcor::CallVirtual<&System::IDisposable::Dispose>(reinterpret_cast<System::IDisposable*>(this));
    }
    catch (const xelcor::ManagedException&)
    {
    }
    System::Object::Finalize();
}

bool TextGenerator::Populate(System::String* str, TextGenerationSettings settings)
{
    if (m_HasGenerated && System::String::op_Equality(str, m_LastString) && settings.Equals(m_LastSettings))
        return m_LastValid;
    return PopulateAlways(str, settings);
}

TextGenerationSettings TextGenerator::ValidatedSettings(TextGenerationSettings settings)
{
    if (OrvexEngine::Object::op_Implicit(settings.font) && settings.font->get_dynamic())
        return settings;
    if (settings.fontSize != 0 || settings.fontStyle != FontStyle::Normal)
    {
        Debug::LogWarning(System::String::FromUtf8("Font size and style overrides are only supported for dynamic fonts."),
                          settings.font);
        settings.fontSize = 0;
        settings.fontStyle = FontStyle::Normal;
    }
    if (settings.resizeTextForBestFit)
    {
        Debug::LogWarning(System::String::FromUtf8("BestFit is only supported for dynamic fonts."), settings.font);
        settings.resizeTextForBestFit = false;
    }
    return settings;
}

bool TextGenerator::PopulateAlways(System::String* str, TextGenerationSettings settings)
{
    m_LastString = str;
    m_HasGenerated = true;
    m_CachedVerts = false;
    m_CachedCharacters = false;
    m_CachedLines = false;
    m_LastSettings = settings;
    TextGenerationSettings valid = ValidatedSettings(settings);
    m_LastValid = TextGenerator_INTERNAL_CALL_Populate_Internal_cpp::Invoke(
        this, str, valid.font, &valid.color, valid.fontSize, valid.scaleFactor, valid.lineSpacing,
        int32_t(valid.fontStyle), valid.richText, valid.resizeTextForBestFit, valid.resizeTextMinSize,
        valid.resizeTextMaxSize, valid.verticalOverflow, valid.horizontalOverflow, valid.updateBounds,
        int32_t(valid.textAnchor), valid.generationExtents.x, valid.generationExtents.y, valid.pivot.x, valid.pivot.y,
        valid.generateOutOfBounds, valid.alignByGeometry);
    return m_LastValid;
}

float TextGenerator::GetPreferredWidth(System::String* str, TextGenerationSettings settings)
{
    settings.horizontalOverflow = kOverflow;
    settings.verticalOverflow = kOverflow;
    settings.updateBounds = true;
    Populate(str, settings);
    return get_rectExtents().m_Width;
}

float TextGenerator::GetPreferredHeight(System::String* str, TextGenerationSettings settings)
{
    settings.verticalOverflow = kOverflow;
    settings.updateBounds = true;
    Populate(str, settings);
    return get_rectExtents().m_Height;
}

TextGenerator::List<UIVertex>* TextGenerator::get_verts()
{
    if (!m_CachedVerts)
    {
        GetVertices(m_Verts);
        m_CachedVerts = true;
    }
    return m_Verts;
}

TextGenerator::List<UICharInfo>* TextGenerator::get_characters()
{
    if (!m_CachedCharacters)
    {
        GetCharacters(m_Characters);
        m_CachedCharacters = true;
    }
    return m_Characters;
}

TextGenerator::List<UILineInfo>* TextGenerator::get_lines()
{
    if (!m_CachedLines)
    {
        GetLines(m_Lines);
        m_CachedLines = true;
    }
    return m_Lines;
}

void TextGenerator::GetVertices(List<UIVertex>* vertices) { TextGenerator_GetVerticesInternal::Invoke(this, RawList(vertices)); }
void TextGenerator::GetCharacters(List<UICharInfo>* characters)
{
    TextGenerator_GetCharactersInternal::Invoke(this, RawList(characters));
}
void TextGenerator::GetLines(List<UILineInfo>* lines) { TextGenerator_GetLinesInternal::Invoke(this, RawList(lines)); }

Rect TextGenerator::get_rectExtents()
{
    Rect result{};
    TextGenerator_INTERNAL_get_rectExtents::Invoke(this, &result);
    return result;
}

int32_t TextGenerator::get_vertexCount() { return TextGenerator_get_vertexCount::Invoke(this); }
int32_t TextGenerator::get_characterCount() { return TextGenerator_get_characterCount::Invoke(this); }
int32_t TextGenerator::get_lineCount() { return TextGenerator_get_lineCount::Invoke(this); }

int32_t TextGenerator::get_characterCountVisible()
{
    if (System::String::IsNullOrEmpty(m_LastString))
        return 0;
    const int32_t drawn = std::max(0, (get_vertexCount() - kVerticesPerQuad) / kVerticesPerQuad);
    return std::min(m_LastString->get_Length(), drawn);
}
}
