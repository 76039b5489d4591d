// Finding the helper folder and the data folder from a program's folder,
// in an installed tree and in the build tree.
#include "app/install_layout.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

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
  EXPECT_EQ(HelperFolderOf(bin, ZahlwerkLayout::Installed), helpers);
  EXPECT_EQ(DataFolderOf(helpers), data);
}

TEST_F(InstallLayout, BuildTreeHasTheFoldersBesideTheProgram) {
  const std::string build = Make("build/release");
  const std::string helpers = Make("build/release/libexec/zahlwerk");
  const std::string data = Make("build/release/share/zahlwerk");
  EXPECT_EQ(HelperFolderOf(build, ZahlwerkLayout::BuildTree), helpers);
  EXPECT_EQ(DataFolderOf(helpers), data);
}

// A layout names one folder: a libexec/zahlwerk further up, or beside a
// bin folder, never stands in for it, and a folder's name decides nothing.
TEST_F(InstallLayout, NoFolderOfAnotherLayoutCounts) {
  Make("x/p/libexec/zahlwerk");
  Make("x/p/bin/libexec/zahlwerk");
  const std::string p_libexec = (root_ / "x/p/libexec/zahlwerk").string();
  const std::string bin_libexec = (root_ / "x/p/bin/libexec/zahlwerk").string();
  const struct {
    const char* folder;
    ZahlwerkLayout layout;
    std::optional<std::string> helpers;
  } cases[] = {
      {"x/p/sub", ZahlwerkLayout::BuildTree, std::nullopt},
      {"x/p/sub/bin", ZahlwerkLayout::BuildTree, std::nullopt},
      {"x/p/sub/sub2", ZahlwerkLayout::Installed, std::nullopt},
      {"x/p/sub/bin", ZahlwerkLayout::Installed, std::nullopt},
      // A build tree copied into x/p/bin keeps its own helpers.
      {"x/p/bin", ZahlwerkLayout::BuildTree, bin_libexec},
      {"x/p/bin", ZahlwerkLayout::Installed, p_libexec},
      // An installed tree's bin/ may have any name.
      {"x/p/programs", ZahlwerkLayout::Installed, p_libexec},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HelperFolderOf(Make(c.folder), c.layout), c.helpers)
        << c.folder << (c.layout == ZahlwerkLayout::Installed ? " installed" : " build tree");
  }
}

TEST_F(InstallLayout, MissingFoldersAreNone) {
  const std::string bin = Make("bin");
  EXPECT_EQ(HelperFolderOf(bin, ZahlwerkLayout::Installed), std::nullopt);
  EXPECT_EQ(HelperFolderOf(bin, ZahlwerkLayout::BuildTree), std::nullopt);
  EXPECT_EQ(DataFolderOf(Make("libexec/zahlwerk")), std::nullopt);
}

}  // namespace
