#pragma once

// The bank of the level's short sound effects: one audio source per effect, one play method per
// source. A play makes the source's game object active and starts the source from its
// beginning, some at a random pitch first; most refuse while `muted`, and those with the level
// check also while the game data's level is ending (its levelEnding flag). A refused play
// returns at once and touches nothing. Each effect has its one source, so playing it again
// restarts it.

#include "Managed/EngineAPI/Component.h"

namespace OrvexEngine
{
struct AudioSource;
}

namespace Game
{
struct GameDataManager;

struct SoundEffectsPlayer : OrvexEngine::MonoBehaviour
{
    OrvexEngine::AudioSource* source01;
    OrvexEngine::AudioSource* source02;
    OrvexEngine::AudioSource* source03;
    OrvexEngine::AudioSource* source04;
    OrvexEngine::AudioSource* source05;
    OrvexEngine::AudioSource* source06;
    OrvexEngine::AudioSource* source07;
    OrvexEngine::AudioSource* source08;
    OrvexEngine::AudioSource* source09;
    OrvexEngine::AudioSource* source10;
    OrvexEngine::AudioSource* source11;
    OrvexEngine::AudioSource* source12;
    OrvexEngine::AudioSource* source13;
    OrvexEngine::AudioSource* source14;
    OrvexEngine::AudioSource* source15;
    OrvexEngine::AudioSource* source16;
    OrvexEngine::AudioSource* source17;
    OrvexEngine::AudioSource* source18;
    OrvexEngine::AudioSource* source19;
    OrvexEngine::AudioSource* source20;
    OrvexEngine::AudioSource* source21;
    OrvexEngine::AudioSource* source22;
    float basePitch;
    bool muted;
    GameDataManager* gameData;

    XELCOR_MANAGED_CLASS();

    // Finds the game data object and takes its manager and, from its first child, source18;
    // halves the volume of source09.
    void Awake();

    void PlayEffect01();
    void PlayEffect02();
    void PlayEffect03();
    void PlayEffect04();
    void PlayEffect05();
    void PlayEffect06();
    void PlayEffect07(float pitch);
    void PlayEffect08();
    void PlayEffect09();
    void TryPlayEffect09();
    void PlayEffect10();
    void PlayEffect11();
    void PlayEffect12();
    void PlayEffect12Alt();
    void PlayEffect13();
    void PlayEffect14();
    void PlayEffect15();
    // Plays unless muted, and mutes source15 either way.
    void PlayEffect16();
    void PlayEffect17();
    void PlayEffect18();
    void PlayEffect19();
    void PlayEffect20();
    void PlayEffect21();
    void PlayEffect22();

private:
    bool RefusesWhileMuted() const { return muted; }
    bool RefusesWhileMutedOrLevelEnding() const;
};
}
