/*
 * Runs a playable level inside a test by owning an engine and stepping it by hand. The constructor
 * makes the player data, tables and toast; the setters then choose the level texts and stored
 * progress, which must happen before Build or Start, because the level list is chosen during
 * Build. Build makes the scene objects and passes them to LevelSceneWiring, which returns the
 * manager and controller. From there a test alternates Swipe, Frame and WaitAtRest with the query
 * methods, which read the live objects through the public pointers.
 */
#pragma once
// The main scene's board for the level tests: an in-memory preference store, the real design tables,
// the player data API, the piece templates with physics, the camera rig and dot grid, minimal HUD, end
// screen and tutorial objects, the scene root and the level controller, wired as the scene builder
// wires them. Drive it with fixed frames of 0.01 s; swipes go through the real input and detector.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/log/LogCapture.h"
#include "engine/physics/Physics.h"
#include "engine/pool/ObjectPool.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/audio/AudioManager.h"
#include "gamedata/player/DataAPIController.h"
#include "gamedata/player/DataModel.h"
#include "gamedata/player/DataPath.h"
#include "gamedata/player/PuzzleArchive.h"
#include "gamedata/player/RuleRandom.h"
#include "gamedata/tables/ConfigManager.h"
#include "gamedata/support/BuiltInTables.h"
#include "foundation/widgets/AnimatedButton.h"
#include "foundation/widgets/ToastUIScript.h"
#include "gameplay/endgame/UIEndGame.h"
#include "gameplay/entities/Coin.h"
#include "gameplay/entities/Enemy.h"
#include "gameplay/entities/MoveCodes.h"
#include "gameplay/entities/Player.h"
#include "gameplay/hud/HintControl.h"
#include "gameplay/hud/StageNode.h"
#include "gameplay/hud/StageUI.h"
#include "gameplay/hud/UIGamePlay.h"
#include "gameplay/input/SwipeDetector.h"
#include "gameplay/level/CameraFollow.h"
#include "gameplay/level/GameManager.h"
#include "gameplay/level/GroundSetting.h"
#include "gameplay/level/LevelController.h"
#include "gameplay/level/LevelSceneWiring.h"
#include "gameplay/level/UIManager.h"
#include "gameplay/skins/Theme.h"
#include "gameplay/templates/PieceTemplates.h"
#include "gameplay/tutorial/Tutorial.h"
#include "gameplay/tutorial/UITotorial.h"
#include "services/database/FirebaseCustom.h"
#include "foundation/support/TestAnalytics.h"
#include "gameplay/support/RecordingMetaGame.h"

namespace level_test {

using engine::GameObject;
using OstrevStudio::Scripts::GroundSetting;
using OstrevStudio::Scripts::SwipeDetector;
using OstrevStudio::Scripts::Entities::Enemy;
using OstrevStudio::Scripts::Entities::MoveCodes;
using OstrevStudio::Scripts::Entities::Player;
using OstrevStudio::Scripts::Manager::LevelController;

// In microseconds, the unit Step takes: Frame(100) advances the engine by one second.
constexpr int64_t kFrameUs = 10000;

// Always the first choice: the first puzzle, its first missing piece.
class FirstRandom : public RuleRandom {
 public:
  // Zero here and min below make each pick repeatable, so a test can name the exact puzzle piece
  // it expects.
  float Value() override { return 0; }
  int Range(int min, int /*maxExclusive*/) override { return min; }
};

class LevelWorld {
 public:
  // The texts a level list can be chosen from. For the two optional ones nullopt means the source
  // is absent, which is not the same as an empty string: an empty cache is still stored under its
  // key.
  struct Sources {
    std::optional<std::string> download;  // FirebaseCustom::levelData
    std::optional<std::string> cache;     // "DATALOCAL"
    std::string builtIn;                  // ConfigManager::dataLevel
  };

  // An empty folder keeps the store in memory; a folder puts it on disk there (prefs.db).
  explicit LevelWorld(const std::string& folder = "")
      : store_(folder.empty() ? std::make_unique<engine::Preferences>()
                              : std::make_unique<engine::Preferences>(folder)),
        prefs(*store_) {
    // Silences stderr for the life of the world; the destructor switches it on again, whatever the
    // setting was before.
    engine::Log::SetStderr(false);
    eng.AddModule(&input);
    eng.AddModule(&physics);
    GameObject* configObject = eng.CreateObject("ConfigManager");
    config = configObject->AddComponent<ConfigManager>();
    player_test::LoadBuiltInTables(*config);
    GameObject* dataObject = eng.CreateObject("DataAPIController");
    model = dataObject->AddComponent<DataModel>();
    data = dataObject->AddComponent<DataAPIController>();
    // The model and the random source are set before InitData, so whatever it reads, writes or
    // picks already goes through them.
    data->SetModel(model);
    data->SetRandom(&random);
    data->InitData();
    // Written after InitData so that it replaces whatever value the player data held by then. A
    // tutorial test switches it on again before Build.
    SetTutorial(false);
    cloud = eng.CreateObject("FirebaseCustom")->AddComponent<OstrevStudio::Scripts::FirebaseCustom>();
    eng.CreateObject("Audio")->AddComponent<AudioManager>();
    BuildToast();
  }
  ~LevelWorld() { engine::Log::SetStderr(true); }


  void SetTutorial(bool on) { model->UpdateData(DataPath::TUTORIAL, on); }
  void SetStoredLevel(int index) { model->UpdateData(DataPath::CURRENTLEVEL, index); }
  // Replaces all three sources together, so nothing from an earlier call stays behind: a missing
  // cache deletes the stored key instead of leaving the old text in place.
  void SetSources(const Sources& s) {
    cloud->levelData = s.download;
    if (s.cache)
      prefs.SetString("DATALOCAL", *s.cache);
    else
      prefs.DeleteKey("DATALOCAL");
    config->dataLevel = s.builtIn;
  }
  // Clears the download and the cache, so neither can take the place of the given text, not even a
  // cache that an earlier world left in the same preferences folder.
  void SetLevels(const std::string& builtIn) { SetSources({std::nullopt, std::nullopt, builtIn}); }

  // Builds the board, the panels and the controller; the controller chooses its level list now. The
  // first stage spawns in the next frame (Start()).
  void Build() {
    // Made first because the piece templates are built with a pointer to it.
    detector = eng.CreateObject("SwipeDetector")->AddComponent<SwipeDetector>();
    templates = PieceTemplates::Build(eng, detector);

    GameObject* rig = eng.CreateObject("CameraRig");
    GameObject* cameraObject = eng.CreateObject("Main Camera", rig);
    cameraObject->SetTag("MainCamera");
    camera = cameraObject->AddComponent<engine::Camera>();
    dot = eng.CreateTemplate("Dot");
    dot->AddComponent<engine::SpriteRenderer>();
    // The ground object has to exist before the follower can target it, and its GroundSetting is
    // then pointed back at the follower, so the two are linked in both directions.
    GameObject* groundObject = eng.CreateObject("Ground");
    follow = rig->AddComponent<CameraFollow>();
    follow->parent = rig->ref();
    follow->target = groundObject->ref();
    ground = groundObject->AddComponent<GroundSetting>();
    ground->cameraFollow = follow->ref<CameraFollow>();
    ground->dot = dot->ref();
    GameObject* themeObject = eng.CreateObject("Theme", groundObject);
    auto* themeRenderer = themeObject->AddComponent<engine::SpriteRenderer>();
    theme = themeObject->AddComponent<Theme>();
    theme->SkinObs = themeRenderer->ref<engine::SpriteRenderer>();

    GameObject* uiRoot = eng.CreateObject("UIManager");
    ui = uiRoot->AddComponent<UIManager>();
    BuildHud(uiRoot);
    BuildEndGame(uiRoot);
    BuildTutorial(uiRoot);

    // Wired as the scene builder wires its own parts.
    LevelSceneWiring::Parts parts;
    parts.uiRoot = uiRoot;
    parts.panels.ui = ui;
    parts.panels.hud = hud;
    parts.panels.endGame = end;
    parts.panels.tutorialDialog = dialog;
    parts.panels.inGameUI = inGameUI;
    parts.panels.tutorialOverlay = tutorialOverlay;
    parts.panels.tutorialText = tutorialText;
    parts.panels.disableTop = disableTop;
    parts.board = {ground, theme};
    parts.templates = templates;
    // The panels are linked before Wire runs. The manager and controller come only from its
    // result, so both members stay null until here and AtRest can't be called any earlier.
    LevelSceneWiring::LinkPanels(parts.panels);
    LevelSceneWiring::Wired wired = LevelSceneWiring::Wire(eng, parts);
    manager = wired.manager;
    controller = wired.controller;
  }

  // Build() and the first frame, in which the scene root spawns the first stage.
  void Start() {
    Build();
    Frame();
  }

  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) eng.Step(kFrameUs);
  }
  int64_t now() const { return eng.time().timeUs(); }

  // A swipe through the input: a touch down, then (a frame later) moved 300 pixels and lifted; the
  // detector fires in that second frame.
  void Swipe(int code) {
    // The end point is the start plus 300 times the direction of the code: a direction of (1, 0)
    // lifts the touch at (840, 900). The z part is ignored.
    const engine::Vec2 start{540, 900};
    const engine::Vec3 d = MoveCodes::Direction(code);
    const engine::Vec2 end{start.x + d.x * 300, start.y + d.y * 300};
    input.QueuePointer(0, engine::PointerAction::Down, start);
    // The touch down gets a frame of its own, so the move and the lift arrive in a later frame
    // than the press.
    Frame();
    // Move is queued before Up at the same point, so the pointer has already travelled when it is
    // lifted. Swipe returns after this second frame without waiting for the balls; follow it with
    // WaitAtRest to see the outcome.
    input.QueuePointer(0, engine::PointerAction::Move, end);
    input.QueuePointer(0, engine::PointerAction::Up, end);
    Frame();
  }

  // No ball of the stage is moving.
  bool AtRest() {
    // The player counts only while the pool has it spawned, so a moving flag left on a despawned
    // ball can't hold the stage back from rest.
    if (Player* p = controller->player.get())
      if (p->isMoving && eng.pool().IsSpawned(p->gameObject())) return false;
    // References whose enemy is gone are skipped. With no player and no enemies the stage counts
    // as at rest.
    for (const auto& ref : controller->enemies)
      if (Enemy* e = ref.get(); e && e->isMoving) return false;
    return true;
  }
  // Steps until the balls have been at rest for a few frames in a row; false after maxFrames.
  bool WaitAtRest(int maxFrames = 2000) {
    // Counts resting frames in a row and falls back to zero on any movement, so a single quiet
    // frame between two movements doesn't end the wait. Rest, rest, moving, rest, rest, rest
    // returns true on the sixth frame. A frame runs before each check, so success takes at least
    // three frames and a maxFrames below 3 returns false.
    int still = 0;
    for (int i = 0; i < maxFrames; ++i) {
      Frame();
      still = AtRest() ? still + 1 : 0;
      if (still >= 3) return true;
    }
    return false;
  }

  // Puzzle pieces found over every stored puzzle.
  int PiecesFound() {
    // Stays 0 when the model has no puzzle record. Pieces {true, false, true} in one puzzle and
    // {true} in another give 3.
    int found = 0;
    if (auto* puzzles =
            model->ReadData<engine::OrderedMap<std::string, PuzzleArchive>>(DataPath::PUZZLE_QUEST))
      for (auto& [name, record] : *puzzles)
        for (bool piece : record.pieces) found += piece ? 1 : 0;
    return found;
  }

  // Needs Build first, as do the other panel queries below, because end and hud are null until
  // then.
  bool EndScreenOpen() const { return end->container && end->container->activeSelf(); }
  // Asks for the container as well as the panel, since activeSelf is the object's own flag: a lose
  // panel left active inside a closed container must not count as shown.
  bool LoseShown() const { return EndScreenOpen() && end->losePanel && end->losePanel->activeSelf(); }
  bool WinShown() const { return EndScreenOpen() && end->winPanel && end->winPanel->activeSelf(); }
  // Gives the text the toast holds, whether or not the toast is visible at the moment.
  std::string ToastText() const { return toastText ? toastText->text() : ""; }
  bool HintShown() const { return hud->hintScreen && hud->hintScreen->activeSelf(); }

  // Member order matters: the store and the input outlive the engine; the physics world dies first.
  std::unique_ptr<engine::Preferences> store_;
  // Bound to *store_ in the constructor's initialiser list, so it must stay declared after store_.
  engine::Preferences& prefs;
  engine::Input input;
  engine::Engine eng;
  // Takes the engine in its constructor, so it has to be declared after eng; it is also destroyed
  // before it.
  analytics_test::TestAnalytics analytics{eng};
  engine::Physics physics;
  engine::LogCapture log;
  FirstRandom random;

  // The object pointers from here on are made through the engine and never deleted here. The
  // constructor fills those down to toastText.
  ConfigManager* config = nullptr;
  DataModel* model = nullptr;
  DataAPIController* data = nullptr;
  OstrevStudio::Scripts::FirebaseCustom* cloud = nullptr;
  // Constructed before the constructor's body runs, so its listeners are already in place for
  // events raised while the player data is set up.
  level_test::RecordingMetaGame metaGame;
  engine::Text* toastText = nullptr;

  // From here down the pointers are null until Build.
  SwipeDetector* detector = nullptr;
  PieceTemplates templates;
  engine::Camera* camera = nullptr;
  GameObject* dot = nullptr;
  CameraFollow* follow = nullptr;
  GroundSetting* ground = nullptr;
  Theme* theme = nullptr;
  UIManager* ui = nullptr;
  UIGamePlay* hud = nullptr;
  HintControl* hint = nullptr;
  StageUI* stageBar = nullptr;
  AnimatedButton* resetButton = nullptr;
  GameObject* inGameUI = nullptr;
  UIEndGame* end = nullptr;
  UITotorial* dialog = nullptr;
  Tutorial* tutorial = nullptr;
  GameObject* tutorialOverlay = nullptr;
  engine::Text* tutorialText = nullptr;
  GameObject* disableTop = nullptr;
  GameManager* manager = nullptr;
  LevelController* controller = nullptr;

 private:
  // Gives each UI object a RectTransform, which the builders below rely on when they fetch that
  // component and take its ref without a null check.
  static GameObject* UiObject(engine::Engine& e, const std::string& name, GameObject* parent) {
    GameObject* o = e.CreateObject(name, parent);
    o->AddComponent<engine::RectTransform>();
    return o;
  }

  void BuildToast() {
    GameObject* root = eng.CreateObject("Toast");
    // The root stays inactive until the script has its holder and text, so the script doesn't
    // become active with empty references.
    root->SetActive(false);
    GameObject* holder = UiObject(eng, "Holder", root);
    toastText = UiObject(eng, "Text", holder)->AddComponent<engine::Text>();
    auto* toast = root->AddComponent<ToastUIScript>();
    toast->goHolder = holder->ref();
    toast->txtContent = toastText->ref<engine::Text>();
    root->SetActive(true);
  }

  void BuildHud(GameObject* parent) {
    GameObject* root = UiObject(eng, "UIGamePlay", parent);
    hud = root->AddComponent<UIGamePlay>();
    hud->levelText = UiObject(eng, "LevelText", root)->AddComponent<engine::Text>()->ref<engine::Text>();
    GameObject* barObject = UiObject(eng, "StageUI", root);
    stageBar = barObject->AddComponent<StageUI>();
    // Each marker carries three child objects, one for each state a StageNode can show; the bar
    // itself keeps only the markers' RectTransforms.
    for (int i = 0; i < 6; ++i) {
      GameObject* marker = UiObject(eng, "Stage", barObject);
      auto* node = marker->AddComponent<StageNode>();
      node->current = eng.CreateObject("Current", marker)->ref();
      node->unCheck = eng.CreateObject("UnCheck", marker)->ref();
      node->finish = eng.CreateObject("Finish", marker)->ref();
      stageBar->stageNode.push_back(
          marker->GetComponent<engine::RectTransform>()->ref<engine::RectTransform>());
    }
    hud->stageUI = stageBar->ref<StageUI>();
    inGameUI = UiObject(eng, "InGame", root);
    // Sits under inGameUI, so hiding that object hides the reset button too.
    GameObject* reset = UiObject(eng, "Reset", inGameUI);
    resetButton = reset->AddComponent<AnimatedButton>();
    hud->resetMap = resetButton->ref<AnimatedButton>();
    GameObject* hintObject = UiObject(eng, "Hint", root);
    hint = hintObject->AddComponent<HintControl>();
    GameObject* strip = UiObject(eng, "Strip", hintObject);
    hint->root = strip->GetComponent<engine::RectTransform>()->ref<engine::RectTransform>();
    for (int i = 0; i < 10; ++i) hint->arrows.push_back(UiObject(eng, "Arrow", strip)->ref());
    // Starts hidden, so HintShown is false until the hint is opened.
    hintObject->SetActive(false);
    hud->hintScreen = hintObject->ref();
    // Comes last because HandTo copies the screen references the HUD holds at that moment. None
    // are assigned here, and with an empty one a recorded call reads "show store none hidden".
    metaGame.HandTo(*hud);
  }

  void BuildEndGame(GameObject* parent) {
    GameObject* root = UiObject(eng, "UIEndGame", parent);
    // Inactive while the references are filled in, as with the toast.
    root->SetActive(false);
    end = root->AddComponent<UIEndGame>();
    GameObject* container = UiObject(eng, "Container", root);
    GameObject* win = UiObject(eng, "Win", container);
    GameObject* lose = UiObject(eng, "Lose", container);
    end->container = container->ref();
    end->winPanel = win->ref();
    end->losePanel = lose->ref();
    end->titleWin = UiObject(eng, "TitleWin", win)->AddComponent<engine::Text>()->ref<engine::Text>();
    end->titleLose = UiObject(eng, "TitleLose", lose)->AddComponent<engine::Text>()->ref<engine::Text>();
    end->textCoin = UiObject(eng, "Coins", container)->AddComponent<engine::Text>()->ref<engine::Text>();
    end->firstStageLose = UiObject(eng, "FirstStage", lose)->ref();
    end->midStageLose = UiObject(eng, "MidStage", lose)->ref();
    // Each slot's text is a child of the slot, so switching a slot off hides its text with it.
    GameObject* slot1 = UiObject(eng, "Slot1", win);
    end->slot1 = slot1->ref();
    end->text1 = UiObject(eng, "Text1", slot1)->AddComponent<engine::Text>()->ref<engine::Text>();
    GameObject* slot2 = UiObject(eng, "Slot2", win);
    end->slot2 = slot2->ref();
    end->text2 = UiObject(eng, "Text2", slot2)->AddComponent<engine::Text>()->ref<engine::Text>();
    // Closed before the root is switched on again, so the end screen starts out hidden while its
    // script is active.
    container->SetActive(false);
    root->SetActive(true);
  }

  void BuildTutorial(GameObject* parent) {
    tutorialOverlay = UiObject(eng, "Tutorial", parent);
    tutorial = tutorialOverlay->AddComponent<Tutorial>();
    tutorial->arrow = UiObject(eng, "Arrow", tutorialOverlay)
                          ->GetComponent<engine::RectTransform>()
                          ->ref<engine::RectTransform>();
    disableTop = UiObject(eng, "DisableTop", parent);
    tutorialText = UiObject(eng, "TutorialText", disableTop)->AddComponent<engine::Text>();
    GameObject* root = UiObject(eng, "UITotorial", parent);
    dialog = root->AddComponent<UITotorial>();
    GameObject* dialogWin = UiObject(eng, "DialogWin", root);
    dialog->dialogWin = dialogWin->ref();
    dialog->title = UiObject(eng, "Title", dialogWin)->AddComponent<engine::Text>()->ref<engine::Text>();
    dialog->price = UiObject(eng, "Price", dialogWin)->AddComponent<engine::Text>()->ref<engine::Text>();
    // The same text object the wiring receives as tutorialText, held here as a GameObject
    // reference. It lies under disableTop, so hiding that hides the text as well.
    dialog->textTop = tutorialText->gameObject()->ref();
    // Only the window is closed; the root stays active, and the dialog component with it.
    dialogWin->SetActive(false);
  }
};

}  // namespace level_test
