/*
 * A fixed-size lookup window with four tabs, each made of an input box, a result box, a query
 * button and a close button. The constructor gathers each tab's controls into tabs_ by index.
 * OnQueryClicked passes that index, as a reference::LookupTab, to RunCharacterLookup.
 * OpenCharacterLookupWindow records the requested tab in Globals and switches an already open
 * window to it.
 */
#include "app/reference/character_lookup_window.h"

#include <QMessageBox>

#include "app/widgets/form_names.h"
#include "app/widgets/message_boxes.h"
#include "app/widgets/text_box.h"
#include "app/widgets/window_opener.h"
#include "core/globals.h"
#include "reference/character_lookup.h"
#include "ui_character_lookup_window.h"

namespace lunavex {

CharacterLookupWindow::CharacterLookupWindow(int tab) : ui_(std::make_unique<Ui::CharacterLookupWindow>()) {
  ui_->setupUi(this);
  ApplyFormNames(this);
  MoveFocusOnTab(this);
  // The indices must match the tab order 0 to 3 that the menus use: five-element, simplified
  // strokes, Kangxi strokes, pinyin.
  tabs_[0] = {ui_->FiveElementInputBox, ui_->FiveElementResultBox, ui_->FiveElementQueryButton,
              ui_->FiveElementCloseButton};
  tabs_[1] = {ui_->SimplifiedStrokeInputBox, ui_->SimplifiedStrokeResultBox, ui_->SimplifiedStrokeQueryButton,
              ui_->SimplifiedStrokeCloseButton};
  tabs_[2] = {ui_->KangxiStrokeInputBox, ui_->KangxiStrokeResultBox, ui_->KangxiStrokeQueryButton,
              ui_->KangxiStrokeCloseButton};
  tabs_[3] = {ui_->PinyinInputBox, ui_->PinyinResultBox, ui_->PinyinQueryButton, ui_->PinyinCloseButton};
  for (int page = 0; page < 4; ++page) {
    // The page is captured by value, so each button queries its own tab.
    connect(tabs_[page].QueryButton, &QPushButton::clicked, this, [this, page] { OnQueryClicked(page); });
    connect(tabs_[page].CloseButton, &QPushButton::clicked, this, &QWidget::close);
  }
  move(50, 50);  // the form's place; uic only sizes a top-level form
  // Fixing the size to the form's size stops resizing.
  setFixedSize(size());
  ShowTab(tab);
}

CharacterLookupWindow::~CharacterLookupWindow() = default;

void CharacterLookupWindow::ShowTab(int tab) {
  // A tab outside the tab widget's range leaves the current tab unchanged.
  if (tab >= 0 && tab < ui_->LookupTabs->count()) ui_->LookupTabs->setCurrentIndex(tab);
}

void CharacterLookupWindow::OnQueryClicked(int tab) {
  const TabControls& controls = tabs_[tab];
  const reference::LookupAnswer answer =
      reference::RunCharacterLookup(reference::LookupTab(tab), controls.InputBox->toPlainText());
  // Any outcome but Done shows the answer's message, returns focus to the input and leaves the
  // result box untouched.
  if (answer.Outcome != reference::LookupAnswer::Status::Done) {
    ShowPlainMessage(this, QMessageBox::Information, QString(), answer.Message);
    controls.InputBox->setFocus();
    return;
  }
  controls.QueryButton->setEnabled(false);
  controls.ResultBox->setPlainText(answer.Result);
  controls.QueryButton->setEnabled(true);
}

CharacterLookupWindow* OpenCharacterLookupWindow(QWidget* owner, int tab) {
  // The tab is stored in Globals before any window is looked up or opened.
  Globals().LookupTabIndex = tab;
  // An already open lookup window is switched to the requested tab before OpenWindow is called.
  if (CharacterLookupWindow* open = FindOpenWindow<CharacterLookupWindow>()) open->ShowTab(tab);
  return OpenWindow<CharacterLookupWindow>(owner, false, tab);
}

}  // namespace lunavex
