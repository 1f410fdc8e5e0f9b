/*
 * Leads the player through a series of hints, with step recording which one is up and Next
 * deciding what a tap does. Start caches the bubbles and draws at random which hint comes first,
 * and Begin, which relies on that draw, shows it. Both openings lead to hint 4, where Choose takes
 * over from Next. The answer goes straight to the last hint or through the shop and OnPurchase to
 * it, and closing that hint hands control to the menu flow, which leaves the scene.
 */
#include "Game/FrontEnd/Menu/MenuTutorial.h"

#include "Game/FrontEnd/Audio/MenuSoundPlayer.h"
#include "Game/FrontEnd/Menu/HintBubble.h"
#include "Game/FrontEnd/Menu/HintScreenController.h"
#include "Game/FrontEnd/Menu/MenuFlowController.h"
#include "Game/FrontEnd/Panels/RectResizer.h"
#include "Game/FrontEnd/Shop/ShopScreen.h"
#include "Game/FrontEnd/Widgets/SlideInPanel.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/EngineAPI/Math/Random.h"
#include "Managed/EngineAPI/Math/Vector2.h"

XELCOR_DEFINE_CLASS(Game::MenuTutorial, GameScripts::kGameAssemblyName, "", "MenuTutorial", OrvexEngine::MonoBehaviour)
{
    using Game::MenuTutorial;
    c.Flags(kTypeAttributePublic);
    c.Field<&MenuTutorial::menuFlow>("menuFlow");
    c.Field<&MenuTutorial::slideA>("slideA");
    c.Field<&MenuTutorial::slideB>("slideB");
    c.Field<&MenuTutorial::resizer>("resizer");
    c.Field<&MenuTutorial::menuSounds>("menuSounds");
    c.Field<&MenuTutorial::hintScreen>("hintScreen");
    c.Field<&MenuTutorial::hintHolder1>("hintHolder1");
    c.Field<&MenuTutorial::hintHolder2>("hintHolder2");
    c.Field<&MenuTutorial::hintHolder3>("hintHolder3");
    c.Field<&MenuTutorial::hintHolder4>("hintHolder4");
    c.Field<&MenuTutorial::nextMarker>("nextMarker");
    c.Field<&MenuTutorial::hintHolder5>("hintHolder5");
    c.Field<&MenuTutorial::choiceObjectA>("choiceObjectA");
    c.Field<&MenuTutorial::choiceObjectB>("choiceObjectB");
    c.Field<&MenuTutorial::firstHintOdds>("firstHintOdds");
    c.Field<&MenuTutorial::step>("step");
    c.Field<&MenuTutorial::startWithHint1>("startWithHint1");
    c.Field<&MenuTutorial::panelRect>("panelRect");
    c.Field<&MenuTutorial::hint1>("hint1");
    c.Field<&MenuTutorial::hint2>("hint2");
    c.Field<&MenuTutorial::hint3>("hint3");
    c.Field<&MenuTutorial::hint4>("hint4");
    c.Field<&MenuTutorial::hint5>("hint5");
    c.Field<&MenuTutorial::shopScreen>("shopScreen");
    c.Method<&MenuTutorial::Start>("Start", kMethodPrivate);
    c.Method<&MenuTutorial::Begin>("Begin");
    c.Method<&MenuTutorial::ShowHint1>("ShowHint1");
    c.Method<&MenuTutorial::ShowHint2>("ShowHint2");
    c.Method<&MenuTutorial::ShowHint3>("ShowHint3");
    c.Method<&MenuTutorial::ShowHint4>("ShowHint4");
    c.Method<&MenuTutorial::OpenShop>("OpenShop");
    c.Method<&MenuTutorial::OnPurchase>("OnPurchase");
    c.Method<&MenuTutorial::ShowLastHint>("ShowLastHint");
    c.Method<&MenuTutorial::Next>("Next");
    c.Method<&MenuTutorial::Choose>("Choose");
}

namespace Game
{
namespace
{
HintBubble* BubbleOn(OrvexEngine::GameObject* holder)
{
    // The holder must exist, but a missing bubble is not noticed here: the null check fails later,
    // when the bubble is used.
    return xelcor::NullCheck(holder)->GetComponent<HintBubble>();
}
}

void MenuTutorial::Start()
{
    hint1 = BubbleOn(hintHolder1);
    hint2 = BubbleOn(hintHolder2);
    hint3 = BubbleOn(hintHolder3);
    hint4 = BubbleOn(hintHolder4);
    hint5 = BubbleOn(hintHolder5);
    shopScreen = GetComponent<ShopScreen>();
    // The upper bound is excluded, so odds of 4 draw from 0 to 3 and hint 1 opens one time in
    // four. Odds of 1 make hint 1 certain.
    startWithHint1 = OrvexEngine::Random::Range(int32_t(0), firstHintOdds) == 0;
    // The shop panel starts at zero size, the same size OnPurchase shrinks it back to.
    xelcor::NullCheck(panelRect)->set_sizeDelta(OrvexEngine::Vector2::get_zero());
    xelcor::NullCheck(shopScreen)->Open();
    panelRect->get_gameObject()->SetActive(false);
    xelcor::NullCheck(hintScreen)->Refresh();
}

void MenuTutorial::Begin()
{
    if (startWithHint1)
        ShowHint1();
    else
        ShowHint2();
    // Side panel B comes in with either opening, while A waits for hint 3 or hint 4.
    xelcor::NullCheck(slideB)->SlideIn();
}

void MenuTutorial::ShowHint1()
{
    // Step numbers do not follow the order of showing: from here the steps run 1, 2, 5, while an
    // opening with hint 2 runs 3, 5.
    step = 1;
    xelcor::NullCheck(hintHolder1)->SetActive(true);
}

void MenuTutorial::ShowHint2()
{
    step = 3;
    xelcor::NullCheck(hintHolder2)->SetActive(true);
}

void MenuTutorial::ShowHint3()
{
    step = 2;
    xelcor::NullCheck(slideA)->SlideIn();
    xelcor::NullCheck(hintHolder3)->SetActive(true);
}

void MenuTutorial::ShowHint4()
{
    step = 5;
    // Coming from hint 3 the panel is already in, and coming from hint 2 it is not. The check
    // keeps it from sliding in twice.
    if (!xelcor::NullCheck(slideA)->shown)
        slideA->SlideIn();
    xelcor::NullCheck(hintHolder4)->SetActive(true);
    // The marker goes because this hint is answered through Choose and a tap does nothing at step
    // 5.
    xelcor::NullCheck(nextMarker)->SetActive(false);
}

void MenuTutorial::OpenShop()
{
    // At step 0 Next ignores taps while the shop is open.
    step = 0;
    xelcor::NullCheck(slideA)->SlideOut();
    xelcor::NullCheck(slideB)->SlideOut();
    xelcor::NullCheck(menuSounds)->PlayMenuSound06();
    xelcor::NullCheck(resizer)->ResizeTo(panelRect, kShopWidth, kShopHeight);
}

void MenuTutorial::OnPurchase()
{
    // Holds only until ShowLastHint below sets step to 7. The calls in between undo what OpenShop
    // did.
    step = 0;
    xelcor::NullCheck(slideA)->SlideIn();
    xelcor::NullCheck(slideB)->SlideIn();
    xelcor::NullCheck(menuSounds)->PlayMenuSound06();
    xelcor::NullCheck(resizer)->ResizeTo(panelRect, 0.0f, 0.0f);
    xelcor::NullCheck(shopScreen)->HideSlots();
    ShowLastHint();
}

void MenuTutorial::ShowLastHint()
{
    step = 7;
    // The marker may still be up from an earlier hint. CompleteTyping shows it again when a tap
    // completes this one's text.
    xelcor::NullCheck(nextMarker)->SetActive(false);
    xelcor::NullCheck(hintHolder5)->SetActive(true);
}

bool MenuTutorial::CompleteTyping(HintBubble* bubble)
{
    if (!xelcor::NullCheck(bubble)->typing)
        return false;
    // The tap is used up here. Callers return on true, so closing the bubble takes another tap.
    bubble->Skip();
    xelcor::NullCheck(nextMarker)->SetActive(true);
    return true;
}

void MenuTutorial::Next()
{
    switch (step)
    {
    case 1:
        // CompleteTyping also null-checks the bubble, which is why Close below needs no check of
        // its own.
        if (CompleteTyping(hint1))
            return;
        hint1->Close();
        ShowHint3();
        return;
    case 3:
    case 2: {
        // Hints 2 and 3 share this branch since both are followed by hint 4, and only the bubble
        // to close differs.
        HintBubble* shown = step == 3 ? hint2 : hint3;
        if (CompleteTyping(shown))
            return;
        shown->Close();
        ShowHint4();
        return;
    }
    case 7:
        if (CompleteTyping(hint5))
            return;
        hint5->Close();
        xelcor::NullCheck(menuFlow)->Leave();
        xelcor::NullCheck(slideA)->SlideOut();
        xelcor::NullCheck(slideB)->SlideOut();
        return;
    // Taps at step 0 and step 5 end here, as the shop or the choice is then waiting for an answer.
    default:
        return;
    }
}

void MenuTutorial::Choose(int32_t answer)
{
    // The choice objects and hint 4 are hidden before the answer is looked at. 1 goes to the last
    // hint, 0 opens the shop, and any other value does no more than hide them.
    xelcor::NullCheck(choiceObjectA)->SetActive(false);
    xelcor::NullCheck(choiceObjectB)->SetActive(false);
    xelcor::NullCheck(hint4)->get_gameObject()->SetActive(false);
    if (answer == 1)
        ShowLastHint();
    else if (answer == 0)
        OpenShop();
}
}
