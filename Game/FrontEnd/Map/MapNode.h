#pragma once

// One node of the world map: its id and stage kind, its sprites (the kind's, and the highlight
// of a special node), its neighbours, the reveal items it switches on, and the countdown a node
// may run over the player's steps before it completes by itself.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/EngineAPI/Components/Sprite.h"
#include "Managed/UIGraphicsLayout/Images/Image.h"
#include "Managed/UIGraphicsLayout/Text/Text.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace Game
{
struct MapFade;
struct MapProgressStore;
struct MenuAudio;

struct MapNode : OrvexEngine::MonoBehaviour
{
    using FadeList = System::Collections::Generic::List<MapFade*>;
    using RectList = System::Collections::Generic::List<OrvexEngine::RectTransform*>;

    static constexpr float kDimmedFade = 0.3f;
    static constexpr float kFullFade = 1.0f;
    // The stage kind a node shows its reveal for, even when it is not special.
    static constexpr int32_t kSpecialKind = 2;

    MenuAudio* menuAudio;
    OrvexEngine::Behaviour* clickBehaviour;
    MapProgressStore* store;
    // The node's shake effect, told by name to start and to stop soon.
    OrvexEngine::MonoBehaviour* shake;
    FadeList* revealItems;
    RectList* neighbours;
    OrvexEngine::UI::Image* image;
    OrvexEngine::UI::Text* countLabel;
    OrvexEngine::Sprite* normalSprite;
    OrvexEngine::Sprite* highlightSprite;
    bool isSpecial;
    bool isShown;
    bool isFinished;
    bool isCountingDown;
    bool isVisited;
    bool isActiveShown;
    OrvexEngine::Behaviour* marker;
    int32_t nodeState;
    int32_t nodeIndex;
    int32_t randomRange;
    int32_t countdownLength;
    int32_t countdownLeft;
    OrvexEngine::GameObject* completionObject;
    OrvexEngine::GameObject* mapRef;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void Awake();
    void UpdateSprite();
    void MarkSelected();
    void StartCountdown();
    void RefreshCountdown();
    void EndCountdown();
    void Complete();
    void ForgetCountdown();
    void ShakeAndCue();
    // Run on the node being left: dims the neighbours not yet reached and hides their markers.
    void RefreshNeighbours();
    void MarkOwnDrawer();
    void StartReveal();
    void SetFade(float value);
    MapNode* NeighbourAt(int32_t index);

private:
    XELCOR_ITERATOR static xelcor::Iterator RevealRoutine(MapNode* node);
    void FadeItems();
    void ShakeBriefly();
    void ShowGoalMark(bool shown);
    void RevealNeighbour(int32_t index);
};
}
