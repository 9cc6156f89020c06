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

}  // namespace

void Log::write(std::string_view message) {
  if (const auto& sink = currentSink()) {
    sink(message);
    return;
  }
  if (!quietFlag()) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
  }
}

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
