// Message boxes under a window manager show their caption whole in the
// title bar, also when their text is shorter than the caption.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScopeGuard>

#include <functional>

#include "app/reference/search_prompt.h"
#include "app/widgets/caption.h"
#include "app/widgets/message_boxes.h"
#include "core/globals.h"
#include "main_window_fixture.h"
#include "screen_fixture.h"
#include "screen_pixels.h"

namespace lunavex {
namespace {

using testing_support::IsExposed;
using testing_support::RunXTool;
using testing_support::ScreenTest;
using testing_support::SettledPixels;
using testing_support::WaitFor;

// The window's title bar on the screen (global coordinates), from the frame
// the window manager put around it; empty while it has none.
QRect TitleBarRect(const QWidget& window) {
  const QString extents = RunXTool(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window.winId()),
                                                             QStringLiteral("_NET_FRAME_EXTENTS")});
  const QStringList sides = extents.section(u'=', 1).split(u',');  // left, right, top, bottom
  if (sides.size() != 4) return {};
  const int left = sides[0].trimmed().toInt();
  const int right = sides[1].trimmed().toInt();
  const int top = sides[2].trimmed().toInt();
  // Where the X server has the window (the toolkit may not know its frame).
  const QString info = RunXTool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window.winId())});
  auto value = [&info](const QString& name) {
    const QRegularExpressionMatch m = QRegularExpression(name + QStringLiteral(":\\s+(-?\\d+)")).match(info);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
  };
  const QRect client(value(QStringLiteral("Absolute upper-left X")), value(QStringLiteral("Absolute upper-left Y")),
                     value(QStringLiteral("Width")), value(QStringLiteral("Height")));
  return QRect(client.left() - left, client.top() - top, client.width() + left + right, top);
}

// The window is up with its frame, and the window manager shows it active
// (as it draws the title bar of the window it gave the focus). A window that
// is up but not active is activated, as a pager does it.
bool UpAndActive(const QWidget& window) {
  if (!IsExposed(&window) || TitleBarRect(window).isEmpty()) return false;
  const QString id = QString::number(window.winId());
  if (RunXTool(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")}).trimmed() == id) return true;
  RunXTool(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), id});
  return false;
}

// The window's title bar as the window manager draws it.
QImage TitleBar(const QWidget& window) { return SettledPixels(TitleBarRect(window)); }

bool SameColour(QRgb a, QRgb b) {
  return qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b)) < 24;
}

// The caption's pixels in the title bar of a window wide enough for any
// caption: the columns around the middle that differ from the title bar's
// own background there.
QImage CaptionPixels(const QImage& bar) {
  const int from = bar.width() / 2 - 300;
  const int to = bar.width() / 2 + 300;
  auto plain = [&](int x) {
    for (int y = 0; y < bar.height(); ++y) {
      if (!SameColour(bar.pixel(x, y), bar.pixel(from, y))) return false;
    }
    return true;
  };
  int first = from;
  while (first < to && plain(first)) ++first;
  int last = to;
  while (last > first && plain(last)) --last;
  return bar.copy(first, 0, last - first + 1, bar.height());
}

// True when bar shows caption somewhere, pixel for pixel (within a shade).
bool ShowsCaption(const QImage& bar, const QImage& caption) {
  if (bar.height() != caption.height()) return false;
  for (int left = 0; left + caption.width() <= bar.width(); ++left) {
    bool same = true;
    for (int x = 0; x < caption.width() && same; ++x) {
      for (int y = 0; y < caption.height() && same; ++y) same = SameColour(bar.pixel(left + x, y), caption.pixel(x, y));
    }
    if (same) return true;
  }
  return false;
}

// The caption's pixels as a wide, active window shows the caption.
QImage CaptionAsShownWide(const QString& caption) {
  QWidget wide(nullptr, Qt::Window);
  wide.setWindowTitle(caption);
  wide.resize(900, 120);
  wide.show();
  if (!WaitFor([&] { return UpAndActive(wide); }, 20000)) return {};
  const QImage bar = TitleBar(wide);
  return bar.isNull() ? QImage() : CaptionPixels(bar);
}

// Runs show, which shows a message box and waits for its answer, and returns
// the box's title bar, taken once the box is up and active; a null picture
// when it was not within 20 s.
QImage TitleBarOfBoxShownBy(const std::function<void()>& show) {
  QImage bar;
  bool taking = false;  // taking the pixels runs the event loop
  QElapsedTimer seen;
  const testing_support::ModalWatch watch([&](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (taking || !box) return false;
    if (!seen.isValid()) seen.start();
    taking = true;
    if (UpAndActive(*box)) {
      bar = TitleBar(*box);
    } else if (seen.elapsed() < 20000) {
      taking = false;
      return false;
    }
    box->accept();
    return true;
  });
  show();
  return bar;
}

struct BoxCase {
  const char* name;
  QString caption;  // as the title bar shows it
  std::function<void(QWidget* parent)> show;
};

class BoxCaptionTest : public ScreenTest {};

TEST_F(BoxCaptionTest, ABoxShowsItsCaptionWhole) {
  StartMainWindow(true);
  if (HasFatalFailure()) return;
  const QString name = QStringLiteral("Lunavex藏头诗生成器");
  const auto keepName =
      qScopeGuard([kept = QApplication::applicationName()] { QApplication::setApplicationName(kept); });
  QApplication::setApplicationName(name);  // the default title, as the program sets it
  const BoxCase cases[] = {
      {"not found, default title", name,
       [](QWidget* parent) {
         FileOrMessage(parent, reference::IndexSearch{reference::IndexSearchResult::NotFound, {}},
                       QStringLiteral("对不起,未找到此字"));
       }},
      {"no software name, no owner", name,
       [](QWidget*) {
         const QString kept = Globals().SoftwareName;
         Globals().SoftwareName.clear();
         MakeCaptionText();
         Globals().SoftwareName = kept;
       }},
      {"question with a long title", QStringLiteral("新华字典(收录20998个汉字,已包含全部常用字)"),
       [](QWidget* parent) {
         AskPlainQuestion(parent, QMessageBox::Question, QStringLiteral("新华字典(收录20998个汉字,已包含全部常用字)"),
                          QStringLiteral("是否?"));
       }},
  };
  for (const BoxCase& c : cases) {
    SCOPED_TRACE(c.name);
    const QImage caption = CaptionAsShownWide(c.caption);
    ASSERT_FALSE(caption.isNull()) << "the wide window never came up";
    ASSERT_GT(caption.width(), 40) << "no caption found in the wide window's title bar";
    const QImage bar = TitleBarOfBoxShownBy([&] { c.show(window_.get()); });
    ASSERT_FALSE(bar.isNull()) << "the box never came up active";
    EXPECT_TRUE(ShowsCaption(bar, caption)) << "the box's title bar shows its caption cut (" << bar.width()
                                            << " pixels wide, the caption " << caption.width() << ")";
  }
}

}  // namespace
}  // namespace lunavex
