/*
 * Draws one collection card and provides the archive lookup and piece display that the detail
 * panel uses too. Setup rewrites what the card shows from the record and its stored archive, so
 * the same call serves the first fill and later refreshes.
 */
#include "metagame/puzzle/Puzzle.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "gamedata/player/DataAPIController.h"
#include "gamedata/player/PuzzleArchive.h"
#include "metagame/puzzle/AchieveScreen.h"
#include "metagame/screens/LibrarySprite.h"

namespace {

void SetActive(const engine::Ref<engine::GameObject>& o, bool on) {
  if (engine::GameObject* object = o.get()) object->SetActive(on);
}

}  // namespace

// Returns null when there is no player data; callers must test for it.
PuzzleArchive* Puzzle::ArchiveOf(const PuzzleConfigRecord& record) {
  DataAPIController* data = DataAPIController::Instance();
  if (!data) return nullptr;
  if (PuzzleArchive* archive = data->GetArchieve(record.Name())) return archive;
  PuzzleArchive fresh;
  fresh.name = record.Name();
  // A negative piece count becomes 0, since the cast to size_t below would turn it into a huge
  // length.
  fresh.size = std::max(record.Puzzle(), 0);
  fresh.pieces.assign(static_cast<size_t>(fresh.size), false);
  data->UpdateArchieve(fresh.name, fresh);
  // Looked up again so that the caller gets the stored record, not the local one that ends with
  // this call.
  return data->GetArchieve(record.Name());
}

void Puzzle::ShowPieces(const std::vector<engine::Ref<engine::GameObject>>& frame, const PuzzleArchive* archive) {
  // Hiding everything first covers slots the archive has no entry for: with 4 entries and 9 slots,
  // the last 5 stay hidden.
  for (const auto& piece : frame) SetActive(piece, false);
  if (!archive) return;
  const size_t count = std::min(archive->pieces.size(), frame.size());
  for (size_t i = 0; i < count; ++i) SetActive(frame[i], archive->pieces[i]);
}

void Puzzle::Setup(const PuzzleConfigRecord& record, AchieveScreen* achieveScreen) {
  LibrarySprite::Apply(icon.get(), record.Name());
  if (engine::Text* label = nameLb.get()) label->SetText(record.Name());
  parent = achieveScreen ? achieveScreen->ref<AchieveScreen>() : engine::Ref<AchieveScreen>();
  detail = record;
  for (const auto& tile : iconPuzzle) LibrarySprite::Apply(tile.get(), record.Name());

  const PuzzleArchive* archive = ArchiveOf(record);
  SetActive(claimed, archive && archive->claimed);
  SetActive(size2x2, false);
  SetActive(size3x3, false);
  const bool small = record.Puzzle() == 4;
  SetActive(small ? size2x2 : size3x3, true);
  ShowPieces(small ? listSize2x2 : listSize3x3, archive);
}

void Puzzle::Update() { transform().SetLocalScale({1, 1, 1}); }
