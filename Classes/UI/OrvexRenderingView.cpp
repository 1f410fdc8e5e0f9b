#include "Classes/UI/OrvexRenderingView.h"

#include "Platform/EAGL/EAGLContext.h"
#include "Platform/Metal/MetalStandIn.h"
#include "Runtime/ShellInterface/RenderingAPI.h"

namespace
{
HostView::LayerFactory& CurrentLayerClass()
{
    static HostView::LayerFactory layerClass;
    return layerClass;
}
}  // namespace

OrvexRenderingView::OrvexRenderingView(double x, double y, double width, double height)
    : HostView(x, y, width, height, LayerClass())
{
}

void OrvexRenderingView::InitializeForAPI(int api)
{
    HostView::LayerFactory& layerClass = CurrentLayerClass();
    if (api == apiOpenGLES2 || api == apiOpenGLES3)
        layerClass = [] { return std::make_unique<CAEAGLLayer>(); };
    else if (api == apiMetal)
        layerClass = [] { return std::make_unique<CAMetalLayer>(); };
    else
        layerClass = nullptr;
}

const HostView::LayerFactory& OrvexRenderingView::LayerClass()
{
    return CurrentLayerClass();
}
