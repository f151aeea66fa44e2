/*
 * Builds each dialog from its template on first request and returns the same one afterwards. The
 * typed accessors go through Resolve, which gets an inactive object from createDialog, checks that
 * it is the dialog asked for and fills the cache. ListDialogs serves hiding and counting, while
 * _ahead names the dialogs whose art Update prepares again every KEEP_READY_SECONDS while they are
 * hidden.
 */
#include "shell/DialogManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "shell/Popup.h"
#include "shell/dialogs/DialogConsent.h"
#include "shell/dialogs/DialogLoad.h"
#include "shell/dialogs/DialogOption.h"
#include "shell/dialogs/DialogSetting.h"
#include "shell/helpers/DialogScaler.h"
#include "shell/shop/DialogShop.h"

::DialogLoad* DialogManager::DialogLoad() { return Resolve(_dialogLoad, LoadPrefab, "LoadPrefab"); }

::DialogSetting* DialogManager::DialogSetting() { return Resolve(_dialogSetting, SettingPrefab, "SettingPrefab"); }

::DialogShop* DialogManager::DialogShop() { return Resolve(_dialogShop, ShopPrefab, "ShopPrefab"); }

::DialogOption* DialogManager::DialogOption() { return Resolve(_dialogOption, OptionPrefab, "OptionPrefab"); }

::DialogConsent* DialogManager::DialogConsent() { return Resolve(_dialogConsent, ConsentPrefab, "ConsentPrefab"); }

// The cache is filled only after the cast succeeds, so a failed request leaves it empty and the
// next call tries again. The field name serves the log lines only.
template <typename T> T* DialogManager::Resolve(Engine::Ref<T>& cache, const Engine::Prefab& prefab, const std::string& field) {
    if (cache) return cache.Get();
    if (!prefab) {
        Engine::Debug::LogError("DialogManager: " + field + " is not set");
        return nullptr;
    }
    Popup* created = createDialog(prefab);
    if (!created) return nullptr;
    T* dialog = dynamic_cast<T*>(created);
    if (!dialog) {
        Engine::Debug::LogError("DialogManager: " + field + " '" + prefab.Name + "' builds a different dialog");
        // createDialog has just appended this popup, so the last entry is the one to drop.
        ListDialogs.pop_back();
        Engine::Destroy(&created->GetGameObject());
        return nullptr;
    }
    cache = dialog;
    return dialog;
}

Popup* DialogManager::createDialog(const Engine::Prefab& prefab) {
    Engine::GameObject* object = Engine::Instantiate(prefab);
    object->SetActive(false);
    if (!ParentDialog) Engine::Debug::LogError("DialogManager: ParentDialog is not set; the dialog goes under DialogManager");
    object->SetParent(ParentDialog ? &ParentDialog->GetGameObject() : &GetGameObject(), false);
    Popup* popup = object->GetComponent<Popup>();
    if (!popup) {
        Engine::Debug::LogError("DialogManager: the template '" + prefab.Name + "' has no Popup");
        Engine::Destroy(object);
        return nullptr;
    }
    // On a wide screen a dialog grows to use it.
    object->AddComponent<DialogScaler>()->Panel = popup->Group;
    // Listed only once the Popup is known to exist, so an object destroyed above never gets in.
    ListDialogs.push_back(popup);
    return popup;
}

void DialogManager::PrepareAhead(Popup* dialog) {
    // Null is accepted, so an accessor's result can be passed straight in. A dialog already listed
    // is left to Update.
    if (!dialog || std::find(_ahead.begin(), _ahead.end(), dialog) != _ahead.end()) return;
    _ahead.push_back(dialog);
    dialog->PrepareArt();
}

void DialogManager::Update() {
    // Unscaled, so slowing or stopping game time does not delay the upkeep.
    _sinceKept += Engine::Time::UnscaledDeltaTime();
    if (_sinceKept < KEEP_READY_SECONDS) return;
    _sinceKept = 0;
    // Entries whose dialog is gone must go first, because the loop below dereferences without a
    // test.
    std::erase_if(_ahead, [](const Engine::Ref<Popup>& dialog) { return !dialog; });
    for (const Engine::Ref<Popup>& dialog : _ahead)
        if (!dialog->GetGameObject().ActiveSelf()) dialog->PrepareArt();
}

void DialogManager::HideAllDialog() {
    for (const Engine::Ref<Popup>& dialog : ListDialogs)
        if (dialog && dialog->GetGameObject().ActiveSelf()) dialog->Hide();
}

int DialogManager::GetNumberActiveDialog() const {
    int active = 0;
    for (const Engine::Ref<Popup>& dialog : ListDialogs)
        if (dialog && dialog->GetGameObject().ActiveSelf()) ++active;
    return active;
}
