/*
 * Tests the update prompt at two levels: the version comparison as a plain function, and the
 * dialog built from live objects in a simulated world. GameConfig carries the new version and the
 * mode into the check, which runs once at 1.5 s after creation; a direct call of
 * ShowInAppUpdateDialog passes them as arguments instead. The result shows in the container's
 * active state, the analytics events and a log line with the verdict. A test that relies on
 * GameConfig must fill it before the check reads it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/log/LogCapture.h"
#include "foundation/widgets/AnimatedButton.h"
#include "foundation/widgets/Popup.h"
#include "services/config/GameConfig.h"
#include "services/prompts/InAppUpdateDialog.h"
#include "services/support/AdsWorld.h"

using engine::GameObject;

namespace {

struct VersionCase {
  const char* remote;
  const char* current;
  bool newer;
};

class InAppUpdateDialogTest : public ::testing::Test {
 protected:
  // The values are held for the whole process, so they are cleared on both sides: before, against
  // what earlier tests left, and after, for the tests that follow.
  InAppUpdateDialogTest() { GameConfig::ResetProcessState(); }
  ~InAppUpdateDialogTest() override { GameConfig::ResetProcessState(); }

  InAppUpdateDialog* Create(const std::string& appVersion = "1.1.7") {
    GameObject* root = world.eng.CreateObject("InAppUpdateDialog");
    // The root stays inactive until the references and appVersion are set, because enabling it is
    // what lets the dialog start and use them.
    root->SetActive(false);
    container = world.eng.CreateObject("Container", root);
    auto* popup = container->AddComponent<Popup>();
    popup->objectWillDisable = container->ref();
    update = world.eng.CreateObject("Update", container)->AddComponent<AnimatedButton>();
    cancel = world.eng.CreateObject("Cancel", container)->AddComponent<AnimatedButton>();
    container->SetActive(false);
    auto* dialog = root->AddComponent<InAppUpdateDialog>();
    dialog->goContainer = container->ref();
    dialog->popup = popup->ref<Popup>();
    dialog->btnUpdate = update->ref<AnimatedButton>();
    dialog->btnCancel = cancel->ref<AnimatedButton>();
    dialog->appVersion = appVersion;
    root->SetActive(true);
    return dialog;
  }
  static void Configure(const char* version, UPDATE_MODE mode) {
    GameConfig::Instance().NewVersion = version;
    GameConfig::Instance().UpdateMode = mode;
  }
  size_t Count(const char* name) const { return world.analytics.Events(name).size(); }

  engine::LogCapture log;
  ads_test::AdsWorld world;
  GameObject* container = nullptr;
  AnimatedButton* update = nullptr;
  AnimatedButton* cancel = nullptr;
};

}  // namespace

TEST_F(InAppUpdateDialogTest, TheVersionRule) {
  // Parts compare as numbers from the left, so 1.2.0 is older than 1.10.0 because 2 < 10. A part
  // that one side lacks counts as 0: 1.2.1 beats 1.2, while 1.2.0 equals it. Empty parts are
  // dropped, not read as 0, so 1..3 means 1.3 and beats 1.2; as 1.0.3 it would lose. Leading zeros
  // don't matter: 0000000000002 is 2.
  const VersionCase cases[] = {
      {"1.1.8", "1.1.7", true},   {"1.2.0", "1.10.0", false}, {"1.2.1", "1.2", true},
      {"1.2", "1.2.1", false},    {"1.2.0", "1.2", false},    {"1.2.0.3", "1.2", true},
      {"1.2", "1.2", false},      {"2", "1.9.9", true},       {"1..3", "1.2", true},       {"1.0000000000002", "1.1", true},
      {"", "1.0", false},         {".1.3.", "1.3", false},    {"10.0", "9.99", true},
  };
  for (const VersionCase& c : cases) {
    std::string error;
    std::optional<bool> newer = InAppUpdateDialog::IsNewer(c.remote, c.current, error);
    ASSERT_TRUE(newer) << c.remote << " " << c.current << ": " << error;
    EXPECT_EQ(*newer, c.newer) << c.remote << " against " << c.current;
  }
}

TEST_F(InAppUpdateDialogTest, AVersionPartThatIsNoNumberOfThirtyTwoBitsEndsTheCheck) {
  // The limit is a signed 32-bit number: 2147483648 is one too large, and 4294967296 is 2 to the
  // power of 32, which would wrap to 0 if it were cut to 32 bits. Signs, spaces and letters are
  // refused as well.
  const char* bad[] = {"1.2b", "1.-2", "1.4294967296", "1.2147483648", "1. 2", "v1.2", "1.99999999999999999999"};
  for (const char* remote : bad) {
    std::string error;
    // The check is on the optional itself, so a held false would fail here: no answer at all may
    // be given.
    EXPECT_FALSE(InAppUpdateDialog::IsNewer(remote, "1.0", error)) << remote;
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(InAppUpdateDialog::IsNewer("1.0", remote, error)) << remote << " as the current version";
  }
  std::string error;
  EXPECT_EQ(InAppUpdateDialog::IsNewer("2147483647.1", "2147483647", error), std::optional<bool>(true));

  InAppUpdateDialog* dialog = Create();
  dialog->ShowInAppUpdateDialog("1.x", UPDATE_MODE::SoftUpdate);
  EXPECT_FALSE(container->activeSelf());
  EXPECT_TRUE(log.Contains("ostlog InAppUpdateDialog check stopped"));
  EXPECT_FALSE(log.Contains("ostlog isShowUpdateDialog")) << "the check stops before its result line";
}

// An unreadable version, remote or the application's, stops the check where it fails: the failure goes
// to the log, and there is no dialog, no show event and no result line, whether the check runs at its
// time or is called. Disable compares nothing, so it writes its result line as always.
TEST_F(InAppUpdateDialogTest, AnUnreadableVersionStopsTheCheckBeforeItsResultLine) {
  Configure("1.1.x", UPDATE_MODE::SoftUpdate);
  InAppUpdateDialog* dialog = Create();
  world.Seconds(2);
  EXPECT_TRUE(log.Contains("ostlog InAppUpdateDialog check stopped: \"1.1.x\""));
  EXPECT_FALSE(log.Contains("ostlog isShowUpdateDialog"));
  EXPECT_FALSE(container->activeSelf());

  struct Case {
    const char* remote;
    const char* app;
    UPDATE_MODE mode;
    const char* unreadable;
  };
  // In the first row 2 against 1 would already decide, yet the unreadable rest still stops the
  // check. In the third the remote 9 is readable, so the application's v1 is the text named in the
  // log.
  const Case cases[] = {
      {"2.0-beta", "1.1.7", UPDATE_MODE::ForceUpdate, "2.0-beta"},
      {"1.1.8", "1.1.7b", UPDATE_MODE::SoftUpdate, "1.1.7b"},
      {"9", "v1", UPDATE_MODE::ForceUpdate, "v1"},
      {"1. 2", "1.1.7", UPDATE_MODE::SoftUpdate, "1. 2"},
  };
  for (const Case& c : cases) {
    log.Clear();
    dialog->appVersion = c.app;
    dialog->ShowInAppUpdateDialog(c.remote, c.mode);
    EXPECT_TRUE(log.Contains(std::string("ostlog InAppUpdateDialog check stopped: \"") + c.unreadable + "\""))
        << c.remote << " against " << c.app;
    EXPECT_FALSE(log.Contains("ostlog isShowUpdateDialog")) << c.remote << " against " << c.app;
    EXPECT_FALSE(container->activeSelf()) << c.remote << " against " << c.app;
  }
  EXPECT_EQ(Count("dialog_soft_update_show") + Count("dialog_force_update_show"), 0u);

  log.Clear();
  dialog->appVersion = "1.1.7b";
  dialog->ShowInAppUpdateDialog("1.x", UPDATE_MODE::Disable);
  EXPECT_TRUE(log.Contains("ostlog isShowUpdateDialog False || sNewVersion 1.x || updateMode Disable"));
  EXPECT_FALSE(log.Contains("check stopped")) << "Disable compares nothing";
  EXPECT_FALSE(container->activeSelf());
}

TEST_F(InAppUpdateDialogTest, SoftUpdateShowsCancelAndTheButtonsCloseAndReport) {
  Configure("1.1.8", UPDATE_MODE::SoftUpdate);
  Create();
  world.Seconds(1.5);
  ASSERT_TRUE(container->activeSelf());
  EXPECT_TRUE(cancel->gameObject()->activeSelf());
  ASSERT_EQ(Count("dialog_soft_update_show"), 1u);
  EXPECT_EQ(world.analytics.Events("dialog_soft_update_show")[0]["params"]["current_version"], "1.1.7");
  EXPECT_EQ(world.analytics.Events("dialog_soft_update_show")[0]["params"]["new_version"], "1.1.8");
  EXPECT_TRUE(log.Contains("ostlog isShowUpdateDialog True || sNewVersion 1.1.8 || updateMode SoftUpdate"));

  update->onClick().Invoke();
  EXPECT_TRUE(log.Contains("OpenURL: market://details?id=com.ostrev.knockroll"));
  world.Seconds(1);
  EXPECT_FALSE(container->activeSelf());
  EXPECT_EQ(Count("dialog_soft_update_click"), 1u);

  // Opened by hand instead of by another check, which leaves the show event count alone while the
  // cancel path is tried.
  container->SetActive(true);
  cancel->onClick().Invoke();
  world.Seconds(1);
  EXPECT_FALSE(container->activeSelf());
  EXPECT_EQ(Count("dialog_soft_update_cancel"), 1u);
}

TEST_F(InAppUpdateDialogTest, ForceUpdateHidesCancelAndStaysOpen) {
  Configure("2.0", UPDATE_MODE::ForceUpdate);
  Create();
  world.Seconds(1.5);
  ASSERT_TRUE(container->activeSelf());
  EXPECT_FALSE(cancel->gameObject()->activeSelf());
  EXPECT_EQ(Count("dialog_force_update_show"), 1u);
  update->onClick().Invoke();
  // A forced update isn't dismissed by its own button: the dialog must still be open after two
  // seconds, twice the time the soft one is given to close.
  world.Seconds(2);
  EXPECT_TRUE(container->activeSelf());
  EXPECT_EQ(Count("dialog_force_update_click"), 1u);
  EXPECT_TRUE(log.Contains("OpenURL: market://details?id=com.ostrev.knockroll"));
}

TEST_F(InAppUpdateDialogTest, DisableComparesNothingAndShowsNothing) {
  // 9.9.9 is newer than 1.1.7, so the mode and not the version gives the False here.
  Configure("9.9.9", UPDATE_MODE::Disable);
  Create();
  world.Seconds(2);
  EXPECT_FALSE(container->activeSelf());
  EXPECT_TRUE(log.Contains("ostlog isShowUpdateDialog False || sNewVersion 9.9.9 || updateMode Disable"));
  EXPECT_EQ(Count("dialog_soft_update_show") + Count("dialog_force_update_show"), 0u);
}

// The check reads GameConfig once, 1.5 s after creation: empty before the back end's success step, the
// built-in defaults after it, the remote values once they are activated in time; later values wait.
TEST_F(InAppUpdateDialogTest, TheCheckUsesWhatGameConfigHoldsAtOneAndAHalfSeconds) {
  struct Timing {
    const char* what;
    const char* version;  // null: nothing filled
    UPDATE_MODE mode;
    double setAt;  // seconds after creation
    const char* line;
    bool shown;
  };
  // The rows at 1.49 and 1.51 s stand just on either side of the 1.5 s check. The first is shown;
  // the second leaves an empty version and Disable in the result line, since the check had already
  // read the configuration.
  const Timing timings[] = {
      {"empty", nullptr, UPDATE_MODE::Disable, 0, "ostlog isShowUpdateDialog False || sNewVersion  || updateMode Disable", false},
      {"defaults", "1.1.8", UPDATE_MODE::Disable, 1.0, "ostlog isShowUpdateDialog False || sNewVersion 1.1.8 || updateMode Disable", false},
      {"remote in time", "1.1.8", UPDATE_MODE::SoftUpdate, 1.49, "ostlog isShowUpdateDialog True || sNewVersion 1.1.8 || updateMode SoftUpdate", true},
      {"remote too late", "1.1.8", UPDATE_MODE::SoftUpdate, 1.51, "ostlog isShowUpdateDialog False || sNewVersion  || updateMode Disable", false},
  };
  for (const Timing& t : timings) {
    GameConfig::ResetProcessState();
    log.Clear();
    InAppUpdateDialog* dialog = Create();
    world.Seconds(t.setAt);
    if (t.version) Configure(t.version, t.mode);
    world.Seconds(3);
    EXPECT_TRUE(log.Contains(t.line)) << t.what;
    EXPECT_EQ(container->activeSelf(), t.shown) << t.what;
    world.eng.Destroy(dialog->gameObject());
    // The destroyed dialog has to be gone before the next row makes its own, since a second one
    // gives way to the one that is already there.
    world.Steps(1);
  }
}

TEST_F(InAppUpdateDialogTest, ASecondManagerGoesAndMakesNoSecondCheck) {
  Configure("1.1.8", UPDATE_MODE::SoftUpdate);
  InAppUpdateDialog* first = Create();
  GameObject* copy = world.eng.CreateObject("Copy");
  // Made while the first one lives, the copy must give way; the event count of 1 shows that it ran
  // no check of its own.
  copy->AddComponent<InAppUpdateDialog>();
  world.Seconds(3);
  EXPECT_EQ(InAppUpdateDialog::Instance(), first);
  EXPECT_EQ(Count("dialog_soft_update_show"), 1u);
}
