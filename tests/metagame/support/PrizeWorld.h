/*
 * Assembles a complete, playable prize machine so that tests can press it and step through a play.
 * The constructor builds the lock, then the reward window, then the machine that refers to both,
 * and ends with one frame so the machine can start. The machine takes its kicks from `kicks` and
 * the window its prizes from `draws`, so scripting the prizes does not disturb the shake. A test
 * fills `draws.values` before its first press.
 */
#pragma once
// The store's prize machine built in code on the store world: a machine panel with a dynamic ball and a
// static wall on the physics world, two carriers, the drop ends 600 canvas units apart, a shadow, and
// the reward window with its target point, shine and flares; one lock object for both, as the scene
// gives it. Linear curves; the draws come from a seeded source and a scripted prize draw.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/random/Random.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gamedata/support/ScriptedRandom.h"
#include "metagame/prize/ItemSpin.h"
#include "metagame/prize/RewardWindow.h"
#include "metagame/prize/SlotMachine.h"
#include "metagame/support/StoreWorld.h"

namespace prize_test {

// Keeps addresses of its own members in the engine, the window and the machine, so an instance
// must stay where it was built.
class PrizeWorld {
 public:
  explicit PrizeWorld(const std::string& folder) : store(folder) {
    engine::Engine& e = store.world.eng;
    // Registered before the bodies are created, so the ball and the wall are made with the physics
    // world in place.
    e.AddModule(&physics);
    engine::GameObject* root = store.root;

    lock = Node(root, "Lock");
    lock->SetActive(false);

    windowObject = Node(root, "RewardWindow", {0, 0}, {1080, 1920});
    window = windowObject->AddComponent<RewardWindow>();
    auto* group = windowObject->AddComponent<engine::CanvasGroup>();
    // The window object stays active, but its group starts invisible and takes no input, so
    // showing it is left to the window itself.
    group->SetAlpha(0);
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
    window->group = group->ref<engine::CanvasGroup>();
    target = Node(windowObject, "Target", {0, 300});
    // Twice the carriers' scale, so taking on the target's scale makes a visible difference.
    target->transform().SetLocalScale({2, 2, 1});
    engine::GameObject* shine = Node(windowObject, "Shine");
    auto* shineGroup = shine->AddComponent<engine::CanvasGroup>();
    shineGroup->SetAlpha(0);
    window->shineGroup = shineGroup->ref<engine::CanvasGroup>();
    flares = Node(windowObject, "Flares");
    window->flares = flares->ref();
    window->rewardTargetPosition = target->ref();
    window->lockScreen = lock->ref();
    window->store = store.store->ref<StoreScreen>();
    window->random = &draws;

    machineObject = Node(root, "PrizeMachine", {0, 0}, {900, 900});
    machine = machineObject->AddComponent<SlotMachine>();
    engine::GameObject* ballObject = e.CreateObject("Ball", machineObject);
    ballObject->transform().SetLocalPosition({500, 500, 0});
    ballObject->AddComponent<engine::CircleCollider2D>()->SetRadius(0.5f);
    ball = ballObject->AddComponent<engine::Rigidbody2D>();
    engine::GameObject* wallObject = e.CreateObject("Wall", machineObject);
    // The wall's top is at 490.5 and the ball's bottom at 499.5, so 9 units lie between them and
    // the ball begins the test free of contact.
    wallObject->transform().SetLocalPosition({500, 490, 0});
    wallObject->AddComponent<engine::BoxCollider2D>()->SetSize({20, 1});
    wall = wallObject->AddComponent<engine::Rigidbody2D>();
    wall->SetBodyType(engine::Rigidbody2D::BodyType::Static);
    // Differs from the ball's 1, which lets a test see that each body gets its own gravity back
    // after the shake.
    wall->SetGravityScale(0.5f);

    start = Node(machineObject, "Start", {0, 300});
    end = Node(machineObject, "End", {0, -300});
    for (int i = 0; i < 2; ++i) {
      // Carriers rest at x = 0 and x = 100, both at y = 300, the height tests expect once a prize
      // has been put back.
      engine::GameObject* carrier = Node(machineObject, "Carrier" + std::to_string(i), {100.0f * i, 300});
      auto* spin = carrier->AddComponent<ItemSpin>();
      spin->icon = Node(carrier, "Icon")->AddComponent<engine::Image>()->ref<engine::Image>();
      spin->name = Node(carrier, "Label")->AddComponent<engine::Text>()->ref<engine::Text>();
      machine->options.push_back({carrier->ref()});
      carriers[i] = carrier;
    }
    shadow = Node(machineObject, "Shadow")->AddComponent<engine::Image>();
    // Three different colour values, so a change to anything but the alpha would show.
    shadow->SetColor({0.2f, 0.3f, 0.4f, 1});
    machine->shadow = shadow->ref<engine::Image>();
    machine->parent = store.store->ref<StoreScreen>();
    machine->lockScreen = lock->ref();
    machine->rewardWindow = window->ref<RewardWindow>();
    machine->minShuffleSpeed = 2;
    machine->maxShuffleSpeed = 4;
    // A constant 1, so kicks are not weakened from one to the next and their speed stays between 2
    // and 4.
    machine->powerOverIteration = engine::AnimationCurve::Linear(0, 1, 1, 1);
    // Straight from 0 to 1: halfway through the drop the carrier is at y = 0 and the shadow's
    // alpha is 0.5.
    machine->dropAnimationCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    machine->shadowAlphaOverDrop = engine::AnimationCurve::Linear(0, 0, 1, 1);
    machine->startDropPosition = start->ref();
    machine->endDropPosition = end->ref();
    machine->random = &kicks;
    // Must follow all the wiring above, because the start reads it; bodies or carriers added later
    // would be missed.
    store.Steps(1);  // the machine's start: the bodies are found, the carriers hidden
  }

  void Steps(int frames) { store.Steps(frames); }
  DataAPIController& api() { return store.api(); }

  store_test::StoreWorld store;
  engine::Physics physics;  // after the world: it goes first, before the objects let go of it
  engine::Random kicks{7};
  player_test::ScriptedRandom draws;
  engine::GameObject* lock = nullptr;
  engine::GameObject* windowObject = nullptr;
  RewardWindow* window = nullptr;
  engine::GameObject* target = nullptr;
  engine::GameObject* flares = nullptr;
  engine::GameObject* machineObject = nullptr;
  SlotMachine* machine = nullptr;
  engine::Rigidbody2D* ball = nullptr;
  engine::Rigidbody2D* wall = nullptr;
  engine::GameObject* start = nullptr;
  engine::GameObject* end = nullptr;
  engine::GameObject* carriers[2] = {};
  engine::Image* shadow = nullptr;

 private:
  engine::GameObject* Node(engine::GameObject* parent, const std::string& name, engine::Vec2 at = {0, 0},
                           engine::Vec2 size = {100, 100}) {
    engine::GameObject* o = store.world.eng.CreateObject(name, parent);
    // With anchors and pivot all at the centre, `at` runs from the middle of the parent to the
    // middle of the node.
    o->AddComponent<engine::RectTransform>()->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, at, size);
    return o;
  }
};

}  // namespace prize_test
