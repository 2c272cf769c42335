/*
 * Builds the start-up scene: a camera, a template for each manager, a loader that receives the
 * templates, and a driver with a panel for showing a failure. The small template functions each
 * create one manager and set the fields it needs. The loader and the driver are filled in while
 * their objects are inactive and switched on afterwards, so neither wakes half set up. The
 * services settings must be loaded before this runs, since the ad settings are read from them
 * here.
 */
#include "app/scenes/StartupScene.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/scenes/startup/AdsBuilder.h"
#include "app/scenes/startup/LoadingScreenBuilder.h"
#include "app/scenes/startup/NoConnectionBuilder.h"
#include "app/scenes/startup/RateMeBuilder.h"
#include "app/scenes/startup/ToastBuilder.h"
#include "app/scenes/startup/UpdateDialogBuilder.h"
#include "app/scenes/ui/Palette.h"
#include "app/scenes/ui/UiKit.h"
#include "app/startup/SingletonLoaderScript.h"
#include "app/startup/StartupSceneManager.h"
#include "engine/assets/Assets.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/clock/DateTimePlayGame.h"
#include "foundation/clock/WorldTimeApi.h"
#include "gamedata/player/DataAPIController.h"
#include "gamedata/player/DataModel.h"
#include "gamedata/tables/ConfigManager.h"
#include "gameplay/level/LevelListSource.h"
#include "metagame/spin/CoinManager.h"
#include "sdk/notifications/NotificationsKit.h"
#include "sdk/services/ServicesSettings.h"
#include "sdk/store/StoreKit.h"
#include "services/database/FirebaseCustom.h"
#include "services/notifications/Notification.h"
#include "services/prompts/InAppUpdateDialog.h"
#include "services/purchase/InAppPurchase.h"

namespace {

using engine::GameObject;

constexpr const char* kBuiltInLevels = "Levels/levels";
constexpr const char* kGameClips = "audio/game.json";

// The effect clips' names, in SoundFX order.
const char* const kEffectClips[kSoundFXCount] = {
    "PopupOpen", "PopupClose", "ButtonClick", "AddCoin", "SubtractCoin", "ClaimDailyTask",
    "CoinItem",  "CoinPuzzle", "GameLose",    "GameWin", "Knock"};

// A missing level list is logged but does not stop the build: the template is still returned, with
// dataLevel left as the component made it.
GameObject* ConfigManagerTemplate(engine::Engine& e) {
  GameObject* root = e.CreateTemplate("ConfigManager");
  auto* config = root->AddComponent<ConfigManager>();
  if (std::optional<std::string> levels = engine::Assets::LoadText(kBuiltInLevels))
    config->dataLevel = std::move(*levels);
  else
    engine::Log::Error(std::string("the built-in level list ") + kBuiltInLevels + " is missing");
  return root;
}

// The model is added first because the controller on the same object is handed a pointer to it.
GameObject* DataApiTemplate(engine::Engine& e) {
  GameObject* root = e.CreateTemplate("DataAPIController");
  auto* model = root->AddComponent<DataModel>();
  root->AddComponent<DataAPIController>()->SetModel(model);
  return root;
}

// The address is looked up once, when the template is built.
GameObject* WorldTimeTemplate(engine::Engine& e) {
  GameObject* root = e.CreateTemplate("WorldTimeApi");
  root->AddComponent<WorldTimeApi>()->apiUrl = WorldTimeApi::ConfiguredUrl();
  return root;
}

// Music and effects get separate sources on child objects, because looping and the half volume are
// meant for the music alone.
GameObject* AudioTemplate(engine::Engine& e) {
  GameObject* root = e.CreateTemplate("AudioManager");
  auto* manager = root->AddComponent<AudioManager>();
  auto library = std::make_shared<engine::AudioClipLibrary>();
  library->Load(kGameClips);
  // The manager shares ownership of the library, which would otherwise be destroyed when this
  // function returns.
  manager->clips = library;
  manager->musicClips = {library->Find("Music")};
  // A clip's place in the list is its SoundFX value, so "ButtonClick" has to land at index 2. An
  // entry is added for each name whatever Find returns, which keeps the later ones in place. When
  // kSoundFXCount grows, kEffectClips needs a name as well, or the array ends in a null pointer.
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

// Serves managers that need no fields set; one that does has its own function or builder.
template <class Manager>
GameObject* ManagerTemplate(engine::Engine& e, const std::string& name) {
  GameObject* root = e.CreateTemplate(name);
  root->AddComponent<Manager>();
  return root;
}

// The purchase service with the store kit it starts.
GameObject* PurchaseTemplate(engine::Engine& e) {
  GameObject* root = e.CreateTemplate("InAppPurchase");
  auto* kit = root->AddComponent<sdk::StoreKit>();
  root->AddComponent<InAppPurchase>()->storeKit = kit->ref<sdk::StoreKit>();
  return root;
}

// The notifications kit (which keeps its object across scene loads) and the component that listens to it.
GameObject* NotificationTemplate(engine::Engine& e) {
  // Kit and listener share one object, and the listener gets its reference to the kit here instead
  // of searching for it.
  GameObject* root = e.CreateTemplate("Notification");
  auto* kit = root->AddComponent<sdk::NotificationsKit>();
  root->AddComponent<Notification>()->kit = kit->ref<sdk::NotificationsKit>();
  return root;
}

// The simulated ad network's settings: the "ads" section of the services settings.
sdk::AdNetworkSettings AdsNetworkSettings(const sdk::ServicesSettings& services) {
  // With no "ads" section the network runs on the default settings.
  const nlohmann::json* section = services.Section("ads");
  return section ? sdk::AdNetworkSettings::FromJson(*section) : sdk::AdNetworkSettings{};
}

// A full-screen message for a start-up that cannot go on.
void BuildFailurePanel(const UiKit& kit, StartupSceneManager& driver) {
  // The panel starts hidden. The driver receives references to it and to its text, so that it can
  // fill in a message and show it when the start fails.
  GameObject* canvas = kit.engine().CreateObject("StartupCanvas");
  canvas->AddComponent<engine::Canvas>();
  GameObject* panel = kit.Stretched(canvas, "Failure");
  UiKit::Picture(panel, "", Palette::kFailure, true);
  engine::Text* text = kit.Label(panel, "Message", UiKit::kCentre, {0, 0}, {960, 600}, 52);
  panel->SetActive(false);
  driver.failurePanel = panel->ref();
  driver.failureText = text->ref<engine::Text>();
}

}  // namespace

void BuildStartupScene(engine::Engine& e) {
  const UiKit kit(e);
  GameObject* cameraObject = e.CreateObject("Main Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->AddComponent<engine::Camera>()->SetBackgroundColor(Palette::kStartupBackground);

  // The cloud database client comes early: it must exist before the analytics back end's check passes.
  // A download replaces the cached level list only when the level controller's reader takes it.
  OstrevStudio::Scripts::FirebaseCustom::SetLevelListCheck(&LevelListSource::ReadsAsLevelList);
  // A reference to the current settings, not a copy; the ad template takes both its key and its
  // network settings from it.
  const sdk::ServicesSettings& services = sdk::ServicesSettings::Current();
  // A braced list is evaluated from left to right, so the templates are built in the order
  // written, and the loader receives them in that order too. Moving a line changes both.
  std::vector<GameObject*> managers = {
      LoadingScreenBuilder::Build(kit),
      ConfigManagerTemplate(e),
      DataApiTemplate(e),
      WorldTimeTemplate(e),
      ManagerTemplate<OstrevStudio::Scripts::FirebaseCustom>(e, "FirebaseCustom"),
      AudioTemplate(e),
      ManagerTemplate<CoinManager>(e, "CoinManager"),
      ToastBuilder::Build(kit),
      AdsBuilder::Build(kit, services.adsAppKey, AdsNetworkSettings(services)),
      PurchaseTemplate(e),
      UpdateDialogBuilder::Build(kit),
      RateMeBuilder::Build(kit),
      NoConnectionBuilder::Build(kit),
      NotificationTemplate(e),
  };
  GameObject* loaderObject = e.CreateObject("SingletonLoader");
  // Adding the loader to an active object would wake it while its template list is still empty.
  loaderObject->SetActive(false);
  auto* loader = loaderObject->AddComponent<SingletonLoaderScript>();
  for (GameObject* manager : managers) loader->templates.push_back(manager->ref());
  loaderObject->SetActive(true);

  GameObject* driverObject = e.CreateObject("StartupSceneManager");
  // The same holds for the driver: its failure panel and text must be in place before it wakes, or
  // an early failure would have nowhere to be shown.
  driverObject->SetActive(false);
  auto* driver = driverObject->AddComponent<StartupSceneManager>();
  driver->isEnableLog = true;
  BuildFailurePanel(kit, *driver);
  driverObject->SetActive(true);

  // This component has no fields to fill first, so its object can be active from the start.
  e.CreateObject("DateTimePlayGame")->AddComponent<DateTimePlayGame>();
}
