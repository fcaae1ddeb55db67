#pragma once
// The history-of-the-day window: the content server's page of the events of
// one month and day, opened on today's date, with a panel to choose another.
#include <QWidget>

class QComboBox;
class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QToolBar;
class QWebEngineView;

namespace lunavex {

class HistoryOfTheDayWindow : public QWidget {
  Q_OBJECT

 public:
  // The created handler: caption and page from HistoryPageRecord, the date
  // panel on month and day (the date the opener read), the web view
  // anchored, the window maximised.
  HistoryOfTheDayWindow(int month, int day, QWidget* parent = nullptr);

  // The toolbar handler: acts by the text of the button at index.
  void OnToolbarButtonClicked(int index);

 private:
  void BuildDatePanel();
  void OnShowDateClicked();
  // Offers the days of month, keeping the chosen day where the month has it.
  void FillDays(int month);

  QToolBar* HistoryToolbar = nullptr;      // "工具条1"
  QFrame* DatePanel = nullptr;             // "外形框1"
  QComboBox* MonthCombo = nullptr;         // "组合框1"
  QLabel* MonthLabel = nullptr;            // "透明标签1"
  QComboBox* DayCombo = nullptr;           // "组合框2"
  QLabel* DayLabel = nullptr;              // "透明标签2"
  QPushButton* ShowDateButton = nullptr;   // "按钮1"
  QProgressBar* LoadProgress = nullptr;    // "进度条1"
  QWebEngineView* HistoryBrowser = nullptr;  // "超文本浏览框1"
  QStatusBar* PageStatusBar = nullptr;     // "状态条1"
};

// The menu item "历史上的今天": today's date is read once, HistoryPageRecord
// is set for it, and the window opens modally without an owner; returns when
// the window has been destroyed.
void OpenHistoryOfTheDay();

}  // namespace lunavex
