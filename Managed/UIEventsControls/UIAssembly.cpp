#include "Managed/UIEventsControls/UIAssembly.h"

#include "Managed/UIBase/UIBaseClasses.h"
#include "Managed/UIBase/UIImage.h"
#include "Platform/Xelcor/Runtime.h"

void RegisterUIAssembly()
{
    RegisterUIBaseClasses();
}
