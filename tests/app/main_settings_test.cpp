// The main window's settings: restored at start, saved on every way out.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QTimer>
#include <QToolBar>

#include <csignal>
#include <memory>
#include <optional>
#include <tuple>

#include "app/main_settings.h"
#include "app/main_window.h"
#include "app/widgets/text_box.h"
#include "common/folder_watch.h"
#include "common/scratch.h"
#include "main_window_access.h"
#include "main_window_fixture.h"
#include "platform/checked_file.h"
#include "platform/gbk.h"
#include "platform/ini.h"
#include "ui_main_window.h"

namespace lunavex {
namespace {

using testing_support::FreshSettings;
using testing_support::MessageShownBy;
using testing_support::WaitFor;

// The title, five characters a line (not seven), how many modes the list
// holds, the mode shown, homophones, rhymes; a tuple prints field by field.
using FormState = std::tuple<QString, bool, int, QString, bool, bool>;

FormState StateOf(const MainWindow& w) {
  // The two kind radios always disagree.
  EXPECT_NE(Form(w).FiveCharRadio->isChecked(), Form(w).SevenCharRadio->isChecked());
  return {Form(w).TitleBox->text(),         Form(w).FiveCharRadio->isChecked(),  Form(w).ModeCombo->count(),
          Form(w).ModeCombo->currentText(), Form(w).HomophoneCheck->isChecked(), Form(w).RhymeCheck->isChecked()};
}

const FormState kStartState = {QString(), true, 25, QStringLiteral("每句第1字"), false, true};

TEST(MainSettingsTest, MissingFileGivesTheFormsStartStates) {
  const QString path = FreshSettings({}, testing_support::ContentHost::Default);
  MainWindow window;
  EXPECT_EQ(StateOf(window), kStartState);
  EXPECT_FALSE(QFile::exists(path));  // restoring writes nothing
}

TEST(MainSettingsTest, RoundTripThroughTheGbkFile) {
  const QString path = FreshSettings({}, testing_support::ContentHost::Default);
  {
    MainWindow window;
    SetTextBoxText(Form(window).TitleBox, QStringLiteral("张小静我爱你"));
    Form(window).SevenCharRadio->click();
    Form(window).ModeCombo->setCurrentIndex(30);
    Form(window).HomophoneCheck->setChecked(true);
    Form(window).RhymeCheck->setChecked(false);
    window.close();
  }
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  const QString expected = QStringLiteral(
      "[Lunavex藏头诗生成器]\r\n藏头标题=张小静我爱你\r\n诗词类型=假\r\n藏头方式=30\r\n谐音模式=真\r\n诗词押韵=假\r\n");
  EXPECT_EQ(gbk::Decode(bytes), expected);
  EXPECT_EQ(bytes, gbk::Encode(expected));

  MainWindow again;
  EXPECT_EQ(StateOf(again),
            (FormState{QStringLiteral("张小静我爱你"), false, 35, QStringLiteral("从第3字递减[折回]"), true, false}));
}

// "假" fills the 35 seven-character modes before the index is applied.
TEST(MainSettingsTest, SevenCharactersBeforeTheIndex) {
  FreshSettings({{kFiveCharKey, QStringLiteral("假")}, {kModeIndexKey, QStringLiteral("33")}});
  MainWindow window;
  EXPECT_EQ(StateOf(window), (FormState{QString(), false, 35, QStringLiteral("从第6字递减[折回]"), false, true}));
}

TEST(MainSettingsTest, BadValuesFallBack) {
  const struct {
    QString key;
    QString value;
    QString modeText;  // expected mode
    bool five;
    bool homophone;
    bool rhyme;
  } cases[] = {
      {kFiveCharKey, QStringLiteral("true"), QStringLiteral("每句第1字"), false, false, true},
      {kFiveCharKey, QString(), QStringLiteral("每句第1字"), false, false, true},
      {kRhymeKey, QStringLiteral("1"), QStringLiteral("每句第1字"), true, false, false},
      {kHomophoneKey, QStringLiteral("真的"), QStringLiteral("每句第1字"), true, false, true},
      {kModeIndexKey, QStringLiteral("abc"), QStringLiteral("每句第1字"), true, false, true},
      {kModeIndexKey, QStringLiteral("99999999999999"), QStringLiteral("每句第1字"), true, false, true},
      {kModeIndexKey, QStringLiteral("7.9"), QStringLiteral("从第3字递增[顺序]"), true, false, true},
      // Outside the list: the first mode.
      {kModeIndexKey, QStringLiteral("-1"), QStringLiteral("每句第1字"), true, false, true},
      {kModeIndexKey, QStringLiteral("-2.5"), QStringLiteral("每句第1字"), true, false, true},
      {kModeIndexKey, QStringLiteral("25"), QStringLiteral("每句第1字"), true, false, true},
  };
  for (const auto& c : cases) {
    FreshSettings({{c.key, c.value}});
    MainWindow window;
    EXPECT_EQ(StateOf(window), (FormState{QString(), c.five, c.five ? 25 : 35, c.modeText, c.homophone, c.rhyme}))
        << (c.key + u'=' + c.value).toStdString();
  }
}

TEST(MainSettingsTest, FileWithoutTheSectionOrUnreadable) {
  const QString path = FreshSettings();
  static const char kGarbage[] = "\xff\xfe\x00garbage\r\n[\r\n=\r\n";
  const QList<QByteArray> contents = {
      gbk::Encode(QStringLiteral("[别的软件]\r\n藏头标题=别人的\r\n诗词类型=假\r\n")),
      QByteArray(kGarbage, sizeof kGarbage - 1),
      QByteArray(),
  };
  for (const QByteArray& content : contents) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
    file.close();
    MainWindow window;
    EXPECT_EQ(StateOf(window), kStartState);
  }
}

TEST(MainSettingsTest, PickedModeIsWrittenAtOnce) {
  FreshSettings();
  MainWindow window;
  Form(window).ModeCombo->setCurrentIndex(4);
  emit Form(window).ModeCombo->activated(4);
  EXPECT_EQ(ReadSetting(kModeIndexKey, QStringLiteral("none")), QStringLiteral("4"));
  EXPECT_TRUE(Form(window).RhymeCheck->isHidden());  // "每句第5字"
  // Only the mode is written; the other keys wait for the shut-down.
  EXPECT_EQ(ReadSetting(kTitleKey, QStringLiteral("none")), QStringLiteral("none"));
  // A selection made by code is no pick.
  Form(window).ModeCombo->setCurrentIndex(9);
  EXPECT_EQ(ReadSetting(kModeIndexKey, QStringLiteral("none")), QStringLiteral("4"));
}

// The ways out of the program that run its shut-down.
enum WayOut { CloseBox, ExitItem, ToolbarExit, Terminate, Quit };

// Ends the program of window by way; endings counts its ProgramEnding.
void EndProgram(MainWindow& window, WayOut way, const int& endings) {
  switch (way) {
    case CloseBox:
      window.close();
      break;
    case ExitItem:
      Controls(window).ExitItem->trigger();
      break;
    case ToolbarExit:
      Form(window).MainToolbar->actions().last()->trigger();
      break;
    case Terminate:
      std::raise(SIGTERM);
      EXPECT_TRUE(WaitFor([&endings] { return endings > 0; })) << "no shut-down after SIGTERM";
      break;
    case Quit:  // the loop ends without the window being closed
      QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
      QApplication::exec();
      break;
  }
}

// A fresh start's window, shown, with a title typed in; endings counts its
// ProgramEnding signals.
struct EndingWindow {
  explicit EndingWindow(int& endings) {
    QObject::connect(&window, &MainWindow::ProgramEnding, [&endings] { ++endings; });
    window.show();
    SetTextBoxText(Form(window).TitleBox, QStringLiteral("王涛生日快乐"));
  }
  bool fresh = (FreshSettings(), true);
  MainWindow window;
};

// Each way out saves the settings, once: a change after the shut-down is
// not written when the window goes.
TEST(MainSettingsTest, EveryWayOutSavesOnce) {
  for (const WayOut way : {CloseBox, ExitItem, ToolbarExit, Terminate, Quit}) {
    int endings = 0;
    {
      EndingWindow ending(endings);
      EndProgram(ending.window, way, endings);
      EXPECT_EQ(endings, 1) << way;
      EXPECT_EQ(ReadSetting(kTitleKey, QString()), QStringLiteral("王涛生日快乐")) << way;
      SetTextBoxText(Form(ending.window).TitleBox, QStringLiteral("后来的"));
    }
    EXPECT_EQ(endings, 1) << way;
    EXPECT_EQ(ReadSetting(kTitleKey, QString()), QStringLiteral("王涛生日快乐")) << way;
  }
}

TEST(MainSettingsTest, DestroyedWithoutCloseStillSaves) {
  FreshSettings();
  {
    MainWindow window;
    Form(window).HomophoneCheck->setChecked(true);
  }
  EXPECT_EQ(ReadSetting(kHomophoneKey, QString()), QStringLiteral("真"));
}

QByteArray SettingsBytes() {
  QFile file(Globals().SettingsFilePath);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// The size of the settings file once the title alone is written over it.
qint64 SizeWithTheTitleWritten(const QString& title) {
  const QString copy = testing_support::NewScratchFolder("copy") + "/settings";
  if (!QFile::copy(Globals().SettingsFilePath, copy)) return -1;
  if (!ini::WriteProfileString(copy, Globals().SoftwareName, kTitleKey, title)) return -1;
  return QFileInfo(copy).size();
}

// A full disk at the end, or one with room for the title's key alone, keeps
// the old file; closing the window says so once, a close from outside shows
// nothing and still ends.
TEST(MainSettingsTest, AFailedSaveKeepsTheFileAndIsToldOnClose) {
  for (const bool fromOutside : {false, true}) {
    for (const bool roomForTheTitle : {false, true}) {
      SCOPED_TRACE(::testing::Message() << (fromOutside ? "from outside" : "closed")
                                        << (roomForTheTitle ? ", room for the title" : ""));
      int endings = 0;
      EndingWindow ending(endings);
      MainWindow& window = ending.window;
      const QByteArray before = SettingsBytes();
      const qint64 room = roomForTheTitle ? SizeWithTheTitleWritten(Form(window).TitleBox->text()) : 0;
      ASSERT_GE(room, 0);
      ScopedFileWriteFault fault(FileWriteFault{FileWriteFault::Write, 28, room, {}});
      if (fromOutside) {
        std::raise(SIGTERM);
        EXPECT_TRUE(WaitFor([&endings] { return endings > 0; }));
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
      } else {
        const auto shown = MessageShownBy([&] { window.close(); });
        EXPECT_TRUE(shown.shown);
        EXPECT_TRUE(shown.text.contains(QStringLiteral("软件设置无法写入"))) << shown.text.toStdString();
        EXPECT_FALSE(MessageShownBy([&] { window.close(); }).shown);  // told once
      }
      EXPECT_EQ(fault.Failures(), 1);  // one write of the five keys
      EXPECT_EQ(SettingsBytes(), before);
      EXPECT_EQ(endings, 1);
    }
  }
}

// What closing writes: the five keys as one write each, in order, would
// leave them over the file that the window found (written that way on a
// copy), in one replacement of the file.
TEST(MainSettingsTest, TheCloseWritesTheFiveKeysInOneWrite) {
  const struct {
    const char* name;
    std::optional<QString> text;  // none: no file
  } cases[] = {
      {"missing", std::nullopt},
      {"other sections only", QStringLiteral("[其他软件]\r\n藏头标题=外\r\n")},
      {"the keys in another order, a section after",
       QStringLiteral("[Lunavex藏头诗生成器]\r\n诗词押韵=真\r\n藏头方式=3\r\n诗词类型=真\r\n藏头标题=旧的\r\n\r\n"
                      "[其他软件]\r\n谐音模式=外\r\n")},
      {"odd case and spaces", QStringLiteral("  [ LUNAVEX藏头诗生成器 ]  \r\n 谐音模式 = 假 \r\n; 注释\r\n")},
      {"LF lines, no line end at the end", QStringLiteral("[Lunavex藏头诗生成器]\n诗词类型=假\nk=v\n[其他软件]\nk=外")},
  };
  const QList<std::pair<QString, QString>> keys = {{kTitleKey, QStringLiteral("张小静我爱你")},
                                                   {kFiveCharKey, QStringLiteral("假")},
                                                   {kModeIndexKey, QStringLiteral("30")},
                                                   {kHomophoneKey, QStringLiteral("真")},
                                                   {kRhymeKey, QStringLiteral("假")}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = FreshSettings({}, testing_support::ContentHost::Default);
    if (c.text) {
      QFile file(path);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(gbk::Encode(*c.text));
    }
    MainWindow window;
    SetTextBoxText(Form(window).TitleBox, keys[0].second);
    Form(window).SevenCharRadio->click();
    Form(window).ModeCombo->setCurrentIndex(30);
    Form(window).HomophoneCheck->setChecked(true);
    Form(window).RhymeCheck->setChecked(false);

    const QString copy = testing_support::NewScratchFolder("copy") + "/settings";
    if (QFile::exists(path)) {
      ASSERT_TRUE(QFile::copy(path, copy));
    }
    for (const auto& [key, value] : keys)
      ASSERT_TRUE(ini::WriteProfileString(copy, Globals().SoftwareName, key, value));
    QFile expected(copy);
    ASSERT_TRUE(expected.open(QIODevice::ReadOnly));

    testing_support::FolderWatch watch(QFileInfo(path).path());
    ASSERT_TRUE(watch.Watching());
    window.close();
    EXPECT_EQ(watch.MovesTo(QFileInfo(path).fileName()), 1);
    EXPECT_EQ(SettingsBytes(), expected.readAll());
  }
}

// The start reads the settings file once for the site addresses and once for
// the main settings, not once per key; the save on the way out reads it once.
TEST(MainSettingsTest, EachRestoreAndTheSaveReadTheFileOnce) {
  const QString path = FreshSettings({{kTitleKey, QStringLiteral("我爱小丽")}, {kFiveCharKey, QStringLiteral("假")}});
  testing_support::FolderWatch watch(QFileInfo(path).path());
  ASSERT_TRUE(watch.Watching());
  const QString name = QFileInfo(path).fileName();
  MainWindow window;
  EXPECT_EQ(Form(window).TitleBox->text(), QStringLiteral("我爱小丽"));
  EXPECT_TRUE(Form(window).SevenCharRadio->isChecked());
  EXPECT_EQ(watch.Opens(name), 2);
  window.close();
  EXPECT_EQ(watch.Opens(name), 3);
  EXPECT_EQ(ReadSetting(kTitleKey, QString()), QStringLiteral("我爱小丽"));
}

// A settings file far larger than any real one is set aside unread, the user
// is told once where it went, the start goes on with the defaults, and the
// way out writes a fresh file.
TEST(MainSettingsTest, AnOversizedFileIsSetAsideAndTheStartGoesOn) {
  const QString path = FreshSettings({}, testing_support::ContentHost::Default);
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(qint64(1) << 30));  // sparse
  file.close();
  testing_support::FolderWatch watch(QFileInfo(path).path());
  std::unique_ptr<MainWindow> window;
  const auto told = MessageShownBy([&] { window = std::make_unique<MainWindow>(); });
  const QString aside = path + kSetAsideSuffix;
  EXPECT_TRUE(told.shown);
  EXPECT_EQ(told.format, Qt::PlainText);
  EXPECT_TRUE(told.text.contains(QDir::toNativeSeparators(aside))) << told.text.toStdString();
  EXPECT_EQ(StateOf(*window), kStartState);
  EXPECT_EQ(QFileInfo(aside).size(), qint64(1) << 30);
  EXPECT_EQ(watch.Reads(QFileInfo(path).fileName()) + watch.Reads(QFileInfo(aside).fileName()), 0);

  SetTextBoxText(Form(*window).TitleBox, QStringLiteral("王涛生日快乐"));
  window->close();
  window.reset();
  EXPECT_EQ(ReadSetting(kTitleKey, QString()), QStringLiteral("王涛生日快乐"));
  EXPECT_LT(QFileInfo(path).size(), 1024);
  EXPECT_FALSE(MessageShownBy([&] { MainWindow again; }).shown);  // told once
  EXPECT_EQ(QFileInfo(aside).size(), qint64(1) << 30);
}

// The box that tells of a failed save is up before the program ends (ending
// it ends every loop, the box's too), on every way out that may wait for the
// user. A request from outside while the box is up answers it, and the
// program ends.
TEST(MainSettingsTest, TheProgramEndsAfterTheFailedSaveIsTold) {
  const struct {
    WayOut way;
    bool terminatedWhileTold;
  } cases[] = {{CloseBox, false}, {ExitItem, false}, {ToolbarExit, false}, {Quit, false}, {CloseBox, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "way " << c.way << (c.terminatedWhileTold ? ", SIGTERM while told" : ""));
    int endings = 0;
    EndingWindow ending(endings);
    ScopedFileWriteFault fault(FileWriteFault{});
    int endingsWhileTold = -1;
    QString told;
    const testing_support::ModalWatch watch([&](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      if (!box || !box->isVisible()) return false;
      endingsWhileTold = endings;
      told = box->text();
      if (c.terminatedWhileTold) {
        std::raise(SIGTERM);
      } else {
        testing_support::AnswerModal(box, testing_support::Answer::Ok);
      }
      return true;
    });
    EndProgram(ending.window, c.way, endings);
    EXPECT_TRUE(told.contains(QStringLiteral("软件设置无法写入"))) << told.toStdString();
    EXPECT_EQ(endingsWhileTold, 0);
    EXPECT_EQ(endings, 1);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  }
}

}  // namespace
}  // namespace lunavex
