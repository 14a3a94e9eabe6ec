/*
 * Checks that the engine's walks over components survive what a hook does to them. The first test
 * makes one callback throw per case, then looks for a log line naming it and for a sibling
 * component and a Render hook that missed no frame. The second lets OnDestroy add a component
 * while its object is being taken apart, once for a whole object and once for a single component.
 * Both rely on FrameDriver::Step to run the frames in which deferred work, such as destruction,
 * takes place.
 */
#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/MainThreadDispatcher.h"
#include "Support/FrameDriver.h"
#include "Support/LogCapture.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Engine;

namespace {

// Throws from the one hook it is told.
class Thrower : public Component {
public:
    explicit Thrower(std::string hook)
        : m_hook(std::move(hook))
    {
    }

protected:
    void Awake() override { ThrowIn("Awake"); }
    void OnEnable() override { ThrowIn("OnEnable"); }
    void Start() override
    {
        ThrowIn("Start");
        // This throw leaves the invoked callback, not Start, and is expected in the log under the
        // name given to Invoke.
        if (m_hook == "Invoke")
            Invoke("Later", 0, [] { throw std::runtime_error("boom"); });
        if (m_hook == "routine")
            static_cast<void>(StartCoroutine(FailNextFrame()));
    }
    void Update() override { ThrowIn("Update"); }
    void LateUpdate() override { ThrowIn("LateUpdate"); }
    void OnDisable() override { ThrowIn("OnDisable"); }
    void OnDestroy() override { ThrowIn("OnDestroy"); }

private:
    static Routine FailNextFrame()
    {
        // Suspending first lets Start return, so the exception comes out of the resumed routine
        // and not out of StartCoroutine.
        co_await NextFrame {};
        throw std::runtime_error("boom");
    }
    // Compares text, since m_hook is a std::string. A name such as "posted work" matches no hook,
    // which leaves the component quiet while the test throws from elsewhere.
    void ThrowIn(const char* hook) const
    {
        if (m_hook == hook)
            throw std::runtime_error("boom");
    }
    std::string m_hook;
};

class Counter : public Component {
public:
    int updates = 0;
    int lateUpdates = 0;

protected:
    void Update() override { ++updates; }
    void LateUpdate() override { ++lateUpdates; }
};

}

TEST(GuardedHooksTest, AThrowIsLoggedWithWhereItHappenedAndTheFrameGoesOn)
{
    struct Case {
        const char* hook;
        const char* logged;
        // Default for the hooks of Thrower; the routine case replaces it because its message is
        // worded differently.
        const char* ending = "Thrower) threw: boom";
    };
    const Case cases[] = {
        { "Awake", "Awake of Root/Faulty (" },
        { "OnEnable", "OnEnable of Root/Faulty (" },
        { "Start", "Start of Root/Faulty (" },
        { "Update", "Update of Root/Faulty (" },
        { "LateUpdate", "LateUpdate of Root/Faulty (" },
        { "Invoke", "Invoke(\"Later\") of Root/Faulty (" },
        { "OnDisable", "OnDisable of Root/Faulty (" },
        { "OnDestroy", "OnDestroy of Root/Faulty (" },
        { "routine", "A routine of Root/Faulty (", "Thrower) ended by an exception: boom" },
        { "a frame hook", "the Layout frame hook threw: boom" },
        { "posted work", "Work posted to the main thread threw: boom" },
    };
    for (const Case& c : cases) {
        // Declared before the driver and so destroyed after it: lines logged during the runtime's
        // teardown still reach this capture.
        Tests::LogCapture log;
        Tests::FrameDriver driver;
        auto* root = GameObject::Create("Root");
        auto* faulty = GameObject::Create("Faulty", root);
        faulty->AddComponent<Thrower>(c.hook);
        // Created after the faulty component, so a walk that stopped at the throw would leave
        // these counters short.
        auto* later = GameObject::Create("Later", root)->AddComponent<Counter>();
        int drawn = 0;
        const FrameHook drawing = driver.runtime().AddFrameHook(Runtime::Phase::Render, [&] { ++drawn; });
        // Declared outside the if, because the registration ends with this object and must last
        // through the frames below.
        FrameHook failing;
        if (std::string(c.hook) == "a frame hook")
            failing = driver.runtime().AddFrameHook(Runtime::Phase::Layout, [] { throw std::runtime_error("boom"); });
        if (std::string(c.hook) == "posted work")
            MainThreadDispatcher::Post([] { throw std::runtime_error("boom"); });

        driver.Step(2);
        // Runs OnDisable here, ahead of the destruction; OnDestroy follows in the next step.
        faulty->SetActive(false);
        GameObject::Destroy(faulty);
        driver.Step();

        // Two frames before the destruction and one with it make three, whichever callback threw.
        EXPECT_EQ(later->updates, 3) << c.hook;
        EXPECT_EQ(later->lateUpdates, 3) << c.hook;
        EXPECT_EQ(drawn, 3) << c.hook;
        EXPECT_TRUE(log.Contains(c.logged)) << c.hook << "\n" << log.Joined();
        // The line is checked in two parts because the text between "(" and "Thrower)" is left
        // open. Messages without the bracket are already matched whole.
        if (std::string(c.logged).ends_with("(")) {
            EXPECT_TRUE(log.Contains(c.ending)) << c.hook << "\n" << log.Joined();
        }
    }
}

namespace {

// Its OnDestroy adds a component to its own object, which the end of life must survive.
class AddsOnDestroy : public Component {
protected:
    // Runs while the engine is going through the components, so the list may change its storage
    // under that walk.
    void OnDestroy() override { gameObject()->AddComponent<Counter>(); }
};

class Recorder : public Component {
public:
    explicit Recorder(std::vector<std::string>& events)
        : m_events(events)
    {
    }

protected:
    void OnDisable() override { m_events.push_back("OnDisable"); }
    void OnDestroy() override { m_events.push_back("OnDestroy"); }

private:
    std::vector<std::string>& m_events;
};

}

TEST(EndOfLifeTest, AHookThatAddsComponentsLeavesTheWalkWhole)
{
    enum class Destroyed { Object, Component };
    for (Destroyed what : { Destroyed::Object, Destroyed::Component }) {
        std::vector<std::string> events; // outlives the driver, whose teardown still records
        Tests::FrameDriver driver;
        auto* object = GameObject::Create("Object");
        // Four components fill the list's capacity: the one added makes it move.
        auto* adding = object->AddComponent<AddsOnDestroy>();
        for (int i = 0; i < 3; ++i)
            object->AddComponent<Recorder>(events);
        // How a vector grows is up to the library. With spare room the added component would not
        // move the list, and the test would pass without trying the case it is for.
        ASSERT_EQ(object->components().size(), object->components().capacity());
        driver.Step();
        if (what == Destroyed::Object) {
            WeakPtr<GameObject> handle(object);
            GameObject::Destroy(object);
            driver.Step();
            EXPECT_FALSE(handle);
            // The three recorders are all disabled before the first is destroyed, and the
            // component added midway costs none of them its OnDestroy.
            EXPECT_EQ(events, (std::vector<std::string> { "OnDisable", "OnDisable", "OnDisable", "OnDestroy", "OnDestroy", "OnDestroy" }));
        } else {
            GameObject::Destroy(adding);
            driver.Step();
            // Destroying one component leaves its object alive, so the recorders hear nothing.
            EXPECT_TRUE(events.empty());
            ASSERT_NE(object->GetComponent<Counter>(), nullptr);
            EXPECT_EQ(object->components().size(), 4u); // the recorders and the one it added
        }
    }
}
