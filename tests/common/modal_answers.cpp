/*
 * Answers Qt modal windows for tests. ModalWatch polls the active modal widget on a 5 ms timer and
 * passes it to a step function until that returns true. Answering and MessageShownBy wrap an
 * action in such a watch and use AnswerModal to record and answer each window. The watch fires
 * only while the action runs some event loop.
 */
#include "modal_answers.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QInputDialog>
#include <QKeyEvent>
#include <QPointer>

#include "wait_for.h"

namespace testing_support {

SeenBox AnswerModal(QWidget* modal, Answer answer, const QString& typed) {
  SeenBox seen{true, modal->windowTitle(), {}, QMessageBox::NoIcon, {}};
  if (auto* message = qobject_cast<QMessageBox*>(modal)) {
    seen.text = message->text();
    seen.icon = message->icon();
    seen.format = message->textFormat();
    seen.buttons = message->standardButtons();
    const std::pair<Answer, QMessageBox::StandardButton> clicks[] = {
        {Answer::Yes, QMessageBox::Yes}, {Answer::No, QMessageBox::No}, {Answer::Ok, QMessageBox::Ok}};
    for (const auto& [given, which] : clicks) {
      if (answer != given) continue;
      if (QAbstractButton* button = message->button(which))
        button->click();
      else
        message->accept();
    }
    if (answer == Answer::Accept) message->accept();
  } else if (auto* input = qobject_cast<QInputDialog*>(modal)) {
    seen.text = input->textValue();
    if (answer == Answer::Accept) {
      input->setTextValue(typed);
      input->accept();
    }
    if (answer == Answer::Cancel) input->reject();
  }
  if (answer == Answer::Escape) {
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(modal, &escape);
  }
  if (answer == Answer::CloseBox) modal->close();
  return seen;
}

ModalWatch::ModalWatch(std::function<bool(QWidget*)> step) : step_(std::move(step)) {
  QTimer::singleShot(0, &timer_, [this] { Look(); });
  QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { Look(); });
  timer_.start(5);
}

void ModalWatch::Look() {
  if (done_) return;
  // done_ keeps step from running again, for example when the zero-delay shot arrives after a tick
  // has already finished the watch.
  if (step_(QApplication::activeModalWidget())) {
    done_ = true;
    timer_.stop();
  }
}

std::vector<SeenBox> Answering(const std::vector<std::pair<Answer, QString>>& answers,
                               const std::function<void()>& action) {
  std::vector<SeenBox> seen;
  const ModalWatch watch([&](QWidget* modal) {
    // Once every answer is given, the watch reports done. A missing or hidden modal is left for a
    // later tick.
    if (seen.size() >= answers.size()) return true;
    if (!modal || !modal->isVisible()) return false;
    // seen.size() is the index of the next answer, so windows are matched to answers in the order
    // they appear.
    const auto& [answer, typed] = answers[seen.size()];
    seen.push_back(AnswerModal(modal, answer, typed));
    return seen.size() == answers.size();
  });
  action();
  return seen;
}

SeenBox MessageShownBy(const std::function<void()>& action) {
  QCoreApplication::processEvents();
  SeenBox seen;
  const ModalWatch watch([&seen](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (!box) return false;
    seen = AnswerModal(box, Answer::Accept);
    return true;
  });
  action();
  return seen;
}

void GuardAgainstUnansweredDialogs() {
  struct Watched {
    QPointer<QWidget> dialog;
    QElapsedTimer since;
  };
  // The timer is parented to the application, so it lives for the rest of the program and checks
  // once a second.
  auto* timer = new QTimer(qApp);
  auto watched = std::make_shared<Watched>();
  QObject::connect(timer, &QTimer::timeout, timer, [watched] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    // A new active dialog, or none, restarts the clock. A dialog fails the test only after staying
    // active across ticks for 2 * kWaitTimeoutMs.
    if (dialog != watched->dialog) {
      watched->dialog = dialog;
      watched->since.start();
      return;
    }
    if (!dialog || watched->since.elapsed() < 2 * kWaitTimeoutMs) return;
    const auto* box = qobject_cast<QMessageBox*>(dialog);
    ADD_FAILURE() << "a modal " << dialog->metaObject()->className() << " was left unanswered: \""
                  << dialog->windowTitle().toStdString() << "\" " << (box ? box->text().toStdString() : std::string());
    // Clearing the record before reject lets the next dialog start a fresh clock.
    watched->dialog = nullptr;
    dialog->reject();
  });
  timer->start(1000);
}

}  // namespace testing_support
