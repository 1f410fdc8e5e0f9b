/*
 * Registers the three tints and fills them in the type's static constructor, so they hold their
 * colours only once that has run.
 */
#include "Game/FrontEnd/Conversations/EditorColors.h"

#include "Game/GameScripts/GameAssembly.h"

XELCOR_DEFINE_CLASS(Game::EditorColors, GameScripts::kGameAssemblyName, "", "EditorColors", System::Object)
{
    using Game::EditorColors;
    c.Flags(kTypeAttributePublic | kTypeAttributeAbstract | kTypeAttributeSealed);
    c.StaticField<&EditorColors::greenTint>("greenTint");
    c.StaticField<&EditorColors::redTint>("redTint");
    c.StaticField<&EditorColors::blueTint>("blueTint");
    c.StaticConstructor(&EditorColors::StaticConstructor);
}

namespace Game
{
OrvexEngine::Color EditorColors::greenTint{};
OrvexEngine::Color EditorColors::redTint{};
OrvexEngine::Color EditorColors::blueTint{};

void EditorColors::StaticConstructor()
{
    // In each tint the leading channel stays at 1.0 and the others are lowered equally, which
    // keeps the colours pale; red, with 0.5, is the strongest. The last component, alpha, is 1.0
    // throughout.
    greenTint = OrvexEngine::Color{0.75f, 1.0f, 0.75f, 1.0f};
    redTint = OrvexEngine::Color{1.0f, 0.5f, 0.5f, 1.0f};
    blueTint = OrvexEngine::Color{0.8f, 0.8f, 1.0f, 1.0f};
}
}
