#pragma once
// Runs the game binary as a player or a script would, and collects what it printed.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace testing_support {

struct ProgramRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

inline std::string readWhole(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// `args` is appended to the binary's path as it stands; quote arguments with spaces yourself.
inline ProgramRun runGame(const std::string& args, const std::string& tag = "run") {
  const std::string base = std::string(BM_BINARY_DIR) + "/test-" + tag + "-" + std::to_string(::getpid());
  const std::string cmd = std::string("'") + BM_GAME_BINARY + "' " + args + " >'" + base + ".out' 2>'" +
                          base + ".err' </dev/null";
  const int status = std::system(cmd.c_str());
  ProgramRun run;
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = readWhole(base + ".out");
  run.err = readWhole(base + ".err");
  std::remove((base + ".out").c_str());
  std::remove((base + ".err").c_str());
  return run;
}

}  // namespace testing_support
