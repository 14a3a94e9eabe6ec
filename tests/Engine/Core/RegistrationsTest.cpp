/*
 * Tests things that are registered and later let go: frame hooks, log listeners and the resets of
 * process-wide stores. Hooks and listeners last as long as the object returned at registration, so
 * the tests end them by scope, reset or move. Stores stay registered instead, and the runtime
 * calls their resets on a scene reload and again at teardown.
 */
#include "Engine/Core/Debug.h"
#include "Engine/Core/StaticStores.h"
#include "Platform/Log/LogSink.h"
#include "Support/FrameDriver.h"
#include "Support/LogCapture.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Engine;

TEST(FrameHookTest, RunsWhileItsRegistrationLives)
{
    // Held by pointer so that the runtime can be destroyed in the middle of the test, before the
    // registrations.
    auto driver = std::make_unique<Tests::FrameDriver>();
    std::vector<std::string> calls;
    // Declared ahead of the first hook, whose callback captures it by reference, and registered
    // after it to run later in the phase.
    FrameHook second;
    FrameHook first = driver->runtime().AddFrameHook(Runtime::Phase::Layout, [&] {
        calls.push_back("first");
        second.reset(); // removed by an earlier hook of the same phase: not called any more
    });
    second = driver->runtime().AddFrameHook(Runtime::Phase::Layout, [&] { calls.push_back("second"); });
    {
        const FrameHook scoped = driver->runtime().AddFrameHook(Runtime::Phase::Render, [&] { calls.push_back("scoped"); });
        driver->Step();
    }
    FrameHook moved = std::move(first);
    driver->Step();
    // The first frame gives "first" and "scoped". By the second, the scoped hook has ended with
    // its block, and the moved registration still calls "first" once.
    EXPECT_EQ(calls, (std::vector<std::string> { "first", "scoped", "first" }));
    EXPECT_FALSE(first.registered());
    EXPECT_TRUE(moved.registered());

    driver.reset();
    EXPECT_FALSE(moved.registered()); // outliving the runtime is harmless
    moved.reset();
}

TEST(LogListenerTest, HearsLinesUntilItIsDestroyed)
{
    Tests::LogCapture quiet;
    std::vector<std::string> heard;
    {
        const Platform::LogListener listening = Platform::LogSink::AddListener([&](Platform::LogLevel, const std::string& line) { heard.push_back(line); });
        Debug::Log("while listening");
    }
    Debug::Log("after");
    EXPECT_EQ(heard, (std::vector<std::string> { "while listening" }));
    // Shows that the line was logged, so its absence from the other list is due to the listener's
    // end.
    EXPECT_TRUE(quiet.Contains("after"));
}

namespace {

struct TestStore {
    static inline std::vector<std::string> records;
    static void Reset() { records.clear(); }
};
// Registered for the rest of the run: it throws only while a case arms it.
struct FailingStore {
    static inline bool armed = false;
    static inline int resets = 0;
    static void Reset()
    {
        ++resets;
        if (armed)
            throw std::runtime_error("cannot clear");
    }
};

}

TEST(StaticStoresTest, TheRuntimeResetsEveryRegisteredStoreAtReloadAndTeardown)
{
    Tests::LogCapture log;
    ASSERT_TRUE(StaticStores::Register(&FailingStore::Reset)); // registered first: its throw must not stop the others
    StaticStores::Register(&TestStore::Reset);
    StaticStores::Register(&TestStore::Reset); // once only
    // Counting starts before the driver exists: building it adds nothing, the reload makes 1 and
    // the teardown 2.
    FailingStore::resets = 0;
    FailingStore::armed = true;
    {
        Tests::FrameDriver driver;
        TestStore::records = { "kept" };
        driver.runtime().ReloadScene();
        EXPECT_TRUE(TestStore::records.empty());
        EXPECT_EQ(FailingStore::resets, 1);
        TestStore::records = { "kept" };
    }
    EXPECT_TRUE(TestStore::records.empty());
    EXPECT_EQ(FailingStore::resets, 2);
    // Disarmed after the driver is gone, so that its teardown also meets the throwing reset.
    FailingStore::armed = false;
    EXPECT_TRUE(log.Contains("Resetting a process-wide store threw: cannot clear")) << log.Joined();
}
