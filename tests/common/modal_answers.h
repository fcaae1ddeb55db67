#pragma once
// Answering the modal windows a test opens, and a guard that fails a test
// instead of letting it wait for ever on a box nobody answers (for tests
// that link Qt Widgets).
#include <QMessageBox>
#include <QString>
#include <QTimer>

#include <functional>
#include <utility>
#include <vector>

class QWidget;

namespace testing_support {

// How a test answers a modal window. Yes, No and Ok click that button of a
// message box (a box without it is accepted); Accept accepts a message box,
// or an input box once the typed text is in it; Cancel rejects an input box;
// Escape sends the key; CloseBox closes the window.
enum class Answer { Accept, Yes, No, Ok, Cancel, Escape, CloseBox };

// A modal window as it was when it was answered.
struct SeenBox {
  bool shown = false;
  QString title;
  QString text;  // a message box's text, an input box's value
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
  Qt::TextFormat format = Qt::AutoText;  // a message box's text format
};

// Records modal and answers it.
SeenBox AnswerModal(QWidget* modal, Answer answer, const QString& typed = QString());

// Watches for modal windows from its making on, as soon as an event loop
// runs and then every few milliseconds: step gets the active modal window
// (or nullptr) until it returns true.
class ModalWatch {
 public:
  explicit ModalWatch(std::function<bool(QWidget*)> step);
  ModalWatch(const ModalWatch&) = delete;
  ModalWatch& operator=(const ModalWatch&) = delete;
  bool Done() const { return done_; }

 private:
  void Look();

  std::function<bool(QWidget*)> step_;
  QTimer timer_;
  bool done_ = false;
};

// Runs action and answers the modal windows it opens, one answer each, in
// order (typed goes into an input box).
std::vector<SeenBox> Answering(const std::vector<std::pair<Answer, QString>>& answers,
                               const std::function<void()>& action);

// Runs action; the first message box it opens is recorded and accepted.
SeenBox MessageShownBy(const std::function<void()>& action);

// From now on a dialog that stays the active modal window for twice the
// wait time-out fails the running test and is rejected. The window test
// entry turns this on.
void GuardAgainstUnansweredDialogs();

}  // namespace testing_support
