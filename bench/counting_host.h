/*
 * Lets a benchmark drive a smart-random run without widgets: the read methods give fixed answers,
 * with the title taken from the public field a benchmark may overwrite first, and every display,
 * progress and notice call is ignored. Only the poem-list calls act: ClearPoemList zeroes rows and
 * each AppendPoemRows adds its batch size, so after a run rows holds the count delivered since the
 * last clear.
 */
#pragma once
// A host that answers as the main window would (five characters, the first
// mode, rhyme on) and only counts the rows.
#include <QString>

#include "generation/smart_random_host.h"

class CountingHost final : public lunavex::SmartRandomHost {
 public:
  QString title = QStringLiteral("我爱小丽");
  int rows = 0;

  std::optional<QString> ReadTitleText() override { return title; }
  void WriteTitleText(const QString&) override {}
  std::optional<QString> ReadModeText() override { return QStringLiteral("每句第1字"); }
  std::optional<bool> FiveCharChecked() override { return true; }
  std::optional<bool> HomophoneChecked() override { return false; }
  std::optional<bool> RhymeChecked() override { return true; }
  void SetRhymeVisible(bool) override {}
  void SetRhymeChecked(bool) override {}
  void ClearPoemList() override { rows = 0; }
  void AppendPoemRows(const QList<lunavex::SmartRandomRow>& batch) override { rows += int(batch.size()); }
  void ShowRunBanner(bool) override {}
  void SetProgressValue(int) override {}
  void SetProgressVisible(bool) override {}
  void ShowCaptionStatus(const QString&) override {}
  void EnableGenerateButton() override {}
  void ShowNotice(const QString&) override {}
};
