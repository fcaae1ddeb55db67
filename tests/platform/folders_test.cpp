/*
 * Pins down how the folder helpers turn the environment into paths. XDG_CONFIG_HOME and
 * XDG_DATA_HOME are used when they are absolute, HOME is used otherwise, and TMPDIR gives the
 * temporary folder. Every path returned ends in a slash. Each test sets through ScopedEnv only the
 * variables it relies on, so the expected values are fixed strings rather than whatever the
 * machine has.
 */
#include <gtest/gtest.h>

#include <QDir>

#include "common/scoped_env.h"
#include "common/scratch.h"
#include "platform/folders.h"

namespace folders = lunavex::folders;

namespace {

using testing_support::ScopedEnv;

TEST(FoldersTest, EnsureTrailingSlashAddsOneSlashOnlyWhenMissing) {
  EXPECT_EQ(folders::EnsureTrailingSlash("/a/b/"), "/a/b/");
  EXPECT_EQ(folders::EnsureTrailingSlash("/a/b"), "/a/b/");
  EXPECT_EQ(folders::EnsureTrailingSlash(QStringLiteral("数据")), QStringLiteral("数据/"));
  // An empty path still gets its slash and becomes the root "/", not an empty string.
  EXPECT_EQ(folders::EnsureTrailingSlash(""), "/");
}

TEST(FoldersTest, XdgVariablesPlaceSystemFolderAndPreferredRoot) {
  ScopedEnv config("XDG_CONFIG_HOME", QByteArray("/srv/cfg"));
  ScopedEnv data("XDG_DATA_HOME", QByteArray("/srv/data/"));
  EXPECT_EQ(folders::GetSpecialFolderPath(folders::kSystemFolder), "/srv/cfg/");
  EXPECT_EQ(folders::PreferredDataRoot(), "/srv/data/Korvel/");
}

TEST(FoldersTest, MissingOrRelativeXdgVariablesFallBackToHome) {
  ScopedEnv home("HOME", QByteArray("/srv/home"));
  ScopedEnv config("XDG_CONFIG_HOME", std::nullopt);
  // A relative XDG value counts as unset, as the XDG base directory rules require, so the lookups
  // below fall back to paths under HOME.
  ScopedEnv data("XDG_DATA_HOME", QByteArray("relative/data"));
  EXPECT_EQ(folders::GetSpecialFolderPath(10), "/srv/home/.config/");
  EXPECT_EQ(folders::PreferredDataRoot(), "/srv/home/.local/share/Korvel/");
  EXPECT_EQ(folders::FallbackDataRoot(), "/srv/home/" + folders::FallbackFolderName() + "/");
  EXPECT_EQ(folders::FallbackFolderName().size(), 2);
  EXPECT_EQ(folders::GetSpecialFolderPath(2), "/srv/home/");
}

TEST(FoldersTest, TempFolderFollowsTmpdir) {
  const QString scratch = testing_support::NewScratchFolder("tmp");
  ScopedEnv tmp("TMPDIR", scratch.toUtf8());
  EXPECT_EQ(folders::GetTempFolderPath(), scratch + "/");
  EXPECT_EQ(folders::GetSpecialFolderPath(11), scratch + "/");
}

TEST(FoldersTest, OtherCodesAndDesktop) {
  EXPECT_EQ(folders::GetSpecialFolderPath(9), "/");
  EXPECT_EQ(folders::GetSpecialFolderPath(77), "");
  const QString desktop = folders::GetSpecialFolderPath(3);
  EXPECT_TRUE(desktop.endsWith('/') && QDir::isAbsolutePath(desktop)) << desktop.toStdString();
}

}  // namespace
