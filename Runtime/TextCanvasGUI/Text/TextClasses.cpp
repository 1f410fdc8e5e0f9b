/*
 * Binds Font to its set-up and clean-up callbacks, passing null for the middle one.
 */
#include "Runtime/TextCanvasGUI/Text/TextClasses.h"

#include "Runtime/ObjectModel/NativeClassBinding.h"
#include "Runtime/TextCanvasGUI/Text/Font.h"

void RegisterTextClasses()
{
    using TextRenderingPrivate::Font;
    RegisterNativeClass<Font>(&Font::InitializeClass, nullptr, &Font::CleanupClass);
}
