/*
 * Checks the hardware report from the collected facts to the HTTP request a server receives. The
 * body tests give fixed facts to the builders and compare complete strings. The reporter tests run
 * HardwareInfoReporter against a local TLS server with a clock they move by hand: Init sends the
 * first report, returning from a pause sends updates, and a test waits for a request before it
 * counts arrivals. Configuration, facts source, clock and preferences are shared by the process,
 * so the fixture installs them before each test and resets them afterwards.
 */
#include <sys/stat.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Classes/Orvex/HardwareInfoReporter.h"
#include "Classes/Orvex/WWWConnection.h"
#include "Platform/Host/URLConnection.h"
#include "Platform/Host/UserDefaults.h"
#include "Runtime/CoreServices/CommandLine/CommandLine.h"
#include "Runtime/Networking/WWW.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/PlatformIOS/PlayerPreferences.h"
#include "Runtime/CoreServices/Modules/GlobalCallbacks.h"
#include "Runtime/SceneGraph/Player/PlayerSettings.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Tests/Support/HttpTestServer.h"
#include "Tests/Support/TemporaryFolder.h"
#include "Tests/Support/TestPlatform.h"

namespace
{
// Hashed in front of the facts. Its length matters: a configuration whose text has just the 9
// characters of "too short" sends nothing.
const char kPrefix[] = "0123456789abcdefghijklmnopqr";   // 28 characters

// A fixed device: its texts carry the characters that would add fields if sent raw.
HardwareSurveyFacts FakeDevice()
{
    HardwareSurveyFacts facts;
    facts.operatingSystem = "iPhone OS 9.3";
    facts.processorType = "arm64";
    facts.rendererName = "Test GPU";
    // Sent as Acme%3dCo but hashed as it stands, so the encoding has to happen after the digest is
    // taken.
    facts.vendorName = "Acme=Co";
    // Ends with the driver text, which is cut off together with the space before it. Both the body
    // and the digest use "OpenGL ES 3.0".
    facts.versionText = "OpenGL ES 3.0 V1.2";
    facts.driverText = "V1.2";
    facts.shaderLevel = 30;
    facts.hasGraphicsDevice = false;
    facts.textureFormatBits = 13;
    facts.renderTextureFormatBits = 3;
    facts.graphicsFlags = 0xC01;
    facts.processorCount = 2;
    facts.processorFrequency = 0;
    facts.physicalMemoryMB = 2048;
    facts.videoMemoryMB = 512;
    facts.screenWidth = 750;
    facts.screenHeight = 1334;
    facts.screenDPI = 326;
    facts.platform = 8;
    // The top bit is set and the body prints a signed 32-bit number: 0xC2000843 is 3254782019, and
    // less 2^32 that gives -1040185277.
    facts.buildFlags = 0xC2000843u;
    facts.uniqueIdentifier = "6B29FC40-CA47-1067-B31D-00DD010662DA";
    facts.model = "iPhone8,1";
    facts.bundleIdentifier = "com.example.game";
    facts.engineVersion = "1.0.0";
    facts.buildVersion = "1.0&x=1";
    facts.cloudProjectId = "";
    facts.systemLanguage = 10;
    return facts;
}

// md5sum over "0123456789abcdefghijklmnopqr6B29FC40-CA47-1067-B31D-00DD010662DAiPhone OS 9.3arm64
// Test GPUAcme=CoOpenGL ES 3.0".
const char kDigest[] = "c06b8aaede1cc006923789447e3005e1";

// Numbers appear in decimal, so 0xC01 becomes 3073. A raw & or = inside a value would split the
// field, so the build "1.0&x=1" must arrive as 1.0%26x%3d1.
const std::string kFirstBody =
    std::string("os=iPhone+OS+9.3&cpu=arm64&gfxname=Test+GPU&gfxvendor=Acme%3dCo&gfxversion=OpenGL+ES+3.0"
                "&gfxdriver=V1.2&gfxshader=30&gfxtex=13&gfxrt=3&gfxflags=3073&cpucount=2&cpufreq=0&ram=2048"
                "&vram=512&screen=750+x+1334&dpi=326&platform=8&flags=-1040185277&hash=") +
    kDigest +
    "&appId=com.example.game&uuid=6B29FC40-CA47-1067-B31D-00DD010662DA&model=iPhone8,1&orvex=1.0.0"
    "&build=1.0%26x%3d1";

TEST(HardwareSurveyBody, FirstReportForAFixedDevice)
{
    EXPECT_EQ(BuildHardwareSurveyBody(FakeDevice(), kPrefix), kFirstBody);

    HardwareSurveyFacts withDevice = FakeDevice();
    withDevice.hasGraphicsDevice = true;
    withDevice.rendererCode = 11;
    withDevice.cloudProjectId = "p&q";
    std::string expected = kFirstBody;
    // The renderer code is reported only when there is a graphics device, and its place is between
    // the shader level and the texture bits. The hash stays the same, since neither this code nor
    // the project ID is part of the digest.
    expected.insert(expected.find("&gfxtex="), "&gfxapi=11");
    expected += "&projectId=p%26q";
    EXPECT_EQ(BuildHardwareSurveyBody(withDevice, kPrefix), expected);
}

TEST(HardwareSurveyBody, UpdateForAFixedDevice)
{
    HardwareSurveyFacts facts = FakeDevice();
    // Each field is written with its & in front, so the body starts with one. Passing true as the
    // last argument leaves limitAdTracking out, and false adds it with the value 1.
    EXPECT_EQ(BuildHardwareSurveyUpdateBody(facts, "", true),
              "&lang=en&orvex=1.0.0&os=iPhone+OS+9.3&appId=com.example.game"
              "&uuid=6B29FC40-CA47-1067-B31D-00DD010662DA&platform=8");
    facts.cloudProjectId = "p=1";
    facts.systemLanguage = 40;   // the first number without a two-letter code
    // A language without a code keeps its field with nothing after the equals sign, so the server
    // still finds lang.
    EXPECT_EQ(BuildHardwareSurveyUpdateBody(facts, "ad-1", false),
              "&projectId=p%3d1&adId=ad-1&limitAdTracking=1&lang=&orvex=1.0.0&os=iPhone+OS+9.3"
              "&appId=com.example.game&uuid=6B29FC40-CA47-1067-B31D-00DD010662DA&platform=8");
}

TEST(HardwareSurveyBody, FormEncodingAndVersionTrimming)
{
    struct EncodeCase
    {
        const char* text;
        const char* encoded;
    };
    // Encoding works on bytes, so a two-byte UTF-8 character becomes two escapes, with lower-case
    // hex digits. A space turns into +, and a real + must therefore be escaped as %2b.
    const EncodeCase kEncodings[] = {
        {"a b&c", "a+b%26c"},
        {"\xc3\xa9", "%c3%a9"},
        {"plain-Text_1.2~*(),", "plain-Text_1.2~*(),"},
        {"@;:<>=?\"'/\\!#%+", "%40%3b%3a%3c%3e%3d%3f%22%27%2f%5c%21%23%25%2b"},
        {"\t\x7f", "%09%7f"},
    };
    for (const EncodeCase& c : kEncodings)
        EXPECT_EQ(PercentEncodeFormValue(c.text), c.encoded) << c.text;

    struct TrimCase
    {
        const char* version;
        const char* driver;
        const char* trimmed;
    };
    // The driver text goes together with the one character before it, normally the space. In
    // "aXV1.2 more" it starts at index 2, so indexes 1 to 5 are removed and "a more" is left. At
    // index 0 there is no character before it.
    const TrimCase kTrims[] = {
        {"OpenGL ES 3.0 V1.2", "V1.2", "OpenGL ES 3.0"},
        {"V1.2 OpenGL ES", "V1.2", "V1.2 OpenGL ES"},    // at position 0: kept
        {"OpenGL ES 3.0", "", "OpenGL ES 3.0"},
        {"x V1", "long driver text", "x V1"},             // longer than the version
        {"aXV1.2 more", "V1.2", "a more"},                // the character before goes with it
        {"OpenGL ES 3.0", "V9", "OpenGL ES 3.0"},
    };
    for (const TrimCase& c : kTrims)
        EXPECT_EQ(TrimDriverFromVersion(c.version, c.driver), c.trimmed) << c.version;
}

TEST(HardwareSurveyBody, DigestMatchesTheRfcVectorsThroughThePlatformFunction)
{
    // RFC 1321 appendix A.5: an empty prefix and facts that add up to the published inputs.
    HardwareSurveyFacts facts;
    EXPECT_EQ(HardwareSurveyDigest("", facts), "d41d8cd98f00b204e9800998ecf8427e");
    // The operating system is one of the hashed texts and the others are empty, so it alone makes
    // up the hash input.
    facts.operatingSystem = "message digest";
    EXPECT_EQ(HardwareSurveyDigest("", facts), "f96b697d7cb7938d525a2f31aaf161d0");
    EXPECT_EQ(HardwareSurveyDigest(kPrefix, FakeDevice()), kDigest);
}

TEST(HardwareSurveyBody, CapabilityBitsFollowTheirFormats)
{
    GraphicsCaps caps;
    // The flags are cleared by hand, so the expected bits depend on nothing but the formats
    // switched on below.
    for (bool& flag : caps.supportsTextureFormat)
        flag = false;
    for (bool& flag : caps.supportsRenderTextureFormat)
        flag = false;
    // Bit 0 is set even when no format is supported, so an empty list gives 1 and not 0.
    EXPECT_EQ(HardwareSurveyTextureFormatBits(caps), 1u);
    caps.supportsTextureFormat[34] = true;   // ETC: bit 3
    caps.supportsTextureFormat[18] = true;   // bit 9
    // The format number is not the bit number: 34 maps to 8 and 18 to 512, which with bit 0 makes
    // 521.
    EXPECT_EQ(HardwareSurveyTextureFormatBits(caps), 1u | 8u | 512u);
    // Render textures have a mapping of their own: format 2 gives 8 and format 13 gives 128, so
    // the total is 137.
    caps.supportsRenderTextureFormat[2] = true;    // bit 3
    caps.supportsRenderTextureFormat[13] = true;   // bit 7
    EXPECT_EQ(HardwareSurveyRenderTextureFormatBits(caps), 1u | 8u | 128u);

    caps.hasNativeDepthTexture = false;
    caps.hasShadowSupport = false;
    // With both features off just the fixed bits remain. The top one makes the number negative
    // when read as signed, which is how the body prints it.
    EXPECT_EQ(int32_t(HardwareSurveyBuildFlags(caps)), int32_t(0xC0000843u));
    EXPECT_LT(int32_t(HardwareSurveyBuildFlags(caps)), 0);
    caps.hasNativeDepthTexture = true;
    caps.hasShadowSupport = true;
    // The two features together add 0x03000000, one bit each.
    EXPECT_EQ(HardwareSurveyBuildFlags(caps), 0xC3000843u);
}

// The reporter against a TLS server on 127.0.0.1, with its own preferences and settings.
class HardwareSurveyReporterTest : public testing::Test
{
protected:
    void SetUp() override
    {
        InstallWWWConnectionFunctions();
        HostResetStandardUserDefaults();
        // The library directory points into the temporary folder, which starts without a
        // Preferences folder, so it is made here.
        mkdir(m_Folder.Child("Preferences").c_str(), 0700);
        // Issued for the address the reporter connects to, because TLS checks the certificate
        // against the host name.
        m_Identity = m_Authority.Issue("127.0.0.1");
        {
            // The file is closed, and so fully written, before its path is handed over as a
            // trusted authority.
            FILE* file = fopen(m_Folder.Child("ca.pem").c_str(), "w");
            fputs(m_Authority.CertificatePem().c_str(), file);
            fclose(file);
        }
        HostSetAdditionalTrustedCAFile(m_Folder.Child("ca.pem"));
        m_Server = std::make_unique<HttpTestServer>(
            [](const HttpTestRequest&, HttpTestConnection& connection) {
                // A length of 0 tells the client that the answer is complete, so it need not wait
                // for the connection to close.
                connection.Write(HttpTestResponse(200, "OK", {{"Content-Length", "0"}}));
            },
            &m_Identity);
        // The port is known only once the server runs, so the configuration has to come after it.
        SetHardwareSurveyConfiguration({"127.0.0.1:" + std::to_string(m_Server->Port()), kPrefix});
        SetHardwareSurveyFactsSource(&FakeDevice);
        SetHardwareSurveyClock([] { return s_Now; });
        s_Now = 1.0e9;
        m_Settings = static_cast<PlayerSettings*>(
            Object::Produce(PlayerSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Settings->submitAnalytics = true;
        SetManagerInContext(kPlayerSettings, m_Settings);
        // The parsed command line outlives a test, so a batch mode set by an earlier one is undone
        // here.
        Interactive();
    }
    void TearDown() override
    {
        // The reporter stops first, while the settings, the configuration and the server it may
        // still use are in place.
        m_Reporter.Shutdown();
        ResetHardwareSurveyState();
        SetManagerInContext(kPlayerSettings, nullptr);
        DeleteObject(m_Settings);
        SetHardwareSurveyConfiguration({});
        SetHardwareSurveyFactsSource(nullptr);
        SetHardwareSurveyClock(nullptr);
        HostSetAdditionalTrustedCAFile("");
        HostResetStandardUserDefaults();
        Interactive();
    }

    static void Interactive()
    {
        static const char* const kArguments[] = {"player"};
        ParseCommandLine(1, kArguments);
    }
    static void BatchMode()
    {
        static const char* const kArguments[] = {"player", "-batchmode"};
        ParseCommandLine(2, kArguments);
    }
    // Blocks until the server has answered, so what the test reads from the server afterwards
    // includes this request. A null request ends the helper before it is dereferenced.
    static void Wait(WWW* request)
    {
        ASSERT_NE(request, nullptr);
        request->BlockUntilDone();
        EXPECT_EQ(request->GetError(), nullptr) << request->GetError();
    }

    // Static so that the clock function, a lambda without captures, can read it. Tests let time
    // pass by adding seconds.
    static inline double s_Now = 0;
    TemporaryFolder m_Folder;
    // Declared after the folder it points to, so it is destroyed first and the library directory
    // never names a deleted folder.
    ScopedUserFolder m_Library{HostUserDirectory::kLibrary, m_Folder.Path()};
    TestCertificateAuthority m_Authority;
    TestTlsIdentity m_Identity;
    // Holds a pointer to m_Identity, so it must be declared after it and thus be destroyed before
    // it.
    std::unique_ptr<HttpTestServer> m_Server;
    PlayerSettings* m_Settings = nullptr;
    HardwareInfoReporter m_Reporter;
};

TEST_F(HardwareSurveyReporterTest, FirstReportIsPostedOnceWithStatsDoneSetBeforeSending)
{
    m_Reporter.Init();
    // Marked before the answer could be known.
    EXPECT_TRUE(PlayerPreferences::GetBool("StatsDone", false));
    Wait(m_Reporter.GetFirstRequest());
    const std::vector<HttpTestRequest> requests = m_Server->Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].target, "/HWStats.cgi");
    EXPECT_EQ(requests[0].Header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(requests[0].body, kFirstBody);

    // A second start of the application.
    ResetHardwareSurveyState();
    HardwareInfoReporter second;
    second.Init();
    EXPECT_EQ(second.GetFirstRequest(), nullptr);
    second.Shutdown();
}

TEST_F(HardwareSurveyReporterTest, NothingIsSentInBatchModeWithoutAnalyticsOrWithoutConfiguration)
{
    BatchMode();
    m_Reporter.Init();
    EXPECT_EQ(m_Reporter.GetFirstRequest(), nullptr);
    // The text default tells a missing entry from a stored false. A start that sends nothing must
    // not write the mark, or the first report would be lost for good.
    EXPECT_EQ(PlayerPreferences::GetString("StatsDone", "unset"), "unset");
    ResetHardwareSurveyState();
    Interactive();

    // The host is filled in, so it is the short text that makes this configuration unusable, for
    // the first report as well as for updates.
    SetHardwareSurveyConfiguration({"127.0.0.1:1", "too short"});
    m_Reporter.Init();
    EXPECT_EQ(m_Reporter.GetFirstRequest(), nullptr);
    EXPECT_EQ(PlayerPreferences::GetString("StatsDone", "unset"), "unset");
    HardwareInfoReporter::OnPauseChanged(false);
    EXPECT_EQ(m_Reporter.GetUpdateRequest(), nullptr);
    ResetHardwareSurveyState();

    SetHardwareSurveyConfiguration({"127.0.0.1:" + std::to_string(m_Server->Port()), kPrefix});
    m_Settings->submitAnalytics = false;
    m_Reporter.Init();
    HardwareInfoReporter::OnPauseChanged(true);
    // 4000 seconds is well over the limit of 1800, so only the analytics setting can be holding
    // the update back.
    s_Now += 4000;
    HardwareInfoReporter::OnPauseChanged(false);
    EXPECT_EQ(m_Reporter.GetFirstRequest(), nullptr);
    EXPECT_EQ(m_Reporter.GetUpdateRequest(), nullptr);
    EXPECT_EQ(m_Server->RequestCount(), 0u);
}

TEST_F(HardwareSurveyReporterTest, UpdateAfterThirtyMinutesOfDeepPauseOnly)
{
    // Marks the first report as already sent, so the server's count covers updates alone.
    PlayerPreferences::SetBool("StatsDone", true);
    m_Reporter.Init();
    EXPECT_EQ(m_Reporter.GetFirstRequest(), nullptr);
    // The first return to the foreground sends one, and schedules the next.
    HardwareInfoReporter::OnPauseChanged(false);
    WWW* first = m_Reporter.GetUpdateRequest();
    Wait(first);

    HardwareInfoReporter::OnPauseChanged(true);
    // One second short of thirty minutes. No request replaces the old one, so the pointer is
    // unchanged and the server's count stays at 1.
    s_Now += 1799;
    HardwareInfoReporter::OnPauseChanged(false);
    EXPECT_EQ(m_Reporter.GetUpdateRequest(), first);
    EXPECT_EQ(m_Server->RequestCount(), 1u);

    HardwareInfoReporter::OnPauseChanged(true);
    // This pause lasts the full thirty minutes, which brings the second update.
    s_Now += 1800;
    HardwareInfoReporter::OnPauseChanged(false);
    // The old request is released, so its address may come back: count what reached the server.
    Wait(m_Reporter.GetUpdateRequest());

    const std::vector<HttpTestRequest> requests = m_Server->Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].target, "/HWStatsUpdate.cgi");
    EXPECT_EQ(requests[1].body, BuildHardwareSurveyUpdateBody(FakeDevice(), "", true));
}

TEST_F(HardwareSurveyReporterTest, PauseCallbackListReachesTheHookUntilShutdown)
{
    PlayerPreferences::SetBool("StatsDone", true);
    m_Reporter.Init();
    // Goes through the global callback list instead of calling the hook directly, which shows that
    // Init has registered it.
    GetGlobalCallbacks().pauseStateChanged.Invoke(true);
    s_Now += 3600;
    GetGlobalCallbacks().pauseStateChanged.Invoke(false);
    ASSERT_NE(m_Reporter.GetUpdateRequest(), nullptr);
    Wait(m_Reporter.GetUpdateRequest());
    // Takes the hook off the list and drops the finished request, so the getter returns null.
    m_Reporter.Shutdown();
    EXPECT_EQ(m_Reporter.GetUpdateRequest(), nullptr);
    GetGlobalCallbacks().pauseStateChanged.Invoke(true);
    // The same hour that brought an update before now brings none, and the server's count stays at
    // 1.
    s_Now += 3600;
    GetGlobalCallbacks().pauseStateChanged.Invoke(false);
    EXPECT_EQ(m_Reporter.GetUpdateRequest(), nullptr);
    EXPECT_EQ(m_Server->RequestCount(), 1u);
}
}  // namespace
