#pragma once
// A fake main window for generation runs: records every call in order and
// answers from its fields (for tests that link the generation layer).
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <mutex>
#include <optional>

#include "generation/custom_combination.h"
#include "generation/smart_random_host.h"

namespace testing_support {

class RecordingGenerationHost : public lunavex::SmartRandomHost, public lunavex::CustomCombinationHost {
 public:
  QString title;
  QString modeText = QStringLiteral("每句第1字");
  bool five = true;
  bool homophone = false;
  bool rhymeChecked = false;
  QString abandonRead;  // the read that answers std::nullopt, as if the run was stopped
  // Runs on the worker after a call was recorded.
  std::function<void(const QString& call)> hook;

  QStringList calls;
  QList<lunavex::SmartRandomRow> rows;
  std::optional<lunavex::CustomCombinationState> ended;

  // The recorded calls that start with prefix.
  QStringList Calls(const QString& prefix) const;

  std::optional<QString> ReadTitleText() override;
  void WriteTitleText(const QString& text) override;
  std::optional<QString> ReadModeText() override;
  std::optional<bool> FiveCharChecked() override;
  std::optional<bool> HomophoneChecked() override;
  std::optional<bool> RhymeChecked() override;
  void SetRhymeVisible(bool visible) override;
  void SetRhymeChecked(bool checked) override;
  void ClearPoemList() override;
  void AppendPoemRows(const QList<lunavex::SmartRandomRow>& batch) override;
  void ShowRunBanner(bool visible) override;
  void ShowCustomRunBanner(bool visible) override;
  void EndCustomCombinationRun(const lunavex::CustomCombinationState& run) override;
  void SetProgressValue(int value) override;
  void SetProgressVisible(bool visible) override;
  void ShowCaptionStatus(const QString& status) override;
  void EnableGenerateButton() override;
  void ShowNotice(const QString& text) override;

 private:
  template <typename T>
  std::optional<T> Read(const QString& name, const T& value) {
    Record(name);
    if (name == abandonRead) return std::nullopt;
    return value;
  }
  void Record(const QString& call);

  std::mutex mutex_;
};

}  // namespace testing_support
