#include "Managed/UIGraphicsLayout/UIGraphicsLayoutClasses.h"

#include "Managed/UIBase/UIImage.h"
#include "Managed/UIGraphicsLayout/Geometry/IMeshModifier.h"
#include "Managed/UIGraphicsLayout/Geometry/VertexHelper.h"
#include "Managed/UIGraphicsLayout/Rebuild/CanvasUpdateRegistry.h"
#include "Managed/UIGraphicsLayout/Rebuild/ClipperRegistry.h"
#include "Platform/Xelcor/Runtime.h"

void RegisterUIGraphicsLayoutClasses()
{
    using namespace OrvexEngine::UI;
    xelcor::RegisterAssembly(kUIImageName, {&xelcor::TypeTraits<CanvasUpdate>::Class, &ICanvasElement::Class,
                                            &CanvasUpdateRegistry::Class, &IClipper::Class, &ClipperRegistry::Class,
                                            &VertexHelper::Class, &IMeshModifier::Class});
}
