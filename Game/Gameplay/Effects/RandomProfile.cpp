/*
 * Fills a card once at start-up with a random picture and random texts. It draws one index for the
 * picture and one for each text list, hands the chosen texts to the four bubbles and then has each
 * bubble show its line.
 */
#include "Game/Gameplay/Effects/RandomProfile.h"

#include "Game/FrontEnd/Menu/HintBubble.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Managed/EngineAPI/Components/Renderer.h"
#include "Managed/EngineAPI/Components/Sprite.h"
#include "Managed/EngineAPI/Math/Random.h"
#include "Managed/EngineAPI/TextAsset.h"
#include "Managed/UIGraphicsLayout/Images/Image.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::RandomProfile, GameScripts::kGameAssemblyName, "", "RandomProfile", OrvexEngine::MonoBehaviour)
{
    using Game::RandomProfile;
    constexpr uint32_t kState = kFieldPublic | kFieldNotSerialized;
    c.Flags(kTypeAttributePublic);
    c.Field<&RandomProfile::pictures>("pictures");
    c.Field<&RandomProfile::sprites>("sprites");
    c.Field<&RandomProfile::textsA>("textsA");
    c.Field<&RandomProfile::textsB>("textsB");
    c.Field<&RandomProfile::textsC>("textsC");
    c.Field<&RandomProfile::labelA>("labelA");
    c.Field<&RandomProfile::labelB>("labelB");
    c.Field<&RandomProfile::labelC>("labelC");
    c.Field<&RandomProfile::labelD>("labelD");
    c.Field<&RandomProfile::picture>("picture");
    c.Field<&RandomProfile::spriteRenderer>("spriteRenderer");
    c.Field<&RandomProfile::choiceA>("choiceA", kState);
    c.Field<&RandomProfile::choiceB>("choiceB", kState);
    c.Field<&RandomProfile::choiceC>("choiceC", kState);
    c.Method<&RandomProfile::Start>("Start", kMethodPrivate);
}

namespace Game
{
namespace
{
using xelcor::NullCheck;

template <typename T>
int32_t RandomIndexInto(System::Collections::Generic::List<T>* list)
{
    // The upper bound is exclusive, so each entry can be drawn. An empty list yields 0, and the
    // get_Item that follows raises.
    return OrvexEngine::Random::Range(0, NullCheck(list)->get_Count());
}
}

void RandomProfile::Start()
{
    // The index is drawn from pictures but also used on sprites, so sprites needs at least as many
    // entries, in the same order.
    const int32_t shown = RandomIndexInto(pictures);
    NullCheck(picture)->set_sprite(pictures->get_Item(shown));
    NullCheck(spriteRenderer)->set_sprite(NullCheck(sprites)->get_Item(shown));
    choiceA = RandomIndexInto(textsA);
    // The letters do not line up: choiceB is an index into textsC, and choiceC is one into textsB.
    choiceB = RandomIndexInto(textsC);
    NullCheck(labelA)->lines = textsA->get_Item(choiceA);
    NullCheck(labelC)->lines = textsA->get_Item(choiceA);
    NullCheck(labelD)->lines = textsC->get_Item(choiceB);
    choiceC = RandomIndexInto(textsB);
    NullCheck(labelB)->lines = textsB->get_Item(choiceC);
    // All four texts are in place before the first bubble is told to show. The labels were
    // null-checked when their lines were set.
    labelA->ShowLine();
    labelB->ShowLine();
    labelD->ShowLine();
    labelC->ShowLine();
}
}
