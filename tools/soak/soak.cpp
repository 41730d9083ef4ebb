#include "tools/soak/soak.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <optional>
#include <random>

#include "engine/core/file_io.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/services/house_ad_service.h"
#include "src/core/test_util_functions.h"
#include "src/flow/initializer.h"
#include "src/pooling/objects_pool.h"
#include "src/progress/file_utils.h"
#include "src/progress/game_progress_bit.h"
#include "src/progress/game_settings_bit.h"
#include "src/progress/json_utils.h"
#include "src/progress/level_progress_bit.h"
#include "src/progress/localization_bit.h"
#include "src/progress/worlds_bit.h"
#include "tools/demo/demo.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang announces the sanitizer through __has_feature, GCC through __SANITIZE_ADDRESS__. With
// neither, the name stays undefined and counts as 0 in the #if below.
#define GLOWGATE_SOAK_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define GLOWGATE_SOAK_ASAN 1
#endif
#if GLOWGATE_SOAK_ASAN
// The sanitizer's allocator statistics (g++ ships no header for them).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace soak {
namespace {

constexpr double kMiB = 1024.0 * 1024.0;
// Far more than any level needs; only a run that stopped making progress reaches it.
constexpr int kFramesPerLevel = 60 * 300;
// Half the levels careless, so that defeats, continues and give-ups all come up often.
constexpr float kCarelessShare = 0.5f;
constexpr float kContinueShare = 0.5f;
constexpr int kProgressEvery = 10;
// Failures listed in full; the rest are only counted.
constexpr size_t kFailuresKept = 20;

// The position in this list is also the index into adLevels, and Line prints those counts as
// always, never, offline, slow. A change of order or length must be made there and in the random
// range of AfterLevel too.
constexpr engine::HouseAdBehaviour kAdBehaviours[] = {
    engine::HouseAdBehaviour::AlwaysFill, engine::HouseAdBehaviour::NeverFill, engine::HouseAdBehaviour::Offline,
    engine::HouseAdBehaviour::SlowLoad};

// A negative result means that the live heap cannot be measured in this build; readers test for >=
// 0 before using it.
double HeapMiB() {
#if GLOWGATE_SOAK_ASAN
  return static_cast<double>(__sanitizer_get_current_allocated_bytes()) / kMiB;
#else
  return -1.0;
#endif
}

// The game's own reading of the file, without its fallback to the defaults.
template <class Bit>
SaveFileState ReadSaveFile() {
  const Bit bit;
  SaveFileState state{bit.fileName(), false, ""};
  const std::optional<std::string> bytes = engine::ReadFile(game::FileUtils::PathOf(bit.fileName()));
  // A missing and an empty file both come back as not written and without an error. CheckSaveFiles
  // decides whether that is a loss.
  if (!bytes || bytes->empty()) return state;
  state.written = true;
  std::optional<std::string> text = *bytes;
  if (game::TestUtilFunctions::EncryptData()) text = game::FileUtils::Decode(*bytes, &state.error);
  // A failed decode leaves no text, so parsing is skipped and the decoder's reason stands. A parse
  // that fails without a reason gets one here, because an empty error means a readable file to the
  // caller.
  if (text && !game::JsonUtils::JsonToObject<Bit>(*text, &state.error) && state.error.empty()) {
    state.error = "unreadable";
  }
  return state;
}

class Soak {
 public:
  // The first level plays with ads that fill, so that the ad service starts up.
  explicit Soak(const SoakOptions& options) : _options(options), _choices(options.seed ^ 0x5eed5u) {
    // AfterLevel counts a behaviour only for the level that follows, so the first level is counted
    // here.
    _report.adLevels[0] = 1;
  }

  // At the main window after each level.
  bool AfterLevel(const demo::DemoSummary& soFar, engine::HouseAdService& ads) {
    // Comes first because the failure texts and the memory samples below use the level number it
    // sets.
    Tally(soFar);
    ++_report.checks;
    CheckPools();
    CheckSaveFiles();
    _report.errorsLogged += _log.Count(engine::LogLevel::Error);
    for (const engine::LogEntry& entry : _log.entries()) {
      // At most five messages are printed over the whole run, while errorsLogged counts them all.
      if (entry.level == engine::LogLevel::Error && _errorsShown < 5) {
        ++_errorsShown;
        std::fprintf(stderr, "soak: level %d logged: %s\n", _report.levels, entry.message.c_str());
      }
    }
    // Emptied after counting, so that the next level's count does not include these errors again.
    _log.Clear();
    SampleMemory();
    const int mode = std::uniform_int_distribution<int>(0, 3)(_choices);
    // The current settings are taken over and only the behaviour is changed.
    engine::HouseAdSettings settings = ads.settings();
    settings.behaviour = kAdBehaviours[mode];
    ads.SetSettings(settings);
    // Stops the demo before another behaviour is counted: a run of 3 levels counts 1 at the start
    // and 2 here, so the counts add up to 3.
    if (_report.levels >= _options.levels) return false;
    ++_report.adLevels[mode];
    return true;
  }

  SoakReport Finish(const demo::DemoSummary& summary) {
    // Takes the final figures, since frames can still run after the last AfterLevel.
    Tally(summary);
    // Catches a run that ended early, for example because its frames ran out.
    if (_report.levels < _options.levels) {
      Fail("played " + std::to_string(_report.levels) + " of " + std::to_string(_options.levels) + " levels");
    }
    // A level that ended without the callback would have gone unchecked, so the two counts are
    // compared.
    if (_report.checks < _report.levels) {
      Fail("checked after " + std::to_string(_report.checks) + " of " + std::to_string(_report.levels) + " levels");
    }
    _report.saveFilesWritten = static_cast<int>(_written.size());
    const double margin = _options.memoryMarginMiB;
    // The sanitizer holds freed memory back (its quarantine, 256 MiB by default) so that late uses of it
    // are caught: resident memory grows with every free until that is full. There the live
    // heap tells whether the game keeps more.
    const bool quarantined = _report.heapSettledMiB >= 0.0;
    // A reading of -1 means that resident memory was not available, and the check is left out.
    // Growth up to the margin is accepted: settled at 200 MiB with a margin of 16, an end of 216
    // passes and 217 fails.
    if (!quarantined && _report.rssSettledMiB >= 0.0 && _report.rssEndMiB > _report.rssSettledMiB + margin) {
      Fail("resident memory grew from " + Mib(_report.rssSettledMiB) + " after level " +
           std::to_string(_options.settledLevel) + " to " + Mib(_report.rssEndMiB));
    }
    if (_report.heapSettledMiB >= 0.0 && _report.heapEndMiB > _report.heapSettledMiB + margin) {
      Fail("live heap grew from " + Mib(_report.heapSettledMiB) + " after level " +
           std::to_string(_options.settledLevel) + " to " + Mib(_report.heapEndMiB));
    }
    // Added directly, because Fail would drop this line too once the list is full.
    if (_failuresDropped > 0) _report.failures.push_back("and " + std::to_string(_failuresDropped) + " more");
    return _report;
  }

 private:
  void Tally(const demo::DemoSummary& summary) {
    // The summary holds totals for the run so far, so the values are replaced and not added up.
    _report.levels = summary.levelsPlayed;
    _report.won = summary.won;
    _report.lost = summary.lost;
    _report.continues = summary.continues;
    _report.frames = summary.frames;
  }

  static std::string Mib(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MiB", value);
    return text;
  }

  void Fail(const std::string& why) {
    // Beyond the limit a failure is neither stored nor printed; Finish reports how many there
    // were.
    if (_report.failures.size() >= kFailuresKept) {
      ++_failuresDropped;
      return;
    }
    const std::string line = "level " + std::to_string(_report.levels) + ": " + why;
    std::fprintf(stderr, "soak: FAILED %s\n", line.c_str());
    _report.failures.push_back(line);
  }

  void CheckPools() {
    const auto* start = engine::FindFirstActive<game::Initializer>();
    const game::ObjectsPool* pool = start != nullptr ? start->_objectPool : nullptr;
    if (pool == nullptr) {
      Fail("no objects pool in the game scene");
      return;
    }
    // Sums idle objects of Scene pools only, for the comparison with the holder's children at the
    // end.
    size_t parked = 0;
    for (const game::ObjectsPool::PoolFill& fill : pool->Fills()) {
      // A size of 0 or less means a pool without a limit, which cannot be overfull.
      if (fill.size > 0 && fill.idle > static_cast<size_t>(fill.size)) {
        Fail(fill.name + " pool holds " + std::to_string(fill.idle) + " of " + std::to_string(fill.size));
      }
      if (fill.objectType == game::ObjectsPool::EPoolObjectType::Scene) parked += fill.idle;
      PoolPeak* peak = nullptr;
      for (PoolPeak& known : _report.pools) {
        if (known.name == fill.name) peak = &known;
      }
      // The first time a pool name is seen it gets an entry. The pointer is taken after the list
      // has grown, as growing may move the entries.
      if (peak == nullptr) peak = &_report.pools.emplace_back(PoolPeak{fill.name, 0, fill.size});
      // The peak is the largest idle count met at a check between levels, not the number in use
      // during play.
      if (fill.idle > peak->peak) peak->peak = fill.idle;
    }
    // An idle object under the holder that no pool lists is lost to the pools for good.
    const size_t held = pool->_poolHolder != nullptr ? pool->_poolHolder->childCount() : 0;
    // Differs in both directions: more children than idle entries means objects no pool knows,
    // fewer means pools listing objects that are not under the holder.
    if (held != parked) {
      Fail(std::to_string(held) + " objects under the pool holder but " + std::to_string(parked) + " idle in pools");
    }
  }

  // A file once written stays readable: losing it would lose the player's progress.
  void CheckSaveFiles() {
    for (const SaveFileState& file : ReadSaveFiles()) {
      const bool seenBefore = std::find(_written.begin(), _written.end(), file.name) != _written.end();
      if (!file.written) {
        // A file that has not been written yet is no failure; one that was read well earlier and
        // is now gone is.
        if (seenBefore) Fail(file.name + " was written before and is empty or missing now");
      } else if (!file.error.empty()) {
        Fail(file.name + ": " + file.error);
      } else if (!seenBefore) {
        // Only a file that could be read is remembered, and only once, so the size of this list is
        // the number of files written.
        _written.push_back(file.name);
      }
    }
  }

  void SampleMemory() {
    const double rss = ResidentMiB();
    const double heap = HeapMiB();
    // The settled level sets the starting point that later readings are compared with. The block
    // below also runs for this level, so growth starts at zero.
    if (_report.levels == _options.settledLevel) {
      _report.rssSettledMiB = rss;
      _report.heapSettledMiB = heap;
    }
    // Overwritten after each later level, so the last one played supplies the end values.
    if (_report.levels >= _options.settledLevel) {
      _report.rssEndMiB = rss;
      _report.heapEndMiB = heap;
    }
    if (_report.levels % kProgressEvery == 0) {
      std::fprintf(stderr, "soak: level %d, won %d, lost %d, continues %d, rss %.1f MiB", _report.levels, _report.won,
                   _report.lost, _report.continues, rss);
      if (heap >= 0.0) std::fprintf(stderr, ", heap %.1f MiB", heap);
      std::fprintf(stderr, "\n");
    }
  }

  // Held by reference: the options must outlive this object, as they do in RunSoak.
  const SoakOptions& _options;
  // Seeded with a changed form of the run's seed, so the ad choices repeat with the seed without
  // starting from the same value as the demo.
  std::mt19937 _choices;
  SoakReport _report;
  // Errors the game logs are reported with the level they came in.
  engine::LogCapture _log;
  int _errorsShown = 0;
  std::vector<std::string> _written;
  size_t _failuresDropped = 0;
};

}  // namespace

// One entry for each kind of save file. The "/5" in Line is written out by hand and must follow
// when a kind is added or removed.
std::vector<SaveFileState> ReadSaveFiles() {
  return {ReadSaveFile<game::GameSettingsBit>(), ReadSaveFile<game::LevelProgressBit>(), ReadSaveFile<game::WorldsBit>(),
          ReadSaveFile<game::GameProgressBit>(), ReadSaveFile<game::LocalizationBit>()};
}

double ResidentMiB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  long resident = 0;
  // The first two numbers are total and resident size in pages. Where the file does not exist the
  // read fails and -1 marks the value as unknown.
  if (!(statm >> pages >> resident)) return -1.0;
  // With pages of 4096 bytes, 25600 resident pages give 100 MiB.
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / kMiB;
}

std::string SoakReport::Line(const SoakOptions& options) const {
  std::string pools;
  for (const PoolPeak& pool : this->pools) {
    std::string name = pool.name;
    // Searching backwards from position 0 can match only at the start, so the six characters are
    // removed there and nowhere else in the name.
    if (name.rfind("game::", 0) == 0) name.erase(0, 6);
    pools += (pools.empty() ? "" : " ") + name + " " + std::to_string(pool.peak) + "/" +
             (pool.size > 0 ? std::to_string(pool.size) : std::string("unlimited"));
  }
  char memory[160];
  // snprintf cuts a text that is too long to the buffer, so large numbers cannot write past it.
  std::snprintf(memory, sizeof memory, "rss after level %d %.1f MiB, at the end %.1f MiB (margin %.1f MiB)",
                options.settledLevel, rssSettledMiB, rssEndMiB, options.memoryMarginMiB);
  std::string line = "soak: levels " + std::to_string(levels) + ", won " + std::to_string(won) + ", lost " +
                     std::to_string(lost) + ", continues " + std::to_string(continues) + ", frames " +
                     std::to_string(frames) + ", pool peaks [" + pools + "], " + memory;
  if (heapSettledMiB >= 0.0) {
    char heap[160];
    std::snprintf(heap, sizeof heap, ", live heap %.1f -> %.1f MiB (judged instead of rss, which the sanitizer's quarantine fills)",
                  heapSettledMiB, heapEndMiB);
    line += heap;
  }
  line += ", ads always/never/offline/slow " + std::to_string(adLevels[0]) + "/" + std::to_string(adLevels[1]) + "/" +
          std::to_string(adLevels[2]) + "/" + std::to_string(adLevels[3]) + " levels";
  line += ", save files written " + std::to_string(saveFilesWritten) + "/5";
  line += ", errors logged " + std::to_string(errorsLogged);
  line += passed() ? ", passed" : ", FAILED (" + std::to_string(failures.size()) + ")";
  return line;
}

SoakReport RunSoak(const SoakOptions& options, engine::HeadlessBackend& backend) {
  Soak soak(options);
  demo::DemoOptions play;
  play.seed = options.seed;
  // One budget for all levels together: 300 levels get 5,400,000 frames, and a slow level may use
  // what quick ones left. The 10000 levels that the command line allows make 180,000,000, which
  // still fits an int.
  play.frames = options.levels * kFramesPerLevel;
  play.carelessShare = kCarelessShare;
  play.continueShare = kContinueShare;
  // Keeping a double per frame would take over 40 MiB in a run of 300 levels and would blur the
  // memory check.
  play.timeFrames = false;
  // The callback refers to the local soak object, which stays alive until RunDemo has returned.
  play.afterLevel = [&soak](const demo::DemoSummary& soFar, engine::HouseAdService& ads) {
    return soak.AfterLevel(soFar, ads);
  };
  return soak.Finish(demo::RunDemo(play, backend));
}

}  // namespace soak
