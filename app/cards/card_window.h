#pragma once
// The greeting-card maker: the poem in an editable box, drawn over a
// background picture with the hidden characters in a colour of their own.
// Drawings run on the card renderer's thread; the latest request wins.
#include <QPointer>
#include <QWidget>

#include <memory>

#include "cards/card_drawing.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace lunavex {

class AddTextWindow;
class CardCanvas;
class CardRenderer;
class ColourPicker;
class ExtraTextLabel;
class LinkLabel;

class CardWindow : public QWidget {
  Q_OBJECT

 public:
  explicit CardWindow(QWidget* parent = nullptr);
  ~CardWindow() override;

  // Shows the poem and mode handed over in Globals() in this open window:
  // the poem when it is not empty, the mode list rebuilt for it.
  void ShowHandedPoem();

  // Extra-text label n (1..3), for the add-text window.
  ExtraTextLabel* ExtraLabel(int n) const;
  // Enables the save button again once the save options are closed.
  void EnableSaveButton();

  // The canvas as it shows (the latest drawing over the background) with
  // the visible extra texts, without the resize strip.
  QImage SnapshotImage() const;

 signals:
  // A drawing arrived on the canvas.
  void CardDrawn();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildForm();
  void BindHandlers();
  void Open();
  void OnWillBeDestroyed();

  QString PoemBoxText() const;
  void SetPoemBoxText(const QString& text);
  void OnPoemTextChanged();
  void FillCardModeList();
  void FillCardFontLists();
  void ApplyCardBackground(const QImage& picture);
  void RestoreBackground();
  void OnBackgroundSelected();
  CardRequest CurrentRequest() const;
  void RequestDrawing();
  void RedrawCard();
  void OnRendered(const QImage& image);
  void OnMakeCardClicked();
  void OnDropped(QPoint point);
  void NudgeCanvas(int dw, int dh);
  void OnAddTextPressed();
  void OnSaveClicked();
  void OnSnapshotTimer();
  void StoreSetting(const QString& key, const QString& value);

  // Controls under their role names; object names are the form names.
  QGroupBox* PoemGroup = nullptr;
  QFrame* PoemFrame = nullptr;
  QPlainTextEdit* CardPoemBox = nullptr;
  QGroupBox* ModeGroup = nullptr;
  QComboBox* CardModeCombo = nullptr;
  QGroupBox* FontGroup = nullptr;
  QComboBox* FontNameCombo = nullptr;
  QComboBox* FontSizeCombo = nullptr;
  QCheckBox* BoldCheck = nullptr;
  QCheckBox* ItalicCheck = nullptr;
  QCheckBox* UnderlineCheck = nullptr;
  QGroupBox* ColourGroup = nullptr;
  ColourPicker* HiddenColourPicker = nullptr;
  ColourPicker* OtherColourPicker = nullptr;
  QGroupBox* BackgroundGroup = nullptr;
  QComboBox* BackgroundCombo = nullptr;
  QPushButton* MakeCardButton = nullptr;
  QPushButton* SaveCardButton = nullptr;
  CardCanvas* Canvas = nullptr;
  QFrame* ResizeStrip = nullptr;
  LinkLabel* WiderLink = nullptr;
  LinkLabel* NarrowerLink = nullptr;
  LinkLabel* ShorterLink = nullptr;
  LinkLabel* TallerLink = nullptr;
  LinkLabel* AddTextLink = nullptr;
  ExtraTextLabel* ExtraTextLabels[3] = {};
  QTimer* FirstDrawTimer = nullptr;
  QTimer* SnapshotTimer = nullptr;

  std::unique_ptr<CardRenderer> renderer_;
  QPointer<AddTextWindow> addTextWindow_;
  int offsetX_ = 0;  // drop point of the poem; 0, 0: centred
  int offsetY_ = 0;
  QString userMode_;  // the mode the user picked in the list
  bool modeListBusy_ = false;
  bool destroyedHandled_ = false;
  bool settingProblemShown_ = false;
};

}  // namespace lunavex
