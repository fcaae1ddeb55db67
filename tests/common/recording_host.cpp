/*
 * Implements the recording host's overrides. Each call appends a name, plus its argument where
 * there is one, to calls under mutex_, and then runs hook. Reads go through Read: it records the
 * read first, then answers std::nullopt when the read's name equals abandonRead, and otherwise
 * answers the field's current value. Writes that change state (title, rhymeChecked, rows, ended)
 * set the field before they record, so a hook already sees the new value. Calls filters the log by
 * prefix for assertions.
 */
#include "recording_host.h"

namespace testing_support {

using lunavex::CustomCombinationState;
using lunavex::SmartRandomRow;

// Matching is by plain prefix, in recording order. Calls("Progress") also returns the
// "ProgressVisible ..." entries, while "Progress " with the trailing space picks only the value
// calls.
QStringList RecordingGenerationHost::Calls(const QString& prefix) const {
  QStringList found;
  for (const QString& call : calls) {
    if (call.startsWith(prefix)) found << call;
  }
  return found;
}

std::optional<QString> RecordingGenerationHost::ReadTitleText() { return Read(QStringLiteral("ReadTitle"), title); }
void RecordingGenerationHost::WriteTitleText(const QString& text) {
  title = text;
  Record(QStringLiteral("WriteTitle ") + text);
}
std::optional<QString> RecordingGenerationHost::ReadModeText() { return Read(QStringLiteral("ReadMode"), modeText); }
std::optional<bool> RecordingGenerationHost::FiveCharChecked() { return Read(QStringLiteral("ReadFive"), five); }
std::optional<bool> RecordingGenerationHost::HomophoneChecked() {
  return Read(QStringLiteral("ReadHomophone"), homophone);
}
std::optional<bool> RecordingGenerationHost::RhymeChecked() { return Read(QStringLiteral("ReadRhyme"), rhymeChecked); }
void RecordingGenerationHost::SetRhymeVisible(bool visible) { Record(QStringLiteral("RhymeVisible %1").arg(visible)); }
void RecordingGenerationHost::SetRhymeChecked(bool checked) {
  rhymeChecked = checked;
  Record(QStringLiteral("RhymeChecked %1").arg(checked));
}
void RecordingGenerationHost::ClearPoemList() {
  rows.clear();
  Record(QStringLiteral("Clear"));
}
void RecordingGenerationHost::AppendPoemRows(const QList<SmartRandomRow>& batch) {
  rows += batch;
  Record(QStringLiteral("Rows %1").arg(batch.size()));
}
void RecordingGenerationHost::ShowRunBanner(bool visible) { Record(QStringLiteral("Banner %1").arg(visible)); }
void RecordingGenerationHost::ShowCustomRunBanner(bool visible) {
  Record(QStringLiteral("CustomBanner %1").arg(visible));
}
void RecordingGenerationHost::EndCustomCombinationRun(const CustomCombinationState& run) {
  ended = run;
  Record(QStringLiteral("End"));
}
void RecordingGenerationHost::SetProgressValue(int value) { Record(QStringLiteral("Progress %1").arg(value)); }
void RecordingGenerationHost::SetProgressVisible(bool visible) {
  Record(QStringLiteral("ProgressVisible %1").arg(visible));
}
void RecordingGenerationHost::ShowCaptionStatus(const QString& status) { Record(QStringLiteral("Caption ") + status); }
void RecordingGenerationHost::EnableGenerateButton() { Record(QStringLiteral("Enable")); }
void RecordingGenerationHost::ShowNotice(const QString& text) { Record(QStringLiteral("Notice ") + text); }

// Only the append is locked. The hook runs after the lock is released, so a hook that calls back
// into this host records again without deadlocking on the non-recursive std::mutex.
void RecordingGenerationHost::Record(const QString& call) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    calls << call;
  }
  if (hook) hook(call);
}

}  // namespace testing_support
