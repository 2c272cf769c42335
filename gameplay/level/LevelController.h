#pragma once
#include <array>
#include <optional>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/pool/ObjectPool.h"
#include "engine/routine/Routine.h"
#include "gameplay/level/ILevelController.h"
#include "gameplay/level/LevelListSource.h"
#include "gameplay/models/Level.h"
#include "gameplay/solver/MapResolver.h"

namespace engine {
class GameObject;
}
namespace OstrevStudio::Scripts {
class GroundSetting;
}
namespace OstrevStudio::Scripts::Entities {
class BaseBall;
class Coin;
class Enemy;
class Player;
}  // namespace OstrevStudio::Scripts::Entities
class GameManager;
class LevelWinRules;
class StageUI;
class Theme;
class UIEndGame;
class UIGamePlay;
class UITotorial;

namespace OstrevStudio::Scripts::Manager {

// Plays the levels of the main scene. When created it chooses the level list (LevelListSource: the
// download, the cache, the built-in text, each tried in turn until one reads), wires itself to the end
// screen and the tutorial dialog and builds the stage bar. For each stage it clears the board, spawns
// the stage's pieces from the object pool, sets up the camera and dot grid, has the solver compute the
// hint sequence and starts the tutorial prompt. It collects the balls' reports (coins, puzzle pieces,
// moves against the hint, removals), decides that a stage is lost or passed, and after the last stage
// runs the level win.
//
// The stored level index is read through a bound check everywhere it indexes the list: an index past
// the end plays the last level, a negative one the first (both logged). A stage is passed at most once
// per spawn and at most once per frame, so a pending 0.5 s pass and a skip, or two skips, never pass
// two stages, and the level win runs once per won level. When the player ball and the last target ball
// leave the board in the same frame, the stage is passed: the loss is judged after the frame's
// updates, once every removal of the frame has been reported.
// The controller owns the pieces it spawned until ClearMap returns them; each goes back to the pool
// once per spawn. Main thread only.
class LevelController : public engine::Component, public ILevelController {
  ENGINE_COMPONENT(LevelController)

 public:
  static constexpr float kPassDelay = 0.5f;            // from the last target's removal to NextMap
  static constexpr float kTutorialPromptDelay = 0.3f;  // from a tutorial move to the next prompt

  // --- configured in the scene
  engine::Ref<GameManager> gameManager;
  engine::Ref<OstrevStudio::Scripts::GroundSetting> ground;
  engine::Ref<engine::GameObject> enemyPrefab;
  engine::Ref<Entities::Player> playerPrefab;
  engine::Ref<Entities::Coin> coinPrefab;
  engine::Ref<engine::GameObject> holePrefab;
  engine::Ref<engine::GameObject> obstaclePrefab;
  engine::Ref<engine::GameObject> puzzlePrefab;
  engine::Ref<Theme> mapSkin;

  // --- play state: a copy starts afresh
  engine::PlayState<std::vector<Models::Level>> levels;          // the parsed level list
  engine::PlayState<engine::Ref<engine::GameObject>> container;  // "Container", the board's pieces go under it
  engine::PlayState<engine::Ref<Entities::Player>> player;       // the current player ball
  engine::PlayState<std::vector<engine::Ref<Entities::Enemy>>> enemies;  // target balls still on the board
  engine::PlayState<std::vector<engine::Ref<Entities::Coin>>> coins;     // coins still on the board
  engine::PlayState<std::vector<engine::Ref<engine::GameObject>>> puzzles;
  engine::PlayState<std::vector<engine::Ref<engine::GameObject>>> holes;
  engine::PlayState<std::vector<engine::Ref<engine::GameObject>>> obstacles;
  engine::PlayState<int> currentMapIndex;    // 0-based stage within the level
  engine::PlayState<int> currentLevelIndex;  // 0-based level, re-read (bound-checked) at every spawn
  engine::PlayState<LevelListText> levelData;  // the level list text in use, shared with its source
  engine::PlayState<int> currentCoin;        // paid by the last level win (coins picked up plus bonus)
  engine::PlayState<int> coinRev;            // coins picked up since the last level win
  engine::PlayState<int> puzCount;           // puzzle pieces picked up since the last level win
  engine::PlayState<std::vector<int>> steps;  // the stage's hint sequence (move codes); empty when unsolved
  engine::PlayState<int> stepIndex;           // how many steps the player has followed in order
  engine::PlayState<std::string> dataLocal;   // unused
  engine::PlayState<MapResolver> mapResolver;

  // --- ILevelController
  // Reads levelData as the level list into levels; a text that does not read gives way to the next
  // source (logged). Logs the number of levels.
  void FetchLevels() override;
  // Spawns stage currentMapIndex of the stored level: drops pending delays, clears the board, spawns the
  // pieces, computes the hint sequence. Bound to the HUD's reset button.
  void SpawnMap() override;
  // Not implemented: each logs an error and does nothing.
  void ShowOneHint(engine::Vec2 playerPosition) override;
  void ShowAllHint(engine::Vec2 playerPosition) override;
  // The current stage is passed: spawns the next stage, or runs the level win after the last. Ignored
  // when this stage (this spawn) has been passed already or a stage was passed earlier in this frame.
  void NextMap() override;
  // Returns every piece to its pool and empties the piece lists.
  void ClearMap() override;
  // The level win; runs once per won level (a second call before the next spawn is ignored).
  void LevelPass(bool isTest) override;

  // As NextMap, with the level win's test figures.
  void NextMapTest();
  // The revive: reports the restart and respawns the current stage.
  void RestartStage();
  // Starts stage 0 of the stored level (bound-checked) with a fresh stage bar.
  void NextLevel();
  // Re-skins the player ball.
  void SetSkin();

  // --- handlers of the balls' reports
  // A ball left the board. The player's removal while targets remain is a loss, judged after this
  // frame's updates; the last target's removal schedules NextMap kPassDelay later.
  void OnDestroyEnemy(Entities::BaseBall* ball);
  void OnReceiveCoin(Entities::Coin* coin);
  void OnReceivePuzzle(engine::GameObject* puzzle);
  // Follows the move against the hint sequence; drives the tutorial prompt.
  void OnMove(int direc);
  // Clears the board and shows the lose screen (in the tutorial: respawns the stage at once).
  void OnLose();

  // --- state, for the scene and tests
  // Where levelData came from ("command line", "download", "cache", "built-in"); empty when nothing
  // could be read.
  const std::string& levelOrigin() const { return levelOrigin_; }
  bool passPending() const { return passRoutine_.valid(); }
  bool stagePassed() const { return stagePassed_; }

 protected:
  void Awake() override;
  // The debug shortcut, with the debug aids on (DebugFlags::dev): "c" grants one random puzzle piece.
  void Update() override;
  // Judges a loss reported during this frame.
  void LateUpdate() override;

 private:
  struct EnemyListener {
    engine::Ref<Entities::Enemy> enemy;
    int id = 0;
  };

  void PassStage(bool isTest);
  // The level to play: the stored level index (for a command-line list, this run's own position in
  // it), bound to the list (logged when it is out of it); 0 with no level.
  int PlayableLevelIndex() const;
  // Whether the list is the player's own (built in, cached or downloaded), whose position is stored.
  bool PlaysStoredList() const;
  // Step 12 of the level win: moves on from currentLevelIndex. The stored index never goes down (a
  // shorter list replays its last level and leaves the player's place); a command-line list moves only
  // this run's position.
  void StoreNextLevel(LevelWinRules& win);
  void BuildStageBar();
  void SubscribePlayer();
  void UnsubscribePlayer();

  UIGamePlay* Hud() const;
  UIEndGame* EndGame() const;
  UITotorial* TutorialDialog() const;
  StageUI* StageBar() const;
  bool TutorialActive() const;

  engine::PlayState<std::vector<LevelListSource::Text>> sources_;  // the level texts found at creation
  engine::PlayState<std::string> levelOrigin_;
  engine::PlayState<engine::RoutineHandle> passRoutine_;
  engine::PlayState<bool> stagePassed_;
  engine::PlayState<bool> levelPassed_;
  engine::PlayState<bool> playerLostPending_;
  engine::PlayState<uint64_t, UINT64_MAX> lastPassFrame_;
  // Pool tickets of this stage's pieces, by kind, so each goes back once per spawn.
  engine::PlayState<std::vector<engine::PoolTicket>> enemyTickets_;
  engine::PlayState<std::vector<engine::PoolTicket>> coinTickets_;
  engine::PlayState<std::vector<engine::PoolTicket>> holeTickets_;
  engine::PlayState<std::vector<engine::PoolTicket>> obstacleTickets_;
  engine::PlayState<std::vector<engine::PoolTicket>> puzzleTickets_;
  engine::PlayState<engine::PoolTicket> playerTicket_;
  engine::PlayState<std::vector<EnemyListener>> enemyListeners_;
  engine::PlayState<std::array<int, 4>> playerListeners_;
};

}  // namespace OstrevStudio::Scripts::Manager
