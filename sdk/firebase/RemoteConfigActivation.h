#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

// How fetched remote-configuration values become the active ones, key by key. Plain functions of
// their inputs: no engine world, no store.
namespace Firebase {

using ConfigValues = std::map<std::string, std::string>;
// Why a value of its key may not be used; none when it may.
using ValueCheck = std::function<std::optional<std::string>(const std::string& value)>;
using ValueChecks = std::map<std::string, ValueCheck>;

struct Refusal {
    std::string Key;
    std::string Value;
    std::string Reason;
};

struct Activation {
    ConfigValues Active;
    std::vector<Refusal> Refused; // in key order
};

// The values in use once `fetched` is activated over `inUse`: a key without a check, or whose value
// passes it, takes its fetched value; one that fails keeps its value in use (without one it has
// none, so its default applies). A key the fetched document no longer holds is dropped.
Activation ActivateValues(const ConfigValues& inUse, const ConfigValues& fetched, const ValueChecks& checks);

} // namespace Firebase
