#pragma once

// Stand-in for the platform's layer (CALayer): what a view shows. Its bounds follow the view's
// bounds in points and its contents scale the view's content scale; the API layers of
// Platform/EAGL and Platform/Metal derive from it.
class HostLayer
{
public:
    virtual ~HostLayer() = default;

    double boundsWidth = 0;
    double boundsHeight = 0;
    double contentsScale = 1;
    bool opaque = false;
};
