/*
 * Keeps a tree of views and copies each view's size and scale into its layer. SetFrame and SetSize
 * sync the layer before laying out, so an override of LayoutSubviews finds the new size there.
 * Superview and subview links are plain pointers without ownership, changed on both sides
 * together.
 */
#include "Platform/Host/View.h"

#include <algorithm>

HostView::HostView(double x, double y, double width, double height, const LayerFactory& layerFactory)
    : m_X(x), m_Y(y), m_Width(width), m_Height(height)
{
    if (layerFactory)
        m_Layer = layerFactory();
    if (!m_Layer)
        m_Layer = std::make_unique<HostLayer>();
    SyncLayer();
}

HostView::~HostView()
{
    // Both directions are cut, so neither the superview nor the surviving subviews keep a pointer
    // to this view.
    RemoveFromSuperview();
    for (HostView* subview : m_Subviews)
        subview->m_Superview = nullptr;
}

void HostView::SetSize(double width, double height)
{
    m_Width = width;
    m_Height = height;
    SyncLayer();
    LayoutSubviews();
}

void HostView::SetContentScaleFactor(double scale)
{
    m_ContentScale = scale;
    SyncLayer();
}

void HostView::AddSubview(HostView* view)
{
    if (view == nullptr || view->m_Superview == this)
        return;
    view->RemoveFromSuperview();
    view->m_Superview = this;
    m_Subviews.push_back(view);
}

void HostView::RemoveFromSuperview()
{
    if (m_Superview == nullptr)
        return;
    std::erase(m_Superview->m_Subviews, this);
    m_Superview = nullptr;
}

// Adds origins up to the root, then subtracts the target's: x 5 in a root's child at 10 is 15 in
// the root, and 12 in a sibling at 3.
void HostView::ConvertPoint(double& x, double& y, const HostView* to) const
{
    for (const HostView* v = this; v != nullptr; v = v->m_Superview)
    {
        x += v->m_X;
        y += v->m_Y;
    }
    for (const HostView* v = to; v != nullptr; v = v->m_Superview)
    {
        x -= v->m_X;
        y -= v->m_Y;
    }
}

void HostView::LayoutSubviews() {}

void HostView::SyncLayer()
{
    m_Layer->boundsWidth = m_Width;
    m_Layer->boundsHeight = m_Height;
    m_Layer->contentsScale = m_ContentScale;
}

void HostView::SetFrame(double x, double y, double width, double height)
{
    m_X = x;
    m_Y = y;
    SetSize(width, height);
}
