/*
 * Edits up to three extra texts of a card. Each row holds a text box, a face list, a size list and
 * a colour picker, and it applies itself to the card window's label of the same number whenever
 * any of them changes. The constructor builds the rows, widens the size lists, places the window
 * near the screen's lower right and restores the rows from settings. SaveAddTextSettings writes
 * them back once, from whichever of closing or destruction comes first. A double click on a text
 * box empties it.
 */
#include "app/cards/add_text_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>

#include <algorithm>
#include <cmath>

#include "app/cards/card_fonts.h"
#include "app/cards/card_problems.h"
#include "app/cards/card_window.h"
#include "app/cards/colour_picker.h"
#include "app/cards/extra_text_label.h"
#include "app/widgets/form_font.h"
#include "app/widgets/form_names.h"
#include "app/widgets/text_box.h"
#include "app/widgets/window_opener.h"
#include "cards/card_drawing.h"
#include "cards/colour_number.h"
#include "core/settings_file.h"
#include "ui_add_text_window.h"

namespace lunavex {
namespace {

// The size list holds the default item and then 8 through 72, so size s sits at index s - 8 + 1;
// for example, 12 is index 5.
constexpr int kFirstSize = 8;
constexpr int kLastSize = 72;

QString Key(const char16_t* stem, int n) { return QString::fromUtf16(stem) + QString::number(n); }

// A list text as a whole number, fraction dropped; 0 for text that is none.
int WholeNumber(const QString& text) {
  bool ok = false;
  const double value = text.toDouble(&ok);
  // Values that are not finite or lie beyond a billion become 0, so the int cast cannot overflow.
  // For example, "12.7" gives 12 and "-3.5" gives -3.
  return ok && std::isfinite(value) && std::abs(value) < 1e9 ? static_cast<int>(std::trunc(value)) : 0;
}

}  // namespace

AddTextWindow::AddTextWindow(CardWindow* card)
    : QWidget(card, OwnedWindowFlags(card)), ui_(std::make_unique<Ui::AddTextWindow>()), card_(card) {
  BuildForm();
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QSize screenSize = screen ? screen->geometry().size() : QSize(1024, 768);
  // Lower right of the primary screen, lifted 30 pixels; with no screen a 1024 by 768 one is
  // assumed.
  move(screenSize.width() - width(), screenSize.height() - height() - 30);
  RestoreAddTextSettings();
}

AddTextWindow::~AddTextWindow() { SaveAddTextSettings(); }

void AddTextWindow::closeEvent(QCloseEvent* event) {
  SaveAddTextSettings();
  QWidget::closeEvent(event);
}

void AddTextWindow::BuildForm() {
  ui_->setupUi(this);
  ApplyFormNames(this);
  setFont(FormFont());
  rows_[0] = {ui_->TextBox1, ui_->FaceList1, ui_->SizeList1, ui_->RowColourPicker1};
  rows_[1] = {ui_->TextBox2, ui_->FaceList2, ui_->SizeList2, ui_->RowColourPicker2};
  rows_[2] = {ui_->TextBox3, ui_->FaceList3, ui_->SizeList3, ui_->RowColourPicker3};
  FitSizeLists();
  for (int i = 0; i < 3; ++i) {
    // n is the row's 1-based number, the same number ApplyExtraTextRow passes to the card's
    // ExtraLabel.
    const int n = i + 1;
    const Row& row = rows_[i];
    row.TextBox->installEventFilter(this);
    connect(row.TextBox, &QLineEdit::textEdited, this, [this, n] { ApplyExtraTextRow(n); });
    connect(row.FaceList, &QComboBox::activated, this, [this, n] { ApplyExtraTextRow(n); });
    connect(row.SizeList, &QComboBox::activated, this, [this, n] { ApplyExtraTextRow(n); });
    connect(row.Colour, &ColourPicker::ColourChanged, this, [this, n] { ApplyExtraTextRow(n); });
  }
}

void AddTextWindow::FitSizeLists() {
  // Each list keeps its place and grows to the right until its design item
  // ("系统默认", its longest) shows whole beside the arrow; the row's colour
  // picker moves on by as much, and the window widens only when a picker
  // would come nearer its edge than the picker is to its list.
  int right = 0;
  for (Row& row : rows_) {
    // gap is the distance from the size list's right edge to its picker, and it is kept when the
    // list grows.
    const int gap = row.Colour->x() - row.SizeList->geometry().right();
    const int grow = row.SizeList->sizeHint().width() - row.SizeList->width();
    if (grow > 0) {
      row.SizeList->resize(row.SizeList->width() + grow, row.SizeList->height());
      row.Colour->move(row.Colour->x() + grow, row.Colour->y());
    }
    // For example, a picker ending at 400 with gap 6 gives right 406, and the window then widens
    // to 407 so that pixel 406 still shows.
    right = std::max(right, row.Colour->geometry().right() + gap);
  }
  if (right >= width()) resize(right + 1, height());
}

void AddTextWindow::RestoreAddTextSettings() {
  const SettingsReadOnce readOnce;
  QString faces[3];
  int sizes[3];
  for (int i = 0; i < 3; ++i) {
    // The settings are read before the lists are refilled, because the fallbacks are the lists'
    // current texts from the form.
    faces[i] = ReadSetting(Key(u"添加字体", i + 1), rows_[i].FaceList->currentText());
  }
  for (int i = 0; i < 3; ++i) {
    sizes[i] = WholeNumber(ReadSetting(Key(u"添加大小", i + 1), rows_[i].SizeList->currentText()));
  }
  const QStringList& names = CardFontNames();
  for (int i = 0; i < 3; ++i) {
    Row& row = rows_[i];
    row.FaceList->clear();
    row.FaceList->addItem(kCardDefaultChoice);
    row.FaceList->addItems(names);
    // The index is offset by one for the default item. A face that is unknown or no longer
    // installed falls back to the default, and a repeated name picks its last entry.
    const int face = static_cast<int>(names.lastIndexOf(faces[i]));
    row.FaceList->setCurrentIndex(face < 0 ? 0 : face + 1);
    row.SizeList->clear();
    row.SizeList->addItem(kCardDefaultChoice);
    for (int j = kFirstSize; j <= kLastSize; ++j) row.SizeList->addItem(QString::number(j));
    // A stored size outside 8 to 72, including the default text, which reads as 0, selects the
    // default item.
    row.SizeList->setCurrentIndex(sizes[i] >= kFirstSize && sizes[i] <= kLastSize ? sizes[i] - kFirstSize + 1 : 0);
  }
  for (int i = 0; i < 3; ++i) {
    ColourPicker* picker = rows_[i].Colour;
    picker->SetColour(ColourFromNumber(ReadIntSetting(Key(u"添加文字颜色", i + 1), ColourNumber(picker->Colour()))));
  }
  for (int i = 0; i < 3; ++i) {
    SetTextBoxText(rows_[i].TextBox, ReadSetting(Key(u"添加文字", i + 1), QString()));
  }
  rows_[0].TextBox->setFocus();
}

void AddTextWindow::ApplyExtraTextRow(int n) {
  // card_ is a QPointer, so it is null once the card window has gone, and changes then reach
  // nothing.
  if (!card_) return;
  ExtraTextLabel* label = card_->ExtraLabel(n);
  const Row& row = rows_[n - 1];
  // An empty text hides the label, but its face, size, colour and text are still passed on.
  if (!row.TextBox->text().isEmpty()) {
    label->show();
    label->raise();
    label->update();
  } else {
    label->hide();
  }
  label->SetFace(row.FaceList->currentText());
  // The default choice goes to the label as size 0.
  label->SetSize(row.SizeList->currentText() == kCardDefaultChoice ? 0 : WholeNumber(row.SizeList->currentText()));
  label->SetColour(row.Colour->Colour());
  label->SetText(row.TextBox->text());
}

bool AddTextWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonDblClick) {
    for (const Row& row : rows_) {
      if (watched == row.TextBox) {
        SetTextBoxText(row.TextBox, QString());
        // Returning true keeps the double click from reaching the text box itself.
        return true;
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

void AddTextWindow::SaveAddTextSettings() {
  // Closing and destruction both call this; only the first call writes.
  if (saved_) return;
  saved_ = true;
  QList<std::pair<QString, QString>> keys;
  for (int i = 0; i < 3; ++i) keys.append({Key(u"添加文字", i + 1), rows_[i].TextBox->text()});
  for (int i = 0; i < 3; ++i) {
    keys.append({Key(u"添加文字颜色", i + 1), QString::number(ColourNumber(rows_[i].Colour->Colour()))});
  }
  for (int i = 0; i < 3; ++i) keys.append({Key(u"添加字体", i + 1), rows_[i].FaceList->currentText()});
  for (int i = 0; i < 3; ++i) keys.append({Key(u"添加大小", i + 1), rows_[i].SizeList->currentText()});
  // The keys that could not be stored are reported in one message, joined by 、.
  const QStringList failed = WriteSettings(keys);
  if (!failed.isEmpty()) ReportCardProblem(nullptr, SettingNotStoredText(failed.join(u'、')));
}

}  // namespace lunavex
