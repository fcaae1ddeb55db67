#pragma once
// The character look-up window: one tab per attribute (five elements,
// simplified strokes, traditional form with Kangxi strokes, pinyin), each
// with its own input box, result box, query and close buttons.
#include <QWidget>

#include <memory>

class QPlainTextEdit;
class QPushButton;

namespace Ui {
class CharacterLookupWindow;
}

namespace lunavex {

class CharacterLookupWindow : public QWidget {
  Q_OBJECT

 public:
  // The created handler: shows tab (0..3), the one the opener chose.
  explicit CharacterLookupWindow(int tab);
  ~CharacterLookupWindow() override;

  // Makes tab (0..3) the current tab; other values change nothing.
  void ShowTab(int tab);

 private:
  struct TabControls {
    QPlainTextEdit* InputBox;
    QPlainTextEdit* ResultBox;
    QPushButton* QueryButton;
    QPushButton* CloseButton;
  };
  void OnQueryClicked(int tab);

  std::unique_ptr<Ui::CharacterLookupWindow> ui_;
  TabControls tabs_[4];
};

// Sets Globals().LookupTabIndex to tab and opens the window, not modal,
// owned by owner; a window that is already open is brought to the front and
// switched to that tab.
CharacterLookupWindow* OpenCharacterLookupWindow(QWidget* owner, int tab);

}  // namespace lunavex
