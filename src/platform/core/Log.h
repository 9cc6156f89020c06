#pragma once
// Log: the engine's one diagnostic sink.
//
// The game writes plain messages here when something goes wrong and carries on (a missing scene
// reference, an exhausted pool, a store that could not be opened). Engine subsystems write with
// their own name in front via `error()`. Those are warnings and errors: they go to standard error.
// Informational lines (`info()`: what a level starts with, developer notes) go only to the log file
// when one is open (`openFile`, the program puts it in the data directory), and to standard error
// as well when verbose. Warnings reach the file too. Tests install a `LogCapture` to read every
// line back, whatever its kind, and assert the exact texts.
//
// Everything here is called from the game thread only.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log {
 public:
  using Sink = std::function<void(std::string_view line)>;

  // One line, exactly as given. The game's own messages use this.
  static void write(std::string_view message);
  // A failure of an engine subsystem, written as "<subsystem>: <message>".
  static void error(std::string_view subsystem, std::string_view message);
  // An informational line: the log file, and standard error only when verbose.
  static void info(std::string_view message);

  // Starts (truncates) the log file at `path`; false, and a warning, when it cannot be written.
  static bool openFile(const std::string& path);
  static void closeFile();
  // Informational lines on standard error as well.
  static void setVerbose(bool verbose);

  // Replaces the sink and returns the previous one; an empty sink restores standard error.
  static Sink setSink(Sink sink);
  // Silences standard error output for lines that no capture consumes (headless runs keep stdout clean
  // either way, since logging never writes there).
  static void setQuiet(bool quiet);
};

// Records every line written while it lives. Nests: the inner capture sees lines first and passes
// nothing on, so a test sees exactly what its own code wrote.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& lines() const { return lines_; }
  // True when some line equals `line` exactly.
  bool has(std::string_view line) const;
  // True when some line contains `part`.
  bool contains(std::string_view part) const;
  // How many lines equal `line` exactly.
  int count(std::string_view line) const;
  void clear() { lines_.clear(); }

 private:
  std::vector<std::string> lines_;
  Log::Sink previous_;
};

}  // namespace engine
