/*
 * Fixes the order in which components receive their hooks and how scene loads fit into a frame.
 * Creation hooks run as soon as an object is active, Start waits for the next step, and loads
 * asked for with LoadScene or from inside a frame take effect when it ends. Most tests build
 * objects in a fresh World, step it, and compare a journal of hooks with the exact expected list,
 * so an extra or missing hook fails as surely as a wrong order.
 */
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "recorder.h"

using namespace engine;
using test::Journal;
using test::Recorder;

namespace {

// Awake runs inside AddComponent on an active object, so the object is already destroyed when that
// call returns.
class SelfDestroyer : public Component {
 public:
  void Awake() override { World::Current().Destroy(gameObject()); }
};

TEST(Lifecycle, ActiveObjectGetsAwakeEnableAtOnceAndStartBeforeFirstUpdate) {
  Journal j;
  World world;
  auto* go = GameObject::Create("a");
  auto* r = go->AddComponent<Recorder>(&j, "a");
  r->logUpdates = true;
  // Both hooks are in the journal before any step, and Start is not.
  EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable"}));
  world.Step(0.016f);
  world.Step(0.016f);
  EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate", "a.Update",
                        "a.LateUpdate"}));
}

TEST(Lifecycle, InactiveObjectDefersAwakeUntilFirstActivation) {
  Journal j;
  World world;
  auto* parent = GameObject::Create("parent");
  parent->SetActive(false);
  auto* child = GameObject::Create("child", parent->transform());
  child->AddComponent<Recorder>(&j, "c");
  world.Step(0.016f);
  EXPECT_TRUE(j.empty());
  // activeSelf is the object's own switch, and activeInHierarchy also takes its parents into
  // account, so the child is on by itself yet inactive.
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  parent->SetActive(true);
  EXPECT_EQ(j, (Journal{"c.Awake", "c.OnEnable"}));
  parent->SetActive(false);
  parent->SetActive(true);
  world.Step(0.016f);
  // Turning the parent off and on repeats OnDisable and OnEnable but not Awake. Start comes only
  // with the step, once, however often the object was enabled before it.
  EXPECT_EQ(j, (Journal{"c.Awake", "c.OnEnable", "c.OnDisable", "c.OnEnable", "c.Start"}));
}

TEST(Lifecycle, DisabledComponentGetsAwakeButNoEnableOrStart) {
  Journal j;
  World world;
  auto* go = GameObject::Create("a");
  go->SetActive(false);
  auto* r = go->AddComponent<Recorder>(&j, "a");
  // Switched off while the object is still inactive, so that activation finds the component
  // already disabled.
  r->SetEnabled(false);
  go->SetActive(true);
  world.StepFrames(2);
  EXPECT_EQ(j, (Journal{"a.Awake"}));
  EXPECT_EQ(r->updates, 0);
  r->SetEnabled(true);
  world.Step(0.016f);
  EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable", "a.Start"}));
  EXPECT_EQ(r->updates, 1);
}

TEST(Lifecycle, TemplateHoldsCreationHooksUntilTheTreeIsBuilt) {
  Journal j;
  World world;
  Prefab prefab("Thing", [&](GameObject& root) {
    root.AddComponent<Recorder>(&j, "root");
    // These marks show when the builder was running: a hook fired too early would land between
    // them.
    j.push_back("built root");
    auto* kid = GameObject::Create("kid", root.transform());
    kid->AddComponent<Recorder>(&j, "kid");
    j.push_back("built kid");
  });
  GameObject* go = Instantiate(prefab);
  EXPECT_EQ(go->name(), "Thing");
  // After the builder returns, each object gets Awake and OnEnable together before the next one,
  // parent first.
  EXPECT_EQ(j, (Journal{"built root", "built kid", "root.Awake", "root.OnEnable", "kid.Awake",
                        "kid.OnEnable"}));
}

TEST(Lifecycle, ObjectMayDestroyItselfFromItsCreationHook) {
  World world;
  auto* go = GameObject::Create("doomed");
  Ref<GameObject> ref(go);
  go->AddComponent<SelfDestroyer>();
  EXPECT_FALSE(ref);
  // The object leaves the scene's root list at once, before its memory is freed at the end of the
  // frame.
  EXPECT_EQ(world.activeScene().rootCount(), 0);
  world.Step(0.016f);  // frees it without touching freed memory (sanitizers watch this)
  EXPECT_FALSE(ref);
}

TEST(Lifecycle, SceneLoadOrder) {
  Journal j;
  World world;
  world.sceneManager().RegisterScene(
      0, "first", [&](Scene&) { GameObject::Create("old")->AddComponent<Recorder>(&j, "old"); });
  world.sceneManager().RegisterScene(1, "second", [&](Scene&) {
    GameObject::Create("x")->AddComponent<Recorder>(&j, "x");
    GameObject::Create("y")->AddComponent<Recorder>(&j, "y");
  });
  world.sceneManager().sceneLoaded.Add(
      [&](Scene& s, LoadSceneMode) { j.push_back("loaded " + s.name()); });
  world.sceneManager().LoadSceneNow(0);
  world.Step(0.016f);
  j.clear();
  world.sceneManager().LoadScene(1);
  EXPECT_TRUE(j.empty()) << "a load waits for the end of the frame";
  world.Step(0.016f);
  world.Step(0.016f);
  // The old scene is torn down before the new one is built, and sceneLoaded fires after the new
  // objects' Awake and OnEnable. Their Start belongs to the second step, as the load took up the
  // end of the first.
  EXPECT_EQ(j, (Journal{"old.OnDisable", "old.OnDestroy", "x.Awake", "x.OnEnable", "y.Awake",
                        "y.OnEnable", "loaded second", "x.Start", "y.Start"}));
  EXPECT_EQ(world.activeScene().buildIndex(), 1);
}

TEST(Lifecycle, KeptObjectsSurviveLoads) {
  Journal j;
  World world;
  world.sceneManager().RegisterScene(2, "menu", [](Scene&) { GameObject::Create("menu"); });
  auto* keeper = GameObject::Create("keeper");
  keeper->AddComponent<Recorder>(&j, "k");
  DontDestroyOnLoad(keeper);
  Ref<GameObject> ref(keeper);
  world.sceneManager().LoadSceneNow(2);
  // A second load shows that the keeper is not merely spared once.
  world.sceneManager().LoadSceneNow(2);
  EXPECT_TRUE(ref);
  // Keeping an object moves it into a separate scene that loads leave alone, without any further
  // hooks.
  EXPECT_EQ(ref->scene(), &world.keptScene());
  EXPECT_EQ(j, (Journal{"k.Awake", "k.OnEnable"}));
  EXPECT_NE(FindObjectOfType<Recorder>(), nullptr);
}

TEST(Lifecycle, AsyncLoadHoldsActivationUntilAllowed) {
  World world;
  world.sceneManager().RegisterScene(2, "menu", [](Scene&) { GameObject::Create("menu"); });
  auto op = world.sceneManager().LoadSceneAsync(2);
  op->allowSceneActivation = false;
  world.StepFrames(10);
  // Progress stops at 0.9 while activation is held back, however many frames pass; the old scene
  // stays active until then.
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_NE(world.activeScene().buildIndex(), 2);
  bool completed = false;
  op->completed.Add([&](AsyncOperation&) { completed = true; });
  // Setting the flag is not enough by itself: the switch happens in the following step, which also
  // fires completed.
  op->allowSceneActivation = true;
  world.Step(0.016f);
  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(completed);
  EXPECT_EQ(world.activeScene().buildIndex(), 2);
  EXPECT_NE(GameObject::Find("menu"), nullptr);
}

TEST(Lifecycle, LoadingAnUnknownSceneLogsAndKeepsTheCurrentOne) {
  LogCapture log;
  World world;
  GameObject::Create("stay");
  // No scene is registered as 7, so the load must be dropped before the current scene is touched.
  world.sceneManager().LoadScene(7);
  world.Step(0.016f);
  EXPECT_TRUE(log.Contains("not registered"));
  EXPECT_NE(GameObject::Find("stay"), nullptr);
}

}  // namespace

namespace {

TEST(Lifecycle, LoadingAtOnceFromInsideAFrameWaitsForItsEnd) {
  engine::LogCapture log;
  engine::World world;
  struct Loader : engine::Component {
    // Loading on the spot would destroy this component while its own Update is still running, so
    // the call is put off even though it asks for an immediate load.
    void Update() override { engine::World::Current().sceneManager().LoadSceneNow(1); }
  };
  world.sceneManager().RegisterScene(0, "first", [](engine::Scene&) {
    engine::GameObject::Create("loader")->AddComponent<Loader>();
  });
  world.sceneManager().RegisterScene(1, "second", [](engine::Scene&) {});
  world.sceneManager().LoadSceneNow(0);
  world.Step(0.016f);  // the loader's Update asks; its scene goes only after the frame
  EXPECT_EQ(world.activeScene().buildIndex(), 1);
  EXPECT_TRUE(log.Contains("loads at the end of the frame"));
}

}  // namespace
