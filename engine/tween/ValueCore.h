#pragma once
#include <functional>

#include "engine/core/Guard.h"
#include "engine/core/Math.h"
#include "engine/tween/TweenCore.h"

namespace Engine {

// A negative or NaN duration is logged and read as 0.
float CheckedDuration(float seconds);

inline float Interpolate(float a, float b, float t) { return Mathf::Lerp(a, b, t); }
inline Vector2 Interpolate(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
inline Vector3 Interpolate(Vector3 a, Vector3 b, float t) { return Mathf::Lerp(a, b, t); }
inline Color Interpolate(Color a, Color b, float t) { return Mathf::Lerp(a, b, t); }

// A tween of one value, read once at the start and written at every step. It heads for _toward
// and lands on _end; the two differ only where the path is chosen at the start (the shortest
// way round for angles).
template <typename T> class ValueCore : public TweenCore {
public:
    ValueCore(T end, float duration) : _end(end), _toward(end) { SetLength(CheckedDuration(duration)); }

protected:
    virtual T Read() = 0;
    virtual void Write(T value) = 0;

    void Begin() override { _start = Read(); }

    void Apply(int64_t run, double progress, bool /*fire*/) override {
        double t = Loop == LoopType::Yoyo && run % 2 == 1 ? 1 - progress : progress;
        if (t >= 1) Write(_end);
        else if (t <= 0) Write(_start);
        else Write(Interpolate(_start, _toward, Evaluate(EaseKind, static_cast<float>(t))));
    }

    T _start{};
    T _end;
    T _toward;
};

// Through a getter and a setter of the caller's, which may throw.
template <typename T> class FunctionCore : public ValueCore<T> {
public:
    FunctionCore(std::function<T()> getter, std::function<void(T)> setter, T end, float duration)
        : ValueCore<T>(end, duration), _getter(std::move(getter)), _setter(std::move(setter)) {}

    void Release() override {
        ValueCore<T>::Release();
        _getter = nullptr;
        _setter = nullptr;
    }

protected:
    T Read() override {
        T value{};
        if (_getter) Guard("tween getter", [this, &value] { value = _getter(); });
        return value;
    }
    void Write(T value) override {
        if (_setter) Guard("tween setter", [this, &value] { _setter(value); });
    }

private:
    std::function<T()> _getter;
    std::function<void(T)> _setter;
};

// A property of an engine component. Every read and write checks the component is alive: a
// callback of this very tween may have destroyed it since the step began.
template <typename C, typename T> class PropertyCore : public ValueCore<T> {
public:
    using Getter = T (*)(const C&);
    using Setter = void (*)(C&, T);

    PropertyCore(C& subject, Getter get, Setter set, T end, float duration)
        : ValueCore<T>(end, duration), _subject(&subject), _subjectId(subject.GetInstanceId()), _get(get), _set(set) {
        this->Target = _subjectId;
    }

protected:
    T Read() override { return Live() ? _get(*_subject) : T{}; }
    void Write(T value) override {
        if (Live()) _set(*_subject, value);
    }

private:
    bool Live() {
        if (ObjectDB::IsAlive(_subjectId)) return true;
        this->Kill(false); // its subject is gone: end silently
        return false;
    }

    C* _subject;
    ObjectId _subjectId;
    Getter _get;
    Setter _set;
};

} // namespace Engine
