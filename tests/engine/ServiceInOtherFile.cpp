// A file-private service type with the same name as one in ServicesTest.cpp: the world must keep
// the two apart, as it does the SDK stand-ins' private State types.
#include <string>

#include "engine/runtime/World.h"

namespace Engine {
namespace {
struct FilePrivateState {
    std::string Text = "other file";
};
} // namespace

std::string& OtherFilesPrivateState() { return World::Current().Get<FilePrivateState>().Text; }

} // namespace Engine
