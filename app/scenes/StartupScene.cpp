#include "app/scenes/StartupScene.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/clock/DateTimePlayGame.h"
#include "foundation/clock/WorldTimeApi.h"
#include "gamedata/player/DataAPIController.h"
#include "gamedata/player/DataModel.h"
#include "app/startup/LoadingScreen.h"
#include "app/startup/SingletonLoaderScript.h"
#include "app/startup/StartupSceneManager.h"
#include "gamedata/tables/ConfigManager.h"
#include "foundation/widgets/ToastUIScript.h"
#include "services/ads/AdsManager.h"
#include "services/database/FirebaseCustom.h"
#include "services/prompts/InAppUpdateDialog.h"
#include "services/prompts/RateMeDialog.h"
#include "services/purchase/InAppPurchase.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

constexpr const char* kBuiltInLevels = "Levels/levels";
constexpr const char* kGameClips = "audio/game.json";
constexpr int kLoadingScreenOrder = 1000;
constexpr int kToastOrder = 2000;

// The effect clips' names, in SoundFX order.
const char* const kEffectClips[kSoundFXCount] = {
    "PopupOpen", "PopupClose", "ButtonClick", "AddCoin", "SubtractCoin", "ClaimDailyTask",
    "CoinItem",  "CoinPuzzle", "GameLose",    "GameWin", "Knock"};

const Color kBackground = Color::FromRgba8(24, 32, 56);
const Color kAccent = Color::FromRgba8(255, 196, 64);

engine::RectTransform* Rect(GameObject* o, Vec2 anchor, Vec2 position, Vec2 size) {
  auto* rect = o->AddComponent<engine::RectTransform>();
  rect->Set(anchor, anchor, {0.5f, 0.5f}, position, size);
  return rect;
}

// Covers the whole parent rect.
void Stretch(GameObject* o) {
  o->AddComponent<engine::RectTransform>()->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
}

engine::Text* Label(engine::Engine& e, GameObject* parent, const std::string& name, Vec2 anchor,
                    Vec2 position, Vec2 size, int fontSize, const std::string& text = "") {
  GameObject* o = e.CreateObject(name, parent);
  Rect(o, anchor, position, size);
  auto* label = o->AddComponent<engine::Text>();
  label->SetFontSize(fontSize);
  label->SetText(text);
  label->SetRaycastTarget(false);
  return label;
}

// The screen fades in as it shows and out on "Hide"; the hide state's end hides it.
engine::Animator::Controller LoadingAnimation() {
  engine::Animator::Controller c;
  c.states = {{"Show", 0.25f, false}, {"Shown", 0, true}, {"Hide", 0.4f, false}};
  c.transitions = {
      {"Show", "Shown", {}, true},
      {engine::Animator::kAnyState, "Hide", {{"Hide", engine::Animator::ConditionOp::If, 0}}, false}};
  c.defaultState = "Show";
  return c;
}

GameObject* LoadingScreenTemplate(engine::Engine& e) {
  GameObject* root = e.CreateTemplate("LoadingScreen");
  root->AddComponent<engine::Canvas>()->SetSortingOrder(kLoadingScreenOrder);
  root->AddComponent<engine::CanvasGroup>();
  root->AddComponent<engine::Animator>()->SetController(LoadingAnimation());

  GameObject* background = e.CreateObject("Background", root);
  Stretch(background);
  background->AddComponent<engine::Image>()->SetColor(kBackground);  // takes the pointer: nothing beneath

  engine::Text* title = Label(e, root, "Title", {0.5f, 0.5f}, {0, 360}, {1000, 200}, 140, "Knock Roll");
  title->SetBold(true);
  title->SetColor(kAccent);

  GameObject* bar = e.CreateObject("Bar", root);
  Rect(bar, {0.5f, 0.5f}, {0, -520}, {800, 44});
  bar->AddComponent<engine::Image>()->SetColor(Color::FromRgba8(52, 64, 98));
  GameObject* fill = e.CreateObject("Fill", bar);
  Stretch(fill);
  auto* fillImage = fill->AddComponent<engine::Image>();
  fillImage->SetColor(kAccent);
  fillImage->SetFillMethod(engine::Image::FillMethod::Horizontal);
  fillImage->SetFillAmount(0);

  // Left-aligned in a fixed box, so the growing dots do not shift the word.
  engine::Text* loading = Label(e, root, "Loading", {0.5f, 0.5f}, {60, -430}, {360, 80}, 56, "LOADING");
  loading->SetAlignment(engine::Text::Alignment::MiddleLeft);
  engine::Text* percent = Label(e, root, "Percent", {0.5f, 0.5f}, {0, -610}, {400, 80}, 48, "0%");
  engine::Text* version = Label(e, root, "Version", {1, 0}, {-170, 60}, {300, 60}, 36);
  version->SetAlignment(engine::Text::Alignment::MiddleRight);

  auto* screen = root->AddComponent<LoadingScreen>();
  screen->barFillImage = fillImage->ref<engine::Image>();
  screen->barFillImageParent = bar->ref();
  screen->txtLoading = loading->ref<engine::Text>();
  screen->txtLoadingPercent = percent->ref<engine::Text>();
  screen->txtVersion = version->ref<engine::Text>();
  return root;
}

GameObject* ConfigManagerTemplate(engine::Engine& e) {
  GameObject* root = e.CreateTemplate("ConfigManager");
  auto* config = root->AddComponent<ConfigManager>();
  if (std::optional<std::string> levels = engine::Assets::LoadText(kBuiltInLevels))
    config->dataLevel = std::move(*levels);
  else
    engine::Log::Error(std::string("the built-in level list ") + kBuiltInLevels + " is missing");
  return root;
}

GameObject* DataApiTemplate(engine::Engine& e) {
  GameObject* root = e.CreateTemplate("DataAPIController");
  auto* model = root->AddComponent<DataModel>();
  root->AddComponent<DataAPIController>()->SetModel(model);
  return root;
}

GameObject* WorldTimeTemplate(engine::Engine& e) {
  GameObject* root = e.CreateTemplate("WorldTimeApi");
  root->AddComponent<WorldTimeApi>()->apiUrl = WorldTimeApi::ConfiguredUrl();
  return root;
}

GameObject* AudioTemplate(engine::Engine& e) {
  GameObject* root = e.CreateTemplate("AudioManager");
  auto* manager = root->AddComponent<AudioManager>();
  auto library = std::make_shared<engine::AudioClipLibrary>();
  library->Load(kGameClips);
  manager->clips = library;
  manager->musicClips = {library->Find("Music")};
  for (const char* name : kEffectClips) manager->sfxClips.push_back(library->Find(name));

  GameObject* music = e.CreateObject("Music", root);
  auto* musicSource = music->AddComponent<engine::AudioSource>();
  musicSource->SetLoop(true);
  musicSource->SetVolume(0.5f);
  GameObject* sfx = e.CreateObject("Sfx", root);
  auto* sfxSource = sfx->AddComponent<engine::AudioSource>();
  manager->musicSource = musicSource->ref<engine::AudioSource>();
  manager->sfxSource = sfxSource->ref<engine::AudioSource>();
  return root;
}

GameObject* ToastTemplate(engine::Engine& e) {
  GameObject* root = e.CreateTemplate("Toast");
  root->AddComponent<engine::Canvas>()->SetSortingOrder(kToastOrder);
  GameObject* holder = e.CreateObject("Holder", root);
  Rect(holder, {0.5f, 0.5f}, {0, -640}, {920, 150});
  auto* back = holder->AddComponent<engine::Image>();
  back->SetColor(Color{0, 0, 0, 0.75f});
  back->SetRaycastTarget(false);  // a toast never takes the player's touches
  engine::Text* text = Label(e, holder, "Text", {0.5f, 0.5f}, {0, 0}, {880, 140}, 46);
  auto* toast = root->AddComponent<ToastUIScript>();
  toast->goHolder = holder->ref();
  toast->txtContent = text->ref<engine::Text>();
  return root;
}

template <class Manager>
GameObject* ManagerTemplate(engine::Engine& e, const std::string& name) {
  GameObject* root = e.CreateTemplate(name);
  root->AddComponent<Manager>();
  return root;
}

void BuildFailurePanel(engine::Engine& e, StartupSceneManager& driver) {
  GameObject* canvas = e.CreateObject("StartupCanvas");
  canvas->AddComponent<engine::Canvas>();
  GameObject* panel = e.CreateObject("Failure", canvas);
  Stretch(panel);
  panel->AddComponent<engine::Image>()->SetColor(Color::FromRgba8(72, 20, 28));
  engine::Text* text = Label(e, panel, "Message", {0.5f, 0.5f}, {0, 0}, {960, 600}, 52);
  panel->SetActive(false);
  driver.failurePanel = panel->ref();
  driver.failureText = text->ref<engine::Text>();
}

}  // namespace

void BuildStartupScene(engine::Engine& e) {
  GameObject* cameraObject = e.CreateObject("Main Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->AddComponent<engine::Camera>()->SetBackgroundColor(kBackground);

  // The cloud database client comes early: it must exist before the analytics back end's check passes.
  std::vector<GameObject*> managers = {
      LoadingScreenTemplate(e),
      ConfigManagerTemplate(e),
      DataApiTemplate(e),
      WorldTimeTemplate(e),
      ManagerTemplate<OstrevStudio::Scripts::FirebaseCustom>(e, "FirebaseCustom"),
      AudioTemplate(e),
      ToastTemplate(e),
      ManagerTemplate<AdsManager>(e, "AdsManager"),
      ManagerTemplate<InAppPurchase>(e, "InAppPurchase"),
      ManagerTemplate<InAppUpdateDialog>(e, "InAppUpdateDialog"),
      ManagerTemplate<RateMeDialog>(e, "RateMeDialog"),
  };
  GameObject* loaderObject = e.CreateObject("SingletonLoader");
  loaderObject->SetActive(false);
  auto* loader = loaderObject->AddComponent<SingletonLoaderScript>();
  for (GameObject* manager : managers) loader->templates.push_back(manager->ref());
  loaderObject->SetActive(true);

  GameObject* driverObject = e.CreateObject("StartupSceneManager");
  driverObject->SetActive(false);
  auto* driver = driverObject->AddComponent<StartupSceneManager>();
  driver->isEnableLog = true;
  BuildFailurePanel(e, *driver);
  driverObject->SetActive(true);

  e.CreateObject("DateTimePlayGame")->AddComponent<DateTimePlayGame>();
}
