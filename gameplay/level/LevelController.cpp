/*
 * Runs each stage from its spawn to a win or a loss. Awake reads the level list, hooks up the end
 * screen and tutorial dialog and settles the level index; SpawnMap rebuilds the board and listens
 * to the balls it placed. Their reports edit the piece lists and counters, and the enemies list
 * decides the outcome: once emptied it leads through PassStage to the next SpawnMap or to
 * LevelPass, while a player ball lost before that leads through LateUpdate to OnLose. Coin and
 * puzzle totals run across the stages of a level until LevelPass zeroes them, so SpawnMap leaves
 * them alone.
 */
#include "gameplay/level/LevelController.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/pool/ObjectPool.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/debug/DebugFlags.h"
#include "foundation/helpers/ToolUtils.h"
#include "gamedata/player/DataAPIController.h"
#include "gamedata/rules/LevelWinRules.h"
#include "foundation/widgets/ToastUIScript.h"
#include "gameplay/endgame/UIEndGame.h"
#include "gameplay/entities/BaseBall.h"
#include "gameplay/entities/Coin.h"
#include "gameplay/entities/Enemy.h"
#include "gameplay/entities/Player.h"
#include "gameplay/hud/StageUI.h"
#include "gameplay/hud/UIGamePlay.h"
#include "gameplay/level/GameManager.h"
#include "gameplay/level/GroundSetting.h"
#include "gameplay/level/UIManager.h"
#include "gameplay/models/LevelListJson.h"
#include "gameplay/skins/Theme.h"
#include "gameplay/templates/PieceTemplates.h"
#include "gameplay/templates/StageBuilder.h"
#include "gameplay/tutorial/Tutorial.h"
#include "gameplay/tutorial/UITotorial.h"
#include "foundation/analytics/GameEventTracker.h"

namespace OstrevStudio::Scripts::Manager {

using Entities::BaseBall;
using Entities::Coin;
using Entities::Enemy;
using Entities::Player;

namespace {

// Narrows a 64-bit sum by saturating instead of wrapping: 3,000,000,000 becomes 2,147,483,647.
int ClampToInt(int64_t value) {
  return static_cast<int>(
      std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

const std::string kPuzzleKey = "c";

}  // namespace

// ---------------------------------------------------------------- scene links

UIGamePlay* LevelController::Hud() const {
  // Each link may be unset, so the lookup stops at the first null and callers must check the
  // result.
  GameManager* gm = gameManager.get();
  UIManager* ui = gm ? gm->uiManager.get() : nullptr;
  return ui ? ui->uiGamePlay.get() : nullptr;
}

UIEndGame* LevelController::EndGame() const {
  GameManager* gm = gameManager.get();
  UIManager* ui = gm ? gm->uiManager.get() : nullptr;
  return ui ? ui->uiEndGame.get() : nullptr;
}

UITotorial* LevelController::TutorialDialog() const {
  GameManager* gm = gameManager.get();
  UIManager* ui = gm ? gm->uiManager.get() : nullptr;
  return ui ? ui->uITotorial.get() : nullptr;
}

StageUI* LevelController::StageBar() const {
  UIGamePlay* hud = Hud();
  return hud ? hud->stageUI.get() : nullptr;
}

// Without player data the tutorial counts as off.
bool LevelController::TutorialActive() const {
  DataAPIController* data = DataAPIController::Instance();
  return data && data->CheckTutorial();
}

// ---------------------------------------------------------------- creation

void LevelController::Awake() {
  sources_ = LevelListSource::Candidates();
  // FetchLevels takes its first text from levelData, so this must be set before the call below;
  // with no source at all it is an empty LevelListText.
  levelData = sources_.empty() ? LevelListText() : sources_.front().text;

  container = engine::RefOf(engine().CreateObject("Container", gameObject()));
  FetchLevels();

  // The listeners hold a Ref rather than this, and look the controller up on each call, so an
  // event raised after the controller is gone does nothing.
  engine::Ref<LevelController> self = ref<LevelController>();
  auto nextLevel = [self] {
    if (LevelController* c = self.get()) c->NextLevel();
  };
  if (UIEndGame* end = EndGame()) {
    end->onNextLevel.AddListener(nextLevel);
    end->restartStage.AddListener([self] {
      if (LevelController* c = self.get()) c->RestartStage();
    });
  }
  if (UITotorial* dialog = TutorialDialog()) dialog->onNextLevel.AddListener(nextLevel);

  // Needs FetchLevels to have run, since the bound is the size of levels and the choice of index
  // depends on levelOrigin_. BuildStageBar in turn indexes levels with the result.
  currentLevelIndex = PlayableLevelIndex();
  BuildStageBar();
}

void LevelController::FetchLevels() {
  // The text in levelData first, then the sources found after the one it came from.
  std::vector<LevelListSource::Text> texts;
  size_t next = 0;
  // If levelData is still the first source's text, that entry is used with its own origin and
  // skipped in the loop, so it is not parsed twice. Any other text goes first under the origin
  // "chosen", with all the sources behind it as fallbacks.
  if (!sources_.empty() && sources_.front().text == levelData) {
    texts.push_back(sources_.front());
    next = 1;
  } else {
    texts.push_back({"chosen", levelData});
  }
  for (size_t i = next; i < sources_.size(); ++i) texts.push_back(sources_[i]);

  LevelListSource::Result result = LevelListSource::Parse(texts);
  levels = std::move(result.levels);
  levelOrigin_ = std::move(result.origin);
  // An empty origin means nothing could be read; levelData then keeps the text it had.
  if (!levelOrigin_.empty()) levelData = std::move(result.text);
  engine::Log::Info("levels count " + std::to_string(levels.size()));
}

bool LevelController::PlaysStoredList() const {
  return levelOrigin_ != LevelListSource::kCommandLineOrigin;
}

int LevelController::PlayableLevelIndex() const {
  DataAPIController* data = DataAPIController::Instance();
  const std::optional<int>& place = LevelListSource::CommandLinePlace();
  // The command-line place counts only while the command-line list is in play and a place is set;
  // otherwise the player's stored level is used, or 0 without player data.
  const int stored = !PlaysStoredList() && place ? *place : data ? data->GetCurrentLevel() : 0;
  const int count = static_cast<int>(levels.size());
  // Must come before the upper bound check, where count - 1 would give -1 for an empty list.
  if (count == 0) return 0;
  if (stored < 0) {
    engine::Log::Warning("the stored level index " + std::to_string(stored) +
                         " is negative; level 1 is played");
    return 0;
  }
  // With 20 levels the valid indices are 0 to 19, so a stored 25 plays index 19. The stored value
  // itself is not changed here.
  if (stored >= count) {
    engine::Log::Warning("the stored level index " + std::to_string(stored) + " lies beyond the " +
                         std::to_string(count) + " levels of the list; the last level is played");
    return count - 1;
  }
  return stored;
}

void LevelController::BuildStageBar() {
  // Expects currentLevelIndex to be within the list; both callers take it from PlayableLevelIndex
  // just before.
  if (levels.empty()) return;
  if (StageUI* bar = StageBar())
    bar->SetUpStageNode(static_cast<int>(levels[static_cast<size_t>(currentLevelIndex)].maps.size()));
}

// ---------------------------------------------------------------- stages

void LevelController::SpawnMap() {
  // Stops a scheduled pass or tutorial prompt of the previous spawn, which would otherwise act on
  // the new stage. The handle is reset as well, because OnDestroyEnemy schedules no pass while it
  // is valid.
  StopAllRoutines();
  passRoutine_ = {};
  stagePassed_ = false;
  levelPassed_ = false;
  playerLostPending_ = false;
  if (GameManager* gm = gameManager.get()) gm->CheckTut();
  stepIndex = 0;
  // The old board goes before anything is checked, so a spawn that stops at one of the errors
  // below leaves no earlier pieces behind.
  ClearMap();

  if (levels.empty()) {
    engine::Log::Error("SpawnMap: there is no level to play");
    return;
  }
  currentLevelIndex = PlayableLevelIndex();
  const Models::Level& level = levels[static_cast<size_t>(currentLevelIndex)];
  // Only an index outside the level is put back to 0. Otherwise the stage is kept, which is how a
  // restart replays the current one and PassStage selects the next by raising the index first.
  if (currentMapIndex < 0 || currentMapIndex >= static_cast<int>(level.maps.size())) {
    engine::Log::Warning("stage index " + std::to_string(currentMapIndex) + " is not a stage of level " +
                         std::to_string(currentLevelIndex + 1) + "; its first stage is played");
    currentMapIndex = 0;
  }
  GameEventTracker::LogGameStartStage(currentLevelIndex, currentMapIndex);

  const Models::Map& map = level.maps[static_cast<size_t>(currentMapIndex)];
  if (OstrevStudio::Scripts::GroundSetting* board = ground.get()) board->SetUpGround(map.width, map.height);
  if (StageUI* bar = StageBar()) bar->SetCurrentNode(currentMapIndex);
  // The solver gets its own copy, read back from text.
  const std::string stageText = Models::LevelListJson::WriteMap(map);
  if (UIGamePlay* hud = Hud()) hud->UpdateLevel(currentLevelIndex);

  PieceTemplates templates;
  templates.enemy = enemyPrefab.get();
  templates.player = playerPrefab ? playerPrefab->gameObject() : nullptr;
  templates.coin = coinPrefab ? coinPrefab->gameObject() : nullptr;
  templates.hole = holePrefab.get();
  templates.obstacle = obstaclePrefab.get();
  templates.puzzle = puzzlePrefab.get();
  if (!templates.enemy || !templates.player || !templates.coin || !templates.hole || !templates.obstacle ||
      !templates.puzzle || !container) {
    engine::Log::Error("SpawnMap: a piece template or the board container is missing");
    return;
  }

  engine::ObjectPool& pool = engine().pool();
  SpawnedStage stage = StageBuilder::Spawn(engine(), templates, map, container.get(), gameObject());
  engine::Ref<LevelController> self = ref<LevelController>();
  // Each target is entered three times: the listener id for unsubscribing, the Ref that counts it
  // as still on the board, and the ticket for returning it. OnDestroyEnemy erases only the Ref, so
  // ClearMap can still deal with the other two.
  for (Enemy* enemy : stage.enemies) {
    const int id = enemy->onDestroyEnemy.AddListener([self](BaseBall* ball) {
      if (LevelController* c = self.get()) c->OnDestroyEnemy(ball);
    });
    enemyListeners_.push_back({engine::RefOf(enemy), id});
    enemies.push_back(engine::RefOf(enemy));
    enemyTickets_.push_back(pool.Ticket(enemy->gameObject()));
  }
  for (Coin* coin : stage.coins) {
    coins.push_back(engine::RefOf(coin));
    coinTickets_.push_back(pool.Ticket(coin->gameObject()));
  }
  for (engine::GameObject* piece : stage.puzzles) {
    puzzles.push_back(engine::RefOf(piece));
    puzzleTickets_.push_back(pool.Ticket(piece));
  }
  for (engine::GameObject* piece : stage.holes) {
    holes.push_back(engine::RefOf(piece));
    holeTickets_.push_back(pool.Ticket(piece));
  }
  for (engine::GameObject* piece : stage.obstacles) {
    obstacles.push_back(engine::RefOf(piece));
    obstacleTickets_.push_back(pool.Ticket(piece));
  }
  if (Theme* theme = mapSkin.get()) {
    theme->Cover(map.width, map.height);
    theme->SetSkin();
  }
  player = engine::RefOf(stage.player);
  playerTicket_ = pool.Ticket(stage.player->gameObject());
  // Reads player, so it has to follow the assignment above.
  SubscribePlayer();

  steps = mapResolver.StartResolve(stageText, nullptr);

  // The tutorial numbers levels from 1, so index 0 is passed as 1. The second argument is 1 at a
  // spawn and 2 after a move.
  if (TutorialActive())
    if (Tutorial* tutorial = Tutorial::Instance()) tutorial->PlayTut(currentLevelIndex + 1, 1);
}

void LevelController::SubscribePlayer() {
  Player* ball = player.get();
  if (!ball) return;
  engine::Ref<LevelController> self = ref<LevelController>();
  // The slot numbers pair each id with its event; UnsubscribePlayer relies on the same order, so
  // both must change together.
  playerListeners_[0] = ball->onDestroyEnemy.AddListener([self](BaseBall* b) {
    if (LevelController* c = self.get()) c->OnDestroyEnemy(b);
  });
  playerListeners_[1] = ball->onReceiveCoin.AddListener([self](Coin* coin) {
    if (LevelController* c = self.get()) c->OnReceiveCoin(coin);
  });
  playerListeners_[2] = ball->onReceivePuzzle.AddListener([self](engine::GameObject* piece) {
    if (LevelController* c = self.get()) c->OnReceivePuzzle(piece);
  });
  playerListeners_[3] = ball->onMove.AddListener([self](int direc) {
    if (LevelController* c = self.get()) c->OnMove(direc);
  });
}

void LevelController::UnsubscribePlayer() {
  if (Player* ball = player.get()) {
    ball->onDestroyEnemy.RemoveListener(playerListeners_[0]);
    ball->onReceiveCoin.RemoveListener(playerListeners_[1]);
    ball->onReceivePuzzle.RemoveListener(playerListeners_[2]);
    ball->onMove.RemoveListener(playerListeners_[3]);
  }
  // Cleared even when the ball no longer exists, so an id from an earlier spawn is never used on a
  // later ball.
  for (int& id : playerListeners_) id = 0;
}

void LevelController::ClearMap() {
  engine::ObjectPool& pool = engine().pool();
  // Pooled balls can be spawned again, and a listener left on one would report its next removal in
  // addition to the new listener.
  for (EnemyListener& listener : enemyListeners_)
    if (Enemy* enemy = listener.enemy.get()) enemy->onDestroyEnemy.RemoveListener(listener.id);
  enemyListeners_.clear();
  // A ticket recycles only the spawn it was taken for: pieces that went back by themselves (a removed
  // ball, a picked-up coin) are left alone, so each goes back once per spawn.
  for (auto* tickets : {&enemyTickets_, &coinTickets_, &holeTickets_, &obstacleTickets_, &puzzleTickets_}) {
    for (const engine::PoolTicket& ticket : *tickets) pool.Recycle(ticket);
    tickets->clear();
  }
  holes.clear();
  coins.clear();
  enemies.clear();
  obstacles.clear();
  puzzles.clear();
  if (player) {
    // Must run while player still points to the ball and before the ball goes back to the pool.
    // The Ref itself is not reset here; the next successful spawn replaces it.
    UnsubscribePlayer();
    pool.Recycle(playerTicket_);
  }
  playerTicket_ = {};
}

// ---------------------------------------------------------------- reports of the balls

void LevelController::OnReceiveCoin(Coin* coin) {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayOneHit(SoundFX::CoinItem);
  if (!coin) return;
  std::erase_if(coins, [coin](const engine::Ref<Coin>& c) { return c.get() == coin; });
  // Added in 64 bits and then clamped: 2,147,483,000 plus 1,000 would overflow an int, but stays
  // at 2,147,483,647 here.
  coinRev = ClampToInt(static_cast<int64_t>(coinRev) + coin->coin);
}

void LevelController::OnReceivePuzzle(engine::GameObject* puzzle) {
  puzCount += 1;
  std::erase_if(puzzles, [puzzle](const engine::Ref<engine::GameObject>& p) { return p.get() == puzzle; });
}

void LevelController::OnMove(int direc) {
  // With steps {2, 0} and stepIndex 0, move 2 advances the hint and makes the index 1. Move 3
  // instead closes the hint and leaves the index at 0, so a later 2 still matches. Once the
  // sequence is used up, or when it is empty, moves leave the hint alone.
  if (stepIndex < static_cast<int>(steps.size())) {
    UIGamePlay* hud = Hud();
    if (direc == steps[static_cast<size_t>(stepIndex)]) {
      if (hud) hud->MoveHint();
      stepIndex += 1;
    } else if (hud) {
      hud->OpenHint(false);
    }
  }
  if (!TutorialActive()) return;
  GameManager* gm = gameManager.get();
  if (gm && gm->tutorial) gm->tutorial->SetActive(false);
  // The overlay was just hidden for this move. It comes back while at most one step has been
  // followed; from the second followed step on it stays hidden until the next spawn.
  if (stepIndex <= 1)
    ToolUtils::DelayFunction(
        this,
        [this] {
          GameManager* manager = gameManager.get();
          if (manager && manager->tutorial) manager->tutorial->SetActive(true);
          if (Tutorial* tutorial = Tutorial::Instance()) tutorial->PlayTut(currentLevelIndex + 1, 2);
        },
        kTutorialPromptDelay);
}

void LevelController::OnDestroyEnemy(BaseBall* ball) {
  if (!ball) return;
  // Compared as BaseBall pointers, the type the report carries. An empty player Ref gives null,
  // which cannot match because ball is not null here.
  if (ball == static_cast<BaseBall*>(player.get())) {
    // Judged in LateUpdate: a target removed later in this frame still passes the stage.
    if (!enemies.empty()) playerLostPending_ = true;
    return;
  }
  if (enemies.empty()) return;
  auto it = std::find_if(enemies.begin(), enemies.end(), [ball](const engine::Ref<Enemy>& e) {
    return static_cast<BaseBall*>(e.get()) == ball;
  });
  if (it == enemies.end()) return;  // not a target of this stage
  enemies.erase(it);
  // Only the removal that empties the list schedules a pass. With two targets left, the first
  // removal returns here and the second goes on; a stage already passed by a skip schedules
  // nothing.
  if (!enemies.empty() || stagePassed_ || passRoutine_.valid()) return;
  passRoutine_ = ToolUtils::DelayFunction(
      this,
      [this] {
        // Reset before NextMap, because PassStage stops any routine whose handle is still valid,
        // and that would be the one now running.
        passRoutine_ = {};
        NextMap();
      },
      kPassDelay);
}

void LevelController::LateUpdate() {
  if (!playerLostPending_) return;
  playerLostPending_ = false;
  // If the player leaves with one target left, the flag is set; if that target follows in the same
  // frame, the list is empty by now and the pass it scheduled stands. In the opposite order the
  // flag is never set.
  if (enemies.empty()) {
    engine::Log::Info("the player ball left in the frame the last target ball did: the stage is passed");
    return;
  }
  // Reported before OnLose, whose tutorial branch respawns the stage and reads the level index
  // again.
  GameEventTracker::LogGameLose(currentLevelIndex, currentMapIndex);
  OnLose();
}

void LevelController::OnLose() {
  // On the lose screen the board stays empty until the next spawn. In the tutorial branch SpawnMap
  // clears again, which finds the piece lists already empty.
  ClearMap();
  UIEndGame* end = EndGame();
  if (end) end->currentLv = currentLevelIndex + 1;
  if (TutorialActive())
    SpawnMap();
  else if (end)
    end->Show(false, false, currentCoin);
  if (end) end->FirstStage(currentMapIndex == 0);
}

// ---------------------------------------------------------------- passing

void LevelController::NextMap() { PassStage(false); }

void LevelController::NextMapTest() { PassStage(true); }

void LevelController::PassStage(bool isTest) {
  if (levels.empty()) return;
  const uint64_t frame = engine().time().frameCount();
  // Both checks are needed. SpawnMap resets stagePassed_, so without the frame check a second call
  // in the same frame would pass the stage just spawned: two skips in frame 900 would go from
  // stage 0 to stage 2. lastPassFrame_ starts at the largest value, so a pass in frame 0 is not
  // refused.
  if (stagePassed_ || frame == lastPassFrame_) {
    engine::Log::Warning("a second pass of the same stage is ignored");
    return;
  }
  stagePassed_ = true;
  lastPassFrame_ = frame;
  // A skip during the 0.5 s delay overtakes the scheduled pass. After the last stage no SpawnMap
  // follows to stop that routine, so it is stopped here.
  if (passRoutine_.valid()) StopRoutine(passRoutine_);
  passRoutine_ = {};

  if (UIGamePlay* hud = Hud()) hud->OpenHint(false);
  if (AudioManager* audio = AudioManager::Instance()) audio->Vibrate();
  engine::Log::Info("next map ");
  // Reported before the index moves, so the event names the stage just passed.
  GameEventTracker::LogGamePassStage(currentLevelIndex, currentMapIndex);

  const int stages = static_cast<int>(levels[static_cast<size_t>(currentLevelIndex)].maps.size());
  // With 3 stages, indices 0 and 1 move on to the next, and index 2 falls through to the level
  // win.
  if (currentMapIndex < stages - 1) {
    currentMapIndex += 1;
    SpawnMap();
    return;
  }
  GameManager* gm = gameManager.get();
  if (gm && gm->tutorial) gm->tutorial->SetActive(false);
  LevelPass(isTest);
}

void LevelController::LevelPass(bool isTest) {
  if (levels.empty()) return;
  if (levelPassed_) {
    engine::Log::Warning("the level win of this level has run already");
    return;
  }
  // Set before any reward is given. PassStage has its own guard, but LevelPass can also be called
  // directly; only SpawnMap clears the flag.
  levelPassed_ = true;
  // Every record the win changes (pieces, badge, tasks, coins, level) is stored in one commit.
  LevelWinRules win;
  currentLevelIndex = std::clamp<int>(currentLevelIndex, 0, static_cast<int>(levels.size()) - 1);

  // 1.
  GameEventTracker::LogGameWinLevel(currentLevelIndex);
  engine::Log::Info(isTest ? "True" : "False");

  // 2. Everything the level placed, picked up or not.
  const Models::Level& level = levels[static_cast<size_t>(currentLevelIndex)];
  // Coins and targets are summed over all stages in 64 bits and clamped to int only when handed
  // on.
  int64_t placedCoins = 0;
  int placedPieces = 0;
  int64_t targets = 0;
  for (const Models::Map& map : level.maps) {
    targets += static_cast<int64_t>(map.ballsTarget.size());
    if (map.coins)
      for (const auto& coin : *map.coins) placedCoins += coin.coin;
    if (map.puzzles) placedPieces += static_cast<int>(map.puzzles->size());
  }
  win.GrantPieces(placedPieces);

  // 3.-5.
  currentCoin = LevelWinRules::Earned(coinRev, level.coin);
  UIEndGame* end = EndGame();
  if (end) {
    end->currentLv = currentLevelIndex + 1;
    if (isTest)
      end->SetReward(ClampToInt(placedCoins), placedPieces);
    else
      end->SetReward(coinRev, puzCount);
  }

  // 6.-7.
  // The saved flag refreshes the collection's dot (the player data's event).
  win.MarkPuzzleBadge(placedPieces, puzCount);
  win.GrantPieces(puzCount);

  // 8. The screen opens before anything else is stored.
  if (TutorialActive()) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayOneHit(SoundFX::GameWin);
    if (UITotorial* dialog = TutorialDialog()) dialog->Win(currentLevelIndex + 1, currentCoin);
  } else if (end) {
    end->Show(true, currentLevelIndex < static_cast<int>(levels.size()), currentCoin);
  }

  // 9.-10.
  win.AdvanceTasks(ClampToInt(targets), puzCount, currentCoin);
  win.PayCoins(LevelWinRules::Earned(coinRev, level.coin));

  // 11.-12. After the last level the stored index stays on it, so it is replayed.
  if (currentLevelIndex >= static_cast<int>(levels.size()) - 1) {
    ToastUIScript::ShowToast("Max level completed");
    currentLevelIndex -= 1;
  }
  StoreNextLevel(win);

  // 13.
  coinRev = 0;
  puzCount = 0;
}

void LevelController::StoreNextLevel(LevelWinRules& win) {
  if (!PlaysStoredList()) {
    // CommandLinePlace returns a reference, so this write is what PlayableLevelIndex reads at the
    // next spawn. The player's stored level is not touched.
    LevelListSource::CommandLinePlace() = currentLevelIndex + 1;
    return;
  }
  win.StoreNextLevel(currentLevelIndex);
}

// ---------------------------------------------------------------- other operations

void LevelController::RestartStage() {
  // Only the report differs from a plain reset: SpawnMap keeps currentMapIndex, so the same stage
  // comes back.
  GameEventTracker::LogGameRestartStage(currentLevelIndex, currentMapIndex);
  SpawnMap();
}

void LevelController::NextLevel() {
  if (UIGamePlay* hud = Hud()) hud->OpenHint(false);
  DataAPIController* data = DataAPIController::Instance();
  // Stands only when the list is empty, where nothing is spawned. Otherwise the bounded index
  // below replaces it, taken from this run's own place for a command-line list.
  currentLevelIndex = data ? data->GetCurrentLevel() : 0;
  if (levels.empty()) return;
  currentLevelIndex = PlayableLevelIndex();
  BuildStageBar();
  // SpawnMap keeps any valid stage index, so without this the new level would begin at the stage
  // where the last one ended.
  currentMapIndex = 0;
  SpawnMap();
}

void LevelController::SetSkin() {
  if (Player* ball = player.get()) ball->SetSkin();
}

void LevelController::ShowOneHint(engine::Vec2 /*playerPosition*/) {
  engine::Log::Error("LevelController::ShowOneHint is not implemented");
}

void LevelController::ShowAllHint(engine::Vec2 /*playerPosition*/) {
  engine::Log::Error("LevelController::ShowAllHint is not implemented");
}

void LevelController::Update() {
  // A cheat: only among the debug aids.
  if (!DebugFlags::dev) return;
  engine::Input* input = engine::Input::Current();
  if (!input || !input->GetKeyDown(kPuzzleKey)) return;
  if (DataAPIController* data = DataAPIController::Instance()) data->RandomPuzzle();
}

}  // namespace OstrevStudio::Scripts::Manager
