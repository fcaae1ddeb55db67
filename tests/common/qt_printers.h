#pragma once
// How test failures print Qt values: text as UTF-8 in quotes, bytes as an
// escaped string, shapes and colours by their numbers. The build gives this
// header to every file of a program that links the test support, so a
// comparison prints the same wherever it is compiled.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <iosfwd>

// GoogleTest finds these by argument-dependent lookup: they sit in the
// namespace of Qt's types.
QT_BEGIN_NAMESPACE
class QColor;
class QPoint;
class QRect;
class QSize;

void PrintTo(const QString& text, std::ostream* os);
void PrintTo(const QStringList& texts, std::ostream* os);
void PrintTo(const QByteArray& bytes, std::ostream* os);
void PrintTo(const QRect& rect, std::ostream* os);
void PrintTo(const QSize& size, std::ostream* os);
void PrintTo(const QPoint& point, std::ostream* os);
// Defined only for the programs with Qt Gui, the only ones holding colours.
void PrintTo(const QColor& color, std::ostream* os);
QT_END_NAMESPACE
