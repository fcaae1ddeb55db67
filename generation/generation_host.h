#pragma once
// What the first phase of a generation run (the same in both modes) needs of
// the main window. The run calls it from its worker thread; the window's
// implementation carries each call over to the window thread. A call that
// answers gives std::nullopt when it was abandoned because the run was told
// to stop; the run then ends at once.
#include <QString>

#include <optional>

namespace lunavex {

class GenerationHost {
 public:
  virtual ~GenerationHost() = default;

  // TitleBox.
  virtual std::optional<QString> ReadTitleText() = 0;
  virtual void WriteTitleText(const QString& text) = 0;
  // ModeCombo's current text.
  virtual std::optional<QString> ReadModeText() = 0;
  virtual std::optional<bool> FiveCharChecked() = 0;
  virtual std::optional<bool> HomophoneChecked() = 0;
  virtual std::optional<bool> RhymeChecked() = 0;
  virtual void SetRhymeVisible(bool visible) = 0;

  // PoemList: remove every row.
  virtual void ClearPoemList() = 0;
  // The progress bar "生成进度条" (0..100).
  virtual void SetProgressValue(int value) = 0;
  virtual void SetProgressVisible(bool visible) = 0;
  // The caption with the run's status behind it ("" for none).
  virtual void ShowCaptionStatus(const QString& status) = 0;
  virtual void EnableGenerateButton() = 0;
  // A "提示" box with the text, not waited for.
  virtual void ShowNotice(const QString& text) = 0;
};

}  // namespace lunavex
