#pragma once

#include <memory>

#include "Classes/UI/OrvexRenderingView.h"
#include "Platform/Host/Touch.h"

// The game view: the one view the engine renders into. It keeps the main display's surface in
// step with its size, orientation and the engine's quality settings, and hands every touch to
// the engine.
class OrvexView : public OrvexRenderingView
{
public:
    OrvexView(double x, double y, double width, double height, double scale = 1);
    // The main screen's bounds at the main screen's scale.
    static std::unique_ptr<OrvexView> InitFromMainScreen();

    void OnUpdateSurfaceSize(double width, double height);
    void LayoutSubviews() override;
    void WillRotateToOrientation(int to, int from);
    void DidRotate();
    void RecreateGLESSurfaceIfNeeded();
    void RecreateGLESSurface();
    bool NeedsRecreate() const { return m_RecreateView; }

    void TouchesBegan(const HostTouchSet& touches, const HostTouchSet& all);
    void TouchesMoved(const HostTouchSet& touches, const HostTouchSet& all);
    void TouchesEnded(const HostTouchSet& touches, const HostTouchSet& all);
    void TouchesCancelled(const HostTouchSet& touches, const HostTouchSet& all);

    int ContentOrientation() const { return m_CurOrientation; }

private:
    double m_SurfaceWidth = 0, m_SurfaceHeight = 0;
    int m_CurOrientation = 0;
    bool m_RecreateView = false;
};
