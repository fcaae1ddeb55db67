#pragma once
// Readable, stable names for the cases of value-parameterised tests: the
// case's index, then its key text in ASCII: letters and digits, Chinese
// characters as pinyin, other non-ASCII characters as their code points.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

#include <string>

namespace testing_support {

std::string CaseName(size_t index, const QString& key);

inline QString CaseKeyText(const char* text) { return QString::fromUtf8(text); }
inline QString CaseKeyText(const char16_t* text) { return QString::fromUtf16(text); }
inline QString CaseKeyText(const QString& text) { return text; }

// Name generator for INSTANTIATE_TEST_SUITE_P naming each case by one field:
// testing_support::NameByField<&Case::text>().
template <auto Field>
struct NameByField {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return CaseName(info.index, CaseKeyText(info.param.*Field));
  }
};

}  // namespace testing_support
