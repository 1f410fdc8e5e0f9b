#include <string>

#include <gtest/gtest.h>

#include "Classes/UI/WebViewController.h"
#include "Platform/Host/StatusBar.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/SceneGraph/Player/PlayerPause.h"
#include "Runtime/SceneGraph/Player/PlayerSettings.h"

namespace
{
class WebViewControllerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_Build = Object::Produce(PlayerSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
        SetManagerInContext(kBuildSettings, m_Build);
        SetPlayerPauseStateOnly(kPlayerPaused);
        HostSetStatusBarHidden(true);
    }
    void TearDown() override
    {
        SetPlayerPauseStateOnly(kPlayerRunning);
        SetManagerInContext(kBuildSettings, nullptr);
        DeleteObject(m_Build);
        HostSetStatusBarHidden(false);
    }
    HostView m_Window{0, 0, 320, 480};
    Object* m_Build = nullptr;
};

TEST_F(WebViewControllerTest, LoadShowsThePageAndTheCloseButtonInTheWindow)
{
    WebViewController controller(&m_Window);
    HostWebView* page = controller.WebView();
    HostButton* close = controller.CloseButton();
    EXPECT_EQ((std::vector<double>{page->X(), page->Y(), page->Width(), page->Height()}),
              (std::vector<double>{0, 16, 320, 432}));
    EXPECT_EQ((std::vector<double>{close->X(), close->Y(), close->Width(), close->Height()}),
              (std::vector<double>{0, 448, 320, 32}));
    EXPECT_EQ(close->Title(HostButton::kControlStateNormal), "Close");
    EXPECT_TRUE(page->ScalesPageToFit());

    controller.Load("http://127.0.0.1:1/page");
    EXPECT_EQ(m_Window.Subviews(), (std::vector<HostView*>{page, close}));
    EXPECT_FALSE(HostIsStatusBarHidden());
    ASSERT_EQ(page->Loads().size(), 1u);
    EXPECT_FALSE(page->Loads()[0].isHTML);
    EXPECT_EQ(page->Loads()[0].content, "http://127.0.0.1:1/page");
}

TEST_F(WebViewControllerTest, FailedLoadShowsTheRedErrorPageWithTheDescriptionEscaped)
{
    WebViewController controller(&m_Window);
    controller.Load("http://127.0.0.1:1/");
    controller.WebView()->DeliverStart();
    controller.WebView()->DeliverFailure("Could not connect to the server.");
    ASSERT_EQ(controller.WebView()->Loads().size(), 2u);
    const HostWebViewLoad& page = controller.WebView()->Loads()[1];
    EXPECT_TRUE(page.isHTML);
    EXPECT_EQ(page.baseURL, "");
    EXPECT_EQ(page.content, "<html><center><font size=+5 color='red'>An error occurred:<br>"
                            "Could not connect to the server.</font></center></html>");

    // Markup in a description is shown as text, never run.
    EXPECT_EQ(WebViewErrorPage("<script>x('a&b')</script>\""),
              "<html><center><font size=+5 color='red'>An error occurred:<br>"
              "&lt;script&gt;x(&#39;a&amp;b&#39;)&lt;/script&gt;&quot;</font></center></html>");
}

TEST_F(WebViewControllerTest, CloseWhileLoadingRemovesBothViewsAndSetsThePlayerRunning)
{
    WebViewController controller(&m_Window);
    controller.Load("http://127.0.0.1:1/slow");
    controller.WebView()->DeliverStart();
    ASSERT_EQ(GetPlayerPause(), kPlayerPaused);
    controller.CloseButton()->Tap();
    EXPECT_TRUE(m_Window.Subviews().empty());
    EXPECT_TRUE(HostIsStatusBarHidden());
    EXPECT_EQ(GetPlayerPause(), kPlayerRunning);

    // Loaded again after closing.
    controller.Load("http://127.0.0.1:1/again");
    EXPECT_EQ(m_Window.Subviews().size(), 2u);
}
}  // namespace
