#include "app/reference/history_of_the_day_window.h"

#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QWebEngineView>

#include "app/reference/reference_browser.h"
#include "app/widgets/anchoring.h"
#include "app/widgets/window_opener.h"
#include "core/globals.h"
#include "reference/reference_addresses.h"

namespace lunavex {

HistoryOfTheDayWindow::HistoryOfTheDayWindow(int month, int day, QWidget* parent)
    : QWidget(parent, OwnedWindowFlags(parent)) {
  setObjectName(QStringLiteral("HistoryOfTheDayWindow"));
  const BrowserForm form = BuildBrowserForm(this, QStringLiteral("网页信息"),
                                            {{HomePicture(), QStringLiteral("返回首页")},
                                             {BackPicture(), QStringLiteral("后退")},
                                             {ForwardPicture(), QStringLiteral("前进")},
                                             {PrintPicture(), QStringLiteral("打印本页")},
                                             {ClosePicture(), QStringLiteral("关闭")}},
                                            [this](int index) { OnToolbarButtonClicked(index); });
  HistoryToolbar = form.Toolbar;
  LoadProgress = form.Progress;
  HistoryBrowser = form.Browser;
  PageStatusBar = form.Status;
  BuildDatePanel();

  // The created handler.
  const HistoryPage& record = Globals().HistoryPageRecord;
  if (!record.Caption.isEmpty()) setWindowTitle(record.Caption);
  DatePanel->setVisible(true);
  month = qBound(1, month, 12);
  MonthCombo->setCurrentIndex(month - 1);
  FillDays(month);
  DayCombo->setCurrentIndex(qBound(1, day, DayCombo->count()) - 1);
  AnchorControlPreset(HistoryBrowser, 1);
  AnchorControl(PageStatusBar, 1, 0, 1, 0);
  ShowAddress(HistoryBrowser, record.Address);
  setWindowState(windowState() | Qt::WindowMaximized);
}

void HistoryOfTheDayWindow::BuildDatePanel() {
  DatePanel = new QFrame(this);
  DatePanel->setObjectName(QStringLiteral("外形框1"));
  DatePanel->setGeometry(464, 5, 192, 26);
  DatePanel->setVisible(false);

  MonthCombo = new QComboBox(DatePanel);
  MonthCombo->setObjectName(QStringLiteral("组合框1"));
  MonthCombo->setGeometry(3, 3, 48, 20);
  for (int m = 1; m <= 12; ++m) MonthCombo->addItem(QString::number(m));

  MonthLabel = new QLabel(QStringLiteral("月"), DatePanel);
  MonthLabel->setObjectName(QStringLiteral("透明标签1"));
  MonthLabel->setGeometry(54, 5, 24, 16);
  MonthLabel->setAttribute(Qt::WA_TranslucentBackground);

  DayCombo = new QComboBox(DatePanel);
  DayCombo->setObjectName(QStringLiteral("组合框2"));
  DayCombo->setGeometry(68, 3, 48, 20);

  DayLabel = new QLabel(QStringLiteral("日"), DatePanel);
  DayLabel->setObjectName(QStringLiteral("透明标签2"));
  DayLabel->setGeometry(120, 5, 24, 16);
  DayLabel->setAttribute(Qt::WA_TranslucentBackground);

  ShowDateButton = new QPushButton(QStringLiteral("查看"), DatePanel);
  ShowDateButton->setObjectName(QStringLiteral("按钮1"));
  ShowDateButton->setGeometry(138, 3, 48, 21);

  DatePanel->raise();  // over the toolbar row
  connect(MonthCombo, &QComboBox::activated, this, [this](int index) { FillDays(index + 1); });
  connect(ShowDateButton, &QPushButton::clicked, this, &HistoryOfTheDayWindow::OnShowDateClicked);
}

void HistoryOfTheDayWindow::FillDays(int month) {
  const int days = DaysInMonth(month);
  const int chosen = DayCombo->currentIndex();
  if (DayCombo->count() == days) return;
  DayCombo->clear();
  for (int d = 1; d <= days; ++d) DayCombo->addItem(QString::number(d));
  DayCombo->setCurrentIndex(qBound(0, chosen, days - 1));
}

void HistoryOfTheDayWindow::OnShowDateClicked() {
  // The page is asked for and the handler returns; the navigation goes on
  // while the window takes further events.
  const int month = MonthCombo->currentIndex() + 1;
  const int day = DayCombo->currentIndex() + 1;
  HistoryPage& record = Globals().HistoryPageRecord;
  record = MakeHistoryPage(Globals().ContentHostUrl, month, day);
  setWindowTitle(record.Caption);
  ShowAddress(HistoryBrowser, record.Address);
}

void HistoryOfTheDayWindow::OnToolbarButtonClicked(int index) {
  const QString text = ButtonText(HistoryToolbar, index);
  if (text == QStringLiteral("关闭")) {
    close();
  } else if (text == QStringLiteral("后退")) {
    HistoryBrowser->back();
  } else if (text == QStringLiteral("前进")) {
    HistoryBrowser->forward();
  } else if (text == QStringLiteral("打印本页")) {
    PrintCurrentPage(HistoryBrowser, PageStatusBar);
  } else if (text == QStringLiteral("返回首页")) {
    ShowAddress(HistoryBrowser, Globals().HistoryPageRecord.Address);
  }
}

void OpenHistoryOfTheDay() {
  const QDate today = QDate::currentDate();
  Globals().HistoryPageRecord = MakeHistoryPage(Globals().ContentHostUrl, today.month(), today.day());
  OpenWindow<HistoryOfTheDayWindow>(nullptr, true, today.month(), today.day());
}

}  // namespace lunavex
