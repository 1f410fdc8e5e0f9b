#pragma once

#include <memory>
#include <string>

#include "Platform/Host/WebView.h"

class HostView;

// A web page over the game in the key window, with a full-width Close button below it and a
// red error page when loading fails. Closing removes both views at once and sets the player
// running again; the controller can be loaded again afterwards.
class WebViewController : public HostWebViewDelegate
{
public:
    // keyWindow: the view the page goes into; null for the root view controller's view.
    explicit WebViewController(HostView* keyWindow = nullptr);
    ~WebViewController() override;
    WebViewController(const WebViewController&) = delete;
    WebViewController& operator=(const WebViewController&) = delete;

    void Load(const std::string& url);
    // The Close button's action.
    void Action();

    HostWebView* WebView() const { return m_WebView.get(); }
    HostButton* CloseButton() const { return m_CloseButton.get(); }

    void WebViewDidStartLoad(HostWebView& view) override;
    void WebViewDidFinishLoad(HostWebView& view) override;
    void WebViewDidFailLoadWithError(HostWebView& view, const std::string& localizedDescription) override;

private:
    HostView* m_KeyWindow;
    std::unique_ptr<HostWebView> m_WebView;
    std::unique_ptr<HostButton> m_CloseButton;
};

// The error page for a failed load; the description is escaped so that it shows as text.
std::string WebViewErrorPage(const std::string& localizedDescription);
