#pragma once
// The main window as the start-up update check sees it. Every call comes
// from the check's worker thread and is carried over to the window thread:
// writes are posted, the offer waits for its answer (and gives up when the
// worker is told to stop).
#include <functional>
#include <memory>

#include "update/startup_check.h"

namespace lunavex {

class MainWindow;

class MainWindowUpdateHost : public StartupCheckHost {
 public:
  explicit MainWindowUpdateHost(MainWindow& window) : window_(window) {}

  void SetGenerateEnabled(bool enabled) override;
  void SetDelayNoticePeriod(int ms) override;
  void SetCaption(const QString& caption) override;
  void SetStatusText(const QString& text) override;
  std::optional<int> OfferUpdate(const QString& latest, const QString& current, const QString& softwareName,
                                 const QString& downloadUrl, bool forced) override;
  void HideAndEndSoon() override;

 private:
  void Post(std::function<void(MainWindow&)> write);

  MainWindow& window_;
  // Read and written on the window thread only.
  std::shared_ptr<bool> disabledHere_ = std::make_shared<bool>(false);
};

}  // namespace lunavex
