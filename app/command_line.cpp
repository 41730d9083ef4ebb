#include "app/command_line.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>

namespace app {
namespace {

bool ParseSeconds(std::string_view flag, const char* text, bool allowZero, float& out, std::string& error) {
  char* end = nullptr;
  const float value = std::strtof(text, &end);
  // strtof stops at the first character it cannot use: "3s" leaves end at the 's', and an empty
  // text leaves end at its start. "inf", "nan" and numbers too large for a float are read to the
  // end, so isfinite has to turn them away.
  if (end == text || *end != '\0' || !std::isfinite(value) || value < 0.0f || (!allowZero && value == 0.0f)) {
    error = std::string(flag) + " needs a number of seconds" + (allowZero ? "" : " above 0") + ", not \"" + text + "\"";
    return false;
  }
  out = value;
  return true;
}

// A whole decimal number in [low, high], nothing else on the argument.
bool ParseInteger(const char* text, long long low, long long high, long long& out) {
  // strtoll would skip leading spaces, and would read an empty text as 0 with nothing left over,
  // so `--seed=` would pass as seed 0.
  if (*text == '\0' || std::isspace(static_cast<unsigned char>(*text))) return false;
  char* end = nullptr;
  // strtoll sets errno on overflow but does not clear it on success, so an old error would reject
  // a good number.
  errno = 0;
  const long long value = std::strtoll(text, &end, 10);
  if (errno != 0 || *end != '\0' || value < low || value > high) return false;
  out = value;
  return true;
}

bool ParseWindow(const char* text, int& width, int& height) {
  // Splits at the first x: "540x960" gives "540" and "960". In "540x960x2" the second half is
  // "960x2", which ParseInteger refuses.
  const char* x = std::strpbrk(text, "xX");
  if (x == nullptr) return false;
  const std::string w(text, x);
  long long wv = 0, hv = 0;
  // Anything smaller cannot show a window; anything larger is a typing slip.
  if (!ParseInteger(w.c_str(), 100, 16384, wv) || !ParseInteger(x + 1, 100, 16384, hv)) return false;
  // Written only once both halves are good, so a bad height does not leave a new width behind.
  width = static_cast<int>(wv);
  height = static_cast<int>(hv);
  return true;
}

bool ParseAds(const char* text, engine::HouseAdBehaviour& out, std::string& error, const char* source) {
  if (engine::ParseHouseAdBehaviour(text, out)) return true;
  error = std::string(source) + " needs always, never, offline or slow, not \"" + text + "\"";
  return false;
}

// "--frames" or "-h"; a negative number is not a flag.
bool LooksLikeFlag(const char* text) {
  return text[0] == '-' && (text[1] == '-' || std::isalpha(static_cast<unsigned char>(text[1])));
}

bool EndsWithPng(const std::string& path) {
  // Asks for at least one character before ".png", and keeps size() - 5 below from wrapping
  // around.
  if (path.size() < 5) return false;
  std::string tail = path.substr(path.size() - 4);
  for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // "shots/.png" is long enough but has no name before the extension; the '/' here gives it away.
  const char before = path[path.size() - 5];
  return tail == ".png" && before != '/';
}

}  // namespace

const char* Usage() {
  return "usage: glowgate [--window WxH] [--fullscreen] [--renderer gpu|software] [--headless] [--data-dir DIR]\n"
         "                [--demo] [--frames N] [--seed N] [--world N] [--ads always|never|offline|slow]\n"
         "                [--screenshot PATH.png [--screenshot-at S] [--screenshot-every S]]\n"
         "                [--help] [--version]\n"
         "Without a display the demo bot plays headless. GLOWGATE_DATA_DIR and GLOWGATE_ADS stand in\n"
         "for --data-dir and --ads.\n";
}

bool ParseCommandLine(int argc, const char* const* argv, CommandLine& out, std::string& error) {
  out = CommandLine{};
  if (const char* env = std::getenv("GLOWGATE_ADS"); env != nullptr && *env != '\0') {
    if (!ParseAds(env, out.ads, error, "GLOWGATE_ADS")) return false;
  }
  bool timing = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Flags with a value take it from the next argument or after '='.
    std::string_view name = arg;
    const char* value = nullptr;
    std::string inlineValue;
    if (arg.size() > 2 && arg.substr(0, 2) == "--") {
      if (const size_t eq = arg.find('='); eq != std::string_view::npos) {
        name = arg.substr(0, eq);
        inlineValue = std::string(arg.substr(eq + 1));
        value = inlineValue.c_str();
      }
    }
    // Set when the next argument is a flag: "--data-dir --frames 3600" forgot the folder, and
    // taking "--frames" as one would hide that. "--data-dir=--frames" still means it.
    const char* flagInsteadOfValue = nullptr;
    auto takeValue = [&]() -> const char* {
      if (value != nullptr) return value;
      if (i + 1 >= argc) return nullptr;
      if (LooksLikeFlag(argv[i + 1])) {
        flagInsteadOfValue = argv[i + 1];
        return nullptr;
      }
      return argv[++i];
    };
    auto noValue = [&] {
      if (value == nullptr) return true;
      error = std::string(name) + " takes no value";
      return false;
    };
    auto missing = [&](const char* what) {
      error = std::string(name) + " needs " + what;
      if (flagInsteadOfValue != nullptr) error += std::string(", not the flag \"") + flagInsteadOfValue + "\"";
      return false;
    };

    if (name == "--help" || name == "-h") {
      if (!noValue()) return false;
      out.help = true;
    } else if (name == "--version") {
      if (!noValue()) return false;
      out.version = true;
    } else if (name == "--fullscreen") {
      if (!noValue()) return false;
      out.fullscreen = true;
    } else if (name == "--headless") {
      if (!noValue()) return false;
      out.headless = true;
    } else if (name == "--demo") {
      if (!noValue()) return false;
      out.demo = true;
    } else if (name == "--window") {
      const char* v = takeValue();
      if (v == nullptr || !ParseWindow(v, out.windowWidth, out.windowHeight)) {
        return missing("a size WIDTHxHEIGHT of at least 100x100, such as 540x960");
      }
      out.windowGiven = true;
    } else if (name == "--renderer") {
      const char* v = takeValue();
      const std::string_view choice = v != nullptr ? v : "";
      if (choice == "gpu") out.renderer = RendererChoice::kGpu;
      else if (choice == "software") out.renderer = RendererChoice::kSoftware;
      else if (v == nullptr) return missing("gpu or software");
      else {
        error = "--renderer needs gpu or software, not \"" + std::string(choice) + "\"";
        return false;
      }
      out.rendererGiven = true;
    } else if (name == "--frames") {
      const char* v = takeValue();
      long long n = 0;
      if (v == nullptr || !ParseInteger(v, 1, 100000000, n)) return missing("a number of frames from 1 to 100000000");
      out.frames = static_cast<int>(n);
    } else if (name == "--seed") {
      const char* v = takeValue();
      long long n = 0;
      if (v == nullptr || !ParseInteger(v, 0, 4294967295LL, n)) return missing("a number from 0 to 4294967295");
      out.seed = static_cast<uint32_t>(n);
      out.seedGiven = true;
    } else if (name == "--world") {
      const char* v = takeValue();
      long long n = 0;
      if (v == nullptr || !ParseInteger(v, 0, 1000, n)) return missing("a world id (0, 1, ...)");
      out.world = static_cast<int>(n);
    } else if (name == "--ads") {
      const char* v = takeValue();
      if (v == nullptr) return missing("always, never, offline or slow");
      if (!ParseAds(v, out.ads, error, "--ads")) return false;
    } else if (name == "--data-dir") {
      const char* v = takeValue();
      if (v == nullptr || *v == '\0') return missing("a folder");
      out.dataDir = v;
    } else if (name == "--screenshot") {
      const char* v = takeValue();
      if (v == nullptr || !EndsWithPng(v)) return missing("a file name ending in .png");
      out.screenshot = v;
    } else if (name == "--screenshot-at") {
      const char* v = takeValue();
      if (v == nullptr) return missing("a number of seconds");
      if (!ParseSeconds(name, v, true, out.screenshotAt, error)) return false;
      timing = true;
    } else if (name == "--screenshot-every") {
      const char* v = takeValue();
      if (v == nullptr) return missing("a number of seconds above 0");
      if (!ParseSeconds(name, v, false, out.screenshotEvery, error)) return false;
      timing = true;
    } else {
      error = "unknown argument \"" + std::string(arg) + "\"";
      return false;
    }
  }
  if (timing && out.screenshot.empty()) {
    error = "--screenshot-at and --screenshot-every need --screenshot PATH.png";
    return false;
  }
  if (out.headless && (out.fullscreen || out.windowGiven || out.rendererGiven)) {
    error = "--headless draws no window, so --window, --fullscreen and --renderer do not go with it";
    return false;
  }
  return true;
}

std::string SuffixedPath(const std::string& path, const char* suffix) {
  std::filesystem::path file(path);
  // Only the last extension is split off, and the folder stays: "out/a.b.png" with "-003" becomes
  // "out/a.b-003.png".
  file.replace_filename(file.stem().string() + suffix + file.extension().string());
  return file.string();
}

}  // namespace app
