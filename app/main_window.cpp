#include "app/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QSessionManager>
#include <QTimer>

#include "app/main_window_generation_host.h"
#include "app/main_window_status_bar.h"
#include "app/main_window_termination.h"
#include "app/widgets/caption.h"
#include "app/widgets/form_font.h"
#include "app/widgets/message_boxes.h"
#include "core/databases.h"
#include "core/globals.h"
#include "core/identity.h"
#include "core/settings_file.h"
#include "core/site_addresses.h"
#include "generation/poem_line_counts.h"
#include "platform/folders.h"
#include "platform/threads.h"
#include "reference/horoscope_pages.h"
#include "software_identity.h"
#include "ui_main_window.h"

// Resources of a static library are registered by hand, outside any namespace.
static void InitPictureResources() { Q_INIT_RESOURCE(resources); }

namespace lunavex {
namespace {

// The form's client area below the menu bar, above the 22-pixel status bar.
constexpr int kClientWidth = 754;
constexpr int kClientHeight = 473;

}  // namespace

// The program font is installed before the window exists: a window that
// exists takes a new application font only later, from the event loop, and
// would lay out all its text twice.
MainWindow::MainWindow(QWidget* parent)
    : QMainWindow((InstallProgramFont(), parent)), ui_(std::make_unique<Ui::MainWindowForm>()) {
  InitPictureResources();
  setWindowTitle(QStringLiteral(LUNAVEX_SOFTWARE_NAME));
  BuildForm();
  BuildMenus();
  BuildToolbar();

  // Size the window so that the client area gets the form's size, and lay it
  // out now: anchoring measures the controls against the client area.
  resize(kClientWidth, menuBar()->sizeHint().height() + kClientHeight + ui_->MainStatusBar->height());
  layout()->activate();
  resize(width(), height() + kClientHeight - ui_->ClientArea->height());
  layout()->activate();
  move(50, 50);

  BindHandlers();
  OnCreated();
}

MainWindow::~MainWindow() {
  OnWillBeDestroyed(false);
  SetDatabaseErrorReporter({});
}

// Database messages may come from a worker: each is shown on the window
// thread in a plain box that does not hold up the caller.
void MainWindow::InstallDatabaseErrorReporter() {
  SetDatabaseErrorReporter([this](const QString& message) {
    PostToWindowThread(this, [this, message] {
      OpenPlainMessage(this, QMessageBox::NoIcon, QApplication::applicationName(), DatabaseMessageText(message));
    });
  });
}

void MainWindow::SetStatusText(const QString& text) { ui_->MainStatusBar->SetPartText(1, text); }

// The start-up check's set-up loads the network library with its proxy and
// TLS libraries on the check's thread; while the first frame is painted that
// would hold the frame up, so the check starts once it is drawn.
bool MainWindow::event(QEvent* event) {
  if (event->type() == QEvent::Paint && startupCheckDue_) {
    startupCheckDue_ = false;
    emit FirstFrameDrawn();
    QTimer::singleShot(0, this, &MainWindow::StartStartupCheck);
  }
  return QMainWindow::event(event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  OnWillBeDestroyed(true);
  event->accept();
}

// The old file is kept; the user is told once, and the program ends when
// the box has been answered.
void MainWindow::TellSettingsNotSaved() {
  QMessageBox box(QMessageBox::Information, QStringLiteral("提示"),
                  QStringLiteral("软件设置无法写入“%1”，本次的设置没有保存。").arg(Globals().SettingsFilePath),
                  QMessageBox::Ok, this);
  PreparePlainBox(box);
  settingsNotSavedBox_ = &box;
  box.exec();
}

// A request from outside (a signal, the end of the session) never waits on
// a box: one that tells of the settings gives way, and the window closes.
void MainWindow::CloseFromOutside() {
  closingFromOutside_ = true;
  if (settingsNotSavedBox_) settingsNotSavedBox_->reject();
  close();
}

// The start-up sequence.
void MainWindow::OnCreated() {
  ProgramGlobals& globals = Globals();
  // main() pins the process to one processor at the first frame.
  SetSoftwareIdentity(QStringLiteral(LUNAVEX_SOFTWARE_NAME), SettingsPlace::PreferredRoot,
                      QStringLiteral(LUNAVEX_VERSION_TEXT), QString());
  setWindowTitle(MakeCaptionText());
  if (const QString aside = SetAsideOversizedSettingsFile(); !aside.isEmpty()) {
    ShowPlainMessage(this, QMessageBox::Information, QStringLiteral("提示"),
                     QStringLiteral("设置文件太大，不是本软件写的设置，已改名保留为：\n%1\n本次使用默认设置。")
                         .arg(QDir::toNativeSeparators(aside)));
  }

  InstallDatabaseErrorReporter();
  const DataFolderResult dataFolder = CreateDataFolder();
  if (!dataFolder.Usable) {
    const QString problem =
        dataFolder.Unwritable.isEmpty()
            ? QStringLiteral("无法创建数据文件夹：\n%1").arg(QDir::toNativeSeparators(globals.DataFolder))
            : QStringLiteral("数据文件夹无法写入：\n%1").arg(QDir::toNativeSeparators(dataFolder.Unwritable));
    ShowPlainMessage(this, QMessageBox::Critical, QStringLiteral("提示"),
                     problem + QStringLiteral("\n\n没有可以写入的数据文件夹，程序无法保存数据库，即将退出。"));
    return;
  }
  if (dataFolder.MovedToFallback) {
    const QString left = dataFolder.Unwritable.isEmpty() ? folders::PreferredDataRoot() : dataFolder.Unwritable;
    ShowPlainMessage(this, QMessageBox::Information, QStringLiteral("提示"),
                     QStringLiteral("数据保存目录 %1 无法写入。\n本程序的数据库和其他数据现在保存在：\n%2")
                         .arg(QDir::toNativeSeparators(left), QDir::toNativeSeparators(globals.DataFolder)));
  }
  globals.PoemDatabasePath = PoemDatabasePathIn(globals.DataFolder);
  globals.CustomDatabasePath = globals.DataFolder + QStringLiteral("自定义数据.db");
  LoadSiteAddresses();
  PrepareDatabases();
  // Counted at start on a thread of their own when the file is the one
  // expected there (see main.cpp), else now.
  const std::optional<PoemLineCounts> counted = LineCountsTakenAhead(globals.PoemDatabasePath);
  const PoemLineCounts counts = counted ? *counted : CountAndStorePoemLines(PoemDatabase(), globals.PoemDatabasePath);
  ShowPoemLineCounts(counts.Five, counts.Seven);

  AnchorMainWindowControls();
  RestoreMainSettings();
  UpdateRhymeOption();
  ui_->TitleBox->setFocus();
  // The check starts once the first frame is drawn (see event()).
  startupCheckDue_ = true;
  startedUp_ = true;

  // Every other way the program can end runs the same shut-down: a request
  // from outside (a signal, the end of the session) closes the window, and a
  // loop that ends without a close runs it on the way out.
  terminationWatcher_ = std::make_unique<TerminationWatcher>([this] { CloseFromOutside(); });
  connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { OnWillBeDestroyed(true); });
#ifndef QT_NO_SESSIONMANAGER
  connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) { CloseFromOutside(); });
#endif
}

// The shut-down sequence; runs once, whichever way the window goes.
void MainWindow::OnWillBeDestroyed(bool mayTell) {
  if (shutDown_) return;
  shutDown_ = true;
  // Settings that were never restored are not written over; after an
  // update hand-off the program ends without writing them.
  const bool saveFailed = settingsRestored_ && !endingAfterHandOff_ && !SaveMainSettings();
  StopWorkerThreadSlot();
  StopStartupCheck();
  // The end comes after the box: ending the program ends every loop, the
  // box's too.
  if (saveFailed && mayTell && !closingFromOutside_) TellSettingsNotSaved();
  emit ProgramEnding();
}

void MainWindow::OnStarSignDatesItem() {
  QString text = reference::StarSignDatesText();
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  ShowPlainMessage(this, QMessageBox::Information, QStringLiteral("生日对应星座"), text.trimmed());
}

}  // namespace lunavex
