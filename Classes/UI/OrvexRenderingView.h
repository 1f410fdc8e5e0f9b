#pragma once

#include "Platform/Host/View.h"

// A view whose layer class follows the rendering API: the OpenGL ES layer for APIs 2 and 3,
// the Metal layer for API 4, a plain layer otherwise and before InitializeForAPI has run.
class OrvexRenderingView : public HostView
{
public:
    OrvexRenderingView(double x, double y, double width, double height);

    // Fixes the layer class of every view made afterwards.
    static void InitializeForAPI(int api);
    // The layer class chosen; null (a plain layer) until InitializeForAPI.
    static const HostView::LayerFactory& LayerClass();
};
