#include "Managed/EngineAPI/Components/TextGenerationSettings.h"

#include "Managed/EngineAPI/Components/Font.h"
#include "Managed/EngineAPI/EngineImage.h"
#include "Managed/EngineAPI/Math/Mathf.h"

XELCOR_DEFINE_CLASS(OrvexEngine::TextGenerationSettings, OrvexEngine::kEngineImageName, "OrvexEngine",
                    "TextGenerationSettings", System::ValueType)
{
    using OrvexEngine::TextGenerationSettings;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Field<&TextGenerationSettings::font>("font");
    c.Field<&TextGenerationSettings::color>("color");
    c.Field<&TextGenerationSettings::fontSize>("fontSize");
    c.Field<&TextGenerationSettings::lineSpacing>("lineSpacing");
    c.Field<&TextGenerationSettings::richText>("richText");
    c.Field<&TextGenerationSettings::scaleFactor>("scaleFactor");
    c.Field<&TextGenerationSettings::fontStyle>("fontStyle");
    c.Field<&TextGenerationSettings::textAnchor>("textAnchor");
    c.Field<&TextGenerationSettings::alignByGeometry>("alignByGeometry");
    c.Field<&TextGenerationSettings::resizeTextForBestFit>("resizeTextForBestFit");
    c.Field<&TextGenerationSettings::resizeTextMinSize>("resizeTextMinSize");
    c.Field<&TextGenerationSettings::resizeTextMaxSize>("resizeTextMaxSize");
    c.Field<&TextGenerationSettings::updateBounds>("updateBounds");
    c.Field<&TextGenerationSettings::verticalOverflow>("verticalOverflow");
    c.Field<&TextGenerationSettings::horizontalOverflow>("horizontalOverflow");
    c.Field<&TextGenerationSettings::generationExtents>("generationExtents");
    c.Field<&TextGenerationSettings::pivot>("pivot");
    c.Field<&TextGenerationSettings::generateOutOfBounds>("generateOutOfBounds");
    c.Method<&TextGenerationSettings::Equals>("Equals");
    c.Method<&TextGenerationSettings::CompareColors>("CompareColors", kMethodPrivate);
    c.Method<&TextGenerationSettings::CompareVector2>("CompareVector2", kMethodPrivate);
}

namespace OrvexEngine
{
bool TextGenerationSettings::CompareColors(Color left, Color right)
{
    return Mathf::Approximately(left.r, right.r) && Mathf::Approximately(left.g, right.g) &&
           Mathf::Approximately(left.b, right.b) && Mathf::Approximately(left.a, right.a);
}

bool TextGenerationSettings::CompareVector2(Vector2 left, Vector2 right)
{
    return Mathf::Approximately(left.x, right.x) && Mathf::Approximately(left.y, right.y);
}

bool TextGenerationSettings::Equals(TextGenerationSettings other)
{
    return CompareColors(color, other.color) && fontSize == other.fontSize &&
           Mathf::Approximately(scaleFactor, other.scaleFactor) && resizeTextMinSize == other.resizeTextMinSize &&
           resizeTextMaxSize == other.resizeTextMaxSize && Mathf::Approximately(lineSpacing, other.lineSpacing) &&
           fontStyle == other.fontStyle && textAnchor == other.textAnchor && richText == other.richText &&
           alignByGeometry == other.alignByGeometry && resizeTextForBestFit == other.resizeTextForBestFit &&
           updateBounds == other.updateBounds && horizontalOverflow == other.horizontalOverflow &&
           verticalOverflow == other.verticalOverflow && CompareVector2(generationExtents, other.generationExtents) &&
           CompareVector2(pivot, other.pivot) && Object::op_Equality(font, other.font);
}
}
