/*
 * Checks a strip of map markers: SetMapSize takes labelled images from a pool, and SetCurrentMap
 * colours them as passed, current or ahead. The fixture builds the marker template and the list by
 * hand, and the tests read the markers back through the list's maps.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/hud/StageListUI.h"

using engine::Color;
using engine::GameObject;
using OstrevStudio::Scripts::UI::StageListUI;

namespace {

const Color kPassed = Color::FromRgba8(0, 200, 0);
const Color kCurrent = Color::FromRgba8(255, 200, 0);
const Color kAhead = Color::FromRgba8(90, 90, 90);

class StageListUITest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject* item = engine.CreateTemplate("LevelItem");
    item->AddComponent<engine::RectTransform>();
    item->AddComponent<engine::Image>();
    engine.CreateObject("Label", item)->AddComponent<engine::Text>();
    GameObject* root = engine.CreateObject("StageList");
    // Kept inactive while it is wired, so activation comes after the prefab and colours are set.
    root->SetActive(false);
    list = root->AddComponent<StageListUI>();
    list->levelItemPrefab = item->ref();
    list->levelPassedColor = kPassed;
    list->currentLevelColor = kCurrent;
    list->levelColor = kAhead;
    root->SetActive(true);
  }
  // The text sits on a child of the marker; i must be below maps.size().
  std::string LabelOf(size_t i) const {
    return list->maps[i]->gameObject()->GetComponentInChildren<engine::Text>()->text();
  }

  engine::Engine engine;
  StageListUI* list = nullptr;
};

TEST_F(StageListUITest, TheMarkersAreLabelledFromMapOneAndComeBackFromThePool) {
  list->SetMapSize(3);
  ASSERT_EQ(list->maps.size(), 3u);
  EXPECT_EQ(LabelOf(0), "Map 1");
  EXPECT_EQ(LabelOf(2), "Map 3");
  EXPECT_EQ(list->maps[0]->gameObject()->parent(), list->gameObject());
  list->SetMapSize(2);
  ASSERT_EQ(list->maps.size(), 2u);
  // Going from 3 to 2 leaves two spawned and one free, so the surplus marker went back to the
  // pool.
  EXPECT_EQ(engine.pool().CountSpawned(list->levelItemPrefab.get()), 2);
  EXPECT_EQ(engine.pool().CountFree(list->levelItemPrefab.get()), 1);
}

TEST_F(StageListUITest, TheCurrentMapColoursTheStripAndAnIndexPastItChangesNothing) {
  list->SetMapSize(3);
  list->SetCurrentMap(1);
  EXPECT_EQ(list->maps[0]->color(), kPassed);
  EXPECT_EQ(list->maps[1]->color(), kCurrent);
  EXPECT_EQ(list->maps[2]->color(), kAhead);
  // Three markers have indexes 0 to 2, so 3 is the first one out of range.
  list->SetCurrentMap(3);
  EXPECT_EQ(list->maps[1]->color(), kCurrent) << "an index equal to the number of markers";
}

}  // namespace
