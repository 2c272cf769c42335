/*
 * Fills the detail panel for one puzzle and pays its reward. Setup keeps the record in data, which
 * Claim later works from, so a claim acts on the puzzle set up last. Whether the puzzle is
 * complete or claimed is read from the stored archive through Puzzle::ArchiveOf, not from the
 * state of the buttons. CloseTab passes control back to the collection screen.
 */
#include "metagame/puzzle/PuzzleDetail.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "foundation/analytics/GameEventTracker.h"
#include "foundation/widgets/AnimatedButton.h"
#include "foundation/widgets/ToastUIScript.h"
#include "gamedata/player/DataAPIController.h"
#include "gamedata/player/ProgressCommit.h"
#include "gamedata/player/PuzzleArchive.h"
#include "metagame/puzzle/AchieveScreen.h"
#include "metagame/puzzle/Puzzle.h"
#include "metagame/screens/LibrarySprite.h"

namespace {

void SetActive(engine::Component* c, bool on) {
  if (c) c->gameObject()->SetActive(on);
}

void SetActive(const engine::Ref<engine::GameObject>& o, bool on) {
  if (engine::GameObject* object = o.get()) object->SetActive(on);
}

}  // namespace

void PuzzleDetail::Awake() {
  engine::Ref<PuzzleDetail> self = ref<PuzzleDetail>();
  if (AnimatedButton* close = closeBtn.get())
    close->onClick().AddListener([self] {
      if (PuzzleDetail* d = self.get()) d->CloseTab();
    });
  if (AnimatedButton* claim = claimBtn.get())
    claim->onClick().AddListener([self] {
      if (PuzzleDetail* d = self.get()) d->Claim();
    });
}

void PuzzleDetail::CloseTab() {
  gameObject()->SetActive(false);
  // The claimed mark may have changed while the panel was open, so the cards are redrawn on the
  // way out.
  if (AchieveScreen* screen = parent.get()) screen->Setup();
}

void PuzzleDetail::Setup(const PuzzleConfigRecord& record, AchieveScreen* achieveScreen) {
  parent = achieveScreen ? achieveScreen->ref<AchieveScreen>() : engine::Ref<AchieveScreen>();
  // Must come before SetClaim, which takes the reward amount from data and not from its argument.
  data = record;
  if (engine::Text* label = puzzleName.get()) label->SetText(record.Name());
  SetClaim(record);
  LibrarySprite::Apply(icon.get(), record.Name());
  for (const auto& tile : images) LibrarySprite::Apply(tile.get(), record.Name());
  PickSize(record.Puzzle());
  ShowPuzzle(record);
}

void PuzzleDetail::SetClaim(const PuzzleConfigRecord& record) {
  const PuzzleArchive* archive = Puzzle::ArchiveOf(record);
  if (engine::Text* text = reward.get()) text->SetText("x" + std::to_string(data.Reward()));
  const bool isClaimed = archive && archive->claimed;
  const bool complete = archive && archive->fullCollect;
  if (engine::Text* text = title.get()) text->SetText(isClaimed || complete ? kDoneTitle : kCollectTitle);
  // An incomplete puzzle shows neither button, a complete one only the claim button, and a claimed
  // one only the claimed look.
  SetActive(claimBtn.get(), !isClaimed && complete);
  SetActive(claimedBtn.get(), isClaimed);
}

void PuzzleDetail::PickSize(int size) {
  SetActive(size2x2, size == 4);
  SetActive(size3x3, size != 4);
}

void PuzzleDetail::ShowPuzzle(const PuzzleConfigRecord& record) {
  Puzzle::ShowPieces(record.Puzzle() == 4 ? listSize2x2 : listSize3x3, Puzzle::ArchiveOf(record));
}

void PuzzleDetail::Claim() {
  DataAPIController* api = DataAPIController::Instance();
  // Without player data the archive is null as well, so the one guard below also protects the
  // later uses of api.
  PuzzleArchive* archive = api ? Puzzle::ArchiveOf(data) : nullptr;
  // Only a complete puzzle not yet claimed pays: a second press never pays twice.
  if (!archive || !archive->fullCollect || archive->claimed) return;
  const int coins = data.Reward();
  {
    // The commit lives until the end of this block, so the claimed flag and the coins belong to
    // the same commit and the toast comes after it. Moving either write out of the block would
    // separate them.
    ProgressCommit commit;
    GameEventTracker::LogPuzzleClaim(data.Id());
    api->AdvanceDailyTasks(DailyTaskType::PuzzlesClaimed, 1, DataAPIController::TaskAdvance::Capping);
    // Fetched again because the task update works on the player data; the pointer taken before the
    // commit is not relied on past it.
    archive = Puzzle::ArchiveOf(data);
    archive->claimed = true;
    api->UpdateArchieve(archive->name, *archive);
    api->AddGold(coins);
  }
  ToastUIScript::ShowToast("+" + std::to_string(coins));
  SetActive(claimBtn.get(), false);
  // Runs after the claim is stored, so the count is taken from the updated archives.
  api->SetBadge(api->CountFullCollect() > 0, DataAPIController::kPuzzleBadge);
  // The saved flag refreshes the collection's dot (the player data's event).
}
