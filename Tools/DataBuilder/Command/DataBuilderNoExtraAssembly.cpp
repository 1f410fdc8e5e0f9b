/*
 * Supplies a null pointer as the build's extra assembly.
 */
#include "Tools/DataBuilder/Command/DataBuilderExtraAssembly.h"

const ContentExtraAssembly* DataBuilderExtraAssembly()
{
    return nullptr;
}
