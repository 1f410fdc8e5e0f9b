// The class library's file calls: File.Exists, Create, Open, Move and Delete over FileStream, whose
// Close and Dispose put the written bytes on disk; Environment.SetEnvironmentVariable; GC.Collect.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "Platform/Xelcor/ClassLibrary/System/Environment.h"
#include "Platform/Xelcor/ClassLibrary/System/GC.h"
#include "Platform/Xelcor/ClassLibrary/System/IO/File.h"
#include "Platform/Xelcor/SemanticChecks.h"
#include "Platform/Xelcor/Tests/XelcorTestSupport.h"
#include "Tests/Support/ManagedThreadThatEnds.h"
#include "Tests/Support/TemporaryFolder.h"

namespace
{
using System::IO::File;
using System::IO::FileMode;
using System::IO::FileStream;

System::String* Text(const std::string& text)
{
    return System::String::FromUtf8(text);
}

// The array has exactly the length of the text, with no terminating zero, so the range checks
// below can count on its size.
System::SZArray<uint8_t>* Bytes(const std::string& text)
{
    auto* bytes = System::SZArray<uint8_t>::New(int32_t(text.size()));
    std::copy(text.begin(), text.end(), bytes->Data());
    return bytes;
}

// Reads the file through a separate standard stream, so it sees only what has left the
// FileStream's own buffer. A missing file reads as an empty string, so an empty result alone does
// not prove that the file exists.
std::string OnDisk(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Each writes its file and drops the stream unclosed, on a thread that then ends.
void DropUnclosedStreams(const std::string& folder, int count)
{
    // The collector scans stacks conservatively, and a leftover pointer on a live stack would keep
    // a stream alive. Once the thread has ended, its stack can no longer do that.
    RunOnAManagedThreadThatEnds([&] {
        for (int i = 0; i < count; ++i)
            File::Create(Text(folder + "/dropped" + std::to_string(i)))->Write(Bytes("kept"), 0, 4);
    });
}
}  // namespace

// The test framework builds a new fixture object for each test, so each one gets its own folder
// member and can reuse file names freely.
class XelcorFileCallTest : public XelcorTest
{
protected:
    std::string Path(const char* name) const { return m_Folder.Child(name); }

    TemporaryFolder m_Folder;
};

TEST_F(XelcorFileCallTest, AClosedOrDisposedStreamsBytesAreOnDiskWithoutFlush)
{
    FileStream* closed = File::Create(Text(Path("closed.sav")));
    closed->WriteVirtual(Bytes("saved game"), 0, 10);
    closed->CloseVirtual();
    EXPECT_EQ(OnDisk(Path("closed.sav")), "saved game");
    closed->Close();  // a second close does nothing

    FileStream* disposed = File::Create(Text(Path("disposed.sav")));
    // Offset 2 and count 3 select "abc" out of the seven bytes; the offset applies to the array
    // and not to the file.
    disposed->Write(Bytes("xxabcxx"), 2, 3);
    // Dispose is called through the IDisposable interface and must write out the bytes just as
    // Close does.
    xelcor::CallVirtual<&System::IDisposable::Dispose>(reinterpret_cast<System::IDisposable*>(disposed));
    EXPECT_EQ(OnDisk(Path("disposed.sav")), "abc");
    EXPECT_EQ(RaisedClassOf([&] { disposed->Write(Bytes("a"), 0, 1); }), "ObjectDisposedException");

    // Opening an existing file keeps its bytes and reads them back from the start.
    FileStream* reopened = File::Open(Text(Path("closed.sav")), FileMode::Open);
    EXPECT_EQ(reopened->get_Length(), 10);
    auto* buffer = System::SZArray<uint8_t>::New(16);
    // Asking for 16 bytes of a 10-byte file is no error: the read returns the number it got, and
    // the rest of the buffer is not looked at.
    EXPECT_EQ(reopened->ReadVirtual(buffer, 0, 16), 10);
    EXPECT_EQ(std::string(buffer->Data(), buffer->Data() + 10), "saved game");
    EXPECT_EQ(reopened->get_Position(), 10);
    // Position 6 is just past "saved ", so the four bytes replace "game" in place and the length
    // stays 10. The write leaves the position at 10, which is why the next read returns 0.
    reopened->set_Position(6);
    reopened->Write(Bytes("GAME"), 0, 4);
    EXPECT_EQ(reopened->ReadVirtual(buffer, 0, 16), 0) << "at the end";
    reopened->Close();
    EXPECT_EQ(OnDisk(Path("closed.sav")), "saved GAME");
}

TEST_F(XelcorFileCallTest, DeletingAMissingFileIsNoErrorWhileOpeningOneRaisesFileNotFound)
{
    EXPECT_EQ(RaisedClassOf([&] { File::Delete(Text(Path("never.sav"))); }), "(nothing raised)");
    // A missing parent folder is treated like a missing file and raises nothing either.
    EXPECT_EQ(RaisedClassOf([&] { File::Delete(Text(Path("no/such/folder.sav"))); }), "(nothing raised)");
    try
    {
        File::Open(Text(Path("never.sav")), FileMode::Open);
        ADD_FAILURE() << "Open of a missing file raised nothing";
    }
    catch (const xelcor::ManagedException& raised)
    {
        EXPECT_STREQ(raised.Exception()->klass->name, "FileNotFoundException");
        // Code that catches IOException must also catch this one, so the more specific class has
        // to derive from it.
        EXPECT_TRUE(xelcor::IsInstance<System::IO::IOException>(raised.Exception())) << "a file not found is an IO fault";
        EXPECT_NE(MessageOf(raised.Exception()).find("never.sav"), std::string::npos);
    }
    EXPECT_FALSE(std::filesystem::exists(Path("never.sav"))) << "Open creates nothing";

    // Create returns an open stream, so it is closed at once; the file has to be free before it is
    // deleted.
    File::Create(Text(Path("kept.sav")))->Close();
    EXPECT_TRUE(File::Exists(Text(Path("kept.sav"))));
    File::Delete(Text(Path("kept.sav")));
    EXPECT_FALSE(File::Exists(Text(Path("kept.sav"))));
    EXPECT_FALSE(std::filesystem::exists(Path("kept.sav")));
    std::filesystem::create_directories(Path("folder"));
    // Delete is for files only, so a folder raises even though it is there.
    EXPECT_EQ(RaisedClassOf([&] { File::Delete(Text(Path("folder"))); }), "IOException");
}

TEST_F(XelcorFileCallTest, ExistsAnswersOnlyForFilesAndEveryCallRefusesWhatIsNoPath)
{
    std::filesystem::create_directories(Path("folder"));
    // Null, empty, blank, a folder and a missing name all answer false, and none of them raises.
    // The calls that follow do raise for such paths.
    for (System::String* path : {static_cast<System::String*>(nullptr), Text(""), Text("   "), Text(Path("folder")),
                                 Text(Path("missing"))})
        EXPECT_FALSE(File::Exists(path));
    EXPECT_EQ(RaisedClassOf([] { File::Create(nullptr); }), "ArgumentNullException");
    EXPECT_EQ(RaisedClassOf([] { File::Open(Text(" "), FileMode::Open); }), "ArgumentException");
    EXPECT_EQ(RaisedClassOf([] { File::Delete(nullptr); }), "ArgumentNullException");
    EXPECT_EQ(RaisedClassOf([&] { File::Open(Text(Path("folder")), FileMode::OpenOrCreate); }), "IOException");

    FileStream* stream = File::Create(Text(Path("a.sav")));
    EXPECT_EQ(RaisedClassOf([&] { stream->Write(nullptr, 0, 1); }), "ArgumentNullException");
    // Offset 1 plus count 2 makes 3, one more than the array holds. Each number is valid by
    // itself, so the fault is reported as ArgumentException and not as a value out of range.
    EXPECT_EQ(RaisedClassOf([&] { stream->Write(Bytes("ab"), 1, 2); }), "ArgumentException");
    EXPECT_EQ(RaisedClassOf([&] { stream->Read(Bytes("ab"), -1, 1); }), "ArgumentOutOfRangeException");
    stream->Close();
}

TEST_F(XelcorFileCallTest, OpenModesCreateTruncateOrRefuseAndAnOpenFileIsNotShared)
{
    const std::string path = Path("modes.sav");
    // Truncate needs an existing file. This check comes first because the next line creates it.
    EXPECT_EQ(RaisedClassOf([&] { File::Open(Text(path), FileMode::Truncate); }), "FileNotFoundException");
    File::Open(Text(path), FileMode::OpenOrCreate)->Close();
    EXPECT_TRUE(std::filesystem::exists(path));
    // The file now exists, and CreateNew refuses to open over it.
    EXPECT_EQ(RaisedClassOf([&] { File::Open(Text(path), FileMode::CreateNew); }), "IOException");
    // Append is a known mode that this call refuses, while 99 is no mode at all; the two raise
    // different exceptions.
    EXPECT_EQ(RaisedClassOf([&] { File::Open(Text(path), FileMode::Append); }), "ArgumentException");
    EXPECT_EQ(RaisedClassOf([&] { File::Open(Text(path), FileMode(99)); }), "ArgumentOutOfRangeException");

    FileStream* holder = File::Create(Text(path));
    holder->Write(Bytes("held"), 0, 4);
    // The bytes must be on disk before the refused Create below. Otherwise an empty file would not
    // show whether Create had emptied it or the bytes were still in the buffer.
    holder->Flush();
    EXPECT_EQ(RaisedClassOf([&] { File::Open(Text(path), FileMode::Open); }), "IOException");
    // The refusal has to come before any truncation, because Create would otherwise destroy what
    // the holder has written.
    EXPECT_EQ(RaisedClassOf([&] { File::Create(Text(path)); }), "IOException");
    EXPECT_EQ(OnDisk(path), "held") << "a refused Create empties nothing";
    holder->Close();
    // The file opens again once the holder is closed, and Truncate then drops its four bytes.
    File::Open(Text(path), FileMode::Truncate)->Close();
    EXPECT_EQ(OnDisk(path), "");
}

TEST_F(XelcorFileCallTest, MoveRenamesReplacingOnlyWhenAskedAndRefusesWhatIsNoFile)
{
    const std::string source = Path("new.sav");
    const std::string destination = Path("old.sav");
    // The temporary stream is destroyed at the end of the statement, which closes the file and
    // puts its bytes on disk.
    std::ofstream(destination) << "old";
    FileStream* stream = File::Create(Text(source));
    stream->Write(Bytes("new"), 0, 3);
    stream->Flush(true);
    EXPECT_EQ(OnDisk(source), "new") << "a flush to the disk passes the stream's buffer on";
    stream->Close();

    // The destination exists and replacing is not allowed, so the move must fail and leave both
    // files as they were.
    EXPECT_EQ(RaisedClassOf([&] { File::Move(Text(source), Text(destination), false); }), "IOException");
    EXPECT_EQ(OnDisk(destination), "old");
    EXPECT_EQ(OnDisk(source), "new") << "a refused move keeps the source";
    File::Move(Text(source), Text(destination), true);
    EXPECT_EQ(OnDisk(destination), "new");
    EXPECT_FALSE(std::filesystem::exists(source));
    // The previous move left the source name free, so this one succeeds without permission to
    // replace.
    File::Move(Text(destination), Text(source), false);
    EXPECT_EQ(OnDisk(source), "new");
    EXPECT_FALSE(std::filesystem::exists(destination));

    std::filesystem::create_directories(Path("folder"));
    EXPECT_EQ(RaisedClassOf([&] { File::Move(Text(Path("missing")), Text(destination), true); }), "FileNotFoundException");
    // A folder given as the source is reported like a missing file.
    EXPECT_EQ(RaisedClassOf([&] { File::Move(Text(Path("folder")), Text(destination), true); }), "FileNotFoundException");
    // Permission to replace covers files only; an existing folder at the destination still stops
    // the move.
    EXPECT_EQ(RaisedClassOf([&] { File::Move(Text(source), Text(Path("folder")), true); }), "IOException");
    EXPECT_EQ(RaisedClassOf([&] { File::Move(Text(source), Text(Path("no/such/folder.sav")), true); }), "FileNotFoundException");
    EXPECT_EQ(RaisedClassOf([&] { File::Move(nullptr, Text(destination), true); }), "ArgumentNullException");
    // None of the refused moves above may have touched the source.
    EXPECT_EQ(OnDisk(source), "new");
}

TEST_F(XelcorFileCallTest, AStreamDroppedUnclosedIsFlushedByItsFinalizerAfterGCCollect)
{
    constexpr int kDropped = 40;
    DropUnclosedStreams(m_Folder.Path(), kDropped);
    System::GC::Collect();
    System::GC::Collect();
    // The collector is conservative: most, not necessarily all, of them are reclaimed.
    int flushed = 0;
    // A file counts only if it holds the full four bytes, which a dropped stream can have written
    // only through its finalizer.
    for (int i = 0; i < kDropped; ++i)
        flushed += OnDisk(Path(("dropped" + std::to_string(i)).c_str())) == "kept" ? 1 : 0;
    // More than 20 of the 40 must have been written, which leaves room for streams that a stray
    // pointer keeps alive.
    EXPECT_GT(flushed, kDropped / 2);
}

TEST_F(XelcorFileCallTest, AnEnvironmentVariableSetIsReadBackByGetenv)
{
    // The setting has to reach the process environment, because native code reads it through
    // getenv and not through the class library.
    System::Environment::SetEnvironmentVariable(Text("ORVEX_FILE_CALL_TEST"), Text("on"));
    ASSERT_NE(std::getenv("ORVEX_FILE_CALL_TEST"), nullptr);
    EXPECT_STREQ(std::getenv("ORVEX_FILE_CALL_TEST"), "on");
    System::Environment::SetEnvironmentVariable(Text("ORVEX_FILE_CALL_TEST"), nullptr);
    EXPECT_EQ(std::getenv("ORVEX_FILE_CALL_TEST"), nullptr) << "a null value removes the variable";
    EXPECT_EQ(RaisedClassOf([] { System::Environment::SetEnvironmentVariable(nullptr, Text("x")); }), "ArgumentNullException");
    // An equals sign separates name from value in the environment, so a name cannot contain one.
    EXPECT_EQ(RaisedClassOf([] { System::Environment::SetEnvironmentVariable(Text("A=B"), Text("x")); }), "ArgumentException");
    EXPECT_EQ(RaisedClassOf([] { System::Environment::SetEnvironmentVariable(Text(""), Text("x")); }), "ArgumentException");
}

TEST_F(XelcorFileCallTest, TheCallsAreDescribedForManagedCode)
{
    XelcorClass* file = CorlibClass("System.IO", "File");
    ASSERT_NE(file, nullptr);
    // The number is the parameter count. Lookup matches name and count together, so a changed
    // signature fails here even if the name is kept.
    for (const auto& [name, parameters] : {std::pair{"Exists", 1}, std::pair{"Create", 1}, std::pair{"Open", 2},
                                           std::pair{"Delete", 1}, std::pair{"Move", 3}})
        EXPECT_NE(xelcor_api_class_get_method_from_name(file, name, parameters), nullptr) << name;
    for (const auto& [space, name] : {std::pair{"System.IO", "FileStream"}, std::pair{"System.IO", "Stream"},
                                      std::pair{"System.IO", "IOException"}, std::pair{"System.IO", "FileNotFoundException"},
                                      std::pair{"System.IO", "FileMode"}, std::pair{"System", "GC"}})
        EXPECT_NE(CorlibClass(space, name), nullptr) << name;
    EXPECT_NE(xelcor_api_class_get_method_from_name(CorlibClass("System", "Environment"), "SetEnvironmentVariable", 2), nullptr);
    EXPECT_NE(xelcor_api_class_get_method_from_name(CorlibClass("System", "GC"), "Collect", 0), nullptr);
}
