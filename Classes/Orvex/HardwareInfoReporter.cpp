#include "Classes/Orvex/HardwareInfoReporter.h"

#include "Runtime/PlatformIOS/ShellDeviceIdentifiers.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "Platform/Host/Digest.h"
#include "Runtime/CoreServices/CommandLine/CommandLine.h"
#include "Runtime/CoreServices/Modules/GlobalCallbacks.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/Networking/WWW.h"
#include "Runtime/PlatformIOS/DeviceInformation.h"
#include "Runtime/PlatformIOS/PlayerPreferences.h"
#include "Runtime/PlatformIOS/ShellDeviceIdentifiers.h"
#include "Runtime/SceneGraph/Player/PlayerFrameServices.h"
#include "Runtime/SceneGraph/Player/PlayerSettings.h"
#include "Runtime/SceneGraph/Player/PlayerStartup.h"
#include "Runtime/SceneGraph/Scenes/BuildSettings.h"
#include "Runtime/SceneGraph/Screen/ScreenManager.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"

namespace
{
constexpr size_t kDigestPrefixLength = 28;
constexpr double kUpdateInterval = 1800.0;
constexpr int32_t kLanguagesWithCodes = 40;
const char* const kStatsDoneKey = "StatsDone";

HardwareSurveyConfiguration gConfiguration;
HardwareSurveyFactsSource gFactsSource = nullptr;
HardwareSurveyClock gClock = nullptr;
HardwareInfoReporter* gRegisteredReporter = nullptr;
double gNextUpdateTime = 0;

double Now()
{
    return gClock != nullptr ? gClock() : double(time(nullptr));
}

HardwareSurveyFacts Facts()
{
    return gFactsSource != nullptr ? gFactsSource() : CollectHardwareSurveyFacts();
}

bool SubmitAnalytics()
{
    const PlayerSettings* settings = FindPlayerSettings();
    return settings != nullptr && settings->GetSubmitAnalytics();
}

std::string Number(int32_t value)
{
    return std::to_string(value);
}

std::string Number(uint32_t bits)
{
    return std::to_string(int32_t(bits));
}

void AppendField(std::string& body, const char* key, const std::string& value)
{
    body += key;
    body += PercentEncodeFormValue(value);
}

void AppendNumber(std::string& body, const char* key, const std::string& number)
{
    body += key;
    body += number;
}

const WWW::RequestHeaders& FormHeaders()
{
    static const WWW::RequestHeaders headers = {{"Content-Type", "application/x-www-form-urlencoded"}};
    return headers;
}

WWW* Post(const std::string& path, const std::string& body)
{
    const std::string url = "https://" + gConfiguration.host + path;
    return WWW::Create(url.c_str(), body.data(), int32_t(body.size()), FormHeaders(), false, 0, 0, 0);
}

void Drop(WWW*& request)
{
    if (request != nullptr)
        request->Release();
    request = nullptr;
}

bool IsReserved(unsigned char c)
{
    switch (c)
    {
    case '@': case '&': case ';': case ':': case '<': case '>': case '=': case '?':
    case '"': case '\'': case '/': case '\\': case '!': case '#': case '%': case '+':
        return true;
    default:
        return false;
    }
}
}  // namespace

bool HardwareSurveyConfiguration::IsComplete() const
{
    return !host.empty() && digestPrefix.size() == kDigestPrefixLength;
}

void SetHardwareSurveyConfiguration(const HardwareSurveyConfiguration& configuration)
{
    gConfiguration = configuration;
}

void ConfigureHardwareSurveyFromEnvironment()
{
    HardwareSurveyConfiguration configuration;
    if (const char* host = getenv("ORVEX_SURVEY_HOST"))
        configuration.host = host;
    if (const char* prefix = getenv("ORVEX_SURVEY_DIGEST_PREFIX"))
        configuration.digestPrefix = prefix;
    SetHardwareSurveyConfiguration(configuration);
}

const HardwareSurveyConfiguration& GetHardwareSurveyConfiguration()
{
    return gConfiguration;
}

void SetHardwareSurveyFactsSource(HardwareSurveyFactsSource source) { gFactsSource = source; }
void SetHardwareSurveyClock(HardwareSurveyClock clock) { gClock = clock; }

uint32_t HardwareSurveyTextureFormatBits(const GraphicsCaps& caps)
{
    static const int kFormats[] = {12, 33, 34, 36, 47, 57, 20, 17, 18};
    uint32_t bits = 1;
    for (int i = 0; i < int(std::size(kFormats)); ++i)
        if (caps.supportsTextureFormat[kFormats[i]])
            bits |= 1u << (i + 1);
    return bits;
}

uint32_t HardwareSurveyRenderTextureFormatBits(const GraphicsCaps& caps)
{
    static const int kFormats[] = {1, 3, 2, 11, 8, 14, 13};
    uint32_t bits = 1;
    for (int i = 0; i < int(std::size(kFormats)); ++i)
        if (caps.supportsRenderTextureFormat[kFormats[i]])
            bits |= 1u << (i + 1);
    return bits;
}

uint32_t HardwareSurveyGraphicsFlags(const GraphicsCaps& caps)
{
    const bool flags[] = {
        true,
        caps.npotSupport == 2,
        caps.hasComputeShaders,
        caps.hasInstancing,
        caps.hasRenderToCubemap,
        caps.hasNativeShadowMap,
        caps.hasSparseTextures != 0,
        caps.hasHalfVertexFormat,
        caps.hasByteVertexFormat,
        caps.hasSRGBReadWrite,
        caps.vertexInputFlag,
        caps.surveyOnlyFlag,
        caps.hasTimerQuery,
        caps.has3DTextures,
    };
    uint32_t bits = 0;
    for (int i = 0; i < int(std::size(flags)); ++i)
        if (flags[i])
            bits |= 1u << i;
    return bits;
}

uint32_t HardwareSurveyBuildFlags(const GraphicsCaps& caps)
{
    uint32_t bits = (1u << 0) | (1u << 1) | (1u << 6) | (1u << 11) | (1u << 30) | (1u << 31);
    if (caps.hasNativeDepthTexture)
        bits |= 1u << 24;
    if (caps.hasShadowSupport)
        bits |= 1u << 25;
    return bits;
}

std::string PercentEncodeFormValue(const std::string& text)
{
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text)
    {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c == ' ')
        {
            out += '+';
        }
        else if (c < 0x20 || c > 0x7E || IsReserved(c))
        {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
        else
        {
            out += ch;
        }
    }
    return out;
}

std::string TrimDriverFromVersion(const std::string& version, const std::string& driver)
{
    if (driver.empty() || driver.size() > version.size())
        return version;
    const size_t position = version.find(driver);
    if (position == std::string::npos || position < 2)
        return version;
    std::string trimmed = version;
    trimmed.erase(position - 1, driver.size() + 1);
    return trimmed;
}

std::string HardwareSurveyDigest(const std::string& prefix, const HardwareSurveyFacts& facts)
{
    const std::string input = prefix + facts.uniqueIdentifier + facts.operatingSystem + facts.processorType +
                              facts.rendererName + facts.vendorName +
                              TrimDriverFromVersion(facts.versionText, facts.driverText);
    uint8_t digest[16];
    HostComputeMD5(input.data(), input.size(), digest);
    static const char kHex[] = "0123456789abcdef";
    std::string text;
    for (uint8_t byte : digest)
    {
        text += kHex[byte >> 4];
        text += kHex[byte & 15];
    }
    return text;
}

std::string BuildHardwareSurveyBody(const HardwareSurveyFacts& facts, const std::string& digestPrefix)
{
    std::string body;
    AppendField(body, "os=", facts.operatingSystem);
    AppendField(body, "&cpu=", facts.processorType);
    AppendField(body, "&gfxname=", facts.rendererName);
    AppendField(body, "&gfxvendor=", facts.vendorName);
    AppendField(body, "&gfxversion=", TrimDriverFromVersion(facts.versionText, facts.driverText));
    AppendField(body, "&gfxdriver=", facts.driverText);
    AppendNumber(body, "&gfxshader=", Number(facts.shaderLevel));
    if (facts.hasGraphicsDevice)
        AppendNumber(body, "&gfxapi=", Number(facts.rendererCode));
    AppendNumber(body, "&gfxtex=", Number(facts.textureFormatBits));
    AppendNumber(body, "&gfxrt=", Number(facts.renderTextureFormatBits));
    AppendNumber(body, "&gfxflags=", Number(facts.graphicsFlags));
    AppendNumber(body, "&cpucount=", Number(facts.processorCount));
    AppendNumber(body, "&cpufreq=", Number(facts.processorFrequency));
    AppendNumber(body, "&ram=", Number(facts.physicalMemoryMB));
    AppendNumber(body, "&vram=", Number(facts.videoMemoryMB));
    char screen[32];
    snprintf(screen, sizeof(screen), "%u x %u", facts.screenWidth, facts.screenHeight);
    AppendField(body, "&screen=", screen);
    AppendNumber(body, "&dpi=", Number(facts.screenDPI));
    AppendNumber(body, "&platform=", Number(facts.platform));
    AppendNumber(body, "&flags=", Number(facts.buildFlags));
    AppendField(body, "&hash=", HardwareSurveyDigest(digestPrefix, facts));
    AppendField(body, "&appId=", facts.bundleIdentifier);
    AppendField(body, "&uuid=", facts.uniqueIdentifier);
    AppendField(body, "&model=", facts.model);
    AppendField(body, "&orvex=", facts.engineVersion);
    AppendField(body, "&build=", facts.buildVersion);
    if (!facts.cloudProjectId.empty())
        AppendField(body, "&projectId=", facts.cloudProjectId);
    return body;
}

std::string BuildHardwareSurveyUpdateBody(const HardwareSurveyFacts& facts, const std::string& advertisingIdentifier,
                                          bool trackingEnabled)
{
    std::string body;
    if (!facts.cloudProjectId.empty())
        AppendField(body, "&projectId=", facts.cloudProjectId);
    if (!advertisingIdentifier.empty())
    {
        AppendField(body, "&adId=", advertisingIdentifier);
        AppendNumber(body, "&limitAdTracking=", Number(int32_t(trackingEnabled ? 0 : 1)));
    }
    const bool hasCode = facts.systemLanguage >= 0 && facts.systemLanguage < kLanguagesWithCodes;
    const char* code = hasCode ? GetSystemLanguageCode(facts.systemLanguage) : nullptr;
    AppendField(body, "&lang=", code != nullptr ? code : "");
    AppendField(body, "&orvex=", facts.engineVersion);
    AppendField(body, "&os=", facts.operatingSystem);
    AppendField(body, "&appId=", facts.bundleIdentifier);
    AppendField(body, "&uuid=", facts.uniqueIdentifier);
    AppendNumber(body, "&platform=", Number(facts.platform));
    return body;
}

HardwareSurveyFacts CollectHardwareSurveyFacts()
{
    HardwareSurveyFacts facts;
    const GraphicsCaps& caps = GetGraphicsCaps();
    facts.operatingSystem = GetOperatingSystemString();
    facts.processorType = GetProcessorTypeString();
    facts.rendererName = caps.rendererString;
    facts.vendorName = caps.vendorString;
    facts.versionText = caps.fullVersionString;
    facts.driverText = caps.driverVersionString;
    facts.shaderLevel = caps.shaderLevel;
    if (GfxDevice* device = PeekGfxDevice())
    {
        facts.hasGraphicsDevice = true;
        facts.rendererCode = device->GetRenderer();
    }
    facts.textureFormatBits = HardwareSurveyTextureFormatBits(caps);
    facts.renderTextureFormatBits = HardwareSurveyRenderTextureFormatBits(caps);
    facts.graphicsFlags = HardwareSurveyGraphicsFlags(caps);
    facts.processorCount = GetProcessorCount();
    facts.processorFrequency = GetProcessorFrequency();
    facts.physicalMemoryMB = GetPhysicalMemoryMB();
    facts.videoMemoryMB = int32_t(caps.videoMemoryMB);
    if (ScreenManager* screen = GetScreenManager())
    {
        facts.screenWidth = uint32_t(screen->GetWidth());
        facts.screenHeight = uint32_t(screen->GetHeight());
        facts.screenDPI = int32_t(screen->GetDPI());
    }
    facts.platform = 8;
    facts.buildFlags = HardwareSurveyBuildFlags(caps);
    if (const char* vendor = ShellGetDeviceIdentifier())
        facts.uniqueIdentifier = vendor;
    facts.model = GetDeviceModelString();
    facts.engineVersion = GetEngineVersionText();
    if (const BuildSettings* build = FindBuildSettings())
        facts.buildVersion = build->m_Version;
    if (const PlayerSettings* settings = FindPlayerSettings())
    {
        facts.bundleIdentifier = settings->bundleIdentifier;
        facts.cloudProjectId = settings->cloudProjectId;
    }
    facts.systemLanguage = GetSystemLanguage();
    return facts;
}

HardwareInfoReporter::~HardwareInfoReporter()
{
    Drop(m_FirstRequest);
    Drop(m_UpdateRequest);
    // The registration outlives a shutdown, but never the reporter it points to.
    if (gRegisteredReporter == this)
    {
        GetGlobalCallbacks().pauseStateChanged.Unregister(&HardwareInfoReporter::OnPauseChanged);
        gRegisteredReporter = nullptr;
    }
}

void HardwareInfoReporter::Init()
{
    if (gRegisteredReporter == nullptr)
    {
        gRegisteredReporter = this;
        GetGlobalCallbacks().pauseStateChanged.Register(&HardwareInfoReporter::OnPauseChanged);
    }
    const HardwareSurveyConfiguration& configuration = gConfiguration;
    if (!configuration.IsComplete())
        return;
    if (!IsInteractiveRun() || !SubmitAnalytics() || PlayerPreferences::GetBool(kStatsDoneKey, false))
        return;
    // Marked before anything is built or sent: a report that fails is not tried again.
    PlayerPreferences::SetBool(kStatsDoneKey, true);
    SendFirstReport(configuration);
}

void HardwareInfoReporter::SendFirstReport(const HardwareSurveyConfiguration& configuration)
{
    const std::string body = BuildHardwareSurveyBody(Facts(), configuration.digestPrefix);
    Drop(m_FirstRequest);
    m_FirstRequest = Post("/HWStats.cgi", body);
}

void HardwareInfoReporter::Shutdown()
{
    Drop(m_FirstRequest);
    Drop(m_UpdateRequest);
    GetGlobalCallbacks().pauseStateChanged.Unregister(&HardwareInfoReporter::OnPauseChanged);
}

void HardwareInfoReporter::OnPauseChanged(bool enteringDeepPause)
{
    if (!SubmitAnalytics())
        return;
    const double now = Now();
    if (gRegisteredReporter != nullptr && !enteringDeepPause && now >= gNextUpdateTime)
        gRegisteredReporter->SendUpdate();
    gNextUpdateTime = now + kUpdateInterval;
}

void HardwareInfoReporter::SendUpdate()
{
    if (!gConfiguration.IsComplete())
        return;
    const std::string body = BuildHardwareSurveyUpdateBody(Facts(), m_AdvertisingIdentifier, m_TrackingEnabled);
    Drop(m_UpdateRequest);
    m_UpdateRequest = Post("/HWStatsUpdate.cgi", body);
}

void HardwareInfoReporter::OnAdsIdReady(const std::string& identifier, bool trackingEnabled, const std::string& error)
{
    if (!error.empty())
        return;
    if (m_AdvertisingIdentifier.empty())
    {
        m_AdvertisingIdentifier = identifier;
        OnPauseChanged(false);
    }
    m_TrackingEnabled = trackingEnabled;
}

HardwareInfoReporter& GetHardwareInfoReporter()
{
    static HardwareInfoReporter reporter;
    return reporter;
}

void ResetHardwareSurveyState()
{
    if (gRegisteredReporter != nullptr)
        gRegisteredReporter->Shutdown();
    gRegisteredReporter = nullptr;
    gNextUpdateTime = 0;
}

void InstallHardwareSurveyPlayerHooks()
{
    ConfigureHardwareSurveyFromEnvironment();
    PlayerFrameServices& services = GetPlayerFrameServices();
    services.startHardwareSurvey = [] { GetHardwareInfoReporter().Init(); };
    services.stopHardwareSurvey = [] { GetHardwareInfoReporter().Shutdown(); };
}
