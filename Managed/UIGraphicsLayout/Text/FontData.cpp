/*
 * Registers the font settings class with the managed runtime, builds the default settings and
 * brings loaded sizes into range. The registration binds managed field, method and property names
 * to the C++ members, and marks the fields to be stored. Loaded data passes through
 * OnAfterDeserialize, while a new text starts from get_defaultFontData, whose values already
 * satisfy the same size limits.
 */
#include "Managed/UIGraphicsLayout/Text/FontData.h"

#include "Managed/EngineAPI/Components/Font.h"
#include "Managed/EngineAPI/ISerializationCallbackReceiver.h"
#include "Managed/EngineAPI/Math/Mathf.h"
#include "Managed/EngineAPI/ScriptAttributes.h"
#include "Managed/UIBase/UIImage.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(OrvexEngine::UI::FontData, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI", "FontData", System::Object)
{
    using F = OrvexEngine::UI::FontData;
    using OrvexEngine::SerializeField;
    using OrvexEngine::Serialization::FormerlySerializedAsAttribute;
    c.Flags(kTypeAttributePublic | kTypeAttributeSerializable);
    // Goes with the two serialization virtuals registered below; without the interface the runtime
    // would have no such contract through which to reach the size clamping.
    c.Implements<OrvexEngine::ISerializationCallbackReceiver>();
    // The field is private, so SerializeField is what gets it stored. The second attribute names
    // the key under which older data holds the value; dropping it would lose that value when such
    // data is loaded.
    c.Field<&F::m_Font>("m_Font", kFieldPrivate).Attribute<SerializeField>().Attribute<FormerlySerializedAsAttribute>("font");
    c.Field<&F::m_FontSize>("m_FontSize", kFieldPrivate).Attribute<SerializeField>().Attribute<FormerlySerializedAsAttribute>("fontSize");
    c.Field<&F::m_FontStyle>("m_FontStyle", kFieldPrivate).Attribute<SerializeField>().Attribute<FormerlySerializedAsAttribute>("fontStyle");
    c.Field<&F::m_BestFit>("m_BestFit", kFieldPrivate).Attribute<SerializeField>();
    c.Field<&F::m_MinSize>("m_MinSize", kFieldPrivate).Attribute<SerializeField>();
    c.Field<&F::m_MaxSize>("m_MaxSize", kFieldPrivate).Attribute<SerializeField>();
    c.Field<&F::m_Alignment>("m_Alignment", kFieldPrivate).Attribute<SerializeField>().Attribute<FormerlySerializedAsAttribute>("alignment");
    c.Field<&F::m_AlignByGeometry>("m_AlignByGeometry", kFieldPrivate).Attribute<SerializeField>();
    c.Field<&F::m_RichText>("m_RichText", kFieldPrivate).Attribute<SerializeField>().Attribute<FormerlySerializedAsAttribute>("richText");
    c.Field<&F::m_HorizontalOverflow>("m_HorizontalOverflow", kFieldPrivate).Attribute<SerializeField>();
    c.Field<&F::m_VerticalOverflow>("m_VerticalOverflow", kFieldPrivate).Attribute<SerializeField>();
    c.Field<&F::m_LineSpacing>("m_LineSpacing", kFieldPrivate).Attribute<SerializeField>();
    c.Constructor<&F::_ctor>();
    c.Virtual<&F::OnBeforeSerialize>("OnBeforeSerialize");
    c.Virtual<&F::OnAfterDeserialize>("OnAfterDeserialize");
    c.Property<&F::get_font, &F::set_font>("font");
    c.Property<&F::get_fontSize, &F::set_fontSize>("fontSize");
    c.Property<&F::get_fontStyle, &F::set_fontStyle>("fontStyle");
    c.Property<&F::get_bestFit, &F::set_bestFit>("bestFit");
    c.Property<&F::get_minSize, &F::set_minSize>("minSize");
    c.Property<&F::get_maxSize, &F::set_maxSize>("maxSize");
    c.Property<&F::get_alignment, &F::set_alignment>("alignment");
    c.Property<&F::get_alignByGeometry, &F::set_alignByGeometry>("alignByGeometry");
    c.Property<&F::get_richText, &F::set_richText>("richText");
    c.Property<&F::get_horizontalOverflow, &F::set_horizontalOverflow>("horizontalOverflow");
    c.Property<&F::get_verticalOverflow, &F::set_verticalOverflow>("verticalOverflow");
    c.Property<&F::get_lineSpacing, &F::set_lineSpacing>("lineSpacing");
    // Registered with a getter alone; each read builds another object.
    c.Property<&F::get_defaultFontData>("defaultFontData");
}

namespace OrvexEngine::UI
{
// Returns a new object on each call, so a text can change its settings without touching those of
// another. No font is assigned here; the owner has to supply one. The sizes obey 10 <= 14 <= 40,
// so the clamping after a load leaves them as they are.
FontData* FontData::get_defaultFontData()
{
    FontData* fontData = xelcor::New<FontData>();
    fontData->m_FontSize = 14;
    fontData->m_LineSpacing = 1.0f;
    fontData->m_FontStyle = FontStyle::Normal;
    fontData->m_BestFit = false;
    fontData->m_MinSize = 10;
    fontData->m_MaxSize = 40;
    fontData->m_Alignment = TextAnchor::UpperLeft;
    fontData->m_HorizontalOverflow = 0;
    fontData->m_VerticalOverflow = 0;
    fontData->m_RichText = true;
    fontData->m_AlignByGeometry = false;
    return fontData;
}

void FontData::OnAfterDeserialize()
{
    // The font size must be clamped first, because it is the upper bound of the minimum and the
    // lower bound of the maximum. A loaded size of 400 with minimum -5 and maximum 20 becomes 300,
    // 0 and 300; a size of 14 with minimum 20 and maximum 12 becomes 14, 14 and 14.
    m_FontSize = Mathf::Clamp(m_FontSize, 0, kMaxFontSize);
    m_MinSize = Mathf::Clamp(m_MinSize, 0, m_FontSize);
    m_MaxSize = Mathf::Clamp(m_MaxSize, m_FontSize, kMaxFontSize);
}
}
