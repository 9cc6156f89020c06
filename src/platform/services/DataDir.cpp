#include "platform/services/DataDir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace engine {
namespace {

constexpr const char* kGameFolder = "brindlemoor";

// An unset, empty or relative variable counts as absent: the XDG rules say a relative path must be
// ignored, and following one would scatter saves over whatever directory the game was started in.
const char* absoluteEnv(const char* name) {
  const char* value = std::getenv(name);
  return (value && value[0] == '/') ? value : nullptr;
}

std::filesystem::path homeDir() {
  if (const char* home = absoluteEnv("HOME")) return home;
  // Services and some launchers start the game without HOME; the password database still knows.
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
      found->pw_dir[0] == '/') {
    return found->pw_dir;
  }
  return {};
}

}  // namespace

std::filesystem::path defaultDataDir() {
  if (const char* dataHome = absoluteEnv("XDG_DATA_HOME")) return std::filesystem::path(dataHome) / kGameFolder;
  const std::filesystem::path home = homeDir();
  // Without any home the working directory is the only writable guess left.
  if (home.empty()) return std::filesystem::path(kGameFolder);
  return home / ".local" / "share" / kGameFolder;
}

}  // namespace engine
