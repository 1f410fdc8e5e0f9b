#pragma once

#include "Platform/Host/View.h"

// The spinning indicator over the splash while the engine starts, centred in its parent.
class ActivityIndicator : public HostView
{
public:
    explicit ActivityIndicator(int style) : HostView(0, 0, 20, 20), m_Style(style) {}
    static ActivityIndicator* Instance();

    void Show(HostView* parent);
    void StopAnimating() { m_Animating = false; }
    bool IsAnimating() const { return m_Animating; }
    int Style() const { return m_Style; }
    void LayoutSubviews() override;
    double CenterX() const { return m_CenterX; }
    double CenterY() const { return m_CenterY; }

private:
    int m_Style;
    bool m_Animating = false;
    double m_CenterX = 0, m_CenterY = 0;
};

// A negative style shows none; a second show while one exists does nothing.
void ShellShowActivityIndicator(HostView* parent, int style);
void ShellHideActivityIndicator();
