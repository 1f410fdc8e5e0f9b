/*
 * Exercises the on-screen keyboard through the ShellKeyboard functions and host notifications,
 * then checks both what those functions answer and the state of the views behind them. The emoji
 * check is a plain table test. The others share a fixture that hands a game view to the shell and
 * clears the one keyboard delegate before and after each test. A typical test creates and shows
 * the keyboard, posts the notification the system would send, types or taps on the host controls,
 * and reads the result back. Create has to come before anything that reaches for the delegate's
 * fields or toolbar.
 */
#include <string>

#include <gtest/gtest.h>

#include "Classes/ShellGameView.h"
#include "Classes/UI/EmojiDetection.h"
#include "Classes/UI/KeyboardDelegate.h"
#include "Platform/Host/NotificationCenter.h"
#include "Platform/Host/TextInput.h"
#include "Platform/Host/View.h"

namespace
{
// Tap() takes these as positions in the toolbar's list of items, so reordering the items makes the
// cancel test press something else.
constexpr size_t kDoneItem = 1, kCancelItem = 2;  // after the text field in the field's toolbar

// A 320 x 480 point game view whose system keyboard, when it shows, is 216 points tall at the
// bottom.
class KeyboardDelegateTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The delegate is one shared instance, so each test starts from none. One left over would
        // break the test that expects Existing() to be null.
        KeyboardDelegate::Destroy();
        ShellSetGameView(&m_GameView);
    }
    void TearDown() override
    {
        // The delegate goes first, while the game view its toolbar may still hang in is set.
        // m_GameView itself is destroyed later, with the fixture.
        KeyboardDelegate::Destroy();
        ShellSetGameView(nullptr);
    }

    // Creates and shows in the order the delegate needs. Only type, multi-line mode and text vary
    // here; the second argument and the appearance stay 0 and secure entry stays off. The text may
    // be null.
    static void Open(uint32_t type, bool multiline, const char* text)
    {
        ShellKeyboardCreate(type, 0, multiline, false, 0, text, "placeholder");
        ShellKeyboardShow();
    }
    // Plays the system's part by posting the frame the keyboard would report. The height is worked
    // out so that the frame ends at the bottom of the view: top 264 gives 480 - 264 = 216. The
    // frame is a local, so observers have to read it during the post.
    static void SystemKeyboardShows(double top = 264)
    {
        HostKeyboardNotificationInfo frame{0, top, 320, 480 - top};
        HostPostNotification(kHostKeyboardDidShowNotification, &frame);
    }
    // Dereferences the instance without a check, so a test may call this only after a create. The
    // test without an instance asks Existing() directly.
    static KeyboardDelegate& Keyboard() { return *KeyboardDelegate::Existing(); }

    // The size is tied to the 320 and 480 in SystemKeyboardShows and to the numbers in the layout
    // test; change them together.
    HostView m_GameView{0, 0, 320, 480};
};
}  // namespace

TEST(EmojiDetection, RefusesPictographsKeycapsAndSymbolsButNotText)
{
    struct Case
    {
        const char* text;
        bool emoji;
    };
    // Rows come in pairs around the edges of the ranges: U+2B06 counts and U+2B00 does not,
    // U+1F9FF counts and U+1FA00 does not. When adding rows, keep in mind that a hex escape
    // swallows any hex digits after it, so letters such as a to f must not directly follow the
    // bytes.
    const Case kCases[] = {
        {"", false},
        {"hello", false},
        {"caf\xC3\xA9", false},                            // é
        {"e\xCC\x81", false},                              // e + combining acute: one sequence, not emoji
        {"\xF0\x9F\x98\x80", true},                        // U+1F600 face
        {"\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7", true},        // a flag: two regional indicators
        {"\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD", true},        // thumbs up with a skin tone
        {"1\xE2\x83\xA3", true},                           // keycap 1
        {"\xE2\x9C\x8A\xF0\x9F\x8F\xBB", true},            // raised fist with a modifier
        {"\xE2\x9C\x8A", true},                            // lone U+270A lies in U+2100..U+27FF
        {"\xE2\x98\x80", true},                            // U+2600 sun
        {"\xE2\xA4\xB4", true},                            // U+2934 arrow
        {"\xE2\xAC\x86", true},                            // U+2B06 arrow
        {"\xE2\xAC\x80", false},                           // U+2B00 below the range
        {"\xE2\x82\xAC", false},                           // U+20AC euro sign
        {"\xF0\x9D\x80\x80", true},                        // U+1D000, the range's first
        {"\xF0\x9F\xA7\xBF", true},                        // U+1F9FF, its last
        {"\xF0\x9F\xA8\x80", false},                       // U+1FA00 past it
        {"\xF0\xA0\x80\x80", false},                       // U+20000 CJK
        {"a\xF0\x9F\x98\x80", true},                       // an emoji after text
    };
    for (const Case& c : kCases)
        EXPECT_EQ(StringContainsEmoji(c.text), c.emoji) << c.text;
}

TEST_F(KeyboardDelegateTest, ANullTextOpensEmptyAndCancelReturnsTheInitialText)
{
    // A null text has to turn into an empty string, and the keyboard still opens: active, not
    // done, with the focus in the field and the toolbar in the game view.
    Open(0, false, nullptr);
    EXPECT_EQ(ShellKeyboardGetText(), "");
    EXPECT_TRUE(ShellKeyboardIsActive());
    EXPECT_FALSE(ShellKeyboardIsDone());
    EXPECT_TRUE(Keyboard().TextField()->IsFirstResponder());
    EXPECT_EQ(Keyboard().FieldToolbar()->Superview(), &m_GameView);

    // Creates again without destroying the delegate, so the new initial text has to replace the
    // state of the first round.
    ShellKeyboardCreate(0, 0, false, false, 0, "start", nullptr);
    ShellKeyboardShow();
    Keyboard().TextField()->Type(" typed");
    EXPECT_EQ(ShellKeyboardGetText(), "start typed");
    // Cancel drops " typed" and brings back "start", the text given to create. A cancelled input
    // also counts as done, so a caller has to ask WasCanceled to tell the two endings apart.
    Keyboard().FieldToolbar()->Tap(kCancelItem);
    EXPECT_TRUE(ShellKeyboardWasCanceled());
    EXPECT_TRUE(ShellKeyboardIsDone());
    EXPECT_EQ(ShellKeyboardGetText(), "start");
    EXPECT_EQ(Keyboard().FieldToolbar()->Superview(), nullptr);
}

TEST_F(KeyboardDelegateTest, EmojiAreRefusedInTheFieldAndAcceptedInTheMultiLineView)
{
    Open(0, false, "");
    // Type() returns false when the input is refused, and a refusal must leave the text alone:
    // after two refused emoji and an accepted "ok" the field holds just "ok".
    EXPECT_FALSE(Keyboard().TextField()->Type("\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7"));
    EXPECT_FALSE(Keyboard().TextField()->Type("\xF0\x9F\x98\x80"));
    EXPECT_TRUE(Keyboard().TextField()->Type("ok"));
    EXPECT_EQ(ShellKeyboardGetText(), "ok");

    // Multi-line mode edits in the text view instead of the text field, and there the same face
    // that was refused above goes in unchanged.
    Open(0, true, "");
    EXPECT_TRUE(Keyboard().TextView()->Type("\xF0\x9F\x98\x80"));
    EXPECT_EQ(ShellKeyboardGetText(), "\xF0\x9F\x98\x80");
}

// Walks through types 0 to 7. For 4, 5 and 6 the request to hide the input line has no effect and
// the return key stays 0; the other types hide it and use return key 9.
TEST_F(KeyboardDelegateTest, OnlyTextKeyboardsMayHideTheirInputLine)
{
    struct Case
    {
        uint32_t type;
        bool inputHidden;
        int64_t returnKey;
    };
    const Case kCases[] = {{0, true, 9}, {1, true, 9}, {2, true, 9}, {3, true, 9},
                           {4, false, 0}, {5, false, 0}, {6, false, 0}, {7, true, 9}};
    for (const Case& c : kCases)
    {
        // On the first pass no delegate exists yet, so the request has to be remembered until Open
        // creates one.
        ShellKeyboardSetInputHidden(true);
        Open(c.type, false, "");
        SystemKeyboardShows();
        EXPECT_EQ(Keyboard().EditView()->IsHidden(), c.inputHidden) << c.type;
        EXPECT_EQ(Keyboard().InputView()->IsHidden(), c.inputHidden) << c.type;
        EXPECT_EQ(Keyboard().TextField()->returnKeyType, c.returnKey) << c.type;
    }
}

// The toolbar is 64 points high and ends where the keyboard starts: 264 - 64 = 200. The reported
// area runs from there to the bottom of the view, 64 + 216 = 280. The field gives up 154 of the
// toolbar's 320 points, which leaves 166.
TEST_F(KeyboardDelegateTest, TheToolbarSitsAboveTheKeyboardAndTheAreaSpansBoth)
{
    Open(0, false, "");
    SystemKeyboardShows(264);
    const HostToolbar* toolbar = Keyboard().FieldToolbar();
    EXPECT_DOUBLE_EQ(toolbar->Y(), 200);
    EXPECT_DOUBLE_EQ(toolbar->Width(), 320);
    EXPECT_DOUBLE_EQ(toolbar->Height(), 64);
    EXPECT_DOUBLE_EQ(Keyboard().TextField()->Width(), 320 - 154);
    const KeyboardArea area = Keyboard().QueryArea();
    EXPECT_DOUBLE_EQ(area.x, 0);
    EXPECT_DOUBLE_EQ(area.y, 200);
    EXPECT_DOUBLE_EQ(area.width, 320);
    EXPECT_DOUBLE_EQ(area.height, 280);
}

TEST_F(KeyboardDelegateTest, AFrameBelowTheViewCountsAsHidingAndZeroesTheArea)
{
    Open(0, false, "");
    SystemKeyboardShows();
    // The top of this frame equals the view's height of 480, so no part of the keyboard is visible
    // although it is still 216 points tall. No hide notification is posted; the frame change alone
    // has to end the active state.
    HostKeyboardNotificationInfo below{0, 480, 320, 216};
    HostPostNotification(kHostKeyboardDidChangeFrameNotification, &below);
    EXPECT_FALSE(ShellKeyboardIsActive());
    const KeyboardArea area = Keyboard().QueryArea();
    EXPECT_DOUBLE_EQ(area.y, 0);
    EXPECT_DOUBLE_EQ(area.width, 0);
    EXPECT_DOUBLE_EQ(area.height, 0);
}

TEST_F(KeyboardDelegateTest, ReturnMarksDoneAndActiveLastsUntilTheSystemKeyboardHides)
{
    Open(0, false, "name");
    SystemKeyboardShows();
    // Done and active are separate states. Return finishes the input at once and keeps the text,
    // while active stays true until the keyboard leaves the screen.
    Keyboard().TextField()->PressReturn();
    EXPECT_TRUE(ShellKeyboardIsDone());
    EXPECT_FALSE(ShellKeyboardWasCanceled());
    EXPECT_TRUE(ShellKeyboardIsActive());
    EXPECT_EQ(ShellKeyboardGetText(), "name");
    // Hiding carries no frame, so the handler has to cope with null info.
    HostPostNotification(kHostKeyboardWillHideNotification, nullptr);
    EXPECT_FALSE(ShellKeyboardIsActive());
}

TEST_F(KeyboardDelegateTest, RotationTakesTheInputDownAndBackWithoutMarkingDone)
{
    Open(0, false, "");
    SystemKeyboardShows();
    // The start takes the toolbar out of the view and gives up the focus, and the finish restores
    // both. Done must stay false throughout, or a caller polling it would take the rotation for
    // the end of the input.
    KeyboardDelegate::StartReorientation();
    EXPECT_EQ(Keyboard().FieldToolbar()->Superview(), nullptr);
    EXPECT_FALSE(Keyboard().TextField()->IsFirstResponder());
    KeyboardDelegate::FinishReorientation();
    EXPECT_EQ(Keyboard().FieldToolbar()->Superview(), &m_GameView);
    EXPECT_TRUE(Keyboard().TextField()->IsFirstResponder());
    EXPECT_FALSE(ShellKeyboardIsDone());
    EXPECT_TRUE(ShellKeyboardIsActive());
}

TEST_F(KeyboardDelegateTest, WithoutAnInstanceTheStatesAnswerFalseAndShowAndHideDoNothing)
{
    // None of these calls may create a delegate as a side effect, which the null check after them
    // confirms.
    ShellKeyboardShow();
    ShellKeyboardHide();
    ShellKeyboardSetInputHidden(true);
    EXPECT_EQ(KeyboardDelegate::Existing(), nullptr);
    EXPECT_FALSE(ShellKeyboardIsActive());
    EXPECT_FALSE(ShellKeyboardIsDone());
    EXPECT_FALSE(ShellKeyboardWasCanceled());
}

TEST_F(KeyboardDelegateTest, TheEnginesNumbersMapToThePlatformsTraits)
{
    ShellKeyboardCreate(3, 0, false, true, 1, "", "");
    // The reference is taken once and read again after the second create, so the delegate has to
    // reuse its field rather than replace it.
    const HostTextField& field = *Keyboard().TextField();
    EXPECT_EQ(field.keyboardType, 3);
    EXPECT_EQ(field.autocorrectionType, 1);  // engine 0: no autocorrection
    EXPECT_EQ(field.keyboardAppearance, 1);
    EXPECT_EQ(field.autocapitalizationType, 0);  // a URL is not capitalised
    EXPECT_TRUE(field.secureTextEntry);
    // The counterpart with the second argument at 1. Autocorrection runs opposite to the engine's
    // number, 0 becoming 1 and 1 becoming 0, while the appearance passes through unchanged.
    ShellKeyboardCreate(1, 1, false, false, 0, "", "");
    EXPECT_EQ(field.autocorrectionType, 0);
    EXPECT_EQ(field.keyboardAppearance, 0);
    EXPECT_EQ(field.autocapitalizationType, 2);
}
