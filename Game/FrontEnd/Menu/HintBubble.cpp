/*
 * Opens, types and closes a text bubble through coroutines. Activating the object runs OnEnable,
 * which starts OpenSteps; that grows the box and then hands the line to TypeSteps, while Close
 * starts CloseSteps, which shrinks the box and deactivates the object again. The line array must
 * be filled before the opening reaches its typing step, normally by ShowLine. Skip and TypeSteps
 * share the typing and skipRequested flags, and the open size is settled either once in Awake or
 * anew at each opening.
 */
#include "Game/FrontEnd/Menu/HintBubble.h"

#include "Game/FrontEnd/Audio/MenuSoundPlayer.h"
#include "Game/FrontEnd/FrameEasing.h"
#include "Game/FrontEnd/NamedRoutines.h"
#include "Game/FrontEnd/Panels/TypedText.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/EngineAPI/Math/Vector2.h"
#include "Managed/EngineAPI/TextAsset.h"
#include "Managed/UIGraphicsLayout/Effects/Outline.h"
#include "Managed/UIGraphicsLayout/Effects/Shadow.h"
#include "Managed/UIGraphicsLayout/Text/Text.h"
#include "Platform/Xelcor/ClassLibrary/System/GC.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Game::HintBubble, GameScripts::kGameAssemblyName, "", "HintBubble", OrvexEngine::MonoBehaviour)
{
    using Game::HintBubble;
    c.Flags(kTypeAttributePublic);
    c.Field<&HintBubble::menuSounds>("menuSounds");
    c.Field<&HintBubble::box>("box");
    c.Field<&HintBubble::messageText>("messageText");
    c.Field<&HintBubble::lines>("lines");
    c.Field<&HintBubble::lineArray>("lineArray");
    c.Field<&HintBubble::lineIndex>("lineIndex");
    c.Field<&HintBubble::charDelay>("charDelay");
    c.Field<&HintBubble::openSpeed>("openSpeed");
    c.Field<&HintBubble::sizeMargin>("sizeMargin");
    c.Field<&HintBubble::typing>("typing");
    c.Field<&HintBubble::skipRequested>("skipRequested");
    c.Field<&HintBubble::fixedSize>("fixedSize");
    c.Field<&HintBubble::keepMarker>("keepMarker");
    c.Field<&HintBubble::openWidth>("openWidth");
    c.Field<&HintBubble::openHeight>("openHeight");
    c.Field<&HintBubble::marker>("marker");
    c.Method<&HintBubble::Awake>("Awake", kMethodPrivate);
    c.Method<&HintBubble::OnEnable>("OnEnable", kMethodPrivate);
    c.Method<&HintBubble::ShowLine>("ShowLine");
    c.Method<&HintBubble::Show>("Show");
    c.Method<&HintBubble::Hide>("Hide");
    c.Method<&HintBubble::Skip>("Skip");
    c.Method<&HintBubble::SkipTyping>("SkipTyping");
    c.Method<&HintBubble::Close>("Close");
    c.Method<&HintBubble::OpenBubble>(HintBubble::kOpenMethod);
    c.Method<&HintBubble::CloseBubble>(HintBubble::kCloseMethod);
}

namespace Game
{
namespace
{
using OrvexEngine::RectTransform;
using OrvexEngine::Vector2;
using System::String;

constexpr float kOpenDelay = 0.25f;
constexpr float kHeightMarginFactor = 1.125f;
constexpr float kCloseSpeedFactor = 1.125f;
constexpr float kSizeTolerance = 0.01f;
}

void HintBubble::Awake()
{
    box = GetComponent<RectTransform>();
    if (fixedSize)
    {
        // The fixed size has to be read before the box is set to zero below, or the bubble would
        // open to nothing.
        const Vector2 size = xelcor::NullCheck(box)->get_sizeDelta();
        openWidth = size.x;
        openHeight = size.y;
    }
    xelcor::NullCheck(box)->set_sizeDelta(Vector2::get_zero());
    get_gameObject()->SetActive(false);
}

void HintBubble::OnEnable()
{
    StartRoutineByName(this, kOpenMethod);
}

void HintBubble::ShowLine()
{
    // Without a text asset the existing lineArray is kept. With the text "a\nb", a lineIndex of 1
    // picks "b".
    if (OrvexEngine::Object::op_Implicit(lines))
        lineArray = xelcor::NullCheck(lines->get_text())->Split(u'\n');
    xelcor::NullCheck(messageText)->set_text(CurrentLine());
}

// A lineIndex beyond the asset's last line is the scene's error: the out-of-range error then.
String* HintBubble::CurrentLine()
{
    return TypedText::Shown(xelcor::NullCheck(lineArray)->Get(lineIndex));
}

void HintBubble::Show()
{
    // The box is this object's own rectangle, found in Awake, so activating it also triggers
    // OnEnable and with it the opening.
    xelcor::NullCheck(box)->get_gameObject()->SetActive(true);
}

void HintBubble::Hide()
{
    // Unlike Close, this switches the bubble off at once and leaves the box at its current size.
    xelcor::NullCheck(box)->get_gameObject()->SetActive(false);
}

void HintBubble::Skip()
{
    // A skip counts only while a line is being typed. If it were accepted earlier, skipRequested
    // would stay set and cut the next line's typing short.
    if (!typing || skipRequested)
        return;
    typing = false;
    skipRequested = true;
}

void HintBubble::Close()
{
    StartRoutineByName(this, kCloseMethod);
}

System::Collections::IEnumerator* HintBubble::OpenBubble()
{
    return Routine(OpenSteps(this));
}

System::Collections::IEnumerator* HintBubble::CloseBubble()
{
    return Routine(CloseSteps(this));
}

XELCOR_ITERATOR xelcor::Iterator HintBubble::OpenSteps(HintBubble* bubble)
{
    co_yield Waits::Seconds(kOpenDelay);
    // FitToText writes openWidth and openHeight, so it must run before openSize is built from
    // them.
    if (!bubble->fixedSize)
        bubble->FitToText();
    xelcor::NullCheck(bubble->menuSounds)->PlayMenuSound06();
    RectTransform* box = xelcor::NullCheck(bubble->box);
    const Vector2 openSize{bubble->openWidth, bubble->openHeight};
    // Each step starts from the current size, so the steps get smaller and the exact width might
    // never be reached. For a width of 200 the loop ends once the box is wider than 199.99, and
    // the exact size is set afterwards. Testing the width is enough, since both dimensions use the
    // same factor.
    while (box->get_sizeDelta().x <= bubble->openWidth - kSizeTolerance)
    {
        xelcor::NullCheck(bubble->marker)->SetActive(false);
        box->set_sizeDelta(Vector2::Lerp(box->get_sizeDelta(), openSize, EaseFactor(bubble->openSpeed)));
        co_yield nullptr;
    }
    // The marker is off while the box grows; with keepMarker set it stays off here too.
    xelcor::NullCheck(bubble->marker)->SetActive(!bubble->keepMarker);
    box->set_sizeDelta(openSize);
    // The line is fetched again from the array, because FitToText has emptied the label by now.
    // Typing runs as its own coroutine, so this one ends without waiting for it.
    bubble->StartCoroutine(Routine(TypeSteps(bubble, bubble->CurrentLine())));
    System::GC::Collect();
}

XELCOR_ITERATOR xelcor::Iterator HintBubble::TypeSteps(HintBubble* bubble, String* shown)
{
    OrvexEngine::UI::Text* label = xelcor::NullCheck(bubble->messageText);
    label->set_text(String::FromUtf8(""));
    bubble->typing = true;
    int32_t count = 0;
    // The loop stops before the last character, and the full line is set after it, which serves
    // both a normal end and a skip. "abc" shows "a", then "ab", each followed by charDelay, then
    // "abc". Counting by code point units keeps a character made of two units from being cut in
    // half. A skip takes effect when the current wait is over.
    while (bubble->typing && !bubble->skipRequested && count + TypedText::CodePointUnitsAt(shown, count) < shown->get_Length())
    {
        count += TypedText::CodePointUnitsAt(shown, count);
        label->set_text(shown->Substring(0, count));
        co_yield Waits::Seconds(bubble->charDelay);
    }
    label->set_text(shown);
    // Both flags are cleared so that the next line starts typing afresh and Skip is ignored until
    // then.
    bubble->typing = false;
    bubble->skipRequested = false;
}

XELCOR_ITERATOR xelcor::Iterator HintBubble::CloseSteps(HintBubble* bubble)
{
    if (!bubble->fixedSize)
        xelcor::NullCheck(bubble->messageText)->get_gameObject()->SetActive(false);
    RectTransform* box = xelcor::NullCheck(bubble->box);
    // Like the opening, this nears its target in shrinking steps, so a width below 0.01 counts as
    // closed. The factor of 1.125 on openSpeed makes closing slightly quicker than opening.
    while (box->get_sizeDelta().x >= kSizeTolerance)
    {
        xelcor::NullCheck(bubble->marker)->SetActive(false);
        box->set_sizeDelta(Vector2::Lerp(box->get_sizeDelta(), Vector2::get_zero(), EaseFactor(bubble->openSpeed * kCloseSpeedFactor)));
        co_yield nullptr;
    }
    // Deactivating the object lets the next activation run OnEnable and open the bubble again.
    bubble->get_gameObject()->SetActive(false);
}

// Fitted to the line: the text rectangle's current size, plus the margins.
void HintBubble::FitToText()
{
    RectTransform* textRect = xelcor::NullCheck(messageText)->get_rectTransform();
    const Vector2 size = textRect->get_sizeDelta();
    openWidth = size.x;
    openHeight = size.y;
    messageText->set_text(String::FromUtf8(""));
    SetTextEffectsEnabled(false);
    // The measured size is put back after the text is cleared and the effects are switched off, so
    // neither change can alter the text rectangle.
    textRect->set_sizeDelta(size);
    // The margins are added to a fresh measurement, so they do not pile up over repeated openings.
    // A text of 200 by 60 with a sizeMargin of 16 gives a box of 216 by 78.
    openWidth += sizeMargin;
    openHeight += kHeightMarginFactor * sizeMargin;
    System::GC::Collect();
}

void HintBubble::SetTextEffectsEnabled(bool enabled)
{
    OrvexEngine::UI::Text* label = xelcor::NullCheck(messageText);
    // The label's object must carry both an Outline and a Shadow, as each lookup is null-checked.
    xelcor::NullCheck(label->GetComponent<OrvexEngine::UI::Outline>())->set_enabled(enabled);
    xelcor::NullCheck(label->GetComponent<OrvexEngine::UI::Shadow>())->set_enabled(enabled);
}
}
