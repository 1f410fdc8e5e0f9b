#pragma once

#include <cstdint>
#include <string>

class WWW;
struct GraphicsCaps;

// The hardware survey: one description of the device sent to the statistics service per
// installation, and a short update whenever the game comes back after at least half an hour
// in the background. Both are form-encoded POSTs through the engine's web requests; answers
// are never read.
//
// Where the reports go and the text that starts the digest input are configuration, not part
// of the program: until both are set (SetHardwareSurveyConfiguration, or the environment
// variables ORVEX_SURVEY_HOST and ORVEX_SURVEY_DIGEST_PREFIX read by the player) the survey
// sends nothing at all.

// The advertising-identifier listener interface.
class IAdsIdListener
{
public:
    virtual void OnAdsIdReady(const std::string& identifier, bool trackingEnabled, const std::string& error) = 0;
    virtual ~IAdsIdListener() = default;
};

// Everything the two bodies describe, collected from the engine and the device.
struct HardwareSurveyFacts
{
    std::string operatingSystem;     // "<system name> <system version>"
    std::string processorType;       // "UNKNOWN" when unknown
    std::string rendererName;
    std::string vendorName;
    std::string versionText;         // as the graphics capabilities give it, untrimmed
    std::string driverText;
    int32_t shaderLevel = 0;
    bool hasGraphicsDevice = false;
    int32_t rendererCode = 0;        // 8 OpenGL ES 2, 11 OpenGL ES 3, 16 Metal
    uint32_t textureFormatBits = 1;
    uint32_t renderTextureFormatBits = 1;
    uint32_t graphicsFlags = 1;
    int32_t processorCount = 0;
    int32_t processorFrequency = 0;
    int32_t physicalMemoryMB = 0;
    int32_t videoMemoryMB = 0;
    uint32_t screenWidth = 0;
    uint32_t screenHeight = 0;
    int32_t screenDPI = 0;
    int32_t platform = 8;
    uint32_t buildFlags = 0;
    std::string uniqueIdentifier;
    std::string model;
    std::string bundleIdentifier;
    std::string engineVersion;
    std::string buildVersion;        // the build settings' "m_Version"
    std::string cloudProjectId;
    int32_t systemLanguage = 42;
};

struct HardwareSurveyConfiguration
{
    std::string host;                // "<host>[:port]" of the statistics service
    std::string digestPrefix;        // exactly 28 characters
    bool IsComplete() const;
};

void SetHardwareSurveyConfiguration(const HardwareSurveyConfiguration& configuration);
// Reads ORVEX_SURVEY_HOST and ORVEX_SURVEY_DIGEST_PREFIX; either missing leaves the survey off.
void ConfigureHardwareSurveyFromEnvironment();
const HardwareSurveyConfiguration& GetHardwareSurveyConfiguration();

// The facts of this device and engine; tests may put a fixed device in its place.
HardwareSurveyFacts CollectHardwareSurveyFacts();
using HardwareSurveyFactsSource = HardwareSurveyFacts (*)();
void SetHardwareSurveyFactsSource(HardwareSurveyFactsSource source);   // null: the real one
// The clock of the update schedule, seconds since 1970; null: the system clock.
using HardwareSurveyClock = double (*)();
void SetHardwareSurveyClock(HardwareSurveyClock clock);

// The capability bit sets of the first report.
uint32_t HardwareSurveyTextureFormatBits(const GraphicsCaps& caps);
uint32_t HardwareSurveyRenderTextureFormatBits(const GraphicsCaps& caps);
uint32_t HardwareSurveyGraphicsFlags(const GraphicsCaps& caps);
uint32_t HardwareSurveyBuildFlags(const GraphicsCaps& caps);

// A space becomes "+"; control bytes, bytes above 0x7E and the reserved characters become
// "%" and two lower-case hexadecimal digits; every other byte is kept.
std::string PercentEncodeFormValue(const std::string& text);
// The version text without the driver text and the one character before it, when the driver
// text is found at position 2 or later.
std::string TrimDriverFromVersion(const std::string& version, const std::string& driver);
// 32 lower-case hexadecimal digits of MD5(prefix, identifier, os, processor, renderer, vendor,
// trimmed version).
std::string HardwareSurveyDigest(const std::string& prefix, const HardwareSurveyFacts& facts);

// The two bodies. Every text value is form-encoded, so no value can add a field of its own.
std::string BuildHardwareSurveyBody(const HardwareSurveyFacts& facts, const std::string& digestPrefix);
std::string BuildHardwareSurveyUpdateBody(const HardwareSurveyFacts& facts, const std::string& advertisingIdentifier,
                                          bool trackingEnabled);

class HardwareInfoReporter : public IAdsIdListener
{
public:
    HardwareInfoReporter() = default;
    ~HardwareInfoReporter() override;
    HardwareInfoReporter(const HardwareInfoReporter&) = delete;
    HardwareInfoReporter& operator=(const HardwareInfoReporter&) = delete;

    // After the graphics start-up passed its GPU check: registers the reporter and its pause
    // hook, and sends the first report once per installation.
    void Init();
    // Player clean-up: drops both requests and the pause hook.
    void Shutdown();
    // The pause hook: true when the player enters the background pause, false when it runs again.
    static void OnPauseChanged(bool enteringDeepPause);
    void SendUpdate();
    void OnAdsIdReady(const std::string& identifier, bool trackingEnabled, const std::string& error) override;

    WWW* GetFirstRequest() const { return m_FirstRequest; }
    WWW* GetUpdateRequest() const { return m_UpdateRequest; }

private:
    void SendFirstReport(const HardwareSurveyConfiguration& configuration);

    WWW* m_FirstRequest = nullptr;
    WWW* m_UpdateRequest = nullptr;
    std::string m_AdvertisingIdentifier;
    bool m_TrackingEnabled = false;
};

// The one reporter the player drives.
HardwareInfoReporter& GetHardwareInfoReporter();
// The process-wide survey state back to a fresh start (no reporter registered, no update
// scheduled); for a new run in the same process.
void ResetHardwareSurveyState();

// Reads the configuration and puts Init and Shutdown into the player's start-up and clean-up.
void InstallHardwareSurveyPlayerHooks();
