/*
 * Plays child tweens along one shared timeline. The builder calls on Sequence fetch the editable
 * core and pass each child to SequenceCore::Add, which checks it, fixes its start time and keeps
 * the steps sorted. During play, Apply turns a run number and progress into a timeline position,
 * and Drive sends the children there. Callbacks can change or end the sequence in the middle of
 * this, so the loops test IsRunning after driving.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/tween/TweenCore.h"

namespace Engine {
namespace {
// A step of no length whose completion is the callback.
class CallbackCore : public TweenCore {
protected:
    void Apply(int64_t /*run*/, double /*progress*/, bool /*fire*/) override {}
};
} // namespace

class SequenceCore : public TweenCore {
public:
    ~SequenceCore() override {
        // Children are shared and may outlive the sequence, so their raw Parent pointers must not
        // be left dangling.
        for (Step& step : _steps) step.Core->Parent = nullptr;
    }

    double LastStart() const { return _lastStart; }

    void Add(std::shared_ptr<TweenCore> child, double at) {
        if (!Accepts(child.get())) return;
        // Written as a negation so that NaN is caught as well.
        if (!(at >= 0)) {
            Diagnostics::Error("a sequence step cannot start before the sequence; inserting at 0");
            at = 0;
        }
        if (child->Loops < 0) {
            Diagnostics::Error("a tween inside a sequence cannot loop forever; running it once");
            child->Loops = 1;
        }
        child->Parent = this;
        // A step that ends inside the timeline does not lengthen it: with length 5, a span of 2
        // inserted at 1 leaves 5.
        SetLength(std::max(Length(), at + child->Span()));
        // The start of the step added last, not of the latest one: after Insert at 1, Join also
        // starts at 1.
        _lastStart = at;
        // upper_bound places the step behind those with the same start, so they play in the order
        // they were added.
        auto place = std::upper_bound(_steps.begin(), _steps.end(), at,
                                      [](double time, const Step& step) { return time < step.At; });
        _steps.insert(place, {std::move(child), at});
    }

    void Extend(double seconds) {
        // Join after an interval starts where the interval begins: extending length 2 by 1 puts a
        // Join at 2 and an Append at 3.
        _lastStart = Length();
        SetLength(Length() + seconds);
    }

    void Rewind() override {
        TweenCore::Rewind();
        for (size_t i = _steps.size(); i-- > 0;) _steps[i].Core->Rewind();
        _time = 0;
        _run = 0;
    }

    void Release() override {
        TweenCore::Release();
        for (Step& step : _steps) {
            step.Core->Release();
            step.Core->Parent = nullptr;
        }
        _steps.clear();
    }

protected:
    void Apply(int64_t run, double progress, bool fire) override {
        // Measured from the start of the run, whichever way it plays. In a Yoyo run 1 of length 4,
        // progress 0.25 gives 1, which the last line turns into position 3.
        double inRun = progress * Length();
        while (_run < run) { // finish the runs stepped over
            // Each skipped run is driven to its own end, so a large step from run 0 to 2 still
            // fires the callbacks of the forward runs between.
            Drive(Forward(_run) ? Length() : 0, fire);
            if (!IsRunning()) return;
            // A backward run starts from where the forward one ended, so the steps are reset only
            // before a forward run.
            if (Forward(++_run)) RestartSteps();
        }
        Drive(Forward(run) ? inRun : Length() - inRun, fire);
    }

private:
    struct Step {
        std::shared_ptr<TweenCore> Core;
        double At;
    };

    bool Forward(int64_t run) const { return Loop == LoopType::Restart || run % 2 == 0; }

    bool Accepts(const TweenCore* child) const {
        const char* problem = nullptr;
        if (!child) problem = "an empty tween";
        else if (!child->IsRunning()) problem = "a tween that has ended";
        else if (child->Parent) problem = "a tween that is already in a sequence";
        // Walks up through the owners as well, because adding the outermost one, which has no
        // Parent, would close a cycle.
        for (const TweenCore* owner = this; owner && !problem; owner = owner->Parent)
            if (owner == child) problem = "a sequence to itself";
        if (problem) Diagnostics::Error(std::string("cannot add ") + problem + " to a sequence; skipped");
        return !problem;
    }

    // Moves the timeline to `time`: forwards in step order, backwards in reverse and silently.
    // Indices, not iterators: callbacks may add steps meanwhile.
    void Drive(double time, bool fire) {
        // An unchanged time counts as forward, so steps at 0 are reached by the first call even if
        // it stays at 0.
        bool forward = time >= _time;
        _time = time;
        if (forward) {
            // Sorting lets the loop stop at the first step still to come; EPSILON absorbs rounding
            // in the sums of start times.
            for (size_t i = 0; i < _steps.size() && _steps[i].At <= time + EPSILON; ++i) {
                TweenCore* core = _steps[i].Core.get();
                core->Goto(time - _steps[i].At, fire);
                // Release empties _steps, so nothing more may be driven once a callback has ended
                // the sequence.
                if (!IsRunning()) return;
            }
            return;
        }
        // In reverse, the earlier of two steps on the same value has the last word.
        for (size_t i = _steps.size(); i-- > 0;)
            if (_steps[i].Core->HasStarted()) _steps[i].Core->Goto(time - _steps[i].At, false);
    }

    // Every step back to its start value (the first step's wins) for another forward run.
    void RestartSteps() {
        // With steps moving a value from 0 to 5 and then 5 to 9, going backwards sets 5 first and
        // 0 last.
        for (size_t i = _steps.size(); i-- > 0;) {
            TweenCore& core = *_steps[i].Core;
            if (core.HasStarted()) core.Goto(0, false);
            core.Rewind();
        }
        _time = 0;
    }

    std::vector<Step> _steps; // ordered by start time, then by when added
    double _lastStart = 0;
    double _time = 0; // where the timeline stands
    int64_t _run = 0;
};

Sequence::Sequence(std::shared_ptr<TweenCore> core) : Tween(std::move(core)) {}

// The cast holds because the only constructor taking a core is private and used by
// Tweens::Sequence. The result can be null, so each builder call tests it.
SequenceCore* Sequence::Core() const { return static_cast<SequenceCore*>(Editable()); }

Sequence& Sequence::Append(Tween tween) {
    if (SequenceCore* core = Core()) core->Add(std::move(tween._core), core->Length());
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    if (SequenceCore* core = Core()) core->Add(std::move(tween._core), core->LastStart());
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, Tween tween) {
    if (SequenceCore* core = Core()) core->Add(std::move(tween._core), atSeconds);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    SequenceCore* core = Core();
    if (!core) return *this;
    if (!(seconds >= 0)) {
        Diagnostics::Error("a sequence interval must not be negative; skipped");
        return *this;
    }
    core->Extend(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    SequenceCore* core = Core();
    if (!core) return *this;
    auto step = std::make_shared<CallbackCore>();
    step->CompleteCallback = std::move(callback);
    // The callback takes no time, so a tween appended next gets the same start but is placed
    // behind it.
    core->Add(std::move(step), core->Length());
    return *this;
}

namespace Tweens {
Engine::Sequence Sequence() {
    auto core = std::make_shared<SequenceCore>();
    // Comes before the return, which moves `core` away.
    Adopt(core);
    return Engine::Sequence(std::move(core));
}
} // namespace Tweens

} // namespace Engine
