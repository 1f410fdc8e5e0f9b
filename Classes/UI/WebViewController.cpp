/*
 * Puts a web page and a Close button into a view and takes them out again. The constructor builds
 * both once; Load attaches them, shows the status bar and starts the request; Action detaches
 * them, hides the bar and sets the player running. Load does not pause the player itself. A failed
 * load comes back through the delegate and is replaced by an error page.
 */
#include "Classes/UI/WebViewController.h"

#include "Classes/UI/ShellViewAccess.h"
#include "Classes/UI/OrvexViewController.h"
#include "Platform/Host/StatusBar.h"
#include "Runtime/SceneGraph/Player/PlayerPause.h"

namespace
{
constexpr int kRoundedRectButton = 1;

std::string EscapedHTML(const std::string& text)
{
    // The input is read in one pass, so the ampersands added here are not escaped again.
    std::string out;
    out.reserve(text.size());
    for (char c : text)
    {
        switch (c)
        {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}
}  // namespace

std::string WebViewErrorPage(const std::string& localizedDescription)
{
    return "<html><center><font size=+5 color='red'>An error occurred:<br>" + EscapedHTML(localizedDescription) +
           "</font></center></html>";
}

WebViewController::WebViewController(HostView* keyWindow) : m_KeyWindow(keyWindow)
{
    // The page spans 16 to 448 from the top and the button 448 to 480, so they meet without
    // overlapping.
    m_WebView = std::make_unique<HostWebView>(0, 16, 320, 432);
    m_WebView->SetBackgroundColor("white");
    m_WebView->SetScalesPageToFit(true);
    m_WebView->SetDelegate(this);
    m_CloseButton = std::make_unique<HostButton>(kRoundedRectButton, 0, 448, 320, 32);
    m_CloseButton->SetTitle("Close", HostButton::kControlStateNormal);
    m_CloseButton->SetBackgroundColor("clear");
    m_CloseButton->AddTarget([this](HostButton&) { Action(); }, HostButton::kControlEventTouchUpInside);
}

WebViewController::~WebViewController()
{
    // The delegate is cleared first so that the web view cannot call into a controller that is
    // being destroyed.
    m_WebView->SetDelegate(nullptr);
    m_WebView->RemoveFromSuperview();
    m_CloseButton->RemoveFromSuperview();
}

void WebViewController::Load(const std::string& url)
{
    HostView* window = m_KeyWindow;
    if (window == nullptr)
        if (OrvexViewControllerBase* root = ShellGetRootViewController())
            window = root->View();
    // With neither a key window nor a root controller the request is still made, but no view is
    // attached.
    if (window != nullptr)
    {
        window->AddSubview(m_WebView.get());
        window->AddSubview(m_CloseButton.get());
    }
    HostSetStatusBarHidden(false);
    m_WebView->LoadRequest(url);
}

void WebViewController::Action()
{
    m_WebView->RemoveFromSuperview();
    m_CloseButton->RemoveFromSuperview();
    HostSetStatusBarHidden(true);
    SetPlayerPause(kPlayerRunning);
}

void WebViewController::WebViewDidStartLoad(HostWebView&) {}
void WebViewController::WebViewDidFinishLoad(HostWebView&) {}

void WebViewController::WebViewDidFailLoadWithError(HostWebView& view, const std::string& localizedDescription)
{
    view.LoadHTMLString(WebViewErrorPage(localizedDescription), std::string());
}
