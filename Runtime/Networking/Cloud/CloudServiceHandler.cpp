/*
 * Runs one cloud service from setup to teardown. Initialize builds the folders and gives the event
 * handler and the dispatcher the same archive folder and scheduler; queued events go to the event
 * handler, which has the dispatcher as its block listener. The frame update polls the first
 * download, checks the timed flush and drives the dispatcher, while restore jobs run on the
 * scheduler's worker. File calls need Initialize first and take a plain name inside the service
 * folder. Shutdown undoes the setup, and the last Release calls it before freeing the object.
 */
#include "Runtime/Networking/Cloud/CloudServiceHandler.h"

#include "Runtime/AssetLoading/FileSystem/FileAccessor.h"
#include "Runtime/AssetLoading/Files/FileOperations.h"
#include "Runtime/AssetLoading/Files/FileUtilities.h"
#include "Runtime/AssetLoading/Files/PersistentDataFolder.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Networking/Cloud/CloudWebServicesManager.h"

namespace OrvexEngine
{
namespace CloudWebService
{
namespace
{
constexpr size_t kCloudIoBufferSize = 2048;

std::string JoinCloudPath(const std::string& folder, const std::string& name)
{
    return folder + "/" + name;
}

WWWRestHeaderMap HeadersFromPairs(const std::vector<std::string>& pairs)
{
    WWWRestHeaderMap headers;
    // The test adds to i instead of subtracting from size(), which is unsigned and would wrap for
    // an empty list. Five elements give the pairs 0-1 and 2-3, and the fifth is left out.
    for (size_t i = 0; i + 1 < pairs.size(); i += 2)
        headers[pairs[i]] = pairs[i + 1];
    return headers;
}

// The script's own method on its callback object: (file name, ETag, changed, status). A missing
// method or one of another shape is not called.
void CallDownloadCallback(const WebFileDownloader& done, int32_t status)
{
    if (done.GetCallbackTarget() == 0 || done.GetCallbackMethod().empty())
        return;
    ScriptingObjectPtr target = ScriptingGCHandleGetTarget(done.GetCallbackTarget());
    if (target == nullptr)
        return;
    ScriptingInvocation invocation(target, done.GetCallbackMethod().c_str());
    if (invocation.method.GetMethod() == nullptr)
        return;
    invocation.arguments.AddString(done.GetFileName());
    invocation.arguments.AddString(done.GetETag());
    invocation.arguments.AddBoolean(done.IsChanged());
    invocation.arguments.AddInt(status);
    invocation.InvokeChecked();
}
}  // namespace

const char* CloudServiceTypeName(int32_t type)
{
    static const char* const kNames[] = {"UnknownType", "Analytics", "EditorAnalytics"};
    return type >= 0 && type < 3 ? kNames[type] : "";
}

bool CloudServiceHandler::IsPlainFileName(const std::string& fileName)
{
    // Used by the calls that join a name to the service folder. The test for ".." looks anywhere
    // in the name, so "a..b" is refused along with "../a", while "a.b" passes.
    return !fileName.empty() && fileName[0] != '/' && fileName.find('/') == std::string::npos &&
           fileName.find('\\') == std::string::npos && fileName.find("..") == std::string::npos;
}

void CloudServiceHandler::SetServiceType(int32_t type)
{
    // Initialize puts this name into the folder path, so the type has to be set before it; a later
    // change does not move the folders.
    m_ServiceName = CloudServiceTypeName(type);
    m_ServiceType = type;
}

bool CloudServiceHandler::Initialize(const std::string& projectId)
{
    if (m_Initialized != 0)
        return false;
    m_ProjectId = projectId;
    const std::string persistent = GetPersistentDataFolder();
    CreateDirectoryRecursive(persistent);
    m_ServiceFolder = persistent + "/Orvex/" + projectId + "/" + m_ServiceName;
    m_ArchiveFolder = m_ServiceFolder + "/ArchivedEvents";
    // Must come before the archive folder is created: that also creates the service folder, and
    // the older one would then never be moved. For project "p1" and type Analytics,
    // Orvex/p1/Cloud/Analytics becomes Orvex/p1/Analytics.
    if (!IsDirectoryCreated(m_ServiceFolder))
    {
        const std::string older = persistent + "/Orvex/" + projectId + "/Cloud/" + m_ServiceName;
        if (IsDirectoryCreated(older))
            MovePath(older, m_ServiceFolder);
    }
    CreateDirectoryRecursive(m_ArchiveFolder);
    m_Scheduler.Start();
    m_IoBuffer = static_cast<char*>(ORVEX_MALLOC(kMemCloudService, kCloudIoBufferSize));
    m_EventHandler.Initialize(m_ArchiveFolder, &m_Scheduler);
    m_Dispatcher.Initialize(m_ArchiveFolder, m_IoBuffer, m_IoBuffer != nullptr ? kCloudIoBufferSize : 0, &m_Scheduler);
    m_EventHandler.SetBlockListener(&m_Dispatcher);
    if (CloudWebServicesManager* manager = GetCloudWebServicesManagerPtr())
        manager->AddToUpdateList(this);
    m_Initialized = 1;
    return true;
}

bool CloudServiceHandler::Shutdown()
{
    if (m_Initialized == 0)
        return false;
    // Cleared first, so a second call returns at once and a restore job still waiting reports
    // false instead of reading the file.
    m_Initialized = 0;
    if (CloudWebServicesManager* manager = GetCloudWebServicesManagerPtr())
        manager->RemoveFromUpdateList(this);
    // The worker is joined before what its jobs use is freed.
    m_EventHandler.Shutdown();
    m_Dispatcher.Shutdown();
    m_Scheduler.Stop();
    m_RestClient.Reset();
    if (m_IoBuffer != nullptr)
        ORVEX_FREE(kMemCloudService, m_IoBuffer);
    m_IoBuffer = nullptr;
    for (WebFileDownloader* download : m_Downloads)
        DeleteLabeled(download, kMemCloudService);
    m_Downloads.clear();
    return true;
}

CloudServiceHandler::~CloudServiceHandler()
{
    // After the last Release this finds the handler already shut down and does nothing; it does
    // the work when the object is destroyed directly.
    Shutdown();
    if (CloudWebServicesManager* manager = GetCloudWebServicesManagerPtr())
        manager->ForgetHandler(m_ServiceType, this);
}

void CloudServiceHandler::Release()
{
    if (m_ReferenceCount.fetch_sub(1) != 1)
        return;
    Shutdown();
    DeleteLabeled(this, kMemCloudService);
}

bool CloudServiceHandler::StartEventHandler(const std::string& sessionInfo, int32_t maxEventsPerBlock,
                                            int32_t flushIntervalSeconds)
{
    return m_EventHandler.Start(sessionInfo, maxEventsPerBlock, flushIntervalSeconds);
}

bool CloudServiceHandler::PauseEventHandler(bool flush)
{
    return m_EventHandler.Pause(flush);
}

bool CloudServiceHandler::StopEventHandler()
{
    return m_EventHandler.Stop();
}

void CloudServiceHandler::StartDispatcherWithConfig(const CloudServiceConfig& config)
{
    // The dispatcher's Start is given the address of m_Config, so the settings are copied into the
    // member, which outlives the caller's object. The test skips copying the member onto itself.
    if (&config != &m_Config)
        m_Config = config;
}

bool CloudServiceHandler::StartEventDispatcher(const CloudServiceConfig& config, const WWWRestHeaderMap& headers)
{
    // The dispatcher reads the configuration on the worker: it changes only while stopped.
    if (m_Dispatcher.GetState() == DataDispatcher::kRunning)
        return true;
    // Reached only when the dispatcher is not running; while it runs, a new configuration and new
    // headers are ignored and the call still returns true.
    StartDispatcherWithConfig(config);
    m_RestClient.ReplaceRequestHeaders(headers);
    return m_Dispatcher.Start(&m_Config);
}

bool CloudServiceHandler::StartEventDispatcher(const CloudServiceConfig& config,
                                               const std::vector<std::string>& headerPairs)
{
    return StartEventDispatcher(config, HeadersFromPairs(headerPairs));
}

bool CloudServiceHandler::PauseEventDispatcher()
{
    return m_Dispatcher.Pause();
}

bool CloudServiceHandler::StopEventDispatcher()
{
    return m_Dispatcher.Stop();
}

void CloudServiceHandler::ResetNetworkRetryIndex()
{
    m_Dispatcher.ResetNetworkRetryIndex();
}

bool CloudServiceHandler::QueueEvent(CloudEvent* event)
{
    return m_EventHandler.QueueEvent(event);
}

bool CloudServiceHandler::SaveFileFromServer(const std::string& fileName, const std::string& url,
                                             const WWWRestHeaderMap& headers, uint32_t callbackTarget,
                                             const std::string& callbackMethod)
{
    if (m_Initialized == 0 || !IsPlainFileName(fileName))
        return false;
    WebFileDownloader* download = NewLabeled<WebFileDownloader>(kMemCloudService);
    if (download == nullptr)
        return false;
    download->GetClient().SetUrl(url);
    download->GetClient().ReplaceRequestHeaders(headers);
    download->SetTargetPath(JoinCloudPath(m_ServiceFolder, fileName));
    download->SetFileName(fileName);
    download->SetCallbackTarget(callbackTarget, callbackMethod);
    m_Downloads.push_back(download);
    // A length of 1 means nothing else was in progress, so this download starts now. Later ones
    // wait for FinishActiveDownload: of three files asked for together, the second starts once the
    // first has ended.
    if (m_Downloads.size() == 1)
        download->GetClient().Get();
    return true;
}

bool CloudServiceHandler::SaveFile(const std::string& fileName, const std::string& text)
{
    return SaveFile(fileName, text.data(), text.size());
}

bool CloudServiceHandler::SaveFile(const std::string& fileName, const void* bytes, uint64_t length)
{
    if (m_Initialized == 0 || !IsPlainFileName(fileName))
        return false;
    RestFileDownloader writer;
    if (!writer.SetTargetPath(JoinCloudPath(m_ServiceFolder, fileName)))
        return false;
    // The first write truncates: an empty text still empties the file.
    return writer.Write(bytes, length) == length;
}

bool CloudServiceHandler::RestoreFile(const std::string& fileName, std::string& text)
{
    text.clear();
    if (m_Initialized == 0 || !IsPlainFileName(fileName))
        return false;
    FileAccessor file;
    if (!file.OpenPath(JoinCloudPath(m_ServiceFolder, fileName).c_str(), kFileOpenRead))
        return false;
    const uint64_t size = file.Size();
    // An empty file counts as nothing to restore, so the result is false with an empty text.
    if (size == 0)
        return false;
    text.resize(size_t(size));
    uint64_t read = 0;
    // A short read is a failure too; the text is then cleared so that no partial content gets out.
    const bool ok = file.Read(size, text.data(), &read) && read == size;
    if (!ok)
        text.clear();
    return ok;
}

bool CloudServiceHandler::RestoreFileAsync(const std::string& fileName)
{
    if (m_Initialized == 0 || !IsPlainFileName(fileName))
        return false;
    // The job keeps its own copy of the name but takes no reference on the handler. It relies on
    // Shutdown, which stops the scheduler and so ends waiting jobs before the handler is freed.
    RestoreJob* job = NewLabeled<RestoreJob>(kMemCloudService, RestoreJob{this, fileName});
    if (job == nullptr)
        return false;
    // Once scheduled, the job belongs to RunRestoreJob, which deletes it; only a refused job is
    // deleted here.
    if (!m_Scheduler.ScheduleJob(&CloudServiceHandler::RunRestoreJob, job))
    {
        DeleteLabeled(job, kMemCloudService);
        return false;
    }
    return true;
}

void CloudServiceHandler::RunRestoreJob(void* data)
{
    RestoreJob* job = static_cast<RestoreJob*>(data);
    std::string text;
    const bool result = job->handler->RestoreFile(job->fileName, text);
    if (job->handler->m_Listener != nullptr)
        job->handler->m_Listener->OnRestoreFinished(job->fileName, text, result);
    DeleteLabeled(job, kMemCloudService);
}

bool CloudServiceHandler::UpdateHandler()
{
    // Editor analytics leaves the update list at its first call, so its downloads, timed flushes
    // and dispatcher get no frame work from here.
    if (m_Initialized == 0 || m_ServiceType == kCloudServiceEditorAnalytics)
        return true;
    ServiceDownloads();
    m_EventHandler.TimedFlushCheck();
    m_Dispatcher.PerFrameUpdate();
    return false;
}

void CloudServiceHandler::ServiceDownloads()
{
    if (m_Downloads.empty())
        return;
    WebFileDownloader* active = m_Downloads.front();
    active->GetClient().Poll();
    if (!active->IsDone())
        return;
    FinishActiveDownload();
}

void CloudServiceHandler::FinishActiveDownload()
{
    // Out of the queue before anyone hears of it: a listener may queue more or shut down.
    WebFileDownloader* done = m_Downloads.front();
    m_Downloads.erase(m_Downloads.begin());
    done->CheckETag();
    const int32_t status = int32_t(done->GetClient().GetStatusCode());
    CallDownloadCallback(*done, status);
    if (m_Listener != nullptr)
        m_Listener->OnDownloadFinished(done->GetFileName(), done->GetETag(), done->IsChanged(), status);
    // Both callbacks read from the download, so it is freed only after them.
    DeleteLabeled(done, kMemCloudService);
    // m_Initialized is read again because a callback may have shut the handler down; then no
    // further request starts.
    if (m_Initialized != 0 && !m_Downloads.empty())
        m_Downloads.front()->GetClient().Get();
}
}  // namespace CloudWebService
}  // namespace OrvexEngine
