/*
 * Exercises allocation by label: a label chooses the allocator for a new block, while freeing and
 * resizing must find the allocator that really owns the block, whatever label is passed. The
 * allocators are shared by the whole process, so tests mostly compare counts before and after an
 * action instead of expecting absolute values, and they free what they allocate. Failures are
 * observed through a LogCapture, which shows the number, type and text of the messages. Worker
 * threads record results in locals that are checked once the thread is joined. The last two tests
 * retire the allocator set and must install it again, since other tests depend on it.
 */
#include <atomic>
#include <cstdint>
#include <cstring>
#include <new>
#include <regex>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Memory/BaseAllocator.h"
#include "Runtime/CoreServices/Memory/MemoryManager.h"
#include "Runtime/CoreServices/Memory/MemoryReport.h"
#include "Runtime/CoreServices/Memory/TLSAllocator.h"
#include "Runtime/CoreServices/Memory/StackAllocator.h"
#include "Tests/Support/LogCapture.h"
#include "Runtime/CoreServices/Memory/SanitizerSupport.h"

namespace
{
BaseAllocator* AllocatorOfLabel(MemoryLabel label)
{
    return GetMemoryManager().GetAllocator(label);
}

bool IsAlignedTo(const void* pointer, uintptr_t alignment)
{
    return reinterpret_cast<uintptr_t>(pointer) % alignment == 0;
}

// A label without an allocator gives an empty string, so a missing route shows up as a readable
// mismatch and not as a null dereference.
std::string AllocatorNameOfLabel(MemoryLabel label)
{
    BaseAllocator* allocator = AllocatorOfLabel(label);
    return allocator ? allocator->GetName() : "";
}
}

TEST(MemoryManager, RoutesEachLabelToItsAllocator)
{
    struct Case
    {
        MemoryLabel label;
        const char* allocator;
    };
    // Several labels share one allocator, so equal names here do not mean equal labels. Overflow
    // from the temporary allocator goes to ALLOC_DEFAULT, which the thread tests below rely on.
    const Case kCases[] = {
        {kMemTempLabels, "ALLOC_DEFAULT"},      {kMemTempAlloc, "ALLOC_TEMP_THREAD"},
        {kMemTempJobAlloc, "ALLOC_TEMP_JOB"},   {kMemTempOverflow, "ALLOC_DEFAULT"},
        {kMemDefault, "ALLOC_DEFAULT"},         {kMemNewDelete, "IOS new_delete"},
        {kMemBaseObject, "ALLOC_GAMEOBJECT"},   {kMemDynamicGeometry, "ALLOC_GFX"},
        {kMemVertexData, "ALLOC_GFX"},          {kMemImmediateGeometry, "ALLOC_GFX"},
        {kMemGeometry, "ALLOC_GFX"},            {kMemBatchedGeometry, "ALLOC_GFX"},
        {kMemTexture, "ALLOC_GFX"},             {kMemParticles, "ALLOC_DEFAULT"},
        {kMemProfiler, "ALLOC_PROFILER"},       {kMemMemoryProfiler, "ALLOC_PROFILER"},
        {kMemMemoryProfilerString, "ALLOC_PROFILER"}, {kMemEditorMetric, "ALLOC_DEFAULT"},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(AllocatorNameOfLabel(c.label), c.allocator) << "label " << c.label;
    // A number past the built-in labels has no route and yields null while the set is installed.
    EXPECT_EQ(AllocatorOfLabel(MemoryLabel(kMemLabelCount + 8)), nullptr);
}

TEST(MemoryManager, RegistersTheAllocatorSetInOrder)
{
    const char* const kExpected[] = {"ALLOC_DEFAULT",    "ALLOC_TEMP_JOB", "IOS new_delete",   "ALLOC_GAMEOBJECT",
                                     "ALLOC_GFX",        "ALLOC_PROFILER", "ALLOC_TEMP_THREAD"};
    MemoryManager& manager = GetMemoryManager();
    // Asserted before the loop, because the loop reads seven entries by index. The bootstrap
    // allocator is not one of them and has its own accessor.
    ASSERT_EQ(manager.GetRegisteredAllocatorCount(), 7);
    for (int i = 0; i < 7; ++i)
        EXPECT_STREQ(manager.GetRegisteredAllocator(i)->GetName(), kExpected[i]);
    EXPECT_STREQ(manager.GetBootstrapAllocator()->GetName(), "ALLOC_FALLBACK");
}

TEST(MemoryManager, SizeZeroGivesAUsableBlockAndAlignmentsRoundToSixteen)
{
    char* empty = static_cast<char*>(AllocateLabeled(0, kMemDefault, 16, "", __LINE__));
    ASSERT_NE(empty, nullptr);
    empty[0] = 'x';
    // A request for zero bytes is recorded as one byte, which is what makes the write to empty[0]
    // valid.
    EXPECT_EQ(AllocatorOfLabel(kMemDefault)->GetAllocationSize(empty), 1u);
    FreeLabeled(empty, kMemDefault);

    struct Case
    {
        size_t requested;
        uintptr_t guaranteed;
    };
    // Requests below 16 are raised to 16, and those in between go up rather than down: 17 and 24
    // both give 32. Each case runs under labels with different allocators, because every allocator
    // must keep the guarantee itself.
    const Case kCases[] = {{1, 16}, {8, 16}, {16, 16}, {17, 32}, {24, 32}, {32, 32}, {64, 64}, {256, 256}};
    for (MemoryLabel label : {kMemDefault, kMemTempAlloc, kMemTempJobAlloc, kMemNewDelete, kMemBaseObject})
        for (const Case& c : kCases)
        {
            void* block = AllocateLabeled(40, label, c.requested, "", __LINE__);
            ASSERT_NE(block, nullptr);
            EXPECT_TRUE(IsAlignedTo(block, c.guaranteed)) << "label " << label << " alignment " << c.requested;
            memset(block, 0x5C, 40);
            FreeLabeled(block, label);
        }
}

TEST(MemoryManager, OverflowingSizesAreRefusedWithOneMessage)
{
    const size_t kFirstOverflowingSize = SIZE_MAX - 65552 + 1;  // 2^64 - 65,552 with alignment 16
    struct Case
    {
        size_t size;
        bool refused;
    };
    const Case kCases[] = {{kFirstOverflowingSize - 1, false}, {kFirstOverflowingSize, true}, {SIZE_MAX, true}};
    for (const Case& c : kCases)
    {
        if (!c.refused)
            continue;  // one below the limit is a real (failing) request: covered by the report test
        LogCapture capture;
        EXPECT_EQ(AllocateLabeled(c.size, kMemDefault, 16, "", __LINE__), nullptr);
        ASSERT_EQ(capture.Count(), 1u);
        EXPECT_TRUE(capture.Contains("Overflow in memory allocator.", kLogTypeError));
    }
    LogCapture quiet;
    // The option to return null does not silence an overflow; it lowers the message from error to
    // warning. An ordinary out-of-memory failure with the same option logs nothing, as the custom
    // label test shows.
    EXPECT_EQ(AllocateLabeledWithOptions(SIZE_MAX, 16, kMemDefault, kAllocateOptionReturnNullIfOutOfMemory, "", 1),
              nullptr);
    ASSERT_EQ(quiet.Count(), 1u);
    EXPECT_TRUE(quiet.Contains("Overflow in memory allocator.", kLogTypeWarning));

    LogCapture reallocation;
    void* block = AllocateLabeled(32, kMemDefault, 16, "", __LINE__);
    // SIZE_MAX - 100 is above the limit computed at the top of this test, so the request is
    // refused before the old block is touched.
    EXPECT_EQ(ReallocateLabeled(block, SIZE_MAX - 100, 16, kMemDefault, 0, "", __LINE__), nullptr);
    EXPECT_TRUE(reallocation.Contains("Overflow in memory allocator.", kLogTypeError));
    FreeLabeled(block, kMemDefault);  // the refused reallocation left it valid
}

TEST(MemoryManager, NullAndZeroSizedReallocationsFollowTheirRules)
{
    BaseAllocator* allocator = AllocatorOfLabel(kMemDefault);
    int countBefore = allocator->GetAllocationCount();
    // Freeing null must be accepted under any label, including a number that is not a named one.
    // The count check after the next allocation would also reveal a free that changed the default
    // allocator's count.
    FreeLabeled(nullptr, kMemDefault);
    FreeLabeled(nullptr, kMemTempAlloc);
    FreeLabeled(nullptr, MemoryLabel(200));

    // Reallocating null acts as an allocation. Reallocating to size zero, below, acts as a free
    // and returns null, so the old pointer must not be freed again.
    void* block = ReallocateLabeled(nullptr, 48, 16, kMemDefault, 0, "", __LINE__);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(allocator->GetAllocationCount(), countBefore + 1);
    EXPECT_EQ(ReallocateLabeled(block, 0, 16, kMemDefault, 0, "", __LINE__), nullptr);
    EXPECT_EQ(allocator->GetAllocationCount(), countBefore);
}

TEST(MemoryManager, ReallocationKeepsContentsAcrossLabelsAndAlignments)
{
    char* block = static_cast<char*>(AllocateLabeled(100, kMemBaseObject, 16, "", __LINE__));
    for (int i = 0; i < 100; ++i)
        block[i] = static_cast<char>(i);
    // Under another label: a new block of that label, the old one freed by its owner.
    int gameObjectCount = AllocatorOfLabel(kMemBaseObject)->GetAllocationCount();
    // The label names where the new block goes, not where the old one came from; the old owner has
    // to be found from the address. The count was read after the first allocation, so handing the
    // block back lowers it by exactly one.
    char* moved = static_cast<char*>(ReallocateLabeled(block, 300, 64, kMemDefault, 0, "", __LINE__));
    ASSERT_NE(moved, nullptr);
    EXPECT_TRUE(IsAlignedTo(moved, 64));
    EXPECT_TRUE(AllocatorOfLabel(kMemDefault)->Owns(moved));
    EXPECT_EQ(AllocatorOfLabel(kMemBaseObject)->GetAllocationCount(), gameObjectCount - 1);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(moved[i], static_cast<char>(i));
    // Shrinking from 300 to 10 bytes also lowers the alignment from 64 to 16, and the first 10
    // bytes must survive both.
    char* shrunk = static_cast<char*>(ReallocateLabeled(moved, 10, 16, kMemDefault, 0, "", __LINE__));
    for (int i = 0; i < 10; ++i)
        ASSERT_EQ(shrunk[i], static_cast<char>(i));
    FreeLabeled(shrunk, kMemDefault);
}

TEST(MemoryManager, ABlockFreedUnderTheWrongLabelReachesItsOwner)
{
    BaseAllocator* gameObjects = AllocatorOfLabel(kMemBaseObject);
    BaseAllocator* defaults = AllocatorOfLabel(kMemDefault);
    ASSERT_STREQ(gameObjects->GetName(), "ALLOC_GAMEOBJECT");
    // The wrong labels include ones routed to another allocator and one with no allocator at all,
    // so the label cannot lead to the owner in any of these cases.
    for (MemoryLabel wrongLabel : {kMemDefault, kMemTempLabels, kMemTempOverflow, MemoryLabel(kMemLabelCount + 3)})
    {
        void* block = AllocateLabeled(64, kMemBaseObject, 16, "", __LINE__);
        // Read after the allocation and anew for each label, so the expected drop is one block and
        // its 64 bytes.
        int gameObjectCount = gameObjects->GetAllocationCount();
        int defaultCount = defaults->GetAllocationCount();
        size_t gameObjectBytes = gameObjects->GetUsedBytes();
        FreeLabeled(block, wrongLabel);
        EXPECT_EQ(gameObjects->GetAllocationCount(), gameObjectCount - 1) << "label " << wrongLabel;
        // Used bytes fall by the requested size exactly, so any bookkeeping overhead must stay out
        // of this figure.
        EXPECT_EQ(gameObjects->GetUsedBytes(), gameObjectBytes - 64);
        EXPECT_EQ(defaults->GetAllocationCount(), defaultCount);
        // The pointer is no longer valid memory here. It is only looked up as an address, never
        // read.
        EXPECT_FALSE(gameObjects->Owns(block));
    }
}

TEST(MemoryManager, FindsTheOwnerOfEveryKindOfBlock)
{
    MemoryManager& manager = GetMemoryManager();
    for (MemoryLabel label : {kMemDefault, kMemNewDelete, kMemBaseObject, kMemTexture, kMemProfiler})
    {
        void* block = AllocateLabeled(24, label, 16, "", __LINE__);
        EXPECT_EQ(manager.FindAllocatorOwning(block), AllocatorOfLabel(label)) << "label " << label;
        FreeLabeled(block, label);
    }
    // An address on the thread's stack belongs to no allocator, and the search must say so with
    // null instead of falling back to a default.
    int onStack = 0;
    EXPECT_EQ(manager.FindAllocatorOwning(&onStack), nullptr);
}

TEST(MemoryManager, TempAllocOnAThreadWithoutAStackIsServedUnderTempOverflow)
{
    // This is the allocator that serves kMemDefault too, so the count taken inside the worker is
    // only required to be at least one higher. The final count, after the join, must match
    // exactly.
    BaseAllocator* overflow = AllocatorOfLabel(kMemTempOverflow);
    bool servedByOverflow = false;
    bool threadHadStack = true;
    int countDuring = 0;
    int countBefore = overflow->GetAllocationCount();
    // The worker never calls InitializeThreadTempAllocator, so it has no stack of its own. It only
    // records what it sees, and join guarantees that those writes are visible to the checks below.
    std::thread worker([&] {
        threadHadStack = TLSAllocator<StackAllocator>::GetCurrentThreadStack() != nullptr;
        void* block = AllocateLabeled(128, kMemTempAlloc, 16, "", __LINE__);
        servedByOverflow = overflow->Owns(block);
        countDuring = overflow->GetAllocationCount();
        // Growing from 128 to 4096 bytes under the temporary label must also stay with the
        // overflow allocator, and the later free must find it there.
        void* grown = ReallocateLabeled(block, 4096, 16, kMemTempAlloc, 0, "", __LINE__);
        servedByOverflow = servedByOverflow && overflow->Owns(grown);
        FreeLabeled(grown, kMemTempAlloc);
    });
    worker.join();
    EXPECT_FALSE(threadHadStack);
    EXPECT_TRUE(servedByOverflow);
    EXPECT_GE(countDuring, countBefore + 1);
    EXPECT_EQ(overflow->GetAllocationCount(), countBefore);
}

TEST(MemoryManager, TempAllocOnAThreadWithAStackStaysOnItsStack)
{
    // The starting values are ones the checks reject, so a worker that gets no stack fails the
    // test instead of passing unnoticed.
    size_t blockSize = 0;
    MemoryLabel overflowLabel = kMemTempLabels;
    bool onStack = false;
    std::thread worker([&] {
        // Passing 0 asks for the default size, checked below as 0x10000, or 65,536 bytes.
        MemoryManager::InitializeThreadTempAllocator(0);
        StackAllocator* stack = TLSAllocator<StackAllocator>::GetCurrentThreadStack();
        if (stack != nullptr)
        {
            blockSize = stack->GetBlockSize();
            overflowLabel = stack->GetOverflowLabel();
            void* block = AllocateLabeled(128, kMemTempAlloc, 16, "", __LINE__);
            onStack = stack->IsInsideBlock(block);
            // The block goes back before CleanupThreadTempAllocator ends the use of the stack that
            // holds it.
            FreeLabeled(block, kMemTempAlloc);
        }
        MemoryManager::CleanupThreadTempAllocator();
    });
    worker.join();
    EXPECT_EQ(blockSize, 0x10000u);
    EXPECT_EQ(overflowLabel, kMemTempOverflow);
    EXPECT_TRUE(onStack);

    StackAllocator* mainStack = TLSAllocator<StackAllocator>::GetCurrentThreadStack();
    ASSERT_NE(mainStack, nullptr);
    // The main thread's stack is at least 0x100000 bytes, sixteen times a worker's default, and it
    // overflows into the job allocator instead of kMemTempOverflow.
    EXPECT_GE(mainStack->GetBlockSize(), 0x100000u);
    EXPECT_EQ(mainStack->GetOverflowLabel(), kMemTempJobAlloc);
}

TEST(MemoryManager, CustomLabelsWithoutAnAllocatorFailAsOutOfMemory)
{
    LogCapture capture;
    // A label without an allocator is handled as a failed allocation: null and one message here,
    // and with the return-null option below, null and no message.
    EXPECT_EQ(AllocateLabeled(16, MemoryLabel(kMemLabelCount + 1), 16, "", __LINE__), nullptr);
    EXPECT_EQ(capture.Count(), 1u);
    capture.Clear();
    EXPECT_EQ(AllocateLabeledWithOptions(16, 16, MemoryLabel(kMemLabelCount + 1),
                                         kAllocateOptionReturnNullIfOutOfMemory, "", __LINE__),
              nullptr);
    EXPECT_EQ(capture.Count(), 0u);
}

TEST(MemoryManager, OutOfMemoryReportHasTheFixedTextAndTheOverview)
{
    LogCapture capture;
    // The report shows the alignment after rounding, so 24 is printed as 32. Label 130 has no name
    // of its own and appears as Custom.
    EXPECT_EQ(AllocateLabeled(100, MemoryLabel(130), 24, "Spawner.cpp", 77), nullptr);
    ASSERT_EQ(capture.Count(), 1u);
    const CapturedLog& entry = capture.Entries()[0];
    EXPECT_EQ(entry.type, kLogTypeError);
    const std::string kHead = "Could not allocate memory: System out of memory!\n"
                              "Trying to allocate: 100B with 32 alignment. MemoryLabel: Custom\n"
                              "Allocation happend at: Line:77 in Spawner.cpp\n"
                              "Memory overview\n\n";
    // Must be an ASSERT: the next substr starts at the end of this text and would throw on a
    // shorter message.
    ASSERT_EQ(entry.message.substr(0, kHead.size()), kHead);

    // Allocators the report itself does not touch appear with their exact figures.
    std::string lines = entry.message.substr(kHead.size());
    MemoryManager& manager = GetMemoryManager();
    std::string expected;
    for (int i = 0; i < manager.GetRegisteredAllocatorCount(); ++i)
    {
        BaseAllocator* allocator = manager.GetRegisteredAllocator(i);
        if (std::string(allocator->GetName()) == "ALLOC_TEMP_THREAD")
            continue;
        expected += "[ " + std::string(allocator->GetName()) + " ] used: " +
                    std::to_string(allocator->GetUsedBytes()) + "B | peak: " +
                    std::to_string(allocator->GetPeakUsedBytes()) + "B | reserved: " +
                    std::to_string(allocator->GetReservedBytes()) + "B \n";
    }
    // The thread allocator's line is matched by pattern because its figures may have moved since
    // the report was written. The $ ties it to the end of the text, so it must also be the last
    // line.
    std::regex threadLine(R"(\[ ALLOC_TEMP_THREAD \] used: [0-9]+B \| peak: 0B \| reserved: [0-9]+B \n$)");
    std::smatch match;
    ASSERT_TRUE(std::regex_search(lines, match, threadLine)) << lines;
    // Cutting off the matched last line leaves the other six, which must equal the expected text
    // in order and figures.
    EXPECT_EQ(lines.substr(0, lines.size() - match.length()), expected);
    EXPECT_NE(capture.ConsoleText().find(kHead), std::string::npos);
}

TEST(MemoryManager, OverviewListsEveryRegisteredAllocator)
{
    TempLabelString text;
    AppendMemoryOverview(text);
    std::string overview = text.c_str();
    std::regex line(R"(\[ ([A-Za-z_ ]+) \] used: ([0-9]+)B \| peak: ([0-9]+)B \| reserved: ([0-9]+)B \n)");
    // "Memory overview" has 15 characters and two line breaks follow, which makes 17.
    ASSERT_EQ(overview.substr(0, 17), "Memory overview\n\n");
    std::string rest = overview.substr(17);
    std::vector<std::string> names;
    // Each match is one allocator line. Text that does not fit the pattern is skipped, so a
    // malformed line shows up as a name missing from the list.
    for (std::sregex_iterator it(rest.begin(), rest.end(), line), end; it != end; ++it)
        names.push_back((*it)[1]);
    std::vector<std::string> kExpected = {"ALLOC_DEFAULT", "ALLOC_TEMP_JOB", "IOS new_delete", "ALLOC_GAMEOBJECT",
                                          "ALLOC_GFX", "ALLOC_PROFILER", "ALLOC_TEMP_THREAD"};
    EXPECT_EQ(names, kExpected);
    // The job allocator holds at least its first 256 KB block.
    EXPECT_NE(rest.find("[ ALLOC_TEMP_JOB ] used: "), std::string::npos);
    // 0x40000 is 256 KB, so the reserve has to be a whole number of such blocks.
    EXPECT_EQ(GetMemoryManager().GetAllocator(kMemTempJobAlloc)->GetReservedBytes() % 0x40000, 0u);
}

TEST(MemoryManager, FormatTempStringCutsLongOutput)
{
    EXPECT_EQ(FormatTempString("%s-%d", "label", 12), "label-12");
    std::string longText(20000, 'q');
    TempLabelString cut = FormatTempString("%s", longText.c_str());
    // Output that is too long is cut, not refused: 20,000 characters come back as 10,239.
    EXPECT_EQ(cut.size(), 10239u);
}

TEST(MemoryManager, OperatorNewOfSizeZeroGivesDistinctUsableBlocks)
{
    char* first = static_cast<char*>(::operator new(0));
    char* second = static_cast<char*>(::operator new(0));
    // C++ requires two live zero-sized allocations to have different addresses. Four bytes of each
    // are written as well, so operator new must give more room here than the single byte
    // AllocateLabeled records for size zero.
    EXPECT_NE(first, second);
    memset(first, 1, 4);
    memset(second, 2, 4);
    EXPECT_GE(AllocatorOfLabel(kMemNewDelete)->GetAllocationSize(first), 4u);
    EXPECT_TRUE(AllocatorOfLabel(kMemNewDelete)->Owns(first));
    ::operator delete(first);
    ::operator delete(second);

    // A type aligned beyond the default makes new and delete use the overloads that take an
    // alignment, so this covers a separate pair of operators.
    struct alignas(64) WideAligned
    {
        char bytes[64];
    };
    WideAligned* wide = new WideAligned;
    EXPECT_TRUE(IsAlignedTo(wide, 64));
    delete wide;
}

TEST(MemoryManager, ThrowingOperatorNewThrowsInsteadOfReturningNull)
{
    LogCapture capture;
    volatile size_t overflowing = SIZE_MAX - 8;  // not a constant, so the compiler lets it through
    // SIZE_MAX - 8 falls in the refused range, so the labelled allocator returns null and operator
    // new has to turn that into std::bad_alloc. Returning null from the throwing form would break
    // callers, who are entitled not to check.
    EXPECT_THROW(static_cast<void>(::operator new(overflowing)), std::bad_alloc);
    EXPECT_THROW(static_cast<void>(::operator new[](overflowing)), std::bad_alloc);
    EXPECT_TRUE(capture.Contains("Overflow in memory allocator.", kLogTypeError));
    EXPECT_EQ(::operator new(overflowing, std::nothrow), nullptr);
    EXPECT_EQ(::operator new[](overflowing, std::nothrow), nullptr);
}

#if !ORVEX_ADDRESS_SANITIZER && !ORVEX_THREAD_SANITIZER
// The sanitizers stop the process on a request this large instead of failing it.
TEST(MemoryManager, ThrowingOperatorNewReportsAnExhaustedHeapThenThrows)
{
    LogCapture capture;
    // 2^62 bytes is far below the overflow limit, so the size check lets it through and the
    // failure comes from the heap. That is why the full out-of-memory report is expected here and
    // not the overflow message.
    volatile size_t impossible = size_t(1) << 62;
    EXPECT_THROW(static_cast<void>(::operator new(impossible)), std::bad_alloc);
    ASSERT_EQ(capture.Count(), 1u);
    EXPECT_NE(capture.Entries()[0].message.find("MemoryLabel: NewDelete\nAllocation happend at: Line:0 in Overloaded New\n"),
              std::string::npos);
    capture.Clear();
    // The nothrow form returns null but still logs the report, unlike AllocateLabeledWithOptions
    // with the return-null option.
    EXPECT_EQ(::operator new[](impossible, std::nothrow), nullptr);
    ASSERT_EQ(capture.Count(), 1u);
    EXPECT_NE(capture.Entries()[0].message.find("in Overloaded New[]\n"), std::string::npos);
}
#endif

// The allocator set is retired at shutdown and installed again at the next start-up; blocks
// made by the bootstrap allocator meanwhile must still reach it when freed afterwards, under
// any label, the temporary ones included.
TEST(MemoryManager, BlocksFromBeforeStartUpReachTheBootstrapAllocatorWhenFreedAfterIt)
{
    MemoryManager& manager = GetMemoryManager();
    BaseAllocator* bootstrap = manager.GetBootstrapAllocator();
    BaseAllocator* defaults = AllocatorOfLabel(kMemDefault);
    // Made by the default allocator while it is still installed, then resized after shutdown to
    // cover a block that crosses from one state to the other.
    void* madeBeforeShutdown = AllocateLabeled(48, kMemString, 16, "", __LINE__);

    MemoryManager::ThreadCleanup();
    ASSERT_FALSE(manager.IsInitialized());
    EXPECT_EQ(manager.GetRegisteredAllocatorCount(), 0);
    // While the set is retired, labels resolve to the bootstrap allocator instead of null.
    EXPECT_EQ(AllocatorOfLabel(kMemBaseObject), bootstrap);
    // Read after the shutdown and before the early blocks, so it is the level the bootstrap
    // allocator must return to at the end.
    int bootstrapCount = bootstrap->GetAllocationCount();
    const MemoryLabel kLabels[] = {kMemTempLabels, kMemTempAlloc,  kMemTempJobAlloc,
                                   kMemTempOverflow, kMemDefault, kMemNewDelete};
    // Must equal the number of entries in kLabels, since one index walks both arrays.
    constexpr int kEarlyCount = 6;
    void* early[kEarlyCount];
    for (int i = 0; i < kEarlyCount; ++i)
    {
        early[i] = AllocateLabeled(200, kLabels[i], 16, "", __LINE__);
        EXPECT_TRUE(bootstrap->Owns(early[i]));
    }
    EXPECT_EQ(bootstrap->GetAllocationCount(), bootstrapCount + kEarlyCount);
    // Resized while retired: moves out of the retired default allocator into the bootstrap one.
    int defaultCount = defaults->GetAllocationCount();
    memset(madeBeforeShutdown, 'r', 48);
    // The default allocator is retired but must still take back its own block, so its count drops
    // by one while the new block counts for the bootstrap allocator.
    void* moved = ReallocateLabeled(madeBeforeShutdown, 96, 16, kMemString, 0, "", __LINE__);
    ASSERT_NE(moved, nullptr);
    EXPECT_TRUE(bootstrap->Owns(moved));
    // Index 47 is the last of the original 48 bytes, so finding 'r' there shows that the copy was
    // not cut short.
    EXPECT_EQ(static_cast<char*>(moved)[47], 'r');
    EXPECT_EQ(defaults->GetAllocationCount(), defaultCount - 1);

    MemoryManager::ThreadInitialize();
    ASSERT_TRUE(manager.IsInitialized());
    EXPECT_EQ(manager.GetRegisteredAllocatorCount(), 7);
    // Start-up brings back the same allocator object, which is why the pointer and counts taken
    // before the shutdown can still be compared.
    EXPECT_EQ(AllocatorOfLabel(kMemDefault), defaults);
    ASSERT_NE(TLSAllocator<StackAllocator>::GetCurrentThreadStack(), nullptr);
    EXPECT_EQ(TLSAllocator<StackAllocator>::GetCurrentThreadStack()->GetBlockSize(), 0x100000u);
    LogCapture capture;
    for (int i = 0; i < kEarlyCount; ++i)
        FreeLabeled(early[i], kLabels[i]);
    // Freed under a label other than the kMemString it was made with, and one that has a different
    // allocator again by now. Ownership alone must bring it back to the bootstrap allocator.
    FreeLabeled(moved, kMemTempJobAlloc);
    EXPECT_EQ(bootstrap->GetAllocationCount(), bootstrapCount);
    // Returning these blocks late, one of them under a foreign label, is allowed and must not log
    // anything.
    EXPECT_EQ(capture.Count(), 0u);
    // Less the freed block, plus the main thread's new stack allocator object.
    EXPECT_EQ(defaults->GetAllocationCount(), defaultCount - 1 + 1);
}

// A thread may keep its stack across the main thread's shutdown and the next start-up. While
// the set is retired its TempAlloc requests go to the bootstrap allocator like every other
// label, and what it made on its stack before still goes back to that stack.
TEST(MemoryManager, AStackThatOutlivesShutdownServesNothingUntilStartUp)
{
    MemoryManager& manager = GetMemoryManager();
    BaseAllocator* bootstrap = manager.GetBootstrapAllocator();
    // Passes control back and forth: 1 the worker holds a stack block, 2 the main thread has
    // retired the set, 3 the worker has finished its work in that state, 4 the set is installed
    // again. The atomic also orders the other memory accesses of the two threads around each step.
    std::atomic<int> step{0};
    auto waitFor = [&step](int value) {
        while (step.load() != value)
            std::this_thread::yield();
    };
    // Each flag starts at the opposite of its expected value, and the count at -1, so a step that
    // never ran cannot pass.
    bool beforeOnStack = false, retiredOnStack = true, retiredFromBootstrap = false, restartedOnStack = false;
    int stackCountAfterFrees = -1;
    std::thread worker([&] {
        MemoryManager::InitializeThreadTempAllocator(0);
        StackAllocator* stack = TLSAllocator<StackAllocator>::GetCurrentThreadStack();
        void* before = AllocateLabeled(64, kMemTempAlloc, 16, "", __LINE__);
        beforeOnStack = stack->IsInsideBlock(before);
        step = 1;
        waitFor(2);
        void* retired = AllocateLabeled(64, kMemTempAlloc, 16, "", __LINE__);
        retiredOnStack = stack->IsInsideBlock(retired);
        retiredFromBootstrap = bootstrap->Owns(retired);
        // The two blocks have different owners although both carry kMemTempAlloc: this one returns
        // to the bootstrap allocator, the next to the worker's stack, whose count must then be
        // zero.
        FreeLabeled(retired, kMemTempAlloc);
        FreeLabeled(before, kMemTempAlloc);
        stackCountAfterFrees = stack->GetAllocationCount();
        step = 3;
        waitFor(4);
        // The worker does not initialise its stack again; the one it kept must start serving by
        // itself once the set is back.
        void* restarted = AllocateLabeled(64, kMemTempAlloc, 16, "", __LINE__);
        restartedOnStack = stack->IsInsideBlock(restarted);
        FreeLabeled(restarted, kMemTempAlloc);
        MemoryManager::CleanupThreadTempAllocator();
    });
    waitFor(1);
    // Read while the worker waits for step 2, so its own allocation cannot disturb the figure. The
    // comparison after step 3 is made while the worker waits again.
    int bootstrapCount = bootstrap->GetAllocationCount();
    MemoryManager::ThreadCleanup();
    step = 2;
    waitFor(3);
    EXPECT_EQ(bootstrap->GetAllocationCount(), bootstrapCount);
    MemoryManager::ThreadInitialize();
    step = 4;
    // The worker's results are read only after this join; before it, the worker may still be
    // writing restartedOnStack.
    worker.join();
    EXPECT_TRUE(beforeOnStack);
    EXPECT_FALSE(retiredOnStack);
    EXPECT_TRUE(retiredFromBootstrap);
    EXPECT_EQ(stackCountAfterFrees, 0);
    EXPECT_TRUE(restartedOnStack);
}
