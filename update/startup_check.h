#pragma once
// The update check that runs once per start on a worker thread. It reaches
// the main window only through StartupCheckHost, whose implementation
// carries every call over to the window thread.
#include <QString>

#include <functional>
#include <optional>

namespace lunavex {

class StartupCheckHost {
 public:
  virtual ~StartupCheckHost() = default;
  virtual void SetGenerateEnabled(bool enabled) = 0;
  // Period of the timer "延迟显示时钟"; 0 stops it.
  virtual void SetDelayNoticePeriod(int ms) = 0;
  virtual void SetCaption(const QString& caption) = 0;
  virtual void SetStatusText(const QString& text) = 0;
  // The offer of the automatic check (manual 0); 1 when the updater was
  // started. std::nullopt when the call was abandoned (the program ends).
  virtual std::optional<int> OfferUpdate(const QString& latest, const QString& current, const QString& softwareName,
                                         const QString& downloadUrl, bool forced) = 0;
  // Hides the main window and arms "结束时钟" with 1,000 ms.
  virtual void HideAndEndSoon() = 0;
};

struct StartupCheckInputs {
  QString ContentHostUrl;
  QString SoftwareName;  // also the version file's section
  QString VersionText;
  QString Caption;    // MakeCaptionText()
  int TimeoutMs = 0;  // 0: kVersionDownloadTimeoutMs
};

// The busy notice, the download of the version file, storing this start's
// outcome, and the offer. Ends early, storing nothing more, once
// stopRequested() turns true.
void RunStartupCheck(StartupCheckHost& host, const StartupCheckInputs& inputs,
                     const std::function<bool()>& stopRequested = {});

}  // namespace lunavex
