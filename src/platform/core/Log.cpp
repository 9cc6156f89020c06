/*
 * Sends each line through emit(): an installed sink takes it alone, otherwise it goes to the open
 * log file and, as the flags allow, to standard error. The sink, flags and file live in
 * function-local statics, built at first use, so a line logged during another file's static
 * initialisation finds them ready. LogCapture swaps itself in as the sink and puts the previous
 * one back when it ends.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <string>

namespace engine {
namespace {

Log::Sink& currentSink() {
  static Log::Sink sink;
  return sink;
}

bool& quietFlag() {
  static bool quiet = false;
  return quiet;
}

bool& verboseFlag() {
  static bool verbose = false;
  return verbose;
}

struct LogFile {
  std::FILE* file = nullptr;
  ~LogFile() {
    if (file) std::fclose(file);
  }
};

LogFile& logFile() {
  static LogFile file;
  return file;
}

void emit(std::string_view message, bool bInfo) {
  if (const auto& sink = currentSink()) {
    sink(message);
    return;
  }
  if (std::FILE* file = logFile().file) {
    // The length is passed along because a string_view need not end in a null byte.
    std::fprintf(file, "%s%.*s\n", bInfo ? "" : "warning: ", static_cast<int>(message.size()), message.data());
    std::fflush(file);
  }
  // Quiet wins over verbose: with both set, nothing is printed here.
  if (!quietFlag() && (!bInfo || verboseFlag())) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
  }
}

}  // namespace

void Log::write(std::string_view message) { emit(message, false); }

void Log::info(std::string_view message) { emit(message, true); }

bool Log::openFile(const std::string& path) {
  closeFile();
  logFile().file = std::fopen(path.c_str(), "w");
  if (!logFile().file) {
    // The file is null here, so this warning can reach only the sink or standard error.
    error("Log", "could not write the log file " + path + "; informational lines are left out");
    return false;
  }
  return true;
}

void Log::closeFile() {
  if (logFile().file) std::fclose(logFile().file);
  logFile().file = nullptr;
}

void Log::setVerbose(bool verbose) { verboseFlag() = verbose; }

void Log::error(std::string_view subsystem, std::string_view message) {
  std::string line;
  line.reserve(subsystem.size() + 2 + message.size());
  line.append(subsystem).append(": ").append(message);
  write(line);
}

Log::Sink Log::setSink(Sink sink) {
  Sink previous = std::move(currentSink());
  currentSink() = std::move(sink);
  return previous;
}

void Log::setQuiet(bool quiet) { quietFlag() = quiet; }

LogCapture::LogCapture() {
  previous_ = Log::setSink([this](std::string_view line) { lines_.emplace_back(line); });
}

// The sink holds a pointer to this capture, so nested captures must end innermost first.
LogCapture::~LogCapture() { Log::setSink(std::move(previous_)); }

bool LogCapture::has(std::string_view line) const { return count(line) > 0; }

bool LogCapture::contains(std::string_view part) const {
  for (const auto& l : lines_) {
    if (l.find(part) != std::string::npos) return true;
  }
  return false;
}

int LogCapture::count(std::string_view line) const {
  int n = 0;
  for (const auto& l : lines_) n += (l == line) ? 1 : 0;
  return n;
}

}  // namespace engine
