#pragma once
// The main window as a generation run (of either mode) sees it. Every call comes from the
// worker thread and is carried over to the window thread: writes are posted,
// reads wait for their answer (and give up when the worker is told to stop).
#include <functional>
#include <optional>

#include "generation/custom_combination.h"
#include "generation/smart_random_host.h"

namespace lunavex {

class MainWindow;

// The period of "载入自选窗口时钟".
constexpr int kLoadCustomWindowMilliseconds = 100;

class MainWindowGenerationHost : public SmartRandomHost, public CustomCombinationHost {
 public:
  explicit MainWindowGenerationHost(MainWindow& window) : window_(window) {}

  std::optional<QString> ReadTitleText() override;
  void WriteTitleText(const QString& text) override;
  std::optional<QString> ReadModeText() override;
  std::optional<bool> FiveCharChecked() override;
  std::optional<bool> HomophoneChecked() override;
  std::optional<bool> RhymeChecked() override;
  void SetRhymeVisible(bool visible) override;
  void SetRhymeChecked(bool checked) override;
  void ClearPoemList() override;
  void AppendPoemRows(const QList<SmartRandomRow>& rows) override;
  void ShowRunBanner(bool visible) override;
  void ShowCustomRunBanner(bool visible) override;
  void EndCustomCombinationRun(const CustomCombinationState& run) override;
  void SetProgressValue(int value) override;
  void SetProgressVisible(bool visible) override;
  void ShowCaptionStatus(const QString& status) override;
  void EnableGenerateButton() override;
  void ShowNotice(const QString& text) override;

 private:
  template <typename T>
  std::optional<T> Read(std::function<T(MainWindow&)> read);
  void Post(std::function<void(MainWindow&)> write);

  MainWindow& window_;
};

}  // namespace lunavex
