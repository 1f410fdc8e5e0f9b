/*
 * Answers Game Center style requests in process from records that a caller installs. A request
 * copies what it needs under the state's lock, then Dispatch starts a thread that calls the
 * handler with no lock held, so the handler may call back into these functions. GKWaitForHandlers
 * joins those threads; installing and removing the service wait first, so handlers of an earlier
 * setup have finished before the state changes. Reports and resets are recorded so that they can
 * be read back.
 */
#include "Platform/GameKit/GameKit.h"

#include <atomic>
#include <mutex>
#include <thread>

// Results of a leaderboard's loads, held by shared pointer so that a running load can still write
// them after the leaderboard is gone. The mutex guards the plain fields; the counter is atomic and
// is read without it.
struct GKLeaderboard::Loaded
{
    std::mutex mutex;
    std::atomic<int> loading{0};
    uint32_t maxRange = 0;
    std::string title;
    std::optional<GKScore> localPlayerScore;
};

namespace
{
// The first mutex guards the service's data and threadsMutex only the list of threads. They are
// never held together, so they need no locking order.
struct ServiceState
{
    std::mutex mutex;
    bool installed = false;
    GKServiceRecords records;
    bool authenticated = false;
    // True from the moment a login view is requested until FinishLogin, which does nothing when it
    // is false.
    bool loginPending = false;
    std::function<void(std::shared_ptr<GKViewController>, GKOptionalError)> authenticateHandler;
    std::vector<GKAchievement> reported;
    std::vector<GKScore> reportedScores;
    int resets = 0;
    std::mutex threadsMutex;
    std::vector<std::thread> threads;
};

ServiceState& State()
{
    static ServiceState state;
    return state;
}

// Every handler on a thread of its own, as the framework's completion queues would run them.
void Dispatch(std::function<void()> work)
{
    ServiceState& state = State();
    std::lock_guard<std::mutex> lock(state.threadsMutex);
    // Each thread stays in the list until GKWaitForHandlers joins it. Destroying a thread that was
    // not joined ends the program, so a wait has to follow the last request before exit.
    state.threads.emplace_back(std::move(work));
}

// Copies the whole set under the lock. The request can then read it freely, and a later install
// does not change an answer already under way.
GKServiceRecords Records()
{
    ServiceState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    return state.records;
}

std::optional<GKPlayer> FindPlayer(const GKServiceRecords& records, const std::string& playerID)
{
    for (const GKPlayer& player : records.players)
        if (player.playerID == playerID)
            return player;
    return std::nullopt;
}

// Sets the error only for empty bytes and otherwise leaves it alone, so a handler gets either a
// picture or an empty vector with an error.
std::vector<uint8_t> PhotoOrFailure(const std::vector<uint8_t>& png, GKOptionalError& error)
{
    if (png.empty())
        error = GKError{"The requested photo is not available."};
    return png;
}
}  // namespace

bool GKLoadFramework(const char*)
{
    ServiceState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    return state.installed;
}

void GKInstallService(const GKServiceRecords& records)
{
    // Must come before the lock: a handler still running may need the same mutex, and joining it
    // while holding that mutex would deadlock.
    GKWaitForHandlers();
    ServiceState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.installed = true;
    state.records = records;
    state.authenticated = false;
    state.loginPending = false;
    state.authenticateHandler = nullptr;
    state.reported.clear();
    state.reportedScores.clear();
    state.resets = 0;
}

void GKRemoveService()
{
    // Waits before locking, as on install. The recorded reports are kept, so they can still be
    // read after removal; the next install clears them.
    GKWaitForHandlers();
    ServiceState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.installed = false;
    state.authenticated = false;
    state.authenticateHandler = nullptr;
}

void GKWaitForHandlers()
{
    ServiceState& state = State();
    // A handler may issue a request of its own while it is being joined, which adds a thread to
    // the list. The loop repeats until a pass finds the list empty. The list is swapped out so
    // that its lock is free during the joins. Not to be called from a handler, whose thread would
    // then wait for itself.
    for (;;)
    {
        std::vector<std::thread> running;
        {
            std::lock_guard<std::mutex> lock(state.threadsMutex);
            running.swap(state.threads);
        }
        if (running.empty())
            return;
        for (std::thread& thread : running)
            thread.join();
    }
}

std::vector<GKAchievement> GKReportedAchievements()
{
    std::lock_guard<std::mutex> lock(State().mutex);
    return State().reported;
}

std::vector<GKScore> GKReportedScores()
{
    std::lock_guard<std::mutex> lock(State().mutex);
    return State().reportedScores;
}

int GKResetCount()
{
    std::lock_guard<std::mutex> lock(State().mutex);
    return State().resets;
}

namespace GKLocalPlayer
{
bool IsAuthenticated()
{
    std::lock_guard<std::mutex> lock(State().mutex);
    return State().authenticated;
}

std::string Alias()
{
    std::lock_guard<std::mutex> lock(State().mutex);
    // The installed alias shows only once the player is authenticated; until then the answer is
    // empty. PlayerID follows the same rule, IsUnderage does not.
    return State().authenticated ? State().records.localAlias : std::string();
}

std::string PlayerID()
{
    std::lock_guard<std::mutex> lock(State().mutex);
    return State().authenticated ? State().records.localPlayerID : std::string();
}

bool IsUnderage()
{
    std::lock_guard<std::mutex> lock(State().mutex);
    return State().records.underage;
}

// Takes one of two paths. When the records ask for a login view, the handler receives that view
// and the player's state waits for FinishLogin. Otherwise the state is settled here, before the
// handler's thread starts, and the handler gets no view, with an error if the player is not
// authenticated.
void SetAuthenticateHandler(std::function<void(std::shared_ptr<GKViewController>, GKOptionalError)> handler)
{
    ServiceState& state = State();
    bool showLogin = false;
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        state.authenticateHandler = handler;
        showLogin = state.records.showsLoginView;
        if (showLogin)
            state.loginPending = true;
        else
            state.authenticated = state.records.authenticates;
    }
    Dispatch([handler, showLogin] {
        if (showLogin)
        {
            auto view = std::make_shared<GKViewController>();
            view->kind = "login";
            handler(view, std::nullopt);
        }
        else
        {
            handler(nullptr, IsAuthenticated() ? GKOptionalError() : GKOptionalError(GKError{"Not authenticated."}));
        }
    });
}

// Completes a login begun by SetAuthenticateHandler and calls the same handler a second time. It
// passes neither view nor error whichever way the records decide, so the handler learns the
// outcome from IsAuthenticated.
void FinishLogin()
{
    ServiceState& state = State();
    std::function<void(std::shared_ptr<GKViewController>, GKOptionalError)> handler;
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        if (!state.loginPending)
            return;
        state.loginPending = false;
        state.authenticated = state.records.authenticates;
        // Copied out so that the call is dispatched after the lock is released.
        handler = state.authenticateHandler;
    }
    if (handler)
        Dispatch([handler] { handler(nullptr, std::nullopt); });
}

void LoadFriendPlayers(std::function<void(std::vector<GKPlayer>, GKOptionalError)> handler)
{
    const GKServiceRecords records = Records();
    std::vector<GKPlayer> friends;
    // Friends keep the order of their identifiers, and one without a player record is left out
    // without an error: three identifiers with one unknown give two players.
    for (const std::string& id : records.friendIDs)
        if (std::optional<GKPlayer> player = FindPlayer(records, id))
            friends.push_back(*player);
    Dispatch([handler, friends] { handler(friends, std::nullopt); });
}

void LoadPhoto(std::function<void(std::vector<uint8_t>, GKOptionalError)> handler)
{
    const GKServiceRecords records = Records();
    Dispatch([handler, png = records.localPhotoPNG] {
        GKOptionalError error;
        std::vector<uint8_t> photo = PhotoOrFailure(png, error);
        handler(photo, error);
    });
}
}  // namespace GKLocalPlayer

void GKLoadPlayersForIdentifiers(const std::vector<std::string>& identifiers,
                                 std::function<void(std::vector<GKPlayer>, GKOptionalError)> handler)
{
    const GKServiceRecords records = Records();
    std::vector<GKPlayer> players;
    for (const std::string& id : identifiers)
        if (std::optional<GKPlayer> player = FindPlayer(records, id))
            players.push_back(*player);
    Dispatch([handler, players] { handler(players, std::nullopt); });
}

void GKLoadPlayerPhoto(const GKPlayer& player, std::function<void(std::vector<uint8_t>, GKOptionalError)> handler)
{
    // The picture comes from the player passed in, not from the installed records, and is copied
    // because the thread may outlive the caller's object.
    Dispatch([handler, png = player.photoPNG] {
        GKOptionalError error;
        std::vector<uint8_t> photo = PhotoOrFailure(png, error);
        handler(photo, error);
    });
}

void GKLoadAchievementDescriptions(std::function<void(std::vector<GKAchievementDescription>, GKOptionalError)> handler)
{
    const GKServiceRecords records = Records();
    Dispatch([handler, records] {
        // An error in the records replaces the whole answer: the handler gets an empty list with
        // it.
        if (records.failDescriptionLoads)
            handler({}, records.failDescriptionLoads);
        else
            handler(records.descriptions, std::nullopt);
    });
}

void GKLoadAchievementImage(const GKAchievementDescription& description,
                            std::function<void(std::vector<uint8_t>, GKOptionalError)> handler)
{
    Dispatch([handler, png = description.imagePNG] {
        GKOptionalError error;
        std::vector<uint8_t> image = PhotoOrFailure(png, error);
        handler(image, error);
    });
}

void GKLoadAchievements(std::function<void(std::vector<GKAchievement>, GKOptionalError)> handler)
{
    // Answers from the installed records only; achievements reported since then are not merged in.
    const GKServiceRecords records = Records();
    Dispatch([handler, records] {
        if (records.failAchievementLoads)
            handler({}, records.failAchievementLoads);
        else
            handler(records.achievements, std::nullopt);
    });
}

void GKReportAchievement(const GKAchievement& achievement, std::function<void(GKOptionalError)> handler)
{
    GKOptionalError error;
    {
        std::lock_guard<std::mutex> lock(State().mutex);
        error = State().records.failReports;
        // A failed report is passed to the handler but not recorded. A successful one is recorded
        // before the handler's thread starts, so the handler can already read it back.
        if (!error)
            State().reported.push_back(achievement);
    }
    Dispatch([handler, error] { handler(error); });
}

void GKResetAchievements(std::function<void(GKOptionalError)> handler)
{
    {
        std::lock_guard<std::mutex> lock(State().mutex);
        // Only counts the request; the reported achievements and the installed ones stay as they
        // are.
        ++State().resets;
    }
    Dispatch([handler] { handler(std::nullopt); });
}

void GKReportScores(const std::vector<GKScore>& scores, std::function<void(GKOptionalError)> handler)
{
    GKOptionalError error;
    {
        std::lock_guard<std::mutex> lock(State().mutex);
        error = State().records.failReports;
        // A batch is recorded whole or not at all, and batches are joined into one list: two
        // scores and then three read back as five.
        if (!error)
            State().reportedScores.insert(State().reportedScores.end(), scores.begin(), scores.end());
    }
    Dispatch([handler, error] { handler(error); });
}

GKLeaderboard::GKLeaderboard() : m_Loaded(std::make_shared<Loaded>()) {}

GKLeaderboard::GKLeaderboard(std::vector<std::string> ids) : playerIDs(std::move(ids)), m_Loaded(std::make_shared<Loaded>()) {}

bool GKLeaderboard::IsLoading() const
{
    // A count rather than a flag, so with overlapping loads this stays true until the last of them
    // has finished.
    return m_Loaded->loading.load() > 0;
}

uint32_t GKLeaderboard::MaxRange() const
{
    std::lock_guard<std::mutex> lock(m_Loaded->mutex);
    return m_Loaded->maxRange;
}

std::string GKLeaderboard::Title() const
{
    std::lock_guard<std::mutex> lock(m_Loaded->mutex);
    return m_Loaded->title;
}

std::optional<GKScore> GKLeaderboard::LocalPlayerScore() const
{
    std::lock_guard<std::mutex> lock(m_Loaded->mutex);
    return m_Loaded->localPlayerScore;
}

void GKLeaderboard::LoadScores(std::function<void(std::vector<GKScore>, GKOptionalError)> handler)
{
    const GKServiceRecords records = Records();
    std::shared_ptr<Loaded> loaded = m_Loaded;
    // Raised before the thread is started, so IsLoading cannot read false while the load is
    // waiting to run.
    loaded->loading.fetch_add(1);
    // The query is copied, so changing the leaderboard's fields afterwards affects only later
    // loads.
    Dispatch([handler, records, loaded, identifier = identifier, playerIDs = playerIDs, location = rangeLocation,
              length = rangeLength] {
        if (records.failScoreLoads)
        {
            // A failed load leaves the title, range and local score of an earlier one untouched.
            handler({}, records.failScoreLoads);
            loaded->loading.fetch_sub(1);
            return;
        }
        std::vector<GKScore> board;
        for (const GKScore& score : records.scores)
            if (score.leaderboardIdentifier == identifier)
                board.push_back(score);
        std::vector<GKScore> answer;
        for (size_t i = 0; i < board.size(); ++i)
        {
            bool chosen = false;
            // Named players take precedence, and the range is then ignored.
            if (!playerIDs.empty())
            {
                for (const std::string& id : playerIDs)
                    chosen = chosen || id == board[i].playerID;
            }
            else
            {
                // Rank is the score's position on this board, counted from 1, so the records must
                // already be in rank order. Location 2 with length 3 picks ranks 2, 3 and 4, or
                // fewer if the board ends sooner.
                const int64_t rank = int64_t(i) + 1;
                chosen = rank >= location && rank < location + length;
            }
            if (chosen)
                answer.push_back(board[i]);
        }
        {
            std::lock_guard<std::mutex> lock(loaded->mutex);
            // The size of the whole board, not of the answer.
            loaded->maxRange = uint32_t(board.size());
            for (const auto& [id, title] : records.leaderboardTitles)
                if (id == identifier)
                    loaded->title = title;
            // Cleared first, so a board without the local player does not keep the score of an
            // earlier load.
            loaded->localPlayerScore.reset();
            for (const GKScore& score : board)
                if (score.playerID == records.localPlayerID)
                    loaded->localPlayerScore = score;
        }
        // Runs after the results are stored and their lock released, so the handler can call
        // MaxRange, Title or LocalPlayerScore without deadlock. The counter drops only afterwards,
        // so IsLoading is still true inside the handler.
        handler(answer, std::nullopt);
        loaded->loading.fetch_sub(1);
    });
}
