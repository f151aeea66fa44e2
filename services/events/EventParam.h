#pragma once
#include <string>
#include <utility>

// One numeric parameter of an analytics event.
struct EventParam {
    std::string ParamName;
    float Value;

    EventParam(std::string paramName, float value) : ParamName(std::move(paramName)), Value(value) {}
};
