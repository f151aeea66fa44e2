#pragma once
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Prefab.h"
#include "shell/base/BaseController.h"

namespace Engine {
class RectTransform;
}
class Popup;
class DialogLoad;
class DialogOption;
class DialogSetting;
class DialogShop;
class DialogConsent;

// Owns the shell's dialogs. Each is created from its template the first time it is asked for,
// placed under ParentDialog, and kept for the rest of the run.
class DialogManager : public BaseController {
public:
    std::vector<Engine::Ref<Popup>> ListDialogs; // every dialog created, in creation order
    Engine::Ref<Engine::RectTransform> ParentDialog;
    Engine::Prefab LoadPrefab;
    Engine::Prefab SettingPrefab;
    Engine::Prefab ShopPrefab;
    Engine::Prefab OptionPrefab;
    Engine::Prefab ConsentPrefab;

    // The dialog, created first when needed; null (with a log line) only when its template is
    // missing or does not build that dialog.
    ::DialogLoad* DialogLoad();
    ::DialogSetting* DialogSetting();
    ::DialogShop* DialogShop();
    ::DialogOption* DialogOption();
    ::DialogConsent* DialogConsent();

    // Has the dialog's art made while it is hidden, and kept made, so that its first frame on
    // screen is not slowed by it. Asked by whatever shows the way to the dialog.
    void PrepareAhead(Popup* dialog);

    void HideAllDialog();
    int GetNumberActiveDialog() const;

protected:
    void Update() override;

private:
    // Well inside the time art that goes undrawn is kept by the renderer.
    static constexpr float KEEP_READY_SECONDS = 2;

    template <typename T> T* Resolve(Engine::Ref<T>& cache, const Engine::Prefab& prefab, const std::string& field);
    Popup* createDialog(const Engine::Prefab& prefab);

    Engine::Ref<::DialogLoad> _dialogLoad;
    Engine::Ref<::DialogSetting> _dialogSetting;
    Engine::Ref<::DialogShop> _dialogShop;
    Engine::Ref<::DialogOption> _dialogOption;
    Engine::Ref<::DialogConsent> _dialogConsent;
    std::vector<Engine::Ref<Popup>> _ahead; // dialogs whose art is kept made while hidden
    float _sinceKept = 0;
};
