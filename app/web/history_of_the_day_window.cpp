#include "app/web/history_of_the_day_window.h"

#include <QDate>

#include "app/widgets/form_names.h"
#include "app/widgets/window_opener.h"
#include "core/globals.h"
#include "reference/reference_addresses.h"
#include "ui_history_of_the_day_window.h"

namespace lunavex {

HistoryOfTheDayWindow::HistoryOfTheDayWindow(const HistoryPage& page, int month, int day, QWidget* parent)
    : BrowserWindow(QStringLiteral("网页信息"), parent),
      panel_(std::make_unique<Ui::HistoryOfTheDayWindow>()),
      page_(page) {
  // The panel is made after the browser form, so it lies over the toolbar.
  panel_->setupUi(this);
  ApplyFormNames(this);
  setObjectName(QStringLiteral("HistoryOfTheDayWindow"));
  SetCommands({
      // Home is the page of the date shown last.
      {QStringLiteral("返回首页"), QStringLiteral(":/web/web_home.png"), [this] { ShowAddress(page_.Address); }},
      BackCommand(),
      ForwardCommand(),
      PrintCommand(QStringLiteral("打印本页")),
      CloseCommand(),
  });
  connect(panel_->ShowDateButton, &QPushButton::clicked, this, &HistoryOfTheDayWindow::OnShowDateClicked);

  // The created handler.
  if (!page_.Caption.isEmpty()) setWindowTitle(page_.Caption);
  panel_->DatePanel->setVisible(true);
  panel_->MonthCombo->setCurrentIndex(qBound(1, month, 12) - 1);
  panel_->DayCombo->setCurrentIndex(qBound(1, day, 31) - 1);
  ShowFirstPage(page_.Address);
}

HistoryOfTheDayWindow::~HistoryOfTheDayWindow() = default;

void HistoryOfTheDayWindow::OnShowDateClicked() {
  // The date pair is not checked: a day the month lacks is asked for too.
  // The page is asked for and the handler returns; the navigation goes on
  // while the window takes further events.
  const int month = panel_->MonthCombo->currentIndex() + 1;
  const int day = panel_->DayCombo->currentIndex() + 1;
  page_ = MakeHistoryPage(Globals().ContentHostUrl, month, day);
  // The program keeps the date shown last after the window has gone.
  Globals().HistoryPageRecord = page_;
  setWindowTitle(page_.Caption);
  ShowAddress(page_.Address);
}

void OpenHistoryOfTheDay() {
  const QDate today = QDate::currentDate();
  HistoryPage& record = Globals().HistoryPageRecord;
  record = MakeHistoryPage(Globals().ContentHostUrl, today.month(), today.day());
  OpenWindow<HistoryOfTheDayWindow>(nullptr, true, record, today.month(), today.day());
}

}  // namespace lunavex
