/*
 * Implements the check's host interface by posting each window change to the window thread. Post
 * takes a raw pointer to the window together with the write and runs the write there later. The
 * offer instead waits on the window thread for a result. The button flag lives in a shared_ptr
 * copied into each posted write, so every write sees the same flag.
 */
#include "app/main_window_update_host.h"

#include <QPushButton>
#include <QTimer>

#include "app/main_window.h"
#include "platform/threads.h"
#include "ui_main_window.h"

namespace lunavex {

void MainWindowUpdateHost::Post(std::function<void(MainWindow&)> write) {
  MainWindow* window = &window_;
  PostToWindowThread(window, [window, write = std::move(write)] { write(*window); });
}

// The check enables the button only when it was the one that disabled it:
// a generation that started first keeps its button disabled until its end.
void MainWindowUpdateHost::SetGenerateEnabled(bool enabled) {
  // If the button was enabled when the check disabled it, the flag becomes true and the later
  // enable restores it. If a generation had disabled it first, the flag is false and the enable
  // leaves it alone.
  Post([enabled, disabledHere = disabledHere_](MainWindow& w) {
    if (!enabled) {
      *disabledHere = w.ui_->GenerateButton->isEnabled();
      w.ui_->GenerateButton->setEnabled(false);
    } else if (*disabledHere) {
      *disabledHere = false;
      w.ui_->GenerateButton->setEnabled(true);
    }
  });
}

void MainWindowUpdateHost::SetDelayNoticePeriod(int ms) {
  Post([ms](MainWindow& w) {
    // Zero or a negative period stops the notice timer instead of starting it.
    if (ms > 0)
      w.DelayNoticeTimer->start(ms);
    else
      w.DelayNoticeTimer->stop();
  });
}

void MainWindowUpdateHost::SetCaption(const QString& caption) {
  Post([caption](MainWindow& w) { w.setWindowTitle(caption); });
}

void MainWindowUpdateHost::SetStatusText(const QString& text) {
  Post([text](MainWindow& w) { w.SetStatusText(text); });
}

std::optional<int> MainWindowUpdateHost::OfferUpdate(const QString& latest, const QString& current,
                                                     const QString& softwareName, const QString& downloadUrl,
                                                     bool forced) {
  MainWindow* window = &window_;
  const UpdateOffer offer{latest, current, softwareName, downloadUrl,
                          forced ? UpdateOfferKind::StartupForced : UpdateOfferKind::Startup};
  // The window's answer is turned into 1 for a hand-off and 0 otherwise, which is the int the
  // interface returns.
  return CallOnWindowThread<int>(
      window, nullptr, [window, offer] { return window->OfferUpdate(offer) == UpdateOfferResult::HandedOff ? 1 : 0; });
}

void MainWindowUpdateHost::HideAndEndSoon() {
  Post([](MainWindow& w) { w.HideAndEndAfterHandOff(); });
}

}  // namespace lunavex
