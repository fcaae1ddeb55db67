#pragma once
// The history-of-the-day window: the content server's page of the events of
// one month and day, opened on today's date, with a panel to choose another.
#include <memory>

#include "app/web/browser_window.h"
#include "core/globals.h"

namespace Ui {
class HistoryOfTheDayWindow;
}

namespace lunavex {

class HistoryOfTheDayWindow : public BrowserWindow {
  Q_OBJECT

 public:
  // The created handler: caption and address from page, the date panel on
  // month and day (the date the opener read), the window maximised.
  HistoryOfTheDayWindow(const HistoryPage& page, int month, int day, QWidget* parent = nullptr);
  ~HistoryOfTheDayWindow() override;

 private:
  void OnShowDateClicked();

  // The date panel "外形框1" over the toolbar row.
  std::unique_ptr<Ui::HistoryOfTheDayWindow> panel_;
  HistoryPage page_;  // the date shown last; home shows it again
};

// The menu item "历史上的今天": today's date is read once, HistoryPageRecord
// is set for it, and the window opens on it modally without an owner;
// returns when the window has been destroyed.
void OpenHistoryOfTheDay();

}  // namespace lunavex
