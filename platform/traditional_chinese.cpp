/*
 * Converts simplified Chinese to traditional through OpenCC. The first ToTraditional call loads
 * the library and opens the s2t converter, and that outcome, success or failure, is cached for the
 * program's life. Any failure hands the input back unchanged.
 */
#include "platform/traditional_chinese.h"

#include <QLibrary>

#include <opencc.h>

namespace lunavex::traditional_chinese {

namespace {

// OpenCC's functions, from its library loaded on the first conversion (a
// start does not load it).
struct OpenCc {
  decltype(&opencc_open) Open = nullptr;
  decltype(&opencc_convert_utf8) Convert = nullptr;
  decltype(&opencc_convert_utf8_free) Free = nullptr;
  decltype(&opencc_close) Close = nullptr;
  opencc_t Converter = nullptr;

  ~OpenCc() {
    // Converter is set only after a successful open, so a failed load never calls Close.
    if (Converter) Close(Converter);
  }
};

// Loaded on first use; nullptr when OpenCC or its s2t data is missing.
const OpenCc* Loaded() {
  // The static is initialised once even when first calls race; the library stays loaded after the
  // QLibrary object goes away, so the resolved pointers stay valid.
  static const OpenCc* const loaded = [] {
    static OpenCc functions;
    QLibrary library(QStringLiteral(LUNAVEX_OPENCC_LIBRARY));
    if (!library.load()) return static_cast<const OpenCc*>(nullptr);
    functions.Open = reinterpret_cast<decltype(&opencc_open)>(library.resolve("opencc_open"));
    functions.Convert = reinterpret_cast<decltype(&opencc_convert_utf8)>(library.resolve("opencc_convert_utf8"));
    functions.Free = reinterpret_cast<decltype(&opencc_convert_utf8_free)>(library.resolve("opencc_convert_utf8_free"));
    functions.Close = reinterpret_cast<decltype(&opencc_close)>(library.resolve("opencc_close"));
    if (!functions.Open || !functions.Convert || !functions.Free || !functions.Close) {
      return static_cast<const OpenCc*>(nullptr);
    }
    const opencc_t handle = functions.Open("s2t.json");
    // A failed opencc_open answers (opencc_t)-1, not nullptr.
    if (handle == reinterpret_cast<opencc_t>(-1)) return static_cast<const OpenCc*>(nullptr);
    functions.Converter = handle;
    return static_cast<const OpenCc*>(&functions);
  }();
  return loaded;
}

}  // namespace

QString ToTraditional(const QString& text, bool* ok) {
  const OpenCc* opencc = Loaded();
  if (!opencc) {
    if (ok) *ok = false;
    return text;
  }
  const QByteArray utf8 = text.toUtf8();
  // The converted UTF-8 comes back in a buffer owned by the library; it is copied into a QString
  // before Free releases it.
  char* converted = opencc->Convert(opencc->Converter, utf8.constData(), size_t(utf8.size()));
  if (!converted) {
    if (ok) *ok = false;
    return text;
  }
  const QString result = QString::fromUtf8(converted);
  opencc->Free(converted);
  if (ok) *ok = true;
  return result;
}

}  // namespace lunavex::traditional_chinese
