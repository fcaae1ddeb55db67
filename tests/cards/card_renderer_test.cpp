#include <gtest/gtest.h>

#include <QThread>

#include <memory>

#include "cards/card_background.h"
#include "cards/card_renderer.h"
#include "common/wait_for.h"

namespace lunavex {
namespace {

CardRequest Request(int size) {
  CardRequest request;
  request.PoemText = QStringLiteral("春风秋月携歌酒\r\n意气平生事侠游");
  request.CanvasSize = QSize(700, 328);
  request.Background = BuiltInBackground(5);
  request.Style.Size = size;
  return request;
}

TEST(CardRenderer, OnlyTheLatestRequestIsDelivered) {
  CardRenderer renderer;
  QList<quint64> delivered;
  QImage last;
  QObject::connect(&renderer, &CardRenderer::Rendered, [&](quint64 number, const QImage& image) {
    delivered << number;
    last = image;
  });
  for (int size = 8; size <= 72; ++size) renderer.Request(Request(size));
  EXPECT_EQ(renderer.LatestRequest(), 65u);
  testing_support::WaitFor([&] { return !delivered.isEmpty(); });
  // Give a wrongly delivered older drawing the time to show up as well.
  testing_support::RunEventsFor(50);
  ASSERT_EQ(delivered, QList<quint64>{65});
  EXPECT_EQ(last, RenderCard(Request(72)));
}

TEST(CardRenderer, DestroyedWhileDrawingDeliversNothing) {
  int delivered = 0;
  {
    auto renderer = std::make_unique<CardRenderer>();
    QObject::connect(renderer.get(), &CardRenderer::Rendered, [&] { ++delivered; });
    renderer->Request(Request(72));
    // Lets the worker begin drawing; no event may run before the renderer
    // goes.
    QThread::msleep(1);
  }
  testing_support::RunEventsFor(50);
  EXPECT_EQ(delivered, 0);
}

}  // namespace
}  // namespace lunavex
