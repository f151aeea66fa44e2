/*
 * Keeps two yes-or-no answers in memory and in the preferences store, and tells listeners when one
 * is given. Readers combine the stored answer with the policy, which is looked at first and can
 * override it. The policy, the listeners and the cached answers share one state object belonging
 * to the current World, so they must be used while that World is current.
 */
#include "puzzle/progress/Consent.h"

#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/runtime/World.h"
#include "engine/store/PlayerPrefs.h"

namespace {
struct Listener {
    Engine::Ref<Engine::Object> Owner;
    std::function<void(Consent::Question, const std::string&)> Heard;
};
// The answers are read from the store once a run and written through: only this class writes them.
struct Answers {
    std::optional<bool> Ads, Usage;
};
struct State {
    Consent::Policy Policy;
    std::vector<Listener> Listeners;
    // Unset until the first question or answer needs it, which is different from being read and
    // holding no answers.
    std::optional<Answers> Read;
};
State& state() { return Engine::World::Current().Get<State>(); }

// The stored answer; anything but the two texts is no answer, and is said.
std::optional<bool> Stored(const std::string& key, const std::string& yes, const std::string& no) {
    if (!Engine::PlayerPrefs::HasKey(key)) return std::nullopt;
    const std::string text = Engine::PlayerPrefs::GetString(key);
    if (text == yes) return true;
    if (text == no) return false;
    Engine::Debug::LogWarning("[Consent] the store holds \"" + text + "\" under " + key + ", which answers nothing: asked again");
    return std::nullopt;
}

Answers& Current() {
    std::optional<Answers>& read = state().Read;
    if (!read) read = Answers{Stored(Consent::ADS_KEY, Consent::PERSONALISED, Consent::LIMITED), Stored(Consent::USAGE_KEY, Consent::YES, Consent::NO)};
    return *read;
}

// The cached answer changes first, so a listener that asks back already gets the new one. The
// policy is not consulted: in a child-directed game the answer is stored and told, yet the readers
// still return false.
void Answer(Consent::Question question, const std::string& key, const std::string& text, bool yes) {
    (question == Consent::Question::Ads ? Current().Ads : Current().Usage) = yes;
    Engine::PlayerPrefs::SetString(key, text);
    // The loop runs over a copy, since adding to the live list could reallocate it. A listener
    // added meanwhile first hears the next answer.
    std::vector<Listener> listeners = state().Listeners; // a listener may add another
    for (const Listener& listener : listeners)
        if (listener.Owner) listener.Heard(question, text);
    std::erase_if(state().Listeners, [](const Listener& listener) { return !listener.Owner; });
}
} // namespace

void Consent::SetPolicy(Policy policy) { state().Policy = policy; }

const Consent::Policy& Consent::CurrentPolicy() { return state().Policy; }

std::optional<bool> Consent::AdsPersonalised() {
    const Policy& policy = CurrentPolicy();
    if (policy.ChildDirected) return false;
    // With asking off, silence counts as yes, but a stored "limited" still gives false.
    if (!policy.Ask && !Current().Ads) return true;
    return Current().Ads;
}

std::optional<bool> Consent::UsageShared() {
    const Policy& policy = CurrentPolicy();
    if (policy.ChildDirected) return false;
    // The opposite default from ads: with asking off, silence counts as no, and a stored "yes"
    // still gives true.
    if (!policy.Ask && !Current().Usage) return false;
    return Current().Usage;
}

bool Consent::Asks(Question question) {
    const Policy& policy = CurrentPolicy();
    if (!policy.Ask || policy.ChildDirected) return false;
    // This negates the optional and not the answer inside it, so a stored refusal counts as
    // answered.
    return !(question == Question::Ads ? Current().Ads : Current().Usage);
}

void Consent::AnswerAds(bool personalised) { Answer(Question::Ads, ADS_KEY, personalised ? PERSONALISED : LIMITED, personalised); }

void Consent::AnswerUsage(bool shared) { Answer(Question::Usage, USAGE_KEY, shared ? YES : NO, shared); }

void Consent::OnAnswer(Engine::Ref<Engine::Object> owner, std::function<void(Question, const std::string&)> listener) {
    state().Listeners.push_back({std::move(owner), std::move(listener)});
}
