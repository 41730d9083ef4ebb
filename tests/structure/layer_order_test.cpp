// Every quoted include in engine/ and src/ points down the layers written in layers.txt.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The folders of layers.txt and what each may include, closed over the chain.
class LayerOrder {
 public:
  // Empty, with `error` set, when a line cannot be read or the lines run in a circle.
  static std::optional<LayerOrder> Parse(const std::string& text, std::string& error) {
    LayerOrder order;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
      ++number;
      line = line.substr(0, line.find('#'));
      if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
      const auto colon = line.find(':');
      std::istringstream folder(line.substr(0, colon));
      std::string name;
      if (colon == std::string::npos || !(folder >> name) || order.direct_.count(name) > 0) {
        error = "line " + std::to_string(number) + " is not \"folder: folders below it\" of a new folder";
        return std::nullopt;
      }
      std::istringstream below(line.substr(colon + 1));
      auto& seen = order.direct_[name];
      for (std::string lower; below >> lower;) seen.insert(lower);
    }
    for (const auto& [name, below] : order.direct_) {
      for (const auto& lower : below) {
        if (order.direct_.count(lower) == 0) {
          error = lower + ", below " + name + ", has no line of its own";
          return std::nullopt;
        }
      }
    }
    for (const auto& [name, below] : order.direct_) {
      std::set<std::string> onPath;
      if (!order.Close(name, onPath, order.reach_[name])) {
        error = name + " reaches itself";
        return std::nullopt;
      }
    }
    return order;
  }

  // The listed folder that holds `path` (the longest that prefixes it), or empty.
  std::string FolderOf(const std::string& path) const {
    std::string best;
    for (const auto& [name, below] : direct_)
      if (path.rfind(name + "/", 0) == 0 && name.size() > best.size()) best = name;
    return best;
  }

  // Whether a file in `from` may include `target` (a path from the top of the tree).
  bool Allows(const std::string& from, const std::string& target) const {
    const std::string to = FolderOf(target);
    if (to.empty()) return false;
    if (to == from) return true;
    const auto found = reach_.find(from);
    return found != reach_.end() && found->second.count(to) > 0;
  }

 private:
  bool Close(const std::string& name, std::set<std::string>& onPath, std::set<std::string>& into) {
    if (!onPath.insert(name).second) return false;
    const auto found = direct_.find(name);
    if (found != direct_.end()) {
      for (const auto& lower : found->second) {
        into.insert(lower);
        if (!Close(lower, onPath, into)) return false;
      }
    }
    onPath.erase(name);
    return true;
  }

  std::map<std::string, std::set<std::string>> direct_;
  std::map<std::string, std::set<std::string>> reach_;
};

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Relative(const fs::path& path, const fs::path& root) { return path.lexically_relative(root).generic_string(); }

struct Include {
  std::string file;  // from the top of the tree
  int line = 0;
  std::string target;  // from the top of the tree
};

// Quoted includes of every source under `dirs`. An include is read from the top of the tree
// unless only the includer's own folder has that file.
std::vector<Include> ReadIncludes(const fs::path& root, const std::vector<std::string>& dirs) {
  static const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
  static const std::set<std::string> sources = {".h", ".hpp", ".cpp", ".cc", ".inl"};
  std::vector<Include> found;
  for (const auto& dir : dirs) {
    for (const auto& entry : fs::recursive_directory_iterator(root / dir)) {
      if (!entry.is_regular_file() || sources.count(entry.path().extension().string()) == 0) continue;
      std::istringstream lines(ReadText(entry.path()));
      std::string line;
      int number = 0;
      std::smatch match;
      while (std::getline(lines, line)) {
        ++number;
        if (!std::regex_search(line, match, include)) continue;
        std::string target = match[1];
        const fs::path beside = entry.path().parent_path() / target;
        if (!fs::exists(root / target) && fs::exists(beside)) target = Relative(beside.lexically_normal(), root);
        found.push_back({Relative(entry.path(), root), number, target});
      }
    }
  }
  std::sort(found.begin(), found.end(),
            [](const Include& a, const Include& b) { return std::tie(a.file, a.line) < std::tie(b.file, b.line); });
  return found;
}

LayerOrder OrderOf(const std::string& text) {
  std::string error;
  auto order = LayerOrder::Parse(text, error);
  EXPECT_TRUE(order.has_value()) << error;
  return order.value_or(LayerOrder{});
}

TEST(LayerOrderTest, EveryIncludeOfTheEngineAndTheGamePointsDown) {
  const fs::path root = GLOWGATE_SOURCE_DIR;
  const LayerOrder order = OrderOf(ReadText(root / "tests/structure/layers.txt"));
  const auto includes = ReadIncludes(root, {"engine", "src"});
  ASSERT_GT(includes.size(), 1000u) << "the sources were not found under " << root;
  for (const auto& include : includes) {
    const std::string from = order.FolderOf(include.file);
    if (from.empty()) {
      ADD_FAILURE() << include.file << ": its folder has no line in tests/structure/layers.txt";
    } else if (!order.Allows(from, include.target)) {
      ADD_FAILURE() << include.file << ":" << include.line << " includes " << include.target << ", above "
                    << from << " or beside it in tests/structure/layers.txt";
    }
  }
}

TEST(LayerOrderTest, TheOrderAllowsOnlyWhatItsChainReaches) {
  const LayerOrder order = OrderOf(
      "# top first\n"
      "src/flow: src/ui src/level\n"
      "src/ui: src/core   # a comment\n"
      "src/level: src/core\n"
      "src/core: engine/core\n"
      "engine/backend/sdl: engine/core\n"
      "engine/core:\n");
  struct Case {
    const char* file;
    const char* target;
    bool allowed;
  };
  const Case cases[] = {
      {"src/flow/a.cpp", "src/flow/b.h", true},           // its own folder
      {"src/flow/a.cpp", "src/ui/b.h", true},             // the line below
      {"src/flow/a.cpp", "engine/core/b.h", true},        // down the chain
      {"src/core/a.h", "src/flow/b.h", false},            // up
      {"src/ui/a.h", "src/level/b.h", false},             // beside
      {"src/core/a.h", "engine/backend/sdl/b.h", false},  // the game never sees a backend
      {"engine/core/a.h", "src/core/b.h", false},         // the engine never sees the game
      {"engine/core/a.h", "app/b.h", false},              // nor the executable
      {"engine/backend/sdl/a.cpp", "engine/core/b.h", true},
      {"src/ui/a.h", "src/uix/b.h", false},  // a folder is a whole name, not a prefix
  };
  for (const auto& c : cases) {
    EXPECT_EQ(order.Allows(order.FolderOf(c.file), c.target), c.allowed) << c.file << " -> " << c.target;
  }
  EXPECT_EQ(order.FolderOf("engine/backend/sdl/a.cpp"), "engine/backend/sdl");
  EXPECT_EQ(order.FolderOf("src/newfolder/a.cpp"), "");
}

TEST(LayerOrderTest, ACircleARepeatedOrAnUnknownFolderIsRefused) {
  for (const char* text : {"a: b\nb: a\n", "a: b\nb: c\nc: a\n", "a:\na:\n", "just words\n", "a: typo\nb:\n"}) {
    std::string error;
    EXPECT_FALSE(LayerOrder::Parse(text, error).has_value()) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

}  // namespace
