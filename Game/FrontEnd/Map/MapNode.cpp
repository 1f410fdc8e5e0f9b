/*
 * Runs one node on the map screen: its sprite and count label, the staged reveal of its
 * neighbours, and a countdown measured in the player's steps. StartReveal lights the node's items
 * and then its neighbours, and RevealNeighbour resumes a stored countdown or may roll a new one;
 * RefreshNeighbours goes the other way. Countdown entries live in the shared MapProgressStore and
 * must be added there before StartCountdown can show them, while the flags, colours and labels
 * live on the node.
 */
#include "Game/FrontEnd/Map/MapNode.h"

#include "Game/FrontEnd/Audio/MenuAudio.h"
#include "Game/FrontEnd/Map/LineDrawer.h"
#include "Game/FrontEnd/Map/MapFade.h"
#include "Game/FrontEnd/Map/MapProgressStore.h"
#include "Game/FrontEnd/NamedRoutines.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/Gameplay/GameNames.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Math/Color.h"
#include "Managed/EngineAPI/Math/Random.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassLibrary/System/GC.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Game::MapNode, GameScripts::kGameAssemblyName, "", "MapNode", OrvexEngine::MonoBehaviour)
{
    using Game::MapNode;
    c.Flags(kTypeAttributePublic);
    c.Field<&MapNode::menuAudio>("menuAudio");
    c.Field<&MapNode::clickBehaviour>("clickBehaviour");
    c.Field<&MapNode::store>("store");
    c.Field<&MapNode::shake>("shake");
    c.Field<&MapNode::revealItems>("revealItems");
    c.Field<&MapNode::neighbours>("neighbours");
    c.Field<&MapNode::image>("image");
    c.Field<&MapNode::countLabel>("countLabel");
    c.Field<&MapNode::normalSprite>("normalSprite");
    c.Field<&MapNode::highlightSprite>("highlightSprite");
    c.Field<&MapNode::isSpecial>("isSpecial");
    c.Field<&MapNode::isShown>("isShown");
    c.Field<&MapNode::isFinished>("isFinished");
    c.Field<&MapNode::isCountingDown>("isCountingDown");
    c.Field<&MapNode::isVisited>("isVisited");
    c.Field<&MapNode::isActiveShown>("isActiveShown");
    c.Field<&MapNode::marker>("marker");
    c.Field<&MapNode::nodeState>("nodeState");
    c.Field<&MapNode::nodeIndex>("nodeIndex");
    c.Field<&MapNode::randomRange>("randomRange");
    c.Field<&MapNode::countdownLength>("countdownLength");
    c.Field<&MapNode::countdownLeft>("countdownLeft");
    c.Field<&MapNode::completionObject>("completionObject");
    c.Field<&MapNode::mapRef>("mapRef");
    c.Constructor<&MapNode::_ctor>();
    c.Method<&MapNode::Awake>("Awake", kMethodPrivate);
    c.Method<&MapNode::UpdateSprite>("UpdateSprite");
    c.Method<&MapNode::MarkSelected>("MarkSelected");
    c.Method<&MapNode::StartCountdown>("StartCountdown");
    c.Method<&MapNode::RefreshCountdown>("RefreshCountdown");
    c.Method<&MapNode::EndCountdown>("EndCountdown");
    c.Method<&MapNode::Complete>("Complete");
    c.Method<&MapNode::ForgetCountdown>("ForgetCountdown");
    c.Method<&MapNode::ShakeAndCue>("ShakeAndCue");
    c.Method<&MapNode::MarkOwnDrawer>("MarkOwnDrawer");
}

namespace Game
{
namespace
{
using OrvexEngine::GameObject;

constexpr float kRevealStepSeconds = 0.04f;
constexpr float kRevealPauseSeconds = 0.12f;
// A new countdown starts when the roll in RevealNeighbour gives this value. Range leaves out its
// upper bound, so a randomRange of 10 gives one chance in ten and a randomRange of 2 or less gives
// none.
constexpr int32_t kCountdownRoll = 2;

void SetShown(OrvexEngine::Component* component, bool shown)
{
    xelcor::NullCheck(component)->get_gameObject()->SetActive(shown);
}

void ActivateWhenInactive(GameObject* object)
{
    if (!object->get_activeSelf())
        object->SetActive(true);
}
}

void MapNode::_ctor()
{
    revealItems = FadeList::New();
    neighbours = RectList::New();
}

// Awake, not Start: the map screen applies the stage kinds' sprites in its own Start, which may
// run before a node's.
void MapNode::Awake()
{
    GameObject* audioObject = GameObject::Find(System::String::FromUtf8(Names::kMapScreenObject));
    if (OrvexEngine::Object::op_Implicit(audioObject))
        menuAudio = audioObject->GetComponent<MenuAudio>();
    image = GetComponent<OrvexEngine::UI::Image>();
    OrvexEngine::Transform* own = get_transform();
    if (own->get_childCount() > 0)
        marker = own->GetChild(0)->GetComponent<OrvexEngine::Behaviour>();
}

// index is a position in neighbours, not a node id.
MapNode* MapNode::NeighbourAt(int32_t index)
{
    OrvexEngine::RectTransform* rect = xelcor::NullCheck(xelcor::NullCheck(neighbours)->get_Item(index));
    return xelcor::NullCheck(rect->GetComponent<MapNode>());
}

void MapNode::SetFade(float value)
{
    MapFade* fade = GetComponent<MapFade>();
    if (OrvexEngine::Object::op_Implicit(fade))
        fade->value = value;
}

void MapNode::UpdateSprite()
{
    // A special node loses its highlight while it counts down and after it has been visited. Code
    // that changes one of these three flags has to call UpdateSprite for the picture to follow.
    const bool highlighted = isSpecial && !isCountingDown && !isVisited;
    xelcor::NullCheck(image)->set_sprite(highlighted ? highlightSprite : normalSprite);
}

void MapNode::MarkSelected()
{
    // RefreshNeighbours passes over finished nodes in its hiding pass, so a picked node stays on
    // the map when the node before it is refreshed.
    isFinished = true;
    SetShown(marker, false);
}

void MapNode::StartCountdown()
{
    isCountingDown = true;
    xelcor::NullCheck(clickBehaviour)->set_enabled(false);
    xelcor::NullCheck(image)->set_color(OrvexEngine::Color::get_black());
    SetShown(countLabel, true);
    // Comes last because the entry may already have run out, and RefreshCountdown then calls
    // EndCountdown, which undoes the settings above.
    RefreshCountdown();
}

// Recomputes the steps left from the store rather than counting down itself, so repeated calls do
// not lose a step. A node without an entry in listD leaves its label as it was.
void MapNode::RefreshCountdown()
{
    MapProgressStore* progress = xelcor::NullCheck(store);
    int32_t i = 0;
    while (i < progress->listD->get_Count())
    {
        if (progress->listD->get_Item(i) != nodeIndex)
        {
            ++i;
            continue;
        }
        // listE holds the step the countdown began at. With a length of 5, a start at step 3 and
        // the counter at 6, 5 + 3 - 6 leaves 2; at step 8 it leaves 0 and the node completes.
        countdownLeft = countdownLength + progress->listE->get_Item(i) - progress->stepCounter;
        xelcor::NullCheck(countLabel)->set_text(System::String::FromUtf8(std::to_string(countdownLeft)));
        if (countdownLeft >= 1)
        {
            ++i;
            continue;
        }
        // i stays put after the removal, since the next entry has moved into this index. Removing
        // and saving come before Complete, so the entry is gone from the store when the completion
        // effects start.
        progress->RemoveCountdownAt(i);
        progress->Save();
        isSpecial = false;
        isVisited = true;
        UpdateSprite();
        EndCountdown();
        Complete();
    }
}

// Restores the look and the click handling alone. Removing the store entry is left to Complete,
// ForgetCountdown or RefreshCountdown.
void MapNode::EndCountdown()
{
    isCountingDown = false;
    xelcor::NullCheck(clickBehaviour)->set_enabled(true);
    xelcor::NullCheck(image)->set_color(OrvexEngine::Color::get_white());
    SetShown(countLabel, false);
}

void MapNode::Complete()
{
    ShakeBriefly();
    xelcor::NullCheck(menuAudio)->PlayCue05();
    xelcor::NullCheck(completionObject)->SetActive(true);
    MapProgressStore* progress = xelcor::NullCheck(store);
    if (isSpecial)
        progress->RemoveSpecial(nodeIndex);
    isSpecial = false;
    // IndexOf gives -1 when the node has no countdown. A removal here is not saved by this method.
    const int32_t countdown = progress->listD->IndexOf(nodeIndex);
    if (countdown >= 0)
        progress->RemoveCountdownAt(countdown);
}

void MapNode::ForgetCountdown()
{
    MapProgressStore* progress = xelcor::NullCheck(store);
    // Runs from the end so that a removal shifts only entries already looked at. For node 4 in 4,
    // 7, 4 it removes index 2, keeps 7 and removes index 0.
    for (int32_t i = progress->listD->get_Count() - 1; i >= 0; --i)
        if (progress->listD->get_Item(i) == nodeIndex)
            progress->RemoveCountdownAt(i);
}

void MapNode::ShakeAndCue()
{
    ShakeBriefly();
    xelcor::NullCheck(menuAudio)->PlayCue05();
}

void MapNode::ShakeBriefly()
{
    CallByName(shake, Names::kStartShakeMethod);
    CallByName(shake, Names::kStopSoonMethod);
}

void MapNode::RefreshNeighbours()
{
    MapProgressStore* progress = xelcor::NullCheck(store);
    for (int32_t i = 0; i < neighbours->get_Count(); ++i)
    {
        MapNode* neighbour = NeighbourAt(i);
        // Finished or shown neighbours stay on the map; the other active ones are dimmed and
        // switched off, with deactivation last.
        if (!neighbour->get_gameObject()->get_activeSelf() || neighbour->isFinished || neighbour->isShown)
            continue;
        neighbour->SetFade(kDimmedFade);
        SetShown(neighbour->marker, false);
        neighbour->FadeItems();
        EndCountdown();
        neighbour->get_gameObject()->SetActive(false);
    }
    // Neighbours still active here are those the first pass left because they are finished or
    // shown.
    for (int32_t i = 0; i < neighbours->get_Count(); ++i)
    {
        MapNode* neighbour = NeighbourAt(i);
        if (!neighbour->get_gameObject()->get_activeSelf())
            continue;
        EndCountdown();
        SetShown(neighbour->marker, false);
        if (neighbour->nodeIndex == progress->GoalNode() && !progress->visited->Contains(neighbour->nodeIndex))
            ShowGoalMark(false);
    }
    for (int32_t i = 0; i < revealItems->get_Count(); ++i)
    {
        MapFade* item = xelcor::NullCheck(revealItems->get_Item(i));
        if (!item->get_gameObject()->get_activeSelf())
            continue;
        item->value = kDimmedFade;
        System::GC::Collect();
    }
}

void MapNode::FadeItems()
{
    for (int32_t i = 0; i < xelcor::NullCheck(revealItems)->get_Count(); ++i)
    {
        MapFade* item = xelcor::NullCheck(revealItems->get_Item(i));
        item->value = kDimmedFade;
        LineDrawer* drawer = item->GetComponent<LineDrawer>();
        // A line whose drawer has keep set stays active but dimmed; an item without a LineDrawer
        // is switched off as well.
        if (!OrvexEngine::Object::op_Implicit(drawer) || !drawer->keep)
            item->get_gameObject()->SetActive(false);
    }
}

void MapNode::MarkOwnDrawer()
{
    if (xelcor::NullCheck(revealItems)->get_Count() == 0)
        return;
    xelcor::NullCheck(GetComponent<LineDrawer>())->ownLine = true;
}

void MapNode::ShowGoalMark(bool shown)
{
    OrvexEngine::Transform* map = xelcor::NullCheck(mapRef)->get_transform();
    xelcor::NullCheck(map->GetChild(0)->GetComponent<OrvexEngine::UI::Image>())->set_enabled(shown);
}

void MapNode::StartReveal()
{
    StartCoroutine(Routine(RevealRoutine(this)));
}

void MapNode::RevealNeighbour(int32_t index)
{
    MapNode* neighbour = NeighbourAt(index);
    MapProgressStore* progress = xelcor::NullCheck(store);
    // A countdown already in the store, such as one loaded from the file, resumes at its remaining
    // steps and is not rolled again.
    if (progress->listD->Contains(neighbour->nodeIndex))
    {
        neighbour->StartCountdown();
    }
    else
    {
        const int32_t roll = OrvexEngine::Random::Range(0, neighbour->randomRange);
        if (roll == kCountdownRoll && !neighbour->isSpecial && neighbour->nodeState != kSpecialKind &&
            index != progress->CurrentNode())
        {
            // The entry has to exist before StartCountdown, which reads the number from it. It
            // starts at the present step, so the label first shows the full countdownLength.
            progress->AddCountdown(neighbour->nodeIndex);
            neighbour->StartCountdown();
        }
    }
    ActivateWhenInactive(neighbour->get_gameObject());
    neighbour->SetFade(kFullFade);
    if (neighbour->nodeIndex == progress->GoalNode())
        ShowGoalMark(true);
}

// Spreads the reveal over time by yielding waits. Five items take 5 x 0.04 = 0.2 seconds, and with
// the 0.12 pause the second cue comes after about 0.32.
XELCOR_ITERATOR xelcor::Iterator MapNode::RevealRoutine(MapNode* node)
{
    xelcor::NullCheck(node->menuAudio)->PlayCue03();
    for (int32_t i = 0; i < node->revealItems->get_Count(); ++i)
    {
        MapFade* item = xelcor::NullCheck(node->revealItems->get_Item(i));
        ActivateWhenInactive(item->get_gameObject());
        item->value = kFullFade;
        co_yield Waits::Seconds(kRevealStepSeconds);
    }
    co_yield Waits::Seconds(kRevealPauseSeconds);
    node->menuAudio->PlayCue03();
    for (int32_t i = 0; i < node->neighbours->get_Count(); ++i)
    {
        node->RevealNeighbour(i);
        co_yield Waits::Seconds(kRevealStepSeconds);
    }
    for (int32_t i = 0; i < node->neighbours->get_Count(); ++i)
        SetShown(node->NeighbourAt(i)->marker, true);
    System::GC::Collect();
}
}
