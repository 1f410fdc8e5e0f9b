#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Stand-in for the social-services framework. It is missing on this host: loading its bundle
// fails and every class stays absent, unless a test installs a service (GKInstallService). The
// installed service answers from the records the test gave it; like the real framework it runs
// every completion handler on a worker thread of its own, never on the caller's.

struct GKError
{
    std::string localizedDescription;
};
using GKOptionalError = std::optional<GKError>;

struct GKPlayer
{
    std::string playerID;
    std::string alias;
    bool isFriend = false;
    std::vector<uint8_t> photoPNG;   // empty: loading the photo fails
};

struct GKAchievement
{
    std::string identifier;
    double percentComplete = 0;
    bool completed = false;
    bool hidden = false;
    double lastReportedDate = 0;     // seconds since 1970
    bool showsCompletionBanner = false;
};

struct GKAchievementDescription
{
    std::string identifier;
    std::string title;
    std::string achievedDescription;
    std::string unachievedDescription;
    bool hidden = false;
    int32_t maximumPoints = 0;
    std::vector<uint8_t> imagePNG;   // empty: loading the image fails
};

struct GKScore
{
    std::string leaderboardIdentifier;
    int64_t value = 0;
    double date = 0;                 // seconds since 1970
    std::string formattedValue;
    std::string playerID;
    int32_t rank = 0;
};

// A leaderboard request: configured, then loaded once or more.
class GKLeaderboard
{
public:
    GKLeaderboard();
    explicit GKLeaderboard(std::vector<std::string> playerIDs);

    std::string identifier;
    int32_t timeScope = 2;
    int32_t playerScope = 0;
    int64_t rangeLocation = 1;
    int64_t rangeLength = 25;
    std::vector<std::string> playerIDs;

    bool IsLoading() const;
    uint32_t MaxRange() const;
    std::string Title() const;
    std::optional<GKScore> LocalPlayerScore() const;

    // The handler runs on a worker thread; the leaderboard is loading until it returns.
    void LoadScores(std::function<void(std::vector<GKScore>, GKOptionalError)> handler);

private:
    friend struct GKLeaderboardAccess;
    struct Loaded;
    std::shared_ptr<Loaded> m_Loaded;
};

// What the installed service holds and answers with.
struct GKServiceRecords
{
    std::string localPlayerID = "G:local";
    std::string localAlias = "Local";
    bool underage = false;
    bool authenticates = true;        // false: authentication ends without a player
    bool showsLoginView = false;      // the first authentication answer carries a login view
    std::vector<uint8_t> localPhotoPNG;
    std::vector<GKPlayer> players;    // every known player
    std::vector<std::string> friendIDs;
    std::vector<GKAchievement> achievements;
    std::vector<GKAchievementDescription> descriptions;
    std::vector<GKScore> scores;      // all leaderboards
    std::vector<std::pair<std::string, std::string>> leaderboardTitles;   // identifier, title
    std::optional<GKError> failAchievementLoads;
    std::optional<GKError> failDescriptionLoads;
    std::optional<GKError> failReports;
    std::optional<GKError> failScoreLoads;
};

// Loading the framework bundle; true only while a service is installed.
bool GKLoadFramework(const char* bundlePath);
void GKInstallService(const GKServiceRecords& records);
void GKRemoveService();
// Waits until every handler started so far has returned (tests).
void GKWaitForHandlers();
// What the service was told (tests).
std::vector<GKAchievement> GKReportedAchievements();
std::vector<GKScore> GKReportedScores();
int GKResetCount();

// A presented view controller of the framework (login or the Game Center view).
struct GKViewController
{
    int32_t viewState = -1;           // 0 leaderboards, 1 achievements
    std::string kind;                 // "login" or "gamecenter"
};

namespace GKLocalPlayer
{
bool IsAuthenticated();
std::string Alias();
std::string PlayerID();
bool IsUnderage();
// The handler gets a login view to present, or none when authentication has ended.
void SetAuthenticateHandler(std::function<void(std::shared_ptr<GKViewController>, GKOptionalError)> handler);
// Ends a pending login (the user finished the login view).
void FinishLogin();
void LoadFriendPlayers(std::function<void(std::vector<GKPlayer>, GKOptionalError)> handler);
void LoadPhoto(std::function<void(std::vector<uint8_t>, GKOptionalError)> handler);
}  // namespace GKLocalPlayer

void GKLoadPlayersForIdentifiers(const std::vector<std::string>& identifiers,
                                 std::function<void(std::vector<GKPlayer>, GKOptionalError)> handler);
void GKLoadPlayerPhoto(const GKPlayer& player, std::function<void(std::vector<uint8_t>, GKOptionalError)> handler);
void GKLoadAchievementDescriptions(std::function<void(std::vector<GKAchievementDescription>, GKOptionalError)> handler);
void GKLoadAchievementImage(const GKAchievementDescription& description,
                            std::function<void(std::vector<uint8_t>, GKOptionalError)> handler);
void GKLoadAchievements(std::function<void(std::vector<GKAchievement>, GKOptionalError)> handler);
void GKReportAchievement(const GKAchievement& achievement, std::function<void(GKOptionalError)> handler);
void GKResetAchievements(std::function<void(GKOptionalError)> handler);
void GKReportScores(const std::vector<GKScore>& scores, std::function<void(GKOptionalError)> handler);
