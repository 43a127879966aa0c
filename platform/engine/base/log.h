#pragma once
// The engine log: three levels, fixed texts, pluggable sinks.
//
// Callers write the exact texts their behaviour is specified with; tests install a CaptureSink
// and compare them. The default sink prints to stderr with a level prefix.
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

const char* LogLevelName(LogLevel level);

struct LogEntry {
  LogLevel level;
  std::string text;
};

using LogSink = std::function<void(const LogEntry&)>;

class Log {
 public:
  static void Info(std::string_view text) { Write(LogLevel::Info, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }
  static void Write(LogLevel level, std::string_view text);

  // Replaces the sink; returns the previous one so a scope can restore it.
  static LogSink SetSink(LogSink sink);
  static LogSink DefaultSink();
  // Entries below this level are dropped before reaching the sink.
  static void SetMinimumLevel(LogLevel level);
};

// Collects every entry while alive, then restores the previous sink. Thread-safe.
class CaptureSink {
 public:
  explicit CaptureSink(bool alsoPrint = false);
  ~CaptureSink();
  CaptureSink(const CaptureSink&) = delete;
  CaptureSink& operator=(const CaptureSink&) = delete;

  std::vector<LogEntry> Entries() const;
  std::vector<std::string> Texts(LogLevel level) const;
  bool Contains(std::string_view fragment) const;
  size_t Count(LogLevel level) const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<LogEntry> entries_;
  LogSink previous_;
};

}  // namespace engine
