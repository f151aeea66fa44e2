#pragma once
#include <string>
#include <vector>

namespace Engine {

// What the stand-ins did (a sound played, an address opened, an event logged, an ad shown), in
// order, for tests and the script driver's expect-count. Headless and in a window alike.
class Recorder {
public:
    struct Record {
        std::string Kind;   // "sound", "haptic", "open-url", ...
        std::string Detail; // clip path, pulse, address, name
        double Time;        // game clock time
    };
    static void Add(std::string kind, std::string detail = "");
    // How many records of this kind (and detail, when given) there are.
    static size_t Count(const std::string& kind, const std::string& detail = "");
    static const std::vector<Record>& Records();
    static void Clear();
    static std::string Report(); // "records:" and one indented line a record
};

} // namespace Engine
