/*
 * Opens, types into and closes a message box through three coroutines that work on the same label,
 * box and inner rectangle. SetMessage puts the full text in the label at alpha 0; OpenSteps then
 * measures it when the size is not fixed, grows the box and hands the stored message to TypeSteps,
 * which makes the label visible and fills it piece by piece. Skip talks to the running TypeSteps
 * only through the typing and skipRequested flags. CloseSteps shrinks both rectangles and ends by
 * deactivating the object.
 */
#include "Game/FrontEnd/Panels/TypewriterPanel.h"

#include "Game/FrontEnd/FrameEasing.h"
#include "Game/FrontEnd/NamedRoutines.h"
#include "Game/FrontEnd/Panels/TypedText.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Kit/Pooling/CoroutineRoutine.h"
#include "Managed/EngineAPI/Math/Color.h"
#include "Managed/EngineAPI/Math/Vector2.h"
#include "Managed/UIGraphicsLayout/Effects/Outline.h"
#include "Managed/UIGraphicsLayout/Effects/Shadow.h"
#include "Platform/Xelcor/ClassLibrary/System/GC.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Game::TypewriterPanel, GameScripts::kGameAssemblyName, "", "TypewriterPanel", OrvexEngine::MonoBehaviour)
{
    using Game::TypewriterPanel;
    c.Flags(kTypeAttributePublic);
    c.Field<&TypewriterPanel::box>("box");
    c.Field<&TypewriterPanel::inner>("inner");
    c.Field<&TypewriterPanel::messageText>("messageText");
    c.Field<&TypewriterPanel::message>("message");
    c.Field<&TypewriterPanel::charDelay>("charDelay");
    c.Field<&TypewriterPanel::openSpeed>("openSpeed");
    c.Field<&TypewriterPanel::sizeMargin>("sizeMargin");
    c.Field<&TypewriterPanel::typing>("typing");
    c.Field<&TypewriterPanel::skipRequested>("skipRequested");
    c.Field<&TypewriterPanel::fixedSize>("fixedSize");
    c.Field<&TypewriterPanel::keepMarker>("keepMarker");
    c.Field<&TypewriterPanel::hasExtra>("hasExtra");
    c.Field<&TypewriterPanel::openWidth>("openWidth");
    c.Field<&TypewriterPanel::openHeight>("openHeight");
    c.Field<&TypewriterPanel::innerSize>("innerSize");
    c.Field<&TypewriterPanel::marker>("marker");
    c.Field<&TypewriterPanel::extra>("extra");
    c.Field<&TypewriterPanel::useTextColor>("useTextColor");
    c.Field<&TypewriterPanel::textColor>("textColor");
    c.Field<&TypewriterPanel::charTyped>("charTyped");
    c.Constructor<&TypewriterPanel::_ctor>();
    c.Method<&TypewriterPanel::Awake>("Awake", kMethodPrivate);
    c.Method<&TypewriterPanel::SetMessage>("SetMessage");
    c.Method<&TypewriterPanel::Show>("Show");
    c.Method<&TypewriterPanel::Hide>("Hide");
    c.Method<&TypewriterPanel::Reopen>("Reopen");
    c.Method<&TypewriterPanel::Close>("Close");
    c.Method<&TypewriterPanel::Skip>("Skip");
    c.Method<&TypewriterPanel::SkipTyping>("SkipTyping");
    // Registered under the same constants that StartRoutineByName and StopRoutineByName receive,
    // so the routine names cannot drift apart from the registered ones.
    c.Method<&TypewriterPanel::OpenPanel>(TypewriterPanel::kOpenMethod);
    c.Method<&TypewriterPanel::ClosePanel>(TypewriterPanel::kCloseMethod);
}

namespace Game
{
namespace
{
using OrvexEngine::Color;
using OrvexEngine::RectTransform;
using OrvexEngine::Vector2;
using System::String;

constexpr float kOpenDelay = 0.25f;
constexpr float kFittedWidth = 460.0f;
// Only the height margin is scaled: a sizeMargin of 40 adds 40 to the width and 45 to the height.
constexpr float kHeightMarginFactor = 1.125f;
constexpr float kCloseSpeedFactor = 1.125f;
// Easing only approaches its target, so the loops stop this close to it and the exact size is set
// afterwards.
constexpr float kSizeTolerance = 0.01f;

// Covers the fraction t of the gap that is left, not of the whole way: from 100 towards 500 with t
// at 0.25, the first step gives 200 and the second 275.
void EaseSize(RectTransform* rect, Vector2 size, float t)
{
    rect->set_sizeDelta(Vector2::Lerp(rect->get_sizeDelta(), size, t));
}
}

void TypewriterPanel::_ctor()
{
    innerSize = 60.0f;
}

void TypewriterPanel::Awake()
{
    box = GetComponent<RectTransform>();
    if (fixedSize)
    {
        // The authored size has to be read before the box is zeroed below; otherwise the target
        // width would be 0 and the opening loop would end at once.
        const Vector2 size = xelcor::NullCheck(box)->get_sizeDelta();
        openWidth = size.x;
        openHeight = size.y;
    }
    xelcor::NullCheck(box)->set_sizeDelta(Vector2::get_zero());
    xelcor::NullCheck(inner)->set_sizeDelta(Vector2::get_zero());
    get_gameObject()->SetActive(false);
}

void TypewriterPanel::SetMessage(String* text)
{
    // Both branches give alpha 0, so the full message can sit in the label unseen until TypeSteps
    // raises the alpha.
    xelcor::NullCheck(messageText)->set_color(useTextColor ? Color{textColor.x, textColor.y, textColor.z, 0.0f} : Color{0.0f, 0.0f, 0.0f, 0.0f});
    SetTextEffectsEnabled(true);
    messageText->set_text(TypedText::Shown(text));
    // Keeps the raw text, markers included; TypeSteps converts it again. A null text fails in
    // Shown one line earlier, so the previous message stays stored.
    message = text;
}

void TypewriterPanel::Show()
{
    // The object must be active before the routine starts, because an inactive object cannot run
    // coroutines.
    xelcor::NullCheck(box)->get_gameObject()->SetActive(true);
    StartRoutineByName(this, kOpenMethod);
}

void TypewriterPanel::Hide()
{
    // Skips the shrinking and leaves both rectangles at the size they have, where CloseSteps
    // brings them to zero first.
    xelcor::NullCheck(box)->get_gameObject()->SetActive(false);
}

void TypewriterPanel::Reopen()
{
    // Both routines drive the same two sizes, so the closing one has to stop before the opening
    // one starts, or they would pull against each other.
    StopRoutineByName(this, kCloseMethod);
    StartRoutineByName(this, kOpenMethod);
}

void TypewriterPanel::Close()
{
    StopRoutineByName(this, kOpenMethod);
    // A panel that is already inactive cannot start a coroutine and has nothing to shrink.
    if (get_gameObject()->get_activeInHierarchy())
        StartRoutineByName(this, kCloseMethod);
}

void TypewriterPanel::Skip()
{
    if (!typing || skipRequested)
        return;
    typing = false;
    // TypeSteps looks at the flags when its current charDelay wait ends, so the whole message
    // appears then and not at the call itself.
    skipRequested = true;
}

System::Collections::IEnumerator* TypewriterPanel::OpenPanel()
{
    return Quillomar::Routine(OpenSteps(this));
}

System::Collections::IEnumerator* TypewriterPanel::ClosePanel()
{
    return Quillomar::Routine(CloseSteps(this));
}

XELCOR_ITERATOR xelcor::Iterator TypewriterPanel::OpenSteps(TypewriterPanel* panel)
{
    // The label's height is read after this wait, so a size that layout gives it in the meantime
    // is the one the box is fitted to.
    co_yield Waits::Seconds(kOpenDelay);
    if (!panel->fixedSize)
        panel->FitBoxToText();
    if (panel->hasExtra)
        xelcor::NullCheck(panel->extra)->get_gameObject()->SetActive(false);
    RectTransform* box = xelcor::NullCheck(panel->box);
    // Width alone decides the end; height follows with the same t. With openWidth 500 the loop
    // runs up to a width of 499.99, and the box is then set to 500 exactly.
    while (box->get_sizeDelta().x <= panel->openWidth - kSizeTolerance)
    {
        xelcor::NullCheck(panel->marker)->SetActive(false);
        const float t = EaseFactor(panel->openSpeed);
        EaseSize(box, Vector2{panel->openWidth, panel->openHeight}, t);
        EaseSize(xelcor::NullCheck(panel->inner), Vector2{panel->innerSize, panel->innerSize}, t);
        co_yield nullptr;
    }
    // A set keepMarker leaves the marker hidden once the box is open; a clear one shows it.
    xelcor::NullCheck(panel->marker)->SetActive(!panel->keepMarker);
    box->set_sizeDelta(Vector2{panel->openWidth, panel->openHeight});
    panel->StartCoroutine(Quillomar::Routine(TypeSteps(panel, panel->message)));
    System::GC::Collect();
}

XELCOR_ITERATOR xelcor::Iterator TypewriterPanel::TypeSteps(TypewriterPanel* panel, String* text)
{
    OrvexEngine::UI::Text* label = xelcor::NullCheck(panel->messageText);
    panel->typing = true;
    String* shown = TypedText::Shown(text);
    int32_t count = 0;
    // A fixed-size box still holds the full message here; emptying it before the alpha rises keeps
    // the text from showing all at once.
    label->set_text(String::FromUtf8(""));
    panel->skipRequested = false;
    panel->SetTextAlpha(1.0f);
    // The loop stops before the last character: "abc" shows "a", then "ab", and at count 2 the
    // test 2 + 1 < 3 fails, leaving "abc" to the line after the loop. An empty text fails the test
    // at once.
    while (panel->typing && !panel->skipRequested && count + TypedText::CodePointUnitsAt(shown, count) < shown->get_Length())
    {
        // Raised at every step and lowered only after the loop, so a reader that wants one signal
        // per character has to clear it itself.
        panel->charTyped = true;
        count += TypedText::CodePointUnitsAt(shown, count);
        label->set_text(shown->Substring(0, count));
        co_yield Waits::Seconds(panel->charDelay);
    }
    panel->charTyped = false;
    label->set_text(shown);
    panel->typing = false;
    if (panel->hasExtra)
        xelcor::NullCheck(panel->extra)->get_gameObject()->SetActive(true);
}

XELCOR_ITERATOR xelcor::Iterator TypewriterPanel::CloseSteps(TypewriterPanel* panel)
{
    OrvexEngine::UI::Text* label = xelcor::NullCheck(panel->messageText);
    // A fitted label is hidden while the box shrinks and switched on again at the end, ready for
    // the next message.
    if (!panel->fixedSize)
        label->get_gameObject()->SetActive(false);
    label->set_text(String::FromUtf8(""));
    RectTransform* box = xelcor::NullCheck(panel->box);
    RectTransform* inner = xelcor::NullCheck(panel->inner);
    while (box->get_sizeDelta().x >= kSizeTolerance)
    {
        xelcor::NullCheck(panel->marker)->SetActive(false);
        const float t = EaseFactor(panel->openSpeed * kCloseSpeedFactor);
        EaseSize(box, Vector2::get_zero(), t);
        EaseSize(inner, Vector2::get_zero(), t);
        co_yield nullptr;
    }
    box->set_sizeDelta(Vector2::get_zero());
    inner->set_sizeDelta(Vector2::get_zero());
    label->get_gameObject()->SetActive(true);
    // The loop hides the marker on each pass; this covers a box that was already at zero width,
    // for which the loop never runs.
    if (!panel->keepMarker)
        xelcor::NullCheck(panel->marker)->SetActive(false);
    if (panel->hasExtra)
        xelcor::NullCheck(panel->extra)->get_gameObject()->SetActive(false);
    // Must stay last: deactivating the object ends the coroutines running on it, this one
    // included.
    panel->get_gameObject()->SetActive(false);
}

// Fitted to the text: the text's current height at the fixed width, plus the margins.
void TypewriterPanel::FitBoxToText()
{
    RectTransform* textRect = xelcor::NullCheck(messageText)->get_rectTransform();
    openWidth = kFittedWidth;
    // Read while the label still holds the full message, before the text is emptied.
    openHeight = textRect->get_sizeDelta().y;
    messageText->set_text(String::FromUtf8(""));
    SetTextEffectsEnabled(false);
    // The label keeps the size without margins and only the box gets them: with a height of 100
    // and a sizeMargin of 40, the label is 460 by 100 and the box 500 by 145.
    textRect->set_sizeDelta(Vector2{kFittedWidth, openHeight});
    openWidth += sizeMargin;
    openHeight += kHeightMarginFactor * sizeMargin;
    System::GC::Collect();
}

void TypewriterPanel::SetTextEffectsEnabled(bool enabled)
{
    OrvexEngine::UI::Text* label = xelcor::NullCheck(messageText);
    xelcor::NullCheck(label->GetComponent<OrvexEngine::UI::Outline>())->set_enabled(enabled);
    xelcor::NullCheck(label->GetComponent<OrvexEngine::UI::Shadow>())->set_enabled(enabled);
}

// Changes the alpha alone, so the colour picked in SetMessage survives.
void TypewriterPanel::SetTextAlpha(float alpha)
{
    Color colour = xelcor::NullCheck(messageText)->get_color();
    colour.a = alpha;
    messageText->set_color(colour);
}
}
