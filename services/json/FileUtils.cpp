#include "services/json/FileUtils.h"

namespace Sloshkit {

bool FileUtils::FileExists(const std::string& path) { return Engine::Resources::LoadText(path).has_value(); }

} // namespace Sloshkit
