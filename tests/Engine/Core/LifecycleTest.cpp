/*
 * Pins down when component hooks run and in what order, by letting tagged recorders append to one
 * shared list and comparing it whole. Adding a component or changing an active state calls hooks
 * at once, while Start, Update and LateUpdate wait for driver.Step(), and destruction waits for
 * the end of that frame. Tests clear the list between stages so that a comparison covers one stage
 * alone. Further tests cover singleton handles, path lookup, moving between parents and the
 * logging guard.
 */
#include "Engine/Core/Component.h"
#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"
#include "Support/FrameDriver.h"
#include "Support/LogCapture.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Engine;

namespace {

// Shared by the recorders of this file. Hooks that run while a driver is torn down can still add
// to it, which is why SetUp clears it before a test.
std::vector<std::string> g_events;

// The anonymous namespace keeps this class apart from the same name in another test source.
class Recorder : public Component {
public:
    explicit Recorder(std::string tag)
        : m_tag(std::move(tag))
    {
    }

protected:
    void Awake() override { g_events.push_back(m_tag + ":Awake"); }
    void OnEnable() override { g_events.push_back(m_tag + ":OnEnable"); }
    void Start() override { g_events.push_back(m_tag + ":Start"); }
    void Update() override { g_events.push_back(m_tag + ":Update"); }
    void LateUpdate() override { g_events.push_back(m_tag + ":LateUpdate"); }
    void OnDisable() override { g_events.push_back(m_tag + ":OnDisable"); }
    void OnDestroy() override { g_events.push_back(m_tag + ":OnDestroy"); }

private:
    std::string m_tag;
};

class Singleton : public Component {
public:
    static inline StaticInstance<Singleton> instance;

protected:
    // The class itself never unsets the handle; the tests expect the end of the component's life
    // to do that.
    void Awake() override { instance.Set(this); }
};

class LifecycleTest : public testing::Test {
protected:
    void SetUp() override { g_events.clear(); }
    Tests::FrameDriver driver;
};

}

TEST_F(LifecycleTest, HooksRunInCreationOrderAndAwakeOnlyWhenActive)
{
    auto* root = GameObject::Create("Root");
    auto* hidden = GameObject::Create("Hidden", root);
    // Done before the recorder is added, so that "h" joins an object that is already inactive and
    // its Awake is held back.
    hidden->SetActive(false);
    root->AddComponent<Recorder>("a");
    hidden->AddComponent<Recorder>("h");
    root->AddComponent<Recorder>("b");
    EXPECT_EQ(g_events, (std::vector<std::string> { "a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable" }));

    g_events.clear();
    driver.Step();
    // The phases are not interleaved: both Starts come before the first Update, and both Updates
    // before the first LateUpdate.
    EXPECT_EQ(g_events, (std::vector<std::string> { "a:Start", "b:Start", "a:Update", "b:Update", "a:LateUpdate", "b:LateUpdate" }));

    g_events.clear();
    hidden->SetActive(true);
    // Activation makes up for the missed Awake immediately, but Start waits for the next frame.
    EXPECT_EQ(g_events, (std::vector<std::string> { "h:Awake", "h:OnEnable" }));
    g_events.clear();
    driver.Step();
    // Start of the late-comer, then every Update in creation order.
    EXPECT_EQ(g_events, (std::vector<std::string> { "h:Start", "a:Update", "h:Update", "b:Update", "a:LateUpdate", "h:LateUpdate", "b:LateUpdate" }));
}

TEST_F(LifecycleTest, SettingTheSameStateDoesNothing)
{
    auto* object = GameObject::Create("Object");
    object->AddComponent<Recorder>("r");
    // Drops the Awake and OnEnable that adding the recorder caused.
    g_events.clear();
    object->SetActive(true);
    EXPECT_TRUE(g_events.empty());
    object->SetActive(false);
    object->SetActive(false);
    EXPECT_EQ(g_events, (std::vector<std::string> { "r:OnDisable" }));
    object->SetActive(true);
    object->SetActive(true);
    // Returning to active gives OnEnable without a second Awake.
    EXPECT_EQ(g_events, (std::vector<std::string> { "r:OnDisable", "r:OnEnable" }));
}

TEST_F(LifecycleTest, ParentFirstOnEnteringLeavesFirstOnLeaving)
{
    auto* parent = GameObject::Create("Parent");
    auto* child = GameObject::Create("Child", parent);
    auto* grandchild = GameObject::Create("Grandchild", child);
    parent->AddComponent<Recorder>("p");
    child->AddComponent<Recorder>("c");
    grandchild->AddComponent<Recorder>("g");
    g_events.clear();

    parent->SetActive(false);
    EXPECT_EQ(g_events, (std::vector<std::string> { "g:OnDisable", "c:OnDisable", "p:OnDisable" }));
    EXPECT_FALSE(grandchild->activeInHierarchy());
    // The object keeps its own flag when an ancestor is switched off, which is what lets it come
    // back later without a call of its own.
    EXPECT_TRUE(grandchild->activeSelf());

    g_events.clear();
    child->SetActive(false); // under an inactive parent: only activeSelf changes
    EXPECT_TRUE(g_events.empty());
    parent->SetActive(true);
    // The child was switched off meanwhile, so it and the grandchild below it stay disabled.
    EXPECT_EQ(g_events, (std::vector<std::string> { "p:OnEnable" }));
    g_events.clear();
    child->SetActive(true);
    EXPECT_EQ(g_events, (std::vector<std::string> { "c:OnEnable", "g:OnEnable" }));
}

TEST_F(LifecycleTest, DisabledComponentAwakesButNeitherEnablesNorStarts)
{
    auto* object = GameObject::Create("Object");
    object->SetActive(false);
    auto* recorder = object->AddComponent<Recorder>("r");
    // Set while the object is inactive, so the component is already disabled when its Awake comes.
    recorder->SetEnabled(false);
    object->SetActive(true);
    driver.Step();
    EXPECT_EQ(g_events, (std::vector<std::string> { "r:Awake" }));
    recorder->SetEnabled(true);
    driver.Step();
    // OnEnable comes from SetEnabled; the step then gives Start and the first Update in the same
    // frame. Awake is not repeated.
    EXPECT_EQ(g_events, (std::vector<std::string> { "r:Awake", "r:OnEnable", "r:Start", "r:Update", "r:LateUpdate" }));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndClearsTheInstance)
{
    auto* object = GameObject::Create("Manager");
    object->AddComponent<Singleton>();
    object->AddComponent<Recorder>("r");
    // Holds before any frame has run, since adding to an active object calls Awake directly.
    ASSERT_TRUE(Singleton::instance);
    driver.Step();
    g_events.clear();

    GameObject::Destroy(object);
    EXPECT_TRUE(Singleton::instance); // still there until the frame ends
    EXPECT_TRUE(g_events.empty());
    driver.Step();
    // Neither Update nor LateUpdate appears: an object marked for destruction gets none in its
    // last frame.
    EXPECT_EQ(g_events, (std::vector<std::string> { "r:OnDisable", "r:OnDestroy" }));
    EXPECT_FALSE(Singleton::instance);
    EXPECT_EQ(driver.runtime().scene().rootCount(), 0u);
}

TEST_F(LifecycleTest, SceneReloadClearsEveryInstance)
{
    auto* object = GameObject::Create("Manager");
    object->AddComponent<Singleton>();
    // An inactive object must be cleared by the reload too, not just those still receiving frames.
    object->SetActive(false);
    ASSERT_TRUE(Singleton::instance);
    driver.runtime().ReloadScene();
    EXPECT_FALSE(Singleton::instance);
    EXPECT_EQ(driver.runtime().scene().rootCount(), 0u);
}

TEST_F(LifecycleTest, FindsByPathWithInactiveObjectsAndHandlesReadEmptyAfterDestroy)
{
    auto* canvas = GameObject::Create("Canvas");
    auto* page = GameObject::Create("Screen_Capture", canvas);
    auto* button = GameObject::Create("Button", page);
    // The button's own flag stays on; it is inactive through its parent, and that is enough to
    // hide it from GameObject::Find.
    page->SetActive(false);
    EXPECT_EQ(canvas->FindChild("Screen_Capture/Button"), button);
    EXPECT_EQ(driver.runtime().scene().FindByPath("Canvas/Screen_Capture/Button"), button);
    EXPECT_EQ(GameObject::Find("Canvas/Screen_Capture/Button"), nullptr); // the scene-wide search sees active ones only
    EXPECT_EQ(canvas->FindChild("Screen_Capture/Missing"), nullptr);
    EXPECT_EQ(button->GetPath(), "Canvas/Screen_Capture/Button");

    WeakPtr<GameObject> handle(button);
    // Destroys the page, not the button: the handle must empty because children go with their
    // parent.
    GameObject::Destroy(page);
    driver.Step();
    EXPECT_FALSE(handle);
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveParentDisables)
{
    auto* on = GameObject::Create("On");
    auto* off = GameObject::Create("Off");
    off->SetActive(false);
    auto* moving = GameObject::Create("Moving", on);
    moving->AddComponent<Recorder>("m");
    g_events.clear();
    moving->SetParent(off);
    // The move alone disables the component, with no SetActive call on the object and no frame in
    // between.
    EXPECT_EQ(g_events, (std::vector<std::string> { "m:OnDisable" }));
    EXPECT_FALSE(moving->activeInHierarchy());
    moving->SetParent(on);
    EXPECT_EQ(g_events, (std::vector<std::string> { "m:OnDisable", "m:OnEnable" }));
    EXPECT_EQ(moving->GetSiblingIndex(), 0u);
}

TEST(DebugGuarded, LogsTheFailureWithItsTextAndReportsIt)
{
    Tests::LogCapture log;
    EXPECT_TRUE(Debug::Guarded("never -> {0}", [] {}));
    EXPECT_FALSE(Debug::Guarded("Could not init storage -> {0}", [] { throw std::runtime_error("disk full"); }));
    // Comparing all lines also shows that the successful call logged nothing. The exception's text
    // took the place of {0}.
    EXPECT_EQ(log.Lines(), (std::vector<std::string> { "Could not init storage -> disk full" }));
}
