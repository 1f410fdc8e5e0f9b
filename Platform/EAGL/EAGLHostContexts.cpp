/*
 * Registers a creator with the host that builds an EAGLContext for the requested API version and
 * hands out a raw pointer, while a static list keeps ownership.
 */
#include "Platform/EAGL/EAGLHostContexts.h"

#include <memory>
#include <vector>

#include "Platform/EAGL/EAGLContext.h"
#include "Platform/Host/RenderingContexts.h"

namespace
{
std::vector<std::unique_ptr<EAGLContext>>& KeptContexts()
{
    static std::vector<std::unique_ptr<EAGLContext>> contexts;
    return contexts;
}

void* CreateEAGLContextForHost(int apiVersion)
{
    if (!EAGLContext::IsDisplayAvailable())
        return nullptr;
    auto context = std::make_unique<EAGLContext>(apiVersion);
    if (!context->IsValid())
        return nullptr;
    // The list may reallocate as it grows, but the contexts stay where they are, so pointers
    // handed out earlier remain valid.
    KeptContexts().push_back(std::move(context));
    return KeptContexts().back().get();
}
}  // namespace

void InstallEAGLHostContextCreator()
{
    HostSetGLESContextCreator(&CreateEAGLContextForHost);
}
