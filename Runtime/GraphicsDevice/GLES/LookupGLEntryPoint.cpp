#include "Runtime/GraphicsDevice/GLES/LookupGLEntryPoint.h"

#include <dlfcn.h>

void* LookupGLEntryPoint(const char* name)
{
    // The program's own image, opened once for the whole process: GL comes from the libraries
    // it was linked with, so what they do not export is simply absent.
    static void* const image = dlopen(nullptr, RTLD_LAZY | RTLD_LOCAL);
    if (image == nullptr || name == nullptr)
        return nullptr;
    return dlsym(image, name);
}
