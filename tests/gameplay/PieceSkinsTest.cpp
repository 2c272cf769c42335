/*
 * Checks that ball, map, obstacle and hole pieces show the sprite named by the equipped skin. The
 * fixture points EquippedSkin at a map that tests can edit, loads the sprite library and builds
 * the piece templates, and SpawnStage turns a small board into live pieces. Tests change the
 * equipped names, spawn pieces or call SetSkin on existing ones, and read the result back from the
 * renderers. The rest look at the library's sprites themselves, at the layers, tags and physics
 * settings of spawned pieces, and at the default skins.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "gamedata/tables/ItemConfig.h"
#include "gamedata/tables/ItemTypeId.h"
#include "gameplay/entities/Enemy.h"
#include "gameplay/entities/Player.h"
#include "gameplay/models/Map.h"
#include "gameplay/skins/EquippedSkin.h"
#include "gameplay/skins/Hole.h"
#include "gameplay/skins/Obstacle.h"
#include "gameplay/skins/SpriteLibControl.h"
#include "gameplay/skins/Theme.h"
#include "gameplay/templates/PieceTemplates.h"
#include "gameplay/templates/StageBuilder.h"

using engine::GameObject;
using OstrevStudio::Models::Map;

namespace {

// Equipped skins by category, as the store would leave them.
class PieceSkinsTest : public ::testing::Test {
 protected:
  engine::Engine engine;
  engine::Physics physics;
  SpriteLibControl* library = nullptr;
  PieceTemplates templates;
  // EquippedSkin reads this map through the source installed in SetUp, so a test equips a skin by
  // writing here. Pieces that are already spawned then get a SetSkin call.
  std::map<std::string, std::string> equipped{
      {"Ball", "Ball 0"}, {"Map", "Map 0"}, {"Obstacle", "Obstacle 0"}, {"Hole", "Hole 0"}};

  void SetUp() override {
    engine::Log::SetStderr(false);
    engine.AddModule(&physics);
    // The lambda reads the map at call time, so later edits are seen. It captures this, which ties
    // the source to the fixture's lifetime. An unlisted category yields an empty string, which
    // operator[] also inserts.
    EquippedSkin::SetSource([this](const std::string& category) { return equipped[category]; });
    library = engine.CreateObject("Sprites")->AddComponent<SpriteLibControl>();
    // A failed load returns from SetUp before the templates are built. GoogleTest then skips the
    // test body but still runs TearDown.
    ASSERT_TRUE(library->AddSpritesFromFile("sprites/skins.json"));
    templates = PieceTemplates::Build(engine);
  }
  void TearDown() override {
    // The source outlives the test object, so it must be dropped before the captured this dangles.
    // EquippedSkinDefault also needs no source to be set.
    EquippedSkin::SetSource({});
    engine::Log::SetStderr(true);
  }

  // Builds a board of 5 by 7 cells, x from 0 to 4 and y from 0 to 6, with one player, two target
  // balls, two holes and two obstacles. Tests index the results, for example expecting
  // obstacles[0] to be the one at (0, 2). Each call creates a new container object.
  SpawnedStage SpawnStage() {
    Map map;
    map.width = 5;
    map.height = 7;
    map.ballsTarget = {{{1, 4}}, {{3, 4}}};
    map.player = {{2, 0}};
    map.holes = std::vector<OstrevStudio::Models::Hole>{{{0, 6}}, {{4, 6}}};
    map.obstacles = std::vector<OstrevStudio::Models::Obstacle>{{{0, 2}}, {{4, 2}}};
    return StageBuilder::Spawn(engine, templates, map, engine.CreateObject("Container"));
  }
  // A renderer without a sprite gives "none", so a mismatch fails with readable text instead of a
  // null dereference. The renderer itself must not be null.
  static std::string Shown(const engine::SpriteRenderer* r) {
    return r->sprite() ? r->sprite()->name : "none";
  }
};

TEST_F(PieceSkinsTest, EverySkinTheStoreCanEquipHasItsOwnLook) {
  // Every item of the shipped item table is a skin name; a ball also has its target-ball look.
  std::optional<std::string> table = engine::Assets::LoadText(ItemConfig::kAssetPath);
  ASSERT_TRUE(table.has_value());
  ItemConfig items;
  items.ImportData(*table);
  std::vector<std::string> names;
  for (const ItemConfigRecord& item : items.GetAllRecord()) {
    names.push_back(item.Name());
    if (item.Type() == static_cast<int32_t>(ItemTypeId::Ball)) names.push_back(item.Name() + "Enemy");
  }
  // Without a lower bound, an empty or cut-off table would pass, since the loops below would have
  // little or nothing to compare.
  ASSERT_GE(names.size(), 40u);
  std::vector<engine::Sprite> looks;
  for (const std::string& name : names) {
    const engine::Sprite* sprite = library->GetSpriteByName(name);
    ASSERT_NE(sprite, nullptr) << name;
    // Works on a copy with its name blanked, so two sprites that differ in name alone still
    // compare equal and are reported.
    engine::Sprite look = *sprite;
    look.name.clear();
    // Compares with each earlier look, so each pair is checked once: 40 names make 780
    // comparisons. looks and names share indexes because a missing sprite ends the test instead of
    // being skipped.
    for (size_t i = 0; i < looks.size(); ++i)
      EXPECT_FALSE(looks[i] == look) << name << " looks like " << names[i];
    looks.push_back(look);
  }
}

TEST_F(PieceSkinsTest, TargetBallsLookPlainlyApartFromThePlayerBall) {
  // These are the Rec. 709 luma weights, which add up to 1. With channels from 0 to 1, the 0.15
  // required below is 15 percent of the range from black to white.
  auto lightness = [](engine::Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; };
  int balls = 0;
  // Counts up until a number has no sprite, so a gap in the numbering ends the loop quietly. The
  // minimum count after it catches a loop that stopped too early.
  for (int n = 0; const engine::Sprite* player = library->GetSpriteByName("Ball " + std::to_string(n)); ++n) {
    const engine::Sprite* target = library->GetSpriteByName("Ball " + std::to_string(n) + "Enemy");
    ASSERT_NE(target, nullptr) << n;
    // A dark ball ringed in the skin's colour against the player's bright one with its white ring.
    EXPECT_GE(lightness(player->fill) - lightness(target->fill), 0.15f) << player->name;
    EXPECT_FALSE(target->outline == player->outline) << player->name;
    ++balls;
  }
  EXPECT_GE(balls, 10);
}

TEST_F(PieceSkinsTest, LibraryKnowsOnlyRegisteredNamesAndKeepsTheFirstOfADuplicate) {
  EXPECT_EQ(library->GetSpriteByName("Ball 99"), nullptr);
  EXPECT_EQ(library->GetSpriteByName(""), nullptr);
  // Supplies a second sprite under a name that is already taken. It is declared in the test's
  // scope, so it still exists when the lookup below runs.
  engine::SpriteLibrary other;
  ASSERT_TRUE(other.Parse(R"({"sprites": [{"name": "Ball 0", "shape": "rect"}]})", "test"));
  const engine::Sprite* first = library->GetSpriteByName("Ball 0");
  // Goes in behind the loaded entries. The check below compares pointers because both sprites
  // carry the same name.
  library->sprites.push_back(other.Find("Ball 0"));
  EXPECT_EQ(library->GetSpriteByName("Ball 0"), first);
}

// A hole skin with the Roll and Zoom values its animator must hold; both are false for a skin that
// sets neither.
struct HoleCase {
  const char* skin;
  bool roll, zoom;
};

class HoleSkinTest : public PieceSkinsTest, public ::testing::WithParamInterface<HoleCase> {};

TEST_P(HoleSkinTest, NameSetsTheSpriteAndTheAnimatorBools) {
  // Must come before SpawnStage, because the pieces take their skin when they are spawned.
  equipped["Hole"] = GetParam().skin;
  SpawnedStage stage = SpawnStage();
  for (GameObject* object : stage.holes) {
    auto* view = object->GetComponent<Hole>();
    // If the library lacks the name, this is null and the renderer must then hold no sprite
    // either.
    const engine::Sprite* expected = library->GetSpriteByName(GetParam().skin);
    EXPECT_EQ(view->SkinObs->sprite(), expected);
    EXPECT_EQ(view->animator->GetBool("Roll"), GetParam().roll) << GetParam().skin;
    EXPECT_EQ(view->animator->GetBool("Zoom"), GetParam().zoom) << GetParam().skin;
  }
}

INSTANTIATE_TEST_SUITE_P(Skins, HoleSkinTest,
                         ::testing::Values(HoleCase{"Hole 0", true, false}, HoleCase{"Hole 2", true, false},
                                           HoleCase{"Hole 4", true, false}, HoleCase{"Hole 5", true, false},
                                           HoleCase{"Hole 3", false, true}, HoleCase{"Hole 1", false, false},
                                           HoleCase{"Hole 6", false, false},
                                           HoleCase{"Hole 42", false, false}),
                         [](const auto& info) {
                           // GoogleTest allows no spaces in parameterized test names, so "Hole 0"
                           // becomes "Hole0". Each skin needs a space: without one, find returns
                           // npos and replace throws.
                           std::string n = info.param.skin;
                           return n.replace(n.find(' '), 1, "");
                         });

TEST_F(PieceSkinsTest, BallsWearTheBallSkinTheTargetsItsEnemyVariant) {
  equipped["Ball"] = "Ball 3";
  SpawnedStage stage = SpawnStage();
  EXPECT_EQ(Shown(stage.player->skinBall.get()), "Ball 3");
  for (auto* enemy : stage.enemies) EXPECT_EQ(Shown(enemy->skinBall.get()), "Ball 3Enemy");
  // A name without a sprite must clear the renderer, not leave "Ball 3" showing. SetSkin is called
  // by hand because these balls already exist.
  equipped["Ball"] = "Ball 77";
  stage.player->SetSkin();
  stage.enemies[0]->SetSkin();
  EXPECT_EQ(Shown(stage.player->skinBall.get()), "none");
  EXPECT_EQ(Shown(stage.enemies[0]->skinBall.get()), "none");
}

TEST_F(PieceSkinsTest, EquippingReskinsThePiecesFoundByTheirTags) {
  SpawnedStage stage = SpawnStage();
  Theme* theme = StageBuilder::CreateTheme(engine, nullptr, 5, 7);
  EXPECT_EQ(Shown(theme->SkinObs.get()), "Map 0");
  // Changes all four categories from what the pieces were spawned with, so a loop below that
  // missed its pieces would leave an old name showing.
  equipped = {{"Ball", "Ball 5"}, {"Map", "Map 4"}, {"Obstacle", "Obstacle 6"}, {"Hole", "Hole 3"}};
  // The component is used without a null check in these loops, so every object with a given tag
  // must carry the matching component.
  for (GameObject* o : engine.FindWithTag("Player"))
    o->GetComponent<OstrevStudio::Scripts::Entities::Player>()->SetSkin();
  for (GameObject* o : engine.FindWithTag("Enemy"))
    o->GetComponent<OstrevStudio::Scripts::Entities::Enemy>()->SetSkin();
  for (GameObject* o : engine.FindWithTag("Map")) o->GetComponent<Theme>()->SetSkin();
  for (GameObject* o : engine.FindWithTag("Obstacle")) o->GetComponent<Obstacle>()->SetSkin();
  for (GameObject* o : engine.FindWithTag("Hole")) o->GetComponent<Hole>()->SetSkin();
  EXPECT_EQ(Shown(stage.player->skinBall.get()), "Ball 5");
  for (auto* enemy : stage.enemies) EXPECT_EQ(Shown(enemy->skinBall.get()), "Ball 5Enemy");
  EXPECT_EQ(Shown(theme->SkinObs.get()), "Map 4");
  for (GameObject* o : stage.obstacles)
    EXPECT_EQ(Shown(o->GetComponent<Obstacle>()->SkinObs.get()), "Obstacle 6");
  for (GameObject* o : stage.holes) EXPECT_EQ(Shown(o->GetComponent<Hole>()->SkinObs.get()), "Hole 3");
  // Pieces spawned later read the stored skin themselves.
  StageBuilder::Clear(engine, stage);
  stage = SpawnStage();
  EXPECT_EQ(Shown(stage.obstacles[0]->GetComponent<Obstacle>()->SkinObs.get()), "Obstacle 6");
}

TEST_F(PieceSkinsTest, SpawnedPiecesKeepTheSceneContract) {
  SpawnedStage stage = SpawnStage();
  auto layer = [](const char* name) { return engine::Physics::NameToLayer(name); };
  for (auto* enemy : stage.enemies) {
    // Target balls and the player ball share one layer, so the tag is what tells them apart here.
    EXPECT_EQ(enemy->gameObject()->layer(), layer("Ball"));
    EXPECT_EQ(enemy->gameObject()->tag(), "Enemy");
  }
  GameObject* player = stage.player->gameObject();
  EXPECT_EQ(player->layer(), layer("Ball"));
  EXPECT_EQ(player->tag(), "Player");
  for (GameObject* ball : {player, stage.enemies[0]->gameObject()}) {
    auto* box = ball->GetComponent<engine::BoxCollider2D>();
    auto* body = ball->GetComponent<engine::Rigidbody2D>();
    // Stops the test before the null pointers would be used below.
    ASSERT_TRUE(box && body);
    EXPECT_TRUE(box->isTrigger());
    EXPECT_EQ(box->size(), engine::Vec2(1, 1));
    EXPECT_EQ(body->bodyType(), engine::Rigidbody2D::BodyType::Dynamic);
    EXPECT_EQ(body->gravityScale(), 0.0f);
    EXPECT_TRUE(body->fixedRotation());
  }
  for (GameObject* hole : stage.holes) {
    // Looks for the word inside the name, so a prefix or suffix on the spawned object is accepted.
    EXPECT_NE(hole->name().find("Hole"), std::string::npos);
    EXPECT_EQ(hole->layer(), layer("Hole"));
    EXPECT_EQ(hole->tag(), "Hole");
    EXPECT_TRUE(hole->GetComponent<engine::BoxCollider2D>()->isTrigger());
  }
  for (GameObject* obstacle : stage.obstacles) {
    EXPECT_NE(obstacle->name().find("Obstacle"), std::string::npos);
    EXPECT_EQ(obstacle->layer(), layer("Obstacle"));
    EXPECT_EQ(obstacle->tag(), "Obstacle");
  }
  // Cell (0, 2) stands at (0, 2, 0); the board's centre is (2, 3).
  EXPECT_EQ(stage.obstacles[0]->transform().position(), engine::Vec3(0, 2, 0));
  // Cells sit on whole coordinates starting at 0, so the centre is half of size minus one: (5 - 1)
  // / 2 = 2 and (7 - 1) / 2 = 3.
  EXPECT_EQ(StageBuilder::BoardCentre(5, 7), engine::Vec3(2, 3, 0));
}

// Uses plain TEST so that the fixture's SetUp installs no source and Get has to fall back to its
// defaults.
TEST(EquippedSkinDefault, WithoutPlayerDataTheDefaultSkinsAnswer) {
  EXPECT_EQ(EquippedSkin::Get("Ball"), "Ball 0");
  EXPECT_EQ(EquippedSkin::Get("Hole"), "Hole 0");
}

}  // namespace
