/*
 * Works as a chain of callbacks: SignIn authenticates the local user, a successful answer arrives
 * in OnSignedIn, and that reports the best score, whose own result goes to an empty handler.
 * ReportBestScore and ShowBoard are also registered as methods of their own, and neither checks
 * here that a sign-in took place.
 */
#include "Game/Gameplay/Scenery/LeaderboardClient.h"

#include "Game/FrontEnd/RequiredGameData.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/GameNames.h"
#include "Managed/EngineAPI/Diagnostics/Debug.h"
#include "Managed/EngineAPI/Platform/Social.h"
#include "Managed/EngineAPI/Platform/SocialData.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Game::LeaderboardClient, GameScripts::kGameAssemblyName, "", "LeaderboardClient", OrvexEngine::MonoBehaviour)
{
    using Game::LeaderboardClient;
    c.Flags(kTypeAttributePublic);
    c.Field<&LeaderboardClient::shown>("shown");
    c.Method<&LeaderboardClient::SignIn>("SignIn");
    c.Method<&LeaderboardClient::OnSignedIn>("OnSignedIn");
    c.Method<&LeaderboardClient::ReportBestScore>("ReportBestScore");
    c.Method<&LeaderboardClient::ShowBoard>("ShowBoard");
    c.Method<&LeaderboardClient::OnScoreReported>("OnScoreReported");
}

namespace Game
{
void LeaderboardClient::SignIn()
{
    xelcor::NullCheck(OrvexEngine::Social::get_localUser())
        ->Authenticate(System::Action<bool>::Create<&LeaderboardClient::OnSignedIn>(this));
}

void LeaderboardClient::OnSignedIn(bool success)
{
    // A failed sign-in ends the chain quietly, with no log and no retry.
    if (!success)
        return;
    OrvexEngine::Debug::Log(System::String::FromUtf8(Names::kSignedInLog));
    ReportBestScore();
}

void LeaderboardClient::ReportBestScore()
{
    const int32_t best = RequiredGameData()->bestScore;
    // Only a positive score is sent: a best of 0 reports nothing, a best of 1 is reported.
    if (best <= 0)
        return;
    OrvexEngine::Social::ReportScore(best, System::String::FromUtf8(Names::kLeaderboardName),
                                     System::Action<bool>::Create<&LeaderboardClient::OnScoreReported>(this));
}

void LeaderboardClient::ShowBoard()
{
    OrvexEngine::Social::ShowLeaderboardUI();
    // Records that the board was asked for, not that it is still open; nothing in this class
    // clears it.
    shown = true;
}
}
