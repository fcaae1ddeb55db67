/*
 * Gives GoogleTest readable printers for Qt values. Strings print as quoted UTF-8 with escapes and
 * lists print in braces. Byte arrays go through the standard string printer and geometry types
 * print by their numbers. Being in Qt's namespace lets argument lookup find them.
 */
#include "qt_printers.h"

#include <gtest/gtest.h>

#include <QPoint>
#include <QRect>
#include <QSize>

#include <cstdio>
#include <ostream>

QT_BEGIN_NAMESPACE

void PrintTo(const QString& text, std::ostream* os) {
  *os << '"';
  for (const char c : text.toUtf8()) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      *os << '\\' << c;
    } else if (c == '\n') {
      *os << "\\n";
    } else if (c == '\r') {
      *os << "\\r";
    } else if (c == '\t') {
      *os << "\\t";
    } else if (byte < 0x20 || byte == 0x7f) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04X", unsigned(byte));
      *os << escaped;
    } else {
      *os << c;
    }
  }
  *os << '"';
}

void PrintTo(const QStringList& texts, std::ostream* os) {
  *os << '{';
  for (qsizetype i = 0; i < texts.size(); ++i) {
    *os << (i == 0 ? " " : ", ");
    PrintTo(texts[i], os);
  }
  *os << (texts.isEmpty() ? "}" : " }");
}

void PrintTo(const QByteArray& bytes, std::ostream* os) { *os << ::testing::PrintToString(bytes.toStdString()); }

void PrintTo(const QRect& rect, std::ostream* os) {
  *os << "QRect(" << rect.x() << ',' << rect.y() << ' ' << rect.width() << 'x' << rect.height() << ')';
}

void PrintTo(const QSize& size, std::ostream* os) { *os << "QSize(" << size.width() << ", " << size.height() << ')'; }

void PrintTo(const QPoint& point, std::ostream* os) { *os << "QPoint(" << point.x() << ',' << point.y() << ')'; }

QT_END_NAMESPACE
