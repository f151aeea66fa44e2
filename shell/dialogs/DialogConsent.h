#pragma once
#include "engine/core/Object.h"
#include "shell/Popup.h"

namespace Engine {
class GameObject;
}

// The two consent questions, asked at a start while either is unanswered: may ads be
// personalised, may anonymous usage data be shared. Only the unanswered ones show, and the dialog
// closes once none is left. Its close button leaves them unanswered: no ad loads until the ads
// question is answered, and no usage data leaves the device until the usage one is; play goes on
// either way. It follows answers given anywhere else too (the settings, a script).
class DialogConsent : public Popup {
public:
    Engine::Ref<Engine::GameObject> AdsQuestion;
    Engine::Ref<Engine::GameObject> UsageQuestion;
    Engine::Ref<Engine::Button> ButtonPersonalised;
    Engine::Ref<Engine::Button> ButtonLimited;
    Engine::Ref<Engine::Button> ButtonShare;
    Engine::Ref<Engine::Button> ButtonDontShare;
    Engine::Ref<Engine::Button> ButtonClose;

    // Whether the start has anything to ask.
    static bool HasQuestions();
    void Show() override;

protected:
    void Awake() override;
    void Start() override;

private:
    void Refresh();
    void Personalised();
    void Limited();
    void Share();
    void DontShare();
};
