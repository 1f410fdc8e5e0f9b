#include "Managed/EngineAPI/IMGUI/SliderState.h"

#include "Managed/EngineAPI/EngineImage.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(OrvexEngine::SliderState, OrvexEngine::kEngineImageName, "OrvexEngine", "SliderState", System::Object)
{
    using OrvexEngine::SliderState;
    c.Flags(kTypeAttributePublic);
    c.Field<&SliderState::dragStartPos>("dragStartPos", kFieldPrivate);
    c.Field<&SliderState::dragStartValue>("dragStartValue", kFieldPrivate);
    c.Field<&SliderState::isDragging>("isDragging", kFieldPrivate);
    c.Constructor<&SliderState::_ctor>();
}
