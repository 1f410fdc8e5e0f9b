#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Platform/Host/Layer.h"

// Stand-in for UIView: a rectangle in its superview (points), a content scale and a layer
// whose class is chosen when the view is made. Laying out pushes the bounds and scale into the
// layer. Main thread only.
class HostView
{
public:
    using LayerFactory = std::function<std::unique_ptr<HostLayer>()>;

    // A view with a plain layer, or with the factory's layer (a plain one when it answers null).
    HostView(double x, double y, double width, double height, const LayerFactory& layerFactory = nullptr);
    virtual ~HostView();
    HostView(const HostView&) = delete;
    HostView& operator=(const HostView&) = delete;

    double X() const { return m_X; }
    double Y() const { return m_Y; }
    double Width() const { return m_Width; }
    double Height() const { return m_Height; }
    // Changes the bounds' size; the layer follows and the view is laid out again.
    void SetSize(double width, double height);
    double ContentScaleFactor() const { return m_ContentScale; }
    void SetContentScaleFactor(double scale);
    HostLayer* Layer() const { return m_Layer.get(); }
    bool IsHidden() const { return m_Hidden; }
    void SetHidden(bool hidden) { m_Hidden = hidden; }
    // The rectangle in the superview's points; moves and resizes the view.
    void SetFrame(double x, double y, double width, double height);

    void AddSubview(HostView* view);
    void RemoveFromSuperview();
    HostView* Superview() const { return m_Superview; }
    const std::vector<HostView*>& Subviews() const { return m_Subviews; }
    // Converts a point of this view to another view of the same tree (or the root when null).
    void ConvertPoint(double& x, double& y, const HostView* to) const;

    virtual void LayoutSubviews();

private:
    void SyncLayer();

    double m_X, m_Y, m_Width, m_Height;
    double m_ContentScale = 1;
    bool m_Hidden = false;
    std::unique_ptr<HostLayer> m_Layer;
    HostView* m_Superview = nullptr;
    std::vector<HostView*> m_Subviews;
};
