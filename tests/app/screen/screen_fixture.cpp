/*
 * Builds the tables of ways to open windows from the main window, and the fixture steps the screen
 * tests share: starting the main window with or without openbox, opening and closing a web window,
 * and tearing everything down. Each opening either triggers one of the main window's actions or
 * calls an opener directly, then finds the new window by its class. StartMainWindow must have set
 * window_ before OpenAndCloseWebWindow uses it. TearDown destroys the leftover windows before the
 * main window, and only then stops the window manager.
 */
#include "screen_fixture.h"

#include <QAction>
#include <QApplication>
#include <QToolBar>

#include "app/archive/archive_window.h"
#include "app/cards/card_window.h"
#include "app/generation/custom_combination_window.h"
#include "app/reference/character_lookup_window.h"
#include "app/web/dictionary_window.h"
#include "app/web/history_of_the_day_window.h"
#include "app/web/share_page.h"
#include "app/web/surname_origin_window.h"
#include "app/web/web_page_window.h"
#include "app/widgets/window_opener.h"
#include "core/globals.h"
#include "main_window_fixture.h"
#include "screen_pixels.h"
#include "ui_main_window.h"

namespace testing_support {

using lunavex::Controls;
using lunavex::FindOpenWindow;
using lunavex::MainWindow;
using lunavex::MainWindowControls;
using lunavex::OpenWindow;

namespace {

// Opens window class W through the main window's entry item.
template <class W>
NamedOpening ByItem(const char* name, QAction* MainWindowControls::*item) {
  // item is a pointer to a member of MainWindowControls, so Controls(w).*item picks that action
  // from whichever main window is passed, and one template serves every menu entry; the window is
  // then looked up by its class W.
  return {name, [item](MainWindow& w) -> QWidget* {
            (Controls(w).*item)->trigger();
            return FindOpenWindow<W>();
          }};
}

}  // namespace

const std::vector<NamedOpening>& WebWindowOpenings() {
  static const std::vector<NamedOpening> openings = {
      ByItem<lunavex::DictionaryWindow>("Dictionary", &MainWindowControls::DictionaryItem),
      ByItem<lunavex::SurnameOriginWindow>("SurnameOrigin", &MainWindowControls::SurnameOriginItem),
      {"ArticlePage",
       [](MainWindow& w) -> QWidget* {
         // The first folk-article entry stands in for all article pages, which open as
         // WebPageWindow.
         Controls(w).FolkArticleItems.value(0)->trigger();
         return FindOpenWindow<lunavex::WebPageWindow>();
       }},
      {"SharePage",
       [](MainWindow&) -> QWidget* {
         // Opened directly, with fixed text and without the main window; it shows in a
         // WebPageWindow, the class looked up next.
         lunavex::OpenSharePage(QStringLiteral("我心如水 爱你千年 小桥流水 丽日当空 "));
         return FindOpenWindow<lunavex::WebPageWindow>();
       }},
      // Its entry opens it modal, which changes nothing in how it paints.
      {"HistoryOfTheDay",
       [](MainWindow&) -> QWidget* {
         return OpenWindow<lunavex::HistoryOfTheDayWindow>(nullptr, false, lunavex::Globals().HistoryPageRecord, 12,
                                                           16);
       }},
  };
  // Built once, on the first call, and shared by every later call.
  return openings;
}

const std::vector<NamedOpening>& OwnedWindowOpenings() {
  static const std::vector<NamedOpening> openings = {
      ByItem<lunavex::ArchiveWindow>("Archive", &MainWindowControls::ArchiveItem),
      ByItem<lunavex::CardWindow>("Card", &MainWindowControls::QuickCardItem),
      ByItem<lunavex::CharacterLookupWindow>("Lookup", &MainWindowControls::QuickLookupItem),
      {"CustomCombination",
       [](MainWindow& w) -> QWidget* {
         return OpenWindow<lunavex::CustomCombinationWindow>(&w, false, lunavex::CustomCombinationOpening{});
       }},
      {"Dictionary", WebWindowOpenings()[0].open},
      {"ArticlePage", WebWindowOpenings()[2].open},
  };
  return openings;
}

void ScreenTest::StartMainWindow(bool withWindowManager) {
  if (withWindowManager) {
    // openbox comes up before the main window is shown, so it is already managing the screen when
    // the window maps.
    manager_ = std::make_unique<WindowManager>();
    ASSERT_TRUE(manager_->Start()) << "openbox did not start";
  }
  // Every web page is pointed at port 9 on the local host.
  FreshSettings({{"ContentHostUrl", "http://127.0.0.1:9"}});
  window_ = std::make_unique<MainWindow>();
  // An ASSERT here returns only from this helper; callers check HasFatalFailure to stop their own
  // test.
  ASSERT_TRUE(window_->StartedUp());
  window_->show();
  ASSERT_TRUE(WaitFor([this] { return IsExposed(window_.get()); }, 20000));
}

void ScreenTest::TearDown() {
  // Other windows go first, while the main window they may belong to still exists.
  lunavex::DestroyRemainingWindows();
  window_.reset();
  if (manager_) manager_->Stop();
}

bool ScreenTest::CloseAndWaitGone(QPointer<QWidget> window) {
  // Closing alone is not enough: the QPointer turns null only once the widget object has been
  // destroyed, and that must happen within 20 s.
  if (window) window->close();
  return WaitFor([&window] { return window.isNull(); }, 20000);
}

void ScreenTest::OpenAndCloseWebWindow(const WindowOpening& open) {
  // The menu bar and toolbar band, recorded before the web window opens, so that Covered can tell
  // when something lies over it.
  const QRect band = BandDownTo(window_.get(), Form(*window_).MainToolbar);
  const QImage before = SettledPixels(band);
  ASSERT_FALSE(before.isNull());
  QPointer<QWidget> web = open(*window_);
  ASSERT_TRUE(web);
  // This proves that the web window's page was really up over the main window before it closes.
  ASSERT_TRUE(Covered(band, before)) << "the web window never showed over the main window";
  // Waits until the web window's drawing has stopped changing, so it is closed fully painted.
  ASSERT_FALSE(SettledPixels(band).isNull());
  ASSERT_TRUE(CloseAndWaitGone(web));
}

}  // namespace testing_support
