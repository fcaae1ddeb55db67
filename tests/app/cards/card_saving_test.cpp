/*
 * Tests that saving a card opens the options window first and then the file dialog. A BMP save
 * copies the program's snapshot byte for byte, a JPG is written from the canvas, and the chosen
 * options, the date and a name counter are stored. Failures are reported in message boxes. The
 * fixture gives each test fresh settings, a fixed save clock and a card window that has drawn
 * once. Save drives the options window and the file chooser through a ModalWatch script. The
 * options window opens only after the click on 按钮2 returns, so its steps run while WaitFor spins
 * the event loop.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QImageReader>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSlider>
#include <QStandardPaths>

#include <cerrno>
#include <functional>
#include <optional>

#include "app/cards/card_file_dialogs.h"
#include "app/cards/card_window_opener.h"
#include "app/cards/extra_text_label.h"
#include "app/cards/save_options_window.h"
#include "app/widgets/window_opener.h"
#include "card_window_fixture.h"
#include "cards/card_file_name.h"
#include "cards/picture_files.h"
#include "common/folder_watch.h"
#include "common/outside_link.h"
#include "core/settings_file.h"
#include "platform/checked_file.h"

namespace lunavex {
namespace {

using testing_support::CanvasOf;
using testing_support::Control;
using testing_support::Drawings;
using testing_support::FreshCardState;
using testing_support::ModalWatch;
using testing_support::SeenBox;
using testing_support::WaitFor;

// Late on a day, so that a name made with the real clock would differ.
const QDateTime kJuly31(QDate(2017, 7, 31), QTime(23, 59, 59));

// Saved BMP cards are compared with this file. It lives inside DataFolder, so removing that folder
// also removes the snapshot's folder.
QString SnapshotPath() { return Globals().DataFolder + QStringLiteral("贺卡图片初始化.bmp"); }

// A file that cannot be opened reads as an empty array, so the tests check for emptiness before
// comparing two reads.
QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Each test starts from a card window that has already drawn once, with a poem whose hidden
// characters follow 从第1字递增[顺序] and a font size of 36.
class CardSavingTest : public testing::Test {
 protected:
  // The order matters: the state and the clock must be set before the window opens, and the first
  // drawing must be awaited before any test reads the canvas.
  void SetUp() override {
    FreshCardState(QStringLiteral("我春风秋月\r\n意爱平生事\r\n"), QStringLiteral("从第1字递增[顺序]"),
                   {{QStringLiteral("字体大小"), QStringLiteral("36")}});
    target_ = testing_support::NewScratchFolder("saved");
    // With the fixed clock, proposed names come out as 藏头诗_2017_07_31_N whatever the real date is.
    SetCardSaveClock([] { return kJuly31; });
    card_ = OpenCardWindow(nullptr, Globals().CardPoemText, Globals().CardModeText);
    Drawings drawings(card_);
    // The first drawing arrives after OpenCardWindow returns, so connecting the counter afterwards
    // still sees it.
    ASSERT_TRUE(drawings.WaitBeyond(0));
  }
  void TearDown() override {
    // An empty function gives the real clock back to later tests.
    SetCardSaveClock({});
    if (card_) card_->close();
    // The card window's deferred deletion is flushed here so that no window outlives the test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // Clicks "保存贺卡(&S)"; options acts on the options window, then the
  // file dialog answers file ("" cancels, and the options window is closed).
  void Save(const std::function<void(SaveOptionsWindow*)>& options, const QString& file) {
    // The chooser captures file by reference, which is valid only while Save runs; that is why it
    // is reset before returning.
    SetFileChooser([&](QWidget*, const FileQuestion& question) {
      question_ = question;
      return file;
    });
    // 0 until the options window is seen, 1 after its 按钮1 has been pressed.
    int stage = 0;
    ModalWatch script([&](QWidget* modal) {
      auto* window = qobject_cast<SaveOptionsWindow*>(modal);
      if (stage == 0 && window) {
        options(window);
        stage = 1;
        // Pressing 按钮1 runs the save, which asks the file chooser for the target file.
        window->findChild<QPushButton*>(QStringLiteral("按钮1"))->click();
        // After a cancelled dialog the options window stays open, so it is closed here; otherwise
        // no point with no modal window would come and the script would never finish.
        if (file.isEmpty()) window->close();
        return false;
      }
      // The script ends at the first moment after the press when no modal window is left.
      return stage == 1 && modal == nullptr;
    });
    Control<QPushButton>(card_, u"按钮2")->click();
    // These two checks hold only because the options window opens after click returns: while
    // saving, the save button is disabled and the strip is hidden.
    EXPECT_FALSE(Control<QPushButton>(card_, u"按钮2")->isEnabled());
    EXPECT_TRUE(Control<QFrame>(card_, u"调整图片大小外形框")->isHidden());
    ASSERT_TRUE(WaitFor([&] { return script.Done(); }));
    SetFileChooser({});
    // Once the options window has closed, the save button is usable again.
    EXPECT_TRUE(Control<QPushButton>(card_, u"按钮2")->isEnabled());
  }

  // Becomes null if the window deletes itself, so TearDown can skip closing it.
  QPointer<CardWindow> card_;
  QString target_;
  // The last question the file chooser was asked, as captured by Save.
  FileQuestion question_;
};

// The extra label is drawn into the snapshot, while the strip over the card's corner is not.
TEST_F(CardSavingTest, BmpSaveCopiesTheSnapshotThatHoldsTheExtraTextButNotTheStrip) {
  ExtraTextLabel* label = card_->ExtraLabel(1);
  label->SetText(QStringLiteral("新年快乐"));
  label->SetSize(30);
  label->SetColour(QColor(0, 255, 0));
  label->show();
  QString captions;
  Save(
      [&](SaveOptionsWindow* window) {
        // The captions are read before anything changes, so they show the stored defaults of a
        // fresh settings file.
        captions = window->findChild<QGroupBox*>(QStringLiteral("分组框3"))->title() + u'|' +
                   window->findChild<QGroupBox*>(QStringLiteral("分组框2"))->title();
        // 单选框2 selects BMP, which is stored as 图片保存格式 1.
        window->findChild<QRadioButton*>(QStringLiteral("单选框2"))->click();
      },
      target_ + "/card.bmp");
  EXPECT_EQ(captions, QStringLiteral("图片柔化 %0|图片质量 %100"));
  EXPECT_TRUE(question_.Save);
  EXPECT_EQ(question_.DefaultSuffix, QStringLiteral("bmp"));
  EXPECT_EQ(question_.Filter, QStringLiteral("图片文件(*.bmp)"));
  EXPECT_EQ(question_.Folder, QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
  // The counter starts at 1, and the date comes from the fixed clock.
  EXPECT_EQ(question_.ProposedName, QStringLiteral("藏头诗_2017_07_31_1.bmp"));
  EXPECT_EQ(ReadSetting(QStringLiteral("图片保存日期"), QString()), QStringLiteral("2017年7月31日"));

  const QByteArray saved = ReadAll(target_ + "/card.bmp");
  ASSERT_FALSE(saved.isEmpty());
  // Identical bytes show that the BMP save is a copy of the snapshot, not a fresh encode.
  EXPECT_EQ(saved, ReadAll(SnapshotPath()));
  QImage image;
  ASSERT_TRUE(image.loadFromData(saved, "BMP"));
  EXPECT_EQ(image.size(), CanvasOf(card_)->size());
  // The strip's corner shows the card, not the strip.
  const QImage canvas = CanvasOf(card_)->Picture();
  // Pixel (5, 5) lies under the strip in the window, yet the saved picture matches the card's own
  // picture there.
  EXPECT_EQ(image.pixelColor(5, 5), canvas.pixelColor(5, 5));
  int green = 0;
  // The label's geometry is in window coordinates; shifting it by the canvas position gives
  // picture coordinates, and clipping keeps the loop inside the image.
  const QRect box = label->geometry().translated(-CanvasOf(card_)->pos()).intersected(image.rect());
  for (int y = box.top(); y <= box.bottom(); ++y) {
    for (int x = box.left(); x <= box.right(); ++x) {
      const QColor c = image.pixelColor(x, y);
      // Loose thresholds accept antialiased edges of the green text.
      if (c.green() > 200 && c.red() < 60 && c.blue() < 60) ++green;
    }
  }
  EXPECT_GT(green, 20);
  EXPECT_EQ(ReadSetting(QStringLiteral("图片保存格式"), QString()), QStringLiteral("1"));
}

// The stored format decides which radio button is checked at the next opening and which filter is
// asked for.
TEST_F(CardSavingTest, ChosenBmpIsCheckedAtTheNextOpeningAndWritesABmp) {
  Save([](SaveOptionsWindow* window) { window->findChild<QRadioButton*>(QStringLiteral("单选框2"))->click(); },
       target_ + "/first.bmp");
  ASSERT_EQ(ReadSetting(QStringLiteral("图片保存格式"), QString()), QStringLiteral("1"));

  bool jpg = true;
  bool bmp = false;
  Save(
      [&](SaveOptionsWindow* window) {
        jpg = window->findChild<QRadioButton*>(QStringLiteral("单选框1"))->isChecked();
        bmp = window->findChild<QRadioButton*>(QStringLiteral("单选框2"))->isChecked();
      },
      target_ + "/second.bmp");
  EXPECT_FALSE(jpg);
  EXPECT_TRUE(bmp);
  // Counter 2, because the first save used 1.
  EXPECT_EQ(question_.ProposedName, QStringLiteral("藏头诗_2017_07_31_2.bmp"));
  EXPECT_EQ(question_.Filter, QStringLiteral("图片文件(*.bmp)"));
  // QImageReader detects the format from the content, so this proves a real BMP was written under
  // the .bmp name.
  EXPECT_EQ(QImageReader(target_ + "/second.bmp").format(), QByteArray("bmp"));
  EXPECT_EQ(ReadAll(target_ + "/second.bmp"), ReadAll(SnapshotPath()));
  EXPECT_EQ(ReadSetting(QStringLiteral("图片保存格式"), QString()), QStringLiteral("1"));
}

// The snapshot, a file of the program's, replaces a link at its name; the
// card goes through a link at the name the user chose, as the user's file.
TEST_F(CardSavingTest, TheSnapshotReplacesALinkAndTheCardFollowsTheUsersLink) {
  // One link stands at the snapshot's name and one at the card's target name.
  const testing_support::OutsideLink snapshot = testing_support::MakeOutsideLink(SnapshotPath());
  const testing_support::OutsideLink card = testing_support::MakeOutsideLink(target_ + "/card.bmp");
  Save([](SaveOptionsWindow* window) { window->findChild<QRadioButton*>(QStringLiteral("单选框2"))->click(); },
       card.Path);
  EXPECT_TRUE(testing_support::LinkWasReplaced(snapshot));
  const QByteArray picture = ReadAll(SnapshotPath());
  EXPECT_FALSE(QImage::fromData(picture, "BMP").isNull());
  // The user's link receives the same bytes as the new snapshot, while the snapshot's own link was
  // replaced by a file.
  EXPECT_TRUE(testing_support::WrittenThroughLink(card, picture));
}

TEST_F(CardSavingTest, JpgSaveUsesTheSlidersAndTheCounterCountsCancelledNames) {
  // A cancelled save still stores the slider value and uses up counter 1.
  Save([](SaveOptionsWindow* window) { window->findChild<QSlider*>(QStringLiteral("滑块条3"))->setValue(40); },
       QString());
  EXPECT_TRUE(question_.ProposedName.endsWith(QStringLiteral("_1.jpg")));
  EXPECT_EQ(ReadSetting(QStringLiteral("图片质量"), QString()), QStringLiteral("40"));

  QString captions;
  Save(
      [&](SaveOptionsWindow* window) {
        // The 分组框2 caption follows the 滑块条3 value stored by the cancelled save.
        captions = window->findChild<QGroupBox*>(QStringLiteral("分组框2"))->title();
        window->findChild<QSlider*>(QStringLiteral("滑块条1"))->setValue(20);
      },
      target_ + "/card.jpg");
  EXPECT_EQ(captions, QStringLiteral("图片质量 %40"));
  // _2 shows that the cancelled name was counted.
  EXPECT_TRUE(question_.ProposedName.endsWith(QStringLiteral("_2.jpg")));
  QImageReader reader(target_ + "/card.jpg");
  EXPECT_EQ(reader.format(), QByteArray("jpeg"));
  EXPECT_EQ(reader.size(), CanvasOf(card_)->size());
  EXPECT_EQ(ReadSetting(QStringLiteral("图片柔化"), QString()), QStringLiteral("20"));
  // JPG is format 0.
  EXPECT_EQ(ReadSetting(QStringLiteral("图片保存格式"), QString()), QStringLiteral("0"));
  EXPECT_EQ(ReadSetting(QStringLiteral("后缀编号"), QString()), QStringLiteral("2"));
}

// Closing the options window writes its three keys in one write.
TEST_F(CardSavingTest, ClosingTheOptionsWritesTheirKeysInOneWrite) {
  const QFileInfo settings(Globals().SettingsFilePath);
  // -1 means the window is not closed yet; -2 means the folder watch could not start, which fails
  // the check below.
  int moves = -1;
  ModalWatch script([&](QWidget* modal) {
    auto* window = qobject_cast<SaveOptionsWindow*>(modal);
    if (moves < 0 && window) {
      window->findChild<QRadioButton*>(QStringLiteral("单选框2"))->click();
      window->findChild<QSlider*>(QStringLiteral("滑块条1"))->setValue(20);
      window->findChild<QSlider*>(QStringLiteral("滑块条3"))->setValue(40);
      // The watch starts just before the close, so it sees only the settings write that the close
      // makes.
      testing_support::FolderWatch watch(settings.path());
      window->close();
      // One move onto the settings file's name means the three keys arrived in a single
      // replacement of the file.
      moves = watch.Watching() ? watch.MovesTo(settings.fileName()) : -2;
      return false;
    }
    return moves != -1 && modal == nullptr;
  });
  Control<QPushButton>(card_, u"按钮2")->click();
  ASSERT_TRUE(WaitFor([&] { return script.Done(); }));
  EXPECT_EQ(moves, 1);
  EXPECT_EQ(ReadSetting(QStringLiteral("图片保存格式"), QString()), QStringLiteral("1"));
  EXPECT_EQ(ReadSetting(QStringLiteral("图片柔化"), QString()), QStringLiteral("20"));
  EXPECT_EQ(ReadSetting(QStringLiteral("图片质量"), QString()), QStringLiteral("40"));
}

// A snapshot without its folder, or one that does not reach the disk (it is
// synced before the options open), is reported with the reason.
TEST_F(CardSavingTest, FailedSnapshotIsReportedAndNoOptionsOpen) {
  // The snapshot either has no folder to go into, or is written but fails its sync.
  for (const bool syncFails : {false, true}) {
    SCOPED_TRACE(syncFails ? "sync fails" : "no data folder");
    std::optional<ScopedFileWriteFault> fault;
    if (syncFails) {
      // Only the snapshot's sync fails, with ENOSPC; other writes go through.
      fault.emplace(
          FileWriteFault{FileWriteFault::Sync, ENOSPC, 0, [](const QString& path) { return path == SnapshotPath(); }});
    } else {
      ASSERT_TRUE(QDir(Globals().DataFolder).removeRecursively());
    }
    // Back for the last poem that closing the card writes.
    const auto restore = qScopeGuard([] { QDir().mkpath(Globals().DataFolder); });
    SeenBox message;
    bool optionsOpened = false;
    ModalWatch script([&](QWidget* modal) {
      // The options window should never open; if it does, it is closed so that the script can end.
      if (qobject_cast<SaveOptionsWindow*>(modal)) {
        optionsOpened = true;
        modal->close();
        return true;
      }
      auto* box = qobject_cast<QMessageBox*>(modal);
      if (!box) return false;
      message = {true, box->windowTitle(), box->text(), box->icon()};
      box->accept();
      return true;
    });
    Control<QPushButton>(card_, u"按钮2")->click();
    ASSERT_TRUE(WaitFor([&] { return script.Done(); }));
    // Pending events are handled so that a close the failure queued has happened before the modal
    // check.
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_FALSE(optionsOpened);
    EXPECT_TRUE(message.shown);
    EXPECT_TRUE(message.text.contains(QStringLiteral("贺卡图片初始化.bmp"))) << message.text.toStdString();
    if (fault) {
      // The snapshot is synced exactly once before the options window would open.
      EXPECT_EQ(fault->Failures(), 1);
      // ENOSPC is reported with the disk-full wording.
      EXPECT_TRUE(message.text.contains(QStringLiteral("磁盘空间不足"))) << message.text.toStdString();
    }
    // A failed snapshot re-enables the save button.
    EXPECT_TRUE(Control<QPushButton>(card_, u"按钮2")->isEnabled());
  }
}

TEST_F(CardSavingTest, ASnapshotThatIsNoPictureIsNotSavedAsTheCard) {
  const QString broken = Globals().DataFolder + "broken.bmp";
  // The file starts like a BMP but holds no picture.
  ASSERT_TRUE(WriteFileChecked(broken, "BM but no picture"));
  SetFileChooser([this](QWidget*, const FileQuestion&) { return target_ + "/card.bmp"; });
  int messages = 0;
  for (const char16_t* format : {u"单选框1", u"单选框2"}) {
    int stage = 0;
    ModalWatch script([&](QWidget* modal) {
      if (stage == 0 && qobject_cast<SaveOptionsWindow*>(modal)) {
        modal->findChild<QRadioButton*>(QString::fromUtf16(format))->click();
        stage = 1;
        // The click is queued so that this callback returns first; the save's message box then
        // opens as a new modal window that the script sees.
        QTimer::singleShot(0, modal->findChild<QPushButton*>(QStringLiteral("按钮1")), &QPushButton::click);
      } else if (stage == 1 && qobject_cast<QMessageBox*>(modal)) {
        ++messages;
        static_cast<QMessageBox*>(modal)->accept();
        stage = 2;
      } else if (stage == 2 && qobject_cast<SaveOptionsWindow*>(modal)) {
        modal->close();
        return true;
      }
      return false;
    });
    // The options window is opened directly on the broken snapshot and runs modally, so the script
    // is finished when this returns.
    OpenWindow<SaveOptionsWindow>(card_, true, broken);
    EXPECT_TRUE(script.Done());
  }
  SetFileChooser({});
  EXPECT_EQ(messages, 2);
  // Neither format writes a file from a snapshot that is not a picture.
  EXPECT_FALSE(QFile::exists(target_ + "/card.bmp"));
}

TEST_F(CardSavingTest, MissingSnapshotClosesTheOptionsAtOnceWithoutStoringThem) {
  // A stored format is set beforehand so that the check below can show it was not overwritten.
  WriteSetting(QStringLiteral("图片保存格式"), QStringLiteral("1"));
  QPushButton* save = Control<QPushButton>(card_, u"按钮2");
  // The button is disabled first so that its re-enabling can be seen.
  save->setEnabled(false);
  // With the snapshot missing, no window is returned at all.
  EXPECT_EQ(OpenWindow<SaveOptionsWindow>(card_, true, Globals().DataFolder + "missing.bmp"), nullptr);
  EXPECT_TRUE(save->isEnabled());
  // The absent quality key shows the options were never stored.
  EXPECT_EQ(ReadSetting(QStringLiteral("图片质量"), QStringLiteral("未写")), QStringLiteral("未写"));
  EXPECT_EQ(ReadSetting(QStringLiteral("图片保存格式"), QString()), QStringLiteral("1"));
}

// A failed write, of a BMP and of a JPG, says what failed: a missing folder,
// or a card that did not reach the disk (a card is synced before it counts).
TEST_F(CardSavingTest, FailedCardWriteIsReportedAndTheOptionsStayOpen) {
  // Markup in the folder name must show up literally in the message.
  const QString folder = target_ + "/no/<b>such/folder";  // markup in a path is shown as it is
  const QString notOnDisk = QStringLiteral("磁盘没有把文件“%1”完整写入");
  struct Case {
    const char16_t* format;
    QString path;
    bool syncFails;
    QString says;
  };
  const Case cases[] = {
      {u"单选框2", folder + "/card.bmp", false, QStringLiteral("文件夹“%1”不存在").arg(folder)},
      {u"单选框1", folder + "/card.jpg", false, QStringLiteral("文件夹“%1”不存在").arg(folder)},
      {u"单选框2", target_ + "/card.bmp", true, notOnDisk.arg(target_ + "/card.bmp")},
      {u"单选框1", target_ + "/card.jpg", true, notOnDisk.arg(target_ + "/card.jpg")},
  };
  for (const Case& c : cases) {
    const char16_t* format = c.format;
    SCOPED_TRACE(c.path.toStdString());
    std::optional<ScopedFileWriteFault> fault;
    if (c.syncFails) {
      // The fault matches only this case's path; c stays valid for the whole iteration.
      fault.emplace(
          FileWriteFault{FileWriteFault::Sync, ENOSPC, 0, [&](const QString& path) { return path == c.path; }});
    }
    SetFileChooser([&](QWidget*, const FileQuestion&) { return c.path; });
    int stage = 0;
    SeenBox seen;
    ModalWatch script([&](QWidget* modal) {
      if (stage == 0) {
        if (!qobject_cast<SaveOptionsWindow*>(modal)) return false;
        modal->findChild<QRadioButton*>(QString::fromUtf16(format))->click();
        stage = 1;
        // Queued for the same reason as in the test above: the message box must open after this
        // callback returns.
        QTimer::singleShot(0, modal->findChild<QPushButton*>(QStringLiteral("按钮1")), &QPushButton::click);
      } else if (stage == 1) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box) return false;
        seen = {true, box->windowTitle(), box->text(), box->icon(), {}, box->textFormat()};
        box->accept();
        stage = 2;
      } else if (stage == 2) {
        auto* window = qobject_cast<SaveOptionsWindow*>(modal);
        if (!window) return false;
        window->close();
        return true;
      }
      return false;
    });
    Control<QPushButton>(card_, u"按钮2")->click();
    ASSERT_TRUE(WaitFor([&] { return script.Done(); }));
    SetFileChooser({});
    EXPECT_TRUE(seen.shown);
    EXPECT_EQ(seen.title, QStringLiteral("提示"));
    EXPECT_TRUE(seen.text.contains(QStringLiteral("没有保存成功"))) << seen.text.toStdString();
    EXPECT_TRUE(seen.text.contains(c.says)) << seen.text.toStdString();
    // Plain text keeps the folder's markup from being rendered.
    EXPECT_EQ(seen.format, Qt::PlainText);
    // The card is synced once before the save counts as done.
    if (fault) EXPECT_EQ(fault->Failures(), 1);
    // Even a card that reached the file but failed its sync leaves no file behind.
    EXPECT_FALSE(QFile::exists(c.path));
  }
}

}  // namespace
}  // namespace lunavex
