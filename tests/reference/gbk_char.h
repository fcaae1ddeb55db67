#pragma once
// Test helper: the GBK character of one UTF-8 character.
#include <QString>

#include "platform/gbk.h"
#include "reference/gbk_walk.h"

namespace lunavex::reference {

inline GbkChar G(const char* utf8) {
  const QByteArray bytes = gbk::Encode(QString::fromUtf8(utf8));
  return {std::uint8_t(bytes.at(0)), std::uint8_t(bytes.at(1))};
}

inline std::string GbkBytes(const char* utf8) { return gbk::Encode(QString::fromUtf8(utf8)).toStdString(); }

}  // namespace lunavex::reference
