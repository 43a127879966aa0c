/*
 * Sends log entries to one replaceable, process-wide sink, and lets a CaptureSink take its place
 * for a while to record them. One mutex guards the current sink and the minimum level; each
 * CaptureSink has another for its own entries.
 */
#include "platform/engine/base/log.h"

#include <cstdio>

namespace engine {
namespace {
std::mutex gSinkMutex;
LogLevel gMinimum = LogLevel::Info;
// Created on first use, so logging during static initialisation finds a sink too. Callers hold
// gSinkMutex while using the reference.
LogSink& CurrentSink() {
  static LogSink sink = Log::DefaultSink();
  return sink;
}
}  // namespace

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

void Log::Write(LogLevel level, std::string_view text) {
  // The sink is copied under the lock and called after it is released, so a sink may itself log or
  // replace the sink without a deadlock. An empty sink drops the entry.
  LogSink sink;
  {
    std::lock_guard lock(gSinkMutex);
    if (level < gMinimum) return;
    sink = CurrentSink();
  }
  if (sink) sink(LogEntry{level, std::string(text)});
}

LogSink Log::SetSink(LogSink sink) {
  std::lock_guard lock(gSinkMutex);
  LogSink previous = std::move(CurrentSink());
  CurrentSink() = std::move(sink);
  return previous;
}

LogSink Log::DefaultSink() {
  return [](const LogEntry& e) { std::fprintf(stderr, "[%s] %s\n", LogLevelName(e.level), e.text.c_str()); };
}

void Log::SetMinimumLevel(LogLevel level) {
  std::lock_guard lock(gSinkMutex);
  gMinimum = level;
}

// The installed sink holds this object's address. Nested captures must end in reverse order,
// because each destructor puts back the sink that was current when its capture began.
CaptureSink::CaptureSink(bool alsoPrint) {
  LogSink printer = alsoPrint ? Log::DefaultSink() : LogSink{};
  previous_ = Log::SetSink([this, printer](const LogEntry& e) {
    {
      std::lock_guard lock(mutex_);
      entries_.push_back(e);
    }
    // Printing happens after mutex_ is released, so slow output does not hold up readers of the
    // entries.
    if (printer) printer(e);
  });
}

CaptureSink::~CaptureSink() { Log::SetSink(std::move(previous_)); }

std::vector<LogEntry> CaptureSink::Entries() const {
  std::lock_guard lock(mutex_);
  return entries_;
}

std::vector<std::string> CaptureSink::Texts(LogLevel level) const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  for (const auto& e : entries_)
    if (e.level == level) out.push_back(e.text);
  return out;
}

bool CaptureSink::Contains(std::string_view fragment) const {
  std::lock_guard lock(mutex_);
  for (const auto& e : entries_)
    if (e.text.find(fragment) != std::string::npos) return true;
  return false;
}

size_t CaptureSink::Count(LogLevel level) const {
  std::lock_guard lock(mutex_);
  size_t n = 0;
  // The comparison adds 1 for a match and 0 otherwise.
  for (const auto& e : entries_) n += e.level == level;
  return n;
}

void CaptureSink::Clear() {
  std::lock_guard lock(mutex_);
  entries_.clear();
}

}  // namespace engine
