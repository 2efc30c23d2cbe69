// Stage-card pictures: drawn from the stage data, kept in the cache folder, drawn again
// when the stage file changes, absent for stages not shipped or unreadable.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "progress/GameData.h"
#include "progress/PreviewCache.h"
#include "progress/StageFile.h"
#include "progress/StagePreview.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

// Each test gets its own folder, with 1A as the one stage file under data/stages. The cache folder
// is not made here, so a test can put something else at that path first.
class PreviewCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("tw-previews-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids get reused, so a run that died before TearDown may have left a folder with this
    // very name.
    fs::remove_all(root);
    fs::create_directories(root / "data" / "stages");
    fs::copy_file(StageFile::PathFor(GameDataDir(), "1A"), root / "data" / "stages" / "1A.json");
  }
  void TearDown() override { fs::remove_all(root); }
  // Builds a new stage list and cache object over the same two folders. Nothing passes in memory
  // from one call to the next, so whatever a second cache finds ready-made came from disk.
  PreviewCache Cache() {
    StageList stages;
    stages.AddDataFolder((root / "data").string());
    return PreviewCache((root / "cache").string(), stages);
  }
  // Call it only once the cache folder exists: directory_iterator throws on a missing one.
  int CachedFiles() {
    int n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(root / "cache")) ++n;
    return n;
  }
  fs::path root;
};

TEST_F(PreviewCacheTest, DrawsOnceThenReadsTheCachedPicture) {
  PreviewCache first = Cache();
  auto picture = first.Get("1A");
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width, StagePreview::kWidth);
  EXPECT_EQ(picture->height, StagePreview::kHeight);
  EXPECT_EQ(first.drawn(), 1);
  EXPECT_EQ(CachedFiles(), 1);
  PreviewCache second = Cache();
  auto again = second.Get("1A");
  ASSERT_TRUE(again);
  EXPECT_EQ(second.drawn(), 0) << "read from the cache folder";
  EXPECT_EQ(again->GetPixel(10, 10).b, picture->GetPixel(10, 10).b);
}

TEST_F(PreviewCacheTest, AChangedStageFileIsDrawnAgainAndTheOldPictureGoes) {
  // This cache is a temporary; what stays behind is the picture of the unedited file.
  Cache().Get("1A");
  {
    // Appending white space changes the bytes but leaves the JSON valid, so the stage still loads
    // and has a picture.
    std::ofstream edit(root / "data" / "stages" / "1A.json", std::ios::app);
    edit << "\n";  // same stage, different bytes
  }
  PreviewCache cache = Cache();
  ASSERT_TRUE(cache.Get("1A"));
  EXPECT_EQ(cache.drawn(), 1);
  // Two files here would mean the outdated picture was left beside the new one.
  EXPECT_EQ(CachedFiles(), 1);
}

TEST_F(PreviewCacheTest, StagesNotShippedOrBrokenHaveNoPictureAndNoCrash) {
  // The stream is a temporary too, closed and flushed at the end of this statement, before Cache()
  // looks at the folder.
  std::ofstream(root / "data" / "stages" / "1B.json") << "{ not a stage";
  PreviewCache cache = Cache();
  EXPECT_FALSE(cache.Get("1C"));
  EXPECT_FALSE(cache.Shipped("1C"));
  // Shipped tells only that the stage is there, so a true answer does not promise a picture from
  // Get.
  EXPECT_TRUE(cache.Shipped("1B"));
  EXPECT_FALSE(cache.Get("1B"));
  EXPECT_FALSE(cache.Get("zz"));
}

TEST_F(PreviewCacheTest, AnUnwritableCacheFolderOnlyCostsTheRedraw) {
  // A plain file at this path blocks the folder even for root, whom permission bits would not
  // stop.
  std::ofstream(root / "cache") << "a file where the folder should be";
  StageList stages;
  stages.AddDataFolder((root / "data").string());
  PreviewCache cache((root / "cache").string(), stages);
  EXPECT_TRUE(cache.Get("1A"));
  EXPECT_TRUE(cache.Get("1A"));
  // One object drew the same stage twice: with nowhere to save the picture, each Get pays for a
  // new one.
  EXPECT_EQ(cache.drawn(), 2);
}

TEST(StagePreview, ShowsSkyWaterAndBothBanks) {
  std::string error;
  auto stage = StageFile::Load(StageFile::PathFor(GameDataDir(), "1A"), error);
  ASSERT_TRUE(stage) << error;
  Image img = StagePreview::Render(*stage);
  // Rows count from the bottom, so height - 3 lies near the top edge and 3 near the bottom.
  Color32 sky = img.GetPixel(img.width / 2, img.height - 3);
  EXPECT_GT(sky.b, sky.r) << "blue sky at the top";
  Color32 water = img.GetPixel(img.width / 2 - 10, 3);
  Color32 leftBank = img.GetPixel(3, 3), rightBank = img.GetPixel(img.width - 3, 3);
  EXPECT_GT(water.b, water.g);
  EXPECT_GT(leftBank.r, leftBank.b) << "earth";
  EXPECT_GT(rightBank.r, rightBank.b);
}

}  // namespace
}  // namespace tw
