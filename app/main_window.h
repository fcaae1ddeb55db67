#pragma once
// The program's start window: title box, poem kind, mode list, options,
// result list, toolbar, menus and status bar. The form (main_window.ui) has
// its controls at fixed places in the client area (below the menu bar, above
// the status bar); anchoring keeps the registered controls in place on a
// resize.
#include <QList>
#include <QMainWindow>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>

#include <memory>
#include <optional>

#include "app/reference/reference_pages.h"
#include "app/update_offer.h"
#include "app/widgets/pictures_on_demand.h"
#include "generation/acrostic_mode.h"
#include "platform/threads.h"

class QAction;
class QLabel;
class QMenu;
class QTimer;

namespace Ui {
class MainWindowForm;
}

namespace lunavex {

class MainWindowGenerationHost;
struct SmartRandomRow;
class TerminationWatcher;

// What the form file (main_window.ui) does not hold: timers, pictures and
// menu items under their role names (object names are the form names).
// Private to MainWindow; its hosts and tests are friends.
struct MainWindowControls {
  QTimer* DelayNoticeTimer = nullptr;       // "延迟显示时钟"
  QTimer* EndTimer = nullptr;               // "结束时钟"
  QTimer* LoadCustomWindowTimer = nullptr;  // "载入自选窗口时钟"

  // Row images of PoemList (16 x 16).
  QList<QIcon> PoemRowImages;
  PictureOnDemand SmartRandomBanner;
  PictureOnDemand CustomCombinationBanner;

  // Menu bar: "[&B]快速菜单".
  QAction* ArchiveItem = nullptr;
  QAction* QuickLookupItem = nullptr;
  QAction* DictionaryItem = nullptr;
  QAction* QuickCardItem = nullptr;
  QAction* QuickHelpItem = nullptr;
  QAction* ExitItem = nullptr;
  // "[&S]藏头诗赏析".
  QAction* SampleItem = nullptr;
  // "[&M]民俗知识".
  QAction* SurnameOriginItem = nullptr;
  QList<QAction*> FolkArticleItems;  // the 18 article entries, in menu order
  QAction* StarSignDatesItem = nullptr;
  QAction* OnlineFortuneItem = nullptr;
  // "[&Z]占卜算命": five article sub-menus, then "运势分析".
  QList<QMenu*> FortuneArticleMenus;
  QList<QAction*> FortuneArticleItems;  // the 88 article entries, in menu order
  QMenu* HoroscopeMenu = nullptr;
  QAction* TodayHoroscopeItem = nullptr;
  QAction* TomorrowHoroscopeItem = nullptr;
  QAction* WeekHoroscopeItem = nullptr;
  QAction* MonthHoroscopeItem = nullptr;
  // "[C]文字查询".
  QAction* FiveElementItem = nullptr;
  QAction* SimplifiedStrokeItem = nullptr;
  QAction* KangxiStrokeItem = nullptr;
  QAction* PinyinItem = nullptr;
  // "[&P]其他功能".
  QAction* CalculatorItem = nullptr;
  QAction* NotepadItem = nullptr;
  QAction* CalendarItem = nullptr;
  QAction* LuckyDayItem = nullptr;
  QAction* HistoryTodayItem = nullptr;
  // HelpMenu.
  QMenu* HelpMenu = nullptr;
  QAction* ContactItem = nullptr;
  QAction* HelpItem = nullptr;
  QAction* UpdateItem = nullptr;
  QAction* HomePageItem = nullptr;
  // "我的菜单": the pop-up menu of PoemList, not on the menu bar.
  QMenu* PoemListMenu = nullptr;
  QAction* CopyPoemItem = nullptr;
  QAction* AddArchiveItem = nullptr;
  QAction* MakeCardItem = nullptr;
  QAction* ShareItem = nullptr;
};

class MainWindow : public QMainWindow, private MainWindowControls {
  Q_OBJECT

  friend class MainWindowGenerationHost;
  friend class MainWindowUpdateHost;
  friend struct MainWindowTestAccess;

 public:
  explicit MainWindow(QWidget* parent = nullptr);
  ~MainWindow() override;

  // False when the created handler could not make the data folder; the
  // program then ends without entering its message loop.
  bool StartedUp() const { return startedUp_; }

  // Status texts go into part 1 (the 750-pixel part) of MainStatusBar.
  void SetStatusText(const QString& text);

  // Shows a banner picture scaled into a picture control, keeping its shape.
  static void SetBannerPicture(QLabel* control, const QPixmap& picture);

  // The mode list: refilled for the poem kind, the stored index selected.
  void FillAcrosticModeList();
  // The mode of TitleBox, ModeCombo's text and FiveCharRadio.
  AcrosticMode DecodeAcrosticMode() const;
  // Shows RhymeCheck when the mode allows rhyme; its check stays as it is.
  void UpdateRhymeOption();

  // The five main keys of the settings file.
  void RestoreMainSettings();
  // False when any of the settings could not be written.
  bool SaveMainSettings();

  // The information panel's text with the poem database's line counts
  // (negative: not known).
  void ShowPoemLineCounts(qint64 fiveLines, qint64 sevenLines);

  // The selected row of PoemList, or nullptr when none is selected.
  const SmartRandomRow* CurrentPoemRow() const;

  // The update offer of the start-up check and of the menu item "软件升级".
  // While it asks, the window is minimised.
  UpdateOfferResult OfferUpdate(const UpdateOffer& offer);
  // After a hand-off: hide the window, end the program 1,000 ms later.
  void HideAndEndAfterHandOff();
  // The updater a hand-off starts; the one installed beside this program
  // unless set.
  void SetUpdaterProgram(const QString& path);

 signals:
  // The shut-down sequence ran, or "结束时钟" ended the program after an
  // update hand-off: the start routine ends the program with code 0, also
  // when other windows are still open.
  void ProgramEnding();
  // The window is painting its first frame after a start; the start-up
  // check begins once the frame is done.
  void FirstFrameDrawn();

 public:
  // How the reference entries open their pages and ask for a star sign;
  // tests put recording ones in.
  ReferenceOpeners Openers = DefaultReferenceOpeners();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The form file's controls, and what the file cannot say.
  void BuildForm();
  void BuildMenus();
  void BuildToolbar();
  // The nine controls that follow the window's size.
  void AnchorMainWindowControls();

  // The created and will-be-destroyed handlers.
  void OnCreated();
  void InstallDatabaseErrorReporter();
  // mayTell: the user may be told, in a box, that the settings could not be
  // written (not while the window is being destroyed).
  void OnWillBeDestroyed(bool mayTell);
  void TellSettingsNotSaved();
  void CloseFromOutside();

  // Handlers of the form's controls.
  void BindHandlers();
  void OnGenerateClicked();
  // The handler of "载入自选窗口时钟".
  void OpenCustomCombinationWindow();
  void OnPoemListMenuRequested(const QPoint& position);
  void OnPoemListResized();
  void OnModeRadioClicked(const QPixmap& banner);
  void OnKindRadioClicked();
  void OnModeSelected(int index);
  void OpenCardFromResult();
  void CopyResultPoem();
  // "加入[诗词存档]": the current row's poem into the archive.
  void AddPoemListRowToArchive();
  void OpenArchiveWindow();
  void ShareResultPoem();

  // The update check.
  void BindUpdateHandlers();
  void StartStartupCheck();
  void StopStartupCheck();
  void OnDelayNoticeTimer();
  void OnEndTimer();
  void OnUpdateItem();

  // A command that the quick menu and the toolbar share.
  struct MainCommand {
    QString Text;         // the toolbar button's text
    QString MenuText;     // the quick-menu entry's text
    const char* Picture;  // a picture of the resources, for both
    QAction* MainWindowControls::*MenuItem;
    void (MainWindow::*Run)();
  };
  static const QList<MainCommand>& MainCommands();
  static const MainCommand* FindMainCommand(const QString& text);
  // A menu item that runs the command, with the command's picture.
  QAction* AddCommandItem(QMenu* menu, const MainCommand& command, const QString& text);
  void OpenLookupWindow();
  void OpenDictionaryWindow();
  void OpenEmptyCardWindow();
  void OpenHelpPage();
  void ExitProgram();
  void OnToolbarButtonClicked(int index);
  // The article, horoscope, calendar and link entries (main_window_reference.cpp).
  void BindReferenceEntries();
  // LinkOpener takes the address and hands it to the default browser.
  void OpenLink(const QString& address);
  void OnStarSignDatesItem();
  // A launcher found none of its programs.
  void ReportMissingProgram(const QString& what, const QStringList& programs);

  // The form's controls under their role names; object names are the form names.
  std::unique_ptr<Ui::MainWindowForm> ui_;
  std::unique_ptr<MainWindowGenerationHost> generationHost_;
  std::unique_ptr<TerminationWatcher> terminationWatcher_;
  WorkerHandle startupCheck_;
  bool startupCheckDue_ = false;  // starts after the first frame
  QString updaterProgram_;
  bool endingAfterHandOff_ = false;
  bool startedUp_ = false;
  bool settingsRestored_ = false;
  // The stored mode index while the list is too short for it and shows its
  // first mode instead; saved in place of the shown index.
  std::optional<int> unlistedModeIndex_;
  bool shutDown_ = false;
  bool closingFromOutside_ = false;            // a signal or the session closes the window
  QPointer<QMessageBox> settingsNotSavedBox_;  // while it waits for its answer
};

}  // namespace lunavex
