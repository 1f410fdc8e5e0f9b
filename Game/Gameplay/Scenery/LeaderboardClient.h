#pragma once

// Signs the local player in to the platform's game service, reports the best score to the
// game's leaderboard and opens the service's leaderboard screen. The service answers nothing
// back to the player.

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct LeaderboardClient : OrvexEngine::MonoBehaviour
{
    bool shown;

    XELCOR_MANAGED_CLASS();

    void SignIn();
    void OnSignedIn(bool success);
    void ReportBestScore();
    void ShowBoard();
    void OnScoreReported(bool) {}
};
}
