#pragma once
// The modal star-sign chooser: twelve signs, "确定" and "取消". The choice
// goes into ChosenStarSign (1..12, or 0); the selection is kept in the
// settings key "选择星座编号".
#include <QWidget>

#include <memory>

namespace Ui {
class StarSignWindow;
}

namespace lunavex {

class StarSignWindow : public QWidget {
  Q_OBJECT

 public:
  // The created handler: the stored selection, the focus on the list.
  explicit StarSignWindow(QWidget* parent = nullptr);
  ~StarSignWindow() override;

 protected:
  // Every closing saves the selection; one not made by a button counts as "取消".
  void closeEvent(QCloseEvent* event) override;

 private:
  friend class StarSignWindowTest;

  void OnOkClicked();
  void OnCancelClicked();
  int SelectedIndex() const;  // -1 when nothing is selected

  std::unique_ptr<Ui::StarSignWindow> ui_;
  bool closedByButton_ = false;
};

// Opens StarSignWindow modally, owned by owner, and returns ChosenStarSign
// once the window has been destroyed.
int ChooseStarSign(QWidget* owner);

}  // namespace lunavex
