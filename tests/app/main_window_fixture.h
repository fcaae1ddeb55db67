#pragma once
// Helpers of the window tests: a settings file of known content before
// the window starts, and the shared answering of message boxes and waiting
// for the window thread.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QTimer>

#include <functional>

#include "common/closed_port.h"
#include "common/modal_answers.h"
#include "common/wait_for.h"
#include "core/globals.h"
#include "core/identity.h"
#include "core/settings_file.h"

namespace testing_support {

// Where the window's update check goes when the settings name no host.
enum class ContentHost { ClosedLocalPort, Default };

// Chooses the settings file as the window will and deletes it; the settings
// given are then written into the new file, with "ContentHostUrl" at a
// closed local port unless they name one or host is Default (the file then
// stays missing when there are no settings). Returns the file's path.
inline QString FreshSettings(const QList<std::pair<QString, QString>>& settings = {},
                             ContentHost host = ContentHost::ClosedLocalPort) {
  lunavex::SetSoftwareIdentity(QStringLiteral("Lunavex藏头诗生成器"), lunavex::SettingsPlace::PreferredRoot,
                               QStringLiteral("10.0"), QString());
  const QString path = lunavex::Globals().SettingsFilePath;
  QFile::remove(path);
  bool named = false;
  for (const auto& [key, value] : settings) {
    lunavex::WriteSetting(key, value);
    named = named || key == QStringLiteral("ContentHostUrl");
  }
  if (!named && host == ContentHost::ClosedLocalPort) {
    lunavex::WriteSetting(QStringLiteral("ContentHostUrl"), ClosedLocalUrl());
  }
  return path;
}

// Before every test the window's settings file names a content host, a
// closed local port when it named none: no update check leaves the machine.
class ClosedContentHost : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override {
    const lunavex::ProgramGlobals kept = lunavex::Globals();
    lunavex::SetSoftwareIdentity(QStringLiteral("Lunavex藏头诗生成器"), lunavex::SettingsPlace::PreferredRoot,
                                 QStringLiteral("10.0"), QString());
    if (lunavex::ReadSetting(QStringLiteral("ContentHostUrl"), QString()).isEmpty()) {
      lunavex::WriteSetting(QStringLiteral("ContentHostUrl"), ClosedLocalUrl());
    }
    lunavex::Globals() = kept;
  }
};
inline const bool kContentHostClosed = [] {
  testing::UnitTest::GetInstance()->listeners().Append(new ClosedContentHost);
  return true;
}();

}  // namespace testing_support
