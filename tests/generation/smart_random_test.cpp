/*
 * Exercises the smart random run end to end: a worker thread from SmartRandomThreadEntry cleans
 * the title, writes one numbered candidate file per title character into the data folder, selects
 * poems from those files and reports everything through a host. RecordingGenerationHost stores
 * each host call as a string in calls, sends rows to rows, and passes each call to an optional
 * hook, which lets tests look at files or request a stop at an exact point. RunToEnd follows the
 * worker slot, so a rerun the run starts for itself is joined too. Later tests check failures, the
 * folder lock shared by concurrent runs, and that SelectSmartRandomPoems matches a plain rereading
 * procedure draw for draw.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <set>

#include <sqlite3.h>

#include "common/poem_fixture.h"
#include "common/recording_host.h"
#include "common/scratch.h"
#include "common/wait_for.h"
#include "generation/candidate_file.h"
#include "generation/ill_omen_filter.h"
#include "generation/rhyme.h"
#include "generation/shuffle.h"
#include "generation/smart_random.h"
#include "generation/smart_random_host.h"
#include "generation/smart_random_selection.h"
#include "platform/checked_file.h"
#include "platform/database.h"

namespace lunavex {
namespace {

// Middle characters of the fixture lines: no title character, no character
// of ill omen.
const QString kFillers = QStringLiteral("山水风云天江河湖海松竹梅兰");
// Line endings: 家 class 1, 红 class 18, 情 class 17, 嗯 class 0.
const QChar kClass1 = u'家';
// The endings pick the rhyme class of a fixture line, and kClass0 gives lines that have no class.
const QChar kClass18 = u'红';
const QChar kClass17 = u'情';
const QChar kClass0 = u'嗯';

// count five-character lines with c at position 1, ending in the endings in turn.
QStringList Lines(QChar c, const QString& endings, int count) {
  // Each line is c, three fillers and an ending; filler k is taken at (n + 5k) mod 13, so n = 0
  // gives 江, 竹, 风, and lines repeat once both the filler pattern and the ending cycle come round,
  // which is why first lines are compared as multisets.
  QStringList lines;
  for (int n = 0; n < count; ++n) {
    QString line(c);
    for (int k = 1; k <= 3; ++k) line += kFillers[(n + 5 * k) % kFillers.size()];
    line += endings[n % endings.size()];
    lines << line;
  }
  return lines;
}

// The class of a line is that of its last character.
int LastClass(const QString& line) { return GetRhymeClass(line.right(1)); }

using FakeHost = testing_support::RecordingGenerationHost;
using testing_support::WaitFor;

class SmartRandomTest : public testing::Test {
 protected:
  // Each test gets its own scratch folder, kept with a trailing slash.
  void SetUp() override { folder_ = testing_support::NewScratchFolder(QStringLiteral("data")) + u'/'; }

  // The database is written fresh from the lines and opened read-only, as the run uses it.
  void OpenPoems(const QStringList& wuyan) {
    ASSERT_TRUE(db_.Connect(testing_support::WritePoemDatabase(wuyan), QString(), ConnectMode::ReadOnly));
  }

  // Starts the run as the generate handler does and waits for it and for
  // the rerun it may leave in the worker slot; returns the threads that ran.
  int RunToEnd() {
    // The handle goes into the worker slot before joining, because the run may replace the slot
    // with a rerun thread of its own.
    WorkerHandle handle;
    EXPECT_TRUE(StartThread(SmartRandomThreadEntry(*host_, db_, folder_), &handle, true));
    SetWorkerThreadHandle(handle);
    int threads = 0;
    // After each join, a slot that still holds the same handle means no rerun was started; a
    // different handle is the rerun, which is joined next. The count returned is 1 without a rerun
    // and 2 with one.
    while (handle) {
      handle->Join();
      ++threads;
      WorkerHandle next = GetWorkerThreadHandle();
      handle = next == handle ? nullptr : next;
    }
    // Empties the slot so that the next run starts without a stale handle.
    SetWorkerThreadHandle(nullptr);
    return threads;
  }

  // Checks candidate files 1 to last; used after runs to show that the files are gone.
  bool AnyCandidateFile(int last) const {
    for (int n = 1; n <= last; ++n) {
      if (QFile::exists(CandidateFilePath(folder_, n))) return true;
    }
    return false;
  }

  // Tests that loop over cases replace the host so that calls and rows start empty.
  std::unique_ptr<FakeHost> host_ = std::make_unique<FakeHost>();
  DatabaseConnection db_;
  QString folder_;
};

// 450 first lines with three endings against 31 or 32 lines for the other characters, so each
// first line gives exactly one row, and a leftover file 5 from an earlier run must also be
// removed.
TEST_F(SmartRandomTest, RowsHoldNumberPoemRhymeClassAndAction) {
  const QStringList wo = Lines(u'我', QString(kClass1) + kClass18 + kClass17, 450);
  const QStringList ai = Lines(u'爱', QString(kClass17), 31);
  const QStringList xiao = Lines(u'小', QString(kClass18), 32);
  const QStringList li = Lines(u'丽', QString(kClass1), 31);
  OpenPoems(wo + ai + xiao + li);
  host_->title = QStringLiteral("我爱小丽");
  std::vector<bool> filesDuringRun;
  host_->hook = [&](const QString& call) {
    // While rows are being sent, file 4 must still exist, so the files are deleted only after
    // selection.
    if (call.startsWith(u"Rows")) filesDuringRun.push_back(QFile::exists(CandidateFilePath(folder_, 4)));
  };
  // A file of a higher number is a killed run's leftover.
  ASSERT_TRUE(WriteCandidateFile(folder_, 5, {QStringLiteral("春风又绿江")}));

  EXPECT_EQ(RunToEnd(), 1);

  ASSERT_EQ(host_->rows.size(), 450);
  const QList<QStringList> candidates{wo, ai, xiao, li};
  std::multiset<QString> firstLines;
  for (int i = 0; i < host_->rows.size(); ++i) {
    const SmartRandomRow& row = host_->rows[i];
    EXPECT_EQ(row.Number, QString::number(i + 1));
    // A poem is its lines each followed by a blank, so splitting on the blank gives one more part
    // than lines, and the last part is empty.
    const QStringList parts = row.Poem.split(u' ');
    ASSERT_EQ(parts.size(), 5) << row.Poem.toStdString();
    EXPECT_EQ(parts[4], QString()) << "the poem ends in a blank";
    for (int k = 0; k < 4; ++k) EXPECT_TRUE(candidates[k].contains(parts[k])) << parts[k].toStdString();
    firstLines.insert(parts[0]);
    // The rhyme text names the class of the first line's last character.
    EXPECT_EQ(row.RhymeText, QStringLiteral("十八韵之") + QString::number(LastClass(parts[0])));
    EXPECT_EQ(row.Action, QStringLiteral("双击制作贺卡"));
    EXPECT_EQ(row.ImageIndex, 32);
  }
  // Every line of the first file is used as a first line exactly once.
  EXPECT_EQ(firstLines, std::multiset<QString>(wo.begin(), wo.end())) << "every first line once";

  // Rows calls are recorded as "Rows n"; n, read after the five-character prefix, is at most 200,
  // so 450 rows need at least three batches.
  const QStringList batches = host_->Calls(QStringLiteral("Rows"));
  EXPECT_GE(batches.size(), 3);
  for (const QString& batch : batches) EXPECT_LE(batch.mid(5).toInt(), 200);
  EXPECT_FALSE(filesDuringRun.empty());
  for (bool present : filesDuringRun) EXPECT_TRUE(present);
  // After the run neither the files of this title nor the leftover file 5 remain.
  EXPECT_FALSE(AnyCandidateFile(4));
  EXPECT_FALSE(QFile::exists(CandidateFilePath(folder_, 5)));

  // The run clears the host first, and ends with the four calls checked just below, Enable last
  // and only once.
  EXPECT_EQ(host_->calls.first(), QStringLiteral("Clear"));
  EXPECT_EQ(host_->Calls(QStringLiteral("WriteTitle")), QStringList()) << "a clean title is not written";
  EXPECT_EQ(
      host_->Calls(QStringLiteral("Caption 正在进行智能分析")),
      (QStringList{
          QStringLiteral("Caption 正在进行智能分析 1/4 ..."), QStringLiteral("Caption 正在进行智能分析 2/4 ..."),
          QStringLiteral("Caption 正在进行智能分析 3/4 ..."), QStringLiteral("Caption 正在进行智能分析 4/4 ...")}));
  const QStringList selection = host_->Calls(QStringLiteral("Caption 正在进行智能筛选"));
  ASSERT_FALSE(selection.isEmpty());
  EXPECT_EQ(selection.first(), QStringLiteral("Caption 正在进行智能筛选 1/450 ..."));
  EXPECT_EQ(selection.last(), QStringLiteral("Caption 正在进行智能筛选 450/450 ..."));
  const QStringList ending = host_->calls.mid(host_->calls.size() - 4);
  EXPECT_EQ(ending, (QStringList{QStringLiteral("ProgressVisible 0"), QStringLiteral("Caption "),
                                 QStringLiteral("ReadRhyme"), QStringLiteral("Enable")}));
  EXPECT_EQ(host_->Calls(QStringLiteral("Enable")).size(), 1);
}

// Three characters of 40 lines each; during the analysis, between Banner 1 and Banner 0, progress
// must pass 33, 66 and 100 and never go back.
TEST_F(SmartRandomTest, ProgressAfterEachCharacterAndBannerDuringAnalysis) {
  OpenPoems(Lines(u'春', QString(kClass1), 40) + Lines(u'夏', QString(kClass1), 40) +
            Lines(u'秋', QString(kClass1), 40));
  host_->title = QStringLiteral("春夏秋");
  RunToEnd();

  const int bannerOn = host_->calls.indexOf(QStringLiteral("Banner 1"));
  const int bannerOff = host_->calls.indexOf(QStringLiteral("Banner 0"));
  ASSERT_GE(bannerOn, 0);
  ASSERT_GT(bannerOff, bannerOn);
  QList<int> analysis;
  // The loop stops one call short of Banner 0, because that call is the reset to 0 checked below.
  for (int i = bannerOn; i < bannerOff - 1; ++i) {
    if (host_->calls[i].startsWith(u"Progress ")) analysis << host_->calls[i].mid(9).toInt();
  }
  for (int value : {33, 66, 100}) EXPECT_TRUE(analysis.contains(value)) << value;
  EXPECT_TRUE(std::is_sorted(analysis.begin(), analysis.end()));
  EXPECT_EQ(host_->calls[bannerOff - 1], QStringLiteral("Progress 0"));
}

// With rhyme, the even lines and the last line end in the first line's class.
TEST_F(SmartRandomTest, RhymeRestrictsTheEvenAndTheLastLines) {
  // e is the title length; restricted holds the line numbers expected to follow the first line's
  // class: the even ones and the last, so e = 5 gives 2, 4 and 5.
  struct Case {
    int e;
    std::set<int> restricted;
  } cases[] = {{2, {2}}, {3, {2, 3}}, {4, {2, 4}}, {5, {2, 4, 5}}};
  const QString title = QStringLiteral("春夏秋冬月");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.e);
    // First lines end in class 1 or 18; restricted lines offer 1, 18 and 17;
    // the others only 17, so a row exists only when they are free.
    QStringList wuyan = Lines(title[0], QString(kClass1) + kClass18, 32);
    // Restricted positions offer classes 1, 18 and 17, the others only 17; if a free position were
    // restricted to the first line's class, no row could be built, so 32 rows prove the rule both
    // ways.
    for (int k = 2; k <= c.e; ++k) {
      wuyan += c.restricted.count(k) ? Lines(title[k - 1], QString(kClass1) + kClass18 + kClass17, 33)
                                     : Lines(title[k - 1], QString(kClass17), 33);
    }
    db_.Close();
    OpenPoems(wuyan);
    host_ = std::make_unique<FakeHost>();
    host_->title = title.left(c.e);
    host_->rhymeChecked = true;
    // A row exists for every first line, so no rerun may occur.
    EXPECT_EQ(RunToEnd(), 1);

    // 32 rows means every first line found a full poem.
    ASSERT_EQ(host_->rows.size(), 32);
    for (const SmartRandomRow& row : host_->rows) {
      const QStringList lines = row.Poem.split(u' ', Qt::SkipEmptyParts);
      ASSERT_EQ(lines.size(), c.e);
      const int first = LastClass(lines[0]);
      EXPECT_EQ(row.RhymeText, QStringLiteral("十八韵之") + QString::number(first));
      for (int k = 2; k <= c.e; ++k) {
        // Restricted lines share the first line's class; free lines can only have ended in class
        // 17.
        EXPECT_EQ(LastClass(lines[k - 1]), c.restricted.count(k) ? first : 17) << row.Poem.toStdString();
      }
    }
    EXPECT_TRUE(host_->rhymeChecked);
    // The rhyme option stays checked and is shown exactly once.
    EXPECT_EQ(host_->Calls(QStringLiteral("RhymeVisible")), QStringList{QStringLiteral("RhymeVisible 1")});
  }
}

TEST_F(SmartRandomTest, ClassZeroFirstLinesKeepClassZeroCandidates) {
  ASSERT_EQ(GetRhymeClass(QString(kClass0)), 0);
  OpenPoems(Lines(u'春', QString(kClass0), 31) + Lines(u'夏', QString(kClass1) + kClass0 + kClass17, 36));
  host_->title = QStringLiteral("春夏");
  host_->rhymeChecked = true;
  RunToEnd();
  ASSERT_EQ(host_->rows.size(), 31);
  for (const SmartRandomRow& row : host_->rows) {
    EXPECT_EQ(row.RhymeText, QStringLiteral("十八韵之0"));
    EXPECT_EQ(LastClass(row.Poem.split(u' ')[1]), 0) << row.Poem.toStdString();
  }
}

// 夏 offers only class 17 while every first line is class 1, so with rhyme no row exists; the run
// unchecks rhyme, clears again and reruns, and rows come from the rerun alone.
TEST_F(SmartRandomTest, NoRowWithRhymeRunsOnceMoreWithoutIt) {
  const QStringList chun = Lines(u'春', QString(kClass1), 31);
  OpenPoems(chun + Lines(u'夏', QString(kClass17), 31));
  host_->title = QStringLiteral("春夏");
  host_->rhymeChecked = true;
  EXPECT_EQ(RunToEnd(), 2);

  EXPECT_FALSE(host_->rhymeChecked);
  EXPECT_EQ(host_->Calls(QStringLiteral("Clear")).size(), 2);
  // The option is unchecked before the second Clear, so the rerun reads it as off.
  const int unchecked = host_->calls.indexOf(QStringLiteral("RhymeChecked 0"));
  ASSERT_GE(unchecked, 0);
  EXPECT_LT(unchecked, host_->calls.lastIndexOf(QStringLiteral("Clear")));
  const QStringList batches = host_->Calls(QStringLiteral("Rows"));
  ASSERT_FALSE(batches.isEmpty());
  EXPECT_GT(host_->calls.indexOf(batches.first()), unchecked) << "rows come from the rerun only";
  EXPECT_EQ(host_->rows.size(), 31);
  EXPECT_EQ(host_->Calls(QStringLiteral("Enable")).size(), 1);
  EXPECT_EQ(host_->calls.last(), QStringLiteral("Enable"));
  EXPECT_FALSE(AnyCandidateFile(2));
}

// The rerun finds nothing either: the rhyme option goes back as it was.
TEST_F(SmartRandomTest, OneCharacterTitleGivesNoRowAndRunsOnceMore) {
  // A one-character title yields no rows even without rhyme, so the rerun finds nothing either and
  // the option is restored, giving RhymeChecked 0 and then 1.
  OpenPoems(Lines(u'春', QString(kClass1), 31));
  host_->title = QStringLiteral("春");
  host_->rhymeChecked = true;
  std::vector<bool> fileAfterAnalysis;
  // At the end of each analysis file 1 holds all 31 lines, once for the first run and once for the
  // rerun.
  host_->hook = [&](const QString& call) {
    if (call == u"Banner 0") fileAfterAnalysis.push_back(ReadCandidateFile(folder_, 1).size() == 31);
  };
  EXPECT_EQ(RunToEnd(), 2);
  EXPECT_EQ(fileAfterAnalysis, (std::vector<bool>{true, true}));
  EXPECT_TRUE(host_->rows.isEmpty());
  EXPECT_TRUE(host_->Calls(QStringLiteral("Rows")).isEmpty());
  EXPECT_TRUE(host_->Calls(QStringLiteral("Caption 正在进行智能筛选")).isEmpty());
  EXPECT_EQ(host_->Calls(QStringLiteral("RhymeChecked")),
            (QStringList{QStringLiteral("RhymeChecked 0"), QStringLiteral("RhymeChecked 1")}));
  EXPECT_TRUE(host_->rhymeChecked);
  EXPECT_TRUE(host_->Calls(QStringLiteral("Notice")).isEmpty());
  EXPECT_EQ(host_->Calls(QStringLiteral("Enable")).size(), 1);
  EXPECT_EQ(host_->calls.last(), QStringLiteral("Enable"));
  EXPECT_FALSE(AnyCandidateFile(1));
}

// The title character 死 is queried as it is, so file 1 holds its lines unchanged, while each shown
// poem has 思 in its place and keeps the rest of the line.
TEST_F(SmartRandomTest, IllOmenedTitleCharacterIsQueriedAndShownReplaced) {
  // These lines are compared with file 1 and with the shown poems, where 死 is put back in front of
  // the other four characters.
  const QStringList si = Lines(u'死', QString(kClass1), 31);
  OpenPoems(si + Lines(u'春', QString(kClass1), 31));
  host_->title = QStringLiteral("死春");
  QStringList fileOne;
  host_->hook = [&](const QString& call) {
    if (call.startsWith(u"Rows")) fileOne = ReadCandidateFile(folder_, 1);
  };
  RunToEnd();
  EXPECT_EQ(fileOne, si);
  ASSERT_EQ(host_->rows.size(), 31);
  for (const SmartRandomRow& row : host_->rows) {
    EXPECT_TRUE(row.Poem.startsWith(u'思')) << row.Poem.toStdString();
    EXPECT_FALSE(row.Poem.contains(u'死'));
    EXPECT_TRUE(si.contains(QString(u'死') + row.Poem.mid(1, 4)));
  }
}

// The title is cleaned once and written back only when it changed; E counts
// its characters, and the rhyme rule counts the same.
TEST_F(SmartRandomTest, TitleIsCleanedAndCountedInCharacters) {
  // typed is the raw title; writes is the expected WriteTitle calls, empty when cleaning changes
  // nothing; e is the count of characters kept, which sets the number of analysis captions;
  // rhymeVisible is the value expected in the single RhymeVisible call.
  struct Case {
    QString typed;
    QString mode;
    QStringList writes;
    int e;
    bool rhymeVisible;
  } cases[] = {
      {QStringLiteral("Ab我爱12小丽!"), QStringLiteral("每句第1字"), {QStringLiteral("WriteTitle 我爱小丽")}, 4, true},
      {QStringLiteral("12ab!?"), QStringLiteral("每句第1字"), {QStringLiteral("WriteTitle ")}, 0, true},
      {QStringLiteral("我爱"), QStringLiteral("每句第5字"), {}, 2, false},
      // Blanks and characters without a GBK form go with the rest.
      {QStringLiteral("春夏秋冬 春夏\u3000秋冬"),
       QStringLiteral("从第1字递增[顺序]"),
       {QStringLiteral("WriteTitle 春夏秋冬春夏秋冬")},
       8,
       true},
      {QString::fromUcs4(U"春夏秋冬😀春夏秋冬𠀀春\u05d0春"),
       QStringLiteral("从第1字递增[顺序]"),
       {QStringLiteral("WriteTitle 春夏秋冬春夏秋冬春春")},
       10,
       false},
  };
  // One database serves every case; only 春 has lines, so titles with other characters give no
  // rows, which these cases do not check.
  OpenPoems(Lines(u'春', QString(kClass1), 31));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    // A new host per case, so the recorded calls belong to this case alone.
    host_ = std::make_unique<FakeHost>();
    host_->title = c.typed;
    host_->modeText = c.mode;
    RunToEnd();
    EXPECT_EQ(host_->Calls(QStringLiteral("WriteTitle")), c.writes);
    const QStringList analysis = host_->Calls(QStringLiteral("Caption 正在进行智能分析"));
    EXPECT_EQ(analysis.size(), c.e);
    if (c.e > 0) {
      EXPECT_EQ(analysis.last(), QStringLiteral("Caption 正在进行智能分析 %1/%1 ...").arg(c.e));
    }
    EXPECT_EQ(host_->Calls(QStringLiteral("RhymeVisible")),
              QStringList{QStringLiteral("RhymeVisible %1").arg(c.rhymeVisible)});
    EXPECT_EQ(host_->Calls(QStringLiteral("Enable")).size(), 1);
    // At least file 1 is checked, which covers the title that cleans to nothing.
    EXPECT_FALSE(AnyCandidateFile(std::max(1, c.e)));
  }
}

// A title of digits and dashes cleans to nothing: the host's title is cleared, no file appears at
// any host call, no row is sent, and the run still ends with Enable.
TEST_F(SmartRandomTest, TitleThatCleansToNothingWritesNoFileAndNoRow) {
  OpenPoems(Lines(u'春', QString(kClass1), 31));
  host_->title = QStringLiteral("2024-10-01");
  bool anyFile = false;
  host_->hook = [&](const QString&) { anyFile = anyFile || AnyCandidateFile(1); };
  EXPECT_EQ(RunToEnd(), 1);
  EXPECT_EQ(host_->title, QString());
  EXPECT_FALSE(anyFile);
  EXPECT_TRUE(host_->rows.isEmpty());
  EXPECT_EQ(host_->calls.last(), QStringLiteral("Enable"));
}

// A stop request, or an answer abandoned because of one: the files written
// so far go, and the run calls the host no more.
TEST_F(SmartRandomTest, StopDeletesTheFilesAndEndsTheRun) {
  // stopAt is a host call after which the worker is told to stop; abandonRead is a host read that
  // comes back abandoned instead; a case uses one or the other.
  struct Case {
    QString stopAt;       // the call after which the run is told to stop
    QString abandonRead;  // or the read that comes back abandoned
    QString title;
  } cases[] = {
      {QStringLiteral("Caption 正在进行智能分析 3/4 ..."), {}, QStringLiteral("春夏秋冬")},
      {QStringLiteral("Caption 正在进行智能筛选 1/31 ..."), {}, QStringLiteral("春夏秋冬")},
      // Would otherwise rerun without rhyme.
      {QStringLiteral("Caption "), {}, QStringLiteral("春")},
      {{}, QStringLiteral("ReadRhyme"), QStringLiteral("春")},
      {{}, QStringLiteral("ReadMode"), QStringLiteral("春夏秋冬")},
  };
  OpenPoems(Lines(u'春', QString(kClass1), 31) + Lines(u'夏', QString(kClass1), 31) +
            Lines(u'秋', QString(kClass1), 31) + Lines(u'冬', QString(kClass1), 31));
  for (const Case& c : cases) {
    SCOPED_TRACE((c.stopAt + c.abandonRead).toStdString());
    host_ = std::make_unique<FakeHost>();
    host_->title = c.title;
    host_->rhymeChecked = true;
    host_->abandonRead = c.abandonRead;
    // The number of calls recorded at the stop; the run must make no further host calls after it.
    int callsAtStop = -1;
    bool filesAtStop = false;
    // The hook runs on the worker thread, so CurrentWorker is the run itself and the stop request
    // reaches it from inside a host call.
    host_->hook = [&](const QString& call) {
      if (callsAtStop >= 0 || call != c.stopAt) return;
      callsAtStop = host_->calls.size();
      filesAtStop = QFile::exists(CandidateFilePath(folder_, 1));
      CurrentWorker()->RequestStop();
    };
    EXPECT_EQ(RunToEnd(), 1) << "no rerun";
    // A stop leaves the recorded calls exactly where they were; an abandoned read leaves that read
    // as the last call.
    if (!c.stopAt.isEmpty()) {
      ASSERT_GE(callsAtStop, 0);
      EXPECT_EQ(host_->calls.size(), callsAtStop) << host_->calls.join(u',').toStdString();
      // Files must have existed at the stop for the longer titles, so their absence afterwards
      // shows they were deleted.
      if (c.title.size() > 1) {
        EXPECT_TRUE(filesAtStop);
      }
    } else {
      EXPECT_EQ(host_->calls.last(), c.abandonRead);
    }
    // A stopped run removes its files, sends no rows, does not enable the host and does not touch
    // the rhyme option.
    EXPECT_FALSE(AnyCandidateFile(4));
    EXPECT_TRUE(host_->rows.isEmpty());
    EXPECT_TRUE(host_->Calls(QStringLiteral("Enable")).isEmpty());
    EXPECT_TRUE(host_->Calls(QStringLiteral("RhymeChecked")).isEmpty());
  }
}

// The selection as the run's procedure states it: every candidate file read
// and split again, and every candidate classified again, for each first line.
QList<SmartRandomRow> SelectByRereading(const QString& folder, int e, bool rhyme, RandomSource& random) {
  // Reference selection: for each first line every further file is reread and each candidate is
  // classified again, so the pooled selection must match it exactly.
  QList<SmartRandomRow> rows;
  // Titles of fewer than two characters give no rows and draw nothing.
  if (e < 2) return rows;
  // File 1 is shuffled with the same source, then joined with CRLF and split again, so the first
  // lines come out as the run would read them.
  QStringList shuffled = ReadCandidateFile(folder, 1);
  ShuffleLineList(shuffled, random);
  QString text;
  for (const QString& line : shuffled) text += line + QStringLiteral("\r\n");
  // Each first line's class f decides the pools of restricted lines.
  const QStringList firstLines = SplitCrlfLines(text);
  for (const QString& first : firstLines) {
    const int f = GetRhymeClass(first.right(1));
    QString poem = first + u' ';
    // found counts the lines the poem has; the first line counts as one.
    int found = 1;
    for (int k = 2; k <= e; ++k) {
      const QStringList candidates = ReadCandidateFile(folder, k);
      QStringList pool;
      if (rhyme && (k % 2 == 0 || k == e)) {
        for (const QString& line : candidates) {
          if (GetRhymeClass(line.right(1)) == f) pool << line;
        }
      } else {
        pool = candidates;
      }
      // An empty pool skips the position without a draw, yet the later positions still draw, so
      // the number of draws stays that of the run.
      if (pool.isEmpty()) continue;
      poem += pool[random.RandomInteger(int(pool.size())) - 1] + u' ';
      ++found;
    }
    // A poem missing any line gives no row, and the numbers stay consecutive because they count
    // the rows kept, not the first lines.
    if (found != e) continue;
    rows << SmartRandomRow{QString::number(rows.size() + 1), FilterIllOmenedCharacters(poem),
                           QStringLiteral("十八韵之") + QString::number(f), QStringLiteral("双击制作贺卡"), 32};
  }
  return rows;
}

// Characters without any line at their position make every poem impossible:
// the notice names them, and neither a rerun nor the rhyme option changes.
TEST_F(SmartRandomTest, CharactersWithoutLinesAreNamedAndTheOptionStays) {
  // Only 春 has lines; 哟 appears twice in the title and 卡 once, and neither has any line.
  OpenPoems(Lines(u'春', QString(kClass1), 31));
  host_->title = QStringLiteral("哟春卡哟");
  host_->rhymeChecked = true;
  EXPECT_EQ(RunToEnd(), 1) << "no rerun";
  EXPECT_TRUE(host_->rows.isEmpty());
  const QStringList notices = host_->Calls(QStringLiteral("Notice"));
  ASSERT_EQ(notices.size(), 1);
  // Each missing character is named once, in title order, and 春 is not named.
  EXPECT_TRUE(notices[0].contains(QStringLiteral("“哟”、“卡”"))) << notices[0].toStdString();
  EXPECT_FALSE(notices[0].contains(QStringLiteral("春")));
  EXPECT_TRUE(host_->Calls(QStringLiteral("RhymeChecked")).isEmpty());
  EXPECT_TRUE(host_->rhymeChecked);
  EXPECT_EQ(host_->calls.last(), QStringLiteral("Enable"));
  EXPECT_FALSE(AnyCandidateFile(4));
}

// A run that the database fails tells the reason once and changes nothing.
TEST_F(SmartRandomTest, DatabaseFailureIsReportedOnceAndChangesNoOption) {
  // Three cases: a database whose pages after the first 4096 bytes are overwritten, a dangling
  // link that cannot be opened, and a database with no poem tables.
  const QString scratch = testing_support::NewScratchFolder(QStringLiteral("damage"));
  // A poem database whose pages after the first are overwritten.
  QStringList many;
  // 1600 lines make the file larger than 16 pages, so the overwrite damages a large part of it.
  for (const QChar c : QStringLiteral("春夏秋冬")) many += Lines(c, QString(kClass1), 400);
  const QString damaged = testing_support::WritePoemDatabase(many);
  {
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_GT(file.size(), 16 * 4096);
    file.seek(4096);
    file.write(QByteArray(int(file.size()) - 4096, '\x5a'));
  }
  const QString dangling = scratch + QStringLiteral("/dangling.db");
  // The link points to a file that is never created.
  ASSERT_TRUE(QFile::link(scratch + QStringLiteral("/gone.db"), dangling));
  const QString other = scratch + QStringLiteral("/other.db");
  {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(other).constData(), &raw), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(raw, "CREATE TABLE notes (id INTEGER)", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(raw);
  }
  for (const QString& path : {damaged, dangling, other}) {
    SCOPED_TRACE(path.toStdString());
    db_.Close();
    // The connect result is ignored because the dangling case is expected to fail here; the run
    // must then report the failure itself.
    db_.Connect(path, QString(), ConnectMode::ReadOnly);  // fails for the dangling link
    QStringList reported;
    std::mutex mutex;
    // The reporter may be called from the worker thread, so the messages are collected under a
    // mutex.
    SetDatabaseErrorReporter([&](const QString& message) {
      std::lock_guard<std::mutex> lock(mutex);
      reported << message;
    });
    host_ = std::make_unique<FakeHost>();
    host_->title = QStringLiteral("春夏秋冬");
    host_->rhymeChecked = true;
    EXPECT_EQ(RunToEnd(), 1) << "no rerun";
    // Cleared before the captured list and mutex go out of scope.
    SetDatabaseErrorReporter(nullptr);
    // Exactly one report, with no notice, no rows and no rhyme option change.
    ASSERT_EQ(reported.size(), 1);
    EXPECT_FALSE(reported[0].isEmpty());
    EXPECT_TRUE(host_->rows.isEmpty());
    EXPECT_TRUE(host_->Calls(QStringLiteral("RhymeChecked")).isEmpty());
    EXPECT_TRUE(host_->Calls(QStringLiteral("Notice")).isEmpty());
    EXPECT_TRUE(host_->rhymeChecked);
    EXPECT_EQ(host_->calls.last(), QStringLiteral("Enable"));
  }
}

// A candidate file that cannot be written (a full disk, a folder in its
// place) ends the run without rows and tells so once; no rerun, no option
// changes, and no candidate file stays.
TEST_F(SmartRandomTest, CandidateFileThatCannotBeWrittenIsToldOnce) {
  // Three characters, so that the failing file can be the first, the third, or the second with a
  // folder in its place.
  OpenPoems(Lines(u'春', QString(kClass1), 31) + Lines(u'夏', QString(kClass1), 31) +
            Lines(u'秋', QString(kClass1), 31));
  struct Case {
    const char* name;
    int failingFile;      // the file the disk has no room for
    bool folderInTheWay;  // or a folder stands in its place
    const char* reason;
  };
  for (const Case& c : {Case{"first file", 1, false, "磁盘空间不足"}, Case{"third file", 3, false, "磁盘空间不足"},
                        Case{"a folder in the way", 2, true, "文件夹"}}) {
    SCOPED_TRACE(c.name);
    // The path of the failing file; the notice must name it.
    const QString failing = CandidateFilePath(folder_, c.failingFile);
    // A folder at the file's path makes the write fail without an injected fault.
    if (c.folderInTheWay) ASSERT_TRUE(QDir().mkpath(failing));
    host_ = std::make_unique<FakeHost>();
    host_->title = QStringLiteral("春夏秋");
    host_->rhymeChecked = true;
    {
      // The injected fault applies only to writes of the failing path, and not at all in the
      // folder case.
      ScopedFileWriteFault fault(
          {FileWriteFault::Write, 28, 0, [&](const QString& path) { return !c.folderInTheWay && path == failing; }});
      EXPECT_EQ(RunToEnd(), 1) << "no rerun";
    }
    EXPECT_TRUE(host_->rows.isEmpty());
    const QStringList notices = host_->Calls(QStringLiteral("Notice"));
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices[0].contains(QStringLiteral("候选诗句文件无法写入"))) << notices[0].toStdString();
    EXPECT_TRUE(notices[0].contains(failing)) << notices[0].toStdString();
    EXPECT_TRUE(notices[0].contains(QString::fromUtf8(c.reason))) << notices[0].toStdString();
    EXPECT_TRUE(host_->Calls(QStringLiteral("RhymeChecked")).isEmpty());
    EXPECT_TRUE(host_->rhymeChecked);
    EXPECT_EQ(host_->calls.last(), QStringLiteral("Enable"));
    // isFile is used so that the folder made for the third case does not count as a file; the
    // folder is removed after the check.
    for (int n = 1; n <= 3; ++n) EXPECT_FALSE(QFileInfo(CandidateFilePath(folder_, n)).isFile()) << n;
    if (c.folderInTheWay) ASSERT_TRUE(QDir(failing).removeRecursively());
  }
}

// Two runs on one data folder at once (two windows, two programs): each
// gets only its own title's poems, one after the other.
TEST_F(SmartRandomTest, TwoRunsOnOneFolderKeepTheirOwnCandidates) {
  // Eight characters of 40 lines each: one four-character title per run.
  QStringList lines;
  for (const QChar c : QStringLiteral("春夏秋冬梅兰竹菊")) lines += Lines(c, QString(kClass1), 40);
  OpenPoems(lines);
  // Two rounds show that the folder is free again after both runs.
  for (int round = 0; round < 2; ++round) {
    FakeHost first, second;
    first.title = QStringLiteral("春夏秋冬");
    second.title = QStringLiteral("梅兰竹菊");
    // The first run dwells in the middle of its analysis, where the second
    // would otherwise write its files over the first one's, until the second
    // has come to wait for the folder.
    std::atomic<bool> firstHolds = false, secondWaits = false, dwelt = false;
    // The second run announces that it waits for the folder through a caption beginning with 正在等待.
    second.hook = [&](const QString& call) {
      if (call.startsWith(u"Caption 正在等待")) secondWaits = true;
    };
    // At 3/4 the first run blocks until the second is waiting, so the second must be held off
    // while the first's files exist; dwelt records whether that wait succeeded.
    first.hook = [&](const QString& call) {
      if (call.startsWith(u"Caption 正在进行智能分析")) firstHolds = true;
      if (call == u"Caption 正在进行智能分析 3/4 ...") dwelt = WaitFor([&] { return bool(secondWaits); });
    };
    WorkerHandle a, b;
    ASSERT_TRUE(StartThread(SmartRandomThreadEntry(first, db_, folder_), &a, true));
    // The second run starts only once the first is in its analysis, so it must find the folder
    // held.
    ASSERT_TRUE(WaitFor([&] { return bool(firstHolds); }));
    ASSERT_TRUE(StartThread(SmartRandomThreadEntry(second, db_, folder_), &b, true));
    a->Join();
    b->Join();
    // The first run really did pause while the second waited.
    EXPECT_TRUE(dwelt);
    for (const FakeHost* host : {&first, &second}) {
      ASSERT_EQ(host->rows.size(), 40);
      for (const SmartRandomRow& row : host->rows) {
        const QStringList parts = row.Poem.split(u' ', Qt::SkipEmptyParts);
        ASSERT_EQ(parts.size(), 4);
        // Each line of each row starts with its own title's character, so neither run read the
        // other's files.
        for (int k = 0; k < 4; ++k) EXPECT_EQ(parts[k][0], host->title[k]) << row.Poem.toStdString();
      }
    }
    EXPECT_FALSE(AnyCandidateFile(4));
  }
}

// While another run holds the folder the run waits, says so, and still
// ends at once when told to stop.
TEST_F(SmartRandomTest, WaitingForTheFolderShowsAndStops) {
  // The test takes the folder lock itself and never lets go during the wait.
  OpenPoems(Lines(u'春', QString(kClass1), 31) + Lines(u'夏', QString(kClass1), 31));
  // The callback passed in returns false, so this acquisition does not give up.
  std::optional<CandidateFolderLock> held = CandidateFolderLock::Acquire(folder_, [] { return false; });
  ASSERT_TRUE(held && held->Held());
  host_->title = QStringLiteral("春夏");
  std::atomic<bool> waiting = false;
  host_->hook = [&](const QString& call) {
    if (call.startsWith(u"Caption 正在等待")) waiting = true;
  };
  WorkerHandle handle;
  ASSERT_TRUE(StartThread(SmartRandomThreadEntry(*host_, db_, folder_), &handle, true));
  // The run announces that it waits and has not begun its analysis.
  ASSERT_TRUE(WaitFor([&] { return bool(waiting); }));
  EXPECT_TRUE(host_->Calls(QStringLiteral("Caption 正在进行智能分析")).isEmpty());
  QElapsedTimer clock;
  clock.start();
  // The stop must end the wait well within ten seconds, and the stopped run does not enable the
  // host.
  handle->RequestStop();
  handle->Join();
  EXPECT_LT(clock.elapsed(), 10000);  // the holder never lets go: only the stop can end the wait
  EXPECT_TRUE(host_->Calls(QStringLiteral("Enable")).isEmpty());

  // Once the other run lets go, a run goes through.
  held.reset();
  // A new host, so the second run's rows are counted alone.
  host_ = std::make_unique<FakeHost>();
  host_->title = QStringLiteral("春夏");
  RunToEnd();
  EXPECT_EQ(host_->rows.size(), 31);
}

// Seven files written directly; files 6 and 7 repeat files 2 and 3, so one candidate list is free
// at one position and restricted at another. Every length from 1 to 7, with and without rhyme, and
// three seeds are compared with the rereading reference.
TEST_F(SmartRandomTest, SelectionReplaysTheProcedureDrawForDraw) {
  // Mixed classes; character 3 has no class-18 line and character 5 none of
  // class 1, so some first lines find no line there.
  const QList<QStringList> files{
      Lines(u'春', QString(kClass1) + kClass18 + kClass0, 60),
      Lines(u'夏', QString(kClass1) + kClass17 + kClass18 + u'死', 47),
      Lines(u'秋', QString(kClass1) + kClass17 + kClass0, 23),
      Lines(u'冬', QString(kClass18) + kClass1, 35),
      Lines(u'月', QString(kClass18) + kClass17 + kClass0, 29),
      // A character that comes again: the same file as line 2 (free there,
      // restricted here as the last line) and as line 3.
      Lines(u'夏', QString(kClass1) + kClass17 + kClass18 + u'死', 47),
      Lines(u'秋', QString(kClass1) + kClass17 + kClass0, 23),
  };
  // Files are numbered from 1, in the order of the title's characters.
  for (int n = 1; n <= files.size(); ++n) ASSERT_TRUE(WriteCandidateFile(folder_, n, files[n - 1]));

  int comparedRows = 0;
  // e = 1 gives no rows and no draws on both sides.
  for (int e = 1; e <= 7; ++e) {
    for (bool rhyme : {false, true}) {
      for (std::uint64_t seed : {1u, 7u, 2026u}) {
        SCOPED_TRACE(testing::Message() << "e=" << e << " rhyme=" << rhyme << " seed=" << seed);
        RandomSource direct(seed);
        const QList<SmartRandomRow> expected = SelectByRereading(folder_, e, rhyme, direct);
        RandomSource pooled(seed);
        QList<SmartRandomRow> rows;
        int steps = 0;
        // The progress callback returns true only when it is called with 1, 2, ... in turn against
        // a total of 60, the number of first lines.
        EXPECT_TRUE(SelectSmartRandomPoems(
            folder_, e, rhyme, pooled, [&](int i, int n) { return ++steps == i && n == 60; },
            [&](SmartRandomRow row) { rows << std::move(row); }));
        EXPECT_EQ(rows, expected);
        // Progress runs once per first line when e is at least two.
        EXPECT_EQ(steps, e >= 2 ? 60 : 0);
        // Both drew the same number of times.
        EXPECT_EQ(pooled.RandomInteger(1000000), direct.RandomInteger(1000000));
        // With rhyme and three or more lines some first lines find no line of their class, so not
        // all 60 give rows.
        if (rhyme && e >= 3) {
          EXPECT_LT(rows.size(), 60);
        }
        comparedRows += int(rows.size());
      }
    }
  }
  // More than 500 rows were compared in all, so the equality covers real output.
  EXPECT_GT(comparedRows, 500);
}

// Returning false from the progress callback at step 5 stops before the fifth row, so four rows
// came out and the call reports false.
TEST_F(SmartRandomTest, SelectionStopsBetweenFirstLines) {
  ASSERT_TRUE(WriteCandidateFile(folder_, 1, Lines(u'春', QString(kClass1), 10)));
  ASSERT_TRUE(WriteCandidateFile(folder_, 2, Lines(u'夏', QString(kClass1), 10)));
  RandomSource random(3);
  int rows = 0;
  EXPECT_FALSE(SelectSmartRandomPoems(
      folder_, 2, false, random, [](int i, int) { return i <= 4; }, [&](SmartRandomRow) { ++rows; }));
  EXPECT_EQ(rows, 4);

  // Told to stop while it reads the further files: no first line is used.
  int steps = 0;
  int asked = 0;
  // The third callback is asked before the further files are read; stopping at the first ask means
  // no progress step and no row.
  EXPECT_FALSE(SelectSmartRandomPoems(
      folder_, 2, false, random, [&steps](int, int) { return ++steps > 0; }, [&](SmartRandomRow) { ++rows; },
      [&asked] { return ++asked >= 1; }));
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(steps, 0);
  EXPECT_EQ(rows, 4);
}

}  // namespace
}  // namespace lunavex
