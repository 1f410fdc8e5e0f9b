/*
 * Registers a component holding one float that starts at 10; Subtract lowers it with no floor, so
 * it can go below zero.
 */
#include "Game/Gameplay/Level/SimpleCounter.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::SimpleCounter, GameScripts::kGameAssemblyName, "", "SimpleCounter", OrvexEngine::MonoBehaviour)
{
    using Game::SimpleCounter;
    c.Flags(kTypeAttributePublic);
    c.Field<&SimpleCounter::value>("value");
    c.Constructor<&SimpleCounter::_ctor>();
    c.Method<&SimpleCounter::Subtract>("Subtract");
}
