/*
 * Carries requests from managed code to GameKit and brings the answers back to the static methods
 * of GameCenterPlatform or to a managed leaderboard object. Handlers run on framework threads:
 * data such as profiles, pictures and scores is pushed straight into managed setters from a
 * temporarily attached thread, while completion notices mostly go into a queue that is drained one
 * entry at a time. Session state, achievement cache, queue and view flags each have their own
 * mutex, and managed calls and GameKit requests are made with those mutexes released. The first
 * availability check must come from the main scripting thread, because it records the thread and
 * domain that later attachments rely on. ResetGameCenter waits for the handlers and then returns
 * everything to its initial state.
 */
#include "Classes/Orvex/GameCenter.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "Platform/GameKit/GameKit.h"
#include "Platform/Host/RunLoop.h"
#include "Platform/Host/SystemLog.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ShellInterface/AppFrame.h"
#include "Runtime/SceneGraph/Player/PlayerFrameServices.h"
#include "Runtime/TexturesImages/ImageCodecs.h"
#include "Runtime/TexturesImages/Texture2D.h"
#include "Runtime/GraphicsDevice/TextureFormat.h"

namespace
{
// Marks a queued callback that takes no parameter. A real argument must never be -1000, or the
// drain would call the method without it.
constexpr int32_t kNoArgument = -1000;
// Edge length in pixels of the square texture that stands in for a missing picture.
constexpr int32_t kPlaceholderSize = 76;
const char kFrameworkPath[] = "/System/Library/Frameworks/GameKit.framework";

// The framework is looked for once per process.
std::mutex gLoaderMutex;
// Kept apart from the result so that a failed load is remembered too and not retried on each
// query. ResetGameCenter clears both flags, which allows a new attempt.
bool gLoaderRan = false;
bool gFrameworkLoaded = false;

bool FrameworkLoaded()
{
    std::lock_guard<std::mutex> lock(gLoaderMutex);
    if (!gLoaderRan)
    {
        gLoaderRan = true;
        gFrameworkLoaded = GKLoadFramework(kFrameworkPath);
    }
    return gFrameworkLoaded;
}

// Session state guarded by gStateMutex. The banner setting may be stored before the first
// snapshot, which fills in the other fields without touching it.
struct GameCenterState
{
    bool created = false;
    bool available = false;
    uint32_t userImage = 0;          // handle on the managed texture, 0 for none
    ScriptingDomainPtr domain = nullptr;
    // The thread that took the first snapshot. ManagedThreadScope attaches any other thread and
    // leaves this one alone.
    std::thread::id mainThread;
    bool loginViewShown = false;
    bool defaultBanner = false;
};

std::mutex gStateMutex;
GameCenterState gState;

// Fills the state on first use and returns a copy, so callers read it without holding the lock.
// The mutex is not recursive: calling this, Available() or a ManagedThreadScope constructor with
// gStateMutex held would deadlock.
GameCenterState StateSnapshot()
{
    std::lock_guard<std::mutex> lock(gStateMutex);
    if (!gState.created)
    {
        gState.created = true;
        // Takes gLoaderMutex while gStateMutex is held, the one place here where two of these
        // mutexes nest. Code that holds gLoaderMutex must therefore never ask for gStateMutex.
        gState.available = FrameworkLoaded();
        gState.domain = ScriptingGetCurrentDomain();
        gState.mainThread = std::this_thread::get_id();
    }
    return gState;
}

bool Available()
{
    return StateSnapshot().available;
}

// Handlers run on the framework's threads and race each other: the cache is only touched
// under its lock.
std::mutex gCacheMutex;
// An empty optional means the achievements were never loaded; an empty map means they were loaded
// and there were none. GameCenterReportProgress relies on the difference to decide whether to load
// first.
std::optional<std::map<std::string, GKAchievement>> gAchievementCache;

struct QueuedCallback
{
    // Stored as a bare pointer, so the text must outlive its stay in the queue. The calls here
    // pass string literals.
    const char* method;
    int32_t argument;
};
std::mutex gQueueMutex;
std::deque<QueuedCallback> gQueue;

struct ShownView
{
    bool shown = false;
    // Stays -1 while the view is not shown.
    int32_t viewState = -1;
};
std::mutex gViewMutex;
ShownView gAchievementsView;   // the AchievementWrapper instance
ShownView gLeaderboardView;    // the LeaderboardWrapper instance

// A direct call from a framework thread runs attached to the domain remembered at creation.
class ManagedThreadScope
{
public:
    ManagedThreadScope()
    {
        const GameCenterState state = StateSnapshot();
        // The main thread already belongs to the domain, and detaching it at the end of a scope
        // would cut it off from managed code. m_Thread therefore stays null there and the
        // destructor does nothing.
        if (std::this_thread::get_id() != state.mainThread && state.domain != nullptr)
            m_Thread = ScriptingThreadAttach(state.domain);
    }
    ~ManagedThreadScope()
    {
        if (m_Thread != nullptr)
            xelcor_api_thread_detach(m_Thread);
    }
    ManagedThreadScope(const ManagedThreadScope&) = delete;
    ManagedThreadScope& operator=(const ManagedThreadScope&) = delete;

private:
    ScriptingObjectPtr m_Thread = nullptr;
};

// Falls back to opening the assembly when the class is not found directly. Null when the assembly
// cannot be opened, which Call turns into a silent no-op.
ScriptingClassPtr ManagedClass(const char* name)
{
    if (ScriptingClassPtr klass = FindScriptingClass(kGameCenterAssembly, kGameCenterNamespace, name))
        return klass;
    XelcorAssembly* assembly = xelcor_api_domain_assembly_open(ScriptingGetCurrentDomain(), kGameCenterAssembly);
    return assembly != nullptr ? ScriptingClassFromName(xelcor_api_assembly_get_image(assembly), kGameCenterNamespace, name)
                               : nullptr;
}

using FillArguments = std::function<void(ScriptingArguments&)>;

// Calls the method on the object, or the static method of GameCenterPlatform; a managed
// exception stays inside the invocation.
void Call(ScriptingObjectPtr target, const char* method, const FillArguments& fill)
{
    ScriptingInvocation invocation;
    if (target != nullptr)
    {
        invocation = ScriptingInvocation(target, method);
        invocation.object = target;
    }
    else if (ScriptingClassPtr klass = ManagedClass("GameCenterPlatform"))
    {
        invocation = ScriptingInvocation(klass, method);
    }
    // Reached with an empty method when the class or the method is missing. Returning before fill
    // runs means that no arguments are built for a call that cannot happen.
    if (invocation.method.IsEmpty())
        return;
    if (fill)
        fill(invocation.arguments);
    ScriptingExceptionPtr exception = nullptr;
    invocation.Invoke(&exception);
}

// Opens its own thread scope, so it suits handlers that hold none. Code already inside a
// ManagedThreadScope uses Call directly, which keeps one attach and one detach per thread at a
// time.
void CallNow(const char* method, const FillArguments& fill)
{
    ManagedThreadScope scope;
    Call(nullptr, method, fill);
}

void CallNowWithInt(const char* method, int32_t value)
{
    CallNow(method, [value](ScriptingArguments& arguments) { arguments.AddInt(value); });
}

ScriptingStringPtr NewString(const std::string& text)
{
    return ScriptingStringNewWithLength(text.data(), uint32_t(text.size()));
}

ScriptingObjectPtr WrapTexture(Texture2D* texture)
{
    return texture != nullptr ? GetOrCreateManagedWrapper(texture) : nullptr;
}

Texture2D* ProduceTexture()
{
    return static_cast<Texture2D*>(Object::Produce(Texture2D::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}

ScriptingObjectPtr NewPlaceholderTexture()
{
    Texture2D* texture = ProduceTexture();
    if (texture == nullptr)
        return nullptr;
    texture->Initialize(kPlaceholderSize, kPlaceholderSize, kTexFormatARGB32, 0, 1, 1, 0);
    return WrapTexture(texture);
}

// The PNG's size from its header; zero for bytes that are no PNG.
void PNGSize(const std::vector<uint8_t>& png, int32_t& width, int32_t& height)
{
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    width = height = 0;
    // 24 bytes cover the 8-byte signature, the first chunk's 4-byte length and 4-byte type, and
    // the width and height of 4 bytes each, at offsets 16 and 20.
    if (png.size() < 24 || !std::equal(kSignature, kSignature + 8, png.begin()))
        return;
    // PNG integers are big-endian: the bytes 00 00 01 00 give 256. A value with the top bit set
    // turns negative here and is rejected by the caller's check for sizes of zero or less.
    auto read = [&](size_t at) { return int32_t(uint32_t(png[at]) << 24 | uint32_t(png[at + 1]) << 16 | uint32_t(png[at + 2]) << 8 | png[at + 3]); };
    width = read(16);
    height = read(20);
}

// Decides from the header alone whether the bytes are worth decoding. Empty input, other formats
// and edges beyond Texture2D::kMaxEdge end up as the placeholder, so a bad header cannot cause a
// huge allocation.
ScriptingObjectPtr NewPictureTexture(const std::vector<uint8_t>& png)
{
    int32_t width = 0;
    int32_t height = 0;
    PNGSize(png, width, height);
    if (width <= 0 || height <= 0 || width > Texture2D::kMaxEdge || height > Texture2D::kMaxEdge)
        return NewPlaceholderTexture();
    Texture2D* texture = ProduceTexture();
    if (texture == nullptr)
        return nullptr;
    texture->Initialize(width, height, kTexFormatARGB32, 0, 1, 1, 0);
    LoadImageIntoTexture(*texture, png.data(), png.size(), false, false);
    return WrapTexture(texture);
}

// Drops the fraction towards zero, so 1.9 becomes 1 and -1.9 becomes -1. Converting a double
// outside the int32 range is undefined, so such values give 0, as does NaN, which fails both
// comparisons.
int32_t WholeSeconds(double seconds)
{
    return (seconds > -2147483648.0 && seconds < 2147483648.0) ? int32_t(seconds) : 0;
}

GcScoreData ScoreData(const GKScore& score)
{
    GcScoreData data{};
    data.category = NewString(score.leaderboardIdentifier);
    // The 64-bit score travels as two 32-bit halves: 5000000000 splits into low 705032704 and high
    // 1, and -1 into -1 and -1. Going through unsigned types keeps the shift free of sign effects.
    data.valueLow = int32_t(uint32_t(uint64_t(score.value)));
    data.valueHigh = int32_t(uint32_t(uint64_t(score.value) >> 32));
    data.date = WholeSeconds(score.date);
    data.formattedValue = NewString(score.formattedValue);
    data.playerID = NewString(score.playerID);
    data.rank = score.rank;
    return data;
}

// Null when the managed class cannot be found, so callers test the array before writing elements.
ScriptingArrayPtr NewValueArray(const char* className, size_t count)
{
    ScriptingClassPtr klass = ManagedClass(className);
    return klass != nullptr ? ScriptingArrayNew(klass, 0, count) : nullptr;
}

// ---- Players ----------------------------------------------------------------------------

// One listing of players; its pictures are counted for it alone, so overlapping requests each
// finish after their own pictures.
struct UsersRequest
{
    bool friends = false;
    size_t total = 0;
    // Picture handlers may finish on several threads at once. The atomic counter lets exactly one
    // of them see the final total.
    std::atomic<size_t> pictures{0};
};

// Goes through the queue, so the managed completion runs at a later drain, after the direct setter
// calls that came before it.
void FinishUsers(bool friends)
{
    if (friends)
        QueueGameCenterCallback("TriggerFriendsCallbackWrapper", 1);
    else
        QueueGameCenterCallback("TriggerUsersCallbackWrapper", kNoArgument);
}

// Announces the list size, sends each profile with a placeholder picture, then requests the real
// picture. isFriend is only called inside this loop, so it need not outlive the call; what the
// picture handlers need is held by the shared request.
void ProcessUsers(const std::vector<GKPlayer>& players, bool friends, const std::function<bool(const GKPlayer&)>& isFriend)
{
    auto request = std::make_shared<UsersRequest>();
    request->friends = friends;
    request->total = players.size();
    // Called directly and not queued, because the setters below are direct calls too: a queued
    // clear would run after them and wipe what they had set.
    CallNowWithInt(friends ? "ClearFriends" : "ClearUsers", int32_t(players.size()));
    if (players.empty())
        return FinishUsers(friends);
    for (size_t i = 0; i < players.size(); ++i)
    {
        const GKPlayer& player = players[i];
        const int32_t index = int32_t(i);
        {
            ManagedThreadScope scope;
            GcUserProfileData data{NewString(player.alias), NewString(player.playerID), isFriend(player) ? 1 : 0,
                                   NewPlaceholderTexture()};
            Call(nullptr, friends ? "SetFriends" : "SetUser", [&](ScriptingArguments& arguments) {
                arguments.AddStruct(&data);
                arguments.AddInt(index);
            });
        }
        // Requested after the profile has been sent, so a picture that arrives at once still finds
        // its entry at that index.
        GKLoadPlayerPhoto(player, [request, index](std::vector<uint8_t> png, GKOptionalError error) {
            {
                ManagedThreadScope scope;
                // Bytes that arrive together with an error are still tried; only an error without
                // bytes goes straight to the placeholder.
                ScriptingObjectPtr texture = (error && png.empty()) ? NewPlaceholderTexture() : NewPictureTexture(png);
                Call(nullptr, request->friends ? "SetFriendImage" : "SetUserImage", [&](ScriptingArguments& arguments) {
                    arguments.AddObject(texture);
                    arguments.AddInt(index);
                });
            }
            // Counted after the picture has been handed over, and for failed pictures as well.
            // With three players the last handler gets 2 from fetch_add, reaches 3 and finishes
            // the request after all three pictures are in place.
            if (request->pictures.fetch_add(1) + 1 == request->total)
                FinishUsers(request->friends);
        });
    }
}

// Resolves identifiers to players. For a users listing it also fetches the friend list, because
// each profile carries a friend flag. An empty list or a failed lookup still queues the finishing
// callback, so the managed side is not left waiting.
void LoadUserIDs(const std::vector<std::string>& identifiers, bool friends)
{
    if (identifiers.empty())
        return FinishUsers(friends);
    GKLoadPlayersForIdentifiers(identifiers, [friends](std::vector<GKPlayer> players, GKOptionalError error) {
        if (error)
            return FinishUsers(friends);
        if (friends)
            return ProcessUsers(players, true, [](const GKPlayer&) { return true; });
        // The error is not examined here: with an empty friend list the users are still delivered,
        // each flagged as no friend.
        GKLocalPlayer::LoadFriendPlayers([players](std::vector<GKPlayer> friendPlayers, GKOptionalError) {
            std::vector<std::string> friendIDs;
            for (const GKPlayer& player : friendPlayers)
                friendIDs.push_back(player.playerID);
            // The lookup below is a binary search, which needs sorted identifiers.
            std::sort(friendIDs.begin(), friendIDs.end());
            friendIDs.erase(std::unique(friendIDs.begin(), friendIDs.end()), friendIDs.end());
            ProcessUsers(players, false, [friendIDs](const GKPlayer& player) {
                return std::binary_search(friendIDs.begin(), friendIDs.end(), player.playerID);
            });
        });
    });
}

// ---- Achievements -----------------------------------------------------------------------

struct DescriptionsRequest
{
    size_t total = 0;
    std::atomic<size_t> pictures{0};
};

void ReportSingleAchievement(const GKAchievement& achievement)
{
    GKReportAchievement(achievement, [](GKOptionalError error) {
        QueueGameCenterCallback("ProgressCallbackWrapper", error ? 0 : 1);
    });
}

// Sends progress only when it moves forward. With 40 cached, a report of 60 is sent and cached; a
// following 50 sends nothing and queues a 0, as does any report once 100 is cached. An identifier
// not yet in the cache is sent whatever its percentage.
void ReportProgressWithCache(const std::string& identifier, double percent)
{
    // Copied out in a block of its own, so the state lock is released before the cache lock is
    // taken.
    bool banner = false;
    {
        std::lock_guard<std::mutex> lock(gStateMutex);
        banner = gState.defaultBanner;
    }
    // A copy that outlives the lock, so the framework is called with the cache unlocked.
    std::optional<GKAchievement> toReport;
    {
        std::lock_guard<std::mutex> lock(gCacheMutex);
        // The caller checked the cache under an earlier lock, and a reset may have emptied it
        // since.
        if (!gAchievementCache)
            gAchievementCache.emplace();
        std::map<std::string, GKAchievement>& cache = *gAchievementCache;
        auto found = cache.find(identifier);
        if (found != cache.end())
        {
            GKAchievement& cached = found->second;
            if (cached.percentComplete < 100.0 && percent > cached.percentComplete)
            {
                cached.showsCompletionBanner = banner;
                cached.percentComplete = percent;
                toReport = cached;
            }
        }
        else
        {
            GKAchievement created;
            created.identifier = identifier;
            created.percentComplete = percent;
            created.showsCompletionBanner = banner;
            cache[identifier] = created;
            toReport = created;
        }
    }
    if (toReport)
        ReportSingleAchievement(*toReport);
    else
        QueueGameCenterCallback("ProgressCallbackWrapper", 0);
}

}  // namespace

// The native record of a managed GcLeaderboard: shared with every handler in flight, so a
// Dispose while scores are loading frees nothing the handler still uses.
struct LeaderboardRecord
{
    std::shared_ptr<GKLeaderboard> leaderboard;
    uint32_t managedObject = 0;      // handle on the managed GcLeaderboard
    // Runs when the last holder goes, be it the managed object's field or a handler in flight.
    // Freeing the handle any earlier would break the handler, which still looks up its target
    // through it.
    ~LeaderboardRecord()
    {
        if (managedObject != 0)
            ScriptingGCHandleFree(managedObject);
    }
};

namespace
{
using RecordHolder = std::shared_ptr<LeaderboardRecord>;

// Returns a reference so that callers can replace or clear the pointer in place. The field has
// room for one pointer, so it owns a heap-allocated shared_ptr. The object must not be null.
RecordHolder*& NativeField(ScriptingObjectPtr leaderboard)
{
    // Handle objects keep their native pointer in their first field.
    return *reinterpret_cast<RecordHolder**>(reinterpret_cast<char*>(leaderboard) + 16);
}

// With a record, the results go into that managed leaderboard object and completion is queued.
// With a null record, the array is passed straight to the static ScoreLoaderCallbackWrapper, and a
// failure passes an empty one.
void LoadScoresInto(const std::shared_ptr<GKLeaderboard>& board, RecordHolder record)
{
    board->LoadScores([record, board](std::vector<GKScore> scores, GKOptionalError error) {
        ManagedThreadScope scope;
        ScriptingArrayPtr array = NewValueArray("GcScoreData", error ? 0 : scores.size());
        if (error)
        {
            HostSystemLog("Failed to load scores %s\n", error->localizedDescription.c_str());
            if (record != nullptr)
                QueueGameCenterCallback("LeaderboardCallbackWrapper", 0);
            else
                Call(nullptr, "ScoreLoaderCallbackWrapper", [&](ScriptingArguments& a) { a.AddArray(array); });
            return;
        }
        for (size_t i = 0; i < scores.size(); ++i)
        {
            const GKScore& score = scores[i];
            HostSystemLog("Nr %d: %s - %s - %.0f\n", int(i), score.playerID.c_str(), score.formattedValue.c_str(), score.date);
            // The native struct is written directly over the managed array element, with its size
            // as the stride, so GcScoreData must keep the same layout on both sides.
            if (array != nullptr)
                *static_cast<GcScoreData*>(ScriptingArrayElementAddress(array, int32_t(i), sizeof(GcScoreData))) =
                    ScoreData(score);
        }
        if (record == nullptr)
        {
            Call(nullptr, "ScoreLoaderCallbackWrapper", [&](ScriptingArguments& a) { a.AddArray(array); });
            return;
        }
        // If the handle no longer leads to an object there is nothing to fill, and the loaded
        // scores are dropped.
        ScriptingObjectPtr target = ScriptingGCHandleGetTarget(record->managedObject);
        if (target == nullptr)
            return;
        Call(target, "SetScores", [&](ScriptingArguments& a) { a.AddArray(array); });
        if (std::optional<GKScore> local = board->LocalPlayerScore())
        {
            GcScoreData data = ScoreData(*local);
            Call(target, "SetLocalScore", [&](ScriptingArguments& a) { a.AddStruct(&data); });
        }
        uint32_t maxRange = board->MaxRange();
        ScriptingObjectPtr boxed = xelcor_api_value_box(ScriptingClassFromName(ScriptingGetCorlibImage(), "System", "UInt32"), &maxRange);
        Call(target, "SetMaxRange", [&](ScriptingArguments& a) { a.AddObject(boxed); });
        const std::string title = board->Title();
        Call(target, "SetTitle", [&](ScriptingArguments& a) { a.AddString(title); });
        // Queued last, so scores, local score, range and title are all set by the time the
        // callback runs.
        QueueGameCenterCallback("LeaderboardCallbackWrapper", 1);
    });
}

std::shared_ptr<GKLeaderboard> Configured(std::shared_ptr<GKLeaderboard> board, const std::string& identifier,
                                          int32_t timeScope, int32_t playerScope, int64_t from, int64_t count)
{
    board->identifier = identifier;
    board->timeScope = timeScope;
    board->playerScope = playerScope;
    board->rangeLocation = from;
    board->rangeLength = count;
    return board;
}

// Ties a board to its managed object. Ownership is shared between the object's field and the
// returned holder, which the load handler keeps.
RecordHolder NewRecord(ScriptingObjectPtr leaderboard, std::shared_ptr<GKLeaderboard> board)
{
    auto record = std::make_shared<LeaderboardRecord>();
    record->leaderboard = std::move(board);
    record->managedObject = ScriptingGCHandleNew(leaderboard);
    // A second request on the same object replaces its record; the old one lives on in its handlers.
    RecordHolder*& field = NativeField(leaderboard);
    delete field;
    field = new RecordHolder(record);
    return record;
}

// Records the view as shown and takes focus from the app. GameCenterViewDidFinish is the
// counterpart that clears the record and gives the focus back.
void ShowView(ShownView& view, int32_t viewState)
{
    {
        std::lock_guard<std::mutex> lock(gViewMutex);
        // A second request while the view is up reuses the wrapper instance.
        view.shown = true;
        view.viewState = viewState;
    }
    AppSetFocus(false);
}
}  // namespace

void QueueGameCenterCallback(const char* method, int32_t argument)
{
    std::lock_guard<std::mutex> lock(gQueueMutex);
    gQueue.push_back({method, argument});
}

size_t GetGameCenterCallbackQueueSize()
{
    std::lock_guard<std::mutex> lock(gQueueMutex);
    return gQueue.size();
}

// Runs at most one entry per call, oldest first, so three queued callbacks need three calls.
void DrainGameCenterCallbackQueue()
{
    QueuedCallback entry{nullptr, 0};
    {
        // Popped under the lock, called after it: a callback that queues again cannot deadlock
        // and framework threads never wait on managed code.
        std::lock_guard<std::mutex> lock(gQueueMutex);
        if (gQueue.empty())
            return;
        entry = gQueue.front();
        gQueue.pop_front();
    }
    if (entry.method == nullptr)
        return;
    if (entry.argument == kNoArgument)
        CallNow(entry.method, nullptr);
    else
        CallNowWithInt(entry.method, entry.argument);
}

// Answers at once with 0 when the framework is unavailable and 1 when the player is already signed
// in. Otherwise the answer is queued from the handler, which GameKit may call more than once: with
// a login view to show, and again when the outcome is known.
void GameCenterAuthenticate()
{
    if (!Available())
        return CallNowWithInt("AuthenticateCallbackWrapper", 0);
    if (GKLocalPlayer::IsAuthenticated())
        return CallNowWithInt("AuthenticateCallbackWrapper", 1);
    GKLocalPlayer::SetAuthenticateHandler([](std::shared_ptr<GKViewController> view, GKOptionalError) {
        if (view != nullptr)
        {
            // Views and focus belong to the main thread.
            HostRunLoop::Main().Perform([] {
                {
                    std::lock_guard<std::mutex> lock(gStateMutex);
                    gState.loginViewShown = true;
                }
                AppSetFocus(false);
            });
            return;
        }
        // Without a view the login step is over. Focus is returned only if a login view had taken
        // it, and reading and clearing the flag under one lock makes sure that happens once.
        HostRunLoop::Main().Perform([] {
            bool wasShown = false;
            {
                std::lock_guard<std::mutex> lock(gStateMutex);
                wasShown = gState.loginViewShown;
                gState.loginViewShown = false;
            }
            if (wasShown)
                AppSetFocus(true);
        });
        if (!GKLocalPlayer::IsAuthenticated())
            return QueueGameCenterCallback("AuthenticateCallbackWrapper", 0);
        // Success is reported only after the photo request has ended, so GameCenterUserImage has a
        // picture or placeholder ready when the managed callback asks for it.
        GKLocalPlayer::LoadPhoto([](std::vector<uint8_t> png, GKOptionalError error) {
            {
                ManagedThreadScope scope;
                ScriptingObjectPtr texture = error ? NewPlaceholderTexture() : NewPictureTexture(png);
                // Must come after the ManagedThreadScope, whose constructor takes this same mutex
                // through StateSnapshot.
                std::lock_guard<std::mutex> lock(gStateMutex);
                if (gState.userImage != 0)
                    ScriptingGCHandleFree(gState.userImage);
                gState.userImage = texture != nullptr ? ScriptingGCHandleNew(texture) : 0;
            }
            QueueGameCenterCallback("AuthenticateCallbackWrapper", 1);
        });
    });
}

// Availability is tested first here and in the next three functions, so GameKit is not asked
// anything when its framework did not load; the answer is then false or an empty string.
bool GameCenterAuthenticated() { return Available() && GKLocalPlayer::IsAuthenticated(); }
std::string GameCenterUserName() { return Available() ? GKLocalPlayer::Alias() : std::string(); }
std::string GameCenterUserID() { return Available() ? GKLocalPlayer::PlayerID() : std::string(); }
bool GameCenterUnderage() { return Available() && GKLocalPlayer::IsUnderage(); }

// Returns the stored picture of a signed-in player. In other cases it stores a new placeholder,
// replacing any earlier handle, and returns that. The authentication check stays outside the lock
// because it takes the same mutex.
ScriptingObjectPtr GameCenterUserImage()
{
    if (GameCenterAuthenticated())
    {
        std::lock_guard<std::mutex> lock(gStateMutex);
        if (gState.userImage != 0)
            return ScriptingGCHandleGetTarget(gState.userImage);
    }
    ScriptingObjectPtr placeholder = NewPlaceholderTexture();
    std::lock_guard<std::mutex> lock(gStateMutex);
    if (gState.userImage != 0)
        ScriptingGCHandleFree(gState.userImage);
    gState.userImage = placeholder != nullptr ? ScriptingGCHandleNew(placeholder) : 0;
    return placeholder;
}

// Everyone in this list is a friend by definition, so the predicate is constant. An empty list
// still clears the managed friends and queues the finishing callback.
void GameCenterLoadFriends()
{
    if (!GameCenterAuthenticated())
        return CallNowWithInt("FriendsCallbackWrapper", 0);
    GKLocalPlayer::LoadFriendPlayers([](std::vector<GKPlayer> players, GKOptionalError) {
        ProcessUsers(players, true, [](const GKPlayer&) { return true; });
    });
}

void GameCenterLoadUsers(const std::vector<std::string>& userIDs)
{
    if (!Available())
        return;
    LoadUserIDs(userIDs, false);
}

void GameCenterLoadAchievementDescriptions()
{
    if (!Available())
        return;
    GKLoadAchievementDescriptions([](std::vector<GKAchievementDescription> descriptions, GKOptionalError error) {
        if (error)
        {
            HostSystemLog("Failed to load achievement descriptions %s\n", error->localizedDescription.c_str());
            // Both steps are queued here, and the queue's first-in, first-out order keeps the
            // clear ahead of the trigger.
            QueueGameCenterCallback("ClearAchievementDescriptions", 0);
            QueueGameCenterCallback("TriggerAchievementDescriptionCallback", kNoArgument);
            return;
        }
        // A direct call, since the descriptions that follow are direct too and must find the
        // cleared list.
        CallNowWithInt("ClearAchievementDescriptions", int32_t(descriptions.size()));
        if (descriptions.empty())
            return QueueGameCenterCallback("TriggerAchievementDescriptionCallback", kNoArgument);
        auto request = std::make_shared<DescriptionsRequest>();
        request->total = descriptions.size();
        for (size_t i = 0; i < descriptions.size(); ++i)
        {
            const GKAchievementDescription& d = descriptions[i];
            const int32_t index = int32_t(i);
            {
                ManagedThreadScope scope;
                // The null is the image slot, filled later by SetAchievementDescriptionImage at
                // the same index.
                GcAchievementDescriptionData data{NewString(d.identifier),
                                                  NewString(d.title),
                                                  nullptr,
                                                  NewString(d.achievedDescription),
                                                  NewString(d.unachievedDescription),
                                                  d.hidden ? 1 : 0,
                                                  d.maximumPoints};
                Call(nullptr, "SetAchievementDescription", [&](ScriptingArguments& arguments) {
                    arguments.AddStruct(&data);
                    arguments.AddInt(index);
                });
            }
            GKLoadAchievementImage(d, [request, index](std::vector<uint8_t> png, GKOptionalError imageError) {
                const size_t done = request->pictures.fetch_add(1) + 1;
                // A failed picture sets no image and leaves the slot null, but it has been
                // counted, so the request can still complete.
                if (!imageError)
                {
                    ManagedThreadScope scope;
                    ScriptingObjectPtr texture = NewPictureTexture(png);
                    Call(nullptr, "SetAchievementDescriptionImage", [&](ScriptingArguments& arguments) {
                        arguments.AddObject(texture);
                        arguments.AddInt(index);
                    });
                }
                if (done == request->total)
                    QueueGameCenterCallback("TriggerAchievementDescriptionCallback", kNoArgument);
            });
        }
    });
}

// Delivers the achievements to managed code and replaces the progress cache with them. On failure
// managed code gets an empty array and the cache stays as it was.
void GameCenterLoadAchievements()
{
    if (!Available())
        return;
    GKLoadAchievements([](std::vector<GKAchievement> achievements, GKOptionalError error) {
        ManagedThreadScope scope;
        if (error)
        {
            HostSystemLog("Failed to load achievements %s\n", error->localizedDescription.c_str());
            ScriptingArrayPtr empty = NewValueArray("GcAchievementData", 0);
            return Call(nullptr, "AchievementCallbackWrapper", [&](ScriptingArguments& a) { a.AddArray(empty); });
        }
        ScriptingArrayPtr array = NewValueArray("GcAchievementData", achievements.size());
        // Built locally, so the lock is held for the final move only. If an identifier appears
        // twice, the later entry wins.
        std::map<std::string, GKAchievement> cache;
        for (size_t i = 0; i < achievements.size(); ++i)
        {
            const GKAchievement& a = achievements[i];
            HostSystemLog("Nr %d: %s - %d - %.0f\n", int(i), a.identifier.c_str(), a.completed ? 1 : 0, a.lastReportedDate);
            cache[a.identifier] = a;
            if (array != nullptr)
                *static_cast<GcAchievementData*>(ScriptingArrayElementAddress(array, int32_t(i), sizeof(GcAchievementData))) =
                    GcAchievementData{NewString(a.identifier), a.percentComplete, a.completed ? 1 : 0, a.hidden ? 1 : 0,
                                      WholeSeconds(a.lastReportedDate)};
        }
        {
            std::lock_guard<std::mutex> lock(gCacheMutex);
            gAchievementCache = std::move(cache);
        }
        // Called with the cache already filled and unlocked: a callback that reports progress at
        // once finds the fresh cache and can take its lock.
        Call(nullptr, "AchievementCallbackWrapper", [&](ScriptingArguments& a) { a.AddArray(array); });
    });
}

// The first report loads the achievements before sending anything, because progress is compared
// with what the framework already knows. Later reports go straight to the cache.
void GameCenterReportProgress(const std::string& identifier, double percent)
{
    if (!Available())
        return;
    bool cached = false;
    {
        std::lock_guard<std::mutex> lock(gCacheMutex);
        cached = gAchievementCache.has_value();
    }
    if (cached)
        return ReportProgressWithCache(identifier, percent);
    GKLoadAchievements([identifier, percent](std::vector<GKAchievement> achievements, GKOptionalError error) {
        if (error)
            return;
        {
            std::lock_guard<std::mutex> lock(gCacheMutex);
            // Two early reports can both start a load. The second to arrive keeps the existing
            // cache, which may already hold progress from the first that its own list lacks.
            if (!gAchievementCache)
            {
                gAchievementCache.emplace();
                for (const GKAchievement& a : achievements)
                    (*gAchievementCache)[a.identifier] = a;
            }
        }
        // Outside the block above because it takes gCacheMutex itself.
        ReportProgressWithCache(identifier, percent);
    });
}

void GameCenterReportScore(int64_t value, const std::string& leaderboardIdentifier)
{
    if (!Available())
        return;
    GKScore score;
    score.leaderboardIdentifier = leaderboardIdentifier;
    score.value = value;
    GKReportScores({score}, [](GKOptionalError error) { QueueGameCenterCallback("ScoreCallbackWrapper", error ? 0 : 1); });
}

void GameCenterLoadScores(const std::string& leaderboardIdentifier)
{
    if (!Available())
        return;
    // Range start 1 and length 1 ask for a single entry. The null record sends the result to the
    // static score loader callback.
    LoadScoresInto(Configured(std::make_shared<GKLeaderboard>(), leaderboardIdentifier, 2, 0, 1, 1), nullptr);
}

void GameCenterShowAchievementsUI()
{
    if (Available())
        ShowView(gAchievementsView, 1);
}

void GameCenterShowLeaderboardUI()
{
    if (Available())
        ShowView(gLeaderboardView, 0);
}

void GameCenterShowSpecificLeaderboardUI(const std::string&, int32_t)
{
    // The view opens on its leaderboards page whichever board was asked for.
    if (Available())
        ShowView(gLeaderboardView, 0);
}

// The achievements view takes precedence if both are marked. With neither up, the result is false
// and the state -1. viewState may be null when only the answer matters.
bool GameCenterViewShown(int32_t* viewState)
{
    std::lock_guard<std::mutex> lock(gViewMutex);
    const ShownView& view = gAchievementsView.shown ? gAchievementsView : gLeaderboardView;
    if (viewState != nullptr)
        *viewState = view.viewState;
    return view.shown;
}

// Clears both records because the call does not say which view closed.
void GameCenterViewDidFinish()
{
    {
        std::lock_guard<std::mutex> lock(gViewMutex);
        gAchievementsView = ShownView();
        gLeaderboardView = ShownView();
    }
    AppSetFocus(true);
}

void GameCenterResetAllAchievements()
{
    if (!Available())
        return;
    GKResetAchievements([](GKOptionalError error) { QueueGameCenterCallback("TriggerResetAchievementCallback", error ? 0 : 1); });
}

void GameCenterShowDefaultAchievementBanner(bool show)
{
    std::lock_guard<std::mutex> lock(gStateMutex);
    gState.defaultBanner = show;
}

void GcLeaderboardLoadScores(ScriptingObjectPtr leaderboard, const std::string& identifier, int32_t from, int32_t count,
                             int32_t playerScope, int32_t timeScope)
{
    if (leaderboard == nullptr || !Available())
        return;
    auto board = Configured(std::make_shared<GKLeaderboard>(), identifier, timeScope, playerScope, from, count);
    LoadScoresInto(board, NewRecord(leaderboard, board));
}

// Resolves the user identifiers first and then loads entries 1 to 10 of a board limited to those
// players. If the lookup fails, the error is logged and the load goes on with an empty player
// list.
void GcLeaderboardLoadScoresWithUsers(ScriptingObjectPtr leaderboard, const std::string& identifier, int32_t timeScope,
                                      const std::vector<std::string>& userIDs)
{
    if (leaderboard == nullptr || !Available())
        return;
    // The lookup finishes later, so the handler carries a handle and fetches the object from it.
    // The handler frees the handle whether or not the object is still there.
    uint32_t handle = ScriptingGCHandleNew(leaderboard);
    GKLoadPlayersForIdentifiers(userIDs, [handle, identifier, timeScope](std::vector<GKPlayer> players, GKOptionalError error) {
        std::vector<std::string> ids;
        if (error)
            HostSystemLog("Failed to init leaderboard with player ids %s\n", error->localizedDescription.c_str());
        else
            for (const GKPlayer& player : players)
                ids.push_back(player.playerID);
        auto board = Configured(std::make_shared<GKLeaderboard>(std::move(ids)), identifier, timeScope, 0, 1, 10);
        ScriptingObjectPtr target = ScriptingGCHandleGetTarget(handle);
        ScriptingGCHandleFree(handle);
        if (target == nullptr)
            return;
        LoadScoresInto(board, NewRecord(target, board));
    });
}

// False before the first load and after Dispose, when the field holds no record.
bool GcLeaderboardLoading(ScriptingObjectPtr leaderboard)
{
    if (leaderboard == nullptr)
        return false;
    RecordHolder* holder = NativeField(leaderboard);
    return holder != nullptr && (*holder)->leaderboard != nullptr && (*holder)->leaderboard->IsLoading();
}

// Gives up only the object's own share of the record. Clearing the field makes a second Dispose
// harmless, since deleting null does nothing, and lets a later load start afresh.
void GcLeaderboardDispose(ScriptingObjectPtr leaderboard)
{
    if (leaderboard == nullptr)
        return;
    RecordHolder*& field = NativeField(leaderboard);
    delete field;
    field = nullptr;
}

void ResetGameCenter()
{
    // Waits before any lock is taken: handlers use the same mutexes, so waiting while holding one
    // could hang.
    GKWaitForHandlers();
    {
        std::lock_guard<std::mutex> lock(gLoaderMutex);
        gLoaderRan = false;
        gFrameworkLoaded = false;
    }
    {
        std::lock_guard<std::mutex> lock(gStateMutex);
        if (gState.userImage != 0)
            ScriptingGCHandleFree(gState.userImage);
        // Clears the created flag as well, so the next snapshot checks the framework again and
        // records its caller's thread and domain. The image handle has to be freed first, as its
        // only copy is lost here.
        gState = GameCenterState();
    }
    {
        std::lock_guard<std::mutex> lock(gCacheMutex);
        gAchievementCache.reset();
    }
    {
        std::lock_guard<std::mutex> lock(gQueueMutex);
        gQueue.clear();
    }
    std::lock_guard<std::mutex> lock(gViewMutex);
    gAchievementsView = ShownView();
    gLeaderboardView = ShownView();
}

// Hands the drain to the player's frame services, which run the queued callbacks by calling
// through this pointer.
void InstallGameCenterPlayerHook()
{
    GetPlayerFrameServices().drainSocialCallbacks = &DrainGameCenterCallbackQueue;
}
