#include "engine/backend/sdl/font_files.h"

#include <fontconfig/fontconfig.h>

#include <filesystem>
#include <system_error>

namespace engine {
namespace {

// Where the font package puts them; fontconfig is asked only when they are not there, since
// starting it reads its configuration and caches from the disk.
constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

std::string MatchFont(const char* pattern) {
  std::string path;
  if (FcInit() == FcFalse) return path;
  FcPattern* query = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
  if (query == nullptr) return path;
  // Both substitutions must run before the match: they apply the configured rules and fill in the
  // defaults that FcFontMatch relies on.
  FcConfigSubstitute(nullptr, query, FcMatchPattern);
  FcDefaultSubstitute(query);
  FcResult result = FcResultNoMatch;
  if (FcPattern* match = FcFontMatch(nullptr, query, &result)) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file != nullptr) {
      // The string belongs to the match, so it is copied before the pattern is destroyed.
      path = reinterpret_cast<const char*>(file);
    }
    FcPatternDestroy(match);
  }
  FcPatternDestroy(query);
  return path;
}

bool IsFile(const std::string& path) {
  // The error code overload turns a failed lookup into false instead of an exception.
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

std::string FindFont(const char* pattern, const char* fallback) {
  std::string path = MatchFont(pattern);
  if (IsFile(path)) return path;
  // Matters when just one packaged file is missing: the other can still be used here.
  if (IsFile(fallback)) return fallback;
  return {};
}

bool PackagedFontsPresent() { return IsFile(kRegularFont) && IsFile(kBoldFont); }

}  // namespace

const FontFiles& Fonts() {
  static const FontFiles files = [] {
    FontFiles f;
    if (PackagedFontsPresent()) {
      f.regular = kRegularFont;
      f.bold = kBoldFont;
      return f;
    }
    f.regular = FindFont("DejaVu Sans", kRegularFont);
    f.bold = FindFont("DejaVu Sans:bold", kBoldFont);
    if (f.bold.empty()) f.bold = f.regular;
    FcFini();
    return f;
  }();
  return files;
}

}  // namespace engine
