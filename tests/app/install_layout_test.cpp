// Finding the helper folder and the data folder from a program's folder,
// in an installed tree and in the build tree.
#include "app/install_layout.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

class InstallLayout : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "zw-layout-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
  }
  void TearDown() override { fs::remove_all(root_); }
  std::string Make(const fs::path& folder) {
    fs::create_directories(root_ / folder);
    return (root_ / folder).string();
  }

  fs::path root_;
};

TEST_F(InstallLayout, InstalledTree) {
  const std::string bin = Make("usr/bin");
  const std::string helpers = Make("usr/libexec/zahlwerk");
  const std::string data = Make("usr/share/zahlwerk");
  EXPECT_EQ(HelperFolderOf(bin), helpers);
  EXPECT_EQ(DataFolderOf(helpers), data);
}

TEST_F(InstallLayout, BuildTreeHasTheFoldersBesideTheProgram) {
  const std::string build = Make("build/release");
  const std::string helpers = Make("build/release/libexec/zahlwerk");
  const std::string data = Make("build/release/share/zahlwerk");
  EXPECT_EQ(HelperFolderOf(build), helpers);
  EXPECT_EQ(DataFolderOf(helpers), data);
}

// A layout names one folder: a libexec/zahlwerk further up, or beside a
// bin folder, never stands in for it.
TEST_F(InstallLayout, NoFolderOfAnotherLayoutCounts) {
  Make("x/p/libexec/zahlwerk");
  Make("x/p/bin/libexec/zahlwerk");
  EXPECT_EQ(HelperFolderOf(Make("x/p/sub")), std::nullopt);
  EXPECT_EQ(HelperFolderOf(Make("x/p/sub/bin")), std::nullopt);
  EXPECT_EQ(HelperFolderOf(Make("x/p/sub/sub2")), std::nullopt);
  EXPECT_EQ(HelperFolderOf(Make("x/p/bin")), (root_ / "x/p/libexec/zahlwerk").string());
}

TEST_F(InstallLayout, MissingFoldersAreNone) {
  const std::string bin = Make("bin");
  EXPECT_EQ(HelperFolderOf(bin), std::nullopt);
  EXPECT_EQ(DataFolderOf(Make("libexec/zahlwerk")), std::nullopt);
}

}  // namespace
