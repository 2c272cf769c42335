/*
 * Opens a commit group on the controller's model when constructed and ends it on that same model
 * when destroyed.
 */
#include "gamedata/player/ProgressCommit.h"

#include "gamedata/player/DataAPIController.h"
#include "gamedata/player/DataModel.h"

ProgressCommit::ProgressCommit() {
  DataAPIController* data = DataAPIController::Instance();
  if (DataModel* model = data ? data->model() : nullptr) {
    model_ = engine::RefOf(model);
    model->BeginCommit();
  }
}

ProgressCommit::~ProgressCommit() {
  if (DataModel* model = model_.get()) model->EndCommit();
}
