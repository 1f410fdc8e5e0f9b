/*
 * Registers the UI base behaviour, the property setter and the tween types under the UI assembly's
 * image name.
 */
#include "Managed/UIBase/UIBaseClasses.h"

#include "Managed/UIBase/Behaviour/UIBehaviour.h"
#include "Managed/UIBase/PropertySetters/PropertySetter.h"
#include "Managed/UIBase/Tweens/ColorTween.h"
#include "Managed/UIBase/Tweens/FloatTween.h"
#include "Managed/UIBase/UIImage.h"
#include "Platform/Xelcor/Runtime.h"

void RegisterUIBaseClasses()
{
    using namespace OrvexEngine::UI;
    // The enum goes through TypeTraits because, unlike the structs beside it, it cannot carry a
    // static Class member.
    xelcor::RegisterAssembly(kUIImageName, {&OrvexEngine::EventSystems::UIBehaviour::Class, &PropertySetter::Class,
                                            &xelcor::TypeTraits<ColorTweenMode>::Class, &ColorTweenCallback::Class,
                                            &ColorTween::Class, &FloatTweenCallback::Class, &FloatTween::Class});
}
