#include "foundation/widgets/ToastUIScript.h"

#include "engine/core/CloneMap.h"
#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "foundation/helpers/ToolUtils.h"

ToastUIScript::ToastUIScript(const ToastUIScript& other)
    : engine::Component(other), goHolder(other.goHolder), txtContent(other.txtContent) {}

void ToastUIScript::Awake() {
  ToastUIScript* existing = Instance();
  if (!existing) {
    instance_ = ref<ToastUIScript>();
    if (engine::GameObject* holder = goHolder.get()) holder->SetActive(false);
  } else if (existing != this) {
    engine().Destroy(gameObject());
  }
  engine().DontDestroyOnLoad(gameObject());
}

void ToastUIScript::ShowToast(const std::string& sToast) {
  if (ToastUIScript* toast = Instance()) toast->Show(sToast);
}

void ToastUIScript::ShowToast(const std::string& sToast, float timeDelay) {
  ToastUIScript* toast = Instance();
  if (!toast) return;
  std::string message = sToast;
  toast->StartRoutine(ToolUtils::IEWait([message] { ShowToast(message); }, timeDelay));
}

void ToastUIScript::Show(const std::string& sToast) {
  engine::GameObject* holder = goHolder.get();
  if (holder) holder->SetActive(false);
  if (engine::Text* text = txtContent.get()) text->SetText(sToast);
  if (holder) holder->SetActive(true);
  StopRoutine(hideRoutine_);
  hideRoutine_ = StartRoutine(HideLater());
}

engine::Routine ToastUIScript::HideLater() {
  co_await engine::WaitRealSeconds{kShowSeconds};
  if (engine::GameObject* holder = goHolder.get()) holder->SetActive(false);
}

void ToastUIScript::RemapReferences(const engine::CloneMap& map) {
  map.Remap(goHolder);
  map.Remap(txtContent);
}
