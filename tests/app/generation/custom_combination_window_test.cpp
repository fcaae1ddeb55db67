// The custom-combination window offscreen, on candidate files made by the
// tests: loading, the rhyme filter and its relaxation, confirming, starting
// again, the actions and closing.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "app/cards/card_window.h"
#include "app/generation/custom_combination_window.h"
#include "app/main_window_fixture.h"
#include "app/widgets/window_opener.h"
#include "archive/archive_store.h"
#include "common/archive_fixture.h"
#include "common/scratch.h"
#include "core/databases.h"
#include "core/globals.h"
#include "core/settings_file.h"
#include "generation/candidate_file.h"
#include "generation/custom_combination_state.h"
#include "generation/rhyme.h"

namespace lunavex {

using testing_support::FreshSettings;
using testing_support::MessageShownBy;
using testing_support::RunEventsFor;
using testing_support::WaitFor;

// Lines of five characters: head, two counting characters, 山, and one of the
// endings in turn. 春 云 人 门 心 rhyme (class 15); 情 声 明 城 生 (class 17).
QStringList Lines(const QString& head, const QString& endings, int count) {
  // Two counting characters keep every line distinct for counts up to 100. For example, i = 23
  // gives digits[3] then digits[2], so with kRhymeA the line is head + "四三山" + endings[23 % 5],
  // which is 门.
  const QString digits = QStringLiteral("一二三四五六七八九十");
  QStringList lines;
  for (int i = 0; i < count; ++i) {
    // The ending cycles through the five characters, so any count of 5 or more holds every ending
    // of the set.
    lines << head + digits[i % 10] + digits[(i / 10) % 10] + QStringLiteral("山") + endings[i % endings.size()];
  }
  return lines;
}
// Every line built from kRhymeA ends in class 15 and every line from kRhymeB in class 17, which is
// what the Classes checks compare against.
const QString kRhymeA = QStringLiteral("春云人门心");
const QString kRhymeB = QStringLiteral("情声明城生");

// Each test runs on fresh settings, a new scratch data folder and reset custom-combination state;
// TearDown closes any window a test left open and restores the program-wide folder.
class CustomCombinationWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    FreshSettings();
    // Kept so TearDown can put the program-wide data folder back for the tests that run after this
    // one.
    savedFolder_ = Globals().DataFolder;
    Globals().DataFolder = testing_support::NewScratchFolder("custom") + "/";
    // Without this reset, values such as RhymeFilterRelaxed or FolderLock left by an earlier test
    // would carry into the next window.
    CustomCombinationGlobals() = {};
  }
  void TearDown() override {
    if (CustomCombinationWindow* open = FindOpenWindow<CustomCombinationWindow>()) {
      open->close();
      // Lets the close be handled before the deferred deletions are flushed below.
      QCoreApplication::processEvents();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Globals().DataFolder = savedFolder_;
  }

  // Candidate files for a run of the given files, then the window.
  CustomCombinationWindow* Open(const QList<QStringList>& files, bool rhymeVisible = true, bool rhymeChecked = true,
                                const QString& title = QStringLiteral("我爱小丽"),
                                const QString& mode = QStringLiteral("每句第1字")) {
    // Files are numbered from 1, so files[0] becomes candidate file 1. An empty list writes no
    // file and opens a run with a count of 0.
    for (int n = 1; n <= files.size(); ++n) EXPECT_TRUE(WriteCandidateFile(Globals().DataFolder, n, files[n - 1]));
    // Every run value comes from the opening. No folder lock is passed because these tests hold
    // none.
    return OpenWindow<CustomCombinationWindow>(
        nullptr, false,
        CustomCombinationOpening{.RhymeVisible = rhymeVisible,
                                 .RhymeChecked = rhymeChecked,
                                 .DataFolder = Globals().DataFolder,
                                 .CandidateFileCount = static_cast<int>(files.size()),
                                 .Title = title,
                                 .ModeText = mode,
                                 .FolderLock = nullptr});
  }

  // The controls, found by their form names.
  struct Controls {
    // The fields are filled by position in Form, so their order must match that initializer: 图片框2
    // is the share picture, 图片框1 the demonstration, and 按钮1 to 按钮4 are the card, reselect, confirm
    // and archive buttons.
    QLabel* SharePicture;
    QLabel* DemoPicture;
    QCheckBox* RhymeOnlyCheck;
    QPushButton* ConfirmLineButton;
    QListWidget* CandidateList;
    QLabel* LinePrompt;
    QPlainTextEdit* ResultBox;
    QPushButton* CustomArchiveButton;
    QPushButton* ReselectAllButton;
    QPushButton* CustomCardButton;
  };
  template <typename T>
  static T* Named(CustomCombinationWindow* w, const char* formName) {
    T* control = w->findChild<T*>(QString::fromUtf8(formName));
    // EXPECT, not ASSERT, because gtest's ASSERT macros only work in functions returning void. A
    // missing control is reported by its form name, and null is still returned.
    EXPECT_NE(control, nullptr) << formName;
    return control;
  }
  static Controls Form(CustomCombinationWindow* w) {
    return {Named<QLabel>(w, "图片框2"),         Named<QLabel>(w, "图片框1"),      Named<QCheckBox>(w, "选择框1"),
            Named<QPushButton>(w, "按钮3"),      Named<QListWidget>(w, "列表框1"), Named<QLabel>(w, "透明标签1"),
            Named<QPlainTextEdit>(w, "编辑框1"), Named<QPushButton>(w, "按钮4"),   Named<QPushButton>(w, "按钮2"),
            Named<QPushButton>(w, "按钮1")};
  }
  // These accessors read the window's internal members directly, so the tests can see the timer,
  // the close spot, the current line, the first line's rhyme class and the loader.
  static QTimer* CheckTimer(CustomCombinationWindow* w) { return w->CandidateCheckTimer; }
  static QWidget* CloseSpot(CustomCombinationWindow* w) { return w->DemoCloseSpot; }
  static int Line(CustomCombinationWindow* w) { return w->CurrentCustomLine; }
  static int FirstClass(CustomCombinationWindow* w) { return w->FirstLineRhymeClass; }
  // True only while a loader exists and has not finished; a finished or absent loader counts as
  // not loading.
  static bool Loading(CustomCombinationWindow* w) { return w->loader_ && !w->loader_->Finished(); }

  // Until the latest load and its check are over (a relaxation reload too).
  static void Settle(CustomCombinationWindow* w) {
    // The confirm button alone is not enough, because a short list's check is still pending on the
    // timer and may reload the list. Waiting until the timer is idle as well covers that reload
    // too.
    ASSERT_TRUE(WaitFor([w] { return Form(w).ConfirmLineButton->isEnabled() && !CheckTimer(w)->isActive(); }));
  }

  static QStringList Shown(CustomCombinationWindow* w) {
    QStringList out;
    // Collects the item texts in list order.
    for (int i = 0; i < Form(w).CandidateList->count(); ++i) out << Form(w).CandidateList->item(i)->text();
    return out;
  }
  static QSet<int> Classes(CustomCombinationWindow* w) {
    QSet<int> classes;
    // The rhyme class of each line's last character. For example, a shown line ending in 门 adds 15
    // and one ending in 城 adds 17, so a filtered list gives a single class and an unfiltered mixed
    // list gives both.
    for (const QString& line : Shown(w)) classes << GetRhymeClass(line.right(1));
    return classes;
  }

  // Chooses the row that shows text (the first row when text is empty) and confirms it.
  static void Confirm(CustomCombinationWindow* w, const QString& text = QString()) {
    QListWidget* list = Form(w).CandidateList;
    int row = 0;
    // With no text given, row 0 is confirmed.
    if (!text.isEmpty()) {
      const auto found = list->findItems(text, Qt::MatchExactly);
      // ASSERT in this void helper returns early, so a missing line is reported and nothing is
      // confirmed.
      ASSERT_FALSE(found.isEmpty()) << text.toStdString();
      row = list->row(found.first());
    }
    list->setCurrentRow(row);
    Form(w).ConfirmLineButton->click();
  }

 private:
  QString savedFolder_;
};

namespace {

TEST_F(CustomCombinationWindowTest, FormAsDesignedAndShownMaximised) {
  CustomCombinationWindow* w = Open({Lines("我", kRhymeA, 30)});
  ASSERT_NE(w, nullptr);
  // "自选组合模式" plus two blanks is eight characters. Only this prefix is fixed at first, because the
  // hint that follows appears once loading settles (checked at the end of this test).
  EXPECT_EQ(w->windowTitle().left(8), QStringLiteral("自选组合模式  "));
  EXPECT_TRUE(w->isMaximized());
  // Text is compared only for group boxes and buttons (the check box counts as a button). The
  // texts given for labels are not checked.
  const struct {
    const char* formName;
    const char* className;
    QString text;
  } controls[] = {
      {"图片框2", "QLabel", {}},
      {"图片框1", "QLabel", {}},
      {"透明标签2", "QLabel", {}},
      {"分组框2", "QGroupBox", QStringLiteral("自选诗句 (请选择下面列表中最满意的一句诗)")},
      {"选择框1", "QCheckBox", QStringLiteral("第2句起只显示押韵的诗句")},
      {"按钮3", "QPushButton", QStringLiteral("确认选择 = >")},
      {"列表框1", "QListWidget", {}},
      {"透明标签1", "QLabel", QStringLiteral("请选择第1行诗句")},
      {"分组框1", "QGroupBox", QStringLiteral("藏头诗选择结果")},
      {"外形框1", "QFrame", {}},
      {"编辑框1", "QPlainTextEdit", {}},
      {"按钮4", "QPushButton", QStringLiteral("加入[诗词存档]")},
      {"按钮2", "QPushButton", QStringLiteral("全部重选(&C)")},
      {"按钮1", "QPushButton", QStringLiteral("制作贺卡 >>")},
  };
  for (const auto& c : controls) {
    QWidget* control = w->findChild<QWidget*>(QString::fromUtf8(c.formName));
    ASSERT_NE(control, nullptr) << c.formName;
    EXPECT_TRUE(control->inherits(c.className)) << c.formName;
    if (auto* box = qobject_cast<QGroupBox*>(control)) EXPECT_EQ(box->title(), c.text) << c.formName;
    if (auto* button = qobject_cast<QAbstractButton*>(control)) EXPECT_EQ(button->text(), c.text) << c.formName;
  }
  EXPECT_NE(w->findChild<QTimer*>(QStringLiteral("检测有无结果时钟")), nullptr);
  EXPECT_EQ(CloseSpot(w)->parentWidget(), Form(w).DemoPicture);
  // The close spot is a child of the demonstration picture, so its rectangle is relative to that
  // picture.
  EXPECT_EQ(CloseSpot(w)->geometry(), QRect(528, 8, 24, 32));
  EXPECT_EQ(Form(w).DemoPicture->geometry(), QRect(416, 40, 562, 376));
  EXPECT_FALSE(Form(w).DemoPicture->pixmap().isNull());
  EXPECT_EQ(Form(w).SharePicture->pixmap().size(), QSize(135, 24));
  // Maximised, the lists grow with the window and the buttons below them move down.
  ASSERT_TRUE(WaitFor([w] { return w->height() != 453; })) << "not maximised";
  // grown is how far the height exceeds 453. For example, at a height of 753 grown is 300: the
  // list becomes 580 high, and the confirm button's top moves from 365 to 665.
  const int grown = w->height() - 453;
  ASSERT_GT(grown, 0) << w->width() << "x" << w->height();
  EXPECT_EQ(Form(w).CandidateList->geometry(), QRect(23, 32, 320, 280 + grown));
  EXPECT_EQ(Form(w).ConfirmLineButton->geometry(), QRect(231, 365 + grown, 112, 28));
  EXPECT_EQ(Form(w).ResultBox->geometry(), QRect(5, 5, 293, 269 + grown));
  EXPECT_EQ(Form(w).CustomArchiveButton->geometry(), QRect(107, 365 + grown, 216, 28));
  Settle(w);
  EXPECT_EQ(Shown(w).size(), 30);
  EXPECT_EQ(w->windowTitle(),
            QStringLiteral("自选组合模式  （提示：如果您对最终结果不尽满意，可进行手工修改字、词等润饰工作）"));
}

TEST_F(CustomCombinationWindowTest, FiveLinesWithRhymeFilterEvenLinesAndTheLast) {
  const QStringList mixed = Lines("爱", kRhymeA, 30) + Lines("爱", kRhymeB, 30);
  CustomCombinationWindow* w = Open({Lines("我", kRhymeA, 30), mixed, mixed, mixed, mixed});
  Settle(w);
  EXPECT_EQ(Shown(w).size(), 30);
  Confirm(w);
  EXPECT_EQ(FirstClass(w), 15);
  // Each mixed file holds 30 rhyming lines, so no filtered list is short enough to be reloaded,
  // and the relaxation stays off (checked below).
  const QList<std::pair<int, QSet<int>>> expected = {{2, {15}}, {3, {15, 17}}, {4, {15}}, {5, {15}}};
  for (const auto& [line, classes] : expected) {
    Settle(w);
    EXPECT_EQ(Line(w), line);
    EXPECT_EQ(Form(w).LinePrompt->text(), QStringLiteral("请选择第%1行诗句").arg(line));
    EXPECT_EQ(Classes(w), classes) << line;
    Confirm(w);
  }
  // Complete: nothing more to choose.
  EXPECT_FALSE(Form(w).ConfirmLineButton->isEnabled());
  EXPECT_EQ(Form(w).LinePrompt->text(), QString());
  EXPECT_EQ(Form(w).CandidateList->count(), 0);
  // Each of the five confirmed lines is followed by a newline in the result box.
  EXPECT_EQ(Form(w).ResultBox->toPlainText().count(u'\n'), 5);
  EXPECT_EQ(CustomCombinationGlobals().RhymeFilterRelaxed, 0);
}

TEST_F(CustomCombinationWindowTest, FourLinesFilterLinesTwoAndFour) {
  const QStringList mixed = Lines("爱", kRhymeA, 25) + Lines("爱", kRhymeB, 25);
  CustomCombinationWindow* w = Open({Lines("我", kRhymeB, 30), mixed, mixed, mixed});
  Settle(w);
  Confirm(w);
  EXPECT_EQ(FirstClass(w), 17);
  for (const auto& [line, classes] : QList<std::pair<int, QSet<int>>>{{2, {17}}, {3, {15, 17}}, {4, {17}}}) {
    Settle(w);
    EXPECT_EQ(Classes(w), classes) << line;
    Confirm(w);
  }
}

TEST_F(CustomCombinationWindowTest, HiddenRhymeBoxFiltersNothing) {
  const QStringList mixed = Lines("爱", kRhymeA, 25) + Lines("爱", kRhymeB, 25);
  CustomCombinationWindow* w = Open({Lines("我", kRhymeA, 30), mixed}, false, true);
  EXPECT_TRUE(Form(w).RhymeOnlyCheck->isHidden());
  EXPECT_TRUE(Form(w).RhymeOnlyCheck->isChecked());
  Settle(w);
  Confirm(w);
  Settle(w);
  EXPECT_EQ(Classes(w), (QSet<int>{15, 17}));
}

TEST_F(CustomCombinationWindowTest, ShortFilteredListIsReloadedOnceAndTheRelaxationCarries) {
  // Line 2: 5 rhyming of 15 in all; line 3: 10 lines; line 4: 30 rhyming of 60.
  const QStringList shortLine = Lines("爱", kRhymeA, 5) + Lines("爱", kRhymeB, 10);
  const QStringList longLine = Lines("丽", kRhymeA, 30) + Lines("丽", kRhymeB, 30);
  CustomCombinationWindow* w = Open({Lines("我", kRhymeA, 30), shortLine, Lines("小", kRhymeB, 10), longLine});
  Settle(w);
  Confirm(w);
  Settle(w);
  // Reloaded without the filter: all 15, and the state stays relaxed.
  EXPECT_EQ(Shown(w).size(), 15);
  EXPECT_EQ(CustomCombinationGlobals().RhymeFilterRelaxed, 1);
  Confirm(w);
  Settle(w);
  EXPECT_EQ(Shown(w).size(), 10);
  Confirm(w);
  Settle(w);
  // Still relaxed when line 4 loads: unfiltered, and long enough to end the relaxation.
  EXPECT_EQ(Shown(w).size(), 60);
  EXPECT_EQ(CustomCombinationGlobals().RhymeFilterRelaxed, 0);
}

TEST_F(CustomCombinationWindowTest, ShortFirstLineIsReloadedInANewOrderThenLineTwoUnfiltered) {
  const QStringList mixed = Lines("爱", kRhymeA, 25) + Lines("爱", kRhymeB, 25);
  CustomCombinationWindow* w = Open({Lines("我", kRhymeA, 8), mixed});
  Settle(w);
  EXPECT_EQ(Shown(w).size(), 8);
  EXPECT_EQ(CustomCombinationGlobals().RhymeFilterRelaxed, 1);
  Confirm(w);
  Settle(w);
  EXPECT_EQ(Classes(w), (QSet<int>{15, 17}));
  EXPECT_EQ(CustomCombinationGlobals().RhymeFilterRelaxed, 0);
}

TEST_F(CustomCombinationWindowTest, QuickConfirmBeforeTheCheckStartsNoSecondLoad) {
  const QStringList mixed = Lines("爱", kRhymeA, 25) + Lines("爱", kRhymeB, 25);
  CustomCombinationWindow* w = Open({Lines("我", kRhymeA, 8), mixed, mixed});
  ASSERT_TRUE(WaitFor([w] { return Form(w).ConfirmLineButton->isEnabled(); }));
  ASSERT_TRUE(CheckTimer(w)->isActive());  // the short list's check is pending
  Confirm(w);                              // at once
  EXPECT_FALSE(CheckTimer(w)->isActive());
  Settle(w);
  // Gives a stray check or reload time to show itself before the results are read.
  RunEventsFor(300);
  EXPECT_EQ(Line(w), 2);
  EXPECT_EQ(Form(w).LinePrompt->text(), QStringLiteral("请选择第2行诗句"));
  EXPECT_EQ(Classes(w), QSet<int>{15});  // filtered: the check of line 1 did not run
  EXPECT_EQ(CustomCombinationGlobals().RhymeFilterRelaxed, 0);
  EXPECT_FALSE(Loading(w));
}

TEST_F(CustomCombinationWindowTest, FirstLineRhymeClassComesFromTheStoredLine) {
  // 恨 (hen, 15) shows as 横 (heng, 17).
  const QStringList mixed = Lines("爱", kRhymeA, 25) + Lines("爱", kRhymeB, 25);
  // The first stored line ends in 恨 and is shown as 我有一山横. The rhyme class is taken from the
  // stored text (15), while the result box receives the shown text.
  CustomCombinationWindow* w = Open({QStringList{QStringLiteral("我有一山恨")} + Lines("我", kRhymeB, 30), mixed});
  Settle(w);
  Confirm(w, QStringLiteral("我有一山横"));
  EXPECT_EQ(FirstClass(w), 15);
  Settle(w);
  EXPECT_EQ(Classes(w), QSet<int>{15});
  EXPECT_EQ(Form(w).ResultBox->toPlainText(), QStringLiteral("我有一山横\n"));
}

TEST_F(CustomCombinationWindowTest, ConfirmWithoutSelectionAsksAndStillCountsTheDemonstration) {
  // A stored count of 3 is below the limit, so the demonstration shows when the window opens.
  WriteSetting(CustomCombinationWindow::kDemoSettingKey, QStringLiteral("3"));
  CustomCombinationWindow* w = Open({Lines("我", kRhymeA, 30), Lines("爱", kRhymeA, 30)});
  Settle(w);
  EXPECT_FALSE(Form(w).DemoPicture->isHidden());
  // The list holds lines, but nothing is selected, so confirming must ask for a selection.
  Form(w).CandidateList->clearSelection();
  const auto seen = MessageShownBy([w] { Form(w).ConfirmLineButton->click(); });
  EXPECT_TRUE(seen.shown);
  EXPECT_EQ(seen.title, QStringLiteral("提示"));
  EXPECT_EQ(seen.text, QStringLiteral("请选择一个诗句"));
  EXPECT_EQ(seen.icon, QMessageBox::Information);
  EXPECT_TRUE(Form(w).DemoPicture->isHidden());
  // Confirming without a selection still hides the demonstration and counts it: 3 becomes 4.
  EXPECT_EQ(ReadSetting(CustomCombinationWindow::kDemoSettingKey, {}), QStringLiteral("4"));
  EXPECT_EQ(Line(w), 1);
  EXPECT_TRUE(Form(w).ResultBox->toPlainText().isEmpty());
}

TEST_F(CustomCombinationWindowTest, DemonstrationShowsUntilDismissedFiveTimes) {
  // The demonstration shows while fewer than five dismissals are stored: empty and "4" show it,
  // "5" hides it, and the unreadable "x" shows it.
  for (const auto& [stored, shows] :
       QList<std::pair<QString, bool>>{{"", true}, {"4", true}, {"5", false}, {"x", true}}) {
    WriteSetting(CustomCombinationWindow::kDemoSettingKey, stored);
    CustomCombinationWindow* w = Open({Lines("我", kRhymeA, 30)});
    EXPECT_EQ(!Form(w).DemoPicture->isHidden(), shows) << stored.toStdString();
    if (shows) {
      QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10), QPointF(10, 10), Qt::LeftButton, Qt::LeftButton,
                        Qt::NoModifier);
      // A left-button press on the close spot is enough to dismiss the demonstration.
      QCoreApplication::sendEvent(CloseSpot(w), &press);
      EXPECT_TRUE(Form(w).DemoPicture->isHidden());
    }
    w->close();
    // Each round closes and flushes its window, so the next Open leaves only one window open.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // The last round started from "x", and a single dismissal leaves 1 stored.
  EXPECT_EQ(ReadSetting(CustomCombinationWindow::kDemoSettingKey, {}), QStringLiteral("1"));
}

TEST_F(CustomCombinationWindowTest, ReselectAllAsksWhenThereIsAResult) {
  CustomCombinationWindow* w = Open({Lines("我", kRhymeA, 30), Lines("爱", kRhymeA, 30)});
  Settle(w);
  Confirm(w);
  Settle(w);
  ASSERT_EQ(Line(w), 2);
  const QString result = Form(w).ResultBox->toPlainText();
  // Scripts the given answer to the question and checks that exactly one message, the clearing
  // question, was shown.
  const auto answer = [w](testing_support::Answer given) {
    const auto seen = testing_support::Answering({{given, {}}}, [w] { Form(w).ReselectAllButton->click(); });
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].title, QStringLiteral("询问"));
    EXPECT_EQ(seen[0].text, QStringLiteral("是否清空已生成的内容?"));
    EXPECT_EQ(seen[0].icon, QMessageBox::Question);
  };
  // Answering No keeps both the current line and the result text.
  answer(testing_support::Answer::No);
  EXPECT_EQ(Line(w), 2);
  EXPECT_EQ(Form(w).ResultBox->toPlainText(), result);
  answer(testing_support::Answer::Yes);
  EXPECT_TRUE(Form(w).ResultBox->toPlainText().isEmpty());
  EXPECT_EQ(Line(w), 1);
  Settle(w);
  EXPECT_TRUE(Shown(w).first().startsWith(u'我'));
  // With the box empty it starts again without asking, also while a load runs.
  const auto seen = MessageShownBy([w] {
    Form(w).ReselectAllButton->click();
    Form(w).ReselectAllButton->click();
  });
  EXPECT_FALSE(seen.shown);
  Settle(w);
  EXPECT_EQ(Shown(w).size(), 30);
}

TEST_F(CustomCombinationWindowTest, EmptyTitleShowsNoOtherTitlesLines) {
  // A stale file of an earlier run; this run had E = 0.
  ASSERT_TRUE(WriteCandidateFile(Globals().DataFolder, 1, Lines("旧", kRhymeA, 30)));
  CustomCombinationWindow* w = Open({});
  ASSERT_TRUE(WaitFor([w] { return Form(w).ConfirmLineButton->isEnabled(); }));
  Settle(w);
  EXPECT_EQ(Form(w).CandidateList->count(), 0);
  // With nothing listed, confirming asks for a selection just as with no row selected.
  const auto seen = MessageShownBy([w] { Form(w).ConfirmLineButton->click(); });
  EXPECT_EQ(seen.text, QStringLiteral("请选择一个诗句"));
}

TEST_F(CustomCombinationWindowTest, GenerationWhileOpenDoesNotChangeWhatTheWindowReads) {
  CustomCombinationWindow* w = Open({Lines("我", kRhymeA, 30), Lines("爱", kRhymeA, 30)});
  Settle(w);
  // Once loaded, the window has taken its candidate files, so nothing remains at their paths.
  for (int n = 1; n <= 2; ++n) EXPECT_FALSE(QFile::exists(CandidateFilePath(Globals().DataFolder, n)));
  // Another run writes files of the same names and a new count meanwhile.
  ASSERT_TRUE(WriteCandidateFile(Globals().DataFolder, 1, Lines("新", kRhymeA, 30)));
  ASSERT_TRUE(WriteCandidateFile(Globals().DataFolder, 2, Lines("新", kRhymeA, 30)));
  CustomCombinationGlobals().CandidateFileCount = 1;
  Confirm(w);
  Settle(w);
  EXPECT_EQ(Line(w), 2);
  EXPECT_TRUE(Shown(w).first().startsWith(u'爱'));
  // Closing leaves that run's files alone.
  w->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(QFile::exists(CandidateFilePath(Globals().DataFolder, 1)));
  EXPECT_TRUE(QFile::exists(CandidateFilePath(Globals().DataFolder, 2)));
}

// The run comes from the opening, whatever the program-wide values hold; the
// window lets the opening's folder lock go once it has taken the files.
TEST_F(CustomCombinationWindowTest, TakesItsRunFromItsOpenerNotFromTheGlobals) {
  const QString runFolder = testing_support::NewScratchFolder("run") + "/";
  // The callback passed to Acquire returns false. The lock is moved into a shared_ptr, and the
  // weak_ptr then shows whether its last owner has let it go.
  std::optional<CandidateFolderLock> acquired = CandidateFolderLock::Acquire(runFolder, [] { return false; });
  ASSERT_TRUE(acquired && acquired->Held());
  auto runLock = std::make_shared<CandidateFolderLock>(std::move(*acquired));
  const std::weak_ptr<CandidateFolderLock> runLockSeen = runLock;
  ASSERT_TRUE(WriteCandidateFile(runFolder, 1, Lines("我", kRhymeA, 30)));
  ASSERT_TRUE(WriteCandidateFile(runFolder, 2, Lines("爱", kRhymeA, 30)));

  // What the program-wide values hold meanwhile: another folder, count,
  // title, mode and lock.
  std::optional<CandidateFolderLock> other = CandidateFolderLock::Acquire(Globals().DataFolder, [] { return false; });
  ASSERT_TRUE(other);
  ASSERT_TRUE(WriteCandidateFile(Globals().DataFolder, 1, Lines("旧", kRhymeA, 30)));
  CustomCombinationState& globals = CustomCombinationGlobals();
  globals.CandidateFileCount = 1;
  globals.Title = QStringLiteral("别的标题");
  globals.ModeText = QStringLiteral("每句第3字");
  // Every program-wide run value now conflicts with the opening below, so any value the window
  // read from them would show up as a failure.
  globals.FolderLock = std::make_shared<CandidateFolderLock>(std::move(*other));

  CustomCombinationWindow* w =
      OpenWindow<CustomCombinationWindow>(nullptr, false,
                                          CustomCombinationOpening{.RhymeVisible = true,
                                                                   .DataFolder = runFolder,
                                                                   .CandidateFileCount = 2,
                                                                   .Title = QStringLiteral("我爱"),
                                                                   .ModeText = QStringLiteral("从第1字递增[顺序]"),
                                                                   .FolderLock = std::move(runLock)});
  ASSERT_NE(w, nullptr);
  // runLock was moved into the opening, so the window was its only owner. Expired means the window
  // dropped it after taking the files, while the program-wide lock is still held.
  EXPECT_TRUE(runLockSeen.expired());
  ASSERT_NE(globals.FolderLock, nullptr);
  EXPECT_TRUE(globals.FolderLock->Held());
  // The run's files are taken from the run folder, while the file in the program-wide folder is
  // left in place.
  for (int n = 1; n <= 2; ++n) EXPECT_FALSE(QFile::exists(CandidateFilePath(runFolder, n))) << n;
  EXPECT_TRUE(QFile::exists(CandidateFilePath(Globals().DataFolder, 1)));

  Settle(w);
  EXPECT_TRUE(Shown(w).first().startsWith(u'我'));
  Confirm(w);
  Settle(w);
  EXPECT_EQ(Line(w), 2);  // two lines, as the opening says
  EXPECT_TRUE(Shown(w).first().startsWith(u'爱'));
  Confirm(w);
  EXPECT_FALSE(Form(w).ConfirmLineButton->isEnabled());
  Form(w).CustomCardButton->click();
  EXPECT_EQ(Globals().CardModeText, QStringLiteral("从第1字递增[顺序]"));
  if (CardWindow* card = FindOpenWindow<CardWindow>()) card->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // Releases the lock held in program-wide state, so later tests can acquire the folder.
  globals.FolderLock.reset();
}

TEST_F(CustomCombinationWindowTest, ClosingDuringALoadStopsOnlyItsLoaderAndLeavesNoFile) {
  QStringList many;
  // Base 36 padded to four digits keeps the 200000 lines distinct; for example, i = 35 gives
  // "我000z". The two files are large enough that loading is likely still running when the window
  // closes.
  for (int i = 0; i < 200000; ++i) many << QStringLiteral("我%1").arg(i, 4, 36, QLatin1Char('0'));
  // A worker of another run keeps running through the close.
  WorkerHandle other;
  std::atomic<bool> release{false};
  // The other run's worker waits until it is released or asked to stop, so a stop request from the
  // window's close would end it and show up below.
  ASSERT_TRUE(StartThread([&release](WorkerThread& self) { WaitFor([&] { return release || self.StopRequested(); }); },
                          &other, true));
  CustomCombinationWindow* w = Open({many, many});
  EXPECT_FALSE(QFile::exists(CandidateFilePath(Globals().DataFolder, 1)));
  w->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(FindOpenWindow<CustomCombinationWindow>(), nullptr);
  RunEventsFor(50);
  // Closing the window stopped only its own loader, not the other worker.
  EXPECT_FALSE(other->StopRequested());
  EXPECT_FALSE(QFile::exists(CandidateFilePath(Globals().DataFolder, 1)));
  EXPECT_FALSE(QFile::exists(CandidateFilePath(Globals().DataFolder, 2)));
  release = true;
  // Releases the worker and joins it, so no thread outlives the test.
  other->Join();
}

TEST_F(CustomCombinationWindowTest, ShareAndCardTextForms) {
  // The rhyme box is unchecked here, so nothing is filtered.
  CustomCombinationWindow* w = Open({Lines("我", kRhymeA, 30), Lines("爱", kRhymeA, 30)}, true, false,
                                    QStringLiteral("我爱"), QStringLiteral("每句第1字"));
  Settle(w);
  const auto empty = MessageShownBy([w] {
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(Form(w).SharePicture, &press);
  });
  EXPECT_TRUE(empty.shown);
  EXPECT_EQ(empty.title, QStringLiteral("提示"));
  EXPECT_EQ(empty.text, QStringLiteral("请生成藏头诗后，再分享到微博！"));
  // Sharing with an empty result only shows this message.
  EXPECT_EQ(empty.icon, QMessageBox::Question);

  Globals().CardPoemText = QStringLiteral("untouched");
  Form(w).CustomCardButton->click();
  // With an empty result, the card text is cleared and no card window opens.
  EXPECT_TRUE(Globals().CardPoemText.isEmpty());

  EXPECT_EQ(FindOpenWindow<CardWindow>(), nullptr);

  // The mode of the run, whatever the main window shows by now.
  CustomCombinationGlobals().ModeText = QStringLiteral("每句第3字");
  Form(w).ResultBox->setPlainText(QStringLiteral("我有三尺琴\n爱客 不知疲\n"));
  Form(w).CustomCardButton->click();
  // Lines are split at blanks as well as at newlines, and each piece ends in CRLF: "爱客 不知疲"
  // becomes two lines.
  EXPECT_EQ(Globals().CardPoemText, QStringLiteral("我有三尺琴\r\n爱客\r\n不知疲\r\n"));
  // The card mode comes from the opening, not from the program-wide mode changed above.
  EXPECT_EQ(Globals().CardModeText, QStringLiteral("每句第1字"));
  CardWindow* card = FindOpenWindow<CardWindow>();
  ASSERT_NE(card, nullptr);
  card->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(CustomCombinationWindowTest, ArchiveTakesTheTitleAndModeOfTheRun) {
  const QString path = testing_support::MakeArchiveDatabase();
  DatabaseConnection& archive = CustomDataDatabase();
  archive.Close();
  // Connects the custom-data database to a fresh archive file, so the test can count exactly what
  // one add writes.
  ASSERT_TRUE(archive.Connect(path, QString()));
  CustomCombinationWindow* w = Open({Lines("我", kRhymeA, 30), Lines("爱", kRhymeA, 30)}, true, true,
                                    QStringLiteral("我爱"), QStringLiteral("从第1字递增[顺序]"));
  Settle(w);
  // The main window shows another title and mode by now.
  CustomCombinationGlobals().Title = QStringLiteral("别的标题");
  CustomCombinationGlobals().ModeText = QStringLiteral("每句第3字");
  const auto none = MessageShownBy([w] { Form(w).CustomArchiveButton->click(); });
  // Archiving an empty result neither writes nor asks.
  EXPECT_FALSE(none.shown);  // empty result: nothing happens
  Confirm(w);
  Settle(w);
  Confirm(w);
  const auto seen = MessageShownBy([w] { Form(w).CustomArchiveButton->click(); });
  EXPECT_EQ(seen.text, QStringLiteral("已加入自选诗词存档!"));
  EXPECT_EQ(seen.icon, QMessageBox::Information);
  EXPECT_TRUE(Form(w).CustomArchiveButton->isEnabled());
  QList<ArchiveRecord> rows;
  ASSERT_TRUE(ListArchiveRecords(archive, &rows).Ok);
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0].Title, QStringLiteral("我爱"));
  EXPECT_EQ(rows[0].Mode, QStringLiteral("从第1字递增[顺序]"));
  // The stored poem is the result text converted by ResultTextWithCrlf, so it ends in CRLF.
  EXPECT_EQ(rows[0].Poem, ResultTextWithCrlf(Form(w).ResultBox->toPlainText()));
  EXPECT_TRUE(rows[0].Poem.endsWith(QStringLiteral("\r\n")));
  // With the database closed, the next add fails.
  archive.Close();
  // A failed add says so instead of reporting success.
  const auto failed = MessageShownBy([w] { Form(w).CustomArchiveButton->click(); });
  EXPECT_TRUE(failed.shown);
  EXPECT_NE(failed.text, QStringLiteral("已加入自选诗词存档!"));
  // The failure message is shown as plain text, so the database's own text is not read as markup.
  EXPECT_EQ(failed.format, Qt::PlainText);  // the database's own text
}

}  // namespace
}  // namespace lunavex
