#include "Managed/UIBase/PropertySetters/PropertySetter.h"

#include "Managed/UIBase/UIImage.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(OrvexEngine::UI::PropertySetter, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI", "PropertySetter",
                    System::Object)
{
    using OrvexEngine::UI::PropertySetter;
    c.Flags(kTypeAttributeAbstract | kTypeAttributeSealed);
    c.Method<&PropertySetter::SetColor>("SetColor");
    c.Method<&PropertySetter::SetValue<float>>("SetValue").GenericDefinition();
    c.Method<&PropertySetter::SetReference<System::Object>>("SetReference").GenericDefinition();
}

namespace OrvexEngine::UI
{
bool PropertySetter::SetColor(Color& currentValue, Color newValue)
{
    if (currentValue.r == newValue.r && currentValue.g == newValue.g && currentValue.b == newValue.b &&
        currentValue.a == newValue.a)
        return false;
    currentValue = newValue;
    return true;
}

bool PropertySetter::ReferenceEquals(System::Object* currentValue, System::Object* newValue)
{
    return currentValue->EqualsVirtual(newValue);
}
}
