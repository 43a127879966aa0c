/*
 * Reads the command line in one pass from left to right into a LaunchOptions value. The first bad
 * argument ends the parse with a message and the usage text; a repeated option overwrites the
 * earlier one.
 */
#include "apps/zorp/launch_options.h"

#include <charconv>

namespace zorp {

namespace {
// The whole text must be a number: "60" passes, while "60fps" stops early and is refused, as is an
// empty string.
bool ParseLong(const std::string& text, long& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// Splits at the first x, so "1280x720x2" fails on its second half. The outputs are written only on
// success, and the range check keeps the casts to int lossless.
bool ParseSize(const std::string& text, int& w, int& h) {
  const size_t x = text.find('x');
  if (x == std::string::npos) return false;
  long lw = 0, lh = 0;
  if (!ParseLong(text.substr(0, x), lw) || !ParseLong(text.substr(x + 1), lh)) return false;
  if (lw < 160 || lh < 160 || lw > 16384 || lh > 16384) return false;
  w = static_cast<int>(lw);
  h = static_cast<int>(lh);
  return true;
}
}  // namespace

std::string LaunchUsage() {
  return "usage: zorp [--headless] [--frames N] [--data DIR] [--window WIDTHxHEIGHT]\n"
         "  --headless        run without a window (needs --frames)\n"
         "  --frames N        run N frames, then exit\n"
         "  --data DIR        folder of the game's data assets\n"
         "  --window WxH      window size in pixels (160 to 16384 each)\n";
}

LaunchParse ParseLaunchOptions(const std::vector<std::string>& args, const std::string& defaultDataFolder) {
  LaunchOptions o;
  o.dataFolder = defaultDataFolder;
  auto fail = [](std::string m) { return LaunchParse{std::nullopt, std::move(m) + "\n" + LaunchUsage(), false}; };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves i on to the value, so the loop doesn't read it again as an option.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      return LaunchParse{std::nullopt, LaunchUsage(), true};
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--frames") {
      if (!value(v) || !ParseLong(v, o.frames) || o.frames < 0) return fail("zorp: --frames needs a whole number >= 0");
    } else if (a == "--data") {
      if (!value(v) || v.empty()) return fail("zorp: --data needs a folder");
      o.dataFolder = v;
    } else if (a == "--window") {
      if (!value(v) || !ParseSize(v, o.windowWidth, o.windowHeight)) return fail("zorp: --window needs WIDTHxHEIGHT, e.g. 1280x720");
    } else {
      return fail("zorp: unknown argument '" + a + "'");
    }
  }
  // Checked after the loop so the two options may come in either order. Negative here means
  // --frames was not given, since a negative value was refused above.
  if (o.headless && o.frames < 0) return fail("zorp: --headless needs --frames N");
  return LaunchParse{o, "", false};
}

}  // namespace zorp
