/*
 * Hands the runtime the descriptors of the device classes under the engine assembly's image name.
 */
#include "Managed/EngineAPI/DeviceClasses.h"

#include "Managed/EngineAPI/Display.h"
#include "Managed/EngineAPI/EngineImage.h"
#include "Managed/EngineAPI/SystemInfo.h"
#include "Managed/EngineAPI/TextAsset.h"
#include "Managed/EngineAPI/TouchScreenKeyboard.h"
#include "Platform/Xelcor/Runtime.h"

namespace OrvexEngine
{
void RegisterEngineDeviceClasses()
{
    // A type has to be in this list to be registered here, helper types included: the delegate
    // nested in Display and the keyboard's constructor arguments have entries of their own. The
    // keyboard type is an enumeration, which cannot hold a static Class member, so its descriptor
    // comes from TypeTraits.
    xelcor::RegisterAssembly(kEngineImageName, {
                                                   &SystemInfo::Class,
                                                   &Display::Class,
                                                   &Display::DisplaysUpdatedDelegate::Class,
                                                   &TouchScreenKeyboard::Class,
                                                   &TouchScreenKeyboard_InternalConstructorHelperArguments::Class,
                                                   &xelcor::TypeTraits<TouchScreenKeyboardType>::Class,
                                                   &TextAsset::Class,
                                               });
}
}
