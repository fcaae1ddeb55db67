#include "platform/traditional_chinese.h"

#include <opencc.h>

#include <memory>

namespace traditional_chinese {

namespace {

struct ConverterCloser {
  void operator()(void* converter) const { opencc_close(static_cast<opencc_t>(converter)); }
};

// Loaded on first use; nullptr when OpenCC or its s2t data is missing.
opencc_t Converter() {
  static const std::unique_ptr<void, ConverterCloser> converter = [] {
    opencc_t handle = opencc_open("s2t.json");
    return std::unique_ptr<void, ConverterCloser>(handle == reinterpret_cast<opencc_t>(-1) ? nullptr : handle);
  }();
  return converter.get();
}

}  // namespace

QString ToTraditional(const QString& text, bool* ok) {
  opencc_t converter = Converter();
  if (!converter) {
    if (ok) *ok = false;
    return text;
  }
  const QByteArray utf8 = text.toUtf8();
  char* converted = opencc_convert_utf8(converter, utf8.constData(), size_t(utf8.size()));
  if (!converted) {
    if (ok) *ok = false;
    return text;
  }
  const QString result = QString::fromUtf8(converted);
  opencc_convert_utf8_free(converted);
  if (ok) *ok = true;
  return result;
}

}  // namespace traditional_chinese
