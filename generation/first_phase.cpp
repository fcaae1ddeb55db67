/*
 * Runs the shared first phase of a generation. It reads the title and options from the host,
 * cleans the title, decodes the mode, takes the folder lock and collects candidates. Any host read
 * may be abandoned, which ends the phase with Completed false. RunProgress drops repeated values
 * so the host sees only changes.
 */
#include "generation/first_phase.h"

#include "generation/candidate_collection.h"
#include "generation/generation_host.h"
#include "generation/title_clean.h"
#include "platform/threads.h"

namespace lunavex {

QString RunStepStatus(const char16_t* what, int i, int n) {
  // For example, "正在进行智能分析", 3 and 4 give "正在进行智能分析 3/4 ...".
  return QString::fromUtf16(what) + u' ' + QString::number(i) + u'/' + QString::number(n) + QStringLiteral(" ...");
}

void RunProgress::Set(int value) {
  // last_ starts at -1, so the first Set, even to 0, always reaches the host.
  if (value == last_) return;
  last_ = value;
  host_.SetProgressValue(value);
}

FirstPhase RunFirstPhase(GenerationHost& host, WorkerThread& self, DatabaseConnection& db, const QString& folder,
                         RunProgress& progress) {
  FirstPhase phase;
  const auto stopping = [&self] { return self.StopRequested(); };

  const std::optional<QString> typed = host.ReadTitleText();
  if (!typed) return phase;
  phase.Title = CleanGenerationTitle(*typed);
  // The title box is rewritten only when cleaning changed the text.
  if (phase.Title != *typed) host.WriteTitleText(phase.Title);

  const std::optional<QString> modeText = host.ReadModeText();
  if (!modeText) return phase;
  phase.ModeText = *modeText;
  const std::optional<bool> five = host.FiveCharChecked();
  if (!five) return phase;
  const QStringList characters = SplitTitleCharacters(phase.Title);
  phase.LineCount = static_cast<int>(characters.size());
  // DecodeAcrosticModeText counts a title as GBK bytes / 2; here a title is
  // counted in characters (a blank left in it is a line of its own), so the
  // mode is decoded for a title of E double-byte characters.
  phase.Mode = DecodeAcrosticModeText(QString(phase.LineCount, QChar(u'字')), *modeText,
                                      *five ? PoemKind::FiveCharacter : PoemKind::SevenCharacter);

  // Visibility is set before RhymeCheck is read, so the state that is read follows the current
  // mode.
  host.SetRhymeVisible(phase.Mode.RhymeAllowed);
  const std::optional<bool> homophone = host.HomophoneChecked();
  if (!homophone) return phase;
  phase.Homophone = *homophone;
  const std::optional<bool> rhymeChecked = host.RhymeChecked();
  if (!rhymeChecked) return phase;
  phase.RhymeChecked = *rhymeChecked;

  progress.Set(0);
  host.SetProgressVisible(true);
  std::optional<CandidateFolderLock> lock = CandidateFolderLock::Acquire(
      folder, stopping, [&host] { host.ShowCaptionStatus(QStringLiteral("正在等待另一个窗口的生成结束 ...")); });
  // No lock means the run was stopped while waiting; the phase ends uncompleted with no files
  // written.
  if (!lock) return phase;
  phase.FolderLock = std::make_shared<CandidateFolderLock>(std::move(*lock));
  CandidateCollectionRequest request;
  request.Kind = phase.Mode.Kind;
  request.Characters = characters;
  // One position per title character, walked from the decoded mode.
  request.Positions = HiddenPositions(phase.Mode, phase.LineCount);
  request.Homophone = phase.Homophone;
  request.Folder = folder;
  request.StopRequested = stopping;
  request.BeforeCharacter = [&host](int j, int e) { host.ShowCaptionStatus(RunStepStatus(u"正在进行智能分析", j, e)); };
  request.Progress = [&progress](int value) { progress.Set(value); };
  const CandidateCollection collected = CollectCandidates(db, request);
  phase.FilesWritten = collected.FilesWritten;
  phase.DatabaseError = collected.DatabaseError;
  phase.WriteError = collected.WriteError;
  phase.WithoutLines = collected.WithoutLines;
  // A stop requested after the last file still leaves the phase uncompleted.
  phase.Completed = !collected.Stopped && !stopping();
  return phase;
}

}  // namespace lunavex
