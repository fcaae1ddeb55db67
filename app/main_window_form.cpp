// The main window's form (main_window.ui) and what a form file cannot say:
// column widths, the poem column's drawing, row images, attributes, banner
// pictures, the timers, the product information and the anchoring.
#include <QHeaderView>
#include <QLabel>
#include <QStyledItemDelegate>
#include <QTimer>

#include "app/main_window.h"
#include "app/main_window_status_bar.h"
#include "app/poem_list_view.h"
#include "app/widgets/anchoring.h"
#include "app/widgets/form_names.h"
#include "app/widgets/pictures_on_demand.h"
#include "ui_main_window.h"

namespace lunavex {
namespace {

QTimer* StoppedTimer(QObject* parent, const char* formName) {
  auto* timer = new QTimer(parent);
  timer->setObjectName(QString::fromUtf8(formName));
  return timer;
}

// Draws the poem column from the start of its text only: the column shows a
// few hundred characters at most, and eliding a poem of thousands of
// characters on every paint would stall the window. The rows keep the whole
// text.
class PoemColumnDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    constexpr qsizetype kDrawnCharacters = 256;
    if (option->text.size() > kDrawnCharacters) option->text.truncate(kDrawnCharacters);
  }
};

// A count in units of ten thousand with one decimal, the rest dropped: "29.6万".
QString TenThousands(qint64 count) { return QString::number(double(count / 1000) / 10, 'f', 1) + QStringLiteral("万"); }

// The product information of the panel "透明标签5", with the line counts of
// the poem database (left out when a count is negative).
QString ProductInformation(qint64 fiveLines, qint64 sevenLines) {
  const QString lines =
      fiveLines >= 0 && sevenLines >= 0
          ? QStringLiteral("约%1句五言诗句和%2句七言诗句").arg(TenThousands(fiveLines), TenThousands(sevenLines))
          : QStringLiteral("五言和七言诗句");
  const QString paragraphs[] = {
      QStringLiteral("<b>智能随机模式</b>：输入藏头标题，选好诗词类型和藏头方式，一键生成数百首完整的藏头诗。"),
      QStringLiteral("<b>自选组合模式</b>（推荐）：软件为标题的每个字列出候选诗句，由您逐句挑选组合，"
                     "写出最称心的一首。"),
      QStringLiteral("<b>藏头方式</b>：五言绝句25种，七言律诗35种；藏头字可固定在每句的同一位置，也可逐句递增"
                     "或递减，还可选用谐音字。"),
      QStringLiteral("<b>诗句库</b>：收录唐诗中") + lines +
          QStringLiteral("；选中“诗词押韵”后，偶数句和末句与首句同属十八韵中的一韵。"),
      QStringLiteral("<b>贺卡</b>：诗可存入诗词存档，也可配上背景图片、字体和颜色做成贺卡，存为JPG或BMP"
                     "图片送给亲友。"),
  };
  QString html;
  for (const QString& p : paragraphs) {
    html += QStringLiteral("<p style='margin-top:0px; margin-bottom:6px'>") + p + QStringLiteral("</p>");
  }
  return html;
}

}  // namespace

void MainWindow::BuildForm() {
  ui_->setupUi(this);
  ApplyFormNames(this);

  // Labels without a background of their own.
  for (QLabel* label :
       {ui_->SmartRandomHint, ui_->CustomCombinationHint, ui_->TitleExample, ui_->InfoHeadline, ui_->InfoText}) {
    label->setAttribute(Qt::WA_TranslucentBackground);
  }

  const int widths[] = {50, 430, 100, 100};
  for (int i = 0; i < 4; ++i) ui_->PoemList->setColumnWidth(i, widths[i]);
  ui_->PoemList->header()->setSectionsMovable(false);
  ui_->PoemList->setItemDelegateForColumn(1, new PoemColumnDelegate(ui_->PoemList));
  PoemRowImages = {IconOnDemand(QStringLiteral(":/pictures/poem_row.png"))};
  ui_->PoemList->SetRowImages(PoemRowImages);

  // Keep the product information clear of the decorative picture at the right.
  ui_->InfoText->setContentsMargins(24, 0, 104, 0);
  ShowPoemLineCounts(-1, -1);
  SmartRandomBanner = PictureOnDemand(QStringLiteral(":/pictures/smart_random_banner.png"));
  CustomCombinationBanner = PictureOnDemand(QStringLiteral(":/pictures/custom_combination_banner.png"));

  DelayNoticeTimer = StoppedTimer(this, "延迟显示时钟");
  EndTimer = StoppedTimer(this, "结束时钟");
  LoadCustomWindowTimer = StoppedTimer(this, "载入自选窗口时钟");
}

// In this order: the frame before PoemList, which follows the frame; the
// others follow the client area.
void MainWindow::AnchorMainWindowControls() {
  AnchorControl(ui_->ToolbarRule, anchors::kStretchRight);
  AnchorControl(ui_->ResultFrame, anchors::kFill);
  AnchorControl(ui_->GenerateButton, anchors::kMoveWithBottomRight);
  AnchorControl(ui_->GenerateProgress, anchors::kMoveWithBottomStretchRight);
  AnchorControl(ui_->PoemList, anchors::kFill);
  AnchorControl(ui_->SmartRandomRadio, anchors::kMoveWithBottom);
  AnchorControl(ui_->CustomCombinationRadio, anchors::kMoveWithBottom);
  AnchorControl(ui_->SmartRandomHint, anchors::kMoveWithBottom);
  AnchorControl(ui_->CustomCombinationHint, anchors::kMoveWithBottom);
}

void MainWindow::ShowPoemLineCounts(qint64 fiveLines, qint64 sevenLines) {
  ui_->InfoText->setText(ProductInformation(fiveLines, sevenLines));
}

// A banner already showing the picture at the label's size is left as it is:
// every run shows its banner again, and the smooth scaling is not free.
void MainWindow::SetBannerPicture(QLabel* control, const QPixmap& picture) {
  if (control == nullptr) return;
  const QSize size = control->contentsRect().size();
  const QString shown = QStringLiteral("%1 %2x%3").arg(picture.cacheKey()).arg(size.width()).arg(size.height());
  static const char* const kShownBanner = "lunavexShownBanner";
  if (!picture.isNull() && control->property(kShownBanner).toString() == shown && !control->pixmap().isNull()) return;
  control->setPixmap(picture.isNull() ? QPixmap()
                                      : picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  control->setProperty(kShownBanner, picture.isNull() ? QString() : shown);
}

}  // namespace lunavex
