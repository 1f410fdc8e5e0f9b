#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/ShellInterface/GameCenterRecords.h"

// The social platform over the framework in Platform/GameKit: the native side of the managed
// GameCenterPlatform and GcLeaderboard. Answers go back to managed code by calling their
// methods by name: the data at once (on the handler's thread, attached to the managed domain),
// the completion notifications through a queue that the player drains one entry per frame.
//
// Without the framework every request answers as unavailable.

// The managed names the answers go to.
constexpr const char* kGameCenterAssembly = "OrvexEngine.dll";
constexpr const char* kGameCenterNamespace = "OrvexEngine.SocialPlatforms.GameCenter";

// GameCenterPlatform's internal calls.
void GameCenterAuthenticate();
bool GameCenterAuthenticated();
std::string GameCenterUserName();
std::string GameCenterUserID();
bool GameCenterUnderage();
ScriptingObjectPtr GameCenterUserImage();
void GameCenterLoadFriends();
void GameCenterLoadAchievementDescriptions();
void GameCenterLoadAchievements();
void GameCenterReportProgress(const std::string& identifier, double percent);
void GameCenterReportScore(int64_t value, const std::string& leaderboardIdentifier);
void GameCenterLoadScores(const std::string& leaderboardIdentifier);
void GameCenterShowAchievementsUI();
void GameCenterShowLeaderboardUI();
void GameCenterLoadUsers(const std::vector<std::string>& userIDs);
void GameCenterResetAllAchievements();
void GameCenterShowDefaultAchievementBanner(bool show);
void GameCenterShowSpecificLeaderboardUI(const std::string& leaderboardIdentifier, int32_t timeScope);

// GcLeaderboard's internal calls; the object keeps its native record in its first field.
void GcLeaderboardLoadScores(ScriptingObjectPtr leaderboard, const std::string& identifier, int32_t from,
                             int32_t count, int32_t playerScope, int32_t timeScope);
void GcLeaderboardLoadScoresWithUsers(ScriptingObjectPtr leaderboard, const std::string& identifier,
                                      int32_t timeScope, const std::vector<std::string>& userIDs);
bool GcLeaderboardLoading(ScriptingObjectPtr leaderboard);
void GcLeaderboardDispose(ScriptingObjectPtr leaderboard);

// Called by the player at the end of every frame: hands one queued notification to managed code.
void DrainGameCenterCallbackQueue();
// Queues a completion notification; argument -1000 calls the method without an argument.
void QueueGameCenterCallback(const char* method, int32_t argument);
size_t GetGameCenterCallbackQueueSize();

// Whether a Game Center view (achievements or leaderboards) is shown, and its view state.
bool GameCenterViewShown(int32_t* viewState);
// The user closed the shown view.
void GameCenterViewDidFinish();

// Back to a fresh process: the framework not yet loaded, no state, no cache, an empty queue.
void ResetGameCenter();
// Puts the drain into the player's frame end.
void InstallGameCenterPlayerHook();
