/*
 * Tests the prompt shown when the network is lost in a game that demands to be online.
 * StartChecking begins a watch if GameConfig asks for it, the watch pauses the music and opens the
 * dialog, and closing the dialog runs the action that was stored last. EnableDialog takes the
 * short way and opens it with no watch. The static reachability setting plays the part of the
 * network.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/app/Application.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/widgets/AnimatedButton.h"
#include "foundation/widgets/Popup.h"
#include "services/config/GameConfig.h"
#include "services/prompts/NetworkChecking.h"
#include "services/support/AdsWorld.h"

using engine::GameObject;
using engine::NetworkReachability;

namespace {

class NetworkCheckingTest : public ::testing::Test {
 protected:
  NetworkCheckingTest() {
    GameConfig::ResetProcessState();
    GameObject* audioObject = world.eng.CreateObject("AudioManager");
    // Both objects are put together while inactive, so that their references are in place before
    // they are enabled.
    audioObject->SetActive(false);
    audio = audioObject->AddComponent<AudioManager>();
    music = world.eng.CreateObject("Music", audioObject)->AddComponent<engine::AudioSource>();
    audio->musicSource = music->ref<engine::AudioSource>();
    audioObject->SetActive(true);

    GameObject* root = world.eng.CreateObject("NetworkChecking");
    root->SetActive(false);
    container = world.eng.CreateObject("Container", root);
    auto* popup = container->AddComponent<Popup>();
    popup->objectWillDisable = container->ref();
    ok = world.eng.CreateObject("Ok", container)->AddComponent<AnimatedButton>();
    container->SetActive(false);
    checking = root->AddComponent<NetworkChecking>();
    checking->goContainer = container->ref();
    checking->popup = popup->ref<Popup>();
    checking->btnOk = ok->ref<AnimatedButton>();
    root->SetActive(true);
    world.Steps(1);  // its start binds the button
  }
  ~NetworkCheckingTest() override {
    // Reachability and configuration outlive the fixture, so both go back to their usual state for
    // later tests.
    engine::Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    GameConfig::ResetProcessState();
  }
  static void Reachable(bool reachable) {
    engine::Application::SetInternetReachability(reachable ? NetworkReachability::ReachableViaCarrierDataNetwork
                                                           : NetworkReachability::NotReachable);
  }

  ads_test::AdsWorld world;
  AudioManager* audio = nullptr;
  engine::AudioSource* music = nullptr;
  GameObject* container = nullptr;
  AnimatedButton* ok = nullptr;
  NetworkChecking* checking = nullptr;
  int confirmed = 0;
};

}  // namespace

TEST_F(NetworkCheckingTest, WithForcedOnlinePlayOffNothingIsWatchedOrKept) {
  Reachable(false);
  checking->StartChecking([this] { ++confirmed; });
  world.Seconds(3);
  EXPECT_FALSE(checking->watching());
  EXPECT_FALSE(container->activeSelf());
  // Closing would run a stored action, as the EnableDialog test shows, so a count of 0 means none
  // was stored.
  checking->OnClickCloseDialog();
  EXPECT_EQ(confirmed, 0) << "the action was not kept";
}

TEST_F(NetworkCheckingTest, WithForcedOnlinePlayOnALostNetworkPausesTheMusicAndShowsTheDialog) {
  GameConfig::Instance().ForceOnline = true;
  music->Play();
  checking->StartChecking([this] { ++confirmed; });
  world.Seconds(5);
  EXPECT_FALSE(container->activeSelf()) << "reachable: the watch goes on";
  EXPECT_TRUE(checking->watching());
  Reachable(false);
  world.Seconds(1);
  ASSERT_TRUE(container->activeSelf()) << "within one interval";
  EXPECT_FALSE(music->isPlaying());

  // The later action replaces the stored one, so the click raises second to 1 and leaves confirmed
  // at 0.
  int second = 0;
  checking->StartChecking([&second] { ++second; });  // while shown: only the action changes
  ok->onClick().Invoke();
  world.Seconds(1);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(confirmed, 0);
  EXPECT_FALSE(container->activeSelf());
  EXPECT_FALSE(music->isPlaying()) << "the music stays paused";
  // The network is still down here, so a running watch would open the dialog again; StopChecking
  // has to come before a new start takes effect.
  world.Seconds(5);
  EXPECT_FALSE(container->activeSelf()) << "no second watch while the handle is held";

  checking->StopChecking();
  EXPECT_FALSE(checking->watching());
  checking->StartChecking(nullptr);
  // A single short step is enough, so a new watch looks at the network at once and doesn't first
  // wait out an interval.
  world.Seconds(0.01);
  EXPECT_TRUE(container->activeSelf()) << "a new watch after StopChecking";
}

TEST_F(NetworkCheckingTest, EnableDialogShowsItWithoutAWatch) {
  checking->EnableDialog([this] { ++confirmed; });
  EXPECT_TRUE(container->activeSelf());
  EXPECT_FALSE(checking->watching());
  checking->OnClickCloseDialog();
  EXPECT_EQ(confirmed, 1);
}
