/*
 * Registers the types of both script files under one assembly name in a single call; a type newly
 * defined there has to join this list too.
 */
#include "Tests/ContentScripts/ContentTestAssembly.h"

#include "Platform/Xelcor/Runtime.h"
#include "Tests/ContentScripts/ContentFieldFamilies.h"
#include "Tests/ContentScripts/ContentReferenceScripts.h"

void RegisterContentTestAssembly()
{
    using namespace ContentTests;
    // The enums go through TypeTraits, since a C++ enum cannot have a static Class member.
    xelcor::RegisterAssembly(kContentTestAssemblyName,
                             {&xelcor::TypeTraits<Mood>::Class, &xelcor::TypeTraits<Size>::Class, &Numbers::Class, &Flags::Class, &Texts::Class, &Choices::Class,
                              &Colours::Class, &Vectors::Class, &Rotations::Class, &Areas::Class, &Curves::Class, &Gradients::Class,
                              &Lists::Class, &PoolSettings::Class, &Range::Class, &Records::Class, &GameSettings::Class,
                              &References::Class, &DoneEvent::Class, &Events::Class, &ListenerTarget::Class});
}
