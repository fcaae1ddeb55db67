// The main window's handlers: generate, the result list and the options.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "app/generation/custom_combination_window.h"
#include "app/main_window.h"
#include "app/poem_list_view.h"
#include "app/web/web_page_window.h"
#include "app/widgets/caption.h"
#include "app/widgets/text_box.h"
#include "app/widgets/window_opener.h"
#include "common/closed_port.h"
#include "core/globals.h"
#include "generation/candidate_file.h"
#include "generation/custom_combination_state.h"
#include "main_window_access.h"
#include "main_window_fixture.h"
#include "platform/gbk.h"
#include "platform/threads.h"
#include "ui_main_window.h"
#include "update/check_outcome.h"

namespace lunavex {
namespace {

using testing_support::FreshSettings;
using testing_support::MessageShownBy;
using testing_support::WaitFor;

const QString kPoem = QStringLiteral("我行春山中 爱此江南春 小楼一夜听 丽日照山川 ");

// Appends a row with the poem; returns its number (0-based).
int AddRow(MainWindow& window, const QString& poem) {
  PoemListView* list = Form(window).PoemList;
  list->AppendRows({SmartRandomRow{QString::number(list->RowCount() + 1), poem, QStringLiteral("十八韵之3"),
                                   QStringLiteral("双击制作贺卡")}});
  return list->RowCount() - 1;
}

void SelectRow(MainWindow& window, int row) { Form(window).PoemList->SelectRow(row); }

// A right click on the list as the platform delivers it.
void RightClickList(MainWindow& window) {
  QWidget* viewport = Form(window).PoemList->viewport();
  const QPoint at(20, 10);
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
  QApplication::sendEvent(viewport, &event);
}

// A mode banner of the built-in ones' size, 500 x 170, its left half in one
// colour and its right half in another.
QPixmap Banner(Qt::GlobalColor left, Qt::GlobalColor right) {
  QImage image(500, 170, QImage::Format_RGB32);
  image.fill(left);
  for (int y = 0; y < 170; ++y) {
    for (int x = 250; x < 500; ++x) image.setPixelColor(x, y, right);
  }
  return QPixmap::fromImage(image);
}

// The banner boxes are 488 x 132 inside a 1-pixel border: a 500 x 170 banner
// fills their height, 130, and keeps its shape, 382 wide.
void ExpectBanner(const QLabel* box, Qt::GlobalColor left, Qt::GlobalColor right) {
  const QImage shown = box->pixmap().toImage();
  ASSERT_EQ(shown.size(), QSize(382, 130));
  EXPECT_EQ(shown.pixelColor(20, 65), QColor(left));
  EXPECT_EQ(shown.pixelColor(361, 65), QColor(right));
}

class HandlersTest : public testing::Test {
 protected:
  void SetUp() override {
    FreshSettings();
    SetWorkerThreadHandle(nullptr);
  }
  void TearDown() override { StopWorkerThreadSlot(); }
};

// An empty title, and one that cleaning would empty, get the prompt; the box
// keeps what was typed.
TEST_F(HandlersTest, EmptyTitleIsRefusedWithThePrompt) {
  for (const QString& typed : {QString(), QStringLiteral("hello"), QStringLiteral("  \u3000"),
                               QStringLiteral("2024-10-01!"), QString::fromUcs4(U"😀")}) {
    SCOPED_TRACE(typed.toStdString());
    FreshSettings({{QStringLiteral("ContentHostUrl"), testing_support::ClosedLocalUrl()}});
    StoreUpdateCheckOutcome({});
    MainWindow window;
    SetTextBoxText(Form(window).TitleBox, typed);
    // The start-up update check, started once the window is drawn, disables
    // the button and enables it again from its thread; it is over once it
    // has stored its outcome (at once: its host is a closed port), and then
    // the window runs what it posted.
    window.show();
    ASSERT_TRUE(WaitFor([] { return LastUpdateCheckOutcome().State != UpdateCheckState::NotRun; }));
    ASSERT_TRUE(WaitFor([&window] { return Form(window).GenerateButton->isEnabled(); }));
    const testing_support::SeenBox seen = MessageShownBy([&window] { Form(window).GenerateButton->click(); });
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.title, QStringLiteral("提示"));
    EXPECT_EQ(seen.text, QStringLiteral("请输入藏头标题,比如‘我爱小丽’、‘张小静我爱你’、‘王涛生日快乐’等等，字数不限"));
    EXPECT_EQ(seen.icon, QMessageBox::Information);
    EXPECT_TRUE(Form(window).GenerateButton->isEnabled());
    EXPECT_EQ(GetWorkerThreadHandle(), nullptr);
    EXPECT_FALSE(Form(window).InfoPanel->isHidden());
    EXPECT_EQ(Form(window).TitleBox->text(), typed);
  }
}

// A custom-combination run on the carried poem database: the window opens
// on the window thread after the run with the candidates of its title.
TEST_F(HandlersTest, CustomCombinationRunOpensItsWindowWithItsCandidates) {
  MainWindow window;
  SetTextBoxText(Form(window).TitleBox, QStringLiteral("我爱小丽"));
  Form(window).CustomCombinationRadio->click();
  // The kind radios are a group of their own.
  ASSERT_FALSE(Form(window).SmartRandomRadio->isChecked());
  ASSERT_TRUE(Form(window).FiveCharRadio->isChecked());
  AddRow(window, kPoem);
  Controls(window).CustomCombinationBanner = Banner(Qt::blue, Qt::yellow);
  Form(window).GenerateButton->click();
  EXPECT_FALSE(Form(window).GenerateButton->isEnabled());
  EXPECT_FALSE(Form(window).InfoPanel->isHidden());
  EXPECT_FALSE(Form(window).ModeBanner->isHidden());
  ExpectBanner(Form(window).ModeBanner, Qt::blue, Qt::yellow);
  ASSERT_TRUE(WaitFor([] { return FindOpenWindow<CustomCombinationWindow>() != nullptr; }));
  CustomCombinationWindow* custom = FindOpenWindow<CustomCombinationWindow>();
  EXPECT_EQ(custom->parentWidget(), &window);
  EXPECT_TRUE(Form(window).GenerateButton->isEnabled());
  EXPECT_FALSE(Controls(window).LoadCustomWindowTimer->isActive());
  EXPECT_EQ(Form(window).PoemList->RowCount(), 0);
  EXPECT_TRUE(Form(window).RunBanner->isHidden());
  EXPECT_TRUE(Form(window).GenerateProgress->isHidden());
  EXPECT_EQ(window.windowTitle(), CaptionWithStatus(QString()));
  EXPECT_EQ(CustomCombinationGlobals().CandidateFileCount, 4);
  EXPECT_EQ(CustomCombinationGlobals().Title, QStringLiteral("我爱小丽"));
  EXPECT_EQ(CustomCombinationGlobals().ModeText, Form(window).ModeCombo->currentText());
  EXPECT_EQ(CustomCombinationGlobals().FolderLock, nullptr);  // handed to the window, which let it go
  // The window took the files when it opened.
  for (int n = 1; n <= 4; ++n) EXPECT_FALSE(QFile::exists(CandidateFilePath(Globals().DataFolder, n))) << n;
  auto* list = custom->findChild<QListWidget*>(QStringLiteral("列表框1"));
  ASSERT_TRUE(WaitFor([list] { return list->count() > 0; }));
  EXPECT_TRUE(list->item(0)->text().startsWith(u'我'));

  // While it is open, another custom-combination run is refused.
  const testing_support::SeenBox seen = MessageShownBy([&window] { Form(window).GenerateButton->click(); });
  EXPECT_TRUE(seen.shown);
  EXPECT_EQ(seen.title, QStringLiteral("提示"));
  EXPECT_TRUE(seen.text.contains(QStringLiteral("自选组合窗口")));
  EXPECT_TRUE(Form(window).GenerateButton->isEnabled());
  custom->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A click that comes after the run but before the window opened opens the
// window first, so the new run cannot touch the files it reads.
TEST_F(HandlersTest, ClickBeforeTheCustomWindowOpenedOpensItFirst) {
  MainWindow window;
  SetTextBoxText(Form(window).TitleBox, QStringLiteral("我爱"));
  Form(window).CustomCombinationRadio->click();
  Form(window).GenerateButton->click();
  ASSERT_TRUE(WaitFor([&window] { return Form(window).GenerateButton->isEnabled(); }));
  ASSERT_TRUE(Controls(window).LoadCustomWindowTimer->isActive());
  Form(window).SmartRandomRadio->click();
  SetTextBoxText(Form(window).TitleBox, QStringLiteral("小丽"));
  Form(window).GenerateButton->click();
  CustomCombinationWindow* custom = FindOpenWindow<CustomCombinationWindow>();
  ASSERT_NE(custom, nullptr);
  EXPECT_FALSE(Controls(window).LoadCustomWindowTimer->isActive());
  ASSERT_TRUE(WaitFor([&window] { return Form(window).GenerateButton->isEnabled(); }));
  auto* list = custom->findChild<QListWidget*>(QStringLiteral("列表框1"));
  ASSERT_TRUE(WaitFor([list] { return list->count() > 0; }));
  EXPECT_TRUE(list->item(0)->text().startsWith(u'我'));
  custom->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(HandlersTest, ModeRadiosSwitchTheBannerOnlyOverTheInfoPanel) {
  MainWindow window;
  Controls(window).SmartRandomBanner = Banner(Qt::red, Qt::green);
  Controls(window).CustomCombinationBanner = Banner(Qt::blue, Qt::yellow);
  Form(window).SmartRandomRadio->click();
  ExpectBanner(Form(window).ModeBanner, Qt::red, Qt::green);
  EXPECT_TRUE(Form(window).ModeBanner->isHidden());  // its visibility stays
  Form(window).CustomCombinationRadio->click();
  ExpectBanner(Form(window).ModeBanner, Qt::blue, Qt::yellow);

  Form(window).InfoPanel->hide();  // as after a smart-random run
  Form(window).SmartRandomRadio->click();
  ExpectBanner(Form(window).ModeBanner, Qt::blue, Qt::yellow);
}

// Each run shows its banner again: a banner already shown at the box's size
// is kept, not scaled anew; another picture, no picture or another size is.
TEST_F(HandlersTest, ABannerShownAgainIsKept) {
  MainWindow window;
  QLabel* box = Form(window).ModeBanner;
  const QPixmap redGreen = Banner(Qt::red, Qt::green);
  MainWindow::SetBannerPicture(box, redGreen);
  ExpectBanner(box, Qt::red, Qt::green);
  const qint64 shown = box->pixmap().cacheKey();
  MainWindow::SetBannerPicture(box, redGreen);
  EXPECT_EQ(box->pixmap().cacheKey(), shown);

  MainWindow::SetBannerPicture(box, Banner(Qt::blue, Qt::yellow));
  ExpectBanner(box, Qt::blue, Qt::yellow);
  MainWindow::SetBannerPicture(box, QPixmap());
  EXPECT_TRUE(box->pixmap().isNull());
  MainWindow::SetBannerPicture(box, redGreen);
  ExpectBanner(box, Qt::red, Qt::green);

  box->resize(box->width() / 2, box->height());
  MainWindow::SetBannerPicture(box, redGreen);
  EXPECT_LE(box->pixmap().width(), box->contentsRect().width());
  EXPECT_LT(box->pixmap().height(), 130);
}

TEST_F(HandlersTest, PopupMenuOnlyWithASelectedRow) {
  MainWindow window;
  window.show();
  const int row = AddRow(window, kPoem);
  Form(window).PoemList->selectionModel()->setCurrentIndex(Form(window).PoemList->model()->index(row, 0),
                                                           QItemSelectionModel::NoUpdate);  // current but not selected
  ASSERT_TRUE(Form(window).PoemList->currentIndex().isValid());
  RightClickList(window);
  EXPECT_FALSE(Controls(window).PoemListMenu->isVisible());

  SelectRow(window, row);
  RightClickList(window);
  EXPECT_TRUE(Controls(window).PoemListMenu->isVisible());
  Controls(window).PoemListMenu->hide();
}

TEST_F(HandlersTest, CopyTurnsEachBlankIntoALineBreak) {
  MainWindow window;
  QApplication::clipboard()->setText(QStringLiteral("before"));
  AddRow(window, QStringLiteral("别的诗句 "));
  SelectRow(window, AddRow(window, kPoem));
  Controls(window).CopyPoemItem->trigger();
  EXPECT_EQ(QApplication::clipboard()->text(),
            QStringLiteral("我行春山中\r\n爱此江南春\r\n小楼一夜听\r\n丽日照山川\r\n"));
}

TEST_F(HandlersTest, ShareWithoutAPoemDoesNothing) {
  MainWindow window;
  const QString page = Globals().DataFolder + QStringLiteral("share.htm");
  QFile::remove(page);
  Controls(window).ShareItem->trigger();  // no row
  SelectRow(window, AddRow(window, QString()));
  Controls(window).ShareItem->trigger();  // an empty poem cell
  EXPECT_FALSE(QFile::exists(page));
  EXPECT_EQ(FindOpenWindow<WebPageWindow>(), nullptr);
}

TEST_F(HandlersTest, ShareShowsTheSelectedRowsPoem) {
  MainWindow window;
  AddRow(window, QStringLiteral("别的诗句 "));
  SelectRow(window, AddRow(window, kPoem));
  Controls(window).ShareItem->trigger();
  QFile page(Globals().DataFolder + QStringLiteral("share.htm"));
  ASSERT_TRUE(page.open(QIODevice::ReadOnly));
  const QString text = gbk::Decode(page.readAll());
  EXPECT_TRUE(text.contains(QStringLiteral("我行春山中<BR>爱此江南春<BR>小楼一夜听<BR>丽日照山川<BR>")));
  EXPECT_TRUE(text.contains(QStringLiteral("《") + kPoem + QStringLiteral("》")));
  WebPageWindow* shown = FindOpenWindow<WebPageWindow>();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->windowTitle(), QStringLiteral("分享到微博"));
  EXPECT_EQ(shown->parentWidget(), nullptr);
  delete shown;
}

TEST_F(HandlersTest, DoubleClickHandsThePoemAndTheCurrentMode) {
  MainWindow window;
  Globals().CardPoemText = QStringLiteral("old");
  const QModelIndex row = Form(window).PoemList->model()->index(AddRow(window, kPoem), 1);
  Form(window).ModeCombo->setCurrentIndex(7);
  emit Form(window).PoemList->doubleClicked(row);  // no row selected
  EXPECT_TRUE(Globals().CardPoemText.isEmpty());

  SelectRow(window, row.row());
  emit Form(window).PoemList->doubleClicked(row);
  EXPECT_EQ(Globals().CardPoemText, QStringLiteral("我行春山中\r\n爱此江南春\r\n小楼一夜听\r\n丽日照山川\r\n"));
  EXPECT_EQ(Globals().CardModeText, QStringLiteral("从第3字递增[顺序]"));
}

TEST_F(HandlersTest, OptionsGiveTheFocusBackToTheTitle) {
  MainWindow window;
  window.show();
  QApplication::setActiveWindow(&window);
  ASSERT_TRUE(WaitFor([&window] { return window.isActiveWindow(); }));
  for (QCheckBox* box : {Form(window).RhymeCheck, Form(window).HomophoneCheck}) {
    const bool checked = box->isChecked();
    box->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), box);
    box->click();
    EXPECT_EQ(QApplication::focusWidget(), Form(window).TitleBox) << box->text().toStdString();
    EXPECT_NE(box->isChecked(), checked);
  }
  Form(window).ModeCombo->setFocus();
  Form(window).ModeCombo->setCurrentIndex(3);
  emit Form(window).ModeCombo->activated(3);
  EXPECT_EQ(QApplication::focusWidget(), Form(window).TitleBox);
  Form(window).SevenCharRadio->setFocus();
  Form(window).SevenCharRadio->click();
  EXPECT_EQ(QApplication::focusWidget(), Form(window).TitleBox);
}

TEST_F(HandlersTest, PoemColumnFollowsTheWindowWidth) {
  MainWindow window;
  window.show();
  const int start = Form(window).PoemList->columnWidth(1);
  EXPECT_EQ(start, Form(window).PoemList->width() - 280);
  window.resize(window.width() + 100, window.height());
  EXPECT_EQ(Form(window).PoemList->columnWidth(1), start + 100);
  window.resize(window.width() - 60, window.height() + 30);
  EXPECT_EQ(Form(window).PoemList->columnWidth(1), start + 40);
  for (int column : {0, 2, 3}) EXPECT_EQ(Form(window).PoemList->columnWidth(column), column == 0 ? 50 : 100);
}

}  // namespace
}  // namespace lunavex
