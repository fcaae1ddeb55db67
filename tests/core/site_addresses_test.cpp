/*
 * Checks how the site addresses the program uses are defaulted, read from the settings file and
 * normalised, and how the individual checks accept or reject text. The fixture gives every test
 * fresh program globals and a settings path in its own scratch folder, so a settings file exists
 * only after WriteSettings. Loading reads the section named after the software name set in the
 * constructor. Each stored key is checked and cleaned on its own, and a rejected one falls back to
 * its default. The check functions are also tested directly with accepted and rejected forms.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QUrl>

#include "common/scratch.h"
#include "core/globals.h"
#include "core/site_addresses.h"
#include "platform/gbk.h"

namespace {

using namespace lunavex;

class SiteAddressesTest : public ::testing::Test {
 protected:
  SiteAddressesTest() {
    // Start from fresh globals so values loaded by an earlier test cannot leak into this one.
    Globals() = ProgramGlobals();
    // WriteSettings writes its section header from this same name, so both must stay in step for
    // stored values to be found.
    Globals().SoftwareName = QStringLiteral("Lunavex藏头诗生成器");
    // A new scratch folder per test means the settings file does not exist until WriteSettings
    // creates it.
    Globals().SettingsFilePath = testing_support::NewScratchFolder("sites") + "/Korvelsoft.p";
  }
  // Reset again so tests outside this fixture do not see the loaded addresses.
  ~SiteAddressesTest() override { Globals() = ProgramGlobals(); }

  // Lines must use CRLF endings and follow the section header. Because ASSERT_TRUE sits in a void
  // helper, a failed open ends only this helper, not the calling test.
  void WriteSettings(const QString& lines) {
    QFile file(Globals().SettingsFilePath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The whole file, header included, is written GBK-encoded rather than UTF-8.
    file.write(gbk::Encode(QStringLiteral("[Lunavex藏头诗生成器]\r\n") + lines));
  }
};

TEST_F(SiteAddressesTest, DefaultsAreOurOwnExampleHosts) {
  const SiteAddresses d = DefaultSiteAddresses();
  // Each default must pass the same web-address check that stored values go through, and its host
  // must lie under the reserved .example domain.
  for (const QString& address : {d.ContentHostUrl, d.SoftwareSiteUrl, d.FortuneSiteUrl}) {
    EXPECT_TRUE(IsWebAddress(address)) << address.toStdString();
    EXPECT_TRUE(QUrl(address).host().endsWith(QStringLiteral(".example"))) << address.toStdString();
  }
  // These two trailing-slash rules match what CleanContentHostUrl and CleanSoftwareSiteUrl
  // produce, so the defaults are already in cleaned form.
  EXPECT_FALSE(d.ContentHostUrl.endsWith('/'));
  EXPECT_TRUE(d.SoftwareSiteUrl.endsWith('/'));
  // The default folder must be a fixed point of cleaning: cleaning it changes nothing.
  EXPECT_EQ(CleanSiteFolder(d.SiteFolder), d.SiteFolder);
}

TEST_F(SiteAddressesTest, WithoutSettingsTheDefaultsAreLoaded) {
  // No settings file was written, so every field takes its default.
  LoadSiteAddresses();
  const SiteAddresses d = DefaultSiteAddresses();
  EXPECT_EQ(Globals().ContentHostUrl, d.ContentHostUrl);
  EXPECT_EQ(Globals().SiteFolder, d.SiteFolder);
  EXPECT_EQ(Globals().SoftwareSiteUrl, d.SoftwareSiteUrl);
  EXPECT_EQ(Globals().FortuneSiteUrl, d.FortuneSiteUrl);
}

TEST_F(SiteAddressesTest, StoredValuesAreTakenFromTheSoftwareSection) {
  WriteSettings(
      QStringLiteral("ContentHostUrl=http://127.0.0.1:8123/\r\nSiteFolder=/poems/v2/\r\n"
                     "SoftwareSiteUrl=https://soft.test/acro\r\nFortuneSiteUrl=http://fortune.test/a?b=1\r\n"));
  // Traced: the content host loses its trailing slash, the folder loses both outer slashes, the
  // software site gains a slash, and the fortune address keeps its query untouched.
  LoadSiteAddresses();
  EXPECT_EQ(Globals().ContentHostUrl, QStringLiteral("http://127.0.0.1:8123"));
  EXPECT_EQ(Globals().SiteFolder, QStringLiteral("poems/v2"));
  EXPECT_EQ(Globals().SoftwareSiteUrl, QStringLiteral("https://soft.test/acro/"));
  EXPECT_EQ(Globals().FortuneSiteUrl, QStringLiteral("http://fortune.test/a?b=1"));
}

TEST_F(SiteAddressesTest, UnacceptableStoredValuesFallBackOneByOne) {
  WriteSettings(
      QStringLiteral("ContentHostUrl=file:///etc\r\nSiteFolder=../secret\r\n"
                     "SoftwareSiteUrl=javascript:alert(1)\r\nFortuneSiteUrl=https://ok.test/\r\n"));
  // Here the file scheme, the ".." folder and the javascript address are each rejected on their
  // own, while the acceptable fortune address is still kept.
  const SiteAddresses read = ReadSiteAddresses();
  const SiteAddresses d = DefaultSiteAddresses();
  EXPECT_EQ(read.ContentHostUrl, d.ContentHostUrl);
  EXPECT_EQ(read.SiteFolder, d.SiteFolder);
  EXPECT_EQ(read.SoftwareSiteUrl, d.SoftwareSiteUrl);
  EXPECT_EQ(read.FortuneSiteUrl, QStringLiteral("https://ok.test/"));
}

// The scheme check ignores case, as "HTTPS" passes. A scheme with no host fails, and text without
// a scheme fails.
TEST(SiteAddressChecksTest, OnlyHttpAndHttpsAddressesPass) {
  const struct {
    const char* text;
    bool web;
  } cases[] = {
      {"http://a.test", true},     {"HTTPS://a.test/x", true}, {"https://127.0.0.1:9/", true},
      {"ftp://a.test/", false},    {"file:///tmp/x", false},   {"javascript:alert(1)", false},
      {"a.test/page", false},      {"http://", false},         {"", false},
      {"data:text/html,x", false}, {"mailto:a@b.test", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsWebAddress(QString::fromUtf8(c.text)), c.web) << c.text;
    // CleanFortuneSiteUrl gives an empty string exactly when the address is rejected, so emptiness
    // mirrors IsWebAddress for every case.
    EXPECT_EQ(!CleanFortuneSiteUrl(QString::fromUtf8(c.text)).isEmpty(), c.web) << c.text;
  }
  // A stored value loses its surrounding blanks; an address handed on does not.
  EXPECT_FALSE(IsWebAddress(" http://a.test"));
  EXPECT_EQ(CleanFortuneSiteUrl(" http://a.test "), "http://a.test");
}

// A content host may keep a port but may carry no path, query, credentials or fragment. Only
// trailing slashes are removed.
TEST(SiteAddressChecksTest, ContentHostIsSchemeAndHostOnly) {
  EXPECT_EQ(CleanContentHostUrl("https://c.test//"), "https://c.test");
  EXPECT_EQ(CleanContentHostUrl("http://c.test:81"), "http://c.test:81");
  for (const char* bad :
       {"https://c.test/path", "https://c.test?q=1", "https://user:pw@c.test", "https://c.test#top", "c.test"}) {
    EXPECT_EQ(CleanContentHostUrl(bad), QString()) << bad;
  }
}

// Outer slashes are stripped. What remains may hold ASCII letters, digits, '-', '_' and '.' in
// non-empty segments, and ".." segments, spaces, '?', '#', schemes and non-ASCII characters are
// rejected.
TEST(SiteAddressChecksTest, SiteFolderIsAPlainFolderPath) {
  EXPECT_EQ(CleanSiteFolder("cts"), "cts");
  EXPECT_EQ(CleanSiteFolder("/a/b-c_d.e/"), "a/b-c_d.e");
  for (const char* bad : {"", "/", "..", "a/../b", "a//b", "a b", "a?x=1", "a#x", "http://x.test", "诗"}) {
    EXPECT_EQ(CleanSiteFolder(QString::fromUtf8(bad)), QString()) << bad;
  }
}

TEST(SiteAddressChecksTest, SoftwareSiteGainsItsTrailingSlash) {
  EXPECT_EQ(CleanSoftwareSiteUrl("https://s.test"), "https://s.test/");
  EXPECT_EQ(CleanSoftwareSiteUrl("https://s.test/a/"), "https://s.test/a/");
  // A query makes the software site unacceptable rather than being dropped.
  EXPECT_EQ(CleanSoftwareSiteUrl("https://s.test/?x"), QString());
}

// Runs of slashes on either side of the joint collapse to one, and a missing slash is supplied.
TEST(JoinAddressTest, ExactlyOneSlashBetweenBaseAndPath) {
  const struct {
    const char* base;
    const char* path;
    const char* joined;
  } cases[] = {
      {"https://s.test/cts/", "/help/", "https://s.test/cts/help/"},
      {"https://s.test/cts", "/help/", "https://s.test/cts/help/"},
      {"https://s.test/cts/", "about.htm", "https://s.test/cts/about.htm"},
      {"https://s.test/cts", "sample.htm", "https://s.test/cts/sample.htm"},
      {"https://s.test/cts//", "//sample.htm", "https://s.test/cts/sample.htm"},
  };
  for (const auto& c : cases) EXPECT_EQ(JoinAddress(c.base, c.path), QString::fromUtf8(c.joined)) << c.base << c.path;
}

}  // namespace
