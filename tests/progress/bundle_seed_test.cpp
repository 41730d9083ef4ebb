// The fuzzer starts from a short bundle instead of the shipped one; it is only worth its place
// while the loader takes all of it, so it has to follow the bundle format as that changes.
#include <gtest/gtest.h>

#include "progress/progress_fixture.h"
#include "src/progress/language_static_data.h"
#include "src/progress/league_static_datas.h"
#include "src/progress/world_static_data.h"

namespace {

using engine::LogCapture;
using game::AssetManager;

class BundleSeedTest : public progress_testing::ProgressTest {};

TEST_F(BundleSeedTest, IsACompleteBundleForTheBundleLoader) {
  const std::string seed = ReadBytes(std::string(GLOWGATE_SOURCE_DIR) + "/fuzz/corpus/bundle-compact");
  ASSERT_GT(seed.size(), 1u);
  EXPECT_EQ(static_cast<unsigned char>(seed[0]) % 12, 11) << "the first byte picks the bundle loader";
  LogCapture log;
  AssetManager::Reset();
  ASSERT_TRUE(AssetManager::LoadStaticDataFromText(seed.substr(1), "seed"));
  EXPECT_TRUE(log.entries().empty());
  EXPECT_TRUE(AssetManager::GetStaticData<game::LeagueStaticDatas>());
  EXPECT_EQ(AssetManager::GetStaticDatas<game::WorldStaticData>()->size(), 3u);
  EXPECT_EQ(AssetManager::GetStaticDatas<game::LanguageStaticData>()->size(), 2u);
}

}  // namespace
