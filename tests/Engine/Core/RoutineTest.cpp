/*
 * Steps the engine frame by frame and checks when, in what order and on which thread coroutines,
 * delayed calls and tasks go on. Most tests start a routine on the fixture's host; its first
 * stretch runs inside StartCoroutine, later ones run within driver steps and leave their traces in
 * locals captured by reference. Those locals, and a capturing lambda that is itself a coroutine,
 * must therefore outlive the last resumption. The later tests await tasks and cover the ways back
 * from worker threads.
 */
#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Task.h"
#include "Engine/Core/Time.h"
#include "Support/FrameDriver.h"
#include "Support/LogCapture.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>

using namespace Engine;

namespace {

class Host : public Component { };

struct RoutineTest : testing::Test {
    Tests::FrameDriver driver;
    GameObject* object = GameObject::Create("Host");
    Host* host = object->AddComponent<Host>();
};

// The vector is held by reference across suspensions, so it must outlive the routine. Each frame
// number is recorded before the wait: started in frame 1 with times = 2, that gives 1, 2, and then
// -1 in frame 3.
Routine CountFrames(std::vector<int>& frames, int times)
{
    for (int i = 0; i < times; ++i) {
        frames.push_back(Time::frameCount());
        co_await NextFrame {};
    }
    frames.push_back(-1);
}

}

TEST_F(RoutineTest, FirstStepRunsAtOnceThenOncePerFrame)
{
    driver.Step(); // frame 1
    std::vector<int> frames;
    static_cast<void>(host->StartCoroutine(CountFrames(frames, 2)));
    EXPECT_EQ(frames, (std::vector<int> { 1 }));
    driver.Step();
    EXPECT_EQ(frames, (std::vector<int> { 1, 2 }));
    driver.Step();
    EXPECT_EQ(frames, (std::vector<int> { 1, 2, -1 }));
}

TEST_F(RoutineTest, WaitsResumeOnTheRightFrame)
{
    int resumedAt = 0;
    // The awaitable is taken by value so that it is stored in the coroutine's frame. By reference
    // it would dangle: the temporaries built in the case lambdas die as soon as the Routine is
    // returned.
    auto wait = [&](auto awaitable) -> Routine {
        co_await awaitable;
        resumedAt = Time::frameCount();
    };

    struct Case {
        const char* name;
        std::function<Routine()> make;
        int expectedFrame;
    };
    // 30 frames a second: 0.5 s of scaled time ends on frame 15; WaitUntil that holds goes on at once.
    bool flag = false;
    std::vector<Case> cases {
        { "seconds", [&] { return wait(WaitForSeconds { 0.5 }); }, 15 },
        { "realtime", [&] { return wait(WaitForSecondsRealtime { 0.1 }); }, 3 },
        { "zero seconds waits a frame", [&] { return wait(WaitForSeconds { 0 }); }, 1 },
        { "until already true", [&] { return wait(WaitUntil { [] { return true; } }); }, 0 },
        { "until flag", [&] { return wait(WaitUntil { [&] { return flag; } }); }, 4 },
    };
    for (auto& c : cases) {
        // Each case gets its own driver, so frame numbers count from 0 again. A wait that never
        // suspends reports 0, which is why -1 means not resumed yet. 0.1 s of real time is 3
        // frames of 1/30 s, and the flag raised just before step 4 is seen in frame 4.
        Tests::FrameDriver local;
        auto* localHost = GameObject::Create("H")->AddComponent<Host>();
        resumedAt = -1;
        flag = false;
        static_cast<void>(localHost->StartCoroutine(c.make()));
        // The limit of 20 steps lies past the latest expected frame, 15, so a wait that never ends
        // fails the comparison instead of looping forever.
        for (int frame = 1; frame <= 20 && resumedAt < 0; ++frame) {
            if (frame == 4)
                flag = true;
            local.Step();
        }
        EXPECT_EQ(resumedAt, c.expectedFrame) << c.name;
    }
}

TEST_F(RoutineTest, TimeScaleStretchesScaledWaitsOnly)
{
    // At half speed one second of scaled time lasts two real seconds. After 1.05 s the scaled
    // clock stands near 0.525, so only the real wait is over; after 2.05 s it is near 1.025 and
    // both are.
    Time::SetTimeScale(0.5f);
    bool scaled = false, real = false;
    auto scaledWait = [&]() -> Routine { co_await WaitForSeconds { 1 }; scaled = true; };
    auto realWait = [&]() -> Routine { co_await WaitForSecondsRealtime { 1 }; real = true; };
    static_cast<void>(host->StartCoroutine(scaledWait()));
    static_cast<void>(host->StartCoroutine(realWait()));
    driver.RunFor(1.05);
    EXPECT_TRUE(real);
    EXPECT_FALSE(scaled);
    driver.RunFor(1.0);
    EXPECT_TRUE(scaled);
}

TEST_F(RoutineTest, EndOfFrameResumesAfterLateUpdateOfTheSameFrame)
{
    std::vector<std::string> order;
    struct Late : Component {
        std::vector<std::string>* order;
        void LateUpdate() override { order->push_back("late"); }
    };
    auto* late = object->AddComponent<Late>();
    late->order = &order;
    auto routine = [&]() -> Routine {
        co_await NextFrame {};
        order.push_back("routine");
        co_await EndOfFrame {};
        order.push_back("end");
    };
    static_cast<void>(host->StartCoroutine(routine()));
    driver.Step();
    EXPECT_EQ(order, (std::vector<std::string> { "routine", "late", "end" }));
}

TEST_F(RoutineTest, AwaitingAChildRoutineRunsItAtOnceAndResumesTheParentWhenItEnds)
{
    std::vector<std::string> steps;
    auto child = [&]() -> Routine {
        steps.push_back("child start");
        co_await NextFrame {};
        steps.push_back("child end");
    };
    auto parent = [&]() -> Routine {
        steps.push_back("parent start");
        // The child starts inside this expression, before StartCoroutine returns to the test. When
        // it ends, the parent goes on within the same step, so no frame lies between "child end"
        // and "parent end".
        co_await child();
        steps.push_back("parent end");
    };
    auto handle = host->StartCoroutine(parent());
    EXPECT_EQ(steps, (std::vector<std::string> { "parent start", "child start" }));
    EXPECT_TRUE(handle.IsRunning());
    driver.Step();
    EXPECT_EQ(steps, (std::vector<std::string> { "parent start", "child start", "child end", "parent end" }));
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, RoutinesStopWhenTheObjectGoesOffOrByHandleButNotWhenTheComponentIsDisabled)
{
    int ticks = 0;
    auto forever = [&]() -> Routine {
        for (;;) {
            ++ticks;
            co_await NextFrame {};
        }
    };
    auto handle = host->StartCoroutine(forever());
    host->SetEnabled(false);
    driver.Step();
    EXPECT_EQ(ticks, 2);
    host->SetEnabled(true);
    object->SetActive(false);
    driver.Step(2);
    EXPECT_EQ(ticks, 2);
    EXPECT_FALSE(handle.IsRunning());

    object->SetActive(true);
    // A new start is needed, as reactivating the object does not revive the first routine. The
    // immediate first tick takes the count from 2 to 3, and Stop keeps the two steps from adding
    // more.
    auto second = host->StartCoroutine(forever());
    second.Stop();
    driver.Step(2);
    EXPECT_EQ(ticks, 3);
}

TEST_F(RoutineTest, ARoutineThatTurnsItsOwnObjectOffEndsAtItsSuspension)
{
    bool after = false;
    auto selfStop = [&]() -> Routine {
        // The routine is still executing its first stretch here, so it runs on to the next
        // co_await and ends there; the handle is already stopped when StartCoroutine returns.
        object->SetActive(false);
        co_await NextFrame {};
        after = true;
    };
    auto handle = host->StartCoroutine(selfStop());
    EXPECT_FALSE(handle.IsRunning());
    object->SetActive(true);
    driver.Step(2);
    EXPECT_FALSE(after);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectDoesNothing)
{
    Tests::LogCapture log;
    bool ran = false;
    object->SetActive(false);
    auto routine = [&]() -> Routine { ran = true; co_return; };
    auto handle = host->StartCoroutine(routine());
    EXPECT_FALSE(ran);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(log.Contains("inactive"));
}

TEST_F(RoutineTest, AnExceptionEndsTheChainAndIsLogged)
{
    Tests::LogCapture log;
    bool parentResumed = false;
    auto failing = []() -> Routine {
        co_await NextFrame {};
        throw std::runtime_error("boom");
    };
    auto parent = [&]() -> Routine {
        co_await failing();
        parentResumed = true;
    };
    auto handle = host->StartCoroutine(parent());
    driver.Step();
    EXPECT_FALSE(parentResumed);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(log.Contains("boom"));
}

TEST_F(RoutineTest, DelayedCallsFireCancelAndSurviveDeactivation)
{
    int fired = 0, cancelled = 0, repeated = 0;
    host->Invoke("Close", 1.0f, [&] { ++fired; });
    host->Invoke("Other", 0.5f, [&] { ++cancelled; });
    host->InvokeRepeating("Tick", 0.0f, 0.5f, [&] { ++repeated; });
    EXPECT_TRUE(host->IsInvoking("Close"));
    host->CancelInvoke("Other");
    object->SetActive(false); // delayed calls go on
    driver.RunFor(1.0);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(cancelled, 0);
    EXPECT_FALSE(host->IsInvoking("Close"));
    EXPECT_EQ(repeated, 3); // at 0 (first frame), 0.5, 1.0
    GameObject::Destroy(object);
    driver.Step();
    driver.RunFor(1.0);
    EXPECT_EQ(repeated, 3); // ended with the component
}

TEST_F(RoutineTest, TaskContinuationResumesOnTheMainThread)
{
    const auto mainThread = std::this_thread::get_id();
    std::thread::id workerThread, resumedThread;
    bool done = false;
    // A capturing lambda coroutine must outlive its frame: keep it named.
    auto produce = [&]() -> Task<int> {
        auto working = RunOnWorker([&] {
            workerThread = std::this_thread::get_id();
            return 41;
        });
        int value = co_await working;
        resumedThread = std::this_thread::get_id();
        co_return value + 1;
    };
    auto task = produce();
    auto awaiting = [&]() -> Routine {
        int result = co_await task;
        EXPECT_EQ(result, 42);
        done = true;
    };
    static_cast<void>(host->StartCoroutine(awaiting()));
    // The worker runs in real time, so this waits by the real clock. The test must stop on a
    // timeout, as the thread ids compared below might not be set yet.
    ASSERT_TRUE(driver.RunUntilRealtime([&] { return done; }));
    EXPECT_NE(workerThread, mainThread);
    EXPECT_EQ(resumedThread, mainThread);
}

TEST_F(RoutineTest, WorkerResultArrivesThroughTheDispatcherAtTheNextFrame)
{
    std::atomic<bool> posted = false;
    bool applied = false;
    std::thread worker([&] {
        MainThreadDispatcher::Post([&] { applied = true; });
        posted = true;
    });
    // Joining first makes certain that the post has happened, so applied still being false shows
    // that Post queues the call and leaves it to a later step.
    worker.join();
    EXPECT_TRUE(posted);
    EXPECT_FALSE(applied);
    driver.Step();
    EXPECT_TRUE(applied);
}

TEST_F(RoutineTest, TaskCompletionSourceAndExceptionsReachTheAwaiter)
{
    TaskCompletionSource<std::string> source;
    std::string got;
    std::string error;
    auto consumer = [&]() -> Task<void> {
        got = co_await source.GetTask();
        try {
            // The unreachable co_return turns the lambda into a coroutine, so the exception is
            // kept in its Task and rethrown by co_await, inside this try block.
            co_await []() -> Task<int> { throw std::runtime_error("failed"); co_return 0; }();
        } catch (const std::exception& e) {
            error = e.what();
        }
    };
    auto task = consumer();
    EXPECT_FALSE(task.IsCompleted());
    source.SetResult("answer");
    driver.Step(2);
    EXPECT_EQ(got, "answer");
    EXPECT_EQ(error, "failed");
    EXPECT_TRUE(task.IsCompleted());
}

TEST_F(RoutineTest, ATaskThatNeverCompletesIsFreedWithTheRuntime)
{
    // Under LeakSanitizer this fails if the suspended frame leaks.
    auto source = std::make_unique<TaskCompletionSource<int>>();
    // This lambda captures nothing and takes the task as a parameter, which lives in the coroutine
    // frame, so the temporary lambda may die at the semicolon.
    auto waiting = [](Task<int> t) -> Task<void> { co_await t; }(source->GetTask());
    auto delayed = Delay(100.0);
    EXPECT_FALSE(waiting.IsCompleted());
}
