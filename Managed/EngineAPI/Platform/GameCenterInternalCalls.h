#pragma once

// The internal calls of OrvexEngine.SocialPlatforms.GameCenter.GameCenterPlatform (static) and
// GcLeaderboard (instance). The managed side instantiates the wrappers; the engine builds its
// registration table from the same lists.

#include <cstdint>

#include "Platform/Xelcor/ObjectLayout.h"

#define ORVEX_GAME_CENTER_PLATFORM_CALL(name) "OrvexEngine.SocialPlatforms.GameCenter.GameCenterPlatform::" name

#define ORVEX_GAME_CENTER_PLATFORM_INTERNAL_CALLS(X)                                                                \
    X(GameCenterPlatform_Internal_Authenticate, void, (), ORVEX_GAME_CENTER_PLATFORM_CALL("Internal_Authenticate"), "()") \
    X(GameCenterPlatform_Internal_Authenticated, bool, (), ORVEX_GAME_CENTER_PLATFORM_CALL("Internal_Authenticated"), "()") \
    X(GameCenterPlatform_Internal_UserName, XelcorString*, (), ORVEX_GAME_CENTER_PLATFORM_CALL("Internal_UserName"), "()") \
    X(GameCenterPlatform_Internal_UserID, XelcorString*, (), ORVEX_GAME_CENTER_PLATFORM_CALL("Internal_UserID"), "()") \
    X(GameCenterPlatform_Internal_Underage, bool, (), ORVEX_GAME_CENTER_PLATFORM_CALL("Internal_Underage"), "()")  \
    X(GameCenterPlatform_Internal_UserImage, XelcorObject*, (), ORVEX_GAME_CENTER_PLATFORM_CALL("Internal_UserImage"), "()") \
    X(GameCenterPlatform_Internal_LoadFriends, void, (), ORVEX_GAME_CENTER_PLATFORM_CALL("Internal_LoadFriends"), "()") \
    X(GameCenterPlatform_Internal_LoadAchievementDescriptions, void, (),                                           \
      ORVEX_GAME_CENTER_PLATFORM_CALL("Internal_LoadAchievementDescriptions"), "()")                               \
    X(GameCenterPlatform_Internal_LoadAchievements, void, (), ORVEX_GAME_CENTER_PLATFORM_CALL("Internal_LoadAchievements"), \
      "()")                                                                                                         \
    X(GameCenterPlatform_Internal_ReportProgress, void, (XelcorString*, double),                                     \
      ORVEX_GAME_CENTER_PLATFORM_CALL("Internal_ReportProgress"), "(System.String,System.Double)")                  \
    X(GameCenterPlatform_Internal_ReportScore, void, (int64_t, XelcorString*),                                       \
      ORVEX_GAME_CENTER_PLATFORM_CALL("Internal_ReportScore"), "(System.Int64,System.String)")                      \
    X(GameCenterPlatform_Internal_LoadScores, void, (XelcorString*), ORVEX_GAME_CENTER_PLATFORM_CALL("Internal_LoadScores"), \
      "(System.String)")                                                                                            \
    X(GameCenterPlatform_Internal_ShowAchievementsUI, void, (), ORVEX_GAME_CENTER_PLATFORM_CALL("Internal_ShowAchievementsUI"), \
      "()")                                                                                                         \
    X(GameCenterPlatform_Internal_ShowLeaderboardUI, void, (), ORVEX_GAME_CENTER_PLATFORM_CALL("Internal_ShowLeaderboardUI"), \
      "()")                                                                                                         \
    X(GameCenterPlatform_Internal_LoadUsers, void, (XelcorArray*), ORVEX_GAME_CENTER_PLATFORM_CALL("Internal_LoadUsers"), \
      "(System.String[])")                                                                                          \
    X(GameCenterPlatform_Internal_ResetAllAchievements, void, (),                                                  \
      ORVEX_GAME_CENTER_PLATFORM_CALL("Internal_ResetAllAchievements"), "()")                                      \
    X(GameCenterPlatform_Internal_ShowDefaultAchievementBanner, void, (bool),                                      \
      ORVEX_GAME_CENTER_PLATFORM_CALL("Internal_ShowDefaultAchievementBanner"), "(System.Boolean)")                 \
    X(GameCenterPlatform_Internal_ShowSpecificLeaderboardUI, void, (XelcorString*, int32_t),                        \
      ORVEX_GAME_CENTER_PLATFORM_CALL("Internal_ShowSpecificLeaderboardUI"), "(System.String,System.Int32)")

#define ORVEX_GC_LEADERBOARD_CALL(name) "OrvexEngine.SocialPlatforms.GameCenter.GcLeaderboard::" name

#define ORVEX_GC_LEADERBOARD_INTERNAL_CALLS(X)                                                                      \
    X(GcLeaderboard_Internal_LoadScores, void, (XelcorObject*, XelcorString*, int32_t, int32_t, int32_t, int32_t),   \
      ORVEX_GC_LEADERBOARD_CALL("Internal_LoadScores"), "(System.String,System.Int32,System.Int32,System.Int32,System.Int32)") \
    X(GcLeaderboard_Internal_LoadScoresWithUsers, void, (XelcorObject*, XelcorString*, int32_t, XelcorArray*),        \
      ORVEX_GC_LEADERBOARD_CALL("Internal_LoadScoresWithUsers"), "(System.String,System.Int32,System.String[])")    \
    X(GcLeaderboard_Loading, bool, (XelcorObject*), ORVEX_GC_LEADERBOARD_CALL("Loading"), "()")                      \
    X(GcLeaderboard_Dispose, void, (XelcorObject*), ORVEX_GC_LEADERBOARD_CALL("Dispose"), "()")
