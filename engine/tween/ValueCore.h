#pragma once
#include <functional>

#include "engine/core/Math.h"
#include "engine/scene/Lifecycle.h"
#include "engine/tween/TweenCore.h"

namespace Engine {

// A negative or NaN duration is logged and read as 0.
float CheckedDuration(float seconds);

inline float Interpolate(float a, float b, float t) { return Mathf::Lerp(a, b, t); }
inline Vector2 Interpolate(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
inline Vector3 Interpolate(Vector3 a, Vector3 b, float t) { return Mathf::Lerp(a, b, t); }
inline Color Interpolate(Color a, Color b, float t) { return Mathf::Lerp(a, b, t); }

// A tween of one value through a getter and a setter. It heads for Toward and lands on End;
// the two differ only where the path is chosen at the start (the shortest way round for angles).
template <typename T> class ValueCore : public TweenCore {
public:
    ValueCore(std::function<T()> getter, std::function<void(T)> setter, T end, float duration)
        : _getter(std::move(getter)), _setter(std::move(setter)), _end(end), _toward(end), _duration(CheckedDuration(duration)) {}

    double Length() const override { return _duration; }

    void Release() override {
        TweenCore::Release();
        _getter = nullptr;
        _setter = nullptr;
    }

protected:
    void Begin() override {
        if (_getter) _start = _getter();
    }

    void Apply(int64_t run, double inRun, bool /*fire*/) override {
        double t = _duration > 0 ? inRun / _duration : 1.0;
        if (Loop == LoopType::Yoyo && run % 2 == 1) t = 1 - t;
        T value = t >= 1 ? _end : t <= 0 ? _start : Interpolate(_start, _toward, Evaluate(EaseKind, static_cast<float>(t)));
        if (_setter) Lifecycle::Guard("tween setter", [this, &value] { _setter(value); });
    }

    std::function<T()> _getter;
    std::function<void(T)> _setter;
    T _start{};
    T _end;
    T _toward;
    float _duration;
};

} // namespace Engine
