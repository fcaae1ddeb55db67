#pragma once
// The greeting-card maker: the poem in an editable box, drawn over a
// background picture with the hidden characters in a colour of their own.
// Drawings run on the card renderer's thread; the latest request wins.
#include <QPointer>
#include <QWidget>

#include <array>
#include <memory>
#include <utility>

#include "cards/card_drawing.h"

class QCheckBox;
class QTimer;

namespace Ui {
class CardWindow;
}

namespace lunavex {

class AddTextWindow;
class CardRenderer;
class ExtraTextLabel;

// What an opener hands to a new card window.
struct CardWindowInputs {
  QString PoemText;    // lines joined by CRLF; "" for none
  QString ModeText;    // the poem's acrostic mode text; "" for none
  QString DataFolder;  // absolute, ending in "/": the last poem and the snapshot
};

class CardWindow : public QWidget {
  Q_OBJECT

 public:
  explicit CardWindow(const CardWindowInputs& inputs, QWidget* parent = nullptr);
  ~CardWindow() override;

  // Shows a poem and mode handed over to this open window: the poem when it
  // is not empty, the mode list rebuilt for it.
  void ShowHandedPoem(const QString& poemText, const QString& modeText);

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
  // name in the data folder; "" when the folder is not an absolute path.
  QString DataFile(const QString& name) const;
  QString LastPoemFilePath() const;
  void Open(const QString& poemText);
  void OnWillBeDestroyed();

  QString PoemBoxText() const;
  void SetPoemBoxText(const QString& text);
  void OnPoemTextChanged();
  void FillCardModeList();
  void FillCardFontLists();
  // The three style boxes with their settings keys.
  std::array<std::pair<QCheckBox*, QString>, 3> StyleChecks() const;
  static QSize LargestCanvas();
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

  // The controls under their role names; object names are the form names.
  std::unique_ptr<Ui::CardWindow> ui_;
  ExtraTextLabel* extraTextLabels_[3] = {};
  QTimer* FirstDrawTimer = nullptr;
  QTimer* SnapshotTimer = nullptr;

  std::unique_ptr<CardRenderer> renderer_;
  QPointer<AddTextWindow> addTextWindow_;  // while it exists, shown or hidden
  const QString dataFolder_;
  QString modeText_;  // the handed-over mode; steers the mode list
  bool modeListBusy_ = false;
  bool destroyedHandled_ = false;
  bool settingProblemShown_ = false;
};

}  // namespace lunavex
