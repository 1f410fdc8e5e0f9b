#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Platform/Host/View.h"

// Stand-ins for the in-app web view and a plain button. No page is fetched or drawn: the web
// view records every load it is asked for, and tests play the page's part (started, finished,
// failed with a description) through the Deliver... calls; a button runs its actions when a
// test taps it.

class HostWebView;

class HostWebViewDelegate
{
public:
    virtual ~HostWebViewDelegate() = default;
    virtual void WebViewDidStartLoad(HostWebView& view) = 0;
    virtual void WebViewDidFinishLoad(HostWebView& view) = 0;
    virtual void WebViewDidFailLoadWithError(HostWebView& view, const std::string& localizedDescription) = 0;
};

struct HostWebViewLoad
{
    bool isHTML = false;       // false: a request for the URL
    std::string content;       // the URL, or the HTML text
    std::string baseURL;       // HTML loads only; empty for none
};

class HostWebView : public HostView
{
public:
    HostWebView(double x, double y, double width, double height) : HostView(x, y, width, height) {}

    void SetDelegate(HostWebViewDelegate* delegate) { m_Delegate = delegate; }
    HostWebViewDelegate* Delegate() const { return m_Delegate; }
    void SetScalesPageToFit(bool scales) { m_ScalesPageToFit = scales; }
    bool ScalesPageToFit() const { return m_ScalesPageToFit; }
    // "white", "clear", ...
    void SetBackgroundColor(const std::string& color) { m_BackgroundColor = color; }
    const std::string& BackgroundColor() const { return m_BackgroundColor; }

    void LoadRequest(const std::string& url) { m_Loads.push_back({false, url, std::string()}); }
    void LoadHTMLString(const std::string& html, const std::string& baseURL) { m_Loads.push_back({true, html, baseURL}); }
    const std::vector<HostWebViewLoad>& Loads() const { return m_Loads; }

    void DeliverStart();
    void DeliverFinish();
    void DeliverFailure(const std::string& localizedDescription);

private:
    HostWebViewDelegate* m_Delegate = nullptr;
    bool m_ScalesPageToFit = false;
    std::string m_BackgroundColor;
    std::vector<HostWebViewLoad> m_Loads;
};

class HostButton : public HostView
{
public:
    static constexpr int kControlStateNormal = 0;
    static constexpr unsigned kControlEventTouchUpInside = 64;

    HostButton(int buttonType, double x, double y, double width, double height)
        : HostView(x, y, width, height), m_ButtonType(buttonType)
    {
    }
    int ButtonType() const { return m_ButtonType; }
    void SetTitle(const std::string& title, int state);
    std::string Title(int state) const;
    void SetBackgroundColor(const std::string& color) { m_BackgroundColor = color; }
    const std::string& BackgroundColor() const { return m_BackgroundColor; }
    void AddTarget(std::function<void(HostButton&)> action, unsigned controlEvents);
    // A finger lifted inside the button.
    void Tap();

private:
    int m_ButtonType;
    std::vector<std::pair<int, std::string>> m_Titles;
    std::string m_BackgroundColor;
    std::vector<std::pair<unsigned, std::function<void(HostButton&)>>> m_Actions;
};
