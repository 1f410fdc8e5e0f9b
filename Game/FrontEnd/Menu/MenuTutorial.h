#pragma once

// The menu's tutorial, a step machine over five hint bubbles, two side panels and the shop panel.
// Steps: 0 idle or shop open; 1 hint 1; 3 hint 2; 2 hint 3; 5 hint 4, waiting for the choice;
// 7 the last hint. A tap on a bubble that still types only completes its text.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/GameObject.h"

namespace OrvexEngine
{
struct RectTransform;
}

namespace Game
{
struct HintBubble;
struct HintScreenController;
struct MenuFlowController;
struct MenuSoundPlayer;
struct RectResizer;
struct ShopScreen;
struct SlideInPanel;

struct MenuTutorial : OrvexEngine::MonoBehaviour
{
    static constexpr float kShopWidth = 1135.0f;
    static constexpr float kShopHeight = 642.0f;

    MenuFlowController* menuFlow;
    SlideInPanel* slideA;
    SlideInPanel* slideB;
    RectResizer* resizer;
    MenuSoundPlayer* menuSounds;
    HintScreenController* hintScreen;
    OrvexEngine::GameObject* hintHolder1;
    OrvexEngine::GameObject* hintHolder2;
    OrvexEngine::GameObject* hintHolder3;
    OrvexEngine::GameObject* hintHolder4;
    OrvexEngine::GameObject* nextMarker;
    OrvexEngine::GameObject* hintHolder5;
    OrvexEngine::GameObject* choiceObjectA;
    OrvexEngine::GameObject* choiceObjectB;
    int32_t firstHintOdds;
    int32_t step;
    bool startWithHint1;
    OrvexEngine::RectTransform* panelRect;
    HintBubble* hint1;
    HintBubble* hint2;
    HintBubble* hint3;
    HintBubble* hint4;
    HintBubble* hint5;
    ShopScreen* shopScreen;

    XELCOR_MANAGED_CLASS();

    void Start();
    void Begin();
    void ShowHint1();
    void ShowHint2();
    void ShowHint3();
    void ShowHint4();
    void OpenShop();
    void OnPurchase();
    void ShowLastHint();
    void Next();
    void Choose(int32_t answer);

private:
    // A typing bubble only completes its text (true); a finished one closes.
    bool CompleteTyping(HintBubble* bubble);
};
}
