/*
 * Registers the marker components through one macro, since their definitions differ in nothing but
 * the name.
 */
#include "Game/Gameplay/Level/Markers.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Platform/Xelcor/ClassBuilder.h"

// The name serves both as the C++ type and, through #Name, as the registered class name, so
// renaming a marker struct also changes the name it is registered under.
#define GAME_DEFINE_MARKER(Name)                                                                                \
    XELCOR_DEFINE_CLASS(Game::Name, GameScripts::kGameAssemblyName, "", #Name, OrvexEngine::MonoBehaviour) \
    {                                                                                                           \
        c.Flags(kTypeAttributePublic);                                                                          \
    }

GAME_DEFINE_MARKER(MarkerA)
GAME_DEFINE_MARKER(MarkerB)
GAME_DEFINE_MARKER(MarkerC)
GAME_DEFINE_MARKER(MarkerD)
GAME_DEFINE_MARKER(MarkerE)
GAME_DEFINE_MARKER(MarkerF)
GAME_DEFINE_MARKER(MarkerG)
GAME_DEFINE_MARKER(MarkerH)
