/*
 * Drives the on-screen keyboard calls against a fake shell and checks which callbacks they reach,
 * in which order. The fake writes create, show, hide and input-hidden calls to gCalls and keeps
 * the text in gShellText. Opening creates the keyboard at once but leaves the show to the next
 * AppKeyboardStep; later calls go straight through.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/ShellInterface/AppFrame.h"
#include "Runtime/ShellInterface/KeyboardBridge.h"
#include "Runtime/ShellInterface/ShellCallbacks.h"

namespace
{
std::vector<std::string> gCalls;
std::string gShellText;

class KeyboardBridgeTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The callbacks are process-wide, so the previous set is kept and put back after the test.
        m_Saved = GetShellCallbacks();
        gCalls.clear();
        gShellText.clear();
        ShellCallbacks& callbacks = GetShellCallbacks();
        callbacks.keyboardShow = [] { gCalls.push_back("show"); };
        callbacks.keyboardHide = [] { gCalls.push_back("hide"); };
        callbacks.keyboardCreate = [](uint32_t type, int32_t autocorrection, bool multiline, bool secure,
                                      int32_t appearance, const char* text, const char* placeholder) {
            gCalls.push_back("create " + std::to_string(type) + " " + std::to_string(autocorrection) +
                             (multiline ? " multi" : " single") + (secure ? " secure " : " plain ") +
                             std::to_string(appearance) + " [" + text + "] [" + placeholder + "]");
            // As a real text field would, the fake starts out with the opening text.
            gShellText = text;
        };
        callbacks.keyboardSetText = [](const char* text) { gShellText = text; };
        callbacks.keyboardGetText = [] { return gShellText; };
        callbacks.keyboardIsActive = [] { return true; };
        callbacks.keyboardWasCanceled = [] { return true; };
        callbacks.keyboardSetInputHidden = [](bool hidden) { gCalls.push_back(hidden ? "hidden" : "shown"); };
    }
    void TearDown() override
    {
        // Release runs first, while the fake callbacks are still installed.
        KeyboardRelease();
        GetShellCallbacks() = m_Saved;
    }
    ShellCallbacks m_Saved;
};

TEST_F(KeyboardBridgeTest, OpenCreatesAtOnceAndShowsOnTheNextTick)
{
    // The arguments appear in the record as type 4, autocorrection 1, single line, secure and
    // appearance 1, followed by the two texts.
    KeyboardOpen("start", 4, true, false, true, true, "name");
    EXPECT_EQ(gCalls, (std::vector<std::string>{"create 4 1 single secure 1 [start] [name]"}));
    EXPECT_EQ(KeyboardOpenedText(), "start");
    AppKeyboardStep();
    AppKeyboardStep();      // the queued show happens once
    EXPECT_EQ(gCalls.back(), "show");
    EXPECT_EQ(gCalls.size(), 2u);

    KeyboardSetText("typed");
    EXPECT_EQ(KeyboardGetText(), "typed");
    KeyboardSetInputHidden(true);
    // Deactivating and activating map to hide and show without waiting for a step, and closing
    // hides once more.
    KeyboardSetActive(false);
    KeyboardSetActive(true);
    KeyboardClose();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"create 4 1 single secure 1 [start] [name]", "show", "hidden", "hide",
                                                "show", "hide"}));
    EXPECT_TRUE(KeyboardIsActive());
    EXPECT_FALSE(KeyboardIsDone());     // no answer from the shell counts as false
    EXPECT_TRUE(KeyboardWasCanceled());
    KeyboardRelease();
    EXPECT_EQ(KeyboardOpenedText(), "");
}
} // namespace
